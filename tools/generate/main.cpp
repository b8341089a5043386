// talvo-generate: new puzzles with exactly one solution, as Szerkesztés › Generálás makes them.
//
//   talvo-generate KIND OUT [--size N | --rows R --cols C] [--areas K]
//                  [--density P | --image FILE --threshold T] [--level L] [--symmetry S]
//                  [--seed S] [--count N] [--jobs J] [--timeout SECONDS]
//
// KIND is the files' extension (bv1, bv2, cns, grl). With --count OUT is a folder (made when
// missing) and puzzle i, from seed S + i, goes to OUT/<seed>.<kind>. Each puzzle prints
// "file:", "seed:", "level:", "givens:" (pictures: "black:" and "density:"), "nodes:" and "seconds:",
// and "note:" when there is something to say. Bad options: a message, exit 2; a puzzle that
// could not be made or written: exit 1; --timeout reached before every puzzle was made: the
// puzzles made are written, each one left prints its line, exit 3.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <malloc.h>
#include <memory>
#include <random>
#include <unistd.h>

#include "CheckDeadline.h"
#include "Childwin.h"
#include "FileNames.h"
#include "Generate.h"
#include "PictureImage.h"
#include "ProgramInfo.h"
#include "PuzzleKinds.h"
#include "SafeFile.h"
#include "SaveReport.h"
#include "TextReader.h"
#include "ToolOpen.h"
#include "ToolOptions.h"
#include "ToolOutput.h"
#include "WorkerPool.h"

