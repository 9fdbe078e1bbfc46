#pragma once

#include <QString>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "core/json/json.h"
#include "data/db/shared_db.h"
#include "data/repositories/reports_repository_impl.h"
#include "data/sources/remote/remote_db.h"
#include "domain/reports/product_sales_bloc.h"

// The item sales of sales point "sp-9" on 2025-03-10, table by table:
//   Beverages > Drinks: cola (2 sold, taxed 0.60 and fee 0.10) and tea
//     (1 voided: the void is its negative copy);
//   Sweets > Desserts: cake (voided at quantity 0);
//   pie without a category (1 sold).
// Beside them lines that must not count: an open order, another sales
// point's order and one of the day before.
inline std::vector<std::pair<QString, Json>> productSalesDay() {
  const auto item = [](const char* id, const char* name, const char* parent, const char* sort) {
    return Json{{"id", id}, {"name", name}, {"parentid", parent}, {"sortindex", sort}, {"mark_deleted", "0"}};
  };
  const auto order = [](const char* id, const char* closed, const char* dtclose, const char* point) {
    return Json{{"id", id},           {"closed", closed},          {"dtclose", dtclose},
                {"creationdt", dtclose}, {"idautomated_point", point}, {"mark_deleted", "0"}};
  };
  const auto line = [](const char* id, const char* order, const char* item, const char* name, const char* quantity,
                       const char* sum, const char* refuse = "0") {
    return Json{{"id", id},           {"orderid", order}, {"itemid", item},     {"name", name},
                {"quantity", quantity}, {"salesum", sum},   {"refuse_id", refuse}, {"parentid", "0"},
                {"mark_deleted", "0"}};
  };
  const char* today = "2025-03-10 12:00:00";
  return {
      {QStringLiteral("s_items"),
       Json::array({item("top-bev", "Beverages", "0", "2"), item("top-sweet", "Sweets", "0", "1"),
                    item("c-drinks", "Drinks", "top-bev", "2"), item("c-desserts", "Desserts", "top-sweet", "1"),
                    item("i-cola", "Cola", "c-drinks", "0"), item("i-tea", "Tea", "c-drinks", "0"),
                    item("i-cake", "Cake", "c-desserts", "0"), item("i-pie", "Pie", "0", "0")})},
      {QStringLiteral("d_order"),
       Json::array({order("o-1", "1", today, "sp-9"), order("o-2", "1", today, "sp-9"),
                    order("o-open", "0", today, "sp-9"), order("o-other", "1", today, "sp-2"),
                    order("o-before", "1", "2025-03-09 12:00:00", "sp-9")})},
      {QStringLiteral("t_order"),
       Json::array({line("l-cola", "o-1", "i-cola", "Cola", "2", "6.00"),
                    line("l-tea", "o-1", "i-tea", "Tea", "-1", "-3.00", "r-1"),
                    line("l-pie", "o-1", "i-pie", "Pie", "1", "4.00"),
                    line("l-cake", "o-2", "i-cake", "Cake", "0", "5.00", "r-2"),
                    line("l-open", "o-open", "i-cola", "Cola", "5", "15.00"),
                    line("l-other", "o-other", "i-cola", "Cola", "7", "21.00"),
                    line("l-before", "o-before", "i-cola", "Cola", "3", "9.00")})},
      {QStringLiteral("t_order_tax"),
       Json::array({Json{{"id", "tx-1"}, {"t_order_id", "l-cola"}, {"d_order_id", "o-1"}, {"tax_amount", "0.60"},
                         {"fee_amount", "0.10"}, {"mark_deleted", "0"}},
                    Json{{"id", "tx-gone"}, {"t_order_id", "l-cola"}, {"d_order_id", "o-1"},
                         {"tax_amount", "9.99"}, {"fee_amount", "9.99"}, {"mark_deleted", "1"}}})},
  };
}

// The item sales of "sp-9" as this process's terminal asks its server for
// them: the day of `serverTime`, no shift, the stored "apid", the server's
// dialect as the endpoint's choice gives it, the terminal's report transport.
inline ProductSalesRepository::Services productSalesOfTheTestPoint(QDateTime serverTime) {
  ProductSalesRepository::Services s;
  s.clause.serverTime = [serverTime]() -> QCoro::Task<QDateTime> { co_return serverTime; };
  s.clause.shiftMode = [] { return false; };
  s.clause.shiftId = [] { return std::optional<QString>(); };
  s.clause.currentShift = []() -> QCoro::Task<std::optional<DChange>> { co_return std::nullopt; };
  s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
  s.endpoint = [] { return RemoteDB::setEndpoint(); };
  auto reports = std::make_shared<ReportsRepositoryImpl>(std::make_shared<ReportsRemoteSource>());
  s.getReports = [reports](Json queries) { return reports->getReports(std::move(queries)); };
  return s;
}

// A list as name -> (quantity, gross), for comparing without the order.
inline std::map<QString, std::pair<double, double>> byName(const std::vector<ReportProductSalesModel>& rows) {
  std::map<QString, std::pair<double, double>> out;
  const auto cents = [](double v) { return std::round(v * 100) / 100; };
  for (const ReportProductSalesModel& r : rows) out[r.name] = {cents(r.total_quantity), cents(r.total_sum)};
  return out;
}
