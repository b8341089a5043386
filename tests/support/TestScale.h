#pragma once
// The main of a test that CTest runs once more at another scale: those runs set
// TALVO_TEST_SCALE, taken as the toolkit's scale factor before the application is made.

#include <QApplication>
#include <QtTest>

template <class Test>
int RunAtTestScale(int argc, char** argv) {
  const QByteArray scale = qgetenv("TALVO_TEST_SCALE");
  if (!scale.isEmpty()) qputenv("QT_SCALE_FACTOR", scale);
  QApplication app(argc, argv);
  Test test;
  return QTest::qExec(&test, argc, argv);
}
