/*
 * Builds the landscape order page on a real order engine and a real menu side, with recorders in
 * place of its slots, navigator, drawer and PIN check. SetUp syncs the menu tables and joins the
 * two engines: what the menu side sends to the order goes to the engine as an event. A test sets
 * the switches it needs, then calls open(), which makes the controller, the window and the dialog
 * host and starts the page. Leaving the page, asking for a shift and disposing of a custom dish
 * form only add to lists and counters, apart from the shift that a granted request opens.
 */
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_recorders.h"
#include "display/edition_fixture.h"
#include "display/order/order_items_fixture.h"
#include "display/order/quenda/quenda_album_order_controller.h"
#include "display/recording_access_pin.h"
#include "display/recording_side_drawer.h"
#include "display/screen_window.h"
#include "display/window_dialog_host.h"
#include "domain/order/order_bloc_fixture.h"
#include "domain/settings/interface_settings.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "core/async/next_emission.h"

// The pieces of the album page made apart, as the page asked for them: each
// slot answers a plain object of its name (or null when `empty`), the
// closed order's views and the custom dish forms are recorded, and a form
// closes when the test says so.
class RecordingQuendaAlbumParts : public QuendaAlbumParts {
 public:
  std::unique_ptr<QObject> lineList(QuendaAlbumOrderController&) override { return made("lineList"); }
  std::unique_ptr<QObject> menuGrid(QuendaAlbumOrderController&) override { return made("menuGrid"); }
  std::unique_ptr<QObject> closedOrder(const OrderStateCannotUpdate& state, NavigateTo navigateTo) override {
    closedOrders.push_back({state.aOrder.dOrder.id, navigateTo});
    return made("closedOrder");
  }
  void openCustomDish(std::optional<SItem> selectedMenu, std::function<void()> closed) override {
    customDishes << (selectedMenu ? selectedMenu->id : QStringLiteral("<none>"));
    closeCustomDish = std::move(closed);
  }

  bool empty = false;
  QStringList madeSlots;
  std::vector<std::pair<QString, NavigateTo>> closedOrders;
  QStringList customDishes;  // the chosen menu of each form opened
  std::function<void()> closeCustomDish;

 private:
  // The name is recorded before the empty check, so a slot that answers null still counts as asked
  // for.
  std::unique_ptr<QObject> made(const char* name) {
    madeSlots << QLatin1String(name);
    if (empty) return nullptr;
    auto part = std::make_unique<QObject>();
    part->setObjectName(QLatin1String(name));
    return part;
  }
};

// The second edition's landscape order page at 1920 by 1080 over the real
// order engine on the simulated back office and the menu side on the local
// database with the demo catalogue (the pizza 2009 is counted out of stock,
// the curry 2013 has 5 left).
class QuendaAlbumScreenTest : public OrderBlocTest {
 protected:
  void prepareReferenceData() override {
    account->putRows(QStringLiteral("s_stop_list"),
                     Json::array({orderItemsStopRow("2", "2009", "0"), orderItemsStopRow("3", "2013", "5")}));
  }

  void SetUp() override {
    OrderBlocTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    // The tables are synced one after another before the menu side is made, so its first read
    // finds them filled.
    for (const char* table : {"s_shtrih", "s_pictures", "s_time_price", "t_time_price_ap",
                              "t_time_price_items", "t_menu_items", "t_menu_schedule", "s_menu"}) {
      run(sl<SyncTable>()->handle(QLatin1String(table)));
    }
    // The base's engine moves into shared ownership because the menu side and the page both hold
    // it. From here on the base's own pointer is empty and tests go through `engine`.
    engine = std::shared_ptr<OrderBloc>(std::move(bloc));
    OrderItemsBloc::Services s;
    s.items = sl<SItemOperations>();
    s.menus = sl<GetLocalMenus>();
    s.stopList = sl<GetLocalStopList>();
    // Read through the fixture at each call, so a test that changes orderSettings later is still
    // heard.
    s.orderSettings = [this] { return orderSettings; };
    s.edition = []() -> const Edition& { return editionFor(AppInterface::quenda); };
    s.toOrder = [this](OrderEvent event) { engine->add(std::move(event)); };
    s.showNoItems = [] {};
    items = std::make_shared<OrderItemsBloc>(std::move(s));
  }

