#include "PuzzleKinds.h"

#include <QFileInfo>
#include <algorithm>

#include "Ch_Buv01.h"
#include "Ch_GrLog.h"
#include "Ch_buv02.h"
#include "Ch_csnsz.h"
#include "GrLogCore.h"
#include "Magic1Core.h"
#include "Magic2Core.h"
#include "NegySzinMap.h"
#include "UnConst.h"

namespace talvo {

namespace {

template <class Window>
TMDIChild* MakeWindow() {
  return new Window();
}

template <class Core>
std::unique_ptr<PuzzleCore> MakeCore() {
  return std::make_unique<Core>();
}

std::vector<PuzzleKind> BuildKinds() {
  return {
      {QStringLiteral(".bv1"), QStringLiteral("Bűvös négyzetek 1. (*.bv1)|*.bv1"), &Buvos1Dir,
       {}, 1, &MakeWindow<TBuvosNegyzet01CHild>, &MakeCore<magic::Magic1Core>},
      {QStringLiteral(".bv2"), QStringLiteral("Bűvös négyzetek 2. (*.bv2)|*.bv2"), &Buvos2Dir,
       {QStringLiteral("Adja meg a tábla méretét!")}, 2, &MakeWindow<TBuvosNegyzet02CHild>,
       &MakeCore<magic::Magic2Core>},
      {QStringLiteral(".cns"), QStringLiteral("Csak négy szín (*.cns)|*.cns"), &NegySzinDir,
       {QStringLiteral("Adja meg a tábla sorainak számát!"),
        QStringLiteral("Adja meg a tábla oszlopainak számát!")},
       3, &MakeWindow<TCsakNegySzinCHild>, &MakeCore<talvo::fourcolour::TNegySzinMap>},
      {QStringLiteral(".grl"), QStringLiteral("Grafilogika (*.grl)|*.grl"), &GrafilogDir, {}, 0,
       &MakeWindow<TGrafilogCHild>, &MakeCore<picture::GrLogPuzzle>},
  };
}

}  // namespace

const std::vector<PuzzleKind>& PuzzleKinds() {
  static const std::vector<PuzzleKind> kinds = BuildKinds();
  return kinds;
}

std::vector<const PuzzleKind*> KindsForName(const QString& name) {
  const QString upper = QFileInfo(name).fileName().toUpper();
  std::vector<const PuzzleKind*> found;
  for (const PuzzleKind& kind : PuzzleKinds())
    if (upper.contains(kind.extension.toUpper())) found.push_back(&kind);
  std::sort(found.begin(), found.end(),
            [](const PuzzleKind* a, const PuzzleKind* b) { return a->openOrder < b->openOrder; });
  return found;
}

std::vector<const PuzzleKind*> KindsForName(const std::string& localName) {
  return KindsForName(QString::fromLocal8Bit(localName.c_str()));
}

QString OpenDialogFilter() {
  QString filter;
  for (const PuzzleKind& kind : PuzzleKinds()) filter += kind.filterEntry + QChar('|');
  return filter + QStringLiteral("Összes file (*.*)|*.*");
}

}  // namespace talvo
