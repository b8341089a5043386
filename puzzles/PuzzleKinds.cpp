#include "PuzzleKinds.h"

#include <QFileInfo>
#include <algorithm>

#include "Ch_Buv01.h"
#include "Ch_GrLog.h"
#include "Ch_buv02.h"
#include "Ch_csnsz.h"
#include "CoreKinds.h"
#include "FileNames.h"

namespace talvo {

namespace {

template <class Window>
TMDIChild* MakeWindow() {
  return new Window();
}

// The window's part of each row (files, the size questions, the window, the positions'
// filter entry), the rest from the kind's row in CoreKinds(), found by the extension.
template <class Window>
PuzzleKind WindowRow(std::vector<TSizeQuestion> questions, QString interimFilterEntry) {
  const TPuzzleFiles& files = Window::KindFiles();
  const CoreKind* core = CoreKindForExtension(files.extension.toStdString());
  return {&files, std::move(questions), core->openOrder, &MakeWindow<Window>, core->makeCore,
          core->makeCheck, core->fillSolution, QString::fromLatin1(core->interimExtension),
          std::move(interimFilterEntry), core->loadInterim, core->generator, core->solveSteps,
          &Window::MakeDrawing};
}

std::vector<PuzzleKind> BuildKinds() {
  return {
      WindowRow<TBuvosNegyzet01CHild>({}, QStringLiteral("Bűvös négyzet 1. állás (*.bt1)|*.bt1")),
      WindowRow<TBuvosNegyzet02CHild>(
          {{QStringLiteral("Méret?"), QStringLiteral("Adja meg a tábla méretét!"), QStringLiteral("5"), 5, 9}},
          QStringLiteral("Bűvös négyzet 2. állás (*.bt2)|*.bt2")),
      WindowRow<TCsakNegySzinCHild>(
          {{QStringLiteral("Méret?"), QStringLiteral("Adja meg a tábla sorainak számát!"), QStringLiteral("5"), 1, 32},
           {QStringLiteral("Méret?"), QStringLiteral("Adja meg a tábla oszlopainak számát!"), QStringLiteral("5"), 1, 32}},
          QStringLiteral("Csak négy szín állás (*.cnt)|*.cnt")),
      WindowRow<TGrafilogCHild>(TGrafilogCHild::SizeQuestions(),
                                QStringLiteral("Grafilogika átmeneti file (*.grt)|*.grt")),
  };
}

}  // namespace

const std::vector<PuzzleKind>& PuzzleKinds() {
  static const std::vector<PuzzleKind> kinds = BuildKinds();
  return kinds;
}

std::vector<const PuzzleKind*> KindsForName(const QString& name) {
  const QString file = QFileInfo(name).fileName();
  std::vector<const PuzzleKind*> found;
  for (const PuzzleKind& kind : PuzzleKinds())
    if (file.endsWith(kind.files->extension, Qt::CaseInsensitive)) found.push_back(&kind);
  return found;
}

std::vector<const PuzzleKind*> KindsForName(const std::string& localName) {
  return KindsForName(FileNameFromBytes(localName));
}

const PuzzleKind* KindForInterimName(const std::string& localName) {
  const QString name = FileNameFromBytes(localName);
  for (const PuzzleKind& kind : PuzzleKinds())
    if (!kind.interimExtension.isEmpty() && name.endsWith(kind.interimExtension, Qt::CaseInsensitive))
      return &kind;
  return nullptr;
}

const PuzzleKind* KindForExtension(const QString& extension) {
  for (const PuzzleKind& kind : PuzzleKinds())
    if (kind.files->extension == extension) return &kind;
  return nullptr;
}

}  // namespace talvo

namespace talvo::drawing {

std::unique_ptr<BoardDrawing> DrawingFor(const PuzzleCore& core, const std::vector<std::string>* solution,
                                         const BoardStyle& style) {
  const PuzzleKind* kind = KindForExtension(QString::fromLatin1(core.KindExtension()));
  if (!kind || !kind->makeDrawing) return nullptr;
  // The position is drawn as a solution would be, from the board's own lines.
  std::vector<std::string> position;
  if (style.moves && !solution) {
    position = core.BoardLines();
    solution = &position;
  }
  return kind->makeDrawing(core, solution, style);
}

QString PuzzleDescription(const PuzzleCore& core) {
  const std::unique_ptr<BoardDrawing> drawing = DrawingFor(core);
  return drawing ? drawing->Description() : QString();
}

}  // namespace talvo::drawing

namespace talvo {

QString OpenDialogFilter() {
  QString filter;
  for (const PuzzleKind& kind : PuzzleKinds()) filter += kind.files->filterEntry + QChar('|');
  QStringList patterns;
  for (const PuzzleKind& kind : PuzzleKinds())
    if (!kind.interimExtension.isEmpty()) patterns << QChar('*') + kind.interimExtension;
  if (!patterns.isEmpty())
    filter += QStringLiteral("Mentett állások (%1)|%2|").arg(patterns.join(QChar(' ')), patterns.join(QChar(';')));
  return filter + QStringLiteral("Összes file (*.*)|*.*");
}

}  // namespace talvo
