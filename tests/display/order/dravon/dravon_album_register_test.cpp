#include <gtest/gtest.h>

#include <QTest>

#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_recorders.h"
#include "display/edition_fixture.h"
#include "display/order/dravon/dravon_register_parts.h"
#include "display/order/dravon/quick_order/quick_order_bloc.h"
#include "display/order/dravon/register/dravon_album_register_controller.h"
#include "display/order/dravon/register/dravon_album_void_dialog.h"
#include "display/order/dravon/register_display_scope.h"
#include "display/order/dravon/yirv_cubit.h"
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

namespace {

// The parts other features build, recorded as the register opens them.
class RecordingAlbumParts : public DravonAlbumParts {
 public:
  bool openVoid(bool, std::function<void(QString)> confirmed) override {
    asked << QStringLiteral("void");
    voidNote = std::move(confirmed);
    return true;
  }
  bool openEmployeePicker(const QString& table, const DOrder&, std::function<void()>) override {
    asked << QStringLiteral("picker ") + table;
    return true;
  }
  bool openOrderDiscount(const OrderLoaded&, std::function<void(OrderEvent)>) override {
    asked << QStringLiteral("discount");
    return true;
  }
  QStringList asked;
  std::function<void(QString)> voidNote;
};

// The album register over the real order engine on the simulated back
// office, the menu side on the local database with the demo catalogue, and
// the page's QML offscreen in landscape.
class DravonAlbumRegisterTest : public OrderBlocTest {
 protected:
  void SetUp() override {
    OrderBlocTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    for (const char* table : {"s_shtrih", "s_pictures", "s_time_price", "t_time_price_ap",
                              "t_time_price_items", "t_menu_items", "t_menu_schedule", "s_menu"}) {
      run(sl<SyncTable>()->handle(QLatin1String(table)));
    }
    engine = std::shared_ptr<OrderBloc>(std::move(bloc));
    OrderItemsBloc::Services s;
    s.items = sl<SItemOperations>();
    s.menus = sl<GetLocalMenus>();
    s.stopList = sl<GetLocalStopList>();
    s.orderSettings = [] { return InterfaceSettings::defaultOrderSettings(); };
    s.edition = []() -> const Edition& { return editionFor(AppInterface::yorv); };
    s.toOrder = [this](OrderEvent event) { engine->add(std::move(event)); };
    s.showNoItems = [] {};
    items = std::make_shared<OrderItemsBloc>(std::move(s));
    quick = std::make_shared<QuickOrderBloc>(sl<GetLocalSettings>());
    RegisterDisplayScope::Store store;
    store.read = [](const QString&) { return std::optional<QString>(); };
    store.write = [](const QString&, const QString&) {};
    display = std::make_shared<RegisterDisplayScope>(std::move(store));
    openShift();
  }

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

  DravonAlbumServices services() {
    DravonAlbumServices s;
    s.order = engine;
    s.items = items;
    s.sessionView = sessionView;
    s.quickOrder = quick;
    s.display = display;
    s.navigator = &navigator;
    s.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    s.drawer = &drawer;
    s.accessPin = pin;
    s.clock = clock;
    s.edition = []() -> const Edition& { return editionFor(AppInterface::yorv); };
    s.loadReasons = [] {};
    s.resetCustomerScreen = []() -> QCoro::Task<> { co_return; };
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
    s.snack = [this](QString text, int) { snacks << text; };
    s.formatPrice = [](double amount) { return QStringLiteral("$") + QString::number(amount, 'f', 2); };
    s.employeeName = [] { return QStringLiteral("Ann Lee"); };
    s.parts = parts;
    return s;
  }

  void open(OrderRouteArgs args) {
    controller = std::make_unique<DravonAlbumRegisterController>(services(), args);
    window = std::make_unique<ScreenWindow>(
        "qrc:/qt/qml/Velmar/Display/Order/dravon/register/DravonAlbumRegister.qml", controller.get(),
        QSize(1600, 900));
    host = std::make_unique<WindowDialogHost>(*window);
    ASSERT_TRUE(window->loaded());
    controller->start();
    spinUntil([&] { return controller->status() == DravonAlbumRegisterController::Status::Order; });
    ASSERT_EQ(controller->status(), DravonAlbumRegisterController::Status::Order);
  }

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
    const size_t before = engine->state().as<OrderLoaded>()->tOrders.size();
    engine->add(EventTOrderAdded{*item, {}, std::nullopt});
    spinUntil([&] {
      const OrderLoaded* state = engine->state().as<OrderLoaded>();
      return state && state->tOrders.size() == before + 1;
    });
  }

