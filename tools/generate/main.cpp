// talvo-generate: new puzzles with exactly one solution, as Szerkesztés › Generálás makes them.
//
//   talvo-generate KIND OUT [--size N | --rows R --cols C] [--areas K]
//                  [--density P | --image FILE --threshold T] [--level L] [--symmetry S]
//                  [--seed S] [--count N] [--jobs J]
//
// KIND is the files' extension (bv1, bv2, cns, grl). With --count OUT is a folder (made when
// missing) and puzzle i, from seed S + i, goes to OUT/<seed>.<kind>. Each puzzle prints
// "file:", "seed:", "level:", "givens:" (pictures: "black:"), "nodes:" and "seconds:",
// and "note:" when there is something to say. Bad options: a message, exit 2; a puzzle that
// could not be made or written: exit 1.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "Childwin.h"
#include "Generate.h"
#include "PictureImage.h"
#include "ProgramInfo.h"
#include "PuzzleKinds.h"
#include "SafeFile.h"
#include "TextReader.h"
#include "ToolOutput.h"

namespace {

using talvo::generate::Options;
using talvo::generate::Result;

const char kUsage[] =
    "usage: talvo-generate KIND OUT [--size N | --rows R --cols C] [--areas K]\n"
    "                      [--density P | --image FILE --threshold T] [--level L]\n"
    "                      [--symmetry none|rotate|mirror] [--seed S] [--count N] [--jobs J]\n"
    "KIND: bv1, bv2, cns or grl. L: 1 Könnyű, 2 Közepes (default), 3 Nehéz.\n"
    "P: black cells in per cent (default 55). T: grey level 0..256 below which a cell is\n"
    "black (default 128). With --count, OUT is a folder and puzzle i uses seed S + i.\n";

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
  if (argc < 3) return Bad("KIND and OUT are needed");
  const std::string kind = argv[1];
  for (const talvo::PuzzleKind& k : talvo::PuzzleKinds())
    if (k.generator && k.files->extension.mid(1).toStdString() == kind) r.kind = &k;
  if (!r.kind) return Bad("unknown KIND '" + kind + "' (bv1, bv2, cns or grl)");
  r.out = argv[2];
  const talvo::generate::Shape& shape = r.kind->generator->shape;
  Options& o = r.options;
  o.size = shape.maxSize;
  o.rows = o.cols = shape.maxSize == 0 ? 10 : shape.maxSize;
  o.areas = 20;
  bool sizeGiven = false, rowsGiven = false, colsGiven = false, densityGiven = false;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--", 0) != 0) return Bad("unexpected argument '" + a + "'");
    if (i + 1 >= argc) return Bad(a + " needs a value");
    const std::string v = argv[++i];
    int64_t n = 0;
    auto need = [&](int64_t low, int64_t high) {
      if (Number(v, low, high, n)) return true;
      std::ostringstream m;
      m << a << " takes a whole number " << low << ".." << high << ", not '" << v << "'";
      Bad(m.str());
      return false;
    };
    if (a == "--size") {
      const int low = shape.maxSize ? shape.minSize : 1;
      const int high = shape.maxSize ? shape.maxSize : shape.maxSide;
      if (!need(low, high)) return 2;
      o.size = o.rows = o.cols = static_cast<int>(n);
      sizeGiven = true;
    } else if (a == "--rows" || a == "--cols") {
      if (shape.maxSize) return Bad(a + " is for cns and grl; a square takes --size");
      if (!need(1, shape.maxSide)) return 2;
      (a == "--rows" ? o.rows : o.cols) = static_cast<int>(n);
      (a == "--rows" ? rowsGiven : colsGiven) = true;
    } else if (a == "--areas") {
      if (!shape.areas) return Bad("--areas is for cns");
      if (!need(1, 32 * 32)) return 2;
      o.areas = static_cast<int>(n);
    } else if (a == "--density") {
      if (!shape.picture) return Bad("--density is for grl");
      if (!need(0, 100)) return 2;
      o.density = static_cast<int>(n);
      densityGiven = true;
    } else if (a == "--image") {
      if (!shape.picture) return Bad("--image is for grl");
      r.image = v;
    } else if (a == "--threshold") {
      if (!shape.picture) return Bad("--threshold is for grl");
      if (!need(0, 256)) return 2;
      r.threshold = n;
      r.thresholdGiven = true;
    } else if (a == "--level") {
      if (!need(1, 3)) return 2;
      o.level = static_cast<int>(n);
    } else if (a == "--symmetry") {
      if (!shape.symmetry) return Bad("--symmetry is for bv1 and bv2");
      if (v == "none") o.symmetry = talvo::generate::Symmetry::None;
      else if (v == "rotate") o.symmetry = talvo::generate::Symmetry::Rotate;
      else if (v == "mirror") o.symmetry = talvo::generate::Symmetry::Mirror;
      else return Bad("--symmetry takes none, rotate or mirror, not '" + v + "'");
    } else if (a == "--seed") {
      uint64_t s = 0;
      std::size_t used = 0;
      try {
        s = std::stoull(v, &used);
      } catch (...) {
        used = 0;
      }
      if (used == 0 || used != v.size() || v[0] == '-' || v[0] == '+')
        return Bad("--seed takes a whole number 0.." + std::to_string(UINT64_MAX) + ", not '" + v + "'");
      o.seed = s;
      r.seedGiven = true;
    } else if (a == "--count") {
      if (!need(1, 1000000)) return 2;
      r.count = n;
    } else if (a == "--jobs") {
      if (!need(1, 1024)) return 2;
      r.jobs = n;
    } else {
      return Bad("unknown option " + a);
    }
  }
  if (sizeGiven && (rowsGiven || colsGiven)) return Bad("--size and --rows/--cols exclude each other");
  if (!r.image.empty() && densityGiven) return Bad("--density and --image exclude each other");
  if (r.thresholdGiven && r.image.empty()) return Bad("--threshold goes with --image");
  if (shape.areas && o.areas > o.rows * o.cols)
    return Bad("--areas may be at most rows x cols (" + std::to_string(o.rows * o.cols) + ")");
  if (!r.seedGiven) o.seed = std::random_device{}() | (uint64_t(std::random_device{}()) << 32);
  if (r.jobs == 0) r.jobs = std::max(1u, std::thread::hardware_concurrency());
  return 0;
}

