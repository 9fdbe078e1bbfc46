#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// Why openpyxl's part of a case is skipped under ThreadSanitizer: its runtime
// aborts in the child that a process with running threads (the database's
// and the pools') forks.
inline constexpr const char* kChildProcessUnderThreadSanitizer =
    "runs in a child process, which ThreadSanitizer's runtime aborts when the process has threads";

// The system's Python, where Debian's python3-openpyxl lives.
inline QString pythonWithOpenpyxl() {
  return QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

// Runs `source` as a Python script saved at `script` with `arguments`; the
// error text of a failed run, empty when it ran.
inline QString runPythonScript(const QString& script, const QByteArray& source, const QStringList& arguments) {
  QFile file(script);
  if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write ") + script;
  file.write(source);
  file.close();
  QProcess python;
  python.start(pythonWithOpenpyxl(), QStringList{script} + arguments);
  if (!python.waitForFinished(30'000)) return QStringLiteral("python did not finish");
  if (python.exitCode() != 0) return QString::fromUtf8(python.readAllStandardError());
  return {};
}
