#pragma once

#include <QString>

#include <vector>

#include "core/errors/exceptions.h"
#include "data/models/order_header.h"
#include "data/models/order_payment.h"

// What the transactions list is filtered and sorted by. The order of the
// values is relied on: a route argument stores the tips filter by name.
enum class TransactionSortField { date, orderIdOut, tips, total };
enum class TipsFilterType { all, hasTips, noTips };
enum class SortDirection { asc, desc };

// One payment row of the payments search with the header of its order.
struct TransactionModel {
  TOrderPriceType tOrderPriceType;
  DOrder dOrder;
};

// A payment as the transaction lists show it: its own row, the rows that
// point to it (refunds, voids, adjustments, in reply order) and the names and
// flags read beside them.
struct TransactionViewModel : TransactionModel {
  std::vector<TOrderPriceType> childPayments;
  QString paymentTypeName;
  QString tableName;
  QString employeeName;
  bool isVoided = false;
  double childPaymentsSum = 0;
  double refundAmount = 0;
  bool isBatchOpened = false;

  // The sums and the voided flag of `model` with its `children`; the names
  // and the batch flag are left for the caller.
  static TransactionViewModel of(TransactionModel model, std::vector<TOrderPriceType> children);
  // The operation the payment stands at: that of its last child row, else
  // its own, sale when neither is stored.
  PriceTypeOperation lastOperation() const;
};

// The failures of the transaction screens; `localize` gives the text the
// error views show in the interface language.
class BaseTransactionsException : public AppException {
 public:
  virtual QString localize() const = 0;
  QString typeName() const override { return QStringLiteral("BaseTransactionsException"); }
};

// The back office answered the search with an error.
class TransactionApiException : public BaseTransactionsException {
 public:
  explicit TransactionApiException(QString message) : message_(std::move(message)) {}
  const QString& message() const { return message_; }
  QString localize() const override;
  QString toString() const override { return QStringLiteral("TransactionApiException: ") + message_; }
  QString typeName() const override { return QStringLiteral("TransactionApiException"); }

 private:
  QString message_;
};

// The search text holds a character the search cannot take (a backslash,
// which the server's dialects read differently).
class TransactionsSearchRefused : public BaseTransactionsException {
 public:
  QString localize() const override;
  QString toString() const override { return QStringLiteral("TransactionsSearchRefused: backslash"); }
  QString typeName() const override { return QStringLiteral("TransactionsSearchRefused"); }
};
