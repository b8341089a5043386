// Bad input through the four readers: mutated sample files and random bytes must either
// load or be rejected with a known message, never crash; what loads must survive the
// search (capped), the redraw check and the board text. The same inputs through the
// windows' LoadPuzzle: a rejected file shows its message and closes the window.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ch_Buv01.h"
#include "Ch_GrLog.h"
#include "Ch_buv02.h"
#include "Ch_csnsz.h"
#include "GrLogCore.h"
#include "HeadlessKinds.h"
#include "Magic1Core.h"
#include "Magic2Core.h"
#include "NegySzinMap.h"
#include "TextReader.h"
#include "ScriptedDialogs.h"
#include "StepHook.h"

namespace {

const std::string kStructure = "Hiba: Hib\xc3\xa1s szerkezet!";
const std::string kDataSize = "Hiba: Hib\xc3\xa1s adatm\xc3\xa9ret!";
const std::string kRowsCols = "Hiba: Nem megegyez\xc5\x91 sor \xc3\xa9s oszlop adatok!";

bool KnownDetail(const std::string& d) { return d == kStructure || d == kDataSize || d == kRowsCols; }

// A small generator of our own, so the inputs are the same with every standard library.
class Rng {
public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }
  // 0 .. n-1
  size_t Below(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }
  bool Chance(int percent) { return Below(100) < static_cast<size_t>(percent); }

private:
  uint64_t s_;
};

