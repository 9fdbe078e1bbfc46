#pragma once

#include <QSet>
#include <QString>

// The printers that failed since they last printed. A job the queue retries
// every minute on a printer that is still away is no news: the operator was
// told when the outage began, and hears again only once the printer has
// come back and gone away anew.
class PrinterOutages {
 public:
  // Whether the printer failed and has not printed since.
  bool isDown(const QString& printerId) const { return down_.contains(printerId); }
  void failed(const QString& printerId) { down_.insert(printerId); }
  void worked(const QString& printerId) { down_.remove(printerId); }

 private:
  QSet<QString> down_;
};
