#include "data/sources/remote/transactions_data_source.h"

#include <algorithm>

#include "core/errors/exceptions.h"
#include "data/db/sql_value.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/remote_target.h"

namespace {

// The LIKE escape character: both of the server's dialects read an ESCAPE
// clause, and "!" means nothing special to either inside a literal.
constexpr QChar kTransactionsLikeEscape = QLatin1Char('!');

QString transactionsLikePattern(const QString& text) {
  QString escaped;
  escaped.reserve(text.size() + 8);
  for (const QChar c : text) {
    if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == kTransactionsLikeEscape)
      escaped += kTransactionsLikeEscape;
    escaped += c;
  }
  return QLatin1Char('%') + escaped + QLatin1Char('%');
}

const char* transactionsSortColumn(TransactionSortField field) {
  switch (field) {
    case TransactionSortField::date:
      return "dt";
    case TransactionSortField::tips:
      return "tip_amount";
    case TransactionSortField::total:
      return "sum";
    case TransactionSortField::orderIdOut:
      return nullptr;
  }
  return nullptr;
}

qint64 lastPageOfTransactions(const Json& reply, qint64 known) {
  if (!reply.is_object() || !reply.contains("lastPage")) return known;
  const Json& value = reply["lastPage"];
  if (value.is_number_integer()) return value.get<qint64>();
  if (value.is_number()) return static_cast<qint64>(value.get<double>());
  bool ok = false;
  const qint64 number = json::textForm(value).trimmed().toLongLong(&ok);
  return ok ? number : 0;
}

double transactionsSortKey(const TransactionModel& row, TransactionSortField field) {
  switch (field) {
    case TransactionSortField::tips:
      return row.tOrderPriceType.tip_amount.value_or(0);
    case TransactionSortField::total:
      return row.tOrderPriceType.sum.value_or(0);
    default:
      return row.tOrderPriceType.dt ? static_cast<double>(row.tOrderPriceType.dt->toMSecsSinceEpoch()) : 0;
  }
}

}  // namespace

QString TransactionsDataSourceImpl::isoText(const TransactionsMoment& moment) {
  QString text = moment.at.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
  if (moment.micros != 0) text += QStringLiteral("%1").arg(moment.micros, 3, 10, QLatin1Char('0'));
  return text;
}

QString TransactionsDataSourceImpl::paymentCondition(const TransactionsQuery& query) {
  QStringList pieces;
  pieces << QStringLiteral("`dt` >= \"%1\"").arg(isoText(query.from));
  pieces << QStringLiteral("`dt` <= \"%1\"").arg(isoText(query.to));
  if (!query.paymentTypeId.isEmpty())
    pieces << QStringLiteral("`pricetypeid` = ") + SqlValue::id(query.paymentTypeId);
  if (query.tipsFilter == TipsFilterType::hasTips) pieces << QStringLiteral("`tip_id` != 0");
  if (query.tipsFilter == TipsFilterType::noTips) pieces << QStringLiteral("`tip_id` = 0");
  if (query.searchValue && !query.searchValue->isEmpty()) {
    if (query.searchValue->contains(QLatin1Char('\\'))) throw TransactionsSearchRefused();
    // Without a backslash the literal reads the same in SQLite and MySQL.
    pieces << QStringLiteral("`payment_data` LIKE ") +
                  SqlValue::text(transactionsLikePattern(*query.searchValue), ConnectionType::remoteMysql) +
                  QStringLiteral(" ESCAPE '!'");
  }
  return pieces.join(QStringLiteral(" AND "));
}

QString TransactionsDataSourceImpl::orderCondition(const TransactionsQuery& query) {
  if (query.employeeId.isEmpty()) return QString();
  return QStringLiteral("`employeeid` = ") + SqlValue::id(query.employeeId);
}

Json TransactionsDataSourceImpl::body(const TransactionsQuery& query) {
  Json condition = Json::object();
  condition["d_order"] = json::utf8(orderCondition(query));
  condition["t_order_price_type"] = json::utf8(paymentCondition(query));
  Json body = Json::object();
  body["condition"] = std::move(condition);
  if (const char* column = transactionsSortColumn(query.sortField)) {
    const char* direction = query.sortDirection == SortDirection::asc ? "ASC" : "DESC";
    body["sort"] = Json::array({std::string("`") + column + "` " + direction});
  }
  body["page"] = 0;
  return body;
}

void TransactionsDataSourceImpl::sortRows(std::vector<TransactionModel>& rows, TransactionSortField field,
                                          SortDirection direction) {
  const bool asc = direction == SortDirection::asc;
  if (field == TransactionSortField::orderIdOut) {
    std::vector<std::pair<QString, size_t>> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) keys.emplace_back(rows[i].dOrder.idout.value_or(QString()), i);
    std::stable_sort(keys.begin(), keys.end(), [asc](const auto& a, const auto& b) {
      return asc ? a.first < b.first : b.first < a.first;
    });
    std::vector<TransactionModel> sorted;
    sorted.reserve(rows.size());
    for (const auto& key : keys) sorted.push_back(std::move(rows[key.second]));
    rows = std::move(sorted);
    return;
  }
  std::vector<std::pair<double, size_t>> keys;
  keys.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) keys.emplace_back(transactionsSortKey(rows[i], field), i);
  std::stable_sort(keys.begin(), keys.end(), [asc](const auto& a, const auto& b) {
    return asc ? a.first < b.first : b.first < a.first;
  });
  std::vector<TransactionModel> sorted;
  sorted.reserve(rows.size());
  for (const auto& key : keys) sorted.push_back(std::move(rows[key.second]));
  rows = std::move(sorted);
}

QCoro::Task<std::vector<TransactionModel>> TransactionsDataSourceImpl::getTransactions(
    TransactionsQuery query) {
  Json body = TransactionsDataSourceImpl::body(query);
  const QString path = query.isVoidedFullyTransctions ? QStringLiteral("/orders/payments/search/voided")
                                                      : QStringLiteral("/orders/payments/search");
  const RemoteTarget target = co_await RemoteTarget::select();
  std::vector<TransactionModel> rows;
  qint64 lastPage = 0;
  qint64 page = 0;
  while (true) {
    auto reply = co_await RemoteDB::instance().post(path, body, target.options());
    // No reply comes after a refused token: the list must not read as empty.
    if (!reply) throw RemoteException(QStringLiteral("No reply to the payments search"), path);
    const Json& data = reply->data;
    lastPage = lastPageOfTransactions(data, lastPage);
    if (data.is_object() && data.contains("data") && data["data"].is_array()) {
      for (const Json& element : data["data"]) {
        TransactionModel model;
        model.tOrderPriceType = TOrderPriceType::fromJson(element);
        if (element.is_object() && element.contains("d_order") && element["d_order"].is_object()) {
          model.dOrder = DOrder::fromJson(element["d_order"]);
        }
        rows.push_back(std::move(model));
      }
    }
    if (data.is_object() && data.contains("error")) {
      const Json message = data.value("message", Json());
      throw TransactionApiException(message.is_null() ? QString() : json::textForm(message));
    }
    if (page >= lastPage) break;
    body["page"] = ++page;
  }
  if (!body.contains("sort") && query.sortField == TransactionSortField::orderIdOut) {
    sortRows(rows, query.sortField, query.sortDirection);
  }
  co_return rows;
}
