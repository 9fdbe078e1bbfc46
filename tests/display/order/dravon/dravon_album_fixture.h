/*
 * Builds a complete album register for a test and records what it asks of its surroundings. SetUp
 * makes the engine, the menu side and the display scope, services() ties them to functions that
 * write their calls into the fixture's lists, and show() or open() puts the controller on a page.
 * Events reach `engine` through the event loop, so a test waits with spinUntil before it reads the
 * resulting state or the lists. TearDown releases the pieces in the reverse order of their
 * dependence.
 */
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include "core/async/next_emission.h"
#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_recorders.h"
#include "display/edition_fixture.h"
#include "display/order/dravon/dialogs/dravon_dialogs_port.h"
#include "display/order/dravon/dravon_register_parts.h"
#include "display/order/dravon/quick_order/quick_order_bloc.h"
#include "display/order/dravon/register/dravon_album_register_controller.h"
#include "display/order/dravon/register/dravon_album_screen.h"
#include "display/order/dravon/register_display_scope.h"
#include "display/order/dravon/yorv_cubit.h"
#include "display/recording_access_pin.h"
#include "display/recording_side_drawer.h"
#include "display/screen_window.h"
#include "display/window_dialog_host.h"
#include "domain/order/order_bloc_fixture.h"
#include "domain/settings/interface_settings.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"

// The album register over the real order engine on the simulated back
// office, for its tests and its benchmark.

// The parts other features build, recorded as the register opens them.
class RecordingAlbumParts : public DravonAlbumParts {
 public:
  // Keeps the confirmation instead of calling it, so the void goes no further until a test calls
  // `voidNote` with a note.
  bool openVoid(bool, std::function<void(QString)> confirmed) override {
    asked << QStringLiteral("void");
    voidNote = std::move(confirmed);
    return true;
  }
  // The callback is dropped: a test sees that the picker was asked for, but nothing follows from a
  // choice.
  bool openEmployeePicker(const QString& table, const DOrder&, std::function<void()>) override {
    asked << QStringLiteral("picker ") + table;
    return true;
  }
  bool openOrderDiscount(const OrderLoaded&, std::function<void(OrderEvent)>) override {
    asked << QStringLiteral("discount");
    return true;
  }
  bool openClients(const QString& clientId) override {
    asked << QStringLiteral("clients ") + clientId;
    return true;
  }
  // Without a `detailPiece` the page gets no detail panel. The caller owns the object returned.
  std::unique_ptr<QObject> productDetail(DravonAlbumRegisterController& page) override {
    return detailPiece ? detailPiece(page) : nullptr;
  }
  QStringList asked;
  std::function<void(QString)> voidNote;
  std::function<std::unique_ptr<QObject>(DravonAlbumRegisterController&)> detailPiece;
};

// The line detail's port over the test's engine, with the page's links;
// `notes` takes the notes it sends, `pin` answers its rights (none: refused).
inline std::unique_ptr<QObject> albumDetailOverEngine(DravonAlbumRegisterController& page, OrderBloc* engine,
                                                      KitDialogHostLookup host, QStringList* notes = nullptr,
                                                      std::shared_ptr<AccessPinPort> pin = nullptr) {
  // `engine` and `notes` are captured as plain pointers, so both must outlive the port built here.
  return dravonAlbumLineDetail(page, [engine, host, notes, pin](DravonLineDetail::Links links) {
    DravonDialogsPort::Services s;
    s.dialogs.order = [engine] { return engine->state().as<OrderLoaded>(); };
    s.dialogs.engine = engine;
    s.dialogs.toOrder = [engine](OrderEvent event) { engine->add(std::move(event)); };
    // The note goes to the list as "id=note" and does not reach the engine; without a list it is
    // dropped.
    s.dialogs.setNote = [notes](EventSetTOrderNote event) {
      if (notes) *notes << event.tOrderId + "=" + event.note;
    };
    s.dialogs.noteVisible = [] { return true; };
    s.dialogs.accessPin = pin;
    s.dialogs.dialogHost = host;
    s.detail = std::move(links);
    return new DravonDialogsPort(std::move(s));
  });
}

