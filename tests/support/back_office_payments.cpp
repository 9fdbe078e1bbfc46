/*
 * Answers searches over the payments stored in the simulated back office's database, and fills
 * that database with demo orders, payments and shifts. A search turns the client's condition texts
 * into SQL, picks the ids of the matching top-level payments, cuts out one page, and only then
 * loads the rows with their refunds, voids and order headers. The seeding methods write the linked
 * rows those searches join: headers, dish lines, payments and the details around them. They take
 * every date from one start moment through demoDayMoment, so they should all get the same moment
 * if their rows are to keep their distances from one another.
 */
#include "support/back_office_payments.h"

#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "support/back_office_account.h"
#include "support/back_office_orders.h"

namespace {

// Gives a JSON value as plain text whichever way the client typed it: the string "5" and the
// number 5 both become 5, and null becomes an empty text. Without the string case, dump() would
// leave quotes around the value.
QString paymentsText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_null()) return QString();
  return QString::fromStdString(value.dump());
}

// An absent key and a parent that is not an object both give an empty text, so callers can't tell
// them from a null or empty member.
QString paymentsMember(const Json& object, const char* key) {
  return object.is_object() && object.contains(key) ? paymentsText(object[key]) : QString();
}

// The demo's day is written by the hour of a day of service whose last event
// of today comes before kDemoDayLaidOutToHour. Started earlier than that, the
// whole layout moves back with the start, so that every row keeps its
// distance from the others and none is dated in hours still to come: a
// clock-out dated later than now would stand for the employee's newest event.
constexpr int kDemoDayLaidOutToHour = 16;
// Today's first event (a clock-in). Started so early that moving back would
// take it past midnight, today's events are drawn closer together instead,
// in their order, between midnight and the start: they stay today's, where
// the day's reports look for them.
constexpr int kDemoDayFirstHour = 7;

// Turns a place in the demo layout into a stored time text. Started at 14:00, everything moves
// back two hours, so an event laid out at 11:00 today is stored as 09:00. Started at 16:00 or
// later, nothing moves. The text has a space between date and time and fixed-width fields, so
// comparing two of them as texts also orders them in time.
std::string demoDayMoment(const QDateTime& now, int daysAgo, int hour, int minute) {
  const QDateTime laidOutTo(now.date(), QTime(kDemoDayLaidOutToHour, 0));
  // Seconds by which the start falls short of 16:00; the lower bound of zero keeps a late start
  // from pushing events forward.
  const qint64 back = std::max<qint64>(0, now.secsTo(laidOutTo));
  QDateTime moment = QDateTime(now.date().addDays(-daysAgo), QTime(hour, minute)).addSecs(-back);
  // The layout's length, nine hours from 07:00 to 16:00. A start before 09:00 leaves less room
  // than that since midnight, which is exactly when the plain move would carry the 07:00 event
  // into yesterday.
  const qint64 span = QDateTime(now.date(), QTime(kDemoDayFirstHour, 0)).secsTo(laidOutTo);
  const qint64 sinceMidnight = QDateTime(now.date(), QTime(0, 0)).secsTo(now);
  // Earlier days keep the plain move even then, as crossing midnight does them no harm. Their
  // latest event, at 23:00 yesterday, moves back by at most 16 hours and so stays ahead of
  // today's.
  if (daysAgo == 0 && back > 0 && sinceMidnight < span) {
    // Scales the distance to 16:00 by the share of the nine hours that is available. Started at
    // 06:00, the 11:00 event is five hours before the end, which shrinks to 3 h 20 min and gives
    // 02:40; the 07:00 event lands on midnight. An event laid out at 06:00 would fall to 23:20 of
    // the day before, so kDemoDayFirstHour must not be later than today's earliest event.
    const qint64 beforeEnd = QDateTime(now.date(), QTime(hour, minute)).secsTo(laidOutTo);
    moment = now.addSecs(-beforeEnd * sinceMidnight / span);
  }
  return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// MySQL compares a datetime column with an ISO text as times; SQLite would
// compare the texts, and "2026-01-15 10:00" sorts before "2026-01-15T00:00".
QString paymentsWithServerDates(QString sql) {
  // Matches only a whole double-quoted ISO text with seconds; one that ends in a zone suffix is
  // left as it is. The fraction is optional, and an unmatched group is put back as nothing.
  static const QRegularExpression iso(
      QStringLiteral("\"(\\d{4}-\\d{2}-\\d{2})T(\\d{2}:\\d{2}:\\d{2})(\\.\\d{1,6})?\""));
  // "2026-01-15T00:00:00" becomes '2026-01-15 00:00:00'. The single quotes matter too: SQLite
  // reads double quotes first as a column name, and single quotes as a text.
  sql.replace(iso, QStringLiteral("'\\1 \\2\\3'"));
  return BackOfficeOrders::withServerClock(std::move(sql));
}

// A table without a condition gets 1, which SQLite takes as true, so every row passes and the
// query keeps its shape. The brackets hold a text with its own OR together as one expression.
QString paymentsConditionOf(const Json& conditions, const char* key) {
  const QString text = paymentsWithServerDates(paymentsMember(conditions, key)).trimmed();
  return text.isEmpty() ? QStringLiteral("1") : QLatin1Char('(') + text + QLatin1Char(')');
}

// Failures are returned as an ordinary reply with these two members, not thrown, so handle()
// passes them on like any other answer.
Json paymentsError(const QString& message) {
  Json reply = Json::object();
  reply["error"] = "400";
  reply["message"] = message.toStdString();
  return reply;
}

}  // namespace

