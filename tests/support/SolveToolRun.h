#pragma once
// Running talvo-solve from a test: its exit code, its output lines and its stderr.

#include <QProcess>
#include <QString>
#include <QStringList>

struct SolveToolRun {
  int exitCode = -1;  // -1: it did not finish, or crashed
  QStringList out;    // stdout, one line an item
  QString err;

  // The text after "key: " on the first line that has it.
  QString Value(const QString& key) const {
    for (const QString& line : out)
      if (line.startsWith(key + ": ")) return line.mid(key.size() + 2);
    return {};
  }
  // The lines after "board:" up to the next "name: value" line.
  QStringList Board() const {
    int at = out.indexOf("board:");
    QStringList rows;
    for (int i = at + 1; at >= 0 && i < out.size() && !out[i].contains(':'); ++i) rows << out[i];
    return rows;
  }
};

inline SolveToolRun RunSolveToolAt(const QString& program, const QStringList& args, int timeoutMs) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.start(program, args);
  SolveToolRun r;
  if (!p.waitForFinished(timeoutMs)) return r;
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

inline SolveToolRun RunSolveTool(const QStringList& args, int timeoutMs) {
  return RunSolveToolAt(QStringLiteral(TALVO_SOLVE_TOOL), args, timeoutMs);
}
