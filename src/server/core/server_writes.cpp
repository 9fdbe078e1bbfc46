#include "server/core/server_writes.h"

#include <QDateTime>
#include <QSet>

#include <cmath>
#include <optional>

#include "server/core/amount_columns.h"
#include "server/core/order_amounts.h"

#include "core/errors/exceptions.h"
#include "core/json/json.h"
#include "server/core/core_server_functions.h"

namespace {

// An amount is a finite number, as a number or as its text; null and the
// empty text stand for none.
bool finiteAmount(const Json& value) {
  if (value.is_null()) return true;
  if (value.is_number()) return std::isfinite(value.get<double>());
  if (!value.is_string()) return false;
  const QString text = json::qs(value.get<std::string>()).trimmed();
  if (text.isEmpty()) return true;
  bool ok = false;
  const double number = text.toDouble(&ok);
  return ok && std::isfinite(number);
}

std::optional<double> numberOf(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  bool ok = false;
  const double number = json::qs(value.get<std::string>()).trimmed().toDouble(&ok);
  return ok ? std::optional<double>(number) : std::nullopt;
}

bool emptyValue(const Json& value) {
  return value.is_null() || (value.is_string() && json::qs(value.get<std::string>()).trimmed().isEmpty());
}

// The sign and form a column's numbers must have: what is sold, its price
// and a tip are never below zero, a guest count is a whole number, and a
// tax amount is a number. What takes something back may be below zero,
// and is held to what it takes back once the order's rows are written
// (MenuPrices, OrderAmounts): a voided or refunded line names the line it
// takes back, a payment's reversal (with its tip) the payment, and a
// discount row may reverse a discount.
void checkNumbers(const QString& table, const Row& row) {
  const QString name = table.toLower();
  const auto require = [&](const char* column, bool whole, bool negativeAllowed) {
    const auto found = row.find(column);
    if (found == row.end() || emptyValue(*found)) return;
    const std::optional<double> number = numberOf(*found);
    const bool fits = number && std::isfinite(*number) && (negativeAllowed || *number >= 0) &&
                      (!whole || std::floor(*number) == *number);
    if (!fits) {
      const char* form = whole             ? " must be a whole number not below zero"
                         : negativeAllowed ? " must be a number"
                                           : " must be a number not below zero";
      throw LocalException(table + QStringLiteral(": ") + QLatin1String(column) + QLatin1String(form),
                           QStringLiteral("transaction"));
    }
  };
  // A number that lies within -limit..limit, or 0..limit.
  const auto bounded = [&](const char* column, double limit, bool negativeAllowed) {
    const auto found = row.find(column);
    if (found == row.end() || emptyValue(*found)) return;
    const double number = numberOf(*found).value_or(0);
    if (number <= limit && number >= (negativeAllowed ? -limit : 0)) return;
    throw LocalException(table + QStringLiteral(": ") + QLatin1String(column) + QStringLiteral(" must lie within ") +
                             (negativeAllowed ? QStringLiteral("-") : QStringLiteral("0..")) +
                             (negativeAllowed ? QString::number(limit) + QStringLiteral("..") : QString()) +
                             QString::number(limit),
                         QStringLiteral("transaction"));
  };
  if (name == QLatin1String("t_order")) {
    const auto refused = row.find("refuse_id");
    const bool voids =
        refused != row.end() && !emptyValue(*refused) && json::textForm(*refused) != QLatin1String("0");
    require("quantity", false, voids);
    require("price", false, voids);
    bounded("quantity", OrderAmounts::kMaxQuantity, true);
    bounded("discountpercent", 100, false);
    bounded("servicepercent", 100, false);
  } else if (name == QLatin1String("t_order_price_type") || name == QLatin1String("d_order_delivery")) {
    const auto parent = row.find("parentid");
    const bool reverses = name == QLatin1String("t_order_price_type") && parent != row.end() &&
                          !emptyValue(*parent) && json::textForm(*parent) != QLatin1String("0");
    require("tip_amount", false, reverses);
  } else if (name == QLatin1String("d_order")) {
    require("guestcount", true, false);
    bounded("discountpercent", 100, false);
    bounded("servicepercent", 100, false);
  } else if (name == QLatin1String("t_order_discount")) {
    require("discount_amount", false, true);
    bounded("discount_percent", 100, false);
  } else if (name == QLatin1String("t_order_tax")) {
    require("tax_amount", false, true);
    require("tax_percent", false, true);
  } else if (name == QLatin1String("t_order_cookingtime")) {
    require("cooking_status", true, false);
    const auto status = row.find("cooking_status");
    if (status != row.end() && !emptyValue(*status) && numberOf(*status).value_or(0) > 3) {
      throw LocalException(table + QStringLiteral(": cooking_status must be 0, 1, 2 or 3"),
                           QStringLiteral("transaction"));
    }
  }
}

// A date and time as the terminals write them: "yyyy-MM-dd HH:mm:ss", with
// or without a fraction of a second or the "T" of ISO 8601, a date alone, or
// the zero date.
bool dateTimeText(const Json& value) {
  if (!value.is_string()) return false;
  QString text = json::qs(value.get<std::string>()).trimmed();
  // The zero date and "null" stand for "not yet" (an order not closed).
  if (text.startsWith(QLatin1String("0000-00-00")) || text == QLatin1String("null")) return true;
  if (text.size() == 10) return QDate::fromString(text, Qt::ISODate).isValid();
  if (text.size() > 10 && text.at(10) == QLatin1Char(' ')) text[10] = QLatin1Char('T');
  return QDateTime::fromString(text, Qt::ISODateWithMs).isValid();
}

// The times of an order's rows are dates and times: a text that is none
// would sort, filter and report the order wrongly everywhere it is read.
void checkTimes(const QString& table, const Row& row) {
  static const QSet<QString> orderTables = {
      QStringLiteral("d_order"),          QStringLiteral("t_order"),         QStringLiteral("t_order_cookingtime"),
      QStringLiteral("t_order_price_type"), QStringLiteral("t_order_discount"), QStringLiteral("t_order_tax"),
      QStringLiteral("d_order_delivery"),  QStringLiteral("d_changes")};
  if (!orderTables.contains(table.toLower())) return;
  for (const char* column : {"dt", "dtclose", "dtopen", "create_dt", "asap_dt", "last_action_dt", "dtedit"}) {
    const auto found = row.find(column);
    if (found == row.end() || emptyValue(*found) || dateTimeText(*found)) continue;
    throw LocalException(table + QStringLiteral(": ") + QLatin1String(column) +
                             QStringLiteral(" must be a date and time (yyyy-MM-dd HH:mm:ss)"),
                         QStringLiteral("transaction"));
  }
}

}  // namespace

