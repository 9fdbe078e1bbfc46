/*
 * Wires the order feature to the application: it offers makers for the machines, bundles the
 * services of each edition's page and registers the routes that build those pages. The bundles are
 * factories, run each time a route builds a page, and their callbacks mostly look a machine up in
 * ScreenPorts when they are called. Those callbacks hold ScreenPorts by reference, so it must
 * outlive all pages and machines made here. Changes to the order travel as events to the one
 * OrderBloc the ports hand out. Small shared flags tell a newly built page whether it follows a
 * split or a checkout.
 */
#include "display/order/order_screens.h"

#include <utility>

#include <QDate>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/formats/icu_date_format.h"
#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "core/money/money_settings.h"
#include "core/utils/employee_utils.h"
#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/catalogue_repository.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/shifts_repository.h"
#include "data/sources/remote/reports_remote_source.h"
#include "data/sources/socket/socket_client.h"
#include "display/order/dravon/dialogs/dravon_dialogs_screens.h"
#include "display/order/dravon/dravon_register_machines.h"
#include "display/order/dravon/register/dravon_album_screen.h"
#include "display/order/dravon/menu/dravon_menu_wiring.h"
#include "display/order/employee_picker_bloc.h"
#include "display/order/move_order_bloc.h"
#include "display/order/order_checkout_menu.h"
#include "display/order/order_clients_bloc.h"
#include "display/order/order_clients_dialogs.h"
#include "domain/order/order_custom_item_bloc.h"
#include "display/order/order_custom_item_dialogs.h"
#include "display/order/order_items_bloc.h"
#include "display/order/order_line_satellites.h"
#include "display/order/order_logging.h"
#include "display/order/order_modifiers_bloc.h"
#include "display/order/order_reasons_bloc.h"
#include "display/order/order_screen_rules.h"
#include "display/order/order_screens_parts.h"
#include "display/order/order_stop_list_sheet.h"
#include "display/order/quenda/quenda_album_wiring.h"
#include "display/order/vantor/data/vantor_data_panels.h"
#include "display/order/vantor/split/vantor_split_screens.h"
#include "display/order/vantor/vantor_order_wiring.h"
#include "display/order/velmar_order_tile_ports.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/navigation/delivery_routes.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/route.h"
#include "domain/navigation/side_drawer.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_math.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/order/r_table_record_writer.h"
#include "domain/order/remove_operations.h"
#include "domain/order/stop_list_bloc.h"
#include "domain/reports/log_operations_report_bloc.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "domain/rights/right_utils.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/decimal_digits_utils.h"
#include "domain/settings/interface_settings.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/settings/time_format_utils.h"
#include "domain/settings/tips_utils.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/table_utils.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/shifts/shift_use_cases.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "domain/usecases/venue/sales_points.h"
#include "hardware/printing/receipts/receipt_payment.h"
#include "hardware/printing/receipts/receipt_payment_maker.h"

namespace {

// A preference that is missing and one stored empty both read as an empty string.
QString orderPreference(const char* key) {
  return SharedDB::instance().read(QString::fromLatin1(key)).value_or(QString());
}

// Both places that can create the menu machine, orderMenuSide and registerOrderMachines, take
// their services from here, so the machine is set up alike whichever runs first.
OrderItemsBloc::Services orderItemsMachine(ScreenPorts& ports) {
  OrderItemsBloc::Services s;
  s.items = ports.use<SItemOperations>();
  s.menus = ports.use<GetLocalMenus>();
  s.stopList = ports.use<GetLocalStopList>();
  s.orderSettings = [&ports] { return ports.settings().interface.orderSettings(); };
  // The menu side builds an edition's own rows only for an edition whose
  // order page draws them (the second edition's strips); the other editions
  // still show the main page and keep its rows.
  s.edition = [&ports]() -> const Edition& {
    const Edition& shown = ports.edition();
    return shown.layout == EditionLayout::quenda ? shown : mainEdition();
  };
  // The engine is looked up for each event rather than captured, so the menu machine does not keep
  // an engine alive.
  s.toOrder = [&ports](OrderEvent event) { ports.machine<OrderBloc>()->add(std::move(event)); };
  s.showNoItems = [&ports] {
    ports.showMessage(AppLocalizations::instance().text(u"orderScreenErrorTitle"),
                      AppLocalizations::instance().text(u"orderOrderScreenOrderGoodsNoItems"));
  };
  return s;
}

}  // namespace

QCoro::Task<bool> openOrderShift(ScreenPorts& ports) {
  const QString employee = ports.signedIn().employeeId().value_or(QString());
  OpenShift open(ports.use<ShiftsRepository>(), ports.use<DBRepository>());
  const QString shift = co_await open.handle(orderPreference("apid"), employee, orderPreference("wpid"));
  // An empty id means no shift was opened; the stored "changeid" is then left as it was.
  if (shift.isEmpty()) co_return false;
  // The write is awaited before true is returned, so a caller that goes on after success can
  // already read the new shift id.
  co_await SharedDB::instance().write(QStringLiteral("changeid"), shift);
  co_return true;
}

