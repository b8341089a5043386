#include "Childwin.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ChildState.h"
#include "DialogService.h"
#include "SafeFile.h"
#include "SaveReport.h"
#include "MessagePump.h"
#include "UnConst.h"
#include "UnSiker.h"

TMDIChild::TMDIChild(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("MDI Child"));
  resize(429, 215);
  QFont body(QStringLiteral("System"));
  body.setPixelSize(13);
  setFont(body);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  ClientLayout = layout;

  StaticText1 = new QLabel(QStringLiteral("StaticText1"), this);
  StaticText1->setObjectName(QStringLiteral("StaticText1"));
  StaticText1->setFixedHeight(25);
  StaticText1->setAlignment(Qt::AlignCenter);
  StaticText1->setFrameStyle(QFrame::Box | QFrame::Plain);
  StaticText1->setAutoFillBackground(true);
  QPalette pal = StaticText1->palette();
  pal.setColor(QPalette::Window, palette().color(QPalette::Button));
  pal.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
  StaticText1->setPalette(pal);
  QFont strip(QStringLiteral("Times New Roman"));
  strip.setItalic(true);
  strip.setPixelSize(19);
  StaticText1->setFont(strip);
  StaticText1->installEventFilter(this);
  layout->addWidget(StaticText1);
}

TMDIChild::~TMDIChild() = default;

void TMDIChild::NotifyMainWindow() { talvo::PostChildState(); }

QWidget* TMDIChild::AddPanel(QBoxLayout* layout, const QColor& colour) {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setAutoFillBackground(true);
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, colour);
  panel->setPalette(pal);
  panel->installEventFilter(this);
  layout->addWidget(panel, 1);
  return panel;
}

void TMDIChild::LoadPuzzle() {
  const talvo::ReadOutcome outcome = talvo::LoadPuzzleFile(Core(), FileSystemName(Caption()));
  switch (outcome) {
    case talvo::ReadOutcome::NoFile:
      RedrawBoard();
      return;
    case talvo::ReadOutcome::Loaded:
      RedrawBoard();
      NotifyMainWindow();
      return;
    default:
      ShowFileError(QString::fromUtf8(talvo::ReadOutcomeDetail(outcome)));
      CloseWindow();
      return;
  }
}

void TMDIChild::FormActivate() { NotifyMainWindow(); }

QMdiSubWindow* TMDIChild::SubWindow() const {
  return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void TMDIChild::CloseWindow() {
  if (QMdiSubWindow* sub = SubWindow())
    sub->close();
  else
    close();
}

void TMDIChild::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  event->accept();
}

bool TMDIChild::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StaticText1 && event->type() == QEvent::MouseButtonPress) {
    auto* me = static_cast<QMouseEvent*>(event);
    StaticText1MouseDown(me->button(), me->modifiers());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TMDIChild::StaticText1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (button == Qt::RightButton && (modifiers & Qt::ControlModifier) &&
      (modifiers & Qt::ShiftModifier))
    EditMode = true;
  if (EditMode) EnterEditMode();
  NotifyMainWindow();
}

void TMDIChild::AutoSolve() {
  NotifyMainWindow();
  Restart();
  talvo::RunCountedSearch(Core(), hook_, runner_, StopRequested);
  talvo::RequestMessagePass();
  if (Solved) ShowSuccessWindow();
}

void TMDIChild::Runner::Redraw() {
  // During the search a redraw that nobody would see only takes Solved; the board is
  // captured when the message pump is about to paint, and painted at its next pass.
  if (w_.searchRunning_ && !talvo::CaptureWanted()) {
    w_.NoteRedrawStep();
    return;
  }
  w_.RedrawBoard();
  if (w_.searchRunning_) talvo::NotePendingPaint();
}

void TMDIChild::NoteRedrawStep() { Solved = Core().Solved(StopRequested); }

void TMDIChild::Runner::AfterStep() { talvo::ProcessMessagesIfDue(); }

void TMDIChild::Runner::SearchStarting() {
  talvo::RequestMessagePass();
  w_.searchRunning_ = true;
}

void TMDIChild::Runner::SearchEnded() { w_.searchRunning_ = false; }

std::string TMDIChild::FileSystemName(const QString& name) {
  return QFile::encodeName(name).toStdString();
}

bool TMDIChild::ChooseSaveName(const QString& filter, const QString& defaultExt,
                               QString& directory) {
  talvo::FileDialogRequest request;
  request.initialDir = directory;
  request.filter = filter;
  request.defaultExt = defaultExt;
  talvo::DialogService& dialogs = talvo::DialogService::Instance();
  const QString name = dialogs.SaveFileName(this, request);
  if (name.isEmpty()) return false;
  if (talvo::FileExists(FileSystemName(name)) &&
      !dialogs.ConfirmYesNo(this, QStringLiteral("A file már létezik! Felülírjam?")))
    return false;
  SetCaption(name);
  directory = name;
  return true;
}

bool TMDIChild::WritePuzzleFile(const std::string& bytes) {
  talvo::SaveError error;
  if (talvo::WriteFileSafely(FileSystemName(Caption()), bytes, error)) return true;
  talvo::DialogService::Instance().ErrorReport(this, talvo::SaveFailureText(Caption(), error));
  return false;
}
