#include "display/venue/venue_screens.h"

#include "core/async/guarded.h"
#include "core/utils/employee_utils.h"
#include "data/repositories/access_types_data_source.h"
#include "data/repositories/db_repository.h"
#include "display/venue/access_types/access_types_controller.h"
#include "display/venue/employees/employee_editor_controller.h"
#include "display/venue/employees/employees_list_controller.h"
#include "display/venue/menu_rotation/menu_blocs.h"
#include "display/venue/menu_rotation/menu_editor_controller.h"
#include "display/venue/menu_rotation/menu_list_controller.h"
#include "display/venue/menu_rotation/schedule_blocs.h"
#include "display/venue/sales_points/sales_point_editor_controller.h"
#include "display/venue/sales_points/sales_points_list_controller.h"
#include "display/venue/menu_rotation/schedule_editor_controller.h"
#include "display/venue/menu_rotation/schedule_picker_controller.h"
#include "display/venue/sales_points/rooms_and_tables/room_editor_controller.h"
#include "display/venue/sales_points/rooms_and_tables/table_bloc.h"
#include "display/venue/sales_points/rooms_and_tables/table_editor_controller.h"
#include "display/venue/sales_points/workplaces/workplace_editor_controller.h"
#include "display/venue/sales_points/workplaces/workplaces_tab_controller.h"
#include "display/venue/venue_logging.h"
#include "domain/catalogue/add_update_item_bloc.h"
#include "domain/navigation/side_drawer.h"
#include "domain/navigation/venue_routes.h"
#include "domain/navigation/work_routes.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/rights/application_rights.h"
#include "domain/rights/pin_encoding.h"
#include "domain/staff/access_types_repository.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/settings/setting_holders.h"
#include "domain/settings/time_format_utils.h"
#include "domain/staff/employee_inventory_repository_impl.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "domain/usecases/catalogue/get_local_time_prices.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/catalogue/inventory_common_functions.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/sales_points.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "domain/usecases/venue/workplaces.h"
#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/location_repository.h"
#include "domain/settings/address_utils.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/venue/sales_point_inventory_repository_impl.h"
#include "ui_kit/images/webp_picture_encoder.h"
#include "display/venue/payment_types/payment_types_controller.h"
#include "display/venue/tip_presets/tip_presets_controllers.h"
#include "display/venue/taxes_and_fees/taxes_and_fees_controller.h"
#include "data/repositories/taxes_and_fees_data_source.h"
#include "domain/usecases/venue/taxes_and_fees_repository.h"

