// The frame's Nyomtatás..., Nyomtatási kép and Exportálás PDF-be...: the active window's
// puzzle on paper as a person solves it there, with its solution on a page of its own when
// asked. The pages are laid out by PrintSheets, the boards drawn by BoardDrawing; the paper,
// the orientation and the solution page are remembered for the next time.

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

#include "BoardDrawing.h"
#include "Childwin.h"
#include "DialogService.h"
#include "Main.h"
#include "PrintSheets.h"
#include "SafeFile.h"
#include "SaveReport.h"

namespace {

// What is remembered of the last print or PDF.
struct PrintSettings {
  QPageSize::PageSizeId paper = QPageSize::A4;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  bool solutions = false;
  // The position as it stands, the moves made so far with it.
  bool moves = false;
};

std::unique_ptr<QSettings> Settings() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QStringLiteral("talvo"), QStringLiteral("talvo"));
}

// The papers offered for a PDF; a printer offers its own.
const QPageSize::PageSizeId kPapers[] = {QPageSize::A4, QPageSize::Letter, QPageSize::A3,
                                         QPageSize::A5, QPageSize::Legal};

PrintSettings LoadPrintSettings() {
  const auto settings = Settings();
  PrintSettings s;
  const QString paper = settings->value(QStringLiteral("print/paper")).toString();
  for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
    const auto pageId = static_cast<QPageSize::PageSizeId>(id);
    if (!paper.isEmpty() && QPageSize::key(pageId) == paper) s.paper = pageId;
  }
  if (settings->value(QStringLiteral("print/orientation")).toString() == QStringLiteral("landscape"))
    s.orientation = QPageLayout::Landscape;
  s.solutions = settings->value(QStringLiteral("print/solutions"), false).toBool();
  s.moves = settings->value(QStringLiteral("print/moves"), false).toBool();
  return s;
}

void SavePrintSettings(const PrintSettings& s) {
  const auto settings = Settings();
  settings->setValue(QStringLiteral("print/paper"), QPageSize::key(s.paper));
  settings->setValue(QStringLiteral("print/orientation"),
                     s.orientation == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                             : QStringLiteral("portrait"));
  settings->setValue(QStringLiteral("print/solutions"), s.solutions);
  settings->setValue(QStringLiteral("print/moves"), s.moves);
}

QPageLayout LayoutOf(const PrintSettings& s) {
  return QPageLayout(QPageSize(s.paper), s.orientation, QMarginsF(15, 15, 15, 15),
                     QPageLayout::Millimeter);
}

void KeepPrinterSettings(const QPrinter& printer, PrintSettings& s) {
  const QPageLayout layout = printer.pageLayout();
  if (layout.pageSize().id() != QPageSize::Custom) s.paper = layout.pageSize().id();
  s.orientation = layout.orientation();
}

// The puzzle of the window with its title, and its solution from the check once asked for.
class PrintJob {
public:
  explicit PrintJob(TMDIChild& window) : window_(window) {
    talvo::drawing::SheetItem item;
    const QString description = talvo::drawing::PuzzleDescription(window.PuzzleCoreView());
    item.title = description.isEmpty() ? QFileInfo(window.Caption()).fileName() : description;
    item.board = talvo::drawing::DrawingFor(window.PuzzleCoreView());
    talvo::drawing::BoardStyle style;
    style.moves = true;
    position_ = talvo::drawing::DrawingFor(window.PuzzleCoreView(), nullptr, style);
    items_.push_back(std::move(item));
  }

  QString Title() const { return items_.front().title; }

  // A printer with the remembered paper and orientation, the document named after the puzzle.
  void SetUp(QPrinter& printer, const PrintSettings& settings) const {
    printer.setPageLayout(LayoutOf(settings));
    printer.setDocName(Title());
  }

  // The check's solution, found once; false when the check was stopped (nothing is printed
  // then: the user asked for a page that cannot be made).
  bool FindSolution() {
    if (solutionSought_) return true;
    talvo::check::CheckResult result;
    if (!window_.CheckForSolution(result)) return false;
    solutionSought_ = true;
    talvo::drawing::SheetItem& item = items_.front();
    if (result.solutions > 0)
      item.solution = talvo::drawing::DrawingFor(window_.PuzzleCoreView(), &result.first);
    else
      item.solutionNote = QStringLiteral("A rejtvénynek nincs megoldása.");
    return true;
  }

  // The puzzle (or the position with the moves made so far), and its solution page.
  bool Paint(QPagedPaintDevice& device, const PrintSettings& settings) const {
    talvo::drawing::SheetOptions options;
    options.solutions = settings.solutions;
    std::vector<talvo::drawing::SheetItem> items = items_;
    if (settings.moves) items.front().board = position_;
    return talvo::drawing::PaintSheets(device, items, options);
  }

private:
  TMDIChild& window_;
  std::vector<talvo::drawing::SheetItem> items_;
  std::shared_ptr<const talvo::drawing::BoardDrawing> position_;
  bool solutionSought_ = false;
};

