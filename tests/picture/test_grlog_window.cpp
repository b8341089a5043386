#include <QtTest>
class TestGrLogWindow : public QObject { Q_OBJECT };
QTEST_MAIN(TestGrLogWindow)
#include "test_grlog_window.moc"
