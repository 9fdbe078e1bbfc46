#pragma once

#include <QString>
#include <QtGlobal>

// The terminal's log on disk, so that what went wrong on a till without a
// console can still be read: every message of the process, one line each
// with its time, level and category, secrets masked as in the error log.
// A file that reaches its cap is renamed to "<name>.1" (older ones move up
// to ".2" and so on, the oldest dropped) and a new one begun, so the log
// never fills the disk.
// Debug and info lines wait in memory for a moment and go to the disk
// together; a warning or worse goes at once, with every line before it, so
// that a crash after it still finds it in the file.
namespace LogFile {

struct Limits {
  qint64 maxBytes = 2 * 1024 * 1024;
  // Full files kept beside the current one.
  int keptFiles = 3;
  // The longest a debug or info line waits before it is written.
  int flushMs = 1000;
};

// <application data>/logs/<name>.log: in the profile, beside the
// preferences.
QString defaultPath(const QString& name);

// Writes every message to `path` before handing it to the handler that was
// installed (the console's, which still decides what it shows: the
// terminal's shows warnings and worse). False when the file cannot be
// opened; the terminal then runs with the console alone.
bool install(const QString& path, Limits limits = {});
// The file being written; empty when none is.
QString path();
// Puts the previous handler back, writes what waits and closes the file.
void uninstall();

}  // namespace LogFile
