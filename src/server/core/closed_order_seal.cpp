/*
 * Keeps the rows of a closed order as they are unless a grant lets a change through, and holds
 * rows to their own order and to amounts that agree. checkInsert and checkUpdate compare what is
 * sent with what is stored, so they have to run before the write itself. They refuse at once what
 * one row already shows, and note references, closings and money changes that can be judged only
 * when the request's other rows are in place. checkReferences and checkCloses then settle those
 * notes, so they belong after the writes. The answers about orders are cached in the object, which
 * ties one object to one transaction.
 */
#include "server/core/closed_order_seal.h"

#include <cmath>

#include "core/errors/exceptions.h"
#include "core/json/json.h"
#include "server/core/amount_columns.h"
#include "server/core/core_server_functions.h"
#include "server/core/menu_prices.h"
#include "server/core/order_amounts.h"

namespace {

// Table names are compared with these as exact text, so they stay lower case and callers pass
// names that went through toLower().
const QString kSealHeaders = QStringLiteral("d_order");
const QString kSealLines = QStringLiteral("t_order");
const QString kSealPayments = QStringLiteral("t_order_price_type");
const QString kSealAudit = QStringLiteral("r_table_details");
const QString kSealCooking = QStringLiteral("t_order_cookingtime");

// Values that say nothing about what was sold or paid: the upload mark, the
// change time, the print mark and the header's note.
bool sealFree(const QString& table, const QString& column) {
  if (column == QLatin1String("idlink") || column == QLatin1String("dtedit") ||
      column == QLatin1String("printed"))
    return true;
  return table == kSealHeaders && column == QLatin1String("note");
}

// What the kitchen marks on a line of a paid order: cooked. (The print
// mark is free to everyone.)
bool kitchenFree(const QString& table, const QString& column) {
  return table == kSealLines && column == QLatin1String("coocked");
}

// What a tip adjustment of a paid payment writes besides the tip: the tip
// chosen, and the device and card answer that took it.
bool tipFree(const QString& table, const QString& column) {
  return table == kSealPayments &&
         (column == QLatin1String("tip_amount") || column == QLatin1String("tip_id") ||
          column == QLatin1String("payment_data") || column == QLatin1String("payment_device_id"));
}

// Null and empty text both become an empty string, so replacing one with the other does not count
// as a change.
QString sealText(const Json& value) {
  return value.is_null() ? QString() : json::textForm(value);
}

// Equal text is the same in any column. Amount columns are also compared as numbers, with empty or
// null as 0: "12.50" matches "12.5", and null matches "0.00". Text that is no number, such as
// "abc", matches nothing but itself, because its conversion flag stays false.
bool sealSame(const QString& table, const QString& column, const Json& sent, const Json& stored) {
  const QString a = sealText(sent);
  const QString b = sealText(stored);
  if (a == b) return true;
  if (!AmountColumns::isAmount(table, column)) return false;
  bool okA = false;
  bool okB = false;
  const double x = a.isEmpty() ? 0.0 : a.toDouble(&okA);
  const double y = b.isEmpty() ? 0.0 : b.toDouble(&okB);
  return (okA || a.isEmpty()) && (okB || b.isEmpty()) && std::fabs(x - y) <= 1e-9;
}

// The columns by which a row names another row of its order, and the table
// of that row.
struct SealReference {
  const char* table;
  const char* column;
  const char* target;
};
// checkReferences looks up the owner of a target through its `orderid` column, so a table may
// stand as a target here only if it has that column.
constexpr SealReference kSealReferences[] = {
    {"t_order", "refuse_id", "t_order"},           {"t_order_price_type", "parentid", "t_order_price_type"},
    {"t_order_tax", "t_order_id", "t_order"},      {"t_order_cookingtime", "t_order_id", "t_order"},
    {"t_order_discount", "t_order_id", "t_order"},
};

// No reference: the row stands for itself (an order-level tax, a payment
// of its own, a line that voids nothing).
bool sealNoReference(const Json& value) {
  const QString text = sealText(value).trimmed();
  return text.isEmpty() || text == QLatin1String("0");
}

// The order that the order `orderId` refunds; empty for none.
QString refundedOrder(LocalTransaction& txn, const QString& orderId) {
  const Rows header = txn.rawQuery(QStringLiteral("SELECT parentid FROM d_order WHERE id = ? LIMIT 1"),
                                   CoreServerFunctions::idArgs(orderId));
  const QString parent = header.empty() ? QString() : sealText(header.front().value("parentid", Json())).trimmed();
  // The text "null" stored in parentid counts as no parent, just as null, empty and "0" do.
  return sealNoReference(Json(parent.toStdString())) || parent == QLatin1String("null") ? QString() : parent;
}

// Reads whole rows, because checkChange may have to compare any column that the request sends.
Rows sealRows(LocalTransaction& txn, const QString& table, const QString& where, const Json& args) {
  return txn.rawQuery(QStringLiteral("SELECT * FROM ") + CoreServerFunctions::quoted(table) +
                          QStringLiteral(" WHERE ") + where,
                      args);
}

}  // namespace

