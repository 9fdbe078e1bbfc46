#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Where the demo's printers keep what they received, so that a person can
// see it: each job as "<time>-<printer>.bin" (the bytes as sent), ".txt" (the
// readable text) and ".png" (the paper as the printer would print it).
class PrintoutFolder {
 public:
  PrintoutFolder(QString folder, QString printer, int paperDots = 576);

  // Writes the three files of one job; returns their common path without
  // the extension, or an empty text when the folder cannot be written.
  QString keep(const QByteArray& job, const QDateTime& received = QDateTime::currentDateTime());

 private:
  QString folder_;
  QString printer_;
  int paperDots_;
  int sameSecond_ = 0;
  QString lastStamp_;
};