// What the print and its preview share: the remembered settings, the window's job and a
// printer set up by them; Keep() remembers what the dialog chose for the next time.
struct PaperRun {
  explicit PaperRun(TMDIChild& window)
      : settings(LoadPrintSettings()), job(window), printer(QPrinter::HighResolution) {
    job.SetUp(printer, settings);
  }
  void Keep(bool solutions) {
    KeepPrinterSettings(printer, settings);
    settings.solutions = solutions;
    SavePrintSettings(settings);
  }
  PrintSettings settings;
  PrintJob job;
  QPrinter printer;
};

// The PDF's paper, orientation and solution page, before its name is asked.
class PdfOptionsDialog : public QDialog {
public:
  PdfOptionsDialog(QWidget* parent, const PrintSettings& s) : QDialog(parent) {
    setObjectName(QStringLiteral("PdfOptions"));
    setWindowTitle(QStringLiteral("Exportálás PDF-be"));
    auto* form = new QFormLayout;
    paper = new QComboBox(this);
    paper->setObjectName(QStringLiteral("Paper"));
    for (QPageSize::PageSizeId id : kPapers) {
      paper->addItem(QPageSize::name(id), static_cast<int>(id));
      if (id == s.paper) paper->setCurrentIndex(paper->count() - 1);
    }
    orientation = new QComboBox(this);
    orientation->setObjectName(QStringLiteral("Orientation"));
    orientation->addItem(QStringLiteral("Álló"), static_cast<int>(QPageLayout::Portrait));
    orientation->addItem(QStringLiteral("Fekvő"), static_cast<int>(QPageLayout::Landscape));
    orientation->setCurrentIndex(s.orientation == QPageLayout::Landscape ? 1 : 0);
    solutions = new QCheckBox(QStringLiteral("A megoldás is, külön oldalon"), this);
    solutions->setObjectName(QStringLiteral("Solutions"));
    solutions->setChecked(s.solutions);
    moves = new QCheckBox(QStringLiteral("Az eddigi lépésekkel"), this);
    moves->setObjectName(QStringLiteral("Moves"));
    moves->setChecked(s.moves);
    form->addRow(QStringLiteral("Papír:"), paper);
    form->addRow(QStringLiteral("Tájolás:"), orientation);
    form->addRow(moves);
    form->addRow(solutions);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Mégse"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
  }

  PrintSettings Chosen() const {
    PrintSettings s;
    s.paper = static_cast<QPageSize::PageSizeId>(paper->currentData().toInt());
    s.orientation = static_cast<QPageLayout::Orientation>(orientation->currentData().toInt());
    s.solutions = solutions->isChecked();
    s.moves = moves->isChecked();
    return s;
  }

  QComboBox* paper;
  QComboBox* orientation;
  QCheckBox* solutions;
  QCheckBox* moves;
};

}  // namespace

void TMainForm::CreatePrintMenuItems() {
  N39 = new QAction(File1Menu);
  N39->setSeparator(true);
  N39->setObjectName(QStringLiteral("N39"));
  File1Menu->insertAction(N1, N39);
  auto add = [this](QAction*& item, const QString& name, const QString& caption,
                    const QKeySequence& key, const QString& hint, void (TMainForm::*handler)()) {
    item = new QAction(caption, File1Menu);
    item->setObjectName(name);
    if (!key.isEmpty()) item->setShortcut(key);
    item->setStatusTip(hint);
    item->setEnabled(false);
    File1Menu->insertAction(N1, item);
    connect(item, &QAction::triggered, this, handler);
  };
  // Ctrl+P is STOP!'s.
  add(Nyomtats1, QStringLiteral("Nyomtats1"), QStringLiteral("&Nyomtatás..."),
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
      QStringLiteral("Az aktuális rejtvény kinyomtatása"), &TMainForm::Nyomtats1Click);
  add(Nyomtatsikp1, QStringLiteral("Nyomtatsikp1"), QStringLiteral("Nyomtatási &kép"),
      QKeySequence(), QStringLiteral("Az aktuális rejtvény nyomtatási képe"),
      &TMainForm::Nyomtatsikp1Click);
  add(ExportlsPDFbe1, QStringLiteral("ExportlsPDFbe1"), QStringLiteral("Exportálás &PDF-be..."),
      QKeySequence(), QStringLiteral("Az aktuális rejtvény mentése PDF file-ba"),
      &TMainForm::ExportlsPDFbe1Click);
}

bool TMainForm::CanPrint(TMDIChild* window) const {
  // In edit mode the puzzle being entered is not yet the core's; a search or a check owns
  // the board while it runs.
  if (!window || !window->Kind || window->EditMode || window->AutoRunning || window->CheckRunning)
    return false;
  return !window->PuzzleCoreView().BoardLines().empty();
}

