#pragma once

#include <QMetaType>
#include <QString>

#include <functional>
#include <vector>

#include "core/formats/venue_date_time_format.h"
#include "data/models/transaction_model.h"

// One payment of the transaction lists as both layouts draw it; the
// portrait Dravon row shows the card number under the type.
struct TransactionRow {
  Q_GADGET
  Q_PROPERTY(QString date MEMBER date)
  Q_PROPERTY(QString transactionNo MEMBER transactionNo)
  Q_PROPERTY(QString order MEMBER order)
  Q_PROPERTY(QString typeName MEMBER typeName)
  Q_PROPERTY(bool card MEMBER card)
  Q_PROPERTY(QString cardNumber MEMBER cardNumber)
  Q_PROPERTY(QString tipLine MEMBER tipLine)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(QString total MEMBER total)
  Q_PROPERTY(QString status MEMBER status)
  Q_PROPERTY(bool voided MEMBER voided)
  Q_PROPERTY(QString kind MEMBER kind)
  Q_PROPERTY(QString employee MEMBER employee)

 public:
  QString date;
  QString transactionNo;
  QString order;
  QString typeName;
  bool card = false;
  QString cardNumber;
  QString tipLine;  // empty: no tip line
  QString amount;
  QString total;
  QString status;
  bool voided = false;
  QString kind;  // "Refund" or "Payment"
  QString employee;

  bool operator==(const TransactionRow&) const = default;
};

// One cell of the Dravon column header. `arrow` 0 none, 1 up, 2 down;
// `current` marks the sort field's cell (its arrow drawn black).
struct TransactionHeaderCell {
  Q_GADGET
  Q_PROPERTY(QString labelKey MEMBER labelKey)
  Q_PROPERTY(int flex MEMBER flex)
  Q_PROPERTY(bool centred MEMBER centred)
  Q_PROPERTY(int field MEMBER field)
  Q_PROPERTY(int arrow MEMBER arrow)
  Q_PROPERTY(bool current MEMBER current)

 public:
  QString labelKey;
  int flex = 2;
  bool centred = false;
  int field = -1;  // the TransactionSortField, -1 for a cell that does not sort
  int arrow = 0;
  bool current = false;

  bool operator==(const TransactionHeaderCell&) const = default;
};

// What the rows and the header show, decided without rendering.
namespace TransactionRows {

struct Context {
  VenueDateTimeFormat format;
  QString cardTypeId;
  std::function<QString(double)> money;  // the amount with the currency mark
  std::function<QString(double)> price;  // the total as a price
  QDateTime now;                         // for a payment without a time
};

// "----" for no number, 1 to 4 characters as they are, "----" and the last
// four of a longer one; "----" too for payment data that cannot be read.
QString maskedCardNumber(const std::optional<QString>& paymentData);
// Empty (no line) for a voided payment or a closed batch; "No tips" or
// "+ 2.50" otherwise.
QString tipLine(const TransactionViewModel& vm);
// The order as the venue numbers it ("#3607"); "-" without a number.
QString orderNumber(const DOrder& order);
TransactionRow row(const TransactionViewModel& vm, const Context& context);
std::vector<TransactionRow> rows(const std::vector<TransactionViewModel>& vms, const Context& context);
// The nine cells in landscape, five in portrait.
std::vector<TransactionHeaderCell> header(bool portrait, TransactionSortField field, SortDirection direction);

}  // namespace TransactionRows
