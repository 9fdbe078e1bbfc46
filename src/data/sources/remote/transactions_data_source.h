#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/transaction_model.h"

// A local time to the microsecond, as the payments search sends it: the
// day's last moment is 23:59:59.999999.
struct TransactionsMoment {
  QDateTime at;    // to the millisecond
  int micros = 0;  // 0 to 999 beyond the millisecond

  bool operator==(const TransactionsMoment&) const = default;
  // True for a calendar day as a date picker gives it: local midnight.
  bool isMidnight() const { return micros == 0 && at.time() == QTime(0, 0); }
  TransactionsMoment addSecs(qint64 secs) const { return {at.addSecs(secs), micros}; }
};

// What one payments search asks for.
struct TransactionsQuery {
  QString employeeId;  // empty: every employee
  TransactionsMoment from;
  TransactionsMoment to;
  QString paymentTypeId;  // empty: every payment type
  TipsFilterType tipsFilter = TipsFilterType::all;
  bool isVoidedFullyTransctions = false;
  std::optional<QString> searchValue;
  SortDirection sortDirection = SortDirection::desc;
  TransactionSortField sortField = TransactionSortField::date;
};

class TransactionsDataSource {
 public:
  virtual ~TransactionsDataSource() = default;
  // Every page of the search; fails with TransactionApiException for an
  // error reply, the HTTP client's exception for a transport failure.
  virtual QCoro::Task<std::vector<TransactionModel>> getTransactions(TransactionsQuery query) = 0;
};

// The payments search of the back office: "/orders/payments/search", or
// "/orders/payments/search/voided" for the fully reversed payments only,
// page by page. Keeps nothing between calls.
class TransactionsDataSourceImpl : public TransactionsDataSource {
 public:
  QCoro::Task<std::vector<TransactionModel>> getTransactions(TransactionsQuery query) override;

  // "2024-05-01T00:00:00.000", three more digits when the microseconds are
  // not zero.
  static QString isoText(const TransactionsMoment& moment);
  // The condition texts of t_order_price_type and d_order. Ids are checked
  // to be ids (std::invalid_argument otherwise); a search text with a
  // backslash is refused with TransactionsSearchRefused.
  static QString paymentCondition(const TransactionsQuery& query);
  static QString orderCondition(const TransactionsQuery& query);
  // The body of page 0.
  static Json body(const TransactionsQuery& query);
  // The rows in the order of `field`, stable for equal keys; the search
  // sorts by the order's external id here, the server does the others.
  static void sortRows(std::vector<TransactionModel>& rows, TransactionSortField field,
                       SortDirection direction);
};
