#include "Childwin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <atomic>
#include <thread>

#include "ChildState.h"
#include "DialogService.h"
#include "MessagePump.h"
#include "PuzzleKinds.h"
#include "SafeFile.h"
#include "SaveReport.h"
#include "UnConst.h"
#include "UnSiker.h"
#include "UnSzoveg.h"



TMDIChild::TMDIChild(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("MDI Child"));
  SetDesignSize(429, 215);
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

void TMDIChild::SetDesignSize(int width, int height) {
  designSize_ = QSize(width, height);
  resize(designSize_);
}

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
  // A check never holds a window open: it is stopped and its answer dropped.
  StopCheck();
  event->accept();
}

bool TMDIChild::CanCheck() const {
  return Kind && Kind->makeCheck && !PuzzleCoreView().BoardLines().empty();
}

void TMDIChild::StopCheck() {
  if (CheckRunning && checkStop_) *checkStop_ = true;
}

TMDIChild::CheckEnd TMDIChild::RunCheckJob(const CheckJob& job,
                                           talvo::check::CheckResult& result) {
  // The flag and the result belong to the run, not to the window: the window may be closed
  // and freed while the engine still runs.
  const auto stop = std::make_shared<talvo::check::StopFlag>(false);
  const auto done = std::make_shared<std::atomic<bool>>(false);
  checkStop_ = stop;
  CheckRunning = true;
  NotifyMainWindow();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QPointer<TMDIChild> self(this);
  QEventLoop loop;
  talvo::check::CheckResult found;
  std::thread worker([&found, &loop, stop, done, job] {
    // An engine that fails (out of memory) ends the check as a stop would, not the program.
    try {
      found = job(stop.get());
    } catch (...) {
      found = talvo::check::CheckResult{};
    }
    *done = true;
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  // The loop also ends when the application quits; the engine is stopped then.
  loop.exec();
  if (!*done) *stop = true;
  worker.join();
  QApplication::restoreOverrideCursor();
  if (!self) return CheckEnd::Closed;
  CheckRunning = false;
  checkStop_.reset();
  NotifyMainWindow();
  if (*stop || !found.completed) return CheckEnd::Stopped;
  result = found;
  return CheckEnd::Answered;
}

bool TMDIChild::CheckThisPuzzle(talvo::check::CheckResult& result) {
  if (!Kind || !Kind->makeCheck || CheckRunning || AutoRunning) return false;
  const talvo::PuzzleCore* puzzle = PuzzleToCheck();
  const CheckJob job = puzzle ? Kind->makeCheck(*puzzle, EditMode) : CheckJob();
  if (!job) return false;
  // The window goes on while the engine runs; an answer about a board that has changed
  // meanwhile would be about another position.
  const std::vector<std::string> before = BoardLines();
  switch (RunCheckJob(job, result)) {
    case CheckEnd::Answered:
      if (BoardLines() == before) return true;
      ShowMessageText(QStringLiteral("Az ellenőrzés megszakítva."));
      break;
    case CheckEnd::Stopped: ShowMessageText(QStringLiteral("Az ellenőrzés megszakítva.")); break;
    // A window closed meanwhile is gone and says nothing.
    case CheckEnd::Closed: break;
  }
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
  if (r.solutions == 0 || !Kind->fillSolution(Core(), r.first)) {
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
  talvo::RunCountedSearch(Core(), hook_, runner_, StopRequested);
  talvo::RequestMessagePass();
  if (Solved) ShowSuccessWindow();
}

void TMDIChild::Runner::Redraw() {
  // During the search a redraw comes only when a picture is due or the window watches every
  // redraw step; the board is captured when the message pump is about to paint, and painted
  // at the pass that follows.
  if (w_.searchRunning_ && !talvo::CaptureWanted()) {
    w_.NoteRedrawStep();
    return;
  }
  w_.RedrawBoard();
  if (w_.searchRunning_) talvo::NotePendingPaint();
}

bool TMDIChild::Runner::RedrawWanted() {
  return !w_.searchRunning_ || w_.redrawStepsWatched_ || talvo::CaptureWanted();
}

void TMDIChild::NoteRedrawStep() { redrawStepsWatched_ = false; }

void TMDIChild::StepIntervalChanged() {
  if (searchRunning_) hook_.Recount();
}

int64_t TMDIChild::Runner::Turn() {
  const int64_t next = pacer_.Turn(w_.TotalSteps);
  // Steps made with the hook outside Auto (a test's) are counted one by one.
  return w_.searchRunning_ ? next : 1;
}

void TMDIChild::Runner::SearchStarting() {
  w_.searchRunning_ = true;
  w_.redrawStepsWatched_ = true;
  pacer_.Start(w_.hook_);
  talvo::RequestMessagePass();
}

void TMDIChild::Runner::SearchEnded() {
  pacer_.End();
  w_.searchRunning_ = false;
}

std::string TMDIChild::FileSystemName(const QString& name) {
  return QFile::encodeName(name).toStdString();
}

void TMDIChild::SavePuzzleAs() {
  if (ChooseSaveName()) SavePuzzle();
}

bool TMDIChild::ChooseSaveName() {
  const TPuzzleFiles& files = Files();
  talvo::FileDialogRequest request;
  request.initialDir = *files.saveDirectory;
  request.filter = files.filterEntry;
  request.defaultExt = files.extension.mid(1);
  talvo::DialogService& dialogs = talvo::DialogService::Instance();
  const QString name = dialogs.SaveFileName(this, request);
  if (name.isEmpty()) return false;
  if (talvo::FileExists(FileSystemName(name)) &&
      !dialogs.ConfirmYesNo(this, QStringLiteral("A file már létezik! Felülírjam?")))
    return false;
  SetCaption(name);
  *files.saveDirectory = name;
  return true;
}

bool TMDIChild::WritePuzzleFile(const std::string& bytes) { return WriteFile(Caption(), bytes); }

bool TMDIChild::WriteFile(const QString& name, const std::string& bytes) {
  talvo::SaveError error;
  if (talvo::WriteFileSafely(FileSystemName(name), bytes, error)) return true;
  talvo::DialogService::Instance().ErrorReport(this, talvo::SaveFailureText(name, error));
  return false;
}
