#include "Ch_GrLog.h"
#include "PictureDrawing.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QScrollBar>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "BoardCursor.h"
#include "Cp1250.h"
#include "DialogService.h"
#include "Folders.h"
#include "Interim.h"
#include "PictureExport.h"
#include "PositionFile.h"
#include "SafeFile.h"
#include "TextReader.h"
#include "UnConst.h"
#include "LineProgress.h"
#include "PlayOptions.h"
#include "UnSiker.h"
#include "UnSzoveg.h"

namespace {
const QString kInterimFilter = QStringLiteral("Grafilogika átmeneti file (*.grt)|*.grt");
}

namespace {

const QColor k3DLight(227, 227, 227);
const QColor kBtnFace(240, 240, 240);
constexpr const int* kSteps = talvo::picture::PictureLook::kCellSteps;
constexpr int kStepCount = talvo::picture::PictureLook::kCellStepCount;

int StepIndex(int step) {
  for (int i = 0; i < kStepCount; ++i)
    if (kSteps[i] == step) return i;
  return -1;
}


// A clue cell's text as a whole number; blanks in front are allowed.
bool CellNumber(const QString& text, int64_t& value) {
  std::string bytes = talvo::ToCp1250(text);
  std::size_t b = 0;
  while (b < bytes.size() && bytes[b] == ' ') ++b;
  return talvo::ParseInteger(std::string_view(bytes).substr(b), value);
}

QPixmap DrawGlyph(int kind) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  switch (kind) {
    case 1:  // open: a folder
      p.setBrush(QColor(230, 200, 90));
      p.drawRect(2, 5, 12, 8);
      p.drawRect(2, 3, 5, 2);
      break;
    case 2:  // save: a disk
      p.setBrush(QColor(60, 90, 160));
      p.drawRect(2, 2, 12, 12);
      p.setBrush(Qt::white);
      p.drawRect(5, 2, 6, 4);
      break;
    case 3:  // enlarge
    case 4:  // shrink
      p.setBrush(Qt::white);
      p.drawEllipse(2, 2, 9, 9);
      p.drawLine(10, 10, 14, 14);
      p.drawLine(4, 6, 9, 6);
      if (kind == 3) p.drawLine(6, 4, 6, 9);
      break;
  }
  return pm;
}

// The same pixmap for every window: the toolkit caches the states it derives from an icon
// under the pixmap's key, so a freshly drawn glyph per window grew that cache on every open.
QPixmap Glyph(int kind) {
  const QString key = QStringLiteral("talvo-grlog-glyph-") + QString::number(kind);
  QPixmap pm;
  if (!QPixmapCache::find(key, &pm)) {
    pm = DrawGlyph(kind);
    QPixmapCache::insert(key, pm);
  }
  return pm;
}

}  // namespace

// ------------------------------------------------------------------ status bar

TGrLogStatusBar::TGrLogStatusBar(QWidget* parent) : QWidget(parent) {
  setFixedHeight(19);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPixelSize(11);
  setFont(f);
}

void TGrLogStatusBar::SetText(int i, const QString& text) {
  if (Panels[i].Text == text) return;
  Panels[i].Text = text;
  update();
}

// The last panel reaches the bar's right edge, as a status bar's last part does.
QRect TGrLogStatusBar::PanelRect(int i) const {
  int x = 0;
  for (int j = 0; j < i; ++j) x += Panels[j].Width;
  const int w = i == 7 ? std::max(Panels[i].Width, width() - x) : Panels[i].Width;
  return QRect(x, 2, w - 2, height() - 2);
}

bool TGrLogStatusBar::Elided(int i) const {
  return fontMetrics().horizontalAdvance(Panels[i].Text) > TextRect(i).width();
}

bool TGrLogStatusBar::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    for (int i = 0; i < 8; ++i)
      if (PanelRect(i).contains(help->pos()) && Elided(i)) {
        QToolTip::showText(help->globalPos(), Panels[i].Text, this, PanelRect(i));
        return true;
      }
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  return QWidget::event(event);
}

void TGrLogStatusBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kBtnFace);
  for (int i = 0; i < 8; ++i) {
    const Panel& panel = Panels[i];
    const QRect r = PanelRect(i);
    if (panel.Bevel) {
      p.setPen(QColor(160, 160, 160));
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topLeft(), r.bottomLeft());
      p.setPen(Qt::white);
      p.drawLine(r.bottomLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomRight());
    }
    p.setPen(Qt::black);
    p.save();
    p.setClipRect(r.adjusted(1, 1, -1, -1));
    // A text too long for its panel ends in an ellipsis (the whole of it in the tool tip).
    const QRect text = TextRect(i);
    p.drawText(text, Qt::AlignVCenter | (panel.RightAligned ? Qt::AlignRight : Qt::AlignLeft),
               fontMetrics().elidedText(panel.Text, Qt::ElideRight, text.width()));
    p.restore();
  }
}

void TGrLogStatusBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      OnClick)
    OnClick();
}

// ------------------------------------------------------------------ the window