namespace {

// A venue page's menu button. Tovel opens these pages over its employee
// menu, which its pages have in place of the side drawer: the button leads
// back to that menu. The other editions slide in the drawer.
std::function<void()> venueMenuButton(ScreenPorts& ports) {
  return [&ports] {
    if (ports.edition().menu == EditionMenu::vantorMenu) {
      const VantorMenuEmployeeRouteArgs menu = VantorMenuEmployeeRouteArgs::withParts(true, false);
      spawnGuarded([&ports, menu]() -> QCoro::Task<> { co_await ports.navigator().replace(routeTo(menu)); },
                   lcDisplayVenue(), QStringLiteral("VenueScreens"), QStringLiteral("menu"));
      return;
    }
    if (SideDrawer* drawer = ports.sideDrawer()) drawer->open();
  };
}

constexpr const char* kEmployeesScreen = "qrc:/qt/qml/Velmar/Display/Venue/employees/EmployeesDashboardScreen.qml";
constexpr const char* kRestoreScreen = "qrc:/qt/qml/Velmar/Display/Venue/employees/EmployeeRestoreScreen.qml";
constexpr const char* kAccessTypesScreen = "qrc:/qt/qml/Velmar/Display/Venue/access_types/AccessTypesScreen.qml";
constexpr const char* kEmployeeEditorScreen = "qrc:/qt/qml/Velmar/Display/Venue/employees/AddEditEmployeeScreen.qml";
constexpr const char* kSalesPointsScreen = "qrc:/qt/qml/Velmar/Display/Venue/sales_points/SalesPointsDashboardScreen.qml";
constexpr const char* kSalesPointEditorScreen =
    "qrc:/qt/qml/Velmar/Display/Venue/sales_points/AddEditSalesPointScreen.qml";
constexpr const char* kMenuListScreen =
    "qrc:/qt/qml/Velmar/Display/Venue/menu_rotation/MenuRotationDashboardScreen.qml";
constexpr const char* kMenuEditorScreen = "qrc:/qt/qml/Velmar/Display/Venue/menu_rotation/AddMenuRotationScreen.qml";
constexpr const char* kScheduleEditorScreen = "qrc:/qt/qml/Velmar/Display/Venue/menu_rotation/AddScheduleScreen.qml";
constexpr const char* kSchedulePickerScreen =
    "qrc:/qt/qml/Velmar/Display/Venue/menu_rotation/ScheduleSelectionScreen.qml";
constexpr const char* kTypesOfPaymentsScreen =
    "qrc:/qt/qml/Velmar/Display/Venue/payment_types/TypesOfPaymentsScreen.qml";
constexpr const char* kTipsDashboardScreen = "qrc:/qt/qml/Velmar/Display/Venue/tip_presets/TipsDashboardScreen.qml";
constexpr const char* kAddEditTipsScreen = "qrc:/qt/qml/Velmar/Display/Venue/tip_presets/AddEditTipsScreen.qml";
constexpr const char* kTaxesAndFeesScreen =
    "qrc:/qt/qml/Velmar/Display/Venue/taxes_and_fees/TaxesAndFeesScreen.qml";
constexpr const char* kRoomEditorScreen =
    "qrc:/qt/qml/Velmar/Display/Venue/sales_points/rooms_and_tables/AddEditRoomScreen.qml";
constexpr const char* kTableEditorScreen =
    "qrc:/qt/qml/Velmar/Display/Venue/sales_points/rooms_and_tables/AddEditTablesScreen.qml";
constexpr const char* kWorkplaceEditorScreen =
    "qrc:/qt/qml/Velmar/Display/Venue/sales_points/workplaces/AddEditWorkplaceScreen.qml";

std::shared_ptr<AccessPinPort> venueAccessPin(ScreenPorts& ports) {
  // The shell's check outlives every page; the pages only borrow it.
  return std::shared_ptr<AccessPinPort>(&ports.accessPin(), [](AccessPinPort*) {});
}

std::function<void(const QString&)> venueSnack(ScreenPorts& ports, ScreenPorts::SnackKind kind) {
  return [&ports, kind](const QString& text) { ports.showSnackBar(text, EmployeesListController::kSnackMs, kind); };
}

void registerScheduleScreens(ScreenRoutes& routes, ScreenPorts& ports, SchedulePickerDraft pickerDraft) {
  routes.attach(screenRoute<AddScheduleRouteArgs>(
      kScheduleEditorScreen, RecordRule::fromPath, {}, [&ports](const AddScheduleRouteArgs& args) {
        ScheduleEditorServices s;
        s.machine = ports.machine<AddUpdateScheduleBloc>(ScreenPorts::Scope::device);
        s.navigator = &ports.navigator();
        s.accessPin = venueAccessPin(ports);
        s.clock = &ports.clock();
        s.dateFormat = ports.settings().dateFormat.dateFormat();
        s.timeFormat = ports.settings().timeFormat.timeFormat();
        std::optional<STimePrice> schedule;
        if (args.schedule && args.schedule->is_object()) schedule = STimePrice::fromJson(*args.schedule);
        return std::make_unique<ScheduleEditorController>(std::move(s), std::move(schedule));
      }));
  routes.attach(screenRoute<ScheduleSelectionRouteArgs>(
      kSchedulePickerScreen, RecordRule::required, {}, [&ports, pickerDraft](const ScheduleSelectionRouteArgs& args) {
        SchedulePickerServices s;
        s.draft = pickerDraft;
        s.list = ports.machine<ScheduleSelectionBloc>(ScreenPorts::Scope::device);
        s.writes = ports.machine<AddUpdateScheduleBloc>(ScreenPorts::Scope::device);
        s.navigator = &ports.navigator();
        s.accessPin = venueAccessPin(ports);
        s.dialogs = ports.dialogHostLookup();
        s.snack = venueSnack(ports, ScreenPorts::SnackKind::refusal);
        s.dateFormat = ports.settings().dateFormat.dateFormat();
        s.timeFormat = ports.settings().timeFormat.timeFormat();
        std::vector<STimePrice> selected;
        if (args.selectedSchedules.is_array())
          for (const Json& row : args.selectedSchedules) selected.push_back(STimePrice::fromJson(row));
        return std::make_unique<SchedulePickerController>(std::move(s), std::move(selected), args.onApply);
      }));
}

void registerMenuScreens(ScreenRoutes& routes, ScreenPorts& ports, VenueShellLinks links,
                         MenuEditorDraftHolder menuDraft, SchedulePickerDraft pickerDraft) {
  routes.attach(screenRoute<MenuRotationDashboardPage>(kMenuListScreen, RecordRule::required, {}, [&ports, links,
                                                                                                   menuDraft] {
    MenuListServices s;
    s.list = ports.machine<MenuRotationListBloc>(ScreenPorts::Scope::device);
    s.writes = ports.machine<AddMenuRotationBloc>(ScreenPorts::Scope::device);
    s.navigator = &ports.navigator();
    s.accessPin = venueAccessPin(ports);
    s.dialogs = ports.dialogHostLookup();
    s.snack = venueSnack(ports, ScreenPorts::SnackKind::refusal);
    s.openDrawer = venueMenuButton(ports);
    s.isFirstRoute = [canPop = links.canPop] { return !canPop || !canPop(); };
    s.freshEditor = [menuDraft] { menuDraft->reset(); };
    return std::make_unique<MenuListController>(std::move(s));
  }));
  routes.attach(screenRoute<AddMenuRotationRouteArgs>(
      kMenuEditorScreen, RecordRule::fromPath, {},
      [&ports, menuDraft, pickerDraft](const AddMenuRotationRouteArgs& args) {
        MenuEditorServices s;
        s.draft = menuDraft;
        s.freshPicker = [pickerDraft] { pickerDraft->reset(); };
        s.machine = ports.machine<AddMenuRotationBloc>(ScreenPorts::Scope::device);
        s.itemEditor = ports.machine<AddUpdateItemBloc>(ScreenPorts::Scope::device);
        s.navigator = &ports.navigator();
        s.accessPin = venueAccessPin(ports);
        s.dialogs = ports.dialogHostLookup();
        s.snack = [&ports](const QString& text) {
          ports.showSnackBar(text, MenuEditorController::kSnackMs, ScreenPorts::SnackKind::success);
        };
        s.dateFormat = ports.settings().dateFormat.dateFormat();
        s.timeFormat = ports.settings().timeFormat.timeFormat();
        std::optional<SMenu> menu;
        if (args.sMenu && args.sMenu->is_object()) menu = SMenu::fromJson(*args.sMenu);
        return std::make_unique<MenuEditorController>(std::move(s), std::move(menu));
      }));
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
  s.openDrawer = venueMenuButton(ports);
  s.wide = links.wide;
  s.newId = [] { return OldUtils::getUniqueID(); };
  return s;
}

// The section's machines live as long as its page.
TaxesAndFeesSectionServices taxesAndFeesServices(ScreenPorts& ports, const VenueShellLinks& links) {
  TaxesAndFeesRepository::Services repository;
  repository.source = std::make_shared<TaxesAndFeesDataSourceImpl>(ports.use<DBRepository>());
  repository.syncTable = ports.use<SyncTable>();
  repository.newId = [] { return OldUtils::getUniqueID(); };
  TaxesAndFeesSectionServices s;
  s.repository = std::make_shared<TaxesAndFeesRepository>(std::move(repository));
  s.accessPin = venueAccessPin(ports);
  s.dialogs = ports.dialogHostLookup();
  s.snack = venueSnack(ports, ScreenPorts::SnackKind::refusal);
  s.openDrawer = venueMenuButton(ports);
  s.wide = links.wide;
  s.newId = [] { return OldUtils::getUniqueID(); };
  s.opening = taxesAndFeesOpeningOf(links);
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
    list.update = ports.use<TipRowChanges>();
    return std::make_shared<TipsListBloc>(std::move(list));
  });
  s.edit = ports.keep<AddEditTipBloc>(ScreenPorts::Scope::employee)([&ports, list = s.list] {
    AddEditTipBloc::Services edit;
    edit.create = ports.use<NewTipRow>();
    edit.syncTable = ports.use<SyncTable>();
    edit.update = ports.use<TipRowChanges>();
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
  s.openDrawer = venueMenuButton(ports);
  s.isFirstRoute = [canPop = links.canPop] { return !canPop || !canPop(); };
  return s;
}

}  // namespace