OrderBloc* orderEngine(ScreenPorts& ports) {
  // The caller gets no share in the engine, so the pointer is meant for use on the spot. Closures
  // in this code call orderEngine again each time instead of storing the result.
  return ports.machine<OrderBloc>().get();
}

std::shared_ptr<AccessPinPort> orderAccessPin(ScreenPorts& ports) {
  // The empty owner makes this a handle that neither owns nor deletes the port, which belongs to
  // ScreenPorts. It also has no control block: a weak_ptr taken from it is expired from the start,
  // so users must hold the shared_ptr itself.
  return std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &ports.accessPin());
}

// Kept under the employee scope. The standard page and the dravon album both get their menu
// machine through this call.
std::shared_ptr<OrderItemsBloc> orderMenuSide(ScreenPorts& ports) {
  return ports.keep<OrderItemsBloc>(ScreenPorts::Scope::employee)(
      [&ports] { return std::make_shared<OrderItemsBloc>(orderItemsMachine(ports)); });
}

OrderClientsViews orderScreenClients(ScreenPorts& ports) {
  return orderClientsViews(ports, [&ports](QString clientId) {
    // The picked client reaches the order as an event, so the dialogs need no access to the
    // engine.
    ports.machine<OrderBloc>()->add(OrderEventClientChanged{std::move(clientId)});
  });
}

namespace {

// The loaded order's state, or null while none is loaded.
const OrderLoaded* orderLoaded(ScreenPorts& ports) {
  // The pointer leads into the engine's current state. Read it at once or copy what is needed, and
  // do not hold it over a co_await or an added event.
  return orderEngine(ports)->state().as<OrderLoaded>();
}

OrderCustomItemViews orderScreenCustomItems(ScreenPorts& ports) {
  OrderCustomItemViews views;
  views.dishes = ports.machine<OrderCustomItemBloc>();
  views.accessPin = orderAccessPin(ports);
  views.dialogHost = ports.dialogHostLookup();
  views.toOrder = [&ports](SItem item) {
    // The dish joins the order by the event for an added line, with an empty modifier list and no
    // third value.
    ports.machine<OrderBloc>()->add(EventTOrderAdded{std::move(item), {}, std::nullopt});
  };
  return views;
}

OrderStopListViews orderScreenStopList(ScreenPorts& ports, const OrderShellLinks& links) {
  OrderStopListViews views;
  views.dialogHost = ports.dialogHostLookup();
  views.accessPin = orderAccessPin(ports);
  views.itemPictures = [&ports] { return ports.machine<OrderDetailItemBloc>(); };
  views.toOrder = [&ports](OrderEvent event) { ports.machine<OrderBloc>()->add(std::move(event)); };
  views.storedPrice = [&ports](QString itemId) -> QCoro::Task<std::optional<double>> {
    const std::optional<Row> row =
        co_await ports.use<DBRepository>()->getRowById(itemId, QStringLiteral("s_items"));
    if (!row) co_return std::nullopt;
    bool ok = false;
    const double price = json::text(*row, "price").toDouble(&ok);
    co_return ok ? std::optional(price) : std::nullopt;
  };
  views.printLabels = links.printLabels;
  return views;
}

// A finished move loads the order it leads to, as the order screen shell
// would: the destination's order, of its kind, guests and table.
void followOrderMove(ScreenPorts& ports, const MoveOrderState& state) {
  if (state.status != MoveOrderStateStatus::updateOrder) return;
  // Asked before machine(), so a move that ends while no order engine is held loads nothing.
  if (!ports.holds<OrderBloc>()) return;
  OrderEventLoaded load;
  if (state.dOrder) {
    load.orderId = state.dOrder->id;
    load.dOrderType = state.dOrder->order_type;
    // Same floor as OrderScreenRules::guests: a stored count of 0 loads as 1 guest.
    load.numberOfGuests = static_cast<int>(std::max<qint64>(1, state.dOrder->guestcount));
    load.objectId = state.dOrder->objectid;
  } else if (state.table) {
    // Only a table is known, so the load keeps its default order id, kind and guest count.
    load.objectId = state.table->id;
  }
  ports.machine<OrderBloc>()->add(std::move(load));
}

}  // namespace