TGrafilogCHild::TGrafilogCHild(QWidget* parent)
    : TMDIChild(parent), model_(std::make_unique<talvo::picture::GrLogPuzzle>()) {
  SetDesignSize(476, 387);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  ClientLayout->addLayout(body, 1);

  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setFixedWidth(41);
  body->addWidget(Panel2);

  Panel1 = AddPanel(body, k3DLight);

  StatusBar1 = new TGrLogStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  const int widths[8] = {50, 50, 80, 50, 60, 70, 10, 50};
  for (int i = 0; i < 8; ++i) StatusBar1->Panels[i].Width = widths[i];
  StatusBar1->Panels[0] = {QStringLiteral("Sor:"), 50, true, false};
  StatusBar1->Panels[2] = {QStringLiteral("Oszlop:"), 80, true, false};
  StatusBar1->Panels[4] = {QStringLiteral("Méret:"), 60, true, false};
  StatusBar1->Panels[6].Bevel = false;
  StatusBar1->OnClick = [this] { StatusBar1Click(); };
  ClientLayout->addWidget(StatusBar1);

  // Speed buttons.
  auto button = [this](int y, int glyph, const QString& hint) {
    auto* b = new QToolButton(Panel2);
    b->setGeometry(8, y, 25, 25);
    b->setIcon(QIcon(Glyph(glyph)));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
  };
  SpeedButton1 = button(8, 1, QStringLiteral("Mentett állás betöltése lemezről"));
  SpeedButton2 = button(40, 2, QStringLiteral("Az állás átmeneti mentése lemezre"));
  SpeedButton3 = button(80, 3, QStringLiteral("Rajzterület nagyítása"));
  SpeedButton4 = button(112, 4, QStringLiteral("Rajzterület kisebbítése"));
  SpeedButton3->setEnabled(false);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  Bevel1 = new QFrame(Panel2);
  Bevel1->setGeometry(4, 72, 34, 9);
  Bevel1->setFrameStyle(QFrame::NoFrame);
  auto* line = new QFrame(Bevel1);
  line->setGeometry(0, 0, 34, 2);
  line->setFrameStyle(QFrame::HLine | QFrame::Sunken);

  // The three grids.
  QFont gridFont(QStringLiteral("Times New Roman"));
  gridFont.setPixelSize(13);
  auto grid = [&](const char* name, int x, int y, int w, int h) {
    auto* g = new TPelColorStringGrid(Panel1);
    g->setObjectName(QString::fromLatin1(name));
    g->SetFixedCols(0);
    g->SetFixedRows(0);
    g->SetDefaultColWidth(18);
    g->SetDefaultRowHeight(18);
    g->setFont(gridFont);
    g->setGeometry(x, y, w, h);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    return g;
  };
  const unsigned clueOptions =
      TPelColorStringGrid::goFixedVertLine | TPelColorStringGrid::goFixedHorzLine |
      TPelColorStringGrid::goVertLine | TPelColorStringGrid::goHorzLine;
  PelColorStringGrid1 = grid("PelColorStringGrid1", 10, 104, 121, 217);
  PelColorStringGrid1->SetColCount(1);
  PelColorStringGrid1->SetRowCount(1);
  PelColorStringGrid1->SetOptions(clueOptions);
  PelColorStringGrid1->SetScrollBars(false);
  PelColorStringGrid2 = grid("PelColorStringGrid2", 136, 10, 273, 81);
  PelColorStringGrid2->SetColCount(4);
  PelColorStringGrid2->SetRowCount(1);
  PelColorStringGrid2->SetOptions(clueOptions);
  PelColorStringGrid2->SetScrollBars(false);
  PelColorStringGrid3 = grid("PelColorStringGrid3", 144, 104, 273, 217);
  PelColorStringGrid3->SetColCount(1);
  PelColorStringGrid3->SetRowCount(1);
  PelColorStringGrid3->SetOptions(TPelColorStringGrid::kDefaultOptions);
  PelColorStringGrid3->SetScrollBars(true);

  cells_ = std::make_unique<talvo::picture::ScreenCells>(talvo::picture::ScreenCells::Aids{
      [this] { return !capturing_ && CursorShown(); }, [this] { return !capturing_ && ShownTip(); },
      [this] { return progressShown_ && !EditMode; }});
  cells_->Attach(PelColorStringGrid1, PelColorStringGrid2, PelColorStringGrid3);
  PelColorStringGrid3->OnSelectCell = [this](TPelColorStringGrid*, int c, int r, bool& can) {
    PelColorStringGrid3SelectCell(c, r, can);
  };
  PelColorStringGrid3->OnTopLeftChanged = [this](TPelColorStringGrid*) {
    PelColorStringGrid3TopLeftChanged();
  };

  // Popup menus.
  PopupMenu3 = new QMenu(this);
  Megjell1 = PopupMenu3->addAction(QStringLiteral("Megjelöl"));
  Trl1 = PopupMenu3->addAction(QStringLiteral("Töröl"));
  Ittnincs1 = PopupMenu3->addAction(QStringLiteral("Itt nincs"));
  PopupMenu1 = new QMenu(this);
  Mrnincs1 = PopupMenu1->addAction(QStringLiteral("Már nincs"));
  Mgvan1 = PopupMenu1->addAction(QStringLiteral("Még van"));
  PopupMenu2 = new QMenu(this);
  Mrnincs2 = PopupMenu2->addAction(QStringLiteral("Már nincs"));
  Mgvan2 = PopupMenu2->addAction(QStringLiteral("Még van"));
  connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
  connect(PopupMenu2, &QMenu::aboutToShow, this, [this] { PopupMenu2Popup(); });
  connect(PopupMenu3, &QMenu::aboutToShow, this, [this] { PopupMenu3Popup(); });
  connect(Megjell1, &QAction::triggered, this, [this] { Megjell1Click(); });
  connect(Trl1, &QAction::triggered, this, [this] { Trl1Click(); });
  connect(Ittnincs1, &QAction::triggered, this, [this] { Ittnincs1Click(); });
  connect(Mrnincs1, &QAction::triggered, this, [this] { Mrnincs1Click(); });
  connect(Mgvan1, &QAction::triggered, this, [this] { Mgvan1Click(); });
  connect(Mrnincs2, &QAction::triggered, this, [this] { Mrnincs2Click(); });
  connect(Mgvan2, &QAction::triggered, this, [this] { Mgvan2Click(); });
  auto popupOn = [this](TPelColorStringGrid* g, QMenu* menu) {
    connect(g, &QWidget::customContextMenuRequested, this, [g, menu](const QPoint& pos) {
      menu->popup(g->viewport()->mapToGlobal(pos));
    });
  };
  popupOn(PelColorStringGrid1, PopupMenu1);
  popupOn(PelColorStringGrid2, PopupMenu2);
  // The board's own popup is not opened while the search or a check works on the board.
  connect(PelColorStringGrid3, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    if (!BoardBusy()) PopupMenu3->popup(PelColorStringGrid3->viewport()->mapToGlobal(pos));
  });

  PelColorStringGrid3->installEventFilter(this);
  PelColorStringGrid3->viewport()->installEventFilter(this);
  for (TPelColorStringGrid* g : {PelColorStringGrid1, PelColorStringGrid2}) {
    g->installEventFilter(this);
    g->viewport()->installEventFilter(this);
  }

  // FormCreate.
  CellStep = 23;
  interimDir_ = GrafilogDir;
}

TGrafilogCHild::~TGrafilogCHild() = default;

bool TGrafilogCHild::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel1 && event->type() == QEvent::Resize) Panel1Resize();
  // No click selects a cell while the search or a check works on the board.
  if (PelColorStringGrid3 && watched == PelColorStringGrid3->viewport() && BoardBusy() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
       event->type() == QEvent::MouseMove))
    return true;
  // Nor is a clue typed: the search and the check work on the clues as they were.
  for (TPelColorStringGrid* g : {PelColorStringGrid1, PelColorStringGrid2})
    if (g && BoardBusy() &&
        ((watched == g && event->type() == QEvent::KeyPress &&
          BoardRefusesKey(*static_cast<QKeyEvent*>(event))) ||
         (watched == g->viewport() && event->type() == QEvent::MouseButtonDblClick)))
      return true;
  if (watched == PelColorStringGrid3) {
    if (event->type() == QEvent::KeyPress && BoardRefusesKey(*static_cast<QKeyEvent*>(event)))
      return true;
    if (event->type() == QEvent::KeyPress && BoardKey(*static_cast<QKeyEvent*>(event))) return true;
    // The drag ends with Shift, or when another control takes the keys; a message window
    // of the drag's own (a refusal) does not end it.
    if (event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift)
      CloseOpenMove();
    if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) CloseOpenMove();
    }
  }
  return TMDIChild::eventFilter(watched, event);
}

// ------------------------------------------------------------------ file

void TGrafilogCHild::LoadPuzzle() {
  ClearMoves();
  for (TPelColorStringGrid* g : {PelColorStringGrid1, PelColorStringGrid2, PelColorStringGrid3}) {
    g->SetColCount(1);
    g->SetRowCount(1);
    g->ClearCells();
  }
  const talvo::ReadOutcome outcome = ReadPuzzleInto(*model_);
  // The window keeps only the description it shows and saves: a megabytes long line would
  // cost hundreds of megabytes in the status panel's text.
  if (model_->Description().size() > talvo::picture::kMaxDescription)
    model_->SetDescription(model_->Description().substr(0, talvo::picture::kMaxDescription));
  if (outcome == talvo::ReadOutcome::NoFile) {
    if (RefusedMissingFile()) return;
    Panel1Resize();
    return;
  }
  SetDescription(talvo::FromCp1250(model_->Description()));
  if (outcome == talvo::ReadOutcome::DataSize || outcome == talvo::ReadOutcome::Structure) {
    ShowFileError(QString::fromUtf8(talvo::ReadOutcomeDetail(outcome)));
    CloseWindow();
    return;
  }
  const talvo::picture::GrLogPuzzle& m = *model_;
  SizeGrids();
  ShowClues();
  if (outcome == talvo::ReadOutcome::SumMismatch) {
    ShowFileError(QString::fromUtf8(talvo::ReadOutcomeDetail(outcome)));
    CloseWindow();
    return;
  }
  StatusBar1->SetText(5, QStringLiteral("%1x%2").arg(m.BoardCols()).arg(m.BoardRows()));
  Panel1Resize();
  ShowBoard();
  NotifyMainWindow();
}

