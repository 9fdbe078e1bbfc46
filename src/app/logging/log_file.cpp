#include "app/logging/log_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "core/clock.h"
#include "core/errors/secret_masker.h"
#include "core/paths.h"

namespace LogFile {

namespace {

// Lines that wait beyond this are written at once.
constexpr qsizetype kBufferBytes = 64 * 1024;

struct State {
  std::mutex mutex;
  QFile file;
  // What the file holds, written and waiting: counted, not asked of the disk.
  qint64 size = 0;
  QByteArray waiting;
  QByteArray line;
  Limits limits;
  QtMessageHandler previous = nullptr;
  bool installed = false;
  // The second whose "yyyy-MM-dd HH:mm:ss." the lines start with.
  qint64 second = -1;
  QByteArray secondText;
  // Writes what waits once the time limit of its first line has passed.
  std::thread writer;
  std::condition_variable wake;
  bool stopping = false;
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
// user alone, an existing file too. Lines go out as they are handed over:
// the waiting is done here.
bool openLog(State& s) {
  if (!s.file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
  s.file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  s.size = s.file.size();
  return true;
}

void writeWaiting(State& s) {
  if (s.waiting.isEmpty() || !s.file.isOpen()) return;
  s.file.write(s.waiting);
  s.waiting.resize(0);
}

void rotate(State& s) {
  writeWaiting(s);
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
  if (!openLog(s)) s.size = 0;
}

// "yyyy-MM-dd HH:mm:ss.zzz": the date is formatted once a second.
void appendTime(State& s, QByteArray& out) {
  const qint64 ms = Clock::instance().nowMicros() / 1000;
  const qint64 second = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
  if (second != s.second) {
    s.second = second;
    s.secondText = QDateTime::fromSecsSinceEpoch(second).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.")).toLatin1();
  }
  const int milli = int(ms - second * 1000);
  out += s.secondText;
  out += char('0' + milli / 100);
  out += char('0' + milli / 10 % 10);
  out += char('0' + milli % 10);
}

void writeLine(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  State& s = state();
  std::unique_lock lock(s.mutex);
  if (!s.file.isOpen()) return;
  const char* category = context.category && *context.category ? context.category : "default";
  QByteArray& line = s.line;
  line.resize(0);
  appendTime(s, line);
  line += ' ';
  line += levelLetter(type);
  line += ' ';
  line += category;
  line += ": ";
  // Most lines name nothing secret and skip the masking's expressions.
  line += (SecretMasker::mayHoldSecret(message) ? SecretMasker::maskText(message) : message).toUtf8();
  line += '\n';
  if (s.size > 0 && s.size + line.size() > s.limits.maxBytes) rotate(s);
  const bool first = s.waiting.isEmpty();
  s.waiting += line;
  s.size += line.size();
  // A crash right after a warning must still find it, and what led to it,
  // in the file.
  const bool warning = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
  if (warning || s.waiting.size() >= kBufferBytes || s.limits.flushMs <= 0) {
    writeWaiting(s);
  } else if (first) {
    lock.unlock();
    s.wake.notify_one();
  }
}

void writeOnTime() {
  writing = true;
  State& s = state();
  std::unique_lock lock(s.mutex);
  while (!s.stopping) {
    s.wake.wait(lock, [&s] { return s.stopping || !s.waiting.isEmpty(); });
    if (s.stopping) break;
    s.wake.wait_for(lock, std::chrono::milliseconds(s.limits.flushMs), [&s] { return s.stopping; });
    writeWaiting(s);
  }
}

void writeAtExit() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  writeWaiting(s);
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
    std::lock_guard lock(s.mutex);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    s.file.setFileName(path);
    if (!openLog(s)) return false;
    s.limits = limits;
    s.installed = true;
    s.stopping = false;
  }
  // What waits when the process ends normally is written too.
  static const bool atExit = std::atexit(writeAtExit) == 0;
  Q_UNUSED(atExit);
  s.writer = std::thread(writeOnTime);
  s.previous = qInstallMessageHandler(handle);
  return true;
}

QString path() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.file.isOpen() ? s.file.fileName() : QString();
}

void uninstall() {
  State& s = state();
  if (!s.installed) return;
  qInstallMessageHandler(s.previous);
  {
    std::lock_guard lock(s.mutex);
    s.stopping = true;
  }
  s.wake.notify_one();
  if (s.writer.joinable()) s.writer.join();
  std::lock_guard lock(s.mutex);
  writeWaiting(s);
  s.previous = nullptr;
  s.installed = false;
  s.file.close();
}

}  // namespace LogFile