// A null result means that the table holds no rows of an order, and checkInsert and checkUpdate
// then let the write pass unexamined. A table added here comes under the seal at once.
const char* ClosedOrderSeal::orderColumn(const QString& table) {
  const QString name = table.toLower();
  if (name == kSealHeaders) return "id";
  if (name == kSealLines || name == kSealPayments) return "orderid";
  if (name == kSealAudit) return "table_row_id";
  if (name == QLatin1String("t_order_tax") || name == QLatin1String("t_order_cookingtime") ||
      name == QLatin1String("t_order_discount") || name == QLatin1String("d_order_delivery"))
    return "d_order_id";
  return nullptr;
}

// Payments follow their own grant alone: `grant.reopen` does not open them. Cooking times pass
// with either the kitchen or the reopen grant, and the other tables need reopen.
bool ClosedOrderSeal::allowedOnClosed(const QString& table) const {
  if (table == kSealPayments) return grant.payments;
  if (table == kSealCooking && grant.kitchen) return true;
  return grant.reopen;
}

// Never returns. The callers go on as if the refused case were gone, so the throw must stay;
// `refused` keeps the answer's type, which the exception itself is not given.
void ClosedOrderSeal::refuse(BadResponseType type, const QString& text) {
  refused = BadResponseError{type, text};
  throw LocalException(text, QStringLiteral("transaction"));
}

// The first answer for an order is kept, so a request that closes an order can still write its
// other rows afterwards. This holds only if the first question comes before the new `closed` value
// is written. An order that does not exist counts as not closed.
bool ClosedOrderSeal::closedAtStart(LocalTransaction& txn, const QString& orderId) {
  if (orderId.isEmpty()) return false;
  const auto known = closed_.constFind(orderId);
  if (known != closed_.constEnd()) return *known;
  const Rows header = txn.rawQuery(QStringLiteral("SELECT closed FROM d_order WHERE id = ? LIMIT 1"),
                                   CoreServerFunctions::idArgs(orderId));
  const bool closed =
      !header.empty() && sealText(header.front().value("closed", Json())) == QLatin1String("1");
  closed_.insert(orderId, closed);
  return closed;
}

// The order of a row; an audit row names its order, or one of the order's
// lines.
QString ClosedOrderSeal::orderOf(LocalTransaction& txn, const QString& table, const Row& row) {
  const char* column = orderColumn(table);
  if (!column) return {};
  const QString named = sealText(row.value(column, Json()));
  if (table.toLower() != kSealAudit || named.isEmpty()) return named;
  // The id is tried as an order first and as a line second. If it is neither, the result is empty
  // and the row belongs to no order.
  if (orderExists(txn, named)) return named;
  const Rows line = txn.rawQuery(QStringLiteral("SELECT orderid FROM t_order WHERE id = ? LIMIT 1"),
                                 CoreServerFunctions::idArgs(named));
  return line.empty() ? QString() : sealText(line.front().value("orderid", Json()));
}

// Judges new values against one stored row. The table must be one that orderColumn knows, since
// the column name is used without a null check.
void ClosedOrderSeal::checkChange(LocalTransaction& txn, const QString& table, const Row& stored,
                                  const Row& values) {
  const QString name = table.toLower();
  const char* column = orderColumn(name);
  // A row stays with its order, apart from a payment that moves between two open orders. Headers
  // are left out because their column is their own id, and audit rows because theirs may name a
  // line.
  if (name != kSealHeaders && name != kSealAudit && values.contains(column) &&
      sealText(values[column]) != sealText(stored.value(column, Json())) &&
      !(name == kSealPayments && movesBetweenOpenOrders(txn, sealText(stored.value(column, Json())),
                                                        sealText(values[column])))) {
    refuse(BadResponseType::badRequest, table + QLatin1Char(' ') + sealText(stored.value("id", Json())) +
                                            QStringLiteral(" belongs to another order"));
  }
  const QString orderId = orderOf(txn, name, stored);
  // The notes and the money check come before the return for open orders, because they apply to
  // open and closed orders alike.
  noteReferences(name, sealText(stored.value("id", Json())), values, orderId);
  noteClose(name, stored, values);
  checkMoney(txn, name, sealText(stored.value("id", Json())), values, orderId);
  if (!closedAtStart(txn, orderId)) return;
  if (allowedOnClosed(name)) return;
  // The card answer and device change only along with the tip.
  const bool changesTip =
      grant.tips && name == kSealPayments &&
      ((values.contains("tip_amount") &&
        !sealSame(name, QStringLiteral("tip_amount"), values["tip_amount"], stored.value("tip_amount", Json()))) ||
       (values.contains("tip_id") && sealText(values["tip_id"]) != sealText(stored.value("tip_id", Json()))));
  // Only real differences count, so a client may send back a whole row of a closed order with
  // nothing but free columns changed. Keys that the stored row does not have are passed over.
  for (auto it = values.begin(); it != values.end(); ++it) {
    const QString key = json::qs(it.key());
    if (sealFree(name, key) || (grant.kitchen && kitchenFree(name, key)) || (changesTip && tipFree(name, key)) ||
        !stored.contains(it.key()))
      continue;
    if (!sealSame(name, key, *it, stored[it.key()]))
      refuse(BadResponseType::badRequest, QStringLiteral("no right to change the closed order ") + orderId);
  }
}

