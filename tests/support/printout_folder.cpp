/*
 * Turns a print job into three files that share one base path. The constructor reduces the
 * printer's name to characters fit for a file name. For each job `keep()` then builds a time stamp
 * with a counter, renders the bytes through `EscPosPage` and stops at the first file that fails,
 * leaving those already written.
 */
#include "support/printout_folder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "support/esc_pos_page.h"

namespace {

bool writePrintoutFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A short write counts as a failure, just like a file that does not open.
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace

PrintoutFolder::PrintoutFolder(QString folder, QString printer, int paperDots)
    : folder_(std::move(folder)), paperDots_(paperDots) {
  // The printer's name goes into file names: letters, digits and dashes only.
  static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9-]+"));
  // "Kitchen #2 (hot)" becomes "Kitchen-2-hot-" here and "Kitchen-2-hot" after the trimming below.
  printer_ = printer.replace(unsafe, QStringLiteral("-"));
  while (printer_.startsWith(QLatin1Char('-'))) printer_.remove(0, 1);
  while (printer_.endsWith(QLatin1Char('-'))) printer_.chop(1);
  if (printer_.isEmpty()) printer_ = QStringLiteral("printer");
}

QString PrintoutFolder::keep(const QByteArray& job, const QDateTime& received) {
  if (!QDir().mkpath(folder_)) return {};
  QString stamp = received.toString(QStringLiteral("yyyyMMdd-HHmmss"));
  // Jobs of one second stay apart and in order.
  sameSecond_ = stamp == lastStamp_ ? sameSecond_ + 1 : 0;
  lastStamp_ = stamp;
  // The third job within 12:00:05 ends in "120005-02".
  stamp += QStringLiteral("-%1").arg(sameSecond_, 2, 10, QLatin1Char('0'));
  const QString base = folder_ + QLatin1Char('/') + stamp + QLatin1Char('-') + printer_;
  const EscPosPage page = EscPosPage::render(job, paperDots_);
  if (!writePrintoutFile(base + QStringLiteral(".bin"), job)) return {};
  if (!writePrintoutFile(base + QStringLiteral(".txt"), page.text.toUtf8())) return {};
  if (!page.image.save(base + QStringLiteral(".png"), "PNG")) return {};
  return base;
}
