// The worker processes the batch tools run on: answers come back in order whatever the
// number of workers, a worker that dies is told apart from one that answered, and a second
// copy of a piece that never ends answers for it.

#include <QtTest>
#include <csignal>
#include <poll.h>
#include <unistd.h>

#include "WorkerPool.h"

namespace {

struct Taken {
  QList<qint64> order;
  QList<QByteArray> answers;  // bytes, as the workers packed them
  QStringList lost;
};

Taken Run(int64_t count, int64_t jobs, const talvo::WorkFunction& work, bool secondCopies = false) {
  Taken t;
  talvo::RunOnWorkers(
      count, jobs, work,
      [&](int64_t i, const std::string* answer, const std::string& lost, double) {
        t.order << i;
        t.answers << (answer ? QByteArray::fromStdString(*answer) : QByteArray());
        t.lost << QString::fromStdString(lost);
      },
      secondCopies);
  return t;
}

}  // namespace

class TestWorkerPool : public QObject {
  Q_OBJECT

private slots:
  void inOrder_data() {
    QTest::addColumn<int>("jobs");
    QTest::newRow("here") << 1;
    QTest::newRow("two workers") << 2;
    QTest::newRow("more workers than work") << 64;
  }
  void inOrder() {
    QFETCH(int, jobs);
    // Later pieces are quicker, so they tend to come in first.
    const Taken t = Run(40, jobs, [](int64_t i, bool) {
      std::string bytes;
      for (int64_t k = 0; k < (40 - i) * 2000; ++k) bytes += static_cast<char>('a' + k % 26);
      return talvo::Packed().Put(i * i).Put(bytes.substr(0, 3)).Bytes();
    });
    QCOMPARE(t.order.size(), 40);
    for (int i = 0; i < 40; ++i) {
      QCOMPARE(t.order[i], qint64(i));
      talvo::Packed p(t.answers[i].toStdString());
      QCOMPARE(p.Int(), int64_t(i) * i);
      QCOMPARE(p.Text(), std::string("abc"));
      QVERIFY(t.lost[i].isEmpty());
    }
  }

  void deadWorker() {
    const Taken t = Run(6, 3, [](int64_t i, bool) {
      if (i == 2) raise(SIGKILL);
      return std::to_string(i);
    });
    QCOMPARE(t.order, (QList<qint64>{0, 1, 2, 3, 4, 5}));
    QCOMPARE(t.answers, (QList<QByteArray>{"0", "1", "", "3", "4", "5"}));
    QCOMPARE(t.lost[2], QString::fromUtf8("a munkafolyamat leállt (9. jel)"));
  }

  // Piece 0 never ends on its first worker (it waits on a pipe nobody writes): once the
  // others are done, a second copy answers, and the first worker is ended. The other
  // pieces wait until piece 0 has begun, so the pool has heard of it before a worker is
  // idle; otherwise the idle worker would be let go and the pool would wait for ever.
  void secondCopyAnswers() {
    int never[2];
    int began[2];
    QCOMPARE(pipe(never), 0);
    QCOMPARE(pipe(began), 0);
    const Taken t = Run(
        5, 2,
        [&](int64_t i, bool again) {
          if (i == 0 && !again) {
            const char c = 1;
            if (write(began[1], &c, 1) != 1) _exit(1);
            char d;
            while (read(never[0], &d, 1) != 0) {
            }
          } else if (!again) {
            pollfd p{began[0], POLLIN, 0};
            while (poll(&p, 1, -1) < 0) {
            }
          }
          return std::to_string(i) + (again ? " again" : "");
        },
        true);
    for (int fd : {never[0], never[1], began[0], began[1]}) close(fd);
    QCOMPARE(t.answers, (QList<QByteArray>{"0 again", "1", "2", "3", "4"}));
    QCOMPARE(t.lost, (QStringList{"", "", "", "", ""}));
  }

  // Among other workers a piece keeps to one thread; run here one after another, each may
  // use the machine (0: any).
  void threadsOfPieces_data() {
    QTest::addColumn<int>("jobs");
    QTest::addColumn<QByteArray>("threads");
    QTest::newRow("here") << 1 << QByteArray("0");
    QTest::newRow("on workers") << 3 << QByteArray("1");
  }
  void threadsOfPieces() {
    QFETCH(int, jobs);
    QFETCH(QByteArray, threads);
    const Taken t = Run(6, jobs, [](int64_t, bool) { return std::to_string(talvo::PieceThreads()); });
    QCOMPARE(t.answers, QList<QByteArray>(6, threads));
  }

  void packedShortRecord() {
    talvo::Packed p(talvo::Packed().Put(int64_t{7}).Bytes());
    QCOMPARE(p.Int(), int64_t{7});
    QCOMPARE(p.Text(), std::string());
    QCOMPARE(p.Real(), 0.0);
  }
};

QTEST_GUILESS_MAIN(TestWorkerPool)
#include "test_worker_pool.moc"