// The return objects made here are shared by every page the route builds, and the split flag also
// by the split route. They live in the route closures, so they outlast the single page and carry
// news from one that has gone to the one built next.
void registerOrderScreens(ScreenRoutes& routes, OrderFeatureServices services) {
  // The shell keeps only the top page: the order page goes while the split
  // page shows and is made again when it leaves, then over the order the
  // engine still holds rather than loading it anew (which would drop the
  // order's unsaved lines and the seats just chosen).
  auto backFromSplit = services.backToOrder;
  // The Vantor page goes while the checkout it opened shows; the page made
  // when the checkout closes sends the reload it owed.
  auto vantorReturn = std::make_shared<VantorCheckoutReturn>();
  // The other pages go the same way: the page made when the checkout closes
  // opens the order the checkout had, stored by then, even when its route
  // named a new order.
  auto pageReturn = std::make_shared<OrderPageReturn>();
  // The Vantor page's own: it names no order for a checkout's return.
  auto vantorPageReturn = std::make_shared<OrderPageReturn>();
  routes.add(screenRoute<OrderRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Order/OrderScreen.qml", RecordRule::required, {},
      [services, backFromSplit, vantorReturn, pageReturn,
       vantorPageReturn](const OrderRouteArgs& route) -> std::unique_ptr<QObject> {
        // Asked for each page built, so a changed edition shows from the next order page on.
        const Edition& shown = services.edition ? services.edition() : mainEdition();
        // Taken once, ahead of the edition branches, so that whichever page is built learns of the
        // payment through this one value.
        const bool paid = services.paidOrder && services.paidOrder()->take();
        // Each special page needs both its layout and its factory. With the factory empty, the
        // code falls through to the standard controller at the end.
        if (shown.layout == EditionLayout::vantor && services.vantor) {
          VantorOrderServices vantor = services.vantor();
          vantor.checkoutReturn = vantorReturn;
          vantor.pageReturn = vantorPageReturn;
          vantor.freshOrderAsked = [notice = services.paidOrder] { return notice && notice()->take(); };
          auto page = std::make_unique<VantorOrderScreenController>(std::move(vantor), route);
          // Reads the split flag and clears it in one step, so a page built later does not take
          // itself for one returning from the split.
          page->comeBack(paid, std::exchange(*backFromSplit, false));
          return page;
        }
        // The return object is told of the payment before it is asked for the arguments, because
        // the next line may swap the route's order for the one that was paid.
        if (paid) pageReturn->paid();
        const OrderRouteArgs args = pageReturn->pageArgs(route);
        if (shown.layout == EditionLayout::dravon && services.dravonAlbum) {
          DravonAlbumServices dravon = services.dravonAlbum();
          dravon.pageReturn = pageReturn;
          auto album = std::make_unique<DravonAlbumRegisterController>(std::move(dravon), args);
          // resume keeps the order the engine holds; start loads it from the arguments. Calling
          // start after a split would drop unsaved lines.
          if (std::exchange(*backFromSplit, false))
            album->resume();
          else
            album->start();
          return album;
        }
        if (shown.layout == EditionLayout::quenda && services.quendaAlbum) {
          QuendaAlbumServices quenda = services.quendaAlbum();
          quenda.pageReturn = pageReturn;
          auto album = std::make_unique<QuendaAlbumOrderController>(std::move(quenda), args);
          if (std::exchange(*backFromSplit, false))
            album->resume();
          else
            album->start();
          return album;
        }
        OrderScreenServices screen = services.screen();
        screen.pageReturn = pageReturn;
        auto controller = std::make_unique<OrderScreenController>(std::move(screen), args);
        // Reached with the dravon layout only when there is no album factory, since the album
        // branch returns first. The menu is set before resume or start, so it is in place when the
        // page begins to load. The raw pointer stays valid on return, as moving the unique_ptr
        // does not move the controller.
        if (shown.layout == EditionLayout::dravon && services.dravonMenu)
          controller->setDravonMenu(services.dravonMenu(controller.get()));
        if (std::exchange(*backFromSplit, false))
          controller->resume();
        else
          controller->start();
        return controller;
      }));
  routes.add(screenRoute<OrderSplitRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Order/velmar/OrderSplitScreen.qml", RecordRule::required, {},
      [services, backFromSplit](const OrderSplitRouteArgs& args) {
        OrderSplitScreenController::Services split = services.split();
        // The capture takes the old callback out before the new one is assigned, so the wrapper
        // calls the original and not itself. The flag is up only while leave() runs: an order page
        // built inside that call sees it and resumes, one built afterwards starts with a load.
        split.leave = [leave = std::move(split.leave), backFromSplit] {
          *backFromSplit = true;
          if (leave) leave();
          // The way back may have led elsewhere: the next order page starts afresh.
          *backFromSplit = false;
        };
        return std::make_unique<OrderSplitScreenController>(std::move(split), args);
      }));
}

void reloadOrderMenu(ScreenPorts& ports) {
  // A menu machine that is not held is left alone.
  if (ports.holds<OrderItemsBloc>()) ports.machine<OrderItemsBloc>()->add(OrderItemsReload{true});
}

