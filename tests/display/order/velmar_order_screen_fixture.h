#pragma once

#include <gtest/gtest.h>
#include <optional>

#include <QTest>
#include <QTimer>

#include "core/async/next_emission.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/checkout_recorders.h"
#include "display/edition_fixture.h"
#include "display/order/order_dialogs.h"
#include "display/order/order_items_fixture.h"
#include "display/order/order_screen_controller.h"
#include "display/order/order_tile_ports.h"
#include "display/screen_window.h"
#include "display/window_dialog_host.h"
#include "domain/order/order_bloc_fixture.h"
#include "domain/settings/interface_settings.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"

// The dialogs and the increments the screen hands on, as they were asked for.
class RecordingOrderTilePorts : public OrderTilePorts {
 public:
  QCoro::Task<std::optional<QString>> openPrice(SItem item) override {
    priced << item.id;
    if (prices.isEmpty()) co_return std::nullopt;
    co_return prices.takeFirst();
  }
  void chooseModifiers(SItem item, std::vector<SModifier>, std::vector<TOrder>) override { modified << item.id; }
  void itemDetails(SItem item) override { details << item.id; }
  QCoro::Task<std::optional<bool>> toGoClient(QString) override {
    ++clientSheets;
    if (clientAnswers.empty()) co_return std::nullopt;
    const bool picked = clientAnswers.front();
    clientAnswers.erase(clientAnswers.begin());
    co_return picked;
  }
  void incrementLine(QString lineId, double amount) override { increments << lineId + '+' + QString::number(amount); }

  QStringList prices;  // the texts the open-price calculator answers, in turn
  QStringList priced;
  QStringList modified;
  QStringList details;
  QStringList increments;
  std::vector<bool> clientAnswers;  // how the to-go client sheets close, in turn
  int clientSheets = 0;
};

// The Velmar order page over the real order engine on the simulated back
// office and the menu side on the local database with the demo catalogue
// (Mains holds the out-of-stock pizza 2009 and the curry 2013 with 5 left).
class VelmarOrderScreenTest : public OrderBlocTest {
 protected:
  void prepareReferenceData() override {
    // A weighed cheese and an open-price special among the mains.
    Json cheese = account->rows(QStringLiteral("s_items"), QStringLiteral("id = '2008'"))[0];
    cheese["id"] = "3001";
    cheese["name"] = "Cheese by weight";
    cheese["idout"] = "123";
    cheese["weight"] = "1";
    Json special = cheese;
    special["id"] = "3005";
    special["name"] = "Chef's special";
    special["idout"] = "124";
    special["weight"] = "0";
    special["price"] = "-1";
    account->putRows(QStringLiteral("s_items"), Json::array({cheese, special}));
    account->putRows(QStringLiteral("s_stop_list"),
                     Json::array({orderItemsStopRow("2", "2009", "0"), orderItemsStopRow("3", "2013", "5")}));
  }

  void SetUp() override {
    OrderBlocTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    for (const char* table : {"s_shtrih", "s_pictures", "s_time_price", "t_time_price_ap", "t_time_price_items",
                              "t_menu_items", "t_menu_schedule", "s_menu"}) {
      run(sl<SyncTable>()->handle(QLatin1String(table)));
    }
    engine = std::shared_ptr<OrderBloc>(std::move(bloc));
    OrderItemsBloc::Services s;
    s.items = sl<SItemOperations>();
    s.menus = sl<GetLocalMenus>();
    s.stopList = sl<GetLocalStopList>();
    s.orderSettings = [this] { return orderSettings; };
    s.edition = []() -> const Edition& { return editionFor(AppInterface::velmarpos); };
    s.toOrder = [this](OrderEvent event) { engine->add(std::move(event)); };
    s.showNoItems = [] {};
    items = std::make_shared<OrderItemsBloc>(std::move(s));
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

  OrderScreenServices services() {
    OrderScreenServices s;
    s.order = engine;
    s.items = items;
    s.navigator = &navigator;
    s.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    s.tiles = tiles;
    s.modifiersOf = [](SItem) -> QCoro::Task<std::vector<SModifier>> { co_return std::vector<SModifier>{}; };
    s.loadReasons = [this] { ++reasonLoads; };
    s.resetCustomerScreen = [this]() -> QCoro::Task<> {
      ++resets;
      co_return;
    };
    s.edition = []() -> const Edition& { return editionFor(AppInterface::velmarpos); };
    s.orderSettings = [this] { return orderSettings; };
    s.openShift = [this]() -> QCoro::Task<bool> {
      ++shiftRequests;
      co_await nextEmission(&shiftAnswer, &QTimer::timeout);
      if (shiftCreated) openShift();
      co_return shiftCreated;
    };
    s.popToTables = [this] { exits << QStringLiteral("popToTables"); };
    s.pushToTables = [this] { exits << QStringLiteral("pushToTables"); };
    s.popToDelivery = [this] { exits << QStringLiteral("popToDelivery"); };
    s.backToDelivery = [this] { exits << QStringLiteral("backToDelivery"); };
    s.backToOrderList = [this] { exits << QStringLiteral("backToOrderList"); };
    s.actions = actions;
    return s;
  }

  // The page for a new order at table T1 (101), shown in `windowSize` unless
  // another size is given.
  void open(OrderRouteArgs args = tableOrder(), bool waitForOrder = true, std::optional<QSize> size = std::nullopt) {
    controller = std::make_unique<OrderScreenController>(services(), args);
    window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Order/velmar/VelmarOrderScreen.qml",
                                            controller.get(), size.value_or(windowSize));
    host = std::make_unique<WindowDialogHost>(*window);
    ASSERT_TRUE(window->loaded());
    controller->start();
    if (!waitForOrder) return;
    spinUntil([&] { return controller->status() == OrderScreenController::Status::Order && !controller->noItems(); });
    ASSERT_EQ(controller->status(), OrderScreenController::Status::Order);
  }

