#include "app/logging/log_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <cstdio>

#include "core/clock.h"
#include "core/errors/secret_masker.h"
#include "core/paths.h"

namespace LogFile {

namespace {

struct State {
  QMutex mutex;
  QFile file;
  Limits limits;
  QtMessageHandler previous = nullptr;
  bool installed = false;
};

// Never destroyed: messages raised while the process ends (other static
// objects going away) still find it.
State& state() {
  static State* s = new State;
  return *s;
}

// A message raised while a line is written (a file error, say) must not
// come back into the writer.
thread_local bool writing = false;

char levelLetter(QtMsgType type) {
  switch (type) {
    case QtDebugMsg:
      return 'D';
    case QtInfoMsg:
      return 'I';
    case QtWarningMsg:
      return 'W';
    case QtCriticalMsg:
      return 'E';
    case QtFatalMsg:
      return 'F';
  }
  return '?';
}

QString rotatedName(const QString& path, int n) {
  return path + QLatin1Char('.') + QString::number(n);
}

// The log names requests, employees and devices: it is readable by this
// user alone, an existing file too.
bool openLog(QFile& file) {
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return false;
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return true;
}

void rotate(State& s) {
  const QString path = s.file.fileName();
  s.file.close();
  QFile::remove(rotatedName(path, s.limits.keptFiles));
  for (int n = s.limits.keptFiles - 1; n >= 1; --n)
    QFile::rename(rotatedName(path, n), rotatedName(path, n + 1));
  if (s.limits.keptFiles > 0)
    QFile::rename(path, rotatedName(path, 1));
  else
    QFile::remove(path);
  s.file.setFileName(path);
  openLog(s.file);
}

void writeLine(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  State& s = state();
  QMutexLocker lock(&s.mutex);
  if (!s.file.isOpen()) return;
  const char* category = context.category && *context.category ? context.category : "default";
  const QByteArray line =
      (Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char(' ') +
       QLatin1Char(levelLetter(type)) + QLatin1Char(' ') + QLatin1String(category) + QStringLiteral(": ") +
       SecretMasker::maskText(message) + QLatin1Char('\n'))
          .toUtf8();
  if (s.file.size() > 0 && s.file.size() + line.size() > s.limits.maxBytes) rotate(s);
  s.file.write(line);
  // A crash right after this line must still find it in the file.
  s.file.flush();
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (!writing) {
    writing = true;
    writeLine(type, context, message);
    writing = false;
  }
  if (QtMessageHandler previous = state().previous) {
    previous(type, context, message);
  } else if (type != QtDebugMsg) {
    fprintf(stderr, "%s\n", qPrintable(message));
  }
}

}  // namespace

QString defaultPath(const QString& name) {
  return Paths::appDataDir() + QStringLiteral("/logs/") + name + QStringLiteral(".log");
}

bool install(const QString& path, Limits limits) {
  uninstall();
  State& s = state();
  {
    QMutexLocker lock(&s.mutex);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    s.file.setFileName(path);
    if (!openLog(s.file)) return false;
    s.limits = limits;
    s.installed = true;
  }
  s.previous = qInstallMessageHandler(handle);
  return true;
}

QString path() {
  State& s = state();
  QMutexLocker lock(&s.mutex);
  return s.file.isOpen() ? s.file.fileName() : QString();
}

void uninstall() {
  State& s = state();
  if (!s.installed) return;
  qInstallMessageHandler(s.previous);
  QMutexLocker lock(&s.mutex);
  s.previous = nullptr;
  s.installed = false;
  s.file.close();
}

}  // namespace LogFile