void TGrafilogCHild::SizeGrids() {
  const talvo::picture::GrLogPuzzle& m = *model_;
  PelColorStringGrid1->SetColCount(m.MaxRowClues());
  PelColorStringGrid1->SetRowCount(m.BoardRows());
  PelColorStringGrid2->SetColCount(m.BoardCols());
  PelColorStringGrid2->SetRowCount(m.MaxColClues());
  PelColorStringGrid3->SetColCount(m.BoardCols());
  PelColorStringGrid3->SetRowCount(m.BoardRows());
}

const std::vector<TSizeQuestion>& TGrafilogCHild::SizeQuestions() {
  static const std::vector<TSizeQuestion> questions{
      {QStringLiteral("Adatok megadása"), QStringLiteral("A tábla sorainak a száma:"), QStringLiteral("20"), 1,
       talvo::picture::kMaxLines},
      {QStringLiteral("Adatok megadása"), QStringLiteral("A tábla oszlopainak a száma:"), QStringLiteral("20"), 1,
       talvo::picture::kMaxLines},
      {QStringLiteral("Adatok megadása"), QStringLiteral("Az egy sorban levő maximális dominók száma:"),
       QStringLiteral("5"), 1, talvo::picture::kMaxSlots},
      {QStringLiteral("Adatok megadása"), QStringLiteral("Az egy oszlopban levő maximális dominók száma:"),
       QStringLiteral("5"), 1, talvo::picture::kMaxSlots},
  };
  return questions;
}

void TGrafilogCHild::SetNewPuzzleSize(const std::vector<int32_t>& answers) { newSize_ = answers; }

void TGrafilogCHild::NewPuzzleLoaded() {
  if (newSize_.size() == 4) MakeNewPuzzle(newSize_);
  newSize_.clear();
}

bool TGrafilogCHild::AskPuzzleSize() {
  std::vector<int32_t> answers;
  if (!AskSizeQuestions(this, SizeQuestions(), answers)) return false;
  MakeNewPuzzle(answers);
  return true;
}

void TGrafilogCHild::MakeNewPuzzle(const std::vector<int32_t>& size) {
  model_->SetSize(size.at(0), size.at(1), size.at(2), size.at(3));

  SpeedButton1->setEnabled(false);
  SpeedButton2->setEnabled(false);
  SizeGrids();
  StartClueEditing();
  StatusBar1->SetText(5, QStringLiteral("%1x%2").arg(model_->BoardCols()).arg(model_->BoardRows()));
  Panel1Resize();
  NotifyMainWindow();
}

void TGrafilogCHild::EnterEditMode() {
  ClearMoves();
  SpeedButton1->setEnabled(false);
  SpeedButton2->setEnabled(false);
  StartClueEditing();
  Panel1Resize();
  // Typed clues show as typed.
  UpdateLineProgress(TGridRect(), true);
  NotifyMainWindow();
}

void TGrafilogCHild::StartClueEditing() {
  clueEditing_ = true;
  // The clue grids take typing as a grid control does: a key replaces a cell's text, F2 or a
  // double click edits it.
  for (TPelColorStringGrid* g : {PelColorStringGrid1, PelColorStringGrid2})
    g->SetOptions(g->Options() | TPelColorStringGrid::goEditing);
}

void TGrafilogCHild::ShowClues() {
  const talvo::picture::GrLogPuzzle& m = *model_;
  // No clue of an earlier puzzle may stay visible.
  PelColorStringGrid1->ClearCells();
  PelColorStringGrid2->ClearCells();
  // Each line's numbers end next to the board.
  for (int r = 1; r <= m.BoardRows(); ++r) {
    const std::vector<int> clue = m.RowClueLine(r);
    int g = m.MaxRowClues();
    for (auto v = clue.rbegin(); v != clue.rend() && g > 0; ++v)
      PelColorStringGrid1->SetCell(--g, r - 1, QString::number(*v));
  }
  for (int c = 1; c <= m.BoardCols(); ++c) {
    const std::vector<int> clue = m.ColClueLine(c);
    int g = m.MaxColClues();
    for (auto v = clue.rbegin(); v != clue.rend() && g > 0; ++v)
      PelColorStringGrid2->SetCell(c - 1, --g, QString::number(*v));
  }  UpdateLineProgress(TGridRect(), true);
}

void TGrafilogCHild::SavePuzzle() {
  saveFailed_ = false;
  if (CaptionNamesNoFile()) {
    SavePuzzleAs();
    // A failure inside the save under the new name ends the whole save, reported once.
    if (saveFailed_) return;
    if (CaptionNamesNoFile()) return;
  }
  // A cell that is no number stops the save before the file is touched.
  if (!TakeCluesFromGrids(*model_)) {
    saveFailed_ = true;
    return;
  }
  model_->SetDescription(talvo::ToCp1250(Description()));

  std::string bytes;
  if (!model_->Write(bytes)) {
    saveFailed_ = true;
    return;
  }
  // The reader's own checks first: a file it would refuse is never written as a puzzle.
  auto probe = std::make_unique<talvo::picture::GrLogPuzzle>();
  talvo::TextReader in(bytes);
  const talvo::ReadOutcome check = probe->Read(in);
  if (check != talvo::ReadOutcome::Loaded) {
    if (!KeepUnfinishedPuzzle(check)) saveFailed_ = true;
    return;
  }
  if (!WritePuzzleFile(bytes)) saveFailed_ = true;
}

bool TGrafilogCHild::KeepUnfinishedPuzzle(talvo::ReadOutcome refusal) {
  talvo::DialogService& dialogs = talvo::DialogService::Instance();
  const QString why = QString::fromUtf8(talvo::kBadFileText) + QChar(13) +
                      QString::fromUtf8(talvo::ReadOutcomeDetail(refusal)) + QChar(13) +
                      QStringLiteral("Így a rejtvény nem nyitható meg újra, ezért nem mentem el "
                                     "rejtvényként. Elmenti befejezetlen rejtvényként, hogy "
                                     "később tovább szerkeszthesse?");
  if (!dialogs.ConfirmYesNo(this, why)) return false;
  std::string puzzle;
  if (!model_->Write(puzzle)) return false;
  talvo::FileDialogRequest request;
  // Next to the puzzle's chosen name, under that name.
  const QFileInfo caption(Caption());
  request.initialDir =
      caption.isAbsolute() && !CaptionIsPosition()
          ? QDir(caption.absolutePath()).filePath(caption.completeBaseName() + QStringLiteral(".grt"))
          : (caption.isAbsolute() ? caption.absoluteFilePath()
                                  : QDir(talvo::InitialFolder(interimDir_)).filePath(QStringLiteral("Temp")));
  request.filter = kInterimFilter;
  request.defaultExt = QStringLiteral("grt");
  const QString name = AskNewFileName(request);
  if (name.isEmpty() || !WriteFile(name, UnfinishedBytes(puzzle))) return false;
  KeptInFile(name);
  return true;
}

