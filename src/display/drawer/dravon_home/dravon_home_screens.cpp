#include "display/drawer/dravon_home/dravon_home_screens.h"

#include <qcoro/qcorosignal.h>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "data/db/shared_db.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/reports_repository.h"
#include "display/sales_overview_source.h"
#include "display/drawer/dravon_home/dravon_button_bloc.h"
#include "display/drawer/drawer_logging.h"
#include "display/drawer/drawer_screens.h"
#include "domain/auth_pin/auth_pin_bloc.h"
#include "domain/clock_time/clock_time_bloc.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/order_list_routes.h"
#include "domain/navigation/work_routes.h"
#include "domain/payment/checkout_terminal.h"
#include "domain/reports/current_status_bloc.h"
#include "domain/reports/report_sql_queries.h"
#include "domain/settings/setting_access.h"
#include "domain/settings/tips_utils.h"
#include "domain/settings/ui_bloc.h"
#include "domain/usecases/orders/get_order_type_count.h"
#include "domain/usecases/orders/pending_tip_checks.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/time/server_time_use_cases.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

// The day's figures: the sales overview and the dual pricing report of
// today (or of the shift in shift mode) as the reports compute them; the
// percents are the sales point's.
class DravonReportFigures : public DravonHomeFigures {
 public:
  DravonReportFigures(std::shared_ptr<SalesOverviewRepository> overview,
                      std::shared_ptr<DualPricingReportRepository> dualPricing, ReportClauseSources clause)
      : overview_(std::move(overview)), dualPricing_(std::move(dualPricing)), clause_(std::move(clause)) {}

  QCoro::Task<DravonSalesFigures> salesOverview() override {
    if (!overview_) throw std::runtime_error("The sales overview is not available on this terminal");
    const SalesOverviewResponse report = co_await overview_->getSalesOverview(std::nullopt, std::nullopt);
    DravonSalesFigures figures;
    if (report.sales) {
      figures.grossSum = report.sales->grossSales;
      figures.tipsSum = report.sales->tips;
    }
    figures.lastOrderSum = report.lastOrderSum;
    co_return figures;
  }
  QCoro::Task<double> dualPriceFee() override {
    if (!dualPricing_) throw std::runtime_error("The dual pricing report is not available on this terminal");
    const CommonReportsClauseModel period =
        co_await CommonReportSQLQueries::getCommonQueryClauseDateTimePicker(clause_, std::nullopt, std::nullopt);
    const std::vector<DualPricingReportModel> rows = co_await dualPricing_->getDualPricingReportData(period.clause);
    // Only the card line carries a fee, whichever order the lines come in.
    double fee = 0;
    for (const DualPricingReportModel& row : rows) fee += row.dualPriceFee;
    co_return DecimalExtension::correct(fee);
  }
  QCoro::Task<DravonDiscountPercents> discountPercents() override {
    DravonDiscountPercents p;
    if (const std::optional<CBaseConfig> row =
            co_await SettingAccess::salesPoint(QStringLiteral("cash_discount_percent")))
      p.cashDiscountPercent = row->keyValue;
    if (const std::optional<CBaseConfig> row =
            co_await SettingAccess::salesPoint(QStringLiteral("increase_price_percent")))
      p.increasePricePercent = row->keyValue;
    co_return p;
  }
  void loadCurrentStatus() override {
    if (loadStatus_) loadStatus_();
  }

  std::function<void()> loadStatus_;

 private:
  std::shared_ptr<SalesOverviewRepository> overview_;
  std::shared_ptr<DualPricingReportRepository> dualPricing_;
  ReportClauseSources clause_;
};

}  // namespace

std::shared_ptr<DravonHomeFigures> dravonReportFigures(ScreenPorts& ports) {
  std::shared_ptr<SalesOverviewRepository> overview;
  if (ports.offers<GetDBDateTime>() && ports.offers<ReportsRepository>()) overview = salesOverviewRepository(ports);
  std::shared_ptr<DualPricingReportRepository> dualPricing;
  ReportClauseSources clause;
  if (ports.offers<GetDBDateTime>() && ports.offers<DBRepository>() && ports.offers<GetLocalSettings>()) {
    dualPricing = dualPricingRepository(ports);
    clause = reportClauseSources(ports);
  }
  auto figures = std::make_shared<DravonReportFigures>(std::move(overview), std::move(dualPricing), std::move(clause));
  // The shift status the reports show, loaded again as the column opens.
  figures->loadStatus_ = [&ports] {
    if (ports.offers<CurrentStatusBloc>())
      ports.machine<CurrentStatusBloc>(ScreenPorts::Scope::device)->add(CurrentStatusScreenLoadEvent{});
  };
  return figures;
}