struct Made {
  bool done = false;
  Result result;
  double seconds = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (talvo::AnswerInfoOption(argc, argv, "talvo-generate", kUsage)) return 0;
  Request request;
  if (const int bad = Parse(argc, argv, request)) return bad;
  // Image formats come as plug-ins, which an application object finds; no display is used.
  QCoreApplication app(argc, argv);
  if (!request.image.empty()) {
    QString error;
    const QImage image = talvo::picture::LoadPictureImage(QString::fromLocal8Bit(request.image.c_str()), error);
    if (image.isNull()) return Bad(error.toStdString());
    request.options.picture = talvo::picture::PictureCells(
        image, request.options.rows, request.options.cols, static_cast<int>(request.threshold));
  }
  const int64_t total = std::max<int64_t>(1, request.count);
  gOutputKind = request.kind;
  std::vector<std::string> inputs;
  if (!request.image.empty()) inputs.push_back(request.image);
  for (int64_t i = 0; i < total; ++i)
    if (!talvo::MayWriteOutput(OutputName(request, request.options.seed + i), inputs, kPuzzleOutput))
      return 2;

  if (request.count > 0) {
    const QString dir = QString::fromLocal8Bit(request.out.c_str());
    if (QFileInfo(dir).exists() && !QFileInfo(dir).isDir())
      return Bad("with --count OUT must be a folder: " + request.out);
    if (!QDir().mkpath(dir)) {
      std::cerr << "talvo-generate: the folder cannot be made: " << request.out << "\n";
      return 1;
    }
  }
  // Each puzzle alone from its seed on one thread; the threads only share the queue, so
  // any number of them gives the same files. Printed in seed order.
  std::vector<Made> made(total);
  std::mutex mutex;
  std::condition_variable ready;
  std::atomic<int64_t> next{0};
  auto work = [&] {
    for (int64_t i; (i = next.fetch_add(1)) < total;) {
      Options options = request.options;
      options.seed = request.options.seed + static_cast<uint64_t>(i);
      const auto start = std::chrono::steady_clock::now();
      Result result = request.kind->generator->make(options, nullptr, {});
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::lock_guard<std::mutex> lock(mutex);
      made[i].result = std::move(result);
      made[i].seconds = seconds;
      made[i].done = true;
      ready.notify_all();
    }
  };
  std::vector<std::thread> threads;
  for (int64_t j = 0; j < std::min(request.jobs, total); ++j) threads.emplace_back(work);
  int status = 0;
  const bool picture = request.kind->generator->shape.picture;
  for (int64_t i = 0; i < total; ++i) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      ready.wait(lock, [&] { return made[i].done; });
    }
    const Result& r = made[i].result;
    const uint64_t seed = request.options.seed + static_cast<uint64_t>(i);
    const std::string file = OutputName(request, seed);
    if (!r.completed) {
      std::cerr << "talvo-generate: seed " << seed << ": " << r.error << "\n";
      status = 1;
      continue;
    }
    talvo::SaveError error;
    if (!talvo::WriteFileSafely(file, r.bytes, error)) {
      std::cerr << "talvo-generate: " << file << ": " << error.SystemText() << "\n";
      status = 1;
      continue;
    }
    std::cout << "file: " << file << "\n"
              << "seed: " << seed << "\n"
              << "level: " << r.level << " " << talvo::generate::LevelName(r.level) << "\n"
              << (picture ? "black: " : "givens: ") << r.givens << "\n"
              << "nodes: " << r.nodes << "\n"
              << "seconds: " << made[i].seconds << "\n";
    if (!r.levelMet)
      std::cout << "note: a kért szint (" << request.options.level << " "
                << talvo::generate::LevelName(request.options.level) << ") " << r.tries
                << " próbálkozás alatt nem jött ki; ez a legközelebbi\n";
    if (!r.note.empty()) std::cout << "note: " << r.note << "\n";
    std::cout.flush();
  }
  for (std::thread& t : threads) t.join();
  return status;
}