namespace {

using talvo::generate::Options;
using talvo::generate::Result;

const char kUsage[] =
    "usage: talvo-generate KIND OUT [--size N | --rows R --cols C] [--areas K]\n"
    "                      [--density P | --image FILE --threshold T] [--level L]\n"
    "                      [--symmetry none|rotate|mirror] [--seed S] [--count N] [--jobs J]\n"
    "                      [--timeout SECONDS]\n"
    "KIND: bv1, bv2, cns or grl. L: the step solver's grade, 1 Könnyű, 2 Közepes (default),\n"
    "3 Nehéz, 4 Nagyon nehéz (bv1, bv2, grl), 5 Ördögi (bv1, bv2).\n"
    "P: black cells in per cent (default 55). T: grey level 0..256 below which a cell is\n"
    "black (default 128). With --count, OUT is a folder and puzzle i uses seed S + i.\n"
    "SECONDS: the time limit of the whole run (fractions allowed); past it the puzzles not\n"
    "made yet are left, exit 3.\n";

int Bad(const std::string& message) {
  std::cerr << "talvo-generate: " << message << "\n" << kUsage;
  return 2;
}

bool Number(const std::string& text, int64_t low, int64_t high, int64_t& out) {
  int64_t v = 0;
  if (!talvo::ParseInteger(text, v) || v < low || v > high) return false;
  out = v;
  return true;
}

struct Request {
  const talvo::PuzzleKind* kind = nullptr;
  std::string out;
  Options options;
  bool seedGiven = false;
  int64_t count = 0;  // 0: OUT is one file
  int64_t jobs = 0;
  std::string image;
  bool imageGiven = false;
  double timeout = 0;  // seconds for the whole run; 0: none
  int64_t threshold = 128;
  bool thresholdGiven = false;
};

// An existing file that may be replaced: a puzzle file of the kind being made, as its reader
// takes it.
const talvo::PuzzleKind* gOutputKind = nullptr;
bool IsPuzzleOfKind(const std::string& path) {
  return gOutputKind &&
         talvo::LoadPuzzleFile(*gOutputKind->makeCore(), path) == talvo::ReadOutcome::Loaded;
}
const talvo::ToolOutputKind kPuzzleOutput{"rejtvényfile", &IsPuzzleOfKind};

std::string OutputName(const Request& request, uint64_t seed) {
  if (request.count == 0) return request.out;
  return (QDir(QString::fromLocal8Bit(request.out.c_str()))
              .filePath(QString::number(seed) + request.kind->files->extension))
      .toLocal8Bit()
      .toStdString();
}

int Parse(int argc, char** argv, Request& r) {
  if (argc < 3 || std::string(argv[2]).rfind("--", 0) == 0)
    return Bad("A KIND és az OUT megadása kötelező.");
  const std::string kind = argv[1];
  for (const talvo::PuzzleKind& k : talvo::PuzzleKinds())
    if (k.generator && k.files->extension.mid(1).toStdString() == kind) r.kind = &k;
  if (!r.kind) return Bad("Ismeretlen rejtvényfajta: '" + kind + "' (bv1, bv2, cns vagy grl).");
  r.out = argv[2];
  if (r.out.empty()) return Bad("Az OUT nem lehet üres.");
  const talvo::generate::Shape& shape = r.kind->generator->shape;
  Options& o = r.options;
  o.size = shape.maxSize;
  o.rows = o.cols = shape.maxSize == 0 ? 10 : shape.maxSize;
  o.areas = 20;
  bool sizeGiven = false, rowsGiven = false, colsGiven = false, densityGiven = false;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--", 0) != 0) return Bad("Fölösleges argumentum: '" + a + "'.");
    // A value is never empty and never the next option: "--jobs" alone is no file name.
    if (i + 1 >= argc || argv[i + 1][0] == '\0' || std::string(argv[i + 1]).rfind("--", 0) == 0)
      return Bad(talvo::MissingValueText(a));
    const std::string v = argv[++i];
    int64_t n = 0;
    auto need = [&](int64_t low, int64_t high) {
      if (Number(v, low, high, n)) return true;
      Bad(talvo::NumberRangeText(a, low, high, v));
      return false;
    };
    auto only = [&](const char* kinds) { return Bad("A " + a + " csak " + kinds + " rejtvényhez adható."); };
    if (a == "--size") {
      const int low = shape.maxSize ? shape.minSize : 1;
      const int high = shape.maxSize ? shape.maxSize : shape.maxSide;
      if (!need(low, high)) return 2;
      o.size = o.rows = o.cols = static_cast<int>(n);
      sizeGiven = true;
    } else if (a == "--rows" || a == "--cols") {
      if (shape.maxSize) return Bad("A " + a + " csak cns és grl rejtvényhez adható; a négyzeté --size.");
      if (!need(1, shape.maxSide)) return 2;
      (a == "--rows" ? o.rows : o.cols) = static_cast<int>(n);
      (a == "--rows" ? rowsGiven : colsGiven) = true;
    } else if (a == "--areas") {
      if (!shape.areas) return only("cns");
      if (!need(1, 32 * 32)) return 2;
      o.areas = static_cast<int>(n);
    } else if (a == "--density") {
      if (!shape.picture) return only("grl");
      if (!need(0, 100)) return 2;
      o.density = static_cast<int>(n);
      densityGiven = true;
    } else if (a == "--image") {
      if (!shape.picture) return only("grl");
      r.image = v;
      r.imageGiven = true;
    } else if (a == "--threshold") {
      if (!shape.picture) return only("grl");
      if (!need(0, 256)) return 2;
      r.threshold = n;
      r.thresholdGiven = true;
    } else if (a == "--level") {
      if (!need(1, r.kind->generator->levels)) return 2;
      o.level = static_cast<int>(n);
    } else if (a == "--symmetry") {
      if (!shape.symmetry) return only("bv1 és bv2");
      if (v == "none") o.symmetry = talvo::generate::Symmetry::None;
      else if (v == "rotate") o.symmetry = talvo::generate::Symmetry::Rotate;
      else if (v == "mirror") o.symmetry = talvo::generate::Symmetry::Mirror;
      else return Bad("A --symmetry után none, rotate vagy mirror kell, nem '" + v + "'.");
    } else if (a == "--seed") {
      uint64_t s = 0;
      std::size_t used = 0;
      try {
        s = std::stoull(v, &used);
      } catch (...) {
        used = 0;
      }
      if (used == 0 || used != v.size() || v[0] == '-' || v[0] == '+')
        return Bad("A --seed után 0 és " + std::to_string(UINT64_MAX) + " közötti egész szám kell, nem '" + v + "'.");
      o.seed = s;
      r.seedGiven = true;
    } else if (a == "--count") {
      if (!need(1, 1000000)) return 2;
      r.count = n;
    } else if (a == "--jobs") {
      if (!need(1, 1024)) return 2;
      r.jobs = n;
    } else if (a == "--timeout") {
      if (!talvo::ReadSeconds(v, r.timeout)) return Bad(talvo::SecondsText(a, v));
    } else {
      return Bad(talvo::UnknownOptionText(a));
    }
  }
  if (sizeGiven && (rowsGiven || colsGiven)) return Bad("A --size és a --rows/--cols kizárja egymást.");
  if (r.imageGiven && densityGiven) return Bad("A --density és az --image kizárja egymást.");
  if (r.thresholdGiven && !r.imageGiven) return Bad("A --threshold csak az --image mellé adható.");
  if (shape.areas && o.areas > o.rows * o.cols)
    return Bad("Az --areas legfeljebb a sorok és az oszlopok szorzata (" + std::to_string(o.rows * o.cols) + ") lehet.");
  // A request that provably cannot succeed is refused before any search.
  if (r.kind->generator->refusal)
    if (const std::string why = r.kind->generator->refusal(o); !why.empty()) return Bad(why);
  if (!r.seedGiven) o.seed = std::random_device{}() | (uint64_t(std::random_device{}()) << 32);
  if (r.jobs == 0) r.jobs = talvo::UsableCores();
  return 0;
}

