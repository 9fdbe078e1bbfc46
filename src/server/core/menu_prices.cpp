#include "server/core/menu_prices.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "core/json/json.h"
#include "core/money/decimal_extension.h"
#include "server/core/order_amounts.h"

namespace {

QString menuText(const Json& row, const char* key) {
  const auto found = row.find(key);
  if (found == row.end() || found->is_null()) return QString();
  return json::textForm(*found).trimmed();
}

std::optional<double> menuNumber(const Json& row, const char* key) {
  const auto found = row.find(key);
  if (found == row.end() || found->is_null()) return std::nullopt;
  if (found->is_number()) return found->get<double>();
  bool ok = false;
  const double value = json::textForm(*found).trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool namesNothing(const QString& id) {
  return id.isEmpty() || id == QLatin1String("0") || id == QLatin1String("null");
}

Json oneArg(const QString& value) {
  Json args = Json::array();
  args.push_back(json::utf8(value));
  return args;
}

class MenuOf {
 public:
  explicit MenuOf(LocalTransaction& txn) : txn_(txn) {}

  bool hasColumn(const QString& table, const char* column) {
    const Rows rows = txn_.rawQuery(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE name = ?"),
                                    Json::array({json::utf8(table), column}));
    return !rows.empty();
  }

  std::optional<Json> liveItem(const QString& id) {
    const QString live = hasColumn(QStringLiteral("s_items"), "mark_deleted")
                             ? QStringLiteral(" AND CAST(coalesce(mark_deleted, 0) AS TEXT) != '1'")
                             : QString();
    const Rows rows =
        txn_.rawQuery(QStringLiteral("SELECT * FROM s_items WHERE id = ?") + live + QStringLiteral(" LIMIT 1"),
                      oneArg(id));
    if (rows.empty()) return std::nullopt;
    return rows.front();
  }

  // The prices other tables give the item: its menu entries' and its time
  // prices.
  std::vector<double> otherPrices(const QString& item) {
    std::vector<double> prices;
    for (const QString& table : {QStringLiteral("t_menu_items"), QStringLiteral("t_time_price_items")}) {
      if (!hasColumn(table, "itemid") || !hasColumn(table, "price")) continue;
      for (const Json& row :
           txn_.rawQuery(QStringLiteral("SELECT price FROM ") + table + QStringLiteral(" WHERE itemid = ?"), oneArg(item))) {
        if (const std::optional<double> price = menuNumber(row, "price")) prices.push_back(*price);
      }
    }
    return prices;
  }

  // The factor of the sales point's price increase, as the terminal reads
  // it: 1 + the percent of its first row; 1 without one or when it is no
  // number.
  double increaseFactor(const QString& salesPoint) {
    if (!hasColumn(QStringLiteral("c_base_config"), "key_name")) return 1;
    const Rows rows = txn_.rawQuery(
        QStringLiteral("SELECT key_value FROM c_base_config WHERE key_name = 'increase_price_percent' AND ap_id = ? "
                       "AND CAST(coalesce(mark_deleted, 0) AS TEXT) != '1' LIMIT 1"),
        oneArg(salesPoint));
    if (rows.empty()) return 1;
    const std::optional<double> percent = menuNumber(rows.front(), "key_value");
    return percent ? 1 + *percent / 100 : 1;
  }

  std::optional<Json> heldLine(const QString& id) {
    if (namesNothing(id)) return std::nullopt;
    const Rows rows = txn_.rawQuery(QStringLiteral("SELECT itemid, price FROM t_order WHERE id = ? LIMIT 1"), oneArg(id));
    if (rows.empty()) return std::nullopt;
    return rows.front();
  }

 private:
  LocalTransaction& txn_;
};

}  // namespace

namespace MenuPrices {

std::optional<QString> lineDisagreement(LocalTransaction& txn, const Line& line, bool mayChangePrice) {
  MenuOf menu(txn);
  const std::optional<Json> held = menu.heldLine(line.id);
  const bool sendsItem = line.sent.contains("itemid");
  const QString item = sendsItem ? menuText(line.sent, "itemid") : (held ? menuText(*held, "itemid") : QString());
  const QString parent = line.sent.contains("parentid") ? menuText(line.sent, "parentid") : QString();
  if (!namesNothing(parent) && parent != line.id) return std::nullopt;
  if (namesNothing(item)) return std::nullopt;

  const QString what = QStringLiteral("t_order ") + line.id + QStringLiteral(": ");
  const bool itemChanged = !held || (sendsItem && item != menuText(*held, "itemid"));
  const std::optional<Json> stored = menu.liveItem(item);
  if (itemChanged && !stored) return what + QStringLiteral("the item ") + item + QStringLiteral(" is no item of the menu");

  const std::optional<double> sentPrice = menuNumber(line.sent, "price");
  const std::optional<double> heldPrice = held ? menuNumber(*held, "price") : std::nullopt;
  const int digits = OrderAmounts::moneyDigits();
  const double unit = std::pow(10.0, -digits) * 1.0001;
  const auto same = [unit](double a, double b) { return std::fabs(a - b) <= unit; };
  if (held && !itemChanged && (!sentPrice || (heldPrice && same(*sentPrice, *heldPrice)))) return std::nullopt;
  if (mayChangePrice || !stored) return std::nullopt;
  const double price = std::fabs(sentPrice.value_or(heldPrice.value_or(0)));

  // A refund or a void line repeats the price of the line it names.
  if (const std::optional<Json> refused = menu.heldLine(menuText(line.sent, "refuse_id"))) {
    const std::optional<double> was = menuNumber(*refused, "price");
    if (menuText(*refused, "itemid") == item && was && same(std::fabs(*was), price)) return std::nullopt;
  }
  std::vector<double> prices = menu.otherPrices(item);
  const std::optional<double> own = menuNumber(*stored, "price");
  if (own && *own == -1) return std::nullopt;
  if (own) prices.push_back(*own);
  const double factor = menu.increaseFactor(line.salesPoint);
  for (const double menuPrice : prices) {
    if (same(price, std::fabs(menuPrice)) ||
        same(price, std::fabs(DecimalExtension::correctTo(menuPrice * factor, digits))))
      return std::nullopt;
  }
  return what + QStringLiteral("the price ") + QString::number(price, 'f', digits) +
         QStringLiteral(" is not the menu's ") + QString::number(own.value_or(0), 'f', digits) +
         QStringLiteral(" and only an employee with the right to change prices sets another");
}

}  // namespace MenuPrices