std::string ReadAll(const QString& path) {
  std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

char SpecialByte(Rng& r) {
  static const char kBytes[] = {'\r', '\n', '\x1a', '\0', '\x80', '\xff', '\xe9', ' ', '\t',
                                '-',  '+',  '0',    '9',  '$',    'x'};
  return kBytes[r.Below(sizeof kBytes)];
}

std::string Token(Rng& r) {
  switch (r.Below(10)) {
    case 0: return "-1";
    case 1: return "-" + std::to_string(r.Below(100000));
    case 2: return "2147483647";
    case 3: return "2147483648";
    case 4: return "-2147483649";
    case 5: return "99999999999999999999999";
    case 6: return std::to_string(r.Below(40));
    case 7: return "$7FFFFFFF";
    case 8: return std::string(300 + r.Below(3000), static_cast<char>('0' + r.Below(10)));
    default: return std::string(1, SpecialByte(r));
  }
}

// One to several edits of a valid file: byte flips, inserts, deletes, cuts, control and
// high bytes, numbers that do not fit, long lines.
std::string Mutate(const std::string& base, Rng& r) {
  std::string s = base;
  const size_t edits = 1 + r.Below(r.Chance(70) ? 3 : 12);
  for (size_t e = 0; e < edits; ++e) {
    const size_t at = r.Below(s.size() + 1);
    switch (r.Below(10)) {
      case 0:  // flip
        if (!s.empty()) s[r.Below(s.size())] ^= static_cast<char>(1u << r.Below(8));
        break;
      case 1:  // a random byte in place
        if (!s.empty()) s[r.Below(s.size())] = static_cast<char>(r.Below(256));
        break;
      case 2: s.insert(at, 1, static_cast<char>(r.Below(256))); break;
      case 3: s.insert(at, 1, SpecialByte(r)); break;
      case 4:  // delete a run
        if (!s.empty()) s.erase(r.Below(s.size()), 1 + r.Below(8));
        break;
      case 5: s.resize(at); break;  // cut
      case 6: s.insert(at, Token(r)); break;
      case 7: {  // replace a digit run with a token
        size_t p = at;
        while (p < s.size() && !(s[p] >= '0' && s[p] <= '9')) ++p;
        size_t q = p;
        while (q < s.size() && s[q] >= '0' && s[q] <= '9') ++q;
        if (p < s.size()) s.replace(p, q - p, Token(r));
        break;
      }
      case 8: {  // duplicate or drop a line
        const size_t nl = s.find('\n', at);
        const size_t start = s.rfind('\n', at == 0 ? 0 : at - 1);
        const size_t b = start == std::string::npos ? 0 : start + 1;
        const size_t end = nl == std::string::npos ? s.size() : nl + 1;
        if (b < end) {
          if (r.Chance(50))
            s.insert(b, s.substr(b, end - b));
          else
            s.erase(b, end - b);
        }
        break;
      }
      default:  // a long line
        s.insert(at, std::string(200 + r.Below(5000), r.Chance(50) ? '1' : ' '));
        break;
    }
  }
  return s;
}

std::string RandomBytes(Rng& r) {
  std::string s(r.Below(200), '\0');
  const bool text = r.Chance(60);
  for (char& c : s) {
    if (text) {
      static const char kText[] = "0123456789  \r\n-+$.xXK\xe9";
      c = kText[r.Below(sizeof kText - 1)];
    } else {
      c = static_cast<char>(r.Below(256));
    }
  }
  return s;
}

// Structurally valid files of each kind with odd contents, so that many inputs get past
// the reader and into the search.
std::string Picture(Rng& r) {
  const size_t pick = r.Below(10);
  const size_t n = pick == 0 ? 1 : pick == 1 ? 100 : pick < 5 ? 1 + r.Below(100) : 1 + r.Below(12);
  std::vector<std::string> lines;
  // Most made-up files hold only lines a picture could have, so that they load.
  const bool odd = r.Chance(30);
  for (size_t i = 0; i < n; ++i) {
    std::string line;
    const size_t kind = odd ? r.Below(12) : 4 + r.Below(8);
    if (kind == 0) {
      line = "0";
    } else if (kind == 1) {
      // more numbers than the clue slots hold, runs past the board's edge
      const size_t count = 30 + r.Below(400);
      for (size_t k = 0; k < count; ++k) line += std::to_string(1 + r.Below(3)) + " ";
    } else if (kind == 2) {
      line = std::to_string(r.Below(70000)) + " " + std::to_string(r.Below(300)) + " ";
    } else if (kind == 3) {
      line = std::string(r.Below(4), ' ') + "x 1\t2 $10 y";
    } else if (kind == 4) {
      line = "";
    } else {
      // a real line of a random picture
      size_t left = n;
      while (left > 0) {
        const size_t len = 1 + r.Below(std::min<size_t>(left, 6));
        line += std::to_string(len) + (r.Chance(80) ? " " : "  ");
        left = left > len + 1 ? left - len - 1 - r.Below(3) : 0;
        if (left > n) left = 0;
      }
      if (line.empty()) line = "0";
    }
    lines.push_back(line);
  }
  // Column lines are the row lines in another order: the sums agree whatever they hold.
  std::vector<std::string> cols = lines;
  for (size_t i = cols.size(); i > 1; --i) std::swap(cols[i - 1], cols[r.Below(i)]);
  std::string out = r.Chance(50) ? "K\xe9p \xf5\r\n" : "\r\n";
  out += std::to_string(n) + "\r\n";
  for (const std::string& l : lines) out += l + "\r\n";
  out += std::to_string(n) + "\r\n";
  for (const std::string& l : cols) out += l + "\r\n";
  return out;
}

std::string FourColour(Rng& r) {
  const size_t cols = r.Chance(20) ? 32 : 1 + r.Below(32);
  const size_t rows = r.Chance(20) ? 32 : 1 + r.Below(32);
  static const char* kLabels[] = {"A", "B", "C", "D", "a", "d", "A7", "1", "2", "3", "1000",
                                  "999", "", "x", "\xe9\xe9", "E"};
  std::string out = std::to_string(cols) + "\r\n" + std::to_string(rows) + "\r\n";
  const size_t labels = 1 + r.Below(6);
  for (size_t y = 0; y < rows; ++y) {
    const size_t count = r.Chance(10) ? r.Below(cols + 10) : cols;
    for (size_t x = 0; x < count; ++x) out += std::string(kLabels[r.Below(labels + (r.Chance(10) ? 10 : 0))]) + " ";
    out += "\r\n";
  }
  return out;
}

std::string Magic(Rng& r, bool sized) {
  static const char kCells[] = "123456789.0 x\xe9\t";
  size_t n = 9;
  std::string out;
  if (sized) {
    n = 5 + r.Below(5);
    out = (r.Chance(20) ? " \t" : "") + std::to_string(n) + (r.Chance(20) ? " rest" : "") + "\r\n";
  }
  for (size_t y = 0; y < n; ++y) {
    for (size_t x = 0; x < n; ++x)
      out += r.Chance(60) ? '.' : kCells[r.Below(r.Chance(90) ? std::min<size_t>(n, 9) : sizeof kCells - 1)];
    out += "\r\n";
  }
  return out;
}

// Stops the search after a few thousand steps.
class CappedHook : public talvo::StepHook {
public:
  CappedHook(bool& stop, long long cap) : stop_(stop), cap_(cap) {}
  void Step() override {
    if (++steps >= cap_) stop_ = true;
  }
  long long steps = 0;

private:
  bool& stop_;
  long long cap_;
};

// A window whose search is stopped after some redraws, as a user pressing STOP would.
template <class W>
class Capped : public W {
protected:
  // Every redraw step, seen or not, is a redraw here.
  void NoteRedrawStep() override { RedrawBoard(); }
  void RedrawBoard() override {
    W::RedrawBoard();
    if (++redraws_ > 20) this->StopRequested = true;
  }

private:
  int redraws_ = 0;
};

template <class W>
TMDIChild* OpenWindow(const QString& path) {
  auto* w = new W();
  w->resize(400, 300);
  w->SetCaption(path);
  w->LoadPuzzle();
  return w;
}

// Reads the bytes with the kind's core and gives what its writer makes of them, or nothing
// when the reader refuses them.
template <class Core>
std::optional<std::string> MagicRewrite(const std::string& bytes) {
  auto core = std::make_unique<Core>();
  talvo::TextReader in(bytes);
  if (core->Read(in) != talvo::ReadOutcome::Loaded) return std::nullopt;
  std::string rewritten;
  core->Write(rewritten);
  return rewritten;
}

std::optional<std::string> MapRewrite(const std::string& bytes) {
  auto map = std::make_unique<talvo::fourcolour::TNegySzinMap>();
  talvo::TextReader in(bytes);
  std::string out;
  if (map->Read(in) != talvo::ReadOutcome::Loaded || !map->Write(out)) return std::nullopt;
  return out;
}

std::optional<std::string> PictureRewrite(const std::string& bytes) {
  auto p = std::make_unique<talvo::picture::GrLogPuzzle>();
  talvo::TextReader in(bytes);
  std::string out;
  if (p->Read(in) != talvo::ReadOutcome::Loaded || !p->Write(out)) return std::nullopt;
  return out;
}

struct Kind {
  const char* name;
  const char* ext;
  std::function<std::string(Rng&)> synth;
  std::function<std::unique_ptr<talvo::HeadlessPuzzle>()> make;
  std::function<TMDIChild*(const QString&)> open;  // a window loaded from that file
  std::function<std::optional<std::string>(const std::string&)> rewrite;
  std::function<TMDIChild*(const QString&)> openCapped;
};

std::vector<Kind> Kinds() {
  return {
      {"magic1", "bv1", [](Rng& r) { return Magic(r, false); }, talvo::MakeHeadless<talvo::magic::Magic1Core>,
       OpenWindow<TBuvosNegyzet01CHild>, MagicRewrite<talvo::magic::Magic1Core>,
       OpenWindow<Capped<TBuvosNegyzet01CHild>>},
      {"magic2", "bv2", [](Rng& r) { return Magic(r, true); }, talvo::MakeHeadless<talvo::magic::Magic2Core>,
       OpenWindow<TBuvosNegyzet02CHild>, MagicRewrite<talvo::magic::Magic2Core>,
       OpenWindow<Capped<TBuvosNegyzet02CHild>>},
      {"fourcolour", "cns", FourColour, talvo::MakeHeadless<talvo::fourcolour::TNegySzinMap>, OpenWindow<TCsakNegySzinCHild>,
       MapRewrite, OpenWindow<Capped<TCsakNegySzinCHild>>},
      {"picture", "grl", Picture, talvo::MakeHeadless<talvo::picture::GrLogPuzzle>, OpenWindow<TGrafilogCHild>, PictureRewrite,
       OpenWindow<Capped<TGrafilogCHild>>},
  };
}

std::vector<std::string> Samples(const char* ext) {
  std::vector<std::string> out;
  const QDir dir(TALVO_EXAMPLES);
  for (const QString& f : dir.entryList({QStringLiteral("*.") + ext}, QDir::Files, QDir::Name))
    out.push_back(ReadAll(dir.filePath(f)));
  return out;
}

// The inputs for one kind: mutated samples, made-up files (half of them mutated), then
// random bytes; the same every run.
// TALVO_ROBUSTNESS_SCALE=n runs n times as many inputs (for a long run by hand).
std::vector<std::string> Inputs(const Kind& k, uint64_t seed, int mutated, int random) {
  const std::vector<std::string> samples = Samples(k.ext);
  const int scale = std::max(1, qEnvironmentVariableIntValue("TALVO_ROBUSTNESS_SCALE"));
  mutated *= scale;
  random *= scale;
  Rng r(seed);
  std::vector<std::string> out;
  for (int i = 0; i < mutated; ++i) {
    if (r.Chance(40)) {
      const std::string made = k.synth(r);
      out.push_back(r.Chance(50) ? made : Mutate(made, r));
    } else {
      out.push_back(Mutate(samples[r.Below(samples.size())], r));
    }
  }
  for (int i = 0; i < random; ++i) out.push_back(RandomBytes(r));
  return out;
}

std::string Escaped(const std::string& s) {
  std::string out;
  for (unsigned char c : s.substr(0, 200)) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  return out;
}

}  // namespace