// An empty optional means the endpoint is not a payments search, which a caller can tell from a
// search that found nothing: that one still returns a reply, with an empty "data".
std::optional<Json> BackOfficePayments::handle(const QString& endpoint, const Json& body) const {
  if (endpoint == QLatin1String("orders/payments/search")) return search(body, false);
  if (endpoint == QLatin1String("orders/payments/search/voided")) return search(body, true);
  return std::nullopt;
}

// Works in two steps: one query finds and orders the ids of all matching top-level payments, then
// the rows of the asked page are loaded one payment at a time. Paging therefore counts payments,
// and a page can hold more rows than pageSize_ because refunds and voids come along with their
// parent.
Json BackOfficePayments::search(const Json& body, bool voided) const {
  const Json conditions = body.is_object() && body.contains("condition") ? body["condition"] : Json::object();
  // Each condition runs in a subquery over its own table, so the client can write bare column
  // names such as id or mark_deleted that both tables have; in the joined query they would be
  // ambiguous. A payment whose order row is absent drops out through the join. Both texts go into
  // a single arg() call, which replaces in one pass: with chained calls, a "%2" inside the first
  // condition, as in LIKE '%2%', would be replaced as well.
  QString sql =
      QStringLiteral(
          "SELECT p.id FROM t_order_price_type p JOIN d_order d ON d.id = p.orderid "
          "WHERE coalesce(p.parentid, '0') = '0' AND p.id IN (SELECT id FROM t_order_price_type WHERE %1) "
          "AND d.id IN (SELECT id FROM d_order WHERE %2)")
          .arg(paymentsConditionOf(conditions, "t_order_price_type"),
               paymentsConditionOf(conditions, "d_order"));
  // Voided means that the payment and its children, tips included, cancel out: 33.00 and -33.00
  // match, while 60.00 with -20.00 and -15.00 leaves 25.00 and does not. The operation type is not
  // looked at, so refunds that add up to the full amount count too. The tolerance absorbs
  // floating-point error, and the EXISTS keeps out a zero payment that has no children.
  if (voided) {
    sql += QStringLiteral(
        " AND abs(CAST(p.sum AS REAL) + CAST(coalesce(p.tip_amount, 0) AS REAL) + (SELECT "
        "coalesce(sum(CAST(c.sum AS REAL) + CAST(coalesce(c.tip_amount, 0) AS REAL)), 0) FROM "
        "t_order_price_type c "
        "WHERE c.parentid = p.id)) < 0.000001 AND EXISTS (SELECT 1 FROM t_order_price_type c WHERE "
        "c.parentid = p.id)");
  }
  QStringList order;
  const QStringList columns = account_.columns(QStringLiteral("t_order_price_type"));
  if (body.is_object() && body.contains("sort") && body["sort"].is_array()) {
    for (const Json& entry : body["sort"]) {
      QStringList words = paymentsText(entry).split(QLatin1Char(' '), Qt::SkipEmptyParts);
      // An entry has to be a column and a direction, such as "`dt` desc". Anything with another
      // number of words is skipped without an error, unlike an unknown column or direction below.
      if (words.size() != 2) continue;
      QString column = words[0];
      if (column.startsWith(QLatin1Char('`')) && column.endsWith(QLatin1Char('`')))
        column = column.mid(1, column.size() - 2);
      const QString direction = words[1].toLower();
      // Column and direction become part of the SQL text, since neither can be a bound parameter.
      // So the name must be one of the table's own columns and the direction one of the two words,
      // or the whole search is answered with an error.
      if (!columns.contains(column) ||
          (direction != QLatin1String("asc") && direction != QLatin1String("desc"))) {
        return paymentsError(QStringLiteral("Unknown sort ") + paymentsText(entry));
      }
      // Amounts are compared as numbers, because as texts "9.00" would sort after "18.00".
      const bool numeric = column == QLatin1String("sum") || column == QLatin1String("tip_amount");
      order << (numeric ? QStringLiteral("CAST(p.%1 AS REAL) %2") : QStringLiteral("p.%1 %2"))
                   .arg(column, direction);
    }
  }
  // The last sort key settles ties, such as two refunds of the same minute. Without it their order
  // would be open, and a payment could turn up on two pages or on none.
  order << QStringLiteral("p.rowid");
  Json ids;
  // The client's condition texts appear only in this query, so a mistake in them surfaces here and
  // is answered with the database's own message.
  try {
    ids = account_.run(sql + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")), Json::array(),
                       true);
  } catch (const std::exception& e) {
    return paymentsError(QString::fromUtf8(e.what()));
  }
  // Pages count from zero. A missing page, or one that is not a number, gives the first; one past
  // the end gives empty "data" with the usual "lastPage".
  const int page = body.is_object() && body.contains("page") ? paymentsText(body["page"]).toInt() : 0;
  Json data = Json::array();
  // Puts the payment's order header into the row as "d_order". Each row is looked up by its own
  // orderid, and one without a stored order gets an empty object, so the member is always there.
  const auto withHeader = [&](Json row) {
    const Json headers = account_.run(QStringLiteral("SELECT * FROM d_order WHERE id = ?"),
                                      Json::array({paymentsMember(row, "orderid").toStdString()}));
    row["d_order"] = headers.empty() ? Json::object() : headers[0];
    return row;
  };
  for (int i = page * pageSize_; i < static_cast<int>(ids.size()) && i < (page + 1) * pageSize_; ++i) {
    const std::string id = paymentsText(ids[static_cast<size_t>(i)]["id"]).toStdString();
    for (const Json& row :
         account_.run(QStringLiteral("SELECT * FROM t_order_price_type WHERE id = ?"), Json::array({id}))) {
      data.push_back(withHeader(row));
    }
    // Children follow directly after their parent in the order they were stored. The client's
    // conditions are not applied to them, so a refund is returned with its payment even if it
    // would not match by itself. Only one level is read: a child's own children would not appear.
    for (const Json& child :
         account_.run(QStringLiteral("SELECT * FROM t_order_price_type WHERE parentid = ? ORDER BY rowid"),
                      Json::array({id}))) {
      data.push_back(withHeader(child));
    }
  }
  Json reply = Json::object();
  // Index of the last page, rounded up and counted from zero. With 50 to a page, 101 payments give
  // 150 / 50 - 1 = 2, and 50 payments give 0. No payments would give -1, which is raised to 0.
  reply["lastPage"] = std::max(0, (static_cast<int>(ids.size()) + pageSize_ - 1) / pageSize_ - 1);
  reply["data"] = data;
  return reply;
}

