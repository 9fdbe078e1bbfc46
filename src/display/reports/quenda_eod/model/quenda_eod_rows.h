#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "data/models/order_aggregate.h"
#include "domain/reports/shift_report_bloc.h"

// One line of the end-of-day list: a shift, or one card payment under it.
// The album and the portrait layout draw the same lines, each its own way.
struct QuendaEodRow {
  Q_GADGET
  Q_PROPERTY(bool isShift MEMBER isShift)
  Q_PROPERTY(int shift MEMBER shift)
  Q_PROPERTY(int payment MEMBER payment)
  Q_PROPERTY(QString employeeName MEMBER employeeName)
  Q_PROPERTY(QString positionName MEMBER positionName)
  Q_PROPERTY(QString clockIn MEMBER clockIn)
  Q_PROPERTY(QString clockOut MEMBER clockOut)
  Q_PROPERTY(QString portraitClockIn MEMBER portraitClockIn)
  Q_PROPERTY(QString portraitClockOut MEMBER portraitClockOut)
  Q_PROPERTY(bool closed MEMBER closed)
  Q_PROPERTY(QString shiftButton MEMBER shiftButton)
  Q_PROPERTY(QString orderNo MEMBER orderNo)
  Q_PROPERTY(QString date MEMBER date)
  Q_PROPERTY(QString portraitDate MEMBER portraitDate)
  Q_PROPERTY(QString cardLine MEMBER cardLine)
  Q_PROPERTY(QString cardNumber MEMBER cardNumber)
  Q_PROPERTY(QString albumSum MEMBER albumSum)
  Q_PROPERTY(QString portraitSum MEMBER portraitSum)
  Q_PROPERTY(QString tip MEMBER tip)
  Q_PROPERTY(bool tipAwaited MEMBER tipAwaited)
  Q_PROPERTY(bool voided MEMBER voided)
  Q_PROPERTY(QString tipButton MEMBER tipButton)

 public:
  bool isShift = false;
  int shift = -1;
  int payment = -1;  // of its shift; -1 on a shift line
  QString employeeName;
  QString positionName;
  QString clockIn;
  QString clockOut;  // "--:--" (album) while open
  QString portraitClockIn;
  QString portraitClockOut;  // "--" while open
  bool closed = false;
  QString shiftButton;  // "Close shift" or "Print EOD"
  QString orderNo;
  QString date;
  QString portraitDate;
  QString cardLine;    // the card type over the number
  QString cardNumber;  // of the raw payment text, as the portrait shows it
  QString albumSum;    // two decimals
  QString portraitSum;
  QString tip;
  bool tipAwaited = false;  // no tip set yet on a live payment: drawn in the danger role
  bool voided = false;
  QString tipButton;  // "Adjust Tip" or "Change Tip"

  bool operator==(const QuendaEodRow&) const = default;
};

// What an action on one payment does; QML compares `kind` with these.
namespace QuendaEodActionKind {
Q_NAMESPACE
QML_ELEMENT
enum Kind { Reprint = 0, Tips = 1, Refund = 2, VoidPayment = 3 };
Q_ENUM_NS(Kind)
}  // namespace QuendaEodActionKind

struct QuendaEodAction {
  Q_GADGET
  Q_PROPERTY(int kind MEMBER kind)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(bool negative MEMBER negative)

 public:
  int kind = QuendaEodActionKind::Reprint;
  QString label;
  bool negative = false;
  bool operator==(const QuendaEodAction&) const = default;
};

// A caption and its value: the payment details and the employee choices.
struct QuendaEodLine {
  Q_GADGET
  Q_PROPERTY(QString caption MEMBER caption)
  Q_PROPERTY(QString value MEMBER value)

 public:
  QString caption;
  QString value;
  bool operator==(const QuendaEodLine&) const = default;
};

// What the end-of-day layouts decide, without rendering.
namespace QuendaEodRules {

struct Formats {
  QString datePattern;  // the terminal's date setting's pattern
  QString timePattern;  // "hh:mm a" when the terminal has none
  QString locale = QStringLiteral("en");
  std::function<QString(double)> decimals;  // the configured money digits
  std::function<QString(double)> price;     // with the currency mark
};

// The album's moments: time, a blank, date.
QString albumMoment(const QDateTime& at, const Formats& f);
// The portrait's: the locale's short time, a blank, the date without its year.
QString portraitMoment(const QDateTime& at, const Formats& f);

std::vector<QuendaEodRow> rows(const std::vector<WorkShift>& shifts, const Formats& f);

// The album's "More" panel: a reprint, and on a live payment never refunded
// the tip, refund and void.
std::vector<QuendaEodAction> panelActions(const ShiftPayment& payment);
// The portrait's sheet: a reprint, and on a live payment the tip, refund
// and void.
std::vector<QuendaEodAction> sheetActions(const ShiftPayment& payment);
std::vector<QuendaEodLine> panelDetails(const WorkShift& shift, const ShiftPayment& payment, const AOrder& order,
                                        const Formats& f);

}  // namespace QuendaEodRules