bool ClosedOrderSeal::movesBetweenOpenOrders(LocalTransaction& txn, const QString& from, const QString& to) {
  // Existence is asked separately because closedAtStart also answers false for a missing order,
  // which would otherwise pass as an open one.
  return orderExists(txn, from) && orderExists(txn, to) && !closedAtStart(txn, from) && !closedAtStart(txn, to);
}

bool ClosedOrderSeal::orderExists(LocalTransaction& txn, const QString& orderId) {
  if (orderId.isEmpty()) return false;
  if (existing_.contains(orderId)) return true;
  const bool found =
      !txn.rawQuery(QStringLiteral("SELECT 1 FROM d_order WHERE id = ? LIMIT 1"), CoreServerFunctions::idArgs(orderId))
           .empty();
  // Only a found order is remembered. A missing one is looked up again, since the same request may
  // create it later.
  if (found) existing_.insert(orderId);
  return found;
}

void ClosedOrderSeal::checkInsert(LocalTransaction& txn, const QString& table, const Row& row, bool replaces) {
  const char* column = orderColumn(table);
  if (!column || !row.is_object()) return;
  const QString name = table.toLower();
  const QString id = sealText(row.value("id", Json()));
  // An insert that replaces an existing row is judged as a change of that row, so it meets the
  // same rules as an update.
  if (!id.isEmpty() && replaces) {
    const Rows held = sealRows(txn, table, QStringLiteral("id = ? LIMIT 1"), CoreServerFunctions::idArgs(id));
    if (!held.empty()) {
      checkChange(txn, table, held.front(), row);
      return;
    }
  }
  if (name == kSealHeaders) {
    // Compared with an empty stored row, a new header that arrives with `closed` 1 counts as a
    // closing, and checkCloses will judge its amounts.
    noteClose(name, Json::object(), row);
    checkMoney(txn, name, id, row, id);
    // A new order is open to the rest of the request that creates it.
    if (!id.isEmpty()) {
      closed_.insert(id, false);
      existing_.insert(id);
    }
    return;
  }
  const QString orderId = orderOf(txn, name, row);
  if (name != kSealAudit) {
    // The header has to be written before its lines, payments, taxes and other rows; an empty
    // order id is refused here too. Audit rows are exempt, and one that leads to no order passes
    // as belonging to an open one.
    if (!orderExists(txn, orderId)) {
      refuse(BadResponseType::badRequest, table + QStringLiteral(": no order ") + orderId);
    }
  }
  noteReferences(name, id, row, orderId);
  checkMoney(txn, name, id, row, orderId);
  if (!closedAtStart(txn, orderId)) return;
  if (!allowedOnClosed(name))
    refuse(BadResponseType::badRequest, QStringLiteral("no right to change the closed order ") + orderId);
}

void ClosedOrderSeal::checkUpdate(LocalTransaction& txn, const QString& table, const Row& values,
                                  const QString& condition, const Json& args) {
  if (!orderColumn(table) || !values.is_object()) return;
  // Selects with the condition and arguments of the update, so the rows judged are those it will
  // touch. An empty condition means every row of the table, and one refused row stops the whole
  // update.
  const Rows matched = sealRows(txn, table, condition.isEmpty() ? QStringLiteral("1") : condition, args);
  for (const Row& stored : matched) checkChange(txn, table, stored, values);
}