std::string TGrafilogCHild::UnfinishedBytes(const std::string& puzzleBytes) const {
  const talvo::picture::GrLogPuzzle& m = *model_;
  talvo::position::Document doc;
  doc.Add("kind", "grl");
  doc.Add("mode", "edit");
  std::vector<std::string> puzzle;
  for (std::size_t at = 0; at < puzzleBytes.size();) {
    const std::size_t end = puzzleBytes.find("\r\n", at);
    if (end == std::string::npos) break;
    puzzle.push_back(puzzleBytes.substr(at, end - at));
    at = end + 2;
  }
  doc.Add("puzzle", {}, puzzle);
  doc.Add("description", {}, {talvo::ToCp1250(Description())});
  doc.Add("clues", QStringLiteral("%1 %2 %3 %4")
                       .arg(m.BoardRows()).arg(m.BoardCols()).arg(m.MaxRowClues()).arg(m.MaxColClues())
                       .toStdString());
  // The cells as typed, each line's cells in grid order, "." for an empty one.
  auto cells = [](TPelColorStringGrid* grid, int lines, int width, bool rows) {
    std::vector<std::string> out;
    for (int line = 0; line < lines; ++line) {
      std::string text;
      for (int slot = 0; slot < width; ++slot) {
        const QString cell = rows ? grid->Cell(slot, line) : grid->Cell(line, slot);
        if (slot > 0) text += ' ';
        text += cell.isEmpty() ? std::string(".") : cell.trimmed().toStdString();
      }
      out.push_back(text);
    }
    return out;
  };
  doc.Add("rowclues", {}, cells(PelColorStringGrid1, m.BoardRows(), m.MaxRowClues(), true));
  doc.Add("colclues", {}, cells(PelColorStringGrid2, m.BoardCols(), m.MaxColClues(), false));
  return talvo::position::WriteDocument(doc);
}

bool TGrafilogCHild::LoadUnfinishedPuzzle(const QString& name) {
  talvo::position::Document doc;
  talvo::ReadOutcome outcome = talvo::position::ReadDocumentFile(FileSystemName(name), doc);
  const talvo::position::Record* kind = doc.Find("kind");
  const talvo::position::Record* size = doc.Find("clues");
  const talvo::position::Record* rows = doc.Find("rowclues");
  const talvo::position::Record* cols = doc.Find("colclues");
  const talvo::position::Record* description = doc.Find("description");
  int64_t n[4] = {};
  if (outcome == talvo::ReadOutcome::Loaded) {
    bool good = kind && kind->value == "grl" && size && rows && cols;
    const QStringList words = good ? QString::fromStdString(size->value).split(QChar(' ')) : QStringList();
    const int limits[4] = {talvo::picture::kMaxLines, talvo::picture::kMaxLines,
                           talvo::picture::kMaxSlots, talvo::picture::kMaxSlots};
    good = good && words.size() == 4;
    for (int i = 0; good && i < 4; ++i)
      good = talvo::ParseInteger(words[i].toStdString(), n[i]) && n[i] >= 1 && n[i] <= limits[i];
    // Every line has its cells, each "." or a number.
    auto fits = [](const talvo::position::Record& r, int64_t lines, int64_t width) {
      if (static_cast<int64_t>(r.lines.size()) != lines) return false;
      for (const std::string& line : r.lines) {
        const QStringList cells = QString::fromStdString(line).split(QChar(' '));
        if (cells.size() != width) return false;
        for (const QString& cell : cells) {
          int64_t v = 0;
          if (cell != QStringLiteral(".") && (!CellNumber(cell, v) || v < 0 || v > 255)) return false;
        }
      }
      return true;
    };
    good = good && fits(*rows, n[0], n[2]) && fits(*cols, n[1], n[3]);
    if (!good) outcome = talvo::ReadOutcome::Structure;
  }
  if (!ReportUnread(outcome, name)) return false;
  ClearMoves();
  model_ = std::make_unique<talvo::picture::GrLogPuzzle>();
  for (TPelColorStringGrid* g : {PelColorStringGrid1, PelColorStringGrid2, PelColorStringGrid3})
    g->ClearCells();
  MakeNewPuzzle({int32_t(n[0]), int32_t(n[1]), int32_t(n[2]), int32_t(n[3])});
  auto put = [](TPelColorStringGrid* grid, const talvo::position::Record& r, bool isRows) {
    for (int line = 0; line < int(r.lines.size()); ++line) {
      const QStringList cells = QString::fromStdString(r.lines[line]).split(QChar(' '));
      for (int slot = 0; slot < cells.size(); ++slot) {
        const QString text = cells[slot] == QStringLiteral(".") ? QString() : cells[slot];
        if (isRows)
          grid->SetCell(slot, line, text);
        else
          grid->SetCell(line, slot, text);
      }
    }
  };
  put(PelColorStringGrid1, *rows, true);
  put(PelColorStringGrid2, *cols, false);
  SetDescription(description && !description->lines.empty()
                     ? talvo::FromCp1250(description->lines.front())
                     : QString());
  SetCaption(name);
  EditMode = true;
  EnterEditMode();
  // What the file holds is saved; going on with it is a change.
  MarkSaved();
  NotifyMainWindow();
  return true;
}

bool TGrafilogCHild::TakeCluesFromGrids(talvo::picture::GrLogPuzzle& puzzle) {
  QString bad;
  if (CluesFromGrids(puzzle, bad)) return true;
  talvo::DialogService::Instance().ErrorReport(
      this, InvalidIntegerText(bad));
  return false;
}

bool TGrafilogCHild::SaveBytes(std::string& bytes) {
  talvo::picture::GrLogPuzzle puzzle(*model_);
  QString bad;
  if (!CluesFromGrids(puzzle, bad)) {
    // What cannot be saved yet differs from anything saved.
    bytes = std::string(1, '\0') + talvo::ToCp1250(bad);
    return true;
  }
  puzzle.SetDescription(talvo::ToCp1250(Description()));
  return puzzle.Write(bytes);
}

bool TGrafilogCHild::CluesFromGrids(talvo::picture::GrLogPuzzle& puzzle, QString& bad) const {
  uint8_t rows[talvo::picture::kMaxLines][talvo::picture::kMaxSlots] = {};
  uint8_t cols[talvo::picture::kMaxLines][talvo::picture::kMaxSlots] = {};
  auto take = [&bad](TPelColorStringGrid* grid, int col, int row, uint8_t& slot) {
    const QString& text = grid->Cell(col, row);
    if (text.isEmpty()) return true;
    int64_t v = 0;
    if (!CellNumber(text, v) || v < 0 || v > 255) {
      bad = text;
      return false;
    }
    slot = static_cast<uint8_t>(v);
    return true;
  };
  const int rowSlots = std::min<int>(puzzle.MaxRowClues(), talvo::picture::kMaxSlots);
  const int colSlots = std::min<int>(puzzle.MaxColClues(), talvo::picture::kMaxSlots);
  for (int r = 1; r <= puzzle.BoardRows(); ++r)
    for (int j = 1; j <= rowSlots; ++j)
      if (!take(PelColorStringGrid1, j - 1, r - 1, rows[r - 1][j - 1])) return false;
  for (int c = 1; c <= puzzle.BoardCols(); ++c)
    for (int j = 1; j <= colSlots; ++j)
      if (!take(PelColorStringGrid2, c - 1, j - 1, cols[c - 1][j - 1])) return false;
  puzzle.SetClues(rows, cols);
  return true;
}

const talvo::PuzzleCore* TGrafilogCHild::PuzzleToCheck() {
  if (!EditMode) return model_.get();
  // In edit mode the clues typed so far live in the grids; the check looks at a copy with
  // them, and the window's own tables stay as they are until a save.
  checkCopy_ = std::make_unique<talvo::picture::GrLogPuzzle>(*model_);
  if (!TakeCluesFromGrids(*checkCopy_)) return nullptr;
  return checkCopy_.get();
}