  // The page's window; 1280 by 800 unless a test turns it.
  QSize windowSize{1280, 800};
  // The actions menu's services the page is opened with.
  OrderActionsController::Services actions;

  static OrderRouteArgs quickOrder() {
    OrderRouteArgs args;
    args.navigateTo = NavigateTo::order;
    args.dOrderType = DOrderType::quickOrder;
    return args;
  }

  static OrderRouteArgs tableOrder() {
    OrderRouteArgs args;
    args.navigateTo = NavigateTo::tables;
    args.objectId = QStringLiteral("101");
    args.numberOfGuests = 2;
    return args;
  }

  int tileIndex(const QString& name) const {
    const auto& rows = controller->tileRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].name == name) return static_cast<int>(i);
    return -1;
  }

  // Taps the tile named `name` in the grid, once it shows.
  void tapTile(const QString& name) {
    spinUntil([&] { return tileIndex(name) >= 0; });
    const int index = tileIndex(name);
    QStringList shown;
    for (const OrderMenuTileRow& row : controller->tileRows()) shown << row.name;
    ASSERT_GE(index, 0) << name.toStdString() << " among " << shown.join(u',').toStdString();
    QQuickItem* tile = window->row(QStringLiteral("orderGoodsGrid"), index);
    ASSERT_NE(tile, nullptr);
    window->tap(tile);
  }

  // Opens the category `name` of the main menu.
  void openCategory(const QString& name) {
    if (controller->showMenuBack()) {
      controller->menuHome();
      spinUntil([&] { return !controller->showMenuBack(); });
    }
    // The catalogue's root is named in the terminal's language.
    const QString mainMenu = AppLocalizations::instance().text(u"orderMenuMainMenu");
    tapTile(mainMenu);
    spinUntil([&] { return controller->pathTitle() == mainMenu; });
    tapTile(name);
    spinUntil([&] { return controller->pathTitle() == name; });
    ASSERT_EQ(controller->pathTitle(), name);
  }

  const OrderLoaded* loadedState() const { return engine->state().as<OrderLoaded>(); }

  int linesOf(const QString& itemId) const {
    const OrderLoaded* state = loadedState();
    int count = 0;
    if (!state) return 0;
    for (const auto& [seat, lines] : state->tabOrders)
      for (const TOrder& line : lines)
        if (line.itemid == itemId) ++count;
    return count;
  }

  QStringList alerts() const {
    QStringList shown;
    for (const auto& dialog : host->raised)
      if (const auto* alert = qobject_cast<KitAlertDialog*>(dialog.get())) shown << alert->message();
    return shown;
  }

  // A tap on the named item of a raised dialog once it shows (a dialog just
  // raised builds its items on the next frames); false when none shows.
  bool tapOverlay(const QString& name) {
    QQuickItem* found = nullptr;
    QTest::qWaitFor(
        [&] {
          // A dialog that closed may leave its items behind it until they
          // are deleted: the one shown is the one tapped.
          found = shownOverlayChild(window->view().contentItem(), name);
          return found != nullptr;
        },
        5'000);
    if (!found || !found->isVisible()) return false;
    waitUntilSettled(found);
    if (!found->isVisible()) return false;
    window->tap(found);
    return true;
  }
  // A dialog just raised or given its rows may still be laid out (a flow
  // places its buttons, a centred frame grows and moves up): the tap waits
  // until the item stands still for a few polls, so that it lands on the
  // item and not on the scrim beside it, which closes the dialog.
  static void waitUntilSettled(QQuickItem* item) {
    QRectF last;
    int still = 0;
    QTest::qWaitFor(
        [&] {
          const QRectF now = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
          still = now == last ? still + 1 : 0;
          last = now;
          return still >= 3;
        },
        2'000);
  }
  static QQuickItem* shownOverlayChild(QQuickItem* parent, const QString& name) {
    for (QQuickItem* child : parent->childItems()) {
      if (child->objectName() == name && child->isVisible()) return child;
      if (QQuickItem* found = shownOverlayChild(child, name)) return found;
    }
    return nullptr;
  }
  static QQuickItem* overlayChild(QQuickItem* parent, const QString& name) {
    for (QQuickItem* child : parent->childItems()) {
      if (child->objectName() == name) return child;
      if (QQuickItem* found = overlayChild(child, name)) return found;
    }
    return nullptr;
  }

  template <typename Dialog>
  Dialog* lastDialog() const {
    return host->raised.empty() ? nullptr : qobject_cast<Dialog*>(host->raised.back().get());
  }

  std::shared_ptr<OrderBloc> engine;
  std::shared_ptr<OrderItemsBloc> items;
  std::shared_ptr<RecordingOrderTilePorts> tiles = std::make_shared<RecordingOrderTilePorts>();
  RecordingCheckoutNavigator navigator;
  Json orderSettings = InterfaceSettings::defaultOrderSettings();
  std::unique_ptr<OrderScreenController> controller;
  std::unique_ptr<ScreenWindow> window;
  std::unique_ptr<WindowDialogHost> host;
  QTimer shiftAnswer;
  bool shiftCreated = true;
  QStringList exits;
  int reasonLoads = 0;
  int resets = 0;
  int shiftRequests = 0;
};
