/*
 * Wires the sales overview and dual pricing reports to the use cases, repositories and settings
 * found in ScreenPorts. Each service is a small function that reads its value when called, so a
 * report follows the settings and stored ids of that moment and not those at wiring time. Use
 * cases are held by shared_ptr inside these functions, but ScreenPorts itself is held by plain
 * pointer and must outlive what is built here.
 */
#include "display/sales_overview_source.h"

#include "data/db/shared_db.h"
#include "data/repositories/db_repository.h"
#include "data/sources/remote/remote_db.h"
#include "data/repositories/reports_repository.h"
#include "display/screen_ports.h"
#include "domain/settings/interface_settings.h"
#include "domain/settings/reports_utils.h"
#include "domain/settings/setting_holders.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/shifts/shift_use_cases.h"
#include "domain/usecases/time/server_time_use_cases.h"
#include "domain/usecases/venue/sales_points.h"

std::function<QCoro::Task<std::optional<SAutomatedPoint>>()> signedInSalesPoint(ScreenPorts& ports) {
  // Without the use case the returned function is empty, so a caller must test it before calling.
  if (!ports.offers<GetLocalSAutomatedPoint>()) return {};
  std::shared_ptr<GetLocalSAutomatedPoint> points = ports.use<GetLocalSAutomatedPoint>();
  return [points]() -> QCoro::Task<std::optional<SAutomatedPoint>> {
    const std::optional<QString> id = SharedDB::instance().read(QStringLiteral("apid"));
    // A missing id and an empty one both mean no sales point, and the use case is not asked.
    if (!id || id->isEmpty()) co_return std::nullopt;
    co_return co_await points->handle(*id);
  };
}

ReportClauseSources reportClauseSources(ScreenPorts& ports) {
  ReportClauseSources clause;
  std::shared_ptr<GetDBDateTime> time = ports.use<GetDBDateTime>();
  clause.serverTime = [time]() { return time->handle(); };
  // Where shifts are not offered, currentShift stays an empty function.
  if (ports.offers<GetDChanges>()) {
    std::shared_ptr<GetDChanges> shifts = ports.use<GetDChanges>();
    clause.currentShift = [shifts]() { return shifts->currentChange(); };
  }
  // Captured as a pointer so that shiftMode asks the settings anew on each call.
  ScreenPorts* p = &ports;
  clause.shiftMode = [p] { return p->settings().reports.useDUrvTransactions(); };
  clause.shiftId = [] { return SharedDB::instance().read(QStringLiteral("changeid")); };
  return clause;
}

std::shared_ptr<SalesOverviewRepository> salesOverviewRepository(ScreenPorts& ports) {
  SalesOverviewRepository::Services s;
  s.clause = reportClauseSources(ports);
  ScreenPorts* p = &ports;
  s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
  s.salesPoint = signedInSalesPoint(ports);
  s.orderSettings = [p] { return p->settings().interface.orderSettings(); };
  std::shared_ptr<ReportsRepository> reports = ports.use<ReportsRepository>();
  s.getReports = [reports](Json queries) { return reports->getReports(std::move(queries)); };
  return std::make_shared<SalesOverviewRepository>(std::move(s));
}

// The sales point lookup is made twice, once inside the repository and once for the machine; both
// read the stored id on each call.
std::shared_ptr<SalesOverviewBloc> salesOverviewMachine(ScreenPorts& ports) {
  return std::make_shared<SalesOverviewBloc>(
      salesOverviewMachineServices(salesOverviewRepository(ports), signedInSalesPoint(ports)));
}

std::shared_ptr<DualPricingReportRepository> dualPricingRepository(ScreenPorts& ports) {
  std::shared_ptr<GetLocalSettings> settings = ports.use<GetLocalSettings>();
  DualPricingReportRepository::Services r;
  r.setting = [settings](QString key) { return settings->getSettingByNameConfigWithoutWpId(std::move(key)); };
  r.salesPoint = [settings] { return settings->getAP(); };
  // Passed as a step of its own, so the repository can await the endpoint setup separately from
  // the query.
  r.endpoint = []() -> QCoro::Task<> { co_await RemoteDB::setEndpoint(); };
  std::shared_ptr<DBRepository> db = ports.use<DBRepository>();
  r.getReport = [db](QString query) { return db->getReport(std::move(query)); };
  r.preference = [](const QString& key) { return SharedDB::instance().read(key); };
  return std::make_shared<DualPricingReportRepository>(std::move(r));
}