TaxesAndFeesOpening taxesAndFeesOpeningOf(const VenueShellLinks& links) {
  TaxesAndFeesOpening opening;
  const QString page = links.innermostPage ? links.innermostPage() : QString();
  if (page == QLatin1String(TaxesAndFeesPage::kRowsRoute)) {
    opening.at = TaxesAndFeesOpening::At::rows;
  } else if (page == QLatin1String(TaxesAndFeesPage::kCreateRoute)) {
    opening.at = TaxesAndFeesOpening::At::create;
  } else if (page == QLatin1String(TaxesAndFeesPage::kRecordRoute)) {
    opening.at = TaxesAndFeesOpening::At::record;
    opening.id = links.pathParameter ? links.pathParameter(QStringLiteral("id")) : QString();
  }
  return opening;
}

std::shared_ptr<EmployeeInventoryRepository> employeeInventoryRepositoryOf(ScreenPorts& ports) {
  EmployeeInventoryRepositoryImpl::Services s;
  s.employees = ports.use<GetLocalEmployees>();
  s.update = ports.use<EmployeeRowChanges>();
  s.syncTable = ports.use<SyncTable>();
  s.roles = ports.use<AccessTypesOperations>();
  s.workplaces = ports.use<TWorkplacesOperations>();
  s.create = ports.use<NewEmployeeRows>();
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

std::shared_ptr<SAutomatedPointsInventoryRepository> salesPointsRepositoryOf(ScreenPorts& ports) {
  SAutomatedPointsInventoryRepositoryImpl::Services s;
  s.syncTable = ports.use<SyncTable>();
  s.paymentTypes = ports.use<TypesOfPaymentsOperations>();
  s.clients = ports.use<GetLocalClients>();
  s.image = ports.use<AddRemoteImage>();
  s.points = ports.use<SAutomatedPointsOperations>();
  s.pointById = ports.use<GetLocalSAutomatedPoint>();
  s.addresses = ports.use<GetLocalAddresses>();
  if (ports.offers<OrderReasonsWriter>()) s.reasons = ports.use<OrderReasonsWriter>();
  s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
  s.setPreference = [](const QString& key, const QString& value) {
    spawnGuarded([key, value] { return SharedDB::instance().write(key, value); }, lcDisplayVenue(),
                 QStringLiteral("SAutomatedPointsInventoryRepositoryImpl"), QStringLiteral("updateAutomatedPoint"));
  };
  s.reloadAddress = [&ports] { return ports.settings().address.init(); };
  s.addressFormat = [&ports] { return ports.settings().address.addressFormat(); };
  s.newId = [] { return OldUtils::getUniqueID(); };
  return std::make_shared<SAutomatedPointsInventoryRepositoryImpl>(std::move(s));
}

void registerSalesPointScreens(ScreenRoutes& routes, ScreenPorts& ports,
                               std::shared_ptr<SAutomatedPointsInventoryRepository> repository) {
  // Made at the first page that needs it and kept for the run: the list
  // hears the notices of the editor's writes through it.
  auto held = std::make_shared<std::shared_ptr<SAutomatedPointsInventoryRepository>>(std::move(repository));
  auto points = [&ports, held] {
    if (!*held) *held = salesPointsRepositoryOf(ports);
    return *held;
  };
  routes.attach(screenRoute<SalesPointsDashboardRouteArgs>(
      kSalesPointsScreen, RecordRule::fromPath, {}, [&ports, points](const SalesPointsDashboardRouteArgs&) {
        SalesPointsListServices s;
        s.repository = points();
        s.navigator = &ports.navigator();
        s.openDrawer = venueMenuButton(ports);
        return std::make_unique<SalesPointsListController>(std::move(s));
      }));
  routes.attach(screenRoute<AddEditSalesPointRouteArgs>(
      kSalesPointEditorScreen, RecordRule::fromPath, {}, [&ports, points](const AddEditSalesPointRouteArgs& args) {
        SalesPointEditorServices s;
        s.repository = points();
        if (ports.offers<LocationRepository>()) s.locations = ports.use<LocationRepository>();
        s.navigator = &ports.navigator();
        s.accessPin = venueAccessPin(ports);
        s.dialogs = ports.dialogHostLookup();
        s.snack = [&ports](const QString& text) {
          ports.showSnackBar(text, SalesPointEditorController::kSnackMs, ScreenPorts::SnackKind::success);
        };
        s.ownSalesPointId = [] { return SharedDB::instance().read(QStringLiteral("apid")).value_or(QStringLiteral("0")); };
        s.phoneMask = ports.settings().phoneFormat.format();
        s.encoder = std::make_shared<WebpPictureEncoder>();
        std::optional<QString> id;
        if (args.sAutomatedPoint && args.sAutomatedPoint->is_object() && args.sAutomatedPoint->contains("id"))
          id = json::textForm((*args.sAutomatedPoint)["id"]);
        s.workplacesTab = [&ports](const QString& salesPointId) {
          WorkplacesTabServices tab;
          tab.list = ports.machine<WorkplacesDashboardBloc>();
          tab.editor = ports.machine<AddEditWorkplaceBloc>();
          tab.navigator = &ports.navigator();
          tab.accessPin = venueAccessPin(ports);
          tab.clock = std::shared_ptr<Clock>(&ports.clock(), [](Clock*) {});
          return std::make_unique<WorkplacesTabController>(std::move(tab), salesPointId);
        };
        s.roomsTab = [&ports](const QString& salesPointId) {
          RoomsTabServices tab;
          tab.list = ports.machine<RoomsDashboardBloc>();
          tab.editor = ports.machine<AddEditRoomBloc>();
          tab.tables = ports.machine<AddEditTableBloc>();
          tab.navigator = &ports.navigator();
          tab.accessPin = venueAccessPin(ports);
          return std::make_unique<RoomsTabController>(std::move(tab), salesPointId);
        };
        return std::make_unique<SalesPointEditorController>(std::move(s), std::move(id));
      }));
  routes.attach(screenRoute<AddEditRoomRouteArgs>(
      kRoomEditorScreen, RecordRule::fromPath, {}, [&ports](const AddEditRoomRouteArgs& args) {
        RoomEditorServices s;
        s.bloc = ports.machine<AddEditRoomBloc>();
        s.tables = ports.machine<AddEditTableBloc>();
        s.clock = std::shared_ptr<Clock>(&ports.clock(), [](Clock*) {});
        s.navigator = &ports.navigator();
        s.accessPin = venueAccessPin(ports);
        s.dialogs = ports.dialogHostLookup();
        s.snack = [&ports](const QString& text) {
          ports.showSnackBar(text, RoomEditorController::kSnackMs, ScreenPorts::SnackKind::success);
        };
        std::optional<SLocation> room;
        if (args.room && args.room->is_object()) room = SLocation::fromJson(*args.room);
        return std::make_unique<RoomEditorController>(std::move(s), std::move(room),
                                                      args.sAutomatedPointId.value_or(QString()));
      }));
  routes.attach(screenRoute<AddEditTablesRouteArgs>(
      kTableEditorScreen, RecordRule::fromPath, {}, [&ports](const AddEditTablesRouteArgs& args) {
        TableEditorServices s;
        s.bloc = ports.machine<AddEditTableBloc>();
        s.otherNames = [rooms = ports.machine<AddEditRoomBloc>()](QString roomId, QString tableId) {
          return rooms->otherTableNames(std::move(roomId), std::move(tableId));
        };
        s.navigator = &ports.navigator();
        s.accessPin = venueAccessPin(ports);
        s.dialogs = ports.dialogHostLookup();
        s.snack = [&ports](const QString& text) {
          ports.showSnackBar(text, TableEditorController::kSnackMs, ScreenPorts::SnackKind::success);
        };
        std::optional<SObject> table;
        if (args.table && args.table->is_object()) table = SObject::fromJson(*args.table);
        return std::make_unique<TableEditorController>(std::move(s), std::move(table),
                                                       args.sLocationId.value_or(QString()));
      }));
  routes.attach(screenRoute<AddEditWorkplaceRouteArgs>(
      kWorkplaceEditorScreen, RecordRule::fromPath, {}, [&ports](const AddEditWorkplaceRouteArgs& args) {
        WorkplaceEditorServices s;
        s.bloc = ports.machine<AddEditWorkplaceBloc>();
        s.list = ports.machine<WorkplacesDashboardBloc>();
        s.navigator = &ports.navigator();
        s.accessPin = venueAccessPin(ports);
        s.dialogs = ports.dialogHostLookup();
        s.snack = [&ports](const QString& text) {
          ports.showSnackBar(text, WorkplaceEditorController::kSnackMs, ScreenPorts::SnackKind::success);
        };
        std::optional<TWorkplace> workplace;
        if (args.tWorkplace && args.tWorkplace->is_object()) workplace = TWorkplace::fromJson(*args.tWorkplace);
        return std::make_unique<WorkplaceEditorController>(std::move(s), std::move(workplace),
                                                           args.sAutomatedPointId.value_or(QString()));
      }));
}

void registerVenueScreens(ScreenRoutes& routes, ScreenPorts& ports, VenueShellLinks links,
                          std::shared_ptr<EmployeeInventoryRepository> repository,
                          std::shared_ptr<SAutomatedPointsInventoryRepository> salesPoints) {
  registerSalesPointScreens(routes, ports, std::move(salesPoints));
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
    s.openDrawer = venueMenuButton(ports);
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
    s.openDrawer = venueMenuButton(ports);
    s.wide = links.wide;
    for (const ApplicationRightModel* right : ApplicationRights::values()) s.knownNames << right->rightname;
    s.newId = [] { return OldUtils::getUniqueID(); };
    return std::make_unique<AccessTypesController>(std::move(s));
  }));
  // Kept for the run: what a page holds while a page it opened lies over it.
  auto pickerDraft = std::make_shared<std::optional<std::vector<STimePrice>>>();
  auto menuDraft = std::make_shared<std::optional<MenuEditorDraft>>();
  registerScheduleScreens(routes, ports, pickerDraft);
  registerMenuScreens(routes, ports, links, menuDraft, pickerDraft);
  routes.attach(screenRoute<TypesOfPaymentsPage>(kTypesOfPaymentsScreen, RecordRule::required, {}, [&ports, links] {
    return std::make_unique<TypesOfPaymentsController>(typesOfPaymentsServices(ports, links));
  }));
  routes.attach(screenRoute<TaxesAndFeesPage>(kTaxesAndFeesScreen, RecordRule::required, {}, [&ports, links] {
    return std::make_unique<TaxesAndFeesController>(taxesAndFeesServices(ports, links));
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
    s.schedules = machinePorts.use<TimePriceWrites>();
    s.pointLinks = machinePorts.use<TimePricePointWrites>();
    s.links = machinePorts.use<GetLocalTTimePriceAps>();
    s.points = machinePorts.use<SAutomatedPointsOperations>();
    s.syncTable = machinePorts.use<SyncTable>();
    return std::make_shared<AddUpdateScheduleBloc>(std::move(s));
  });
  makers.offer<ScheduleSelectionBloc>(
      [&machinePorts] { return std::make_shared<ScheduleSelectionBloc>(machinePorts.use<GetLocalSTimePrices>()); });
  makers.offer<MenuRotationListBloc>(
      [&machinePorts] { return std::make_shared<MenuRotationListBloc>(machinePorts.use<GetLocalMenus>()); });
  makers.offer<AddMenuRotationBloc>([&machinePorts] {
    AddMenuRotationBloc::Services s;
    s.menus = machinePorts.use<MenuWrites>();
    s.entries = machinePorts.use<MenuEntryWrites>();
    s.scheduleLinkRows = machinePorts.use<MenuScheduleWrites>();
    s.scheduleLinks = machinePorts.use<GetLocalTMenuSchedules>();
    s.schedules = machinePorts.use<GetLocalSTimePrices>();
    s.items = machinePorts.use<SItemOperations>();
    s.syncTable = machinePorts.use<SyncTable>();
    s.list = machinePorts.machine<MenuRotationListBloc>(ScreenPorts::Scope::device);
    return std::make_shared<AddMenuRotationBloc>(std::move(s));
  });
  makers.offer<RoomsDashboardBloc>(
      [&machinePorts] { return std::make_shared<RoomsDashboardBloc>(machinePorts.use<SLocationOperations>()); });
  makers.offer<AddEditRoomBloc>([&machinePorts] {
    AddEditRoomBloc::Services s;
    s.locations = machinePorts.use<SLocationOperations>();
    s.objects = machinePorts.use<GetLocalObjects>();
    s.syncTable = machinePorts.use<SyncTable>();
    if (machinePorts.offers<OrderReasonsWriter>()) s.reasons = machinePorts.use<OrderReasonsWriter>();
    s.newId = [] { return OldUtils::getUniqueID(); };
    std::shared_ptr<GetLocalSAutomatedPoint> points = machinePorts.use<GetLocalSAutomatedPoint>();
    s.salesPointName = [points](QString id) -> QCoro::Task<QString> {
      const std::optional<SAutomatedPoint> point = co_await points->handle(std::move(id));
      co_return point ? point->name : QString();
    };
    return std::make_shared<AddEditRoomBloc>(std::move(s));
  });
  makers.offer<AddEditTableBloc>([&machinePorts] {
    AddEditTableBloc::Services s;
    s.objects = machinePorts.use<SObjectOperations>();
    s.locations = machinePorts.use<SLocationOperations>();
    s.syncTable = machinePorts.use<SyncTable>();
    if (machinePorts.offers<OrderReasonsWriter>()) s.reasons = machinePorts.use<OrderReasonsWriter>();
    s.newId = [] { return OldUtils::getUniqueID(); };
    return std::make_shared<AddEditTableBloc>(std::move(s));
  });
  makers.offer<WorkplacesDashboardBloc>(
      [&machinePorts] { return std::make_shared<WorkplacesDashboardBloc>(machinePorts.use<TWorkplacesOperations>()); });
  makers.offer<AddEditWorkplaceBloc>([&machinePorts] {
    AddEditWorkplaceBloc::Services s;
    s.workplaces = machinePorts.use<TWorkplacesOperations>();
    s.syncTable = machinePorts.use<SyncTable>();
    if (machinePorts.offers<OrderReasonsWriter>()) s.reasons = machinePorts.use<OrderReasonsWriter>();
    if (machinePorts.offers<InventoryCommonFunctions>()) {
      std::shared_ptr<InventoryCommonFunctions> common = machinePorts.use<InventoryCommonFunctions>();
      s.validateLogin = [common](QString login, QString previous) {
        return common->validateLogin(std::move(login), previous.isEmpty() ? std::nullopt : std::optional(previous));
      };
    }
    s.encodePin = [](const QString& pin) { return PinEncoding::encodePin(pin); };
    s.newId = [] { return OldUtils::getUniqueID(); };
    std::shared_ptr<GetLocalSAutomatedPoint> points = machinePorts.use<GetLocalSAutomatedPoint>();
    s.salesPointName = [points](QString id) -> QCoro::Task<QString> {
      const std::optional<SAutomatedPoint> point = co_await points->handle(std::move(id));
      co_return point ? point->name : QString();
    };
    return std::make_shared<AddEditWorkplaceBloc>(std::move(s));
  });
}
