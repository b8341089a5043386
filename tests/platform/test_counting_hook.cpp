// Auto's counting hook: whenever its runner is called (a turn or a redraw), the step count,
// the step counter and the redraw count are those of the rule "the counter starts at 1,
// every step adds 1, a step that brings it to the interval is a redraw step and sets it
// to 0" after the steps made so far, however far apart the runner's turns are, and a
// runner that wants every redraw step shown gets exactly those steps.

#include <QtTest>
#include <functional>
#include <vector>

#include "CountingHook.h"

namespace {

// The rule, step by step: the counters after `steps` steps at a fixed interval.
struct Counts {
  int32_t counter = 1;
  int64_t redraws = 2;  // before and after the search, counted in advance
};
Counts Rule(int64_t steps, int32_t interval, Counts from = {}) {
  for (int64_t s = 0; s < steps; ++s)
    if (++from.counter >= interval) {
      ++from.redraws;
      from.counter = 0;
    }
  return from;
}

// The rule followed step by step as the hook's steps go on (the reads come in step order).
class RuleTracker {
public:
  // The interval in force at step s (from 1).
  explicit RuleTracker(std::function<int32_t(int64_t)> interval) : interval_(std::move(interval)) {}
  const Counts& At(int64_t steps) {
    for (; at_ < steps; ++at_) counts_ = Rule(1, interval_(at_ + 1), counts_);
    return counts_;
  }

private:
  std::function<int32_t(int64_t)> interval_;
  int64_t at_ = 0;
  Counts counts_;
};

// A search of a fixed number of steps; `afterStep` runs after each.
class StepsCore : public talvo::PuzzleCore {
public:
  int64_t total = 0;
  std::function<void(int64_t)> afterStep;

  std::size_t MaxFileBytes() const override { return 0; }
  talvo::ReadOutcome Read(talvo::TextReader&) override { return talvo::ReadOutcome::Loaded; }
  void StartNew() override {}
  bool Write(std::string&) override { return false; }
  void Restart() override {}
  void Search(talvo::StepHook& hook, bool& stop) override {
    talvo::WithStepHook(hook, [&](auto& h) {
      for (int64_t s = 1; s <= total && !stop; ++s) {
        h.Step();
        if (afterStep) afterStep(s);
      }
    });
  }
  bool Solved(bool&) const override { return false; }
  std::vector<std::string> BoardLines() const override { return {}; }
};

using IntervalAt = std::function<int32_t(int64_t)>;

// A runner whose turns come after the given numbers of steps, in turn. It holds the
// counters the hook keeps and checks them against the rule at every call.
class CheckingRunner : public talvo::SearchRunner {
public:
  CheckingRunner(std::vector<int64_t> budgets, bool watch, IntervalAt interval)
      : budgets_(std::move(budgets)), watch_(watch), rules_(std::move(interval)) {}

  int32_t every = 0, counter = 0;
  int64_t total = 0, redraws = 0;
  bool failed = false;
  int turns = 0;
  std::vector<int64_t> redrawnAt;

  void Redraw() override {
    redrawnAt.push_back(total);
    Check();
  }
  bool RedrawWanted() override { return watch_; }
  int64_t Turn() override {
    Check();
    return budgets_[std::size_t(turns++) % budgets_.size()];
  }

private:
  void Check() {
    const Counts& want = rules_.At(total);
    if (counter != want.counter || redraws != want.redraws) failed = true;
  }
  std::vector<int64_t> budgets_;
  bool watch_;
  RuleTracker rules_;
};

// Auto's search of `steps` steps, counted on the runner's counters from `interval` on;
// `afterStep` runs after each step with the hook.
void RunSearch(CheckingRunner& runner, int32_t interval, int64_t steps,
               std::function<void(talvo::CountingHook&, int64_t)> afterStep = {}) {
  runner.every = interval;
  talvo::CountingHook hook(runner, runner.every, runner.counter, runner.total, runner.redraws);
  StepsCore core;
  core.total = steps;
  if (afterStep) core.afterStep = [&](int64_t s) { afterStep(hook, s); };
  bool stop = true;  // left over from an earlier run
  talvo::RunCountedSearch(core, hook, runner, stop);
}

// What a runner that watches every redraw step is shown: the redraw before the search,
// every step at which the rule counts a redraw, the redraw after it.
std::vector<int64_t> Shown(int64_t steps, IntervalAt interval) {
  RuleTracker rules(std::move(interval));
  std::vector<int64_t> shown{0};
  for (int64_t s = 1; s <= steps; ++s) {
    const int64_t before = rules.At(s - 1).redraws;
    if (rules.At(s).redraws > before) shown.push_back(s);
  }
  shown.push_back(steps);
  return shown;
}

const std::vector<std::vector<int64_t>> kBudgets = {
    {1}, {2}, {3}, {7, 1, 64}, {1000}, {5, 9999, 1, 1, 2}, {INT64_MAX}};

}  // namespace