namespace {

// One line of a seeded order, as the order screen stores a dish it sold:
// the menu's item and price, its sum and what it sells for.
struct SeededLine {
  const char* id;
  const char* order;
  const char* item;
  const char* name;
  const char* price;
  const char* quantity;
  // Written out, not calculated: it has to equal price times quantity (24.00 times 2 is 48.00),
  // and the sums of one order's lines have to add up to that order's total.
  const char* sum;
};

// All lines of one call share the employee and the time, so lines of different orders need
// separate calls. With no discount or service charge, "salesum" is simply the line's sum.
Json seededLines(std::initializer_list<SeededLine> lines, const std::string& employee, const std::string& at) {
  Json rows = Json::array();
  for (const SeededLine& l : lines) {
    rows.push_back({{"id", l.id},
                    {"parentid", "0"},
                    {"name", l.name},
                    {"label", ""},
                    {"orderid", l.order},
                    {"refuse_id", "0"},
                    {"note", ""},
                    {"itemid", l.item},
                    {"quantity", l.quantity},
                    {"unit_quantity", "1"},
                    {"dt", at},
                    {"printerid", "1"},
                    {"printed", "2"},
                    {"print_priority", "0"},
                    {"mark_deleted", "0"},
                    {"employeeid", employee},
                    {"price", l.price},
                    {"sum", l.sum},
                    {"servicepercent", "0"},
                    {"servicesum", "0"},
                    {"discountpercent", "0"},
                    {"discountamount", "0"},
                    {"discountsum", "0"},
                    {"salesum", l.sum},
                    {"isgroup", "0"},
                    {"cooking_priority", "0"},
                    {"dtedit", at}});
  }
  return rows;
}

}  // namespace