void TGrafilogCHild::ExportToExcel() { talvo::picture::ExportPicture(this, Caption(), *model_); }

std::unique_ptr<talvo::drawing::BoardDrawing> TGrafilogCHild::MakeDrawing(
    const talvo::PuzzleCore& core, const std::vector<std::string>* solution,
    const talvo::drawing::BoardStyle& style) {
  return talvo::picture::MakePictureDrawing(static_cast<const talvo::picture::GrLogPuzzle&>(core),
                                            solution, style);
}

const TPuzzleFiles& TGrafilogCHild::KindFiles() {
  // The puzzle files' save dialog starts in the program's folder; GrafilogDir is the
  // interim files'.
  static const TPuzzleFiles files{QStringLiteral(".grl"),
                                  QStringLiteral("Grafilogika (*.grl)|*.grl"), &ProgramDir};
  return files;
}

void TGrafilogCHild::StatusBar1Click() {
  if (!EditMode) return;
  const QString answer = talvo::DialogService::Instance().InputBox(
      this, QStringLiteral("Leírás"), QStringLiteral("Mit ábrázol a kép?"),
      Description().left(255));
  if (!answer.isEmpty()) SetDescription(answer.left(255));
}

// ------------------------------------------------------------------ interim file


void TGrafilogCHild::SpeedButton2Click() {
  talvo::FileDialogRequest request;
  request.initialDir = QDir(talvo::InitialFolder(interimDir_)).filePath(QStringLiteral("Temp"));
  request.filter = kInterimFilter;
  request.defaultExt = QStringLiteral("grt");
  const QString name = AskNewFileName(request);
  if (name.isEmpty()) return;
  GrafilogDir = interimDir_;
  talvo::RememberFolder(kInterimFolderKey, name);
  std::string bytes;
  if (PositionBytes(bytes) && WriteFile(name, bytes)) MarkPositionSaved();
}

bool TGrafilogCHild::PositionBytes(std::string& bytes) {
  model_->SetDescription(talvo::ToCp1250(Description()));
  bytes = talvo::picture::WriteInterim(model_->Tables());
  return true;
}

void TGrafilogCHild::SpeedButton1Click() {
  // The search's tables must not be swapped under it, nor the puzzle a running check
  // answers for (Gyors megoldás fills its answer into this window's tables).
  if (SearchRunning() || CheckRunning) return;
  talvo::FileDialogRequest request;
  request.initialDir = interimDir_;
  request.filter = kInterimFilter;
  request.defaultExt = QStringLiteral("grt");
  const QStringList names = talvo::DialogService::Instance().OpenFileNames(this, request);
  if (names.isEmpty()) return;
  GrafilogDir = interimDir_;
  talvo::RememberFolder(kInterimFolderKey, names.first());
  LoadInterimPosition(names.first());
}

bool TGrafilogCHild::LoadInterimPosition(const QString& name) {
  if (SearchRunning() || CheckRunning) return false;
  if (talvo::position::LooksLikePosition(FileSystemName(name))) return LoadUnfinishedPuzzle(name);
  if (!ReportUnread(talvo::picture::LoadInterimFile(*model_, FileSystemName(name)), name))
    return false;
  ClearMoves();
  SetCaption(QStringLiteral("Mentett állás"));
  SetDescription(talvo::FromCp1250(model_->Description()));
  SizeGrids();
  ShowClues();
  StartClueEditing();
  StatusBar1->SetText(5, QStringLiteral("%1x%2").arg(model_->BoardCols()).arg(model_->BoardRows()));
  Panel1Resize();
  ShowBoard();
  // A position taken from a file is nothing the user entered.
  MarkSaved();
  NotifyMainWindow();
  return true;
}

// ------------------------------------------------------------------ grids

void TGrafilogCHild::CellStepFigures(int step, int& width, int& fontSize) {
  talvo::picture::PictureLook::CellFigures(step, width, fontSize);
}

void TGrafilogCHild::ApplyCellStep(int width, int fontSize) {
  // Points to pixels at the screen's resolution, rounded as the old toolkit did.
  const int dpi = logicalDpiY();
  const int pixels = std::max(1, (fontSize * dpi + 36) / 72);
  for (TPelColorStringGrid* g : {PelColorStringGrid1, PelColorStringGrid2, PelColorStringGrid3}) {
    g->SetDefaultColWidth(width);
    g->SetDefaultRowHeight(width);
    QFont f = g->font();
    if (f.pixelSize() != pixels) {
      f.setPixelSize(pixels);
      g->setFont(f);
    }
  }
}

namespace {

// One direction of the layout: the clues' depth and the board's length in pixels, in a room
// of the panel's length less the margins. The clues keep their whole depth while the board
// still gets half of the room (it scrolls itself); deeper clues get half of the room and a
// scroll bar of their own, so a board of 100 x 100 is never pushed out of its window.
struct Span {
  int clues;
  bool cluesScroll;
};

Span LayOutSpan(int clueDepth, int boardLength, int room) {
  room = std::max(0, room);
  if (clueDepth + boardLength <= room || clueDepth <= room / 2) return {clueDepth, false};
  return {room / 2, true};
}

}  // namespace