// A made puzzle as it crosses from its worker, which has also written it: every field of the
// result the report reads (not the bytes, which are in the file), and how the write went.
struct Made {
  Result result;
  double seconds = 0;
  bool timedOut = false;  // the run's time limit stopped it
  bool written = false;
  talvo::SaveError error;
};

std::string PackMade(const Made& m) {
  const Result& r = m.result;
  talvo::Packed p;
  p.Put(int64_t{r.completed}).Put(r.error).Put(int64_t{r.level});
  p.Put(int64_t{r.levelMet}).Put(int64_t{r.givens}).Put(r.nodes).Put(r.failures);
  p.Put(int64_t{r.tries}).Put(int64_t{r.changed}).Put(r.note).Put(m.seconds).Put(int64_t{m.timedOut});
  p.Put(int64_t{m.written}).Put(static_cast<int64_t>(m.error.fault)).Put(int64_t{m.error.systemError});
  return p.Bytes();
}

Made UnpackMade(const std::string& bytes) {
  talvo::Packed p(bytes);
  Made m;
  Result& r = m.result;
  r.completed = p.Int() != 0;
  r.error = p.Text();
  r.level = static_cast<int>(p.Int());
  r.levelMet = p.Int() != 0;
  r.givens = static_cast<int>(p.Int());
  r.nodes = p.Int();
  r.failures = p.Int();
  r.tries = static_cast<int>(p.Int());
  r.changed = static_cast<int>(p.Int());
  r.note = p.Text();
  m.seconds = p.Real();
  m.timedOut = p.Int() != 0;
  m.written = p.Int() != 0;
  m.error.fault = static_cast<talvo::SaveFault>(p.Int());
  m.error.systemError = static_cast<int>(p.Int());
  return m;
}

