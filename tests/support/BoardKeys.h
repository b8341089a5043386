#pragma once
// What the tests of the board keys share: a frame with puzzle windows opened from ASCII
// files, keys sent as the keyboard sends them, and what a move left behind (the board, the
// mode strip, the windows shown, the beeps), so a move made by key can be compared with the
// same move made through the popup item.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "Childwin.h"
#include "Main.h"
#include "ScriptedDialogs.h"

namespace boardkeys {

inline void Flush() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// A frame with its dialogs scripted, and a folder for the puzzle files the test writes.
struct Frame {
  talvo::ScriptedDialogService dialogs;
  QTemporaryDir dir;
  std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>();

  Frame() {
    form->resize(1000, 800);
    form->show();
    QApplication::setActiveWindow(form.get());
  }

  // Writes the lines (CR LF ends) as file `name` and opens it; the new window is active.
  template <class W>
  W* Open(const QString& name, const QStringList& lines) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return nullptr;
    for (const QString& l : lines) f.write(l.toLatin1() + "\r\n");
    f.close();
    if (!form->OpenPuzzleFile(path)) return nullptr;
    Flush();
    return qobject_cast<W*>(form->ActiveChild());
  }

  void Activate(TMDIChild* w) {
    form->MDIClient->setActiveSubWindow(w->SubWindow());
    Flush();
  }

  void SetMode(TMDIChild* w, const QString& mode) {
    Activate(w);
    if (mode == "hint") form->Sgs1Click();
    if (mode == "normal") form->Norml1Click();
    if (mode == "edit") {
      w->EditMode = true;
      form->UpdateMenuItems();
    }
    Flush();
  }
};

// What a move left: the board as text, the strip, the modal windows (by name and text) and
// the beeps since `Clear`.
struct Outcome {
  QStringList board;
  QString strip;
  QStringList shown;
  int beeps = 0;
  bool solved = false;
  bool operator==(const Outcome&) const = default;
};

inline Outcome Take(Frame& f, TMDIChild* w, const QStringList& board) {
  Flush();
  Outcome o;
  o.board = board;
  o.strip = w->StaticText1->text();
  for (const talvo::ShownDialog& d : f.dialogs.shown) {
    if (d.kind == "beep")
      ++o.beeps;
    else
      o.shown << d.kind + ":" + d.name + ":" + QString(d.text).replace(QChar(10), QChar(13));
  }
  o.solved = w->Solved;
  f.dialogs.Clear();
  return o;
}

inline char* Describe(const Outcome& o) {
  return qstrdup(qPrintable(QStringLiteral("board [%1] strip '%2' shown [%3] beeps %4 solved %5")
                                .arg(o.board.join('/'), o.strip, o.shown.join(", "))
                                .arg(o.beeps)
                                .arg(o.solved)));
}

}  // namespace boardkeys

namespace QTest {
template <>
inline char* toString(const boardkeys::Outcome& o) {
  return boardkeys::Describe(o);
}
}  // namespace QTest

namespace boardkeys {

// The keys of a short script, one by one: "Right", "S+Down" (with Shift), "C+End" (with
// Ctrl), "Space", "Del", "BS", or a single character. Each key is pressed and let go with
// its modifiers held as a keyboard holds them: Shift stays down until ReleaseShift.
inline void Keys(QWidget* target, const QString& script) {
  static const QHash<QString, Qt::Key> named{
      {"Left", Qt::Key_Left},   {"Right", Qt::Key_Right},   {"Up", Qt::Key_Up},
      {"Down", Qt::Key_Down},   {"Home", Qt::Key_Home},     {"End", Qt::Key_End},
      {"PgUp", Qt::Key_PageUp}, {"PgDn", Qt::Key_PageDown}, {"Space", Qt::Key_Space},
      {"Del", Qt::Key_Delete},  {"BS", Qt::Key_Backspace},  {"Tab", Qt::Key_Tab},
      {"F6", Qt::Key_F6}};
  for (const QString& word : script.split(' ', Qt::SkipEmptyParts)) {
    Qt::KeyboardModifiers mods;
    QString name = word;
    while (name.size() > 2 && name[1] == '+') {
      if (name[0] == 'S') mods |= Qt::ShiftModifier;
      if (name[0] == 'C') mods |= Qt::ControlModifier;
      name = name.mid(2);
    }
    int key = 0;
    QString text;
    if (named.contains(name)) {
      key = named[name];
      if (key == Qt::Key_Space) text = " ";
    } else {
      key = name[0].toUpper().unicode();
      text = name.left(1);
    }
    if (mods & Qt::ControlModifier) text.clear();
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
  }
}

// Whether the cursor's colour shows inside a rectangle (logical pixels) of a grab.
inline bool HasCursorColour(const QImage& img, const QRect& logical) {
  const qreal d = img.devicePixelRatio();
  for (int y = int(logical.top() * d); y < int((logical.bottom() + 1) * d) && y < img.height(); ++y)
    for (int x = int(logical.left() * d); x < int((logical.right() + 1) * d) && x < img.width(); ++x)
      if (x >= 0 && y >= 0 && img.pixel(x, y) == qRgb(255, 0, 255)) return true;
  return false;
}

// The same move in two windows of one puzzle, each in `mode` and after `prepare`: through
// the popup's item in one, by keys in the other. What the key left is what the item left,
// but for its beep (`keyBeeps`) and, where `onlyBeeps`, the refusal the item shows.
template <class W>
void CompareKeyWithItem(Frame& f, W* byKey, W* byPopup, const QString& mode,
                        const std::function<void(W*)>& prepare, const std::function<void(W*)>& item,
                        const std::function<void(W*)>& keys,
                        const std::function<QStringList(W*)>& board, bool keyBeeps, bool onlyBeeps) {
  f.SetMode(byPopup, mode);
  prepare(byPopup);
  f.dialogs.Clear();
  item(byPopup);
  const Outcome viaPopup = Take(f, byPopup, board(byPopup));

  f.SetMode(byKey, mode);
  prepare(byKey);
  f.dialogs.Clear();
  keys(byKey);
  const Outcome viaKey = Take(f, byKey, board(byKey));

  QCOMPARE(viaPopup.beeps, 0);
  QCOMPARE(viaKey.beeps, keyBeeps ? 1 : 0);
  Outcome expected = viaPopup;
  expected.beeps = viaKey.beeps;
  if (onlyBeeps) expected.shown.clear();
  QCOMPARE(viaKey, expected);
}

inline void ReleaseShift(QWidget* target) {
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

}  // namespace boardkeys