// The use cases are fetched from the ports when a maker's body runs, not while it is being
// offered, so the order of the offers below does not matter to them.
void offerOrderLineMachines(ScreenMachineMakers& makers, ScreenPorts& ports) {
  // `writer` ends up null when the registered OrderReasonsWriter is not an RTableRecordWriter,
  // since dynamic_pointer_cast answers a mismatch with null.
  makers.offer<OrderReasonsBloc>([&ports] {
    OrderReasonsBloc::Services s;
    s.notes = ports.use<GetLocalNotes>();
    // The one writer of the terminal, which the engine and the tables share.
    s.writer = std::dynamic_pointer_cast<RTableRecordWriter>(ports.use<OrderReasonsWriter>());
    return std::make_shared<OrderReasonsBloc>(std::move(s));
  });
  makers.offer<OrderNoteBloc>([&ports] {
    OrderNoteBloc::Services s;
    // Handed over as a lookup, so the machine asks for the engine whenever it needs it and keeps
    // no pointer of its own.
    s.engine = [&ports] { return orderEngine(ports); };
    s.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &ports.accessPin());
    return std::make_shared<OrderNoteBloc>(std::move(s));
  });
  makers.offer<TOrderBloc>([&ports] {
    return std::make_shared<TOrderBloc>(TOrderBloc::Services{[&ports] { return orderEngine(ports); }});
  });
  makers.offer<OrderDetailItemBloc>(
      [&ports] { return std::make_shared<OrderDetailItemBloc>(ports.use<SItemOperations>()); });
  makers.offer<OrderModifiersBloc>([&ports] {
    OrderModifiersBloc::Services s;
    s.modifiers = ports.use<GetLocalModifiers>();
    s.seatLabels = [&ports] {
      const OrderLoaded* loaded = orderLoaded(ports);
      // Without a loaded order the list is empty. The labels are returned by value, so they stay
      // valid when the engine moves to its next state.
      return loaded ? loaded->seatLabels : QStringList();
    };
    return std::make_shared<OrderModifiersBloc>(std::move(s));
  });
  makers.offer<OrderClientsBloc>([&ports] {
    OrderClientsBloc::Services s;
    s.clients = ports.use<GetLocalClients>();
    s.syncTable = ports.use<SyncTable>();
    s.salesPoints = ports.use<GetAutomatedPoints>();
    s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
    s.engine = [&ports] { return orderEngine(ports); };
    return std::make_shared<OrderClientsBloc>(std::move(s));
  });
  // Ids, waiting and preferences are passed in as functions, so the machine reaches the clock and
  // the stored settings only through its services.
  makers.offer<OrderCustomItemBloc>([&ports] {
    OrderCustomItemBloc::Services s;
    s.items = ports.use<SItemOperations>();
    s.taxes = ports.use<TaxesAndFeesOperations>();
    s.syncTable = ports.use<SyncTable>();
    s.db = ports.use<DBRepository>();
    s.printers = ports.use<GetLocalPrinters>();
    s.itemPrinters = ports.use<TItemPrinterActions>();
    s.taxLinks = ports.use<TTaxOperations>();
    s.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &ports.accessPin());
    s.readPreference = [](const QString& key) { return SharedDB::instance().read(key); };
    s.writePreference = [](const QString& key, const QString& value) {
      return SharedDB::instance().write(key, value);
    };
    s.removePreference = [](const QString& key) { return SharedDB::instance().remove(key); };
    s.newId = [] { return OldUtils::getUniqueID(); };
    s.engine = [&ports] { return orderEngine(ports); };
    s.quenda = [] { return false; };
    s.wait = [](qint64 ms) { return Clock::instance().sleep(ms); };
    return std::make_shared<OrderCustomItemBloc>(std::move(s));
  });
}