// Seeds seven closed orders with their lines and payments, one case of each kind a payments list
// has to show: tipped, cash, partly refunded, voided, of a deleted type, and in a closed batch.
// The tables are tied together only by the ids written here, so changing one means changing every
// row that refers to it.
void BackOfficePayments::seedDemo(BackOfficeAccount& account, const QDateTime& now) {
  const auto at = [&](int daysAgo, int hour, int minute) { return demoDayMoment(now, daysAgo, hour, minute); };
  // Builds the JSON text by joining strings without escaping, so the number must not contain
  // quotes or backslashes.
  const auto card = [](const char* number) {
    return std::string("{\"valorTerminal\":{\"sale\":{\"cardNumber\":\"") + number +
           "\",\"paymentDeviceId\":\"7\",\"operation\":\"sale\"}}}";
  };
  struct Order {
    const char* id;
    const char* idout;
    const char* employee;
    const char* table;
    int daysAgo;
    // Opened an hour or more before its first payment below, and closed a
    // few minutes after its last one.
    int openHour;
    int closeHour;
    // What its lines come to, which its sale payment settles.
    const char* total;
  };
  // Totals leave out tips: the first order comes to 24.00 + 18.50 = 42.50, and the 6.00 tip stands
  // only in its payment. A change to a total has to be made in the lines and in the sale payment
  // as well.
  const Order orders[] = {
      {"880000000001", "101", "1", "101", 0, 10, 11, "42.50"}, {"880000000002", "102", "2", "102", 0, 12, 13, "18.00"},
      {"880000000003", "103", "1", "103", 1, 18, 19, "25.00"}, {"880000000004", "104", "3", "101", 1, 19, 21, "60.00"},
      {"880000000005", "105", "2", "102", 2, 11, 12, "33.00"}, {"880000000006", "106", "1", "104", 3, 17, 18, "12.00"},
      {"880000000007", "107", "3", "101", 5, 13, 14, "27.00"}};
  const SeededLine lines[] = {
      {"880000000301", "880000000001", "2012", "Ribeye steak", "24.00", "1", "24.00"},
      {"880000000302", "880000000001", "2011", "Grilled salmon", "18.50", "1", "18.50"},
      {"880000000303", "880000000002", "2008", "Cheeseburger", "12.50", "1", "12.50"},
      {"880000000304", "880000000002", "2021", "Apple pie", "5.50", "1", "5.50"},
      {"880000000305", "880000000003", "2016", "Club sandwich", "10.50", "1", "10.50"},
      {"880000000306", "880000000003", "2013", "Chicken curry", "14.50", "1", "14.50"},
      {"880000000307", "880000000004", "2012", "Ribeye steak", "24.00", "2", "48.00"},
      {"880000000308", "880000000004", "2022", "Panna cotta", "6.00", "2", "12.00"},
      {"880000000309", "880000000005", "2009", "Margherita pizza", "11.00", "3", "33.00"},
      {"880000000310", "880000000006", "2006", "Hummus plate", "6.00", "2", "12.00"},
      {"880000000311", "880000000007", "2011", "Grilled salmon", "18.50", "1", "18.50"},
      {"880000000312", "880000000007", "2005", "Calamari", "8.50", "1", "8.50"},
  };
  Json headers = Json::array();
  Json orderLines = Json::array();
  for (const Order& o : orders) {
    for (const SeededLine& l : lines) {
      // Wrapped in std::string to compare the characters; two const char* would be compared by
      // address. The line is built by itself because it takes the employee and opening time of its
      // order, and the result's first row is that line. A line naming an order that is not listed
      // would be dropped silently.
      if (std::string(l.order) == o.id)
        orderLines.push_back(seededLines({l}, o.employee, at(o.daysAgo, o.openHour, 0))[0]);
    }
    headers.push_back({{"id", o.id},
                       {"subtotal", o.total},
                       {"totalsum", o.total},
                       {"discountsum", "0"},
                       {"idout", o.idout},
                       {"employeeid", o.employee},
                       {"objectid", o.table},
                       {"order_type", "1"},
                       {"idautomated_point", "1"},
                       {"wpid", "1"},
                       {"creationdt", at(o.daysAgo, o.openHour, 0)},
                       {"closed", "1"},
                       {"dtclose", at(o.daysAgo, o.closeHour, 5)},
                       {"mark_deleted", "0"},
                       {"dtedit", at(o.daysAgo, o.openHour, 0)}});
  }
  account.putRows(QStringLiteral("d_order"), headers);
  account.putRows(QStringLiteral("t_order"), orderLines);
  struct Payment {
    const char* id;
    const char* order;
    const char* type;
    // Negative for a refund or void, so that a payment and its children can simply be added up, as
    // the voided search does.
    const char* sum;
    const char* tipId;
    const char* tip;
    // "0" for a payment that stands by itself, otherwise the id of the payment it takes back. The
    // search lists only the former and finds the latter through this column.
    const char* parent;
    const char* operation;
    int daysAgo;
    int hour;
    std::string data;
  };
  const Payment payments[] = {
      // A card payment with a tip, and an untipped one.
      {"880000000101", "880000000001", "2", "42.50", "1", "6.00", "0", "0", 0, 11, card("4111111111111111")},
      {"880000000102", "880000000002", "2", "18.00", "0", "0", "0", "0", 0, 13, card("5500000000000004")},
      // Cash.
      {"880000000103", "880000000003", "1", "25.00", "0", "0", "0", "0", 1, 19, "{}"},
      // A card payment refunded by two partial refunds.
      {"880000000104", "880000000004", "2", "60.00", "0", "0", "0", "0", 1, 20, card("4000056655665556")},
      {"880000000105", "880000000004", "2", "-20.00", "0", "0", "880000000104", "1", 1, 21,
       card("4000056655665556")},
      {"880000000106", "880000000004", "2", "-15.00", "0", "0", "880000000104", "1", 1, 21,
       card("4000056655665556")},
      // A voided card payment.
      {"880000000107", "880000000005", "2", "33.00", "0", "0", "0", "0", 2, 12, card("378282246310005")},
      {"880000000108", "880000000005", "2", "-33.00", "0", "0", "880000000107", "2", 2, 12,
       card("378282246310005")},
      // A payment type deleted since.
      {"880000000109", "880000000006", "4", "12.00", "0", "0", "0", "0", 3, 18, "{}"},
      // A card payment whose batch has been closed since.
      {"880000000110", "880000000007", "2", "27.00", "0", "0", "0", "0", 5, 14, card("6011000990139424")},
  };
  Json rows = Json::array();
  for (const Payment& p : payments) {
    // Only payments of type "2" name a device. The one from five days ago belongs to device 8,
    // whose batch is closed further down, and the others to device 7. The choice goes by the day
    // alone, so another type "2" payment added five days back would land in the closed batch too.
    const bool onDevice = std::string(p.type) == "2";
    rows.push_back({{"id", p.id},
                    {"orderid", p.order},
                    {"pricetypeid", p.type},
                    {"sum", p.sum},
                    {"tip_id", p.tipId},
                    {"tip_amount", p.tip},
                    {"parentid", p.parent},
                    {"operation_type", p.operation},
                    {"payment_data", p.data},
                    {"payment_device_id", onDevice ? (p.daysAgo == 5 ? "8" : "7") : "0"},
                    {"dt", at(p.daysAgo, p.hour, 0)},
                    {"mark_deleted", "0"},
                    {"dtedit", at(p.daysAgo, p.hour, 0)}});
  }
  account.putRows(QStringLiteral("t_order_price_type"), rows);
  // Marked as deleted but still stored, so the type "4" of the 12.00 payment above can still be
  // resolved to a name.
  account.putRows(QStringLiteral("s_types_of_payment"), Json::array({{{"id", "4"},
                                                                      {"parentid", "0"},
                                                                      {"isgroup", "0"},
                                                                      {"name", "Voucher"},
                                                                      {"dtedit", at(4, 9, 0)},
                                                                      {"mark_deleted", "1"}}}));
  // Device 8 closed its batch the day after its payment.
  account.putRows(QStringLiteral("r_table_details"), Json::array({{{"id", "880000000201"},
                                                                   {"table_name", "s_payment_devices"},
                                                                   {"table_row_id", "8"},
                                                                   {"key_name", "close_batch"},
                                                                   {"key_value", "{}"},
                                                                   {"dtcreate", at(4, 23, 0)},
                                                                   {"dtedit", at(4, 23, 0)},
                                                                   {"mark_deleted", "0"}}}));
}

