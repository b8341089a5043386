// The check of many puzzles in one run, spread over worker processes.

#include "CheckMany.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "CheckDeadline.h"
#include "CheckRun.h"
#include "ImportFormats.h"
#include "PuzzleCore.h"
#include "CoreKinds.h"
#include "ReadOutcome.h"
#include "TextReader.h"
#include "WorkerPool.h"

namespace {

// One puzzle to check: a file of the program's own kinds, or puzzle `index` of a file of
// another program's format (read once here; the workers get the data with their copy of
// this process), or the reason there is nothing to check.
struct Item {
  std::string label;
  std::string file;
  const talvo::CoreKind* kind = nullptr;
  bool interim = false;
  const talvo::ForeignFormat* format = nullptr;
  std::shared_ptr<const std::string> data;
  int index = 1;
  std::string error;
};

// The puzzles of the files, in order. A file of several gives one item each.
std::vector<Item> ItemsOf(const std::vector<std::string>& files) {
  std::vector<Item> items;
  for (const std::string& file : files) {
    Item item;
    item.label = item.file = file;
    if ((item.kind = talvo::CoreKindForInterimName(file))) {
      item.interim = true;
    } else if (const auto kinds = talvo::CoreKindsForName(file); !kinds.empty()) {
      item.kind = kinds.front();
    } else if (!talvo::ForeignFormatsForName(file).empty()) {
      auto data = std::make_shared<std::string>();
      if (talvo::ReadForeignFile(file, *data, item.error)) {
        item.format = talvo::ForeignFormatForData(file, *data);
        item.kind = talvo::CoreKindForExtension(item.format->kindExtension);
        item.data = data;
        if (!item.kind) item.error = "Ismeretlen rejtvényfajta: " + file;
        const std::size_t count = item.format->list ? item.format->list(*data).size() : 1;
        if (count >= 2) {
          for (std::size_t n = 1; n <= count; ++n) {
            Item each = item;
            each.index = static_cast<int>(n);
            each.label = file + "#" + std::to_string(n);
            items.push_back(each);
          }
          continue;
        }
      }
    } else {
      item.error = "Ismeretlen rejtvényfajta: " + file;
    }
    items.push_back(item);
  }
  return items;
}

// The item's puzzle read into a new core of its kind; nullptr, with the reason, when it
// cannot be read.
std::unique_ptr<talvo::PuzzleCore> Load(const Item& item, std::string& error) {
  if (!item.error.empty()) {
    error = item.error;
    return nullptr;
  }
  std::unique_ptr<talvo::PuzzleCore> core = item.kind->makeCore();
  talvo::ReadOutcome outcome;
  if (item.format) {
    const talvo::ImportResult imported = item.format->read(*item.data, item.index);
    if (!imported.Ok()) {
      error = imported.error;
      return nullptr;
    }
    talvo::TextReader reader(imported.ownBytes);
    outcome = core->Read(reader);
  } else if (item.interim) {
    outcome = item.kind->loadInterim(*core, item.file);
  } else {
    outcome = talvo::LoadPuzzleFile(*core, item.file);
  }
  if (outcome == talvo::ReadOutcome::Loaded) return core;
  if (outcome == talvo::ReadOutcome::NoFile) error = "A file nem nyitható meg: " + item.file;
  else error = std::string(talvo::kBadFileText) + " " + talvo::ReadOutcomeDetail(outcome);
  return nullptr;
}

enum Answer : int64_t { kUnreadable, kUnknown, kCounted };

// One puzzle's check on a worker: whether it was read and answered, the count, the time.
// The first copy keeps to its worker's thread, as many checks run at once; a second copy
// (the end of the batch, cores idle) races as a single check does, and so does each check
// with one job, when nothing else runs (PieceThreads).
std::string CheckItem(const Item& item, double timeoutSeconds) {
  const auto t0 = std::chrono::steady_clock::now();
  std::string error;
  const std::unique_ptr<talvo::PuzzleCore> core = Load(item, error);
  if (!core) return talvo::Packed().Put(int64_t{kUnreadable}).Put(error).Bytes();
  const talvo::check::CheckJob job = item.kind->makeCheck(*core, false);
  talvo::check::CheckResult result;
  result.completed = true;  // nothing to check: no solution
  if (job) {
    talvo::check::StopFlag stop{false};
    talvo::check::CheckDeadline deadline(timeoutSeconds, stop);
    talvo::check::CheckControl control(&stop, nullptr, static_cast<int>(talvo::PieceThreads()));
    control.searchedAlone = talvo::PieceRanBefore();
    result = job(control);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return talvo::Packed()
      .Put(int64_t{result.completed ? kCounted : kUnknown})
      .Put(int64_t{result.solutions})
      .Put(seconds)
      .Bytes();
}

// The bytes of the item's puzzle: what its check is likely to take grows with its cells and
// clues, and so with them (a file of several shares its size among them); 0 unread.
std::uintmax_t SizeOf(const Item& item, std::size_t puzzlesInFile) {
  if (!item.error.empty()) return 0;
  if (item.data) return item.data->size() / std::max<std::size_t>(1, puzzlesInFile);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(item.file, error);
  return error ? 0 : size;
}

// The order the checks begin in: the largest puzzles first, so that no long check is left
// to begin when the others are done (the answers keep the files' order).
std::vector<int64_t> BeginOrder(const std::vector<Item>& items) {
  std::map<std::string, std::size_t> perFile;
  for (const Item& item : items) ++perFile[item.file];
  std::vector<std::uintmax_t> sizes;
  for (const Item& item : items) sizes.push_back(SizeOf(item, perFile[item.file]));
  std::vector<int64_t> order(items.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int64_t>(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int64_t a, int64_t b) { return sizes[a] > sizes[b]; });
  return order;
}

}  // namespace

int RunCheckMany(const std::vector<std::string>& files, int64_t jobs, double timeoutSeconds) {
  const std::vector<Item> items = ItemsOf(files);
  if (files.size() == 1 && items.size() == 1) {
    // One puzzle: today's answer of a single file, its read error on stderr.
    std::string error;
    const std::unique_ptr<talvo::PuzzleCore> core = Load(items.front(), error);
    if (!core) {
      std::fprintf(stderr, "%s: %s\n", files.front().c_str(), error.c_str());
      return 2;
    }
    return RunCheck(*items.front().kind, *core, timeoutSeconds);
  }
  long long counts[3] = {0, 0, 0}, unknown = 0, unreadable = 0;
  talvo::RunOnWorkers(
      static_cast<int64_t>(items.size()), jobs,
      [&](int64_t i, bool) { return CheckItem(items[i], timeoutSeconds); },
      [&](int64_t i, const std::string* answer, const std::string& lost, double late) {
        const char* label = items[i].label.c_str();
        talvo::Packed p(answer ? *answer : std::string());
        const int64_t kind = answer ? p.Int() : kUnknown;
        if (!answer) {
          // The worker ended (a signal, memory): the count is not known.
          ++unknown;
          std::printf("%s: solutions: unknown (%s)\n", label, lost.c_str());
        } else if (kind == kUnreadable) {
          ++unreadable;
          std::printf("%s: %s\n", label, p.Text().c_str());
        } else {
          const int64_t solutions = p.Int();
          const double seconds = p.Real() + late;
          if (kind == kCounted) {
            ++counts[std::min<int64_t>(std::max<int64_t>(solutions, 0), 2)];
            std::printf("%s: solutions: %lld seconds: %.6f\n", label,
                        static_cast<long long>(solutions), seconds);
          } else {
            ++unknown;
            std::printf("%s: solutions: unknown seconds: %.6f\n", label, seconds);
          }
        }
        std::fflush(stdout);
      },
      true, BeginOrder(items));
  std::printf("summary: solutions 0: %lld, 1: %lld, 2: %lld, unknown: %lld; unreadable: %lld\n",
              counts[0], counts[1], counts[2], unknown, unreadable);
  return unreadable == 0 ? 0 : 1;
}
