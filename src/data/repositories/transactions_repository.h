#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/s_employee.h"
#include "data/models/s_location.h"
#include "data/models/s_types_payment.h"
#include "data/models/transaction_model.h"
#include "data/sources/remote/transactions_data_source.h"

struct TransactionsResponse {
  std::vector<TransactionViewModel> transactions;  // in display order
  std::vector<STypesPayment> paymentTypes;         // the live ones
};

class TransactionsRepository {
 public:
  virtual ~TransactionsRepository() = default;
  virtual QCoro::Task<TransactionsResponse> getTransactions(TransactionsQuery query) = 0;
  // The live employees that are not groups.
  virtual QCoro::Task<std::vector<SEmployee>> allEmployees() = 0;
};

// The payments of the transaction lists: the back office's rows with the
// local names, the batch flags and the terminal's own filters.
//
// The employee restriction is applied here, on the terminal: an employee
// without the view flag of "pos.orders.allow_edit_other_employees_orders"
// searches only the own payments. Lives with its list's state machine.
class TrasactionsRepositoryImpl : public TransactionsRepository {
 public:
  struct Sources {
    std::shared_ptr<TransactionsDataSource> dataSource;
    // "mark_deleted = 0" rows of the payment types and the tables.
    std::function<QCoro::Task<std::vector<STypesPayment>>()> paymentTypes;
    std::function<QCoro::Task<std::vector<SObject>>()> tables;
    // "mark_deleted = 0 AND isgroup != 1".
    std::function<QCoro::Task<std::vector<SEmployee>>()> employees;
    std::function<QCoro::Task<bool>(TOrderPriceType)> batchOpened;
    std::function<std::optional<QString>()> signedInEmployeeId;
    std::function<bool()> mayViewOthers;
    // The sales point's card payment type ("slipid"); empty without one.
    std::function<QString()> cardTypeId;
  };

  explicit TrasactionsRepositoryImpl(Sources sources);

  QCoro::Task<TransactionsResponse> getTransactions(TransactionsQuery query) override;
  QCoro::Task<std::vector<SEmployee>> allEmployees() override;

  // What the names are read from.
  struct Names {
    const std::vector<STypesPayment>* paymentTypes = nullptr;
    const std::vector<SObject>* tables = nullptr;
    const std::vector<SEmployee>* employees = nullptr;
  };
  // The displayed payments of `rows` (those without a parent, after the tips
  // filter), each with its children found among all `rows` and its names;
  // the batch flags stay false.
  static std::vector<TransactionViewModel> shape(std::vector<TransactionModel> rows,
                                                 TipsFilterType tipsFilter, const QString& cardTypeId,
                                                 const Names& names);

 private:
  Sources s_;
  std::vector<SEmployee> employeeCache_;
};