// Adds one more employee with a paid order, and a signature detail for an order that seedDemo
// writes. That detail has an order to point to only if both have run on the same account. Number
// 108 continues the 101 to 107 used there.
void BackOfficePayments::seedDemoExtras(BackOfficeAccount& account, const QDateTime& now) {
  const auto at = [&](int daysAgo, int hour, int minute) { return demoDayMoment(now, daysAgo, hour, minute); };
  const auto card = [](const char* number) {
    return std::string("{\"valorTerminal\":{\"sale\":{\"cardNumber\":\"") + number +
           "\",\"paymentDeviceId\":\"7\",\"operation\":\"sale\"}}}";
  };
  account.putRows(QStringLiteral("s_employee"), Json::array({{{"id", "34001"},
                                                              {"parentid", "0"},
                                                              {"isgroup", "0"},
                                                              {"mark_deleted", "0"},
                                                              {"name", "Lena"},
                                                              {"fio", "Lena Novak"},
                                                              {"position", "0"},
                                                              {"dtedit", at(4, 9, 0)}}}));
  account.putRows(QStringLiteral("d_order"), Json::array({{{"id", "34001"},
                                                           {"idout", "108"},
                                                           {"employeeid", "34001"},
                                                           {"objectid", "103"},
                                                           {"subtotal", "14.00"},
                                                           {"totalsum", "14.00"},
                                                           {"discountsum", "0"},
                                                           {"order_type", "1"},
                                                           {"idautomated_point", "1"},
                                                           {"wpid", "1"},
                                                           {"creationdt", at(0, 9, 0)},
                                                           {"closed", "1"},
                                                           {"dtclose", at(0, 9, 35)},
                                                           {"mark_deleted", "0"},
                                                           {"dtedit", at(0, 9, 0)}}}));
  // The lines come to 6.00 + 8.00 = 14.00, the amount of both the header and the payment. The
  // payment at 09:30 lies between the opening at 09:00 and the closing at 09:35, an order that
  // also holds when the day is drawn together.
  account.putRows(QStringLiteral("t_order"),
                  seededLines({{"34301", "34001", "2022", "Panna cotta", "6.00", "1", "6.00"},
                               {"34302", "34001", "2003", "Garlic bread", "4.00", "2", "8.00"}},
                              "34001", at(0, 9, 0)));
  account.putRows(QStringLiteral("t_order_price_type"),
                  Json::array({{{"id", "34101"},
                                {"orderid", "34001"},
                                {"pricetypeid", "2"},
                                {"sum", "14.00"},
                                {"tip_id", "0"},
                                {"tip_amount", "0"},
                                {"parentid", "0"},
                                {"operation_type", "0"},
                                {"payment_data", card("4242424242424242")},
                                {"payment_device_id", "7"},
                                {"dt", at(0, 9, 30)},
                                {"mark_deleted", "0"},
                                {"dtedit", at(0, 9, 30)}}}));
  // Tied to its order by table name and row id, not by a column of d_order, which is also how the
  // closed batch of a device is recorded.
  account.putRows(QStringLiteral("r_table_details"),
                  Json::array({{{"id", "34201"},
                                {"table_name", "d_order"},
                                {"table_row_id", "880000000001"},
                                {"key_name", "payment.signature"},
                                {"key_value", "https://demo.velmar.test/signatures/880000000101.png"},
                                {"dtcreate", at(0, 11, 0)},
                                {"dtedit", at(0, 11, 0)},
                                {"mark_deleted", "0"}}}));
}