  // Open dialogs are dismissed while the page still exists, and their deferred deletions are run.
  // The window then goes before the controller its QML is bound to, and the two engines go last,
  // before the base is torn down. The host is null when a test never opened a page or has already
  // dropped it.
  void TearDown() override {
    if (host) {
      for (const auto& dialog : host->raised) dialog->dismiss();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    host.reset();
    window.reset();
    controller.reset();
    QCoreApplication::processEvents();
    items.reset();
    engine.reset();
    OrderBlocTest::TearDown();
  }

  // The navigator, the page return, the PIN recorder and the parts are copied here, so a test that
  // replaces one must do so before open(). Values reached through the lambdas are read at each
  // call.
  QuendaAlbumServices services() {
    QuendaAlbumServices s;
    s.order = engine;
    s.items = items;
    s.navigator = pageNavigator ? pageNavigator : &navigator;
    s.pageReturn = pageReturn;
    // Looked up at each call because the controller is made before the window, and the host needs
    // the window.
    s.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    s.accessPin = accessPin;
    s.drawer = &drawer;
    s.edition = []() -> const Edition& { return editionFor(AppInterface::quenda); };
    s.loadReasons = [] {};
    s.resetCustomerScreen = []() -> QCoro::Task<> { co_return; };
    // Counts the request, then stays suspended until shiftAnswer fires, so a test can look at the
    // page while the answer is pending. The shift is really opened only when shiftCreated is true,
    // and the same flag is the answer.
    s.openShift = [this]() -> QCoro::Task<bool> {
      ++shiftRequests;
      co_await nextEmission(&shiftAnswer, &QTimer::timeout);
      if (shiftCreated) openShift();
      co_return shiftCreated;
    };
    s.popToTables = [this] { exits << QStringLiteral("tables"); };
    s.pushToDelivery = [this] { exits << QStringLiteral("delivery"); };
    s.disposeCustomDish = [this] { ++customDishDisposals; };
    s.customDishVisible = [this] { return customDishVisible; };
    // An item without a stop list row has no counted stock and answers nullopt, which differs from
    // a counted 0: 2009 gives 0 and 2013 gives 5.
    s.stockOf = [this](QString itemId) -> QCoro::Task<std::optional<double>> {
      const std::optional<SStopList> row = co_await sl<GetLocalStopList>()->handle(std::move(itemId));
      co_return row ? row->stock_quantity : std::nullopt;
    };
    s.formatPrice = [](double amount) { return QStringLiteral("$") + QString::number(amount, 'f', 2); };
    s.quickOrderTime = [](const QDateTime& time) {
      return time.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    };
    s.parts = parts;
    return s;
  }

  // The page for a new order at table T1 (101), waiting for the loaded order
  // and the menu unless told not to.
  void open(OrderRouteArgs args = tableOrder(), bool waitForOrder = true) {
    // The window takes the controller's bare pointer and the host takes the window, which fixes
    // this order. start() comes last, so a dialog raised by the first load finds its host.
    controller = std::make_unique<QuendaAlbumOrderController>(services(), args);
    window =
        std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Order/quenda/QuendaAlbumOrderScreen.qml",
                                       controller.get(), QSize(1920, 1080));
    host = std::make_unique<WindowDialogHost>(*window);
    ASSERT_TRUE(window->loaded());
    controller->start();
    // Pages that never reach the Order status, such as a closed shift, a closed order or a dead
    // server, have to pass false and wait for their own status.
    if (!waitForOrder) return;
    spinUntil([&] {
      return controller->status() == QuendaAlbumOrderController::Status::Order &&
             !controller->topRows().empty();
    });
    ASSERT_EQ(controller->status(), QuendaAlbumOrderController::Status::Order);
  }

  static OrderRouteArgs tableOrder() {
    OrderRouteArgs args;
    args.navigateTo = NavigateTo::tables;
    args.objectId = QStringLiteral("101");
    args.numberOfGuests = 2;
    return args;
  }

  // Null while the engine is in another state, so callers check it before use.
  const OrderLoaded* loadedState() const { return engine->state().as<OrderLoaded>(); }

  // Looks at the newest dialog alone: the answer is null when that one is of another type, even if
  // an earlier one would match.
  template <typename Dialog>
  Dialog* lastDialog() const {
    return host->raised.empty() ? nullptr : qobject_cast<Dialog*>(host->raised.back().get());
  }

  std::shared_ptr<OrderBloc> engine;
  std::shared_ptr<OrderItemsBloc> items;
  std::shared_ptr<RecordingQuendaAlbumParts> parts = std::make_shared<RecordingQuendaAlbumParts>();
  std::shared_ptr<RecordingAccessPin> accessPin = std::make_shared<RecordingAccessPin>();
  RecordingSideDrawer drawer;
  RecordingCheckoutNavigator navigator;
  // The page's navigator and the order route's return when a test gives them.
  Navigator* pageNavigator = nullptr;
  std::shared_ptr<OrderPageReturn> pageReturn;
  Json orderSettings = InterfaceSettings::defaultOrderSettings();
  std::unique_ptr<QuendaAlbumOrderController> controller;
  std::unique_ptr<ScreenWindow> window;
  std::unique_ptr<WindowDialogHost> host;
  // Stays stopped until a test starts it; its timeout is the answer to the shift request.
  QTimer shiftAnswer;
  bool shiftCreated = true;
  bool customDishVisible = true;
  // Where the page asked to go, oldest first. It only grows, so a test that leaves twice clears it
  // in between.
  QStringList exits;
  int shiftRequests = 0;
  int customDishDisposals = 0;
};
