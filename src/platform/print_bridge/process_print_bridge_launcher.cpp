/*
 * Starts the bridge executable as a detached process and returns its process id. start() builds
 * the path with executablePath(), checks the file and throws std::runtime_error when it is
 * missing, not executable or does not start.
 */
#include "platform/print_bridge/process_print_bridge_launcher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <stdexcept>

// applicationDirPath() needs the QCoreApplication to exist, so with an empty folder this must be
// constructed after it.
ProcessPrintBridgeLauncher::ProcessPrintBridgeLauncher(QString installDir)
    : installDir_(installDir.isEmpty() ? QCoreApplication::applicationDirPath() : std::move(installDir)) {}

QString ProcessPrintBridgeLauncher::executablePath() const {
  return QDir(QFileInfo(installDir_).absoluteFilePath()).filePath(QString::fromLatin1(kExecutableName));
}

QCoro::Task<qint64> ProcessPrintBridgeLauncher::start() {
  const QString path = executablePath();
  const QFileInfo file(path);
  if (!file.isFile() || !file.isExecutable()) {
    throw std::runtime_error(
        QStringLiteral("The print bridge %1 is missing or not executable").arg(path).toStdString());
  }
  // This object only describes the launch: the detached process keeps running after it is
  // destroyed at the end of the coroutine.
  QProcess process;
  process.setProgram(path);
  process.setWorkingDirectory(file.absolutePath());
#ifndef Q_OS_WIN
  // Our own bridge ends with the terminal that started it.
  process.setArguments({QStringLiteral("--terminal-pid"), QString::number(QCoreApplication::applicationPid())});
#endif
  // Not the terminal's own output channels: whoever reads them to their end
  // would otherwise wait for the bridge too.
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  qint64 pid = 0;
  // A true result means only that the process was launched, not that the bridge already answers
  // requests.
  if (!process.startDetached(&pid)) {
    throw std::runtime_error(QStringLiteral("The print bridge %1 did not start").arg(path).toStdString());
  }
  qDebug().noquote() << "Process started with PID: " + QString::number(pid);
  co_return pid;
}