void TMainForm::Nyomtats1Click() {
  TMDIChild* a = ActiveChild();
  if (!CanPrint(a)) return;
  PaperRun run(*a);
  PrintSettings& settings = run.settings;
  QPrintDialog dialog(&run.printer, this);
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  dialog.setWindowTitle(QStringLiteral("Nyomtatás"));
  auto* options = new QWidget;
  options->setWindowTitle(QStringLiteral("Megoldás"));
  auto* solutions = new QCheckBox(QStringLiteral("A megoldás is, külön oldalon"), options);
  solutions->setObjectName(QStringLiteral("Solutions"));
  solutions->setChecked(settings.solutions);
  auto* moves = new QCheckBox(QStringLiteral("Az eddigi lépésekkel"), options);
  moves->setObjectName(QStringLiteral("Moves"));
  moves->setChecked(settings.moves);
  auto* optionsLayout = new QVBoxLayout(options);
  optionsLayout->addWidget(moves);
  optionsLayout->addWidget(solutions);
  dialog.setOptionTabs({options});
  if (talvo::DialogService::Instance().ExecModal(&dialog) != QDialog::Accepted) return;
  settings.moves = moves->isChecked();
  run.Keep(solutions->isChecked());
  if (settings.solutions && !run.job.FindSolution()) return;
  if (!run.job.Paint(run.printer, settings))
    talvo::DialogService::Instance().ErrorReport(this, QStringLiteral("A nyomtatás nem sikerült."));
}

void TMainForm::Nyomtatsikp1Click() {
  TMDIChild* a = ActiveChild();
  if (!CanPrint(a)) return;
  PaperRun run(*a);
  PrintSettings& settings = run.settings;
  PrintJob& job = run.job;
  QPrintPreviewDialog preview(&run.printer, this);
  preview.setObjectName(QStringLiteral("PrintPreview"));
  preview.setWindowTitle(QStringLiteral("Nyomtatási kép"));
  bool solutions = settings.solutions;
  // The position and the solution page are switched on the preview's own tool bar.
  auto refresh = [&preview] {
    if (auto* widget = preview.findChild<QPrintPreviewWidget*>()) widget->updatePreview();
  };
  if (auto* bar = preview.findChild<QToolBar*>()) {
    bar->addSeparator();
    QAction* position = bar->addAction(QStringLiteral("Lépésekkel"));
    position->setObjectName(QStringLiteral("Moves"));
    position->setCheckable(true);
    position->setChecked(settings.moves);
    connect(position, &QAction::toggled, &preview, [&](bool on) {
      settings.moves = on;
      refresh();
    });
    QAction* toggle = bar->addAction(QStringLiteral("Megoldással"));
    toggle->setObjectName(QStringLiteral("Solutions"));
    toggle->setCheckable(true);
    toggle->setChecked(solutions);
    connect(toggle, &QAction::toggled, &preview, [&](bool on) {
      solutions = on && job.FindSolution();
      if (on && !solutions) toggle->setChecked(false);
      refresh();
    });
  }
  if (solutions && !job.FindSolution()) solutions = false;
  connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
    PrintSettings shown = settings;
    shown.solutions = solutions;
    job.Paint(*target, shown);
  });
  talvo::DialogService::Instance().ExecModal(&preview);
  run.Keep(solutions);
}

void TMainForm::ExportlsPDFbe1Click() {
  TMDIChild* a = ActiveChild();
  if (!CanPrint(a)) return;
  talvo::DialogService& dialogs = talvo::DialogService::Instance();
  PdfOptionsDialog options(this, LoadPrintSettings());
  if (dialogs.ExecModal(&options) != QDialog::Accepted) return;
  const PrintSettings settings = options.Chosen();
  SavePrintSettings(settings);
  PrintJob job(*a);
  talvo::FileDialogRequest request;
  request.title = QStringLiteral("Exportálás PDF-be");
  request.initialDir = ImportDialog.initialDir.isEmpty() ? OpenDialog.initialDir : ImportDialog.initialDir;
  request.filter = QStringLiteral("PDF dokumentum (*.pdf)|*.pdf");
  request.defaultExt = QStringLiteral("pdf");
  const QString name = dialogs.SaveFileName(this, request);
  if (name.isEmpty()) return;
  const std::string local = TMDIChild::FileSystemName(name);
  if (talvo::FileExists(local) &&
      !dialogs.ConfirmYesNo(this, QStringLiteral("A file már létezik! Felülírjam?")))
    return;
  if (settings.solutions && !job.FindSolution()) return;
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(LayoutOf(settings));
    writer.setTitle(job.Title());
    writer.setCreator(QStringLiteral("Talvo"));
    if (!job.Paint(writer, settings)) {
      dialogs.ErrorReport(this, QStringLiteral("A PDF nem készíthető el."));
      return;
    }
  }
  talvo::SaveError error;
  if (!talvo::WriteFileSafely(local, bytes.toStdString(), error))
    dialogs.ErrorReport(this, talvo::SaveFailureText(name, error));
}
