#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <functional>

#include "data/models/log_operation.h"

class ScreenPorts;

// One entry of the operations log as the one-order dialog and the reports
// tab show it; a text is empty where the entry has nothing to show.
struct LogReportRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString number MEMBER number)
  Q_PROPERTY(QString figures MEMBER figures)
  Q_PROPERTY(QString when MEMBER when)
  Q_PROPERTY(QString employee MEMBER employee)
  Q_PROPERTY(QString workplace MEMBER workplace)
  Q_PROPERTY(QString details MEMBER details)
  Q_PROPERTY(QString line MEMBER line)
  Q_PROPERTY(QString linePrice MEMBER linePrice)

 public:
  QString label;    // the operation's name
  QString number;   // "# " and the order's number
  QString figures;  // the batch's or the card's figures, one a line
  QString when;     // " " + date + " " + time
  QString employee;
  QString workplace;
  QString details;    // the reason typed
  QString line;       // "2.0 * Soup" of an order line's operation
  QString linePrice;  // the line's price as money

  bool operator==(const LogReportRow&) const = default;

  struct Formats {
    // The shown moment of an entry.
    std::function<QString(const QDateTime&)> when;
    // An amount as money text with the currency mark.
    std::function<QString(double)> money;
    // The moment of an entry whose own cannot be read.
    std::function<QDateTime()> now;
  };
  static LogReportRow of(const LogOperation& entry, const Formats& formats);
};

// The terminal's date, time and money forms as the log shows them.
LogReportRow::Formats logReportFormats(ScreenPorts& ports);