  template <typename Dialog>
  Dialog* lastDialog() const {
    return host->raised.empty() ? nullptr : qobject_cast<Dialog*>(host->raised.back().get());
  }

  std::shared_ptr<OrderBloc> engine;
  std::shared_ptr<OrderItemsBloc> items;
  std::shared_ptr<YirvCubit> sessionView = std::make_shared<YirvCubit>();
  std::shared_ptr<QuickOrderBloc> quick;
  std::shared_ptr<RegisterDisplayScope> display;
  std::shared_ptr<RecordingAlbumParts> parts = std::make_shared<RecordingAlbumParts>();
  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  RecordingCheckoutNavigator navigator;
  RecordingSideDrawer drawer;
  std::unique_ptr<DravonAlbumRegisterController> controller;
  std::unique_ptr<ScreenWindow> window;
  std::unique_ptr<WindowDialogHost> host;
  QStringList opened;
  QStringList checkoutLoads;
  QList<int> splits;
  QStringList printed;
  QStringList exits;
  QStringList snacks;
};

// A new table order: the loads of the opening, the frame's pieces, and the
// ways out that ask first once a line makes the order unsaved.
TEST_F(DravonAlbumRegisterTest, OpensATableOrderAndAsksBeforeDroppingItsChanges) {
  open(tableOrder());
  EXPECT_EQ(opened, (QStringList{"quantities", "customItem"}));
  EXPECT_TRUE(checkoutLoads.isEmpty());  // a new order has nothing stored to read
  EXPECT_EQ(controller->panel(), DravonAlbumRegisterController::Panel::SplitView);
  EXPECT_TRUE(controller->tableBarShown());
  EXPECT_TRUE(window->shows(QStringLiteral("dravonAlbumTableBar")));
  EXPECT_TRUE(window->shows(QStringLiteral("dravonMenuSlot")));
  EXPECT_EQ(controller->employee(), QStringLiteral("ANN LEE"));
  EXPECT_FALSE(controller->saveEnabled());

  // No change yet: the lock goes at once.
  controller->lock();
  spinUntil([&] { return !exits.isEmpty(); });
  EXPECT_EQ(exits, QStringList{"pin"});

  addLine(QStringLiteral("2013"));
  EXPECT_TRUE(controller->saveEnabled());
  for (const char* way : {"lock", "orders"}) {
    SCOPED_TRACE(way);
    exits.clear();
    navigator.calls.clear();
    QLatin1String(way) == QLatin1String("lock") ? controller->lock() : controller->orders();
    auto* question = lastDialog<DravonConfirmDialog>();
    ASSERT_NE(question, nullptr);
    question->no();
    QCoreApplication::processEvents();
    EXPECT_TRUE(exits.isEmpty());
    EXPECT_TRUE(navigator.calls.isEmpty());
  }
}

// Save through the page: the lines go to the kitchen, the register leaves
// for the tables with the saved message, and no extra ticket prints.
TEST_F(DravonAlbumRegisterTest, SaveSendsTheLinesAndLeavesForTheTables) {
  open(tableOrder());
  addLine(QStringLiteral("2013"));
  ASSERT_TRUE(window->tap(QStringLiteral("dravonAlbumSave")));
  spinUntil([&] { return navigator.calls.contains(QStringLiteral("replaceAll TablesRoute")); });
  EXPECT_TRUE(navigator.calls.contains(QStringLiteral("replaceAll TablesRoute")));
  ASSERT_FALSE(snacks.isEmpty());
  EXPECT_TRUE(snacks.last().endsWith(QStringLiteral(" saved to the order list")));
  EXPECT_TRUE(printed.filter(QStringLiteral("kitchen")).isEmpty());
  EXPECT_EQ(sessionView->state().mode, ModificationProduct::off);
}

