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

  // The prices other tables give the item: its menu entries', its time
  // prices, and those of the modifiers it stands for (a modifier line names
  // the modifier's item), alone or with the price of their group as the
  // kiosk adds it.
  std::vector<double> otherPrices(const QString& item) {
    std::vector<double> prices;
    for (const QString& table : {QStringLiteral("t_menu_items"), QStringLiteral("t_time_price_items")}) {
      if (!hasColumn(table, "itemid") || !hasColumn(table, "price")) continue;
      for (const Json& row :
           txn_.rawQuery(QStringLiteral("SELECT price FROM ") + table + QStringLiteral(" WHERE itemid = ?"), oneArg(item))) {
        if (const std::optional<double> price = menuNumber(row, "price")) prices.push_back(*price);
      }
    }
    if (!hasModifiers()) return prices;
    for (const Json& row : txn_.rawQuery(
             QStringLiteral("SELECT m.price AS price, g.price AS groupprice FROM s_modifier m LEFT JOIN s_modifier g "
                            "ON g.id = m.parentid WHERE m.modifier_id = ? AND ") + liveModifier(QStringLiteral("m")),
             oneArg(item))) {
      const std::optional<double> price = menuNumber(row, "price");
      if (!price) continue;
      prices.push_back(*price);
      if (const std::optional<double> group = menuNumber(row, "groupprice")) prices.push_back(*price + *group);
    }
    return prices;
  }

  // Whether a live modifier stands for the item.
  bool isModifier(const QString& item) {
    if (!hasModifiers()) return false;
    return !txn_
                .rawQuery(QStringLiteral("SELECT 1 FROM s_modifier m WHERE m.modifier_id = ? AND ") +
                              liveModifier(QStringLiteral("m")) + QStringLiteral(" LIMIT 1"),
                          oneArg(item))
                .empty();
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
    const Rows rows = txn_.rawQuery(QStringLiteral("SELECT * FROM t_order WHERE id = ? LIMIT 1"), oneArg(id));
    if (rows.empty()) return std::nullopt;
    return rows.front();
  }

  // The order the order `orderId` refunds; empty for none.
  QString refundedOrder(const QString& orderId) {
    const Rows rows = txn_.rawQuery(QStringLiteral("SELECT parentid FROM d_order WHERE id = ? LIMIT 1"), oneArg(orderId));
    const QString parent = rows.empty() ? QString() : menuText(rows.front(), "parentid");
    return namesNothing(parent) ? QString() : parent;
  }

  // How much of the line `sold` is left to refund, `line` of the order
  // `orderId` aside: its quantity less what its voids took back and what
  // the finished refunds (and the other lines of this one) gave back.
  double leftToRefund(const Json& sold, const QString& line, const QString& orderId) {
    double left = menuNumber(sold, "quantity").value_or(0);
    const Json args = Json::array({json::utf8(menuText(sold, "id")), json::utf8(line), json::utf8(orderId),
                                   json::utf8(menuText(sold, "orderid"))});
    const Rows taken = txn_.rawQuery(
        QStringLiteral("SELECT t.quantity AS quantity, t.price AS price, t.orderid AS orderid FROM t_order t "
                       "JOIN d_order o ON o.id = t.orderid WHERE t.refuse_id = ? AND t.id <> ? "
                       "AND CAST(coalesce(t.mark_deleted, 0) AS TEXT) != '1' "
                       "AND CAST(coalesce(o.mark_deleted, 0) AS TEXT) != '1' "
                       "AND (t.orderid = ? OR t.orderid = ? OR CAST(o.closed AS TEXT) = '1')"),
        args);
    for (const Json& row : taken) {
      const double quantity = menuNumber(row, "quantity").value_or(0);
      const double price = menuNumber(row, "price").value_or(0);
      // A void in the sold order counts back by its quantity; a refund
      // elsewhere by its count at the negative price.
      if (menuText(row, "orderid") == menuText(sold, "orderid") && price >= 0)
        left += quantity;
      else if (price < 0)
        left -= std::fabs(quantity);
    }
    return left;
  }

 private:
  bool hasModifiers() {
    if (!modifiers_) modifiers_ = hasColumn(QStringLiteral("s_modifier"), "modifier_id") &&
                                  hasColumn(QStringLiteral("s_modifier"), "price");
    return *modifiers_;
  }
  QString liveModifier(const QString& alias) {
    return hasColumn(QStringLiteral("s_modifier"), "mark_deleted")
               ? QStringLiteral("CAST(coalesce(") + alias + QStringLiteral(".mark_deleted, 0) AS TEXT) != '1'")
               : QStringLiteral("1");
  }

  LocalTransaction& txn_;
  std::optional<bool> modifiers_;
};

