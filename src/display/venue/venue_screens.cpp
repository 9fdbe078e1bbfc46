#include "display/venue/venue_screens.h"

#include "core/async/guarded.h"
#include "core/utils/employee_utils.h"
#include "data/repositories/access_types_data_source.h"
#include "data/repositories/db_repository.h"
#include "display/venue/access_types/access_types_controller.h"
#include "display/venue/employees/employee_editor_controller.h"
#include "display/venue/employees/employees_list_controller.h"
#include "display/venue/menu_rotation/schedule_blocs.h"
#include "display/venue/venue_logging.h"
#include "domain/navigation/side_drawer.h"
#include "domain/navigation/venue_routes.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/rights/application_rights.h"
#include "domain/rights/pin_encoding.h"
#include "domain/staff/access_types_repository.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/settings/setting_holders.h"
#include "domain/staff/employee_inventory_repository_impl.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "domain/usecases/catalogue/get_local_time_prices.h"
#include "domain/usecases/catalogue/inventory_common_functions.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/sales_points.h"
#include "domain/usecases/venue/workplaces.h"
#include "core/utils/old_utils.h"
#include "display/venue/payment_types/payment_types_controller.h"
#include "display/venue/tip_presets/tip_presets_controllers.h"
#include "domain/usecases/devices/reference_lists.h"

namespace {

constexpr const char* kEmployeesScreen = "qrc:/qt/qml/Velmar/Display/Venue/employees/EmployeesDashboardScreen.qml";
constexpr const char* kRestoreScreen = "qrc:/qt/qml/Velmar/Display/Venue/employees/EmployeeRestoreScreen.qml";
constexpr const char* kAccessTypesScreen = "qrc:/qt/qml/Velmar/Display/Venue/access_types/AccessTypesScreen.qml";
constexpr const char* kEmployeeEditorScreen = "qrc:/qt/qml/Velmar/Display/Venue/employees/AddEditEmployeeScreen.qml";
constexpr const char* kTypesOfPaymentsScreen =
    "qrc:/qt/qml/Velmar/Display/Venue/payment_types/TypesOfPaymentsScreen.qml";
constexpr const char* kTipsDashboardScreen = "qrc:/qt/qml/Velmar/Display/Venue/tip_presets/TipsDashboardScreen.qml";
constexpr const char* kAddEditTipsScreen = "qrc:/qt/qml/Velmar/Display/Venue/tip_presets/AddEditTipsScreen.qml";

std::shared_ptr<AccessPinPort> venueAccessPin(ScreenPorts& ports) {
  // The shell's check outlives every page; the pages only borrow it.
  return std::shared_ptr<AccessPinPort>(&ports.accessPin(), [](AccessPinPort*) {});
}

std::function<void(const QString&)> venueSnack(ScreenPorts& ports, ScreenPorts::SnackKind kind) {
  return [&ports, kind](const QString& text) { ports.showSnackBar(text, EmployeesListController::kSnackMs, kind); };
}

// The section's two machines live as long as its page.
TypesOfPaymentsServices typesOfPaymentsServices(ScreenPorts& ports, const VenueShellLinks& links) {
  std::shared_ptr<TypesOfPaymentsOperations> operations = ports.use<TypesOfPaymentsOperations>();
  TypesOfPaymentsChangeBloc::Services change;
  change.operations = operations;
  change.syncTable = ports.use<SyncTable>();
  std::shared_ptr<SAutomatedPointsOperations> points = ports.use<SAutomatedPointsOperations>();
  change.salesPoints = [points] { return points->getAllLocal(); };
  TypesOfPaymentsServices s;
  s.listBloc = std::make_shared<TypesOfPaymentsListBloc>(operations);
  s.changeBloc = std::make_shared<TypesOfPaymentsChangeBloc>(std::move(change));
  s.accessPin = venueAccessPin(ports);
  s.dialogs = ports.dialogHostLookup();
  s.snack = venueSnack(ports, ScreenPorts::SnackKind::refusal);
  s.openDrawer = [&ports] {
    if (SideDrawer* drawer = ports.sideDrawer()) drawer->open();
  };
  s.wide = links.wide;
  s.newId = [] { return OldUtils::getUniqueID(); };
  return s;
}

// The two tip machines are the signed-in employee's, shared by the list and
// the editor.
TipPresetsServices tipPresetsServices(ScreenPorts& ports, const VenueShellLinks& links) {
  TipPresetsServices s;
  s.list = ports.keep<TipsListBloc>(ScreenPorts::Scope::employee)([&ports] {
    TipsListBloc::Services list;
    list.tips = ports.use<GetLocalTips>();
    list.syncTable = ports.use<SyncTable>();
    list.update = ports.use<UpdateRemoteTip>();
    return std::make_shared<TipsListBloc>(std::move(list));
  });
  s.edit = ports.keep<AddEditTipBloc>(ScreenPorts::Scope::employee)([&ports, list = s.list] {
    AddEditTipBloc::Services edit;
    edit.create = ports.use<CreateRemoteTip>();
    edit.syncTable = ports.use<SyncTable>();
    edit.update = ports.use<UpdateRemoteTip>();
    std::weak_ptr<TipsListBloc> held = list;
    edit.presetCount = [held] {
      const std::shared_ptr<TipsListBloc> presets = held.lock();
      return presets ? static_cast<int>(presets->full().size()) : 0;
    };
    edit.newId = [] { return OldUtils::getUniqueID(); };
    return std::make_shared<AddEditTipBloc>(std::move(edit));
  });
  s.navigator = &ports.navigator();
  s.accessPin = venueAccessPin(ports);
  s.dialogs = ports.dialogHostLookup();
  s.snack = [&ports](const QString& text, int ms, bool failure) {
    ports.showSnackBar(text, ms, failure ? ScreenPorts::SnackKind::refusal : ScreenPorts::SnackKind::success);
  };
  s.openDrawer = [&ports] {
    if (SideDrawer* drawer = ports.sideDrawer()) drawer->open();
  };
  s.isFirstRoute = [canPop = links.canPop] { return !canPop || !canPop(); };
  return s;
}

}  // namespace