// Only records the reference: the row it names may be written later in the same request.
void ClosedOrderSeal::noteReferences(const QString& table, const QString& rowId, const Row& values,
                                     const QString& orderId) {
  for (const SealReference& reference : kSealReferences) {
    if (table != QLatin1String(reference.table)) continue;
    const auto found = values.find(reference.column);
    if (found == values.end() || sealNoReference(*found)) continue;
    references_.push_back(
        Reference{table, rowId, reference.column, reference.target, sealText(*found), orderId});
  }
}

void ClosedOrderSeal::noteClose(const QString& table, const Row& stored, const Row& values) {
  if (table != kSealHeaders || !values.contains("closed")) return;
  if (sealText(values["closed"]).trimmed() != QLatin1String("1")) return;
  // Only the step from not closed to closed counts. Sending `closed` 1 again for an order that
  // already has it notes nothing.
  if (sealText(stored.value("closed", Json())).trimmed() == QLatin1String("1")) return;
  const QString id = sealText(values.contains("id") ? values["id"] : stored.value("id", Json()));
  if (!id.isEmpty()) closing_.insert(id);
}

void ClosedOrderSeal::checkMoney(LocalTransaction& txn, const QString& table, const QString& rowId,
                                 const Row& values, const QString& orderId) {
  // Without `tableRoute` no prices are compared and no money change is noted; closings are still
  // noted by noteClose.
  if (!tableRoute || orderId.isEmpty()) return;
  if (table == kSealLines) {
    const Rows header = txn.rawQuery(QStringLiteral("SELECT idautomated_point FROM d_order WHERE id = ? LIMIT 1"),
                                     CoreServerFunctions::idArgs(orderId));
    const QString salesPoint = header.empty() ? QString() : sealText(header.front().value("idautomated_point", Json()));
    if (const std::optional<QString> wrong =
            MenuPrices::lineDisagreement(txn, {values, rowId, orderId, salesPoint}, *tableRoute))
      refuse(BadResponseType::badRequest, *wrong);
  }
  // Any write to the tax or discount tables touches money. Elsewhere it takes an amount column
  // among the values, or `mark_deleted` on a line or payment, since that can change a total
  // without changing an amount. The presence of the column is enough, even with an unchanged
  // value.
  bool money = table == QLatin1String("t_order_tax") || table == QLatin1String("t_order_discount");
  for (auto it = values.begin(); !money && it != values.end(); ++it) {
    const QString column = json::qs(it.key());
    money = AmountColumns::isAmount(table, column) ||
            ((table == kSealLines || table == kSealPayments) && column == QLatin1String("mark_deleted"));
  }
  if (money) moneyChanged_.insert(orderId);
}

void ClosedOrderSeal::checkCloses(LocalTransaction& txn) {
  QSet<QString> closing;
  // The notes are taken out before judging, so they are gone even when a refusal throws halfway,
  // and a second call sees only what was noted since.
  closing.swap(closing_);
  for (const QString& orderId : closing) {
    if (const std::optional<QString> wrong = OrderAmounts::disagreement(txn, orderId, Json::object(), false))
      refuse(BadResponseType::badRequest, *wrong);
  }
  QSet<QString> changed;
  changed.swap(moneyChanged_);
  for (const QString& orderId : changed) {
    // An order that closes was already judged in the loop above, so it is not judged again as
    // merely changed.
    if (closing.contains(orderId)) continue;
    if (const std::optional<QString> wrong = OrderAmounts::disagreement(txn, orderId, Json::object(), true))
      refuse(BadResponseType::badRequest, *wrong);
  }
}

void ClosedOrderSeal::checkReferences(LocalTransaction& txn) {
  std::vector<Reference> written;
  written.swap(references_);
  for (const Reference& reference : written) {
    // A line and a payment both name their order in `orderid`.
    const Rows target =
        txn.rawQuery(QStringLiteral("SELECT orderid FROM ") + QLatin1String(reference.targetTable) +
                         QStringLiteral(" WHERE id = ? LIMIT 1"),
                     CoreServerFunctions::idArgs(reference.targetId));
    const QString owner = target.empty() ? QString() : sealText(target.front().value("orderid", Json()));
    if (!target.empty() && owner == reference.orderId) continue;
    // A refund order takes back lines and payments of the order it refunds.
    const bool takesBack = QLatin1String(reference.column) == QLatin1String("refuse_id") ||
                           QLatin1String(reference.column) == QLatin1String("parentid");
    if (takesBack && !owner.isEmpty() && owner == refundedOrder(txn, reference.orderId)) continue;
    refuse(BadResponseType::badRequest, reference.table + QLatin1Char(' ') + reference.rowId +
                                            QStringLiteral(": ") + QLatin1String(reference.column) +
                                            QLatin1Char(' ') + reference.targetId +
                                            QStringLiteral(" is no row of its order"));
  }
}
