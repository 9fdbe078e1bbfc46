#pragma once

#include <memory>

#include "data/db/shared_db.h"
#include "data/repositories/reports_repository_impl.h"
#include "domain/reports/sales_overview_bloc.h"

// The sales overview of the sales point "sp-9" as this process's terminal
// asks its server for it: the day of `serverTime`, no shift, card type
// "pt-card" and cash "pt-cash", no tips deduction, the stored "apid", and
// the terminal's own report transport.
inline SalesOverviewRepository::Services salesOverviewOfTheTestPoint(QDateTime serverTime) {
  SalesOverviewRepository::Services s;
  s.clause.serverTime = [serverTime]() -> QCoro::Task<QDateTime> { co_return serverTime; };
  s.clause.shiftMode = [] { return false; };
  s.clause.shiftId = [] { return std::optional<QString>(); };
  s.clause.currentShift = []() -> QCoro::Task<std::optional<DChange>> { co_return std::nullopt; };
  s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
  s.salesPoint = []() -> QCoro::Task<std::optional<SAutomatedPoint>> {
    SAutomatedPoint point;
    point.nameForPrint = QStringLiteral("Bistro");
    point.cashid = QStringLiteral("pt-cash");
    point.slipid = QStringLiteral("pt-card");
    co_return point;
  };
  s.orderSettings = [] { return Json{{"tips_deduction", "0"}}; };
  auto reports = std::make_shared<ReportsRepositoryImpl>(std::make_shared<ReportsRemoteSource>());
  s.getReports = [reports](Json queries) { return reports->getReports(std::move(queries)); };
  return s;
}