class TestRobustness : public QObject {
  Q_OBJECT
private:
  // In memory where there is such a place: thousands of small files are written.
  QTemporaryDir dir_{QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/talvo-robustness-XXXXXX")
                                                                : QDir::tempPath() + QStringLiteral("/talvo-robustness-XXXXXX")};

  QString Write(const Kind& k, const std::string& bytes) {
    const QString path = dir_.filePath(QStringLiteral("input.") + k.ext);
    std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary | std::ios::trunc) << bytes;
    return path;
  }

  // Loads through the headless adapter; what loads gets prepared, searched for a while,
  // checked and shown as text. Gives whether it loaded.
  bool RunHeadless(const Kind& k, const std::string& bytes, std::string& detail) {
    const QString path = Write(k, bytes);
    auto p = k.make();
    detail.clear();
    if (!p->Load(QFile::encodeName(path).toStdString(), detail)) {
      if (!KnownDetail(detail))
        qWarning("%s: unknown detail '%s' for '%s'", k.name, detail.c_str(), Escaped(bytes).c_str());
      return false;
    }
    bool stop = false;
    p->Prepare();
    p->Redraw(stop);
    stop = false;
    CappedHook hook(stop, 2000);
    p->Search(hook, stop);
    p->Redraw(stop);
    const std::vector<std::string> lines = p->BoardLines();
    (void)lines;
    return true;
  }