void offerOrderActionMachines(ScreenMachineMakers& makers, ScreenPorts& ports) {
  makers.offer<MoveOrderBloc>([&ports] {
    MoveOrderBloc::Services s;
    s.createOrder = ports.use<CreateRemoteOrder>();
    s.getOrder = ports.use<GetRemoteOrder>();
    s.updateOrder = ports.use<UpdateRemoteOrder>();
    s.remove = ports.use<RemoveOperations>();
    s.salesPoint = ports.use<GetLocalSAutomatedPoint>();
    s.objects = ports.use<GetLocalObjects>();
    s.tableUtils = ports.use<TableUtils>();
    s.orderMath = ports.use<OrderMath>();
    s.reasons = ports.use<OrderReasonsWriter>();
    s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
    s.signedInEmployeeId = [&ports] { return ports.signedIn().employeeId(); };
    // Returns a copy of the header, so a move that waits on the server keeps the values it started
    // with even if the engine's state changes. Having no engine and having no loaded order give
    // the same empty answer.
    s.loadedHeader = [&ports]() -> std::optional<DOrder> {
      if (!ports.holds<OrderBloc>()) return std::nullopt;
      const OrderLoaded* loaded = ports.machine<OrderBloc>()->state().as<OrderLoaded>();
      if (!loaded) return std::nullopt;
      return loaded->dOrder;
    };
    // Pairs with endLoading below. The progress is shown in the engine's own state, and the reload
    // event is what ends it by fetching the order again.
    s.showLoading = [&ports](const QString& text) {
      ports.machine<OrderBloc>()->add(OrderShowLoading{text});
    };
    s.endLoading = [&ports] { ports.machine<OrderBloc>()->add(OrderEventReloaded{}); };
    s.showError = [&ports](const QString& text) { ports.showSnackBar(text, 3000); };
    // Sent to the checkout machine instead of the order engine, with `showLoading` set so that its
    // progress is shown.
    s.reloadCheckout = [&ports](const QString& orderId) {
      LoadEvent load;
      load.orderId = orderId;
      load.showLoading = true;
      ports.machine<NewOrderCheckoutBloc>()->add(std::move(load));
    };
    s.newId = [] { return OldUtils::getUniqueID(); };
    auto bloc = std::make_shared<MoveOrderBloc>(std::move(s));
    // The subscription lives as long as the machine it listens to.
    auto follow = std::make_shared<Subscription>(
        bloc->onState([&ports](const MoveOrderState& state) { followOrderMove(ports, state); }));
    // The slot does nothing when it fires; what counts is its capture. The connection stores the
    // lambda and with it the subscription, and both are released when the machine is destroyed.
    // Capturing `bloc` here as well would make the machine hold itself and live for good.
    QObject::connect(bloc.get(), &QObject::destroyed, [follow] {});
    return bloc;
  });
  makers.offer<EmployeePickerBloc>([&ports] {
    EmployeePickerBloc::Services s;
    s.employees = ports.use<GetLocalEmployees>();
    // Captured by the closure below, which keeps the source alive as long as the machine holds its
    // services.
    auto reports = std::make_shared<ReportsRemoteSource>();
    s.lastClockRows = [reports](std::vector<QString> ids) {
      return reports->getLastClockRows(std::move(ids));
    };
    s.employeeRights = [](QString employeeId, RightRefs rights) {
      return RightUtils::getEmployeeRights(std::move(employeeId), std::move(rights));
    };
    s.updateOrder = ports.use<UpdateRemoteOrder>();
    s.reasons = ports.use<OrderReasonsWriter>();
    s.edition = ports.editionLookup();
    return std::make_shared<EmployeePickerBloc>(std::move(s));
  });
  makers.offer<LogOperationsReportBloc>([&ports] {
    LogOperationsReportBloc::Services s;
    auto reports = std::make_shared<ReportsRemoteSource>();
    s.fetch = [reports](OperationsLogQuery query) { return reports->getOperationsLog(std::move(query)); };
    s.employees = ports.use<GetLocalEmployees>();
    return std::make_shared<LogOperationsReportBloc>(std::move(s));
  });
}

// Builds a fresh set on each call. The page's menu, the line discounts and the price change each
// ask for their own, so none of them depends on a set whose page has gone.
OrderActionsFlows::Ports orderActionsPorts(ScreenPorts& ports) {
  OrderActionsFlows::Ports p;
  // A strong pointer, unlike the lookups below: the flows keep this engine alive for as long as
  // they hold these ports.
  p.order = ports.machine<OrderBloc>();
  p.dialogHost = ports.dialogHostLookup();
  p.reasons = ports.use<OrderReasonsWriter>();
  p.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &ports.accessPin());
  // The device scope must match the one loadReasons sends its load to further down; with another
  // scope the flow could read notes from a machine that was not asked to load. The notes are
  // returned as a copy.
  p.reasonNotes = [&ports] {
    return ports.machine<OrderReasonsBloc>(ScreenPorts::Scope::device)->state().notes;
  };
  p.currencySymbol = [] { return MoneySettings::currentSymbol(); };
  p.pickTable = [&ports](bool movingLines, std::function<void(const SObjectWithOrderId&)> picked) {
    openTablePick(ports.navigator(), movingLines, std::move(picked));
  };
  p.move = [&ports](MoveOrderEvent event) {
    ports.machine<MoveOrderBloc>(ScreenPorts::Scope::device)->add(std::move(event));
  };
  p.employeePicker = [&ports] { return ports.machine<EmployeePickerBloc>(ScreenPorts::Scope::device); };
  p.setOrderNote = [&ports](const QString& note) {
    ports.machine<OrderNoteBloc>()->add(EventSetDOrderNote{note, false});
  };
  p.snack = [&ports](const QString& text, int ms) { ports.showSnackBar(text, ms); };
  // Leads to the split route registered above, whose leave callback raises the flag for the order
  // page built next.
  p.openSplit = [&ports](OrderSplitRouteArgs args) { ports.navigator().push(std::move(args)); };
  p.logOperations = [&ports](const QString& orderId) { showOrderLogReport(ports, orderId); };
  p.edition = ports.editionLookup();
  return p;
}