class TestCountingHook : public QObject {
  Q_OBJECT
private slots:
  void countersAtEveryRead_data() {
    QTest::addColumn<int>("interval");
    QTest::addColumn<qint64>("steps");
    const std::pair<int, qint64> rows[] = {
        {1, 10},   {2, 9},     {5, 16},     {5, 0},      {5, 3},     {7, 100},
        {100, 99}, {100, 391}, {100, 1657}, {500000, 1000}, {3, 100000}, {0, 12}};
    for (auto [interval, steps] : rows)
      QTest::addRow("every %d, %lld steps", interval, steps) << interval << steps;
  }
  void countersAtEveryRead() {
    QFETCH(int, interval);
    QFETCH(qint64, steps);
    // An interval below 1 redraws at every step, as 1 does.
    const int32_t rule = std::max(interval, 1);
    const IntervalAt fixed = [rule](int64_t) { return rule; };
    for (std::size_t b = 0; b < kBudgets.size(); ++b)
      for (bool watch : {false, true}) {
        const QByteArray where = QByteArray("budgets ") + QByteArray::number(qulonglong(b)) +
                                 (watch ? " watched" : "");
        CheckingRunner runner(kBudgets[b], watch, fixed);
        RunSearch(runner, interval, steps);
        QVERIFY2(!runner.failed, where.constData());
        QCOMPARE(runner.total, int64_t(steps));
        const Counts want = Rule(steps, rule);
        QCOMPARE(runner.counter, want.counter);
        QCOMPARE(runner.redraws, want.redraws);
        QVERIFY2(runner.turns >= 1 || steps == 0, where.constData());
        // Shown: the redraw before the search, every redraw step if watched, the last.
        const std::vector<int64_t> shown =
            watch ? Shown(steps, fixed) : std::vector<int64_t>{0, steps};
        QVERIFY2(runner.redrawnAt == shown, where.constData());
      }
  }

  // The runner stops the search at its turn: the steps up to that turn count, and a turn
  // comes exactly where the runner asked for it.
  void turnsComeWhereAsked_data() {
    QTest::addColumn<qint64>("stopAt");
    QTest::addColumn<int>("interval");
    QTest::newRow("first step") << qint64(1) << 5;
    QTest::newRow("a redraw step") << qint64(9) << 5;
    QTest::newRow("between") << qint64(12345) << 100;
  }
  void turnsComeWhereAsked() {
    QFETCH(qint64, stopAt);
    QFETCH(int, interval);
    int32_t every = interval, counter = 0;
    int64_t total = 0, redraws = 0;
    bool stop = false;
    struct StopRunner : talvo::SearchRunner {
      const int64_t* steps;
      int64_t at;
      bool* stop;
      void Redraw() override {}
      int64_t Turn() override {
        if (*steps >= at) *stop = true;
        return *steps >= at ? INT64_MAX : at - *steps;
      }
    } runner;
    runner.steps = &total;
    runner.at = stopAt;
    runner.stop = &stop;
    talvo::CountingHook hook(runner, every, counter, total, redraws);
    StepsCore core;
    core.total = 1000000;
    talvo::RunCountedSearch(core, hook, runner, stop);
    QCOMPARE(total, int64_t(stopAt));
    QCOMPARE(counter, Rule(stopAt, every).counter);
    QCOMPARE(redraws, Rule(stopAt, every).redraws);
  }

  // A change of the interval during the search, told to the hook: the steps before it
  // count with the old interval, the steps after with the new.
  void intervalChangedDuringTheSearch_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<qint64>("changeAt");
    QTest::addColumn<qint64>("steps");
    QTest::newRow("5 to 500000") << 5 << 500000 << qint64(2) << qint64(12);
    QTest::newRow("500000 to 5") << 500000 << 5 << qint64(2) << qint64(30);
    QTest::newRow("100 to 7 past the counter") << 100 << 7 << qint64(50) << qint64(300);
    QTest::newRow("7 to 100") << 7 << 100 << qint64(20) << qint64(1000);
  }
  void intervalChangedDuringTheSearch() {
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(qint64, changeAt);
    QFETCH(qint64, steps);
    const IntervalAt changing = [=](int64_t s) { return s <= changeAt ? before : after; };
    const Counts want = Rule(steps - changeAt, after, Rule(changeAt, before));
    for (std::size_t b = 0; b < kBudgets.size(); ++b)
      for (bool watch : {false, true}) {
        CheckingRunner runner(kBudgets[b], watch, changing);
        RunSearch(runner, before, steps, [&](talvo::CountingHook& hook, int64_t s) {
          if (s != changeAt) return;
          runner.every = after;
          hook.Recount();
        });
        QVERIFY(!runner.failed);
        QCOMPARE(runner.counter, want.counter);
        QCOMPARE(runner.redraws, want.redraws);
        if (watch) QVERIFY(runner.redrawnAt == Shown(steps, changing));
      }
  }
};

QTEST_APPLESS_MAIN(TestCountingHook)
#include "test_counting_hook.moc"