// On a terminal, how far the puzzle being made has come and how long it has taken, on one
// line of stderr that each report rewrites (and nothing at all when stderr is a file or a
// pipe). The seconds show a run alive where the share stays put: under --timeout the tries
// have no fixed number.
std::atomic<bool> gProgressShown{false};
talvo::generate::Progress TerminalProgress(uint64_t seed) {
  if (!::isatty(STDERR_FILENO)) return {};
  struct Shown {
    int percent = -1;
    int64_t seconds = -1;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  };
  auto shown = std::make_shared<Shown>();
  return [seed, shown](int permille) {
    const int percent = permille / 10;
    const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::steady_clock::now() - shown->start)
                                .count();
    if (percent == shown->percent && seconds == shown->seconds) return;
    shown->percent = percent;
    shown->seconds = seconds;
    std::fprintf(stderr, "\rtalvo-generate: seed %llu: %d%%, %lld s\033[K",
                 static_cast<unsigned long long>(seed), percent, static_cast<long long>(seconds));
    std::fflush(stderr);
    gProgressShown = true;
  };
}
void ClearTerminalProgress() {
  if (!gProgressShown.exchange(false)) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
  if (talvo::AnswerInfoOption(argc, argv, "talvo-generate", kUsage)) return 0;
  // A map's givens are chosen by hundreds of engine searches, each of which builds and drops
  // its spaces; keeping freed memory instead of handing it back to the system at every drop
  // halves their time (the workers, forked, inherit this).
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  Request request;
  if (const int bad = Parse(argc, argv, request)) return bad;
  // Image formats come as plug-ins, which an application object finds; no display is used.
  talvo::KeepToolkitQuiet();
  QCoreApplication app(argc, argv);
  if (request.imageGiven) {
    QString error;
    const QImage image = talvo::picture::LoadPictureImage(talvo::FileNameFromBytes(request.image), error);
    if (image.isNull()) return Bad(error.toStdString());
    request.options.picture = talvo::picture::PictureCells(
        image, request.options.rows, request.options.cols, static_cast<int>(request.threshold));
  }
  const int64_t total = std::max<int64_t>(1, request.count);
  gOutputKind = request.kind;
  std::vector<std::string> inputs;
  if (request.imageGiven) inputs.push_back(request.image);
  for (int64_t i = 0; i < total; ++i)
    if (!talvo::MayWriteOutput(OutputName(request, request.options.seed + i), inputs, kPuzzleOutput))
      return 2;

  if (request.count > 0) {
    const QString dir = QString::fromLocal8Bit(request.out.c_str());
    if (QFileInfo(dir).exists() && !QFileInfo(dir).isDir())
      return Bad("with --count OUT must be a folder: " + request.out);
    if (!QDir().mkpath(dir)) {
      std::cerr << "talvo-generate: A mappa nem hozható létre: " << request.out << "\n";
      return 1;
    }
  }
  // Each puzzle alone from its seed on a worker; the workers share nothing, so any number
  // of them gives the same files. Printed in seed order. Where many puzzles are made, each
  // one's check keeps to its worker's thread: the parallelism is across the puzzles.
  if (total > 1) request.options.checkThreads = talvo::check::CheckControl::kCallingThread;
  // A puzzle that lands on another level than the one asked is tried again with the next
  // stream; with a time limit, until the limit ends it.
  if (request.timeout > 0) request.options.levelTries = 1000000;
  // The limit stops every puzzle still being made; none is begun after it. Each worker
  // watches the run's one end from its first puzzle on.
  const auto runStart = std::chrono::steady_clock::now();
  talvo::check::StopFlag stop{false};
  std::unique_ptr<talvo::check::CheckDeadline> deadline;
  // The progress line only where one process makes the puzzles: workers side by side would
  // each rewrite the same terminal line, and the report lines would land inside theirs.
  const bool oneMaker = total == 1 || request.jobs == 1;
  // Made and written on the worker, so the files' writes run side by side too.
  const auto makeOne = [&](int64_t i, bool) {
    if (request.timeout > 0 && !deadline) {
      const double left = request.timeout -
          std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
      if (left <= 0) stop = true;
      else deadline = std::make_unique<talvo::check::CheckDeadline>(left, stop);
    }
    Options options = request.options;
    options.seed = request.options.seed + static_cast<uint64_t>(i);
    const auto start = std::chrono::steady_clock::now();
    Made m;
    if (!stop)
      m.result = request.kind->generator->make(
          options, &stop, oneMaker ? TerminalProgress(options.seed) : talvo::generate::Progress{});
    ClearTerminalProgress();
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.timedOut = !m.result.completed && stop && m.result.error.empty();
    if (m.result.completed)
      m.written = talvo::WriteFileSafely(OutputName(request, options.seed), m.result.bytes, m.error);
    return PackMade(m);
  };
  int status = 0;
  const bool picture = request.kind->generator->shape.picture;
  const auto report = [&](int64_t i, const std::string* answer, const std::string& lost, double) {
    const uint64_t seed = request.options.seed + static_cast<uint64_t>(i);
    if (!answer) {
      std::cerr << "talvo-generate: seed " << seed << ": " << lost << "\n";
      if (status == 0) status = 1;
      return;
    }
    const Made m = UnpackMade(*answer);
    const Result& r = m.result;
    const std::string file = OutputName(request, seed);
    if (m.timedOut) {
      std::cerr << "talvo-generate: seed " << seed << ": Lejárt az időkorlát (" << request.timeout
                << " másodperc); a rejtvény nem készült el.\n";
      status = 3;
      return;
    }
    if (!r.completed) {
      std::cerr << "talvo-generate: seed " << seed << ": " << r.error << "\n";
      if (status == 0) status = 1;
      return;
    }
    if (!m.written) {
      std::cerr << "talvo-generate: "
                << talvo::SaveFailureText(QString::fromLocal8Bit(file.c_str()), m.error)
                       .toLocal8Bit()
                       .toStdString()
                << "\n";
      if (status == 0) status = 1;
      return;
    }
    std::cout << "file: " << file << "\n"
              << "seed: " << seed << "\n"
              << "level: " << r.level << " " << talvo::generate::LevelName(r.level) << "\n"
              << (picture ? "black: " : "givens: ") << r.givens << "\n";
    // The share of black cells made, which the repair towards one solution may move off
    // the density asked; rounded down, as the dialog shows it.
    const int64_t area = int64_t{request.options.rows} * request.options.cols;
    if (picture && area > 0) std::cout << "density: " << r.givens * 100 / area << " %\n";
    std::cout << "nodes: " << r.nodes << "\n"
              << "seconds: " << m.seconds << "\n";
    if (!r.levelMet)
      std::cout << "note: a kért szint (" << request.options.level << " "
                << talvo::generate::LevelName(request.options.level) << ") " << r.tries
                << " próbálkozás alatt nem jött ki; ez a legközelebbi\n";
    if (!r.note.empty()) std::cout << "note: " << r.note << "\n";
    std::cout.flush();
  };
  talvo::RunOnWorkers(total, request.jobs, makeOne, report);
  return status;
}