// The album register over the real order engine on the simulated back
// office, the menu side on the local database with the demo catalogue, and
// the page's QML offscreen in landscape.
class DravonAlbumRegisterTest : public OrderBlocTest {
 protected:
  void SetUp() override {
    // Comes first, because the service lookups and `bloc` used below belong to the base fixture.
    OrderBlocTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    // Each pull is finished before the next starts, so the local tables are filled by the time the
    // menu side is built on them.
    for (const char* table : {"s_shtrih", "s_pictures", "s_time_price", "t_time_price_ap",
                              "t_time_price_items", "t_menu_items", "t_menu_schedule", "s_menu"}) {
      run(sl<SyncTable>()->handle(QLatin1String(table)));
    }
    // Takes the engine over from the base fixture, whose `bloc` is empty from here on. Tests must
    // use `engine`.
    engine = std::shared_ptr<OrderBloc>(std::move(bloc));
    OrderItemsBloc::Services s;
    s.items = sl<SItemOperations>();
    s.menus = sl<GetLocalMenus>();
    s.stopList = sl<GetLocalStopList>();
    s.orderSettings = [] { return InterfaceSettings::defaultOrderSettings(); };
    // The return type is spelled out because a lambda would otherwise return a copy of the
    // edition.
    s.edition = []() -> const Edition& { return editionFor(AppInterface::yorv); };
    s.toOrder = [this](OrderEvent event) { engine->add(std::move(event)); };
    s.showNoItems = [] {};
    items = std::make_shared<OrderItemsBloc>(std::move(s));
    quick = std::make_shared<QuickOrderBloc>(sl<GetLocalSettings>());
    RegisterDisplayScope::Store store;
    // Reads find nothing and writes are dropped, so no display choice carries over from one test
    // to another.
    store.read = [](const QString&) { return std::optional<QString>(); };
    store.write = [](const QString&, const QString&) {};
    display = std::make_shared<RegisterDisplayScope>(std::move(store));
    // A new order needs an open shift to load. Tests of the closed shift remove its rows again
    // before they call show().
    openShift();
  }

  // The order matters: the dialog host refers to the window, the window to the controller, and the
  // menu side sends its events to the engine.
  void TearDown() override {
    // There is no host when a test built its controller without show().
    if (host) {
      for (const auto& dialog : host->raised) dialog->dismiss();
    }
    // Deferred deletions are forced here, while the window and the host the dialogs belong to
    // still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    host.reset();
    window.reset();
    controller.reset();
    // Lets the events still queued run before the menu side and the engine go.
    QCoreApplication::processEvents();
    items.reset();
    engine.reset();
    OrderBlocTest::TearDown();
  }

  // Returns a fresh set on each call, so a test may replace single entries before it builds its
  // controller. The functions capture the fixture and must not outlive it.
  DravonAlbumServices services() {
    DravonAlbumServices s;
    s.order = engine;
    s.items = items;
    s.sessionView = sessionView;
    s.quickOrder = quick;
    s.display = display;
    s.navigator = &navigator;
    // Looked up at each call, since show() calls services() before it creates the host; a pointer
    // taken here would be null or out of date.
    s.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    s.drawer = &drawer;
    s.accessPin = pin;
    s.clock = clock;
    s.edition = []() -> const Edition& { return editionFor(AppInterface::yorv); };
    s.loadReasons = [] {};
    s.resetCustomerScreen = []() -> QCoro::Task<> { co_return; };
    s.openShift = [this]() -> QCoro::Task<bool> {
      ++shiftRequests;
      // This is the base fixture's method, not the service being assigned.
      openShift();
      co_return true;
    };
    s.loadItemsQuantitySettings = [this] { opened << QStringLiteral("quantities"); };
    s.loadCustomItem = [this] { opened << QStringLiteral("customItem"); };
    s.loadCheckout = [this](QString orderId) { checkoutLoads << orderId; };
    s.splitChecks = [this](int guests) { splits << guests; };
    s.printSavedOrder = []() -> QCoro::Task<bool> { co_return true; };
    s.printGuestBill = [this](QString id) -> QCoro::Task<> {
      printed << QStringLiteral("bill ") + id;
      co_return;
    };
    s.printKitchen = [this](QString id) -> QCoro::Task<> {
      printed << QStringLiteral("kitchen ") + id;
      co_return;
    };
    s.popToAuthPin = [this]() -> QCoro::Task<> {
      exits << QStringLiteral("pin");
      co_return;
    };
    s.popToTables = [this]() -> QCoro::Task<> {
      exits << QStringLiteral("tables");
      co_return;
    };
    // Text and tone are added together, so the same index in both lists belongs to one message.
    s.snack = [this](QString text, int, DravonAlbumServices::SnackTone tone) {
      snacks << text;
      snackTones.push_back(tone);
    };
    s.formatPrice = [](double amount) { return QStringLiteral("$") + QString::number(amount, 'f', 2); };
    s.employeeName = [] { return QStringLiteral("Ann Lee"); };
    // Counts the pull, then stays suspended until a test starts `syncDone`, which keeps the
    // register in its syncing state for as long as the test needs.
    s.syncTables = [this]() -> QCoro::Task<> {
      ++syncs;
      co_await nextEmission(&syncDone, &QTimer::timeout);
    };
    s.parts = parts;
    return s;
  }