std::shared_ptr<DravonButtonBloc> dravonButtonMachine(ScreenPorts& ports) {
  return ports.keep<DravonButtonBloc>(ScreenPorts::Scope::device)([&ports] {
    DravonButtonBloc::Services s;
    s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
    s.readList = [] { return SharedDB::instance().readStringList(); };
    s.writeList = [](QStringList list) { return SharedDB::instance().writeStringList(std::move(list)); };
    if (ports.offers<GetLocalSettings>()) {
      std::shared_ptr<GetLocalSettings> settings = ports.use<GetLocalSettings>();
      s.dragSetting = [settings]() -> QCoro::Task<std::optional<QString>> {
        const std::optional<CBaseConfig> row = co_await settings->getSettingByNameConfig(
            QStringLiteral("yorv.drag_drop"), SharedDB::instance().read(QStringLiteral("wpid")));
        if (!row) co_return std::nullopt;
        co_return row->keyValue;
      };
    }
    return std::make_shared<DravonButtonBloc>(std::move(s));
  });
}

DravonHomeController::Services dravonHomePorts(ScreenPorts& ports) {
  DravonHomeController::Services s;
  s.navigator = &ports.navigator();
  s.accessPin = &ports.accessPin();
  s.dialogHost = ports.dialogHostLookup();
  s.buttons = dravonButtonMachine(ports);
  s.clockTime = drawerDeviceMachine<ClockTimeBloc>(ports);
  if (ports.offers<DBRepository>()) {
    auto apps = std::make_shared<GetLocalInstalledApps>(ports.use<DBRepository>());
    s.installedApps = [apps] { return apps->handle(); };
  }
  if (ports.offers<UIBloc>()) {
    std::shared_ptr<UIBloc> ui = ports.use<UIBloc>();
    s.formatPrice = [ui](double value) { return ui->formatPriceText(value); };
  }
  s.pinReset = [&ports] {
    if (const std::shared_ptr<AuthPinBloc> pin = drawerDeviceMachine<AuthPinBloc>(ports))
      pin->add(AuthPinReset{});
  };
  s.startCloseBatch = [&ports] {
    if (!ports.offers<CheckoutTerminal>()) return;
    TerminalReportInfo request;
    request.reportType = TerminalReportType::closeBatch;
    request.navigateTo = NavigateTo::reports;
    ports.use<CheckoutTerminal>()->handleReport(request);
  };
  s.ask = [&ports](QString title, QString text, QString no, QString yes) -> QCoro::Task<bool> {
    KitDialogHost* host = ports.dialogHost();
    auto question = std::make_shared<KitConfirmDialog>(title, text, yes, no);
    if (!host || !host->raise(question)) co_return false;
    co_await qCoro(question.get(), &KitOverlayDialog::closed);
    co_return question->confirmed();
  };
  s.alert = [&ports](QString title, QString text) { ports.showMessage(title, text); };
  s.figures = dravonReportFigures(ports);
  // The close batch's figure, read as the Quenda menus read it.
  if (ports.offers<GetOrderTypeCount>()) {
    std::shared_ptr<GetOrderTypeCount> counts = ports.use<GetOrderTypeCount>();
    s.pendingTipChecks = [counts, &ports]() {
      return pendingTipChecks(counts, SharedDB::instance().read(QStringLiteral("apid")).value_or(QString()),
                              ports.settings().tips.tipsEnabled());
    };
  }
  Navigator* navigator = &ports.navigator();
  s.openOrders = [navigator] {
    OrderListRouteArgs args;
    args.isTableService = false;
    spawnGuarded(
        [navigator, args]() -> QCoro::Task<> { co_await navigator->replace(PageRouteInfo(routeTo(args))); },
        lcDisplayDrawer(), QStringLiteral("DravonClockOutButton"), QStringLiteral("openOrders"));
  };
  return s;
}

void registerDravonHomeScreens(ScreenRoutes& routes, DravonHomeScreenServices services) {
  routes.attach(screenRoute<YorvMainMenuPage>(
      "qrc:/qt/qml/Velmar/Display/Drawer/dravon_home/DravonHomeScreen.qml", RecordRule::required, {},
      [services] {
        auto controller = std::make_unique<DravonHomeController>(services.facts(), services.services());
        DravonHomeController* shown = controller.get();
        spawnGuarded([shown] { return shown->loadApps(); }, lcDisplayDrawer(),
                     QStringLiteral("YorvMainMenuScreen"), QStringLiteral("loadApps"));
        spawnGuarded([shown] { return shown->loadFigures(); }, lcDisplayDrawer(),
                     QStringLiteral("LandscapeRightColumnWidget"), QStringLiteral("loadFigures"));
        return controller;
      }));
}