// Writes clock events for three employees, then one paid order for employee 3. That order opens at
// 07:30, after the employee's clock-in at 07:00, so it falls within the running shift.
void BackOfficePayments::seedDemoShifts(BackOfficeAccount& account, const QDateTime& now) {
  const auto at = [&](int daysAgo, int hour, int minute) { return demoDayMoment(now, daysAgo, hour, minute); };
  struct Clock {
    const char* id;
    const char* employee;
    const char* role;
    const char* name;
    int daysAgo;
    int hour;
  };
  // Today's events set the bounds of demoDayMoment: the earliest is at 07:00 and the latest at
  // 15:00, before 16:00. One outside these hours needs the two constants changed as well. Employee
  // 3 has no clock-out today and so is still at work, while employees 1 and 2 have finished.
  const Clock clocks[] = {
      {"881000000001", "1", "3", "clockin", 0, 8},   {"881000000008", "1", "3", "clockout", 0, 12},
      {"881000000002", "2", "1", "clockin", 0, 9},   {"881000000003", "2", "1", "clockout", 0, 15},
      {"881000000004", "3", "2", "clockin", 1, 10},  {"881000000005", "3", "2", "clockout", 1, 23},
      {"881000000009", "3", "2", "clockin", 0, 7},   {"881000000006", "2", "1", "clockin", 2, 10},
      {"881000000007", "2", "1", "clockout", 2, 16},
  };
  Json rows = Json::array();
  for (const Clock& c : clocks) {
    // The state follows from the event's name: "1" for a clock-in, "0" for anything else.
    rows.push_back({{"id", c.id},
                    {"id_employee", c.employee},
                    {"roleid", c.role},
                    {"name", c.name},
                    {"dt", at(c.daysAgo, c.hour, 0)},
                    {"state", std::string(c.name) == "clockin" ? "1" : "0"},
                    {"event", "0"},
                    {"parentid", "0"},
                    {"isgroup", "0"},
                    {"mark_deleted", "0"},
                    {"dtedit", at(c.daysAgo, c.hour, 0)}});
  }
  account.putRows(QStringLiteral("d_urv_transactions"), rows);
  // Mei's card payment of this morning, taken on the demo pin pad, so that
  // its refund and void reach a terminal that knows it.
  account.putRows(QStringLiteral("d_order"), Json::array({{{"id", "881100"},
                                                           {"idout", "109"},
                                                           {"employeeid", "3"},
                                                           {"objectid", "101"},
                                                           {"order_type", "1"},
                                                           {"idautomated_point", "1"},
                                                           {"wpid", "1"},
                                                           {"totalsum", "16.00"},
                                                           {"subtotal", "16.00"},
                                                           {"discountsum", "0"},
                                                           {"creationdt", at(0, 7, 30)},
                                                           {"closed", "1"},
                                                           {"dtclose", at(0, 7, 35)},
                                                           {"mark_deleted", "0"},
                                                           {"dtedit", at(0, 7, 30)}}}));
  account.putRows(QStringLiteral("t_order"),
                  seededLines({{"881201", "881100", "2016", "Club sandwich", "10.50", "1", "10.50"},
                               {"881202", "881100", "2021", "Apple pie", "5.50", "1", "5.50"}},
                              "3", at(0, 7, 30)));
  // The device id stands twice, inside payment_data and in payment_device_id, and the amount three
  // times, as 16.00 in two columns and as a number in the JSON. Nothing here derives one from
  // another, so they have to be changed together.
  account.putRows(
      QStringLiteral("t_order_price_type"),
      Json::array({{{"id", "881101"},
                    {"orderid", "881100"},
                    {"pricetypeid", "2"},
                    {"sum", "16.00"},
                    {"sum_client", "16.00"},
                    {"tip_id", "0"},
                    {"tip_amount", "0"},
                    {"parentid", "0"},
                    {"operation_type", "0"},
                    {"payment_data", "{\"neteviaPinPad\":{\"sale\":{\"pan\":\"**4242\",\"cardSystem\":0,"
                                     "\"platformReferenceNumber\":"
                                     "\"DEMO-881101\",\"amount\":16.0,\"paymentDeviceId\":\"9100\",\"operation\":"
                                     "\"sale\"}}}"},
                    {"payment_device_id", "9100"},
                    {"type_card", "VISA"},
                    {"dt", at(0, 7, 30)},
                    {"mark_deleted", "0"},
                    {"dtedit", at(0, 7, 30)}}}));
}
