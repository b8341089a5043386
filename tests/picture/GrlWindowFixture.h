#pragma once
// What the picture-logic window tests share: scripted dialogs with the message window's
// texts written down, a temporary folder, windows opened on files in it, and the texts of
// a clue grid.

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "Ch_GrLog.h"
#include "ScriptedDialogs.h"
#include "UnSzoveg.h"

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// The texts of a grid, rows joined with '|', cells with ','.
inline QString GridText(TPelColorStringGrid* g) {
  QStringList rows;
  for (int r = 0; r < g->RowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < g->ColCount(); ++c) cells << g->Cell(c, r);
    rows << cells.join(',');
  }
  return rows.join('|');
}

class GrlWindowFixture {
protected:
  void Init() {
    dialogs_ = new talvo::ScriptedDialogService;
    messages_.clear();
    // The message window's own text keeps its CR.
    dialogs_->onModal = [this](QDialog* d) {
      if (auto* s = qobject_cast<TfrmSzoveg*>(d)) messages_ << s->Text();
    };
    dir_ = new QTemporaryDir;
  }
  void Cleanup() {
    for (auto& w : windows_) delete w.data();
    windows_.clear();
    delete dir_;
    delete dialogs_;
  }

  // A window on a file of these bytes in the temporary folder.
  template <class W = TGrafilogCHild>
  W* Open(const std::string& bytes, const QString& name = "puzzle.grl") {
    const QString path = dir_->filePath(name);
    std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary) << bytes;
    return OpenPath<W>(path);
  }
  // A window on a file that is already there (or on a name that names none).
  template <class W = TGrafilogCHild>
  W* OpenPath(const QString& path) {
    auto* w = new W;
    windows_ << w;
    w->SetCaption(path);
    w->StaticText1->setText("?");
    w->LoadPuzzle();
    return w;
  }

  talvo::ScriptedDialogService* dialogs_ = nullptr;
  QTemporaryDir* dir_ = nullptr;
  QList<QPointer<TGrafilogCHild>> windows_;
  QStringList messages_;
};
