#include "data/repositories/transactions_repository.h"

#include <QHash>

namespace {

bool isTopTransactionPayment(const TOrderPriceType& row) {
  return row.parentid.value_or(QStringLiteral("0")) == QLatin1String("0");
}

template <typename Row, typename Value>
QHash<QString, QString> transactionNamesById(const std::vector<Row>* rows, Value value) {
  QHash<QString, QString> names;
  if (!rows) return names;
  names.reserve(static_cast<qsizetype>(rows->size()));
  for (const Row& row : *rows) {
    if (!names.contains(row.id)) names.insert(row.id, value(row));
  }
  return names;
}

}  // namespace

TrasactionsRepositoryImpl::TrasactionsRepositoryImpl(Sources sources) : s_(std::move(sources)) {}

QCoro::Task<std::vector<SEmployee>> TrasactionsRepositoryImpl::allEmployees() {
  if (employeeCache_.empty()) employeeCache_ = co_await s_.employees();
  // A copy: the task would move a member it is handed.
  co_return std::vector<SEmployee>(employeeCache_);
}

std::vector<TransactionViewModel> TrasactionsRepositoryImpl::shape(std::vector<TransactionModel> rows,
                                                                   TipsFilterType tipsFilter,
                                                                   const QString& cardTypeId,
                                                                   const Names& names) {
  // Children by their parent's id, in reply order: one pass, not a scan per payment.
  QHash<QString, std::vector<size_t>> childrenOf;
  for (size_t i = 0; i < rows.size(); ++i) {
    const TOrderPriceType& row = rows[i].tOrderPriceType;
    if (!isTopTransactionPayment(row)) childrenOf[*row.parentid].push_back(i);
  }
  const QHash<QString, QString> typeNames =
      transactionNamesById(names.paymentTypes, [](const STypesPayment& t) { return t.name; });
  const QHash<QString, QString> tableNames =
      transactionNamesById(names.tables, [](const SObject& t) { return t.name; });
  const QHash<QString, QString> employeeNames =
      transactionNamesById(names.employees, [](const SEmployee& e) { return e.fio; });

  std::vector<TransactionViewModel> shown;
  for (size_t i = 0; i < rows.size(); ++i) {
    const TOrderPriceType& row = rows[i].tOrderPriceType;
    if (!isTopTransactionPayment(row)) continue;
    if (tipsFilter == TipsFilterType::noTips &&
        (row.tipRecord() != QLatin1String("0") || cardTypeId.isEmpty() ||
         row.pricetypeid.value_or(QString()) != cardTypeId)) {
      continue;
    }
    std::vector<TOrderPriceType> children;
    if (row.id) {
      const auto found = childrenOf.constFind(*row.id);
      if (found != childrenOf.constEnd()) {
        children.reserve(found->size());
        for (size_t c : *found) children.push_back(rows[c].tOrderPriceType);
      }
    }
    TransactionViewModel vm = TransactionViewModel::of(rows[i], std::move(children));
    vm.paymentTypeName = typeNames.value(vm.tOrderPriceType.pricetypeid.value_or(QString()));
    vm.tableName = tableNames.value(vm.dOrder.objectid);
    vm.employeeName = employeeNames.value(vm.dOrder.employeeid);
    shown.push_back(std::move(vm));
  }
  return shown;
}

QCoro::Task<TransactionsResponse> TrasactionsRepositoryImpl::getTransactions(TransactionsQuery query) {
  TransactionsResponse response;
  response.paymentTypes = co_await s_.paymentTypes();
  const std::vector<SObject> tables = co_await s_.tables();
  const std::vector<SEmployee> employees = co_await allEmployees();
  if (!s_.mayViewOthers()) query.employeeId = s_.signedInEmployeeId().value_or(QString());
  const TipsFilterType tipsFilter = query.tipsFilter;
  std::vector<TransactionModel> rows = co_await s_.dataSource->getTransactions(std::move(query));
  response.transactions =
      shape(std::move(rows), tipsFilter, s_.cardTypeId(), Names{&response.paymentTypes, &tables, &employees});
  for (TransactionViewModel& vm : response.transactions) {
    vm.isBatchOpened = co_await s_.batchOpened(vm.tOrderPriceType);
  }
  co_return response;
}