namespace ServerWrites {

void checkRow(const QString& table, const Row& row, const QSet<QString>& columns) {
  if (table.compare(QLatin1String("s_structure"), Qt::CaseInsensitive) == 0) {
    throw LocalException(QStringLiteral("the table s_structure is written only by the synchronisation"),
                         QStringLiteral("transaction"));
  }
  if (!row.is_object()) {
    throw LocalException(table + QStringLiteral(": a row must be an object"), QStringLiteral("transaction"));
  }
  for (auto it = row.begin(); it != row.end(); ++it) {
    const QString key = json::qs(it.key());
    if (key.compare(QLatin1String("cookie_key"), Qt::CaseInsensitive) == 0) {
      throw LocalException(QStringLiteral("the column cookie_key is written only by the login"),
                           QStringLiteral("transaction"));
    }
    if (!columns.contains(key)) {
      throw LocalException(QStringLiteral("no such column: ") + key + QStringLiteral(" of ") + table,
                           QStringLiteral("transaction"));
    }
    if (AmountColumns::isAmount(table, key) && !finiteAmount(*it)) {
      throw LocalException(table + QStringLiteral(": ") + key + QStringLiteral(" must be a finite number"),
                           QStringLiteral("transaction"));
    }
  }
  checkNumbers(table, row);
  checkTimes(table, row);
}

std::optional<qint64> customInsert(LocalTransaction& txn, SocketNotice& notice, const QString& table,
                                   const Row& row, const QSet<QString>& columns,
                                   std::optional<ConflictAlgorithm> conflict, const char* idKey) {
  const Row written = notice.writer.known ? notice.writer.checkedInsert(txn, table, row, columns) : row;
  checkRow(table, written, columns);
  notice.seal.checkInsert(txn, table, written, conflict == ConflictAlgorithm::replace);
  const std::optional<qint64> rowId = txn.insert(table, written, conflict);
  notice.record(table, QStringLiteral("insert"), row.contains(idKey) ? json::textForm(row[idKey]) : QString());
  return rowId;
}

int customUpdate(LocalTransaction& txn, SocketNotice& notice, const QString& table, const Row& sent,
                 const QString& condition, const Json& args, const QSet<QString>& columns, const char* idKey) {
  checkRow(table, sent, columns);
  const Row values = notice.writer.known ? notice.writer.checkedUpdate(txn, table, sent, condition, args) : sent;
  if (values.empty()) return 0;
  notice.seal.checkUpdate(txn, table, values, condition, args);
  QString sql = QStringLiteral("UPDATE ") + CoreServerFunctions::quoted(table) + QStringLiteral(" SET ");
  Json bound = Json::array();
  bool first = true;
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (!first) sql += QStringLiteral(", ");
    first = false;
    sql += CoreServerFunctions::quoted(json::qs(it.key())) + QStringLiteral(" = ?");
    bound.push_back(*it);
  }
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  if (args.is_array()) {
    for (const Json& arg : args) bound.push_back(arg);
  }
  txn.rawUpdate(sql, bound);
  const Rows changed = txn.rawQuery(QStringLiteral("SELECT changes() AS changed"));
  notice.record(table, QStringLiteral("update"), values.contains(idKey) ? json::textForm(values[idKey]) : QString());
  return changed.empty() ? 0 : static_cast<int>(changed.front().value("changed", 0));
}

void finish(LocalTransaction& txn, SocketNotice& notice) {
  notice.seal.checkReferences(txn);
  notice.seal.checkCloses(txn);
}

void throwIfRefused(const SocketNotice& notice) {
  if (notice.seal.refused) throw *notice.seal.refused;
  if (notice.writer.refused) throw *notice.writer.refused;
}

}  // namespace ServerWrites