// Print Individual Bills saves without paying: no checkout opens, the split
// follows the save's answer with the guests, and the request is spent.
TEST_F(DravonAlbumRegisterTest, IndividualBillsSplitOnTheSavesAnswerWithoutTheCheckout) {
  open(tableOrder());
  controller->bar(QStringLiteral("printIndividual"));
  auto* refusal = lastDialog<KitAlertDialog>();
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(refusal->message(), QStringLiteral("You have to add some items first"));
  addLine(QStringLiteral("2013"));
  controller->bar(QStringLiteral("printIndividual"));
  spinUntil([&] { return !splits.isEmpty(); });
  ASSERT_EQ(splits.size(), 1);
  EXPECT_EQ(controller->printRequest(), DravonAlbumRules::PrintRequest::non);
  EXPECT_FALSE(navigator.calls.contains(QStringLiteral("push OrderCheckoutRoute")));
  EXPECT_FALSE(navigator.calls.contains(QStringLiteral("replaceAll TablesRoute")));
}

// The table bar's protected actions ask their right; an unsaved order is
// refused before the tables open, and a never-saved order's void only asks
// the unsaved question before going back.
TEST_F(DravonAlbumRegisterTest, TableBarActionsAskTheirRightsAndRefuseUnsavedOrders) {
  open(tableOrder());
  addLine(QStringLiteral("2013"));
  controller->bar(QStringLiteral("move"));
  spinUntil([&] { return lastDialog<KitAlertDialog>() != nullptr; });
  ASSERT_NE(lastDialog<KitAlertDialog>(), nullptr);
  EXPECT_EQ(lastDialog<KitAlertDialog>()->message(),
            QStringLiteral("Please, save the order before processing"));
  EXPECT_TRUE(pin->asked.isEmpty());

  controller->bar(QStringLiteral("void"));
  auto* question = lastDialog<DravonConfirmDialog>();
  ASSERT_NE(question, nullptr);
  question->yes();
  spinUntil([&] { return exits.contains(QStringLiteral("tables")); });
  EXPECT_EQ(exits, QStringList{"tables"});
  EXPECT_TRUE(parts->asked.isEmpty());

  controller->bar(QStringLiteral("discounts"));
  spinUntil([&] { return parts->asked.contains(QStringLiteral("discount")); });
  EXPECT_EQ(pin->asked, QStringList{"pos.order.allow_change_discount"});
  // A refused PIN stops the exemption before any refusal or dialog.
  pin->grant = false;
  pin->asked.clear();
  const size_t raised = host->raised.size();
  controller->bar(QStringLiteral("taxExempt"));
  spinUntil([&] { return !pin->asked.isEmpty(); });
  EXPECT_EQ(pin->asked, QStringList{"pos.order.tax_exempt"});
  QCoreApplication::processEvents();
  EXPECT_EQ(host->raised.size(), raised);
}

// "Back" in the more menu leaves for the tables whatever panel was open,
// and the view state is back on the catalogue.
TEST_F(DravonAlbumRegisterTest, BackLeavesForTheTablesWithTheCatalogueShown) {
  open(tableOrder());
  controller->tapGuest(0);
  controller->more(QStringLiteral("back"));
  spinUntil([&] { return !exits.isEmpty(); });
  EXPECT_EQ(exits, QStringList{"tables"});
  EXPECT_EQ(controller->view().state().mode, ModificationProduct::off);
}

// The void question keeps itself open on an empty or blank note and hands a
// note on as typed.
TEST_F(DravonAlbumRegisterTest, VoidQuestionNeedsANote) {
  QStringList confirmed;
  DravonAlbumVoidDialog dialog(false, [&](QString note) { confirmed << note; });
  EXPECT_EQ(dialog.title(), QStringLiteral("Void"));
  for (const char* blank : {"", "   "}) {
    dialog.setNote(QLatin1String(blank));
    dialog.yes();
    EXPECT_EQ(dialog.refusal(), QStringLiteral("Note cannot be empty"));
    EXPECT_TRUE(dialog.isOpen());
    dialog.dismissRefusal();
  }
  dialog.setNote(QStringLiteral(" spilt "));
  dialog.yes();
  EXPECT_FALSE(dialog.isOpen());
  EXPECT_EQ(confirmed, QStringList{" spilt "});
}

}  // namespace