// A line at a negative price gives back what a line of the order it
// refunds sold: it names that line, its item and its price, and no more of
// it than is left to refund.
std::optional<QString> refundDisagreement(MenuOf& menu, const MenuPrices::Line& line, const QString& refuseId,
                                          const QString& item, double price, double quantity, double unit) {
  const QString what = QStringLiteral("t_order ") + line.id + QStringLiteral(": ");
  const std::optional<Json> sold = menu.heldLine(refuseId);
  const QString refunded = menu.refundedOrder(line.orderId);
  if (!sold || refunded.isEmpty() || menuText(*sold, "orderid") != refunded)
    return what + QStringLiteral("a negative price refunds a line of the order its order refunds");
  const double soldPrice = menuNumber(*sold, "price").value_or(0);
  if ((!item.isEmpty() && menuText(*sold, "itemid") != item) || soldPrice <= 0 ||
      std::fabs(soldPrice + price) > unit)
    return what + QStringLiteral("the refund price ") + QString::number(price, 'f', OrderAmounts::moneyDigits()) +
           QStringLiteral(" is not that of the line it refunds");
  if (!(quantity > 0) || quantity > menu.leftToRefund(*sold, line.id, line.orderId) + 1e-6)
    return what + QStringLiteral("the refund of ") + QString::number(quantity) +
           QStringLiteral(" is more than is left of the line it refunds");
  return std::nullopt;
}

}  // namespace

namespace MenuPrices {

std::optional<QString> lineDisagreement(LocalTransaction& txn, const Line& line, bool mayChangePrice) {
  MenuOf menu(txn);
  const std::optional<Json> held = menu.heldLine(line.id);
  // What the line holds once the request is stored.
  const auto value = [&](const char* key) {
    if (line.sent.contains(key)) return menuText(line.sent, key);
    return held ? menuText(*held, key) : QString();
  };
  const QString item = value("itemid");
  const bool itemChanged = !held || (line.sent.contains("itemid") && item != menuText(*held, "itemid"));
  const std::optional<double> sentPrice = menuNumber(line.sent, "price");
  const std::optional<double> heldPrice = held ? menuNumber(*held, "price") : std::nullopt;
  const int digits = OrderAmounts::moneyDigits();
  const double unit = std::pow(10.0, -digits) * 1.0001;
  const auto same = [unit](double a, double b) { return std::fabs(a - b) <= unit; };
  const double signedPrice = sentPrice.value_or(heldPrice.value_or(0));
  const bool priceKept = held && !itemChanged && (!sentPrice || (heldPrice && same(*sentPrice, *heldPrice)));

  // A refund is held to what it refunds whoever writes it.
  if (signedPrice < 0) {
    const bool changes = !priceKept || line.sent.contains("quantity") || line.sent.contains("refuse_id");
    if (!changes) return std::nullopt;
    return refundDisagreement(menu, line, value("refuse_id"), item, signedPrice,
                              value("quantity").toDouble(), unit);
  }
  if (priceKept) return std::nullopt;

  const QString what = QStringLiteral("t_order ") + line.id + QStringLiteral(": ");
  const double price = std::fabs(signedPrice);
  // A void line repeats the price of the line it names, whatever the menu
  // says of its item now.
  if (const std::optional<Json> refused = menu.heldLine(value("refuse_id"))) {
    const std::optional<double> was = menuNumber(*refused, "price");
    if (menuText(*refused, "itemid") == item && was && same(std::fabs(*was), price)) return std::nullopt;
  }
  // A line that names nothing of the menu has no price of the menu. A
  // modifier line of a modifier that stands for no item goes with its line.
  if (namesNothing(item)) {
    const QString parent = value("parentid");
    if (!namesNothing(parent) && parent != line.id) return std::nullopt;
    if (mayChangePrice || same(price, 0)) return std::nullopt;
    return what + QStringLiteral("a line that names no item costs nothing unless an employee with the right to ") +
           QStringLiteral("change prices prices it");
  }
  const std::optional<Json> stored = menu.liveItem(item);
  if (itemChanged && !stored && !menu.isModifier(item))
    return what + QStringLiteral("the item ") + item + QStringLiteral(" is no item of the menu");
  if (mayChangePrice) return std::nullopt;

  std::vector<double> prices = menu.otherPrices(item);
  const std::optional<double> own = stored ? menuNumber(*stored, "price") : std::nullopt;
  if (own) prices.push_back(*own);
  // An open price (-1), the item's or a modifier's, takes any price.
  if (std::find(prices.begin(), prices.end(), -1.0) != prices.end()) return std::nullopt;
  const double factor = menu.increaseFactor(line.salesPoint);
  for (const double menuPrice : prices) {
    if (same(price, std::fabs(menuPrice)) ||
        same(price, std::fabs(DecimalExtension::correctTo(menuPrice * factor, digits))))
      return std::nullopt;
  }
  const double menuPrice = own.value_or(prices.empty() ? 0 : prices.front());
  return what + QStringLiteral("the price ") + QString::number(price, 'f', digits) +
         QStringLiteral(" is not the menu's ") + QString::number(menuPrice, 'f', digits) +
         QStringLiteral(" and only an employee with the right to change prices sets another");
}

}  // namespace MenuPrices
