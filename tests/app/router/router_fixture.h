#pragma once

#include <memory>

#include "app/registry/service_registry.h"
#include "app/rights/access_pin_utils.h"
#include "app/router/app_dialogs.h"
#include "app/router/app_router.h"
#include "app/router/velmar_layout.h"
#include "app/screens/screen_registration.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/employee_utils.h"
#include "domain/navigation/checkout_routes.h"
#include "domain/navigation/logs_routes.h"
#include "display/poslink_test/poslink_test_routes.h"
#include "domain/navigation/printouts_routes.h"
#include "domain/navigation/custom_status_route.h"
#include "domain/rights/pin_encoding.h"
#include "domain/rights/rights_fixture.h"
#include "shell_fakes.h"

// The features' pages that the router tests open by their route classes.
using OrderRefundRoute = RouteTo<OrderRefundRouteArgs>;
using OrderPartiallyRefundRoute = RouteTo<OrderPartiallyRefundRouteArgs>;
using TransactionRoute = RouteTo<TransactionPage>;
using PrintoutRoute = RouteTo<PrintoutPage>;
using DetailsRoute = RouteTo<DetailsRouteArgs>;
using LogsRoute = RouteTo<LogsPage>;
using CustomStatusRoute = RouteTo<CustomStatusRouteArgs>;

// A router over a window of a given width, with the access-PIN dialog, the
// message dialog and the error log answered by fakes, and the staff tables
// of RightsFixture in a real local database.
class RouterFixture : public RightsFixture {
 protected:
  void SetUp() override {
    RightsFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    EmployeeUtils::instance().reset();
    AccessPinUtils::instance().setDialog(pinDialog);
    AccessPinUtils::instance().setGrantListener([this](const QString& employee, const QString&, bool logIn) {
      grants << employee + (logIn ? "+login" : "");
    });
    AppDialogs::install(dialogs);
    ExceptionUtils::setSink(log);
    router = makeRouter();
  }

  // The shell's router with every feature's screens, as the root view has it.
  std::unique_ptr<AppRouter> makeRouter() {
    auto made = std::make_unique<AppRouter>([this] { return layoutForWidth(width); });
    registerScreens(*made, ServiceRegistry::instance());
    return made;
  }
  void TearDown() override {
    router.reset();
    AccessPinUtils::instance().setDialog(nullptr);
    AccessPinUtils::instance().setGrantListener(nullptr);
    AppDialogs::install(nullptr);
    ExceptionUtils::setSink(nullptr);
    EmployeeUtils::instance().reset();
    RightsFixture::TearDown();
  }

  void grantAllRights() {
    for (ApplicationRightModel* right : ApplicationRights::values()) right->view = right->edit = true;
  }

  // The names of the stack of the top root page's nested outlet.
  QStringList nestedNames() const {
    QStringList names;
    for (const RouteMatch& match : router->stack().back().children) names << match.name;
    return names;
  }

  double width = 1280;
  std::shared_ptr<ScriptedPinDialog> pinDialog = std::make_shared<ScriptedPinDialog>();
  std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
  std::shared_ptr<RecordingLogSink> log = std::make_shared<RecordingLogSink>();
  QStringList grants;
  std::unique_ptr<AppRouter> router;
};