// Every member set here is a factory or a lookup, so no page or machine is created by this call.
// `links` is copied into the closures that need it, as the parameter ends with the call.
OrderFeatureServices orderFeatureServices(ScreenPorts& ports, OrderShellLinks links) {
  OrderFeatureServices services;
  services.screen = [&ports, links] {
    OrderScreenServices s;
    // Taken when the page is built. The page gets shares in the engine and the menu machine, while
    // the callbacks below look their machines up anew.
    s.order = ports.machine<OrderBloc>();
    s.items = orderMenuSide(ports);
    // A finished move is followed where the move machine is registered (it
    // loads the destination into the order engine), so the page does not
    // load it a second time.
    s.navigator = &ports.navigator();
    s.dialogHost = ports.dialogHostLookup();
    s.drawer = ports.sideDrawer();
    VelmarOrderTilePorts::Services tiles;
    tiles.dialogHost = ports.dialogHostLookup();
    tiles.toOrder = [&ports](OrderEvent event) { ports.machine<OrderBloc>()->add(std::move(event)); };
    // Goes through the same TOrderBloc event as the line tool bar's incrementLine, so a tile and a
    // line key change quantities in one way.
    tiles.incrementLine = [&ports](QString lineId, double step) {
      ports.machine<TOrderBloc>()->add(TOrderIncremented{std::move(lineId), step});
    };
    tiles.itemPictures = [&ports] { return ports.machine<OrderDetailItemBloc>(); };
    tiles.itemStopList = [&ports, links](SItem item) {
      // The views and the item are copied into the closure because the editor can still be open
      // after this callback has returned.
      spawnGuarded([views = orderScreenStopList(ports, links),
                    item]() { return openOrderStopListEditor(views, item); },
                   lcDisplayOrder(), QStringLiteral("OrderStopListWidget"), QStringLiteral("open"));
    };
    tiles.clients = [&ports] { return orderScreenClients(ports); };
    s.tiles = std::make_shared<VelmarOrderTilePorts>(std::move(tiles));
    s.lineTools.incrementLine = [&ports](QString lineId, double step) {
      ports.machine<TOrderBloc>()->add(TOrderIncremented{std::move(lineId), step});
    };
    s.lineTools.setNote = [&ports](QString lineId, QString note) {
      ports.machine<OrderNoteBloc>()->add(EventSetTOrderNote{std::move(lineId), std::move(note)});
    };
    s.lineTools.accessPin = orderAccessPin(ports);
    // True only for an item on the stop list with a quantity. A row without a quantity gives
    // false, while a quantity of 0 still counts as set and gives true.
    s.lineTools.countedItem = [&ports](QString itemId) -> QCoro::Task<bool> {
      const std::optional<SStopList> row = co_await ports.use<GetLocalStopList>()->handle(std::move(itemId));
      co_return row && row->stock_quantity.has_value();
    };
    s.lineTools.returnToStock = [&ports](TOrder line) -> QCoro::Task<> {
      // Awaits the machine's own routine instead of adding an event, so the caller can wait until
      // the stock has been returned.
      co_await ports.machine<StopListBloc>()->onReturnToStopList(std::move(line));
    };
    s.lineTools.reasons = [&ports] {
      return ports.machine<OrderReasonsBloc>(ScreenPorts::Scope::device)->state().notes;
    };
    // The same catalogue query as the page's modifiersOf below, but from bare ids, since a line
    // tool starts from a line and not from an SItem.
    s.lineTools.modifiersOf = [&ports](QString itemId,
                                       QString parentId) -> QCoro::Task<std::vector<SModifier>> {
      co_return co_await ports.use<CatalogueRepository>()->getModifiersByItemId(itemId, parentId);
    };
    s.modifiersOf = [&ports](SItem item) -> QCoro::Task<std::vector<SModifier>> {
      co_return co_await ports.use<CatalogueRepository>()->getModifiersByItemId(item.id, item.parentid);
    };
    s.loadReasons = [&ports] {
      // Same device scope as the two places that read the notes, lineTools.reasons and
      // orderActionsPorts.
      ports.machine<OrderReasonsBloc>(ScreenPorts::Scope::device)->add(OrderReasonsLoadEvent{});
    };
    s.resetCustomerScreen = []() -> QCoro::Task<> {
      co_await SocketClient::sendMessageToSocket({QStringLiteral("customer_screen"), QStringLiteral("reset")},
                                                 QStringLiteral("for_customer_screen"));
    };
    s.edition = ports.editionLookup();
    s.orderSettings = [&ports] { return ports.settings().interface.orderSettings(); };
    s.openShift = [&ports]() { return openOrderShift(ports); };
    s.printReceipt = [&ports](QString orderId) -> QCoro::Task<> {
      ReceiptPaymentArgs args;
      args.orderId = std::move(orderId);
      // The local shared_ptr lives in the coroutine's frame and keeps the receipt alive until
      // handle() has finished.
      std::shared_ptr<ReceiptPayment> receipt = ports.use<ReceiptPaymentMaker>()->make(args);
      co_await receipt->handle();
    };
    // The link is a coroutine while the page expects a plain call, so it is started here under the
    // guard, and the page does not wait for it to end.
    s.popToTables = [popToTables = links.popToTables] {
      spawnGuarded(popToTables, lcDisplayOrder(), QStringLiteral("VelmarOrderScreen"),
                   QStringLiteral("popToTableService"));
    };
    s.pushToTables = links.pushToTables;
    s.popToDelivery = [popToDelivery = links.popToDelivery] {
      spawnGuarded(popToDelivery, lcDisplayOrder(), QStringLiteral("VelmarOrderScreen"),
                   QStringLiteral("popToDelivery"));
    };
    s.backToDelivery = [&ports, popUntilRoot = links.popUntilRoot] {
      // The stack is unwound to its root before its remaining content is replaced by the delivery
      // page.
      popUntilRoot();
      ports.navigator().replaceAll(DeliveryPage{});
    };
    s.backToOrderList = [&ports] {
      ports.navigator().popUntilRouteWithName(QStringLiteral("OrderListRoute"));
    };
    s.signedIn = [&ports] { return ports.signedIn().employeeId().has_value(); };
    s.quickOrderTime = [&ports](const QDateTime& time) {
      // The formats are read for each text, so a changed date or time setting shows the next time
      // it is asked for. The date comes first, then a space and the time.
      const SettingHolders holders = ports.settings();
      return holders.dateFormat.dateFormatter().format(time) + QLatin1Char(' ') +
             holders.timeFormat.timeFormatter().format(time);
    };
    // The deleter does nothing, since ScreenPorts owns the port. Unlike orderAccessPin's handle
    // this one has a control block, so a weak_ptr made from it can be locked while a copy exists.
    s.actions.accessPin = std::shared_ptr<AccessPinPort>(&ports.accessPin(), [](AccessPinPort*) {});
    s.actions.snack = [&ports](const QString& text, int ms) { ports.showSnackBar(text, ms); };
    // This entry and the next must be set before the merge below: merge skips keys that are
    // already present, so these two hold even if the flows bring the same actions.
    s.actions.actions[OrderActionsRules::OrderAction::changeClient] =
        [&ports](OrderLoaded state) -> QCoro::Task<> {
      co_await pickOrderClient(orderScreenClients(ports), state.dOrder.clientid);
    };
    // The dialog is opened without being awaited, so the task ends at once. The co_return is
    // needed to make the lambda a coroutine that yields a Task.
    s.actions.actions[OrderActionsRules::OrderAction::customItems] = [&ports](OrderLoaded) -> QCoro::Task<> {
      openOrderCustomItems(orderScreenCustomItems(ports));
      co_return;
    };
    s.closed.accessPin = orderAccessPin(ports);
    s.closed.checkout = links.closedCheckout;
    s.closed.currency = [] { return MoneySettings::currentSymbol(); };
    // Rights and the tips setting are read each time the context is asked for, so it follows
    // whoever is signed in and what is configured at that moment.
    s.closed.context = [&ports] {
      ClosedOrderRules::PaymentContext context;
      context.cardTypeId = orderPreference("slipid");
      context.tipsInUse = ports.settings().tips.tipsEnabled();
      context.mayVoid = ApplicationRights::posOrderVoidPayment.view;
      context.mayRefund = ApplicationRights::posOrderRefundPayment.view;
      context.mayAdjustTips = ApplicationRights::posOrderAdjustTips.view;
      context.mayChangeTips = ApplicationRights::posOrderAllowChangeTips.view;
      return context;
    };
    // Only the currency symbol is filled in; the other fields of the context keep their defaults.
    s.actions.context = [] {
      OrderActionsRules::MenuContext context;
      context.currencySymbol = MoneySettings::currentSymbol();
      return context;
    };
    // The flows join the entries set above (the client and custom dishes)
    // rather than replace them.
    s.actions.actions.merge(OrderActionsFlows::actions(orderActionsPorts(ports)));
    // The line's "%" key opens the discounts dialog in its line mode, which
    // applies through the engine and writes the audit row once it was taken.
    s.lineTools.lineDiscounts = [&ports](OrderLineTools::LineDiscount discount) {
      const OrderLoaded* state = orderLoaded(ports);
      // The null test comes first, so the state is not dereferenced when no order is loaded. That
      // case and a dialog that could not open both end in the warning alone.
      if (!state || !OrderActionsFlows::openLineDiscounts(orderActionsPorts(ports), *state, discount.line)) {
        qCWarning(lcDisplayOrder) << "no window for the line discounts dialog";
      }
    };
    // The ports and the line are captured by value before the coroutine starts, so the price
    // dialog works on the line as it was when the key was pressed.
    s.changePrice = [&ports](TOrder line) {
      spawnGuarded([actions = orderActionsPorts(ports),
                    line]() { return OrderActionsFlows::changePrice(actions, line); },
                   lcDisplayOrder(), QStringLiteral("OrderItemPrice"), QStringLiteral("changePrice"));
    };
    // Decided when the page is built. In the other editions the member stays empty, so a user of
    // it must test it first.
    if (ports.edition().layout == EditionLayout::dravon)
      s.dravonDialogs = [&ports](QObject* parent) { return makeDravonDialogsPort(ports, parent); };
    return s;
  };
  services.edition = ports.editionLookup();
  services.paidOrder = [&ports] { return paidOrderNotice(ports); };
  services.quendaAlbum = [&ports, links] { return quendaAlbumServices(ports, links); };
  services.vantor = [&ports, links] { return vantorOrderServices(ports, links); };
  services.dravonAlbum = [&ports, links] {
    // The same menu machine as the standard page's, so the album does not bring a second one.
    auto items = orderMenuSide(ports);
    return dravonAlbumServices(ports, std::move(items), links.popToTables, links.voidOrderPayment);
  };
  services.dravonMenu = [&ports](QObject* page) { return makeDravonMenu(ports, page); };
  services.split = [&ports] {
    OrderSplitScreenController::Services s;
    // The split result goes to the engine as an event. The order page resumed afterwards shows the
    // engine's order, which is why it must not load again.
    s.confirmed = [&ports](OrderEventSplitted event) { ports.machine<OrderBloc>()->add(std::move(event)); };
    // registerOrderScreens wraps this pop with the flag that makes the order page resume; a pop
    // made elsewhere would not raise it.
    s.leave = [&ports] { ports.navigator().pop(); };
    return s;
  };
  return services;
}

