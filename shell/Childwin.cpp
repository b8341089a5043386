#include "Childwin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ChildState.h"
#include "DialogService.h"
#include "SafeFile.h"
#include "MessagePump.h"
#include "UnSiker.h"
#include "UnSzoveg.h"

#include <thread>

TMDIChild::CheckKinds TMDIChild::CheckKindTable;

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
  // A check never holds a window open: it is stopped and its answer dropped.
  StopCheck();
  event->accept();
}

void TMDIChild::StopCheck() {
  if (CheckRunning) checkStop_ = true;
}

bool TMDIChild::RunCheckJob(const CheckJob& job, talvo::check::CheckResult& result) {
  checkStop_ = false;
  CheckRunning = true;
  NotifyMainWindow();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QEventLoop loop;
  talvo::check::CheckResult found;
  std::thread worker([&] {
    found = job(&checkStop_);
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  // The loop also ends when the application quits; the engine is stopped then.
  loop.exec();
  if (!found.completed) checkStop_ = true;
  worker.join();
  QApplication::restoreOverrideCursor();
  CheckRunning = false;
  NotifyMainWindow();
  if (checkStop_ || !found.completed) return false;
  result = found;
  return true;
}

bool TMDIChild::CheckThisPuzzle(talvo::check::CheckResult& result) {
  const CheckJob job = CheckKindTable.MakeJob ? CheckKindTable.MakeJob(*this) : CheckJob();
  if (!job || CheckRunning || AutoRunning) return false;
  if (RunCheckJob(job, result)) return true;
  // A window closed meanwhile says nothing.
  if (isVisible()) ShowMessageText(QStringLiteral("Az ellenőrzés megszakítva."));
  return false;
}

void TMDIChild::CheckPuzzle() {
  talvo::check::CheckResult r;
  if (!CheckThisPuzzle(r)) return;
  QString text = r.solutions == 0   ? QStringLiteral("A rejtvénynek nincs megoldása.")
                 : r.solutions == 1 ? QStringLiteral("A rejtvénynek egyetlen megoldása van.")
                                    : QStringLiteral("A rejtvénynek több megoldása van.");
  if (r.solutions > 0 && r.hadMoves && !r.movesLead)
    text += QChar(13) + QStringLiteral("Az eddigi lépésekkel nem oldható meg.");
  ShowMessageText(text);
}

void TMDIChild::QuickSolve() {
  talvo::check::CheckResult r;
  if (!CheckThisPuzzle(r)) return;
  if (r.solutions == 0 || !CheckKindTable.FillBoard || !CheckKindTable.FillBoard(*this, r.first)) {
    ShowMessageText(QStringLiteral("A rejtvénynek nincs megoldása."));
    return;
  }
  Solved = false;
  RedrawBoard();
  if (Solved) ShowSuccessWindow();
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
  StopRequested = false;
  StepCounter = 1;
  TotalSteps = 0;
  RedrawCount = 2;
  PrepareSearch();
  RedrawBoard();
  talvo::RequestMessagePass();
  RunSearch();
  RedrawBoard();
  talvo::RequestMessagePass();
  if (Solved) ShowSuccessWindow();
}

void TMDIChild::SearchStep() {
  ++TotalSteps;
  if (++StepCounter >= StepInterval) {
    ++RedrawCount;
    RedrawBoard();
    StepCounter = 0;
    // The redraw only recorded what to show; the next pass of the event loop paints it,
    // so many redraws between two passes cost a copy each.
    talvo::NotePendingPaint();
  }
  talvo::ProcessMessagesIfDue();
}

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
  std::string error;
  if (talvo::WriteFileSafely(FileSystemName(Caption()), bytes, error)) return true;
  talvo::DialogService::Instance().ErrorReport(this, QString::fromLocal8Bit(error.c_str()));
  return false;
}