void TGrafilogCHild::Panel1Resize() {
  int width = 0, fontSize = 0;
  CellStepFigures(CellStep, width, fontSize);
  ApplyCellStep(width, fontSize);
  const talvo::picture::GrLogPuzzle& m = *model_;
  const int step = CellStep;
  const int pw = Panel1->width(), ph = Panel1->height();

  const Span across = LayOutSpan(m.MaxRowClues() * step, m.BoardCols() * step, pw - 20);
  const Span down = LayOutSpan(m.MaxColClues() * step, m.BoardRows() * step, ph - 20);
  // A clue grid that scrolls along its depth has a bar the board must match, or the board's
  // rows (columns) would no longer meet their clues at the far end.
  const bool rowCluesScrolled =
      PelColorStringGrid1->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
  const bool colCluesScrolled =
      PelColorStringGrid2->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
  PelColorStringGrid1->SetScrollBarPolicies(
      across.cluesScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff);
  PelColorStringGrid2->SetScrollBarPolicies(
      Qt::ScrollBarAlwaysOff, down.cluesScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  PelColorStringGrid3->SetScrollBarPolicies(
      across.cluesScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded,
      down.cluesScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);

  const int top1 = down.clues + 10;
  const int w1 = across.clues;
  const int h1 = ph - top1 - 10;
  PelColorStringGrid1->setGeometry(10, top1, std::max(0, w1), std::max(0, h1));

  const int left2 = w1 + 10;
  const int h2 = down.clues;
  const int w2 = pw - left2 - 10;
  PelColorStringGrid2->setGeometry(left2, 10, std::max(0, w2), std::max(0, h2));

  PelColorStringGrid3->setGeometry(left2, top1, std::max(0, w2), std::max(0, h1));
  // Clues that begin to scroll show the numbers next to the board, where every line has some;
  // clues that no longer scroll show from their start.
  if (across.cluesScroll != rowCluesScrolled)
    PelColorStringGrid1->SetLeftCol(across.cluesScroll ? PelColorStringGrid1->horizontalScrollBar()->maximum() : 0);
  if (down.cluesScroll != colCluesScrolled)
    PelColorStringGrid2->SetTopRow(down.cluesScroll ? PelColorStringGrid2->verticalScrollBar()->maximum() : 0);
  PelColorStringGrid3TopLeftChanged();
}

QSize TGrafilogCHild::BoardContentSize() const {
  // Panel1Resize's layout read backwards: a 10-pixel margin round and between the grids.
  const talvo::picture::GrLogPuzzle& m = *model_;
  const int step = CellStep;
  const QSize panel((m.MaxRowClues() + m.BoardCols()) * step + 20,
                    (m.MaxColClues() + m.BoardRows()) * step + 20);
  // The strip, the button column and the status bar have fixed sizes.
  const QSize around(Panel2->minimumWidth(),
                     StaticText1->minimumHeight() + StatusBar1->minimumHeight());
  return panel + around;
}

QSize TGrafilogCHild::FullBoardSize() const {
  return BoardContentSize().expandedTo(TMDIChild::FullBoardSize());
}

QSize TGrafilogCHild::FitBoardTo(const QSize& room) {
  int i = kStepCount - 1;
  for (; i > 0; --i) {
    CellStep = static_cast<uint8_t>(kSteps[i]);
    const QSize full = BoardContentSize();
    if (full.width() <= room.width() && full.height() <= room.height()) break;
  }
  CellStep = static_cast<uint8_t>(kSteps[i]);
  SpeedButton3->setEnabled(CellStep != 23);
  SpeedButton4->setEnabled(CellStep != 5);
  Panel1Resize();
  return FullBoardSize();
}

void TGrafilogCHild::SpeedButton3Click() {
  const int i = StepIndex(CellStep);
  CellStep = static_cast<uint8_t>(i < 0 || i == kStepCount - 1 ? 23 : kSteps[i + 1]);
  SpeedButton3->setEnabled(CellStep != 23);
  SpeedButton4->setEnabled(CellStep != 5);
  Panel1Resize();
}

void TGrafilogCHild::SpeedButton4Click() {
  const int i = StepIndex(CellStep);
  CellStep = static_cast<uint8_t>(i <= 0 ? 5 : kSteps[i - 1]);
  SpeedButton3->setEnabled(CellStep != 23);
  SpeedButton4->setEnabled(CellStep != 5);
  Panel1Resize();
}

void TGrafilogCHild::PelColorStringGrid3TopLeftChanged() {
  PelColorStringGrid1->SetTopRow(PelColorStringGrid3->TopRow());
  PelColorStringGrid2->SetLeftCol(PelColorStringGrid3->LeftCol());
}

void TGrafilogCHild::PelColorStringGrid3SelectCell(int ACol, int ARow, bool& CanSelect) {
  CanSelect = true;
  if (talvo::OptionOn(talvo::PlayOption::CursorLines)) {
    InvalidateCursorLines(PelColorStringGrid3->Col(), PelColorStringGrid3->Row());
    InvalidateCursorLines(ACol, ARow);
  }
  StatusBar1->SetText(1, QString::number(ARow + 1));
  StatusBar1->SetText(3, QString::number(ACol + 1));
  TGridRect r1;
  r1.Left = 0;
  r1.Right = PelColorStringGrid1->ColCount();
  r1.Top = r1.Bottom = ARow;
  PelColorStringGrid1->SetSelection(r1);
  TGridRect r2;
  r2.Left = r2.Right = ACol;
  r2.Top = 0;
  r2.Bottom = PelColorStringGrid2->RowCount();
  PelColorStringGrid2->SetSelection(r2);
  PelColorStringGrid3TopLeftChanged();
}

void TGrafilogCHild::PelColorStringGrid1GetCellColor(int ARow, int ACol, QBrush& ABrush) {
  TGridFont font;
  PelColorStringGrid1->OnGetCellColor(PelColorStringGrid1, ARow, ACol, 0, ABrush, font);
}

void TGrafilogCHild::PelColorStringGrid2GetCellColor(int ARow, int ACol, QBrush& ABrush) {
  TGridFont font;
  PelColorStringGrid2->OnGetCellColor(PelColorStringGrid2, ARow, ACol, 0, ABrush, font);
}

void TGrafilogCHild::PelColorStringGrid3GetCellColor(int ARow, int ACol, QBrush& ABrush) {
  TGridFont font;
  PelColorStringGrid3->OnGetCellColor(PelColorStringGrid3, ARow, ACol, 0, ABrush, font);
}

// Crossing a clue number touches only the grid's text, so it stays open while the
// search runs.
void TGrafilogCHild::PopupMenu1Popup() {
  Mrnincs1->setEnabled(!EditMode);
  Mgvan1->setEnabled(!EditMode);
}

void TGrafilogCHild::PopupMenu2Popup() {
  Mrnincs2->setEnabled(!EditMode);
  Mgvan2->setEnabled(!EditMode);
}

// While the search runs nothing may change the board under it.
void TGrafilogCHild::PopupMenu3Popup() {
  const bool on = !EditMode && !AutoRunning;
  Megjell1->setEnabled(on);
  Trl1->setEnabled(on);
  Ittnincs1->setEnabled(on);
}

// ------------------------------------------------------------------ manual solving

void TGrafilogCHild::Megjell1Click() { MarkBlack(false); }

void TGrafilogCHild::MarkBlack(bool byKey) {
  if (AutoRunning) return;
  MoveScope move(*this);
  talvo::picture::GrLogPuzzle& m = *model_;
  const TGridRect sel = PelColorStringGrid3->Selection();
  bool refused = false;
  for (int x = sel.Left; x <= sel.Right; ++x)
    for (int y = sel.Top; y <= sel.Bottom; ++y) {
      if (x >= m.BoardCols() || y >= m.BoardRows()) continue;
      if (HintMode && m.HintRefuses(x + 1, y + 1)) {
        // A key's refusal is a beep, once; the popup's item names every cell it refuses.
        if (!byKey)
          ShowMessageText(QStringLiteral("\rHibás lépés a %1. sor %2. oszlopban").arg(y + 1).arg(x + 1));
        refused = true;
      } else {
        m.SetWork(y + 1, x + 1, talvo::picture::CellBlack);
      }
    }
  TestSolvedByHand();
  if (refused && byKey) talvo::DialogService::Instance().Beep();
  if (Solved) ShowHandSuccess();
}

void TGrafilogCHild::MarkSelection(uint8_t value) {
  if (AutoRunning) return;
  MoveScope move(*this);
  talvo::picture::GrLogPuzzle& m = *model_;
  const TGridRect sel = PelColorStringGrid3->Selection();
  for (int x = sel.Left; x <= sel.Right; ++x)
    for (int y = sel.Top; y <= sel.Bottom; ++y)
      if (x < m.BoardCols() && y < m.BoardRows()) m.SetWork(y + 1, x + 1, value);
  ShowBoard();
}

void TGrafilogCHild::Trl1Click() { MarkSelection(talvo::picture::CellEmpty); }
void TGrafilogCHild::Ittnincs1Click() { MarkSelection(talvo::picture::CellNotHere); }

void TGrafilogCHild::CrossClue(TPelColorStringGrid* grid, bool cross) {
  MoveScope move(*this);
  const TGridRect sel = grid->Selection();
  QString text = grid->Cell(sel.Left, sel.Top);
  if (text.isEmpty()) return;
  const bool crossed = text.at(0) == QLatin1Char(' ');
  if (cross && !crossed) text.prepend(QLatin1Char(' '));
  if (!cross && crossed) text.remove(0, 1);
  grid->SetCell(sel.Left, sel.Top, text);
  grid->InvalidateCell(sel.Left, sel.Top);
}

void TGrafilogCHild::Mrnincs1Click() { CrossClue(PelColorStringGrid1, true); }
void TGrafilogCHild::Mgvan1Click() { CrossClue(PelColorStringGrid1, false); }
void TGrafilogCHild::Mrnincs2Click() { CrossClue(PelColorStringGrid2, true); }
void TGrafilogCHild::Mgvan2Click() { CrossClue(PelColorStringGrid2, false); }

void TGrafilogCHild::UncrossGrid(TPelColorStringGrid* grid, int cols, int rows) {
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r) {
      const QString& text = grid->Cell(c, r);
      if (!text.isEmpty() && text.at(0) == QLatin1Char(' ')) grid->SetCell(c, r, text.mid(1));
    }
}

