/*
 * Turns a list of printed lines into one bracketed text and back, swapping commas inside lines so
 * that the separator stays unique.
 */
#include "hardware/printer/print_queue_lines.h"

namespace PrintQueueLines {

QString encode(const QStringList& lines) {
  QStringList escaped;
  escaped.reserve(lines.size());
  for (const QString& line : lines) {
    QString copy = line;
    // The lines "a,b" and "c" are stored as "[a^^b, c]".
    escaped << copy.replace(QLatin1Char(','), QStringLiteral("^^"));
  }
  return QLatin1Char('[') + escaped.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QStringList decode(const QString& stored) {
  QString body = stored;
  if (body.startsWith(QLatin1Char('['))) body.remove(0, 1);
  if (body.endsWith(QLatin1Char(']'))) body.chop(1);
  QStringList lines = body.split(QStringLiteral(", "));
  for (QString& line : lines) line.replace(QStringLiteral("^^"), QStringLiteral(","));
  return lines;
}

}  // namespace PrintQueueLines