  // The register on its page, started; open() waits for its order.
  void show(OrderRouteArgs args) {
    // The controller comes first because the page is bound to it, and the host needs the finished
    // window. Starting comes last, so that a dialog raised by the start finds its host.
    controller = std::make_unique<DravonAlbumRegisterController>(services(), args);
    window = std::make_unique<ScreenWindow>(
        "qrc:/qt/qml/Velmar/Display/Order/dravon/register/DravonAlbumRegister.qml", controller.get(),
        QSize(1600, 900));
    host = std::make_unique<WindowDialogHost>(*window);
    ASSERT_TRUE(window->loaded());
    controller->start();
  }

  void open(OrderRouteArgs args) {
    show(std::move(args));
    spinUntil([&] { return controller->status() == DravonAlbumRegisterController::Status::Order; });
    // Checked again after the wait, so an order that never loads fails here. An ASSERT leaves this
    // helper only, not the test that called it.
    ASSERT_EQ(controller->status(), DravonAlbumRegisterController::Status::Order);
  }

  // Carries no stored order, so the register opens a new one; tests of a stored order fill in
  // `dOrder` themselves.
  static OrderRouteArgs tableOrder() {
    OrderRouteArgs args;
    args.navigateTo = NavigateTo::tables;
    args.objectId = QStringLiteral("101");
    args.numberOfGuests = 2;
    return args;
  }

  void addLine(const QString& itemId) {
    const std::optional<SItem> item = run(sl<SItemOperations>()->getItemById(itemId));
    ASSERT_TRUE(item);
    // Requires a loaded order, so call this after open().
    const size_t before = engine->state().as<OrderLoaded>()->tOrders.size();
    engine->add(EventTOrderAdded{*item, {}, std::nullopt});
    // The state may be something other than a loaded order in between, hence the null check. With
    // one line before, the wait ends at two.
    spinUntil([&] {
      const OrderLoaded* state = engine->state().as<OrderLoaded>();
      return state && state->tOrders.size() == before + 1;
    });
  }

  // Gives null when nothing was raised or when the latest dialog is of another type; older dialogs
  // are not searched. Needs the host from show().
  template <typename Dialog>
  Dialog* lastDialog() const {
    return host->raised.empty() ? nullptr : qobject_cast<Dialog*>(host->raised.back().get());
  }

  std::shared_ptr<OrderBloc> engine;
  std::shared_ptr<OrderItemsBloc> items;
  std::shared_ptr<YorvCubit> sessionView = std::make_shared<YorvCubit>();
  std::shared_ptr<QuickOrderBloc> quick;
  std::shared_ptr<RegisterDisplayScope> display;
  std::shared_ptr<RecordingAlbumParts> parts = std::make_shared<RecordingAlbumParts>();
  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  RecordingCheckoutNavigator navigator;
  RecordingSideDrawer drawer;
  // Declared after the navigator and the drawer, whose addresses the controller's services hold,
  // so those are destroyed later.
  std::unique_ptr<DravonAlbumRegisterController> controller;
  std::unique_ptr<ScreenWindow> window;
  std::unique_ptr<WindowDialogHost> host;
  QStringList opened;
  QStringList checkoutLoads;
  QList<int> splits;
  QStringList printed;
  QStringList exits;
  QStringList snacks;
  std::vector<DravonAlbumServices::SnackTone> snackTones;
  int syncs = 0;
  int shiftRequests = 0;
  QTimer syncDone;
};