void TGrafilogCHild::ShowBoard() {
  // Only the cells that differ from what is on the screen are repainted. The grid has the
  // board's cells only, so nothing past them is compared or copied.
  const talvo::picture::GrLogPuzzle& m = *model_;
  const int rows = std::clamp<int>(m.BoardRows(), 0, talvo::picture::kMaxLines);
  const int cols = std::clamp<int>(m.BoardCols(), 0, talvo::picture::kMaxLines);
  TGridRect changed{cols, rows, -1, -1};
  for (int r = 0; r < rows; ++r) {
    const uint8_t* work = m.Tables().WorkBoard[r];
    if (std::memcmp(cells_->board[r], work, cols) == 0) continue;
    for (int c = 0; c < cols; ++c)
      if (cells_->board[r][c] != work[c]) {
        changed.Left = std::min(changed.Left, c);
        changed.Right = std::max(changed.Right, c);
        changed.Top = std::min(changed.Top, r);
        changed.Bottom = std::max(changed.Bottom, r);
      }
    std::memcpy(cells_->board[r], work, cols);
  }
  if (changed.Right >= 0) PelColorStringGrid3->InvalidateRect(changed);
  // The clues follow each hand move; the search's board is looked at when it ends.
  if (changed.Right >= 0 && progressShown_ && !SearchRunning()) UpdateLineProgress(changed, false);
}

void TGrafilogCHild::RefreshBoard() {
  ShowBoard();
  Solved = model_->Solved(StopRequested);
}

// Inside the search every row is placed from its clue, so the columns decide; the
// player's own marks are tested row by row too.
void TGrafilogCHild::TestSolvedByHand() {
  ShowBoard();
  Solved = model_->SolvedByHand(StopRequested);
}

void TGrafilogCHild::FormActivate() {
  GiveKeysTo(PelColorStringGrid3);
  if (!SearchRunning()) UpdateLineProgress(TGridRect(), true);
  if (SearchRunning())
    RefreshBoard();
  else
    TestSolvedByHand();
  NotifyMainWindow();
}

void TGrafilogCHild::Restart() {
  // The search's cell counts must not be pulled from under it.
  if (SearchRunning()) return;
  model_->Restart();
  ShowBoard();
  UncrossGrid(PelColorStringGrid1, model_->MaxRowClues(), model_->BoardRows());
  UncrossGrid(PelColorStringGrid2, model_->BoardCols(), model_->MaxColClues());
}

QImage TGrafilogCHild::RenderPicture() {
  capturing_ = true;
  QImage picture = grab().toImage();
  capturing_ = false;
  return picture;
}

// ------------------------------------------------------------------ keys, moves taken back

bool TGrafilogCHild::MarkByItem(uint8_t value) {
  PopupMenu3Popup();
  QAction* item = value == talvo::picture::CellBlack     ? Megjell1
                  : value == talvo::picture::CellNotHere ? Ittnincs1
                                                         : Trl1;
  if (!item->isEnabled()) return false;
  if (item == Megjell1)
    MarkBlack(true);
  else if (item == Ittnincs1)
    Ittnincs1Click();
  else
    Trl1Click();
  return true;
}

bool TGrafilogCHild::BoardKey(const QKeyEvent& key) {
  const talvo::picture::GrLogPuzzle& m = *model_;
  TPelColorStringGrid* grid = PelColorStringGrid3;
  const int rows = m.BoardRows(), cols = m.BoardCols();
  // While the search marks the board, the keys do nothing.
  if (AutoRunning || rows < 1 || cols < 1) return false;
  talvo::DialogService& signal = talvo::DialogService::Instance();
  const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
  const int k = key.key();
  if (talvo::IsCursorKey(k)) {
    if (mods & ~(Qt::ControlModifier | Qt::ShiftModifier)) return false;
    talvo::BoardCursor cursor{grid->Row() + 1, grid->Col() + 1};
    cursor.Clamp(rows, cols);
    const bool drag = mods == Qt::ShiftModifier &&
                      (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down);
    if (!drag) CloseOpenMove();
    if (drag && !dragOpen_) {
      // The drag paints what the cell it starts from holds, as one move.
      dragValue_ = m.Work(cursor.row, cursor.column);
      BeginMove();
      dragOpen_ = true;
    }
    cursor.Move(key, rows, cols, 5);
    grid->SetCurrent(cursor.column - 1, cursor.row - 1);
    if (drag && !MarkByItem(dragValue_)) signal.Beep();
    return true;
  }
  CloseOpenMove();
  if (HistoryKey(&key)) return true;
  if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QKeySequence notHere = QKeySequence::mnemonic(Ittnincs1->text());
  uint8_t value;
  if (k == Qt::Key_Space)
    value = talvo::picture::CellBlack;
  else if (k == Qt::Key_X || (!notHere.isEmpty() && notHere[0].key() == Qt::Key(k)))
    value = talvo::picture::CellNotHere;
  else if (k == Qt::Key_Delete || k == Qt::Key_Backspace)
    value = talvo::picture::CellEmpty;
  else
    return false;
  if (!MarkByItem(value)) signal.Beep();
  return true;
}

void TGrafilogCHild::CloseOpenMove() {
  if (!dragOpen_) return;
  dragOpen_ = false;
  EndMove();
}

bool TGrafilogCHild::FindWrongEntry(const std::vector<std::string>& solution,
                                    talvo::steps::Step& step) const {
  const talvo::picture::GrLogPuzzle& m = *model_;
  for (int r = 1; r <= m.BoardRows() && r <= int(solution.size()); ++r)
    for (int c = 1; c <= m.BoardCols() && c <= int(solution[r - 1].size()); ++c) {
      const bool black = solution[r - 1][c - 1] == '#';
      const uint8_t v = m.Work(r, c);
      if ((v == talvo::picture::CellBlack && !black) || (v == talvo::picture::CellNotHere && black)) {
        step = talvo::steps::Step();
        step.actions.push_back({talvo::steps::ActionKind::Clear, r, c, 0});
        return true;
      }
    }
  return false;
}

void TGrafilogCHild::ApplyTipActions(const std::vector<talvo::steps::Action>& actions) {
  talvo::picture::GrLogPuzzle& m = *model_;
  for (const talvo::steps::Action& a : actions) {
    if (a.row < 1 || a.row > m.BoardRows() || a.column < 1 || a.column > m.BoardCols()) continue;
    if (a.kind == talvo::steps::ActionKind::Black) m.SetWork(a.row, a.column, talvo::picture::CellBlack);
    if (a.kind == talvo::steps::ActionKind::White) m.SetWork(a.row, a.column, talvo::picture::CellNotHere);
    if (a.kind == talvo::steps::ActionKind::Clear) m.SetWork(a.row, a.column, talvo::picture::CellEmpty);
  }
  TestSolvedByHand();
  if (Solved) ShowHandSuccess();
}