std::shared_ptr<EmployeeInventoryRepository> employeeInventoryRepositoryOf(ScreenPorts& ports) {
  EmployeeInventoryRepositoryImpl::Services s;
  s.employees = ports.use<GetLocalEmployees>();
  s.update = ports.use<UpdateRemoteEmployee>();
  s.syncTable = ports.use<SyncTable>();
  s.roles = ports.use<AccessTypesOperations>();
  s.workplaces = ports.use<TWorkplacesOperations>();
  s.create = ports.use<CreateRemoteEmployee>();
  if (ports.offers<OrderReasonsWriter>()) s.reasons = ports.use<OrderReasonsWriter>();
  if (ports.offers<InventoryCommonFunctions>()) {
    std::shared_ptr<InventoryCommonFunctions> common = ports.use<InventoryCommonFunctions>();
    s.validateLogin = [common](QString login, std::optional<QString> current) {
      return common->validateLogin(std::move(login), std::move(current));
    };
  }
  s.encodePin = [](const QString& pin) { return PinEncoding::encodePin(pin); };
  s.newId = [] { return OldUtils::getUniqueID(); };
  return std::make_shared<EmployeeInventoryRepositoryImpl>(std::move(s));
}

void registerVenueScreens(ScreenRoutes& routes, ScreenPorts& ports, VenueShellLinks links,
                          std::shared_ptr<EmployeeInventoryRepository> repository) {
  // Made at the first page that needs it and kept for the run.
  auto held = std::make_shared<std::shared_ptr<EmployeeInventoryRepository>>(std::move(repository));
  auto employees = [&ports, held] {
    if (!*held) *held = employeeInventoryRepositoryOf(ports);
    return *held;
  };
  auto listServices = [&ports, employees, links] {
    EmployeesListServices s;
    s.repository = employees();
    s.navigator = &ports.navigator();
    s.accessPin = venueAccessPin(ports);
    s.snack = venueSnack(ports, ScreenPorts::SnackKind::success);
    s.openDrawer = [&ports] {
      if (SideDrawer* drawer = ports.sideDrawer()) drawer->open();
    };
    s.isFirstRoute = [canPop = links.canPop] { return !canPop || !canPop(); };
    return s;
  };
  routes.attach(screenRoute<EmployeesDashboardPage>(kEmployeesScreen, RecordRule::required, {}, [listServices] {
    return std::make_unique<EmployeesListController>(listServices(), false);
  }));
  routes.attach(screenRoute<EmployeeRestorePage>(kRestoreScreen, RecordRule::required, {}, [listServices] {
    return std::make_unique<EmployeesListController>(listServices(), true);
  }));
  routes.attach(screenRoute<AddEditEmployeeRouteArgs>(
      kEmployeeEditorScreen, RecordRule::fromPath, {}, [&ports, employees](const AddEditEmployeeRouteArgs& args) {
        EmployeeEditorServices s;
        s.repository = employees();
        s.navigator = &ports.navigator();
        s.accessPin = venueAccessPin(ports);
        s.dialogs = ports.dialogHostLookup();
        s.snack = venueSnack(ports, ScreenPorts::SnackKind::success);
        s.popToAuthPin = [&ports] {
          spawnGuarded([&ports] { return ports.popToAuthPin(); }, lcDisplayVenue(),
                       QStringLiteral("AddEditEmployeeScreen"), QStringLiteral("popToAuthPin"));
        };
        s.signedInEmployeeId = [&ports] { return ports.signedIn().employeeId().value_or(QString()); };
        s.phoneMask = ports.settings().phoneFormat.format();
        return std::make_unique<EmployeeEditorController>(std::move(s), args.employeeId);
      }));
  auto accessTypes = std::make_shared<std::shared_ptr<AccessTypesRepository>>();
  routes.attach(screenRoute<AccessTypesPage>(kAccessTypesScreen, RecordRule::required, {}, [&ports, accessTypes, links] {
    if (!*accessTypes) {
      *accessTypes = std::make_shared<AccessTypesRepository>(
          std::make_shared<AccessTypesDataSourceImpl>(ports.use<DBRepository>()), ports.use<SyncTable>());
    }
    AccessTypesServices s;
    s.repository = *accessTypes;
    s.accessPin = venueAccessPin(ports);
    s.dialogs = ports.dialogHostLookup();
    s.snack = venueSnack(ports, ScreenPorts::SnackKind::refusal);
    s.openDrawer = [&ports] {
      if (SideDrawer* drawer = ports.sideDrawer()) drawer->open();
    };
    s.wide = links.wide;
    for (const ApplicationRightModel* right : ApplicationRights::values()) s.knownNames << right->rightname;
    s.newId = [] { return OldUtils::getUniqueID(); };
    return std::make_unique<AccessTypesController>(std::move(s));
  }));
  routes.attach(screenRoute<TypesOfPaymentsPage>(kTypesOfPaymentsScreen, RecordRule::required, {}, [&ports, links] {
    return std::make_unique<TypesOfPaymentsController>(typesOfPaymentsServices(ports, links));
  }));
  routes.attach(screenRoute<TipsDashboardPage>(kTipsDashboardScreen, RecordRule::required, {}, [&ports, links] {
    return std::make_unique<TipsDashboardController>(tipPresetsServices(ports, links));
  }));
  routes.attach(screenRoute<AddEditTipsRouteArgs>(
      kAddEditTipsScreen, RecordRule::fromPath, {}, [&ports, links](const AddEditTipsRouteArgs& args) {
        std::optional<STip> tip;
        if (args.sTip && args.sTip->is_object()) tip = STip::fromJson(*args.sTip);
        return std::make_unique<TipEditorController>(tipPresetsServices(ports, links), std::move(tip));
      }));
}

void registerVenueMachines(ScreenMachineMakers& makers, ScreenPorts& machinePorts) {
  makers.offer<AddUpdateScheduleBloc>([&machinePorts] {
    AddUpdateScheduleBloc::Services s;
    s.create = machinePorts.use<CreateRemoteSTimePrice>();
    s.update = machinePorts.use<UpdateRemoteSTimePrice>();
    s.createLink = machinePorts.use<CreateRemoteTTimePriceAp>();
    s.deleteRemoteLink = machinePorts.use<DeleteRemoteSTimePriceAp>();
    s.deleteLocalLink = machinePorts.use<DeleteLocalSTimePriceAp>();
    s.links = machinePorts.use<GetLocalTTimePriceAps>();
    s.points = machinePorts.use<SAutomatedPointsOperations>();
    s.syncTable = machinePorts.use<SyncTable>();
    return std::make_shared<AddUpdateScheduleBloc>(std::move(s));
  });
  makers.offer<ScheduleSelectionBloc>(
      [&machinePorts] { return std::make_shared<ScheduleSelectionBloc>(machinePorts.use<GetLocalSTimePrices>()); });
}