private slots:
  void headlessRandomInputs_data() {
    QTest::addColumn<int>("kind");
    for (int i = 0; i < 4; ++i) QTest::newRow(Kinds()[i].name) << i;
  }
  void headlessRandomInputs() {
    QFETCH(int, kind);
    const Kind k = Kinds()[kind];
    int loaded = 0, rejected = 0;
    for (const std::string& in : Inputs(k, 1000 + kind, 3000, 500)) {
      std::string detail;
      if (RunHeadless(k, in, detail)) {
        ++loaded;
      } else {
        ++rejected;
        QVERIFY2(KnownDetail(detail), detail.c_str());
      }
    }
    qInfo("%s: %d loaded, %d rejected", k.name, loaded, rejected);
    // Both sides are reached, or the mutations would test nothing.
    QVERIFY(loaded > 0);
    QVERIFY(rejected > 0);
  }

  // What the writer makes of a file that loaded loads again and is written the same.
  void writtenFilesReadBack_data() { headlessRandomInputs_data(); }
  void writtenFilesReadBack() {
    QFETCH(int, kind);
    const Kind k = Kinds()[kind];
    int loaded = 0;
    for (const std::string& in : Inputs(k, 3000 + kind, 1500, 0)) {
      const std::optional<std::string> first = k.rewrite(in);
      if (!first) continue;
      ++loaded;
      const std::optional<std::string> second = k.rewrite(*first);
      QVERIFY2(second.has_value(), Escaped(in).c_str());
      QVERIFY2(*second == *first, Escaped(in).c_str());
    }
    QVERIFY(loaded > 0);
  }

  void windowRandomInputs_data() { headlessRandomInputs_data(); }
  void windowRandomInputs() {
    QFETCH(int, kind);
    const Kind k = Kinds()[kind];
    talvo::ScriptedDialogService dialogs;
    for (const std::string& in : Inputs(k, 2000 + kind, 250, 50)) {
      std::string detail;
      const bool loads = RunHeadless(k, in, detail);
      const QString path = Write(k, in);
      dialogs.Clear();
      QPointer<TMDIChild> w = k.open(path);
      if (loads) {
        QVERIFY2(dialogs.ModalTexts().isEmpty(), Escaped(in).c_str());
        w->show();
        QCoreApplication::processEvents();
        QVERIFY(!w.isNull());
        delete w.data();
      } else {
        QCOMPARE(dialogs.ModalTexts(),
                 QStringList{QString::fromUtf8("Hib\xc3\xa1s file!\r") + QString::fromStdString(detail)});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(w.isNull(), Escaped(in).c_str());
      }
    }
  }

  // Auto on what loaded, stopped after some redraws: the window's own search and redraws
  // run on every odd board.
  void windowAutoOnLoaded_data() { headlessRandomInputs_data(); }
  void windowAutoOnLoaded() {
    QFETCH(int, kind);
    const Kind k = Kinds()[kind];
    talvo::ScriptedDialogService dialogs;
    int runs = 0, stopped = 0;
    for (const std::string& in : Inputs(k, 4000 + kind, 300, 0)) {
      std::string detail;
      if (!RunHeadless(k, in, detail)) continue;
      if (++runs > 100) break;
      const QString path = Write(k, in);
      std::unique_ptr<TMDIChild> w(k.openCapped(path));
      w->setAttribute(Qt::WA_DeleteOnClose, false);
      w->show();
      w->StepInterval = 50;
      w->AutoSolve();
      QVERIFY2(!w->AutoRunning, Escaped(in).c_str());
      QVERIFY2(w->TotalSteps <= 50 * 25, Escaped(in).c_str());
      if (w->TotalSteps >= 50 * 20) ++stopped;
      const std::vector<std::string> lines = w->BoardLines();
      QVERIFY2(!lines.empty(), Escaped(in).c_str());
      QCoreApplication::processEvents();
    }
    qInfo("%s: %d runs, %d stopped", k.name, runs, stopped);
    QVERIFY(runs > 0);
  }
};

QTEST_MAIN(TestRobustness)
#include "test_robustness.moc"