void TGrafilogCHild::TipChanged() {
  std::vector<int> basis;
  std::vector<std::pair<int, int>> changes;
  if (const talvo::steps::Step* tip = ShownTip()) {
    basis = tip->basis;
    for (const talvo::steps::Action& a : tip->actions) changes.emplace_back(a.row, a.column);
  }
  cells_->SetTip(model_->BoardRows(), model_->BoardCols(), basis, changes);
  PelColorStringGrid3->InvalidateGrid();
}

void TGrafilogCHild::CursorShownChanged() {
  PelColorStringGrid3->InvalidateCell(PelColorStringGrid3->Col(), PelColorStringGrid3->Row());
  if (talvo::OptionOn(talvo::PlayOption::CursorLines))
    InvalidateCursorLines(PelColorStringGrid3->Col(), PelColorStringGrid3->Row());
  if (!SearchRunning()) UpdateLineProgress(TGridRect(), true);
}

void TGrafilogCHild::OptionsChanged() {
  UpdateLineProgress(TGridRect(), true);
  PelColorStringGrid3->InvalidateGrid();
  RedrawBoard();
}

void TGrafilogCHild::InvalidateCursorLines(int col, int row) {
  const int rows = model_->BoardRows(), cols = model_->BoardCols();
  if (rows <= 0 || cols <= 0) return;
  if (row >= 0 && row < rows) PelColorStringGrid3->InvalidateRect(TGridRect{0, row, cols - 1, row});
  if (col >= 0 && col < cols) PelColorStringGrid3->InvalidateRect(TGridRect{col, 0, col, rows - 1});
}

void TGrafilogCHild::UpdateLineProgress(const TGridRect& changed, bool all) {
  const talvo::picture::GrLogPuzzle& m = *model_;
  const int rows = std::clamp<int>(m.BoardRows(), 0, talvo::picture::kMaxLines);
  const int cols = std::clamp<int>(m.BoardCols(), 0, talvo::picture::kMaxLines);
  const bool wanted = !EditMode && (talvo::OptionOn(talvo::PlayOption::StrikeFinishedClues) ||
                                    talvo::OptionOn(talvo::PlayOption::ShowMistakes));
  if (all) {
    const bool was = progressShown_;
    progressShown_ = wanted;
    for (int r = 0; r < talvo::picture::kMaxLines; ++r) {
      rowClues_[r] = r < rows ? m.RowClueLine(r + 1) : std::vector<int>();
      cells_->rowDone[r] = 0;
      cells_->rowBad[r] = false;
    }
    for (int c = 0; c < talvo::picture::kMaxLines; ++c) {
      colClues_[c] = c < cols ? m.ColClueLine(c + 1) : std::vector<int>();
      cells_->colDone[c] = 0;
      cells_->colBad[c] = false;
    }
    if (progressShown_) {
      for (int r = 0; r < rows; ++r) UpdateRowProgress(r);
      for (int c = 0; c < cols; ++c) UpdateColumnProgress(c);
    }
    if (progressShown_ || was) {
      PelColorStringGrid1->InvalidateGrid();
      PelColorStringGrid2->InvalidateGrid();
    }
    return;
  }
  for (int r = std::max(0, changed.Top); r <= changed.Bottom && r < rows; ++r) UpdateRowProgress(r);
  for (int c = std::max(0, changed.Left); c <= changed.Right && c < cols; ++c) UpdateColumnProgress(c);
}

namespace {
// A line's done numbers (by their place in a clue grid of `places` numbers a line, each line's
// numbers ending next to the board) and whether its marks fit, as the options ask; true
// when they differ from `done` and `bad`, which then get them.
bool TakeLineProgress(const talvo::picture::LineView& line, const std::vector<int>& clue,
                      int places, uint64_t& done, bool& bad) {
  const int shift = places - int(clue.size());
  uint64_t nowDone = 0;
  if (talvo::OptionOn(talvo::PlayOption::StrikeFinishedClues) && shift >= 0)
    nowDone = talvo::picture::FinishedClues(line, clue) << shift;
  const bool nowBad = talvo::OptionOn(talvo::PlayOption::ShowMistakes) &&
                      !talvo::picture::LineCanFit(line, clue);
  if (nowDone == done && nowBad == bad) return false;
  done = nowDone;
  bad = nowBad;
  return true;
}
}  // namespace

void TGrafilogCHild::UpdateRowProgress(int row) {
  const talvo::picture::GrLogPuzzle& m = *model_;
  const talvo::picture::LineView line{m.Tables().WorkBoard[row], 1, m.BoardCols()};
  if (TakeLineProgress(line, rowClues_[row], m.MaxRowClues(), cells_->rowDone[row], cells_->rowBad[row]))
    PelColorStringGrid1->InvalidateRect(TGridRect{0, row, PelColorStringGrid1->ColCount() - 1, row});
}

void TGrafilogCHild::UpdateColumnProgress(int column) {
  const talvo::picture::GrLogPuzzle& m = *model_;
  const talvo::picture::LineView line{&m.Tables().WorkBoard[0][column], talvo::picture::kMaxLines,
                                      m.BoardRows()};
  if (TakeLineProgress(line, colClues_[column], m.MaxColClues(), cells_->colDone[column], cells_->colBad[column]))
    PelColorStringGrid2->InvalidateRect(
        TGridRect{column, 0, column, PelColorStringGrid2->RowCount() - 1});
}

talvo::MoveHistory::State TGrafilogCHild::MoveState() const {
  // The board's marks, then the crossings of the row clues and of the column clues.
  const talvo::picture::GrLogPuzzle& m = *model_;
  talvo::MoveHistory::State state;
  for (int r = 1; r <= m.BoardRows(); ++r)
    for (int c = 1; c <= m.BoardCols(); ++c) state.push_back(m.Work(r, c));
  auto crossings = [&state](const TPelColorStringGrid* grid) {
    for (int c = 0; c < grid->ColCount(); ++c)
      for (int r = 0; r < grid->RowCount(); ++r) {
        const QString& text = grid->Cell(c, r);
        state.push_back(!text.isEmpty() && text.at(0) == QLatin1Char(' '));
      }
  };
  crossings(PelColorStringGrid1);
  crossings(PelColorStringGrid2);
  return state;
}

void TGrafilogCHild::RestoreMoveState(const talvo::MoveHistory::State& state) {
  if (state.size() != MoveState().size()) return;
  talvo::picture::GrLogPuzzle& m = *model_;
  std::size_t i = 0;
  for (int r = 1; r <= m.BoardRows(); ++r)
    for (int c = 1; c <= m.BoardCols(); ++c) m.SetWork(r, c, state[i++]);
  auto crossings = [&state, &i](TPelColorStringGrid* grid) {
    for (int c = 0; c < grid->ColCount(); ++c)
      for (int r = 0; r < grid->RowCount(); ++r) {
        const bool cross = state[i++] != 0;
        QString text = grid->Cell(c, r);
        const bool crossed = !text.isEmpty() && text.at(0) == QLatin1Char(' ');
        if (text.isEmpty() || cross == crossed) continue;
        if (cross)
          text.prepend(QLatin1Char(' '));
        else
          text.remove(0, 1);
        grid->SetCell(c, r, text);
        grid->InvalidateCell(c, r);
      }
  };
  crossings(PelColorStringGrid1);
  crossings(PelColorStringGrid2);
  TestSolvedByHand();
}

// ------------------------------------------------------------------ search

void TGrafilogCHild::RedrawBoard() { RefreshBoard(); }
