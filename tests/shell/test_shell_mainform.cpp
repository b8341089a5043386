#include <QtTest>
class TestShellMainForm : public QObject { Q_OBJECT };
QTEST_MAIN(TestShellMainForm)
#include "test_shell_mainform.moc"
