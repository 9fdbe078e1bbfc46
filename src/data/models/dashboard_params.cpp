/*
 * Reads the dashboard figures from a report row and lists some of them as label and value pairs
 * for display. The figures stay texts throughout: nothing is parsed, rounded or recalculated.
 */
#include "data/models/dashboard_params.h"

#include <stdexcept>

namespace {

QString figure(const Json& row, const char* key) {
  const auto it = row.find(key);
  // A missing key is an error, while a null below reads "0", so a row of the wrong shape is not
  // taken for one with no sales. A JSON number such as 12 is refused as well.
  if (it == row.end()) throw std::invalid_argument(std::string("Missing dashboard figure ") + key);
  if (it->is_null()) return QStringLiteral("0");
  if (!it->is_string()) throw std::invalid_argument(std::string("Dashboard figure is not a text: ") + key);
  return json::qs(it->get<std::string>());
}

}  // namespace

std::vector<std::pair<QString, QString>> DashboardParams::params() const {
  return {{QStringLiteral("Guest"), guests},         {QStringLiteral("Avg/geust"), avgGuest},
          {QStringLiteral("Orders"), orders},        {QStringLiteral("Avg/order"), avgOrder},
          {QStringLiteral("Delivery"), deliveries},  {QStringLiteral("Gratuity"), gratuity},
          {QStringLiteral("Taxes"), taxes},          {QStringLiteral("Discounts"), discounts},
          {QStringLiteral("Tips"), tips}};
}

DashboardParams DashboardParams::fromRow(const Json& row) {
  // Tested first because find() on a non-object simply finds nothing, and the failure would then
  // be reported as a missing "total_revenue".
  if (!row.is_object()) throw std::invalid_argument("The dashboard row is not a map");
  DashboardParams p;
  // The figures are read in this order, so the exception names the first one that fails.
  p.totalRevenue = figure(row, "total_revenue");
  p.totalNetSales = figure(row, "total_net_sales");
  p.guests = figure(row, "total_guests");
  p.avgGuest = figure(row, "avg_guest");
  p.orders = figure(row, "total_orders");
  p.avgOrder = figure(row, "avg_order");
  p.deliveries = figure(row, "total_deliveries");
  p.gratuity = figure(row, "gratuity");
  p.taxes = figure(row, "total_taxes");
  p.discounts = figure(row, "total_discounts");
  p.tips = figure(row, "total_tips");
  return p;
}
