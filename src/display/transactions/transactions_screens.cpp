#include "display/transactions/transactions_screens.h"

#include "core/clock.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "core/utils/employee_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/transactions_repository.h"
#include "data/sources/remote/transactions_data_source.h"
#include "display/transactions/transactions_screen_controller.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/side_drawer.h"
#include "domain/rights/application_rights.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/time_format_utils.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/orders/get_remote_batch.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/rooms_and_tables.h"

namespace {

bool transactionsMayViewOthers() {
  return ApplicationRights::posOrdersAllowEditOtherEmployeesOrders.view;
}

QString transactionsCardType() {
  return SharedDB::instance().read(QStringLiteral("slipid")).value_or(QString());
}

std::shared_ptr<TransactionsRepository> transactionsRepository(ScreenPorts& ports) {
  TrasactionsRepositoryImpl::Sources s;
  s.dataSource = std::make_shared<TransactionsDataSourceImpl>();
  const auto types = ports.use<TypesOfPaymentsOperations>();
  s.paymentTypes = [types]() { return types->getLocalTypesOfPayments(QStringLiteral("mark_deleted = 0")); };
  const auto objects = ports.use<GetLocalObjects>();
  s.tables = [objects]() { return objects->handle(QStringLiteral("mark_deleted = 0")); };
  const auto employees = ports.use<GetLocalEmployees>();
  s.employees = [employees]() {
    return employees->handle(QStringLiteral("mark_deleted = 0 AND isgroup != 1"));
  };
  const auto batch = ports.use<GetRemoteBatch>();
  s.batchOpened = [batch](TOrderPriceType payment) {
    return batch->checkBatchOpenedForPriceType(std::move(payment));
  };
  const EmployeeUtils* signedIn = &ports.signedIn();
  s.signedInEmployeeId = [signedIn] { return signedIn->employeeId(); };
  s.mayViewOthers = transactionsMayViewOthers;
  s.cardTypeId = transactionsCardType;
  return std::make_shared<TrasactionsRepositoryImpl>(std::move(s));
}

}  // namespace

void registerTransactionsScreens(ScreenRoutes& routes, ScreenPorts& ports) {
  routes.add(screenRoute<TransactionsRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Transactions/TransactionsScreen.qml", RecordRule::fromPath, {},
      [&ports](const TransactionsRouteArgs& args) {
        const EmployeeUtils* signedIn = &ports.signedIn();
        TransactionsBloc::Services machine;
        machine.repository = transactionsRepository(ports);
        machine.mayViewOthers = transactionsMayViewOthers;
        machine.signedInEmployeeId = [signedIn] { return signedIn->employeeId(); };
        machine.now = [&ports] { return ports.clock().now(); };
        auto bloc = std::make_shared<TransactionsBloc>(std::move(machine), args.employeeId, args.tipsFilter);
        TransactionsScreenController::Services s;
        s.bloc = bloc;
        s.navigator = &ports.navigator();
        s.edition = ports.editionLookup();
        s.appearance = &ports.appearance();
        s.clock = std::shared_ptr<Clock>(&ports.clock(), [](Clock*) {});
        s.datePattern = [&ports] { return ports.settings().dateFormat.dateFormat(); };
        s.timePattern = [&ports] { return ports.settings().timeFormat.timeFormat(); };
        s.locale = [] { return AppLocalizations::instance().language(); };
        s.cardTypeId = transactionsCardType;
        s.money = [](double amount) { return DecimalExtension::correctWithMark(amount); };
        s.price = [](double amount) { return DecimalExtension::correctWithMark(amount); };
        s.now = [&ports] { return ports.clock().now(); };
        s.openDrawer = [&ports] {
          if (SideDrawer* drawer = ports.sideDrawer()) drawer->open();
        };
        auto controller = std::make_unique<TransactionsScreenController>(std::move(s));
        // The first load, without the loader: the screen shows it while the
        // list has none.
        bloc->add(TransactionsLoad{false});
        return controller;
      }));
}
