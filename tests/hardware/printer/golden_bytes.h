/*
 * Loads expected printer bytes from commented fixtures and writes byte streams as decimal numbers,
 * so that a failed comparison can be read.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <ostream>
#include <string>

// A golden stream: decimal byte values separated by blanks, "#" to the end
// of a line a comment.
inline QByteArray goldenBytes(const QString& name) {
  QFile file(QStringLiteral(":/support/fixtures/escpos/") + name);
  // The text returned here does not match a real stream, so an absent fixture fails the comparison
  // and names the cause.
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("missing golden file");
  QByteArray bytes;
  for (QByteArray line : file.readAll().split('\n')) {
    if (const int hash = line.indexOf('#'); hash >= 0) line.truncate(hash);
    for (const QByteArray& number : line.simplified().split(' ')) {
      if (!number.isEmpty()) bytes.append(char(number.toInt()));
    }
  }
  return bytes;
}

inline std::string decimal(const QByteArray& bytes) {
  std::string text;
  // The cast keeps bytes above 127 positive where char is signed: 250 would otherwise read -6.
  for (char c : bytes) text += std::to_string(static_cast<unsigned char>(c)) + " ";
  return text;
}

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