// Offers all the makers of the order feature; the pages' factories ask the ports for machines of
// these types.
void registerOrderMachines(ScreenMachineMakers& makers, ScreenPorts& ports) {
  offerOrderLineMachines(makers, ports);
  offerOrderActionMachines(makers, ports);
  makers.offer<OrderItemsBloc>(
      [&ports] { return std::make_shared<OrderItemsBloc>(orderItemsMachine(ports)); });
  offerDravonRegisterMachines(makers, ports);
  makers.offer<VantorOrderRowsPort>([] {
    return std::make_shared<VantorOrderRowsOfLines>([](double amount) { return DecimalExtension::correctWithMark(amount); });
  });
}

void registerOrderScreens(ScreenRoutes& routes, ScreenPorts& ports, OrderShellLinks links) {
  OrderFeatureServices services = orderFeatureServices(ports, std::move(links));
  // Copied out before `services` is moved from. The dravon dialogs and the vantor split routes
  // thus share the very flag the order route reads, and can make the next order page resume as
  // well.
  std::shared_ptr<bool> backToOrder = services.backToOrder;
  registerOrderScreens(routes, std::move(services));
  registerDravonDialogScreens(routes, ports, backToOrder);
  registerVantorSplitScreens(routes, ports, std::move(backToOrder));
}

std::shared_ptr<VelmarCheckoutPorts> makeOrderCheckoutMenu(ScreenPorts& ports) {
  return std::make_shared<OrderCheckoutMenu>(ports);
}

void clearOrderCustomItemDefault(ScreenPorts& ports) {
  // Without a held machine there is no default to clear, so none is created just for that.
  if (ports.holds<OrderCustomItemBloc>())
    ports.machine<OrderCustomItemBloc>()->add(OrderCustomItemClearDefault{});
}

// `take` gets a QByteArray when the dialog delivers the picture's bytes and a QString when it
// delivers an address, so the caller must look at the variant's type.
void pickOrderPicture(ScreenPorts& ports, std::function<void(QVariant picked)> take) {
  KitDialogHost* host = ports.dialogHost();
  // Without a dialog host nothing is shown and `take` is not called, so a caller must not wait for
  // an answer.
  if (!host) return;
  host->raise(std::make_shared<OrderPictureSourceDialog>([take](QByteArray bytes) { take(QVariant(bytes)); },
                                                         [take](QString address) {
                                                           take(QVariant(address));
                                                           return true;
                                                         }));
}
