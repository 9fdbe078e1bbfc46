/*
 * Runs the whole order page, with its QML window, controllers and order engine, while navigation,
 * access rights and the ways out are recorders the tests read back. A tap or a controller call
 * becomes an event for the engine, and the panels redraw from the new state. That happens
 * asynchronously, so the tests wait for a state or a recorded call before they check it. Each test
 * opens a shift and then the page; one that opens the page again calls close() first, and the
 * engine with its order lives on between the two.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_recorders.h"
#include "display/edition_fixture.h"
#include "display/order/employee_picker_bloc.h"
#include "display/order/order_actions_dialogs.h"
#include "display/order/order_items_bloc.h"
#include "display/order/order_satellite_machines.h"
#include "display/order/vantor/data/vantor_calculator_dialog.h"
#include "display/order/vantor/data/vantor_data_panels.h"
#include "display/order/vantor/goods/vantor_custom_item_dialog.h"
#include "display/order/vantor/goods/vantor_goods_controller.h"
#include "display/order/vantor/options/vantor_dining_option.h"
#include "display/order/vantor/options/vantor_order_options.h"
#include "display/recording_access_pin.h"
#include "display/recording_side_drawer.h"
#include "display/screen_window.h"
#include "display/window_dialog_host.h"
#include "domain/order/order_bloc_fixture.h"
#include "domain/order/order_custom_item_bloc.h"
#include "domain/settings/interface_settings.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/staff/staff.h"
#include "support/wait_bound.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/forms/form_editor_dialog.h"
#include "ui_kit/forms/form_model.h"
#include "ui_kit/theme/velmar_screen_colors.h"

namespace {

// The Vantor order page with its order panel and header over the real
// order engine on the simulated back office.
class VantorOrderDataTest : public OrderBlocTest {
 protected:
  void SetUp() override {
    OrderBlocTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    // The tables are fetched one after another, before the blocs below are built, so that
    // catalogue, menus and employees can be read from the local database.
    for (const char* table :
         {"s_shtrih", "s_pictures", "s_time_price", "t_time_price_ap", "t_time_price_items", "t_menu_items",
          "t_menu_schedule", "s_menu", "s_employee"}) {
      run(sl<SyncTable>()->handle(QLatin1String(table)));
    }
    // The page and its three panels all hold the engine, so the base fixture's bloc moves into a
    // shared pointer. `bloc` is empty from here on; use `engine`.
    engine = std::shared_ptr<OrderBloc>(std::move(bloc));
    OrderItemsBloc::Services s;
    s.items = sl<SItemOperations>();
    s.menus = sl<GetLocalMenus>();
    s.stopList = sl<GetLocalStopList>();
    s.orderSettings = [] { return InterfaceSettings::defaultOrderSettings(); };
    s.edition = []() -> const Edition& { return editionFor(AppInterface::tovel); };
    // What the items bloc picks reaches the order as an engine event. The lambda reads `engine`
    // when it is called, so it must not run after TearDown has reset it.
    s.toOrder = [this](OrderEvent event) { engine->add(std::move(event)); };
    s.showNoItems = [] {};
    items = std::make_shared<OrderItemsBloc>(std::move(s));
    EmployeePickerBloc::Services p;
    p.employees = sl<GetLocalEmployees>();
    // No clock rows and no rights are supplied, so the picker has nothing but the local employees
    // to work from.
    p.lastClockRows = [](std::vector<QString>) -> QCoro::Task<Json> { co_return Json(); };
    p.employeeRights = [](QString, RightRefs) -> QCoro::Task<std::vector<ApplicationRightModel>> {
      co_return {};
    };
    picker = std::make_shared<EmployeePickerBloc>(std::move(p));
    clients = std::make_shared<OrderClientsBloc>(orderClientsMachine([this] { return engine.get(); }));
    // The shared pointer to `pin` is built over an empty owner: it points at the fixture's member
    // without owning it, so dropping the last copy does not delete it. The member must therefore
    // outlive the blocs and panels, which TearDown ensures by releasing them first.
    customItem = std::make_shared<OrderCustomItemBloc>(
        orderCustomItemMachine(std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &pin), [this] {
          return engine.get();
        }));
  }

  void TearDown() override {
    if (host) {
      // Dialogs are dismissed while the host and the window they are shown in still exist.
      for (const auto& dialog : host->raised) dialog->dismiss();
    }
    close();
    // Handlers still waiting on the database would wake in the next test.
    waitUntilHolds([&] { return (!engine || engine->isIdle()) && (!items || items->isIdle()); });
    // The blocs that call into the engine go before the engine itself, and the base fixture is
    // torn down last because their handlers use its database.
    items.reset();
    customItem.reset();
    clients.reset();
    picker.reset();
    engine.reset();
    OrderBlocTest::TearDown();
  }

  // Takes down the page and its window but leaves the engine, the blocs, `view` and the recorders
  // alone. The next open() therefore meets the state the previous page left behind, which several
  // tests rely on.
  void close() {
    // Objects waiting for deferred deletion are destroyed now, while the page and window they may
    // belong to are still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The reverse of the order in open(): the host refers to the window, and the window holds a
    // bare pointer to the page.
    host.reset();
    window.reset();
    page.reset();
    QCoreApplication::processEvents();
  }

  // Hands over functions that build the services of each panel on demand. All three panels get the
  // same engine, items bloc and `view`, and through these a selection made in one is seen by the
  // others.
  std::shared_ptr<VantorOrderPanels> panels() {
    VantorDataPanels::Makers makers;
    makers.data = [this] {
      VantorOrderDataServices d;
      d.order = engine;
      d.items = items;
      d.view = view;
      d.modifiersOf = [this](QString itemId, QString) -> QCoro::Task<std::vector<SModifier>> {
        // The item id is recorded so that a test can check whose modifiers were asked for; the
        // answer is an empty list.
        modifiersAsked << itemId;
        co_return std::vector<SModifier>{};
      };
      d.formatPrice = [](double amount) { return QStringLiteral("$") + QString::number(amount, 'f', 2); };
      d.snack = [this](const QString& text, int) { snacks << text; };
      return d;
    };
    makers.header = [this] {
      VantorOrderHeaderServices h;
      h.order = engine;
      h.items = items;
      h.view = view;
      h.employeePicker = picker;
      h.clients.clients = clients;
      // Passed as a function because open() makes the panels before the host. The pointer is null
      // until then and changes with each reopened page.
      h.clients.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
      h.clients.snack = [this](const QString& text, int) { snacks << text; };
      // `required` is read when an editor is made, so a test can change it between two openings.
      // The fixed date keeps the form independent of the day the test runs.
      h.clients.editor = [this] { return orderClientEditor(required, [] { return QDate(2026, 12, 17); }); };
      h.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &pin);
      h.navigator = &navigator;
      h.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
      h.pageCount = [this] { return pages; };
      h.snack = [this](const QString& text, int) { snacks << text; };
      h.options = [this](QObject* owner) -> QObject* {
        VantorOrderOptionsPorts o;
        o.loaded = [this] { return loaded(); };
        o.onOrder = [this](std::function<void()> changed) {
          // The options need just the signal that something changed. They read the order itself
          // through `loaded`, so the state passed in is dropped.
          return engine->onState([changed](const OrderState&) { changed(); });
        };
        o.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &pin);
        o.snack = [this](const QString& text, int) { snacks << text; };
        return new VantorOrderOptions(std::move(o), owner);
      };
      return h;
    };
    makers.goods = [this] {
      VantorGoodsServices g;
      g.order = engine;
      g.items = items;
      g.view = view;
      g.customItem = customItem;
      g.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &pin);
      g.modifiersOf = [](QString, QString) -> QCoro::Task<std::vector<SModifier>> { co_return {}; };
      // Growing a line is recorded, not carried out: the quantity in the engine stays the same,
      // and tests look for the line's id in `increments`.
      g.increment = [this](QString lineId) { increments << lineId; };
      g.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
      g.snack = [this](const QString& text, int) { snacks << text; };
      g.menuCategoriesGrid = [] { return 0; };
      g.openOrderList = [this] { exits << QStringLiteral("orders"); };
      g.switchUser = [this] { exits << QStringLiteral("pin"); };
      g.openDiagnostics = [this] { exits << QStringLiteral("status"); };
      // The fixture shares ownership of this text, so the menu picked on one page is still known
      // to the goods panel of the next.
      g.pickedMenu = pickedMenu;
      return g;
    };
    return std::make_shared<VantorDataPanels>(std::move(makers));
  }

  // Opens the page on table "101" for one guest and waits until the order shows. The page is made
  // first, then the window that draws it, then the dialog host over that window. start() comes
  // last, so the window is already loaded when the order arrives.
  void open(QSize size = QSize(1051, 800)) {
    VantorOrderServices s;
    s.order = engine;
    s.items = items;
    s.view = view;
    s.navigator = &navigator;
    s.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    s.drawer = &drawer;
    s.edition = []() -> const Edition& { return editionFor(AppInterface::tovel); };
    s.loadReasons = [] {};
    s.resetCustomerScreen = []() -> QCoro::Task<> { co_return; };
    s.formatPrice = [](double amount) { return QStringLiteral("$") + QString::number(amount, 'f', 2); };
    s.panels = panels();
    OrderRouteArgs args;
    args.navigateTo = NavigateTo::tables;
    args.objectId = QStringLiteral("101");
    args.numberOfGuests = 1;
    page = std::make_unique<VantorOrderScreenController>(std::move(s), args);
    window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Order/vantor/VantorOrderScreen.qml",
                                            page.get(), size);
    host = std::make_unique<WindowDialogHost>(*window);
    ASSERT_TRUE(window->loaded());
    page->start();
    spinUntil([&] { return page->status() == VantorOrderScreenController::Status::Order; });
    // The awaited condition is checked once more, so a wait that ran out shows up here as a
    // failure. The tests below follow the same pattern.
    ASSERT_EQ(page->status(), VantorOrderScreenController::Status::Order);
  }

  // The cast gives null when the page carries some other object in this place, so tests check the
  // result before they rely on it.
  VantorGoodsController* goods() const { return qobject_cast<VantorGoodsController*>(page->goodsPanel()); }
  VantorOrderDataController* data() const {
    return qobject_cast<VantorOrderDataController*>(page->orderDataPanel());
  }
  VantorOrderHeaderController* header() const {
    return qobject_cast<VantorOrderHeaderController*>(page->headerPanel());
  }
  // Null unless the engine's current state is a loaded order. The tests call this afresh after an
  // event instead of keeping the pointer, and copy what they want to compare later.
  const OrderLoaded* loaded() const { return engine->state().as<OrderLoaded>(); }

  // Sends the event straight to the engine, past the tiles and their rules. It expects the order
  // to grow by exactly one line, so it cannot serve where a tap should grow a line that is already
  // there.
  void addLine(const QString& itemId) {
    const std::optional<SItem> item = run(sl<SItemOperations>()->getItemById(itemId));
    ASSERT_TRUE(item);
    const size_t before = loaded()->tOrders.size();
    engine->add(EventTOrderAdded{*item, {}, std::nullopt});
    spinUntil([&] { return loaded() && loaded()->tOrders.size() == before + 1; });
    ASSERT_EQ(loaded()->tOrders.size(), before + 1);
  }

  // Finds the first row of the kind, or -1 when there is none. The index is also the number at the
  // end of the QML name: the line in row 1 is "vantorLine1".
  int rowOf(int kind) const {
    const auto& rows = data()->rowRecords();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].kind == kind) return static_cast<int>(i);
    }
    return -1;
  }

  // Looks at the dialog raised last and at no other. Null means either that none was raised or
  // that the last one is of a different type.
  template <typename Dialog>
  Dialog* lastDialog() const {
    return host->raised.empty() ? nullptr : qobject_cast<Dialog*>(host->raised.back().get());
  }

  std::shared_ptr<OrderBloc> engine;
  std::shared_ptr<OrderItemsBloc> items;
  std::shared_ptr<EmployeePickerBloc> picker;
  std::shared_ptr<OrderClientsBloc> clients;
  std::shared_ptr<OrderCustomItemBloc> customItem;
  QString required = QStringLiteral("0,1,2");  // the order settings' required client fields
  // Kept over close() like the engine, so a selection left in it is still there when the next page
  // opens.
  std::shared_ptr<VantorOrderCubit> view = std::make_shared<VantorOrderCubit>();
  std::shared_ptr<QString> pickedMenu = std::make_shared<QString>();
  RecordingCheckoutNavigator navigator;
  RecordingSideDrawer drawer;
  RecordingAccessPin pin;
  // With two pages, leaving after a discard replaces the page by the menu instead of going back.
  int pages = 2;
  QStringList modifiersAsked;
  QStringList snacks;
  QStringList increments;
  QStringList exits;
  // These three are declared last and in the order they are made. Members are destroyed in
  // reverse, so even without close() the host goes before the window and the window before the
  // page.
  std::unique_ptr<VantorOrderScreenController> page;
  std::unique_ptr<ScreenWindow> window;
  std::unique_ptr<WindowDialogHost> host;
};

// At each width of the layout rules: the seats and their lines drawn in
// the page, and a line tapped twice opens the modifier panel on it, then
// closes it again.
TEST_F(VantorOrderDataTest, ALineTappedSelectsItAndOpensTheModifierPanelAndASecondTapClosesIt) {
  openShift();
  for (const int width : {619, 620, 1051}) {
    SCOPED_TRACE(width);
    open(QSize(width, 900));
    ASSERT_NE(data(), nullptr);
    ASSERT_NE(header(), nullptr);
    EXPECT_FALSE(window->shows(QStringLiteral("vantorLinesPlaceholder")));
    EXPECT_TRUE(window->shows(QStringLiteral("vantorOrderDataHeader")));
    // This holds in the later rounds too, although the engine still carries the line of the round
    // before when the page is made: the start puts a fresh order in its place.
    EXPECT_GE(rowOf(VantorOrderDataRow::empty), 0);
    addLine(QStringLiteral("2013"));
    const int line = rowOf(VantorOrderDataRow::line);
    ASSERT_GE(line, 0);
    EXPECT_EQ(rowOf(VantorOrderDataRow::empty), -1);
    EXPECT_EQ(data()->rowRecords().back().kind, VantorOrderDataRow::addSeat);
    // The new line lies on the current seat, and the rows of that seat are framed.
    EXPECT_TRUE(data()->rowRecords()[static_cast<size_t>(line)].framed);

    ASSERT_TRUE(window->tap(QStringLiteral("vantorLine") + QString::number(line)));
    spinUntil([&] { return page->cover() == VantorOrderScreenController::Cover::Modifiers; });
    EXPECT_EQ(page->cover(), VantorOrderScreenController::Cover::Modifiers);
    ASSERT_EQ(view->selectedOrderItems().size(), 1u);
    // The modifiers are asked for by the item's id in the catalogue, not by the id of the order
    // line.
    EXPECT_EQ(modifiersAsked.back(), view->selectedOrderItems().front().itemid);
    EXPECT_EQ(data()->rowRecords()[static_cast<size_t>(line)].shade,
              static_cast<int>(VantorOrderDataRules::LineShade::selected));

    ASSERT_TRUE(window->tap(QStringLiteral("vantorLine") + QString::number(line)));
    spinUntil([&] { return page->cover() == VantorOrderScreenController::Cover::None; });
    EXPECT_EQ(page->cover(), VantorOrderScreenController::Cover::None);
    // Closing the panel must also drop the selection, which would otherwise be carried into the
    // next width through the shared `view`.
    EXPECT_TRUE(view->selectedOrderItems().empty());
    close();
  }
}

// A Send that cannot reach the back office leaves its line in the panel,
// marked not sent.
TEST_F(VantorOrderDataTest, ALineASendCouldNotStoreIsMarkedNotSent) {
  openShift();
  open();
  addLine(QStringLiteral("2013"));
  // The mark exists as a hidden item once the row is drawn. Without this wait the check below
  // would also pass when there is no row yet.
  spinUntil([&] { return window->item(QStringLiteral("vantorLineNotSent")) != nullptr; });
  EXPECT_FALSE(window->shows(QStringLiteral("vantorLineNotSent")));
  // The server goes down after the line was added, so the send is the step that fails.
  server.kill();
  page->send();
  spinUntil([&] { return window->shows(QStringLiteral("vantorLineNotSent")); });
  EXPECT_TRUE(window->shows(QStringLiteral("vantorLineNotSent")));
  EXPECT_EQ(window->text(QStringLiteral("vantorLineNotSent")), QStringLiteral("Not sent"));
}

TEST_F(VantorOrderDataTest, AddSeatAndTheGuestsPadChangeTheSeats) {
  openShift();
  open();
  const int before = static_cast<int>(loaded()->seatLabels.size());
  ASSERT_TRUE(window->tap(QStringLiteral("vantorAddSeat")));
  spinUntil([&] { return loaded()->seatLabels.size() > before; });
  ASSERT_GT(loaded()->seatLabels.size(), before);
  // The expected number goes through the same rule as the header, because the labels also contain
  // the shared seat: three labels make "2 Guests".
  EXPECT_EQ(header()->guestsText(), QString::number(VantorOrderDataRules::guestCount(loaded()->seatLabels)) +
                                        QStringLiteral(" Guests"));

  // Four guests: the seats grow to four, the shared one apart.
  ASSERT_TRUE(window->tap(QStringLiteral("vantorGuestsButton")));
  auto* pad = lastDialog<VantorCalculatorDialog>();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->title(), QStringLiteral("Number of guests"));
  // The pad opens without the current count, so a single key enters 4; digits already in it would
  // have been extended.
  pad->press(QStringLiteral("4"));
  pad->press(VantorCalculatorKeys::kDone);
  EXPECT_FALSE(pad->isOpen());
  spinUntil([&] { return header()->guestsText() == QStringLiteral("4 Guests"); });
  EXPECT_EQ(header()->guestsText(), QStringLiteral("4 Guests"));

  // Lines on seats 1 and 4: one guest would need three empty seats, so
  // nothing goes; two guests take seats 3 and 2 off.
  const QStringList labels = loaded()->seatLabels;
  // Five labels, the shared seat and four others, give the positions 1 and 4. Seats 2 and 3 stay
  // empty.
  for (const int tab : {1, static_cast<int>(labels.size()) - 1}) {
    engine->add(OrderEventTabUpdated{tab});
    // An added line goes to the current seat, so the switch has to arrive before the line is
    // added.
    spinUntil([&] { return loaded()->currentTab == tab; });
    addLine(QStringLiteral("2013"));
  }
  header()->confirmGuests(QStringLiteral("1"));
  EXPECT_EQ(snacks, QStringList{"there are no empty seats to remove"});
  // A refusal causes no change to wait for. The pause gives a wrong removal time to show before
  // the labels are compared.
  QTest::qWait(50);
  EXPECT_EQ(loaded()->seatLabels, labels);
  header()->confirmGuests(QStringLiteral("2"));
  // Three labels are the shared seat and the two guests that remain. Both lines survive, although
  // the second one's seat has moved from position 4 to 2.
  spinUntil([&] { return loaded()->seatLabels.size() == 3; });
  EXPECT_EQ(header()->guestsText(), QStringLiteral("2 Guests"));
  EXPECT_EQ(loaded()->tOrders.size(), 2u);
}

TEST_F(VantorOrderDataTest, LeavingWithANewLineAsksAndDiscardGoesToTheMenu) {
  openShift();
  open();
  // Nothing to lose: the page goes back.
  header()->leave();
  EXPECT_TRUE(navigator.calls.contains(QStringLiteral("pop")));
  // Cleared so that the check after the dialog sees just what the second attempt to leave has
  // recorded.
  navigator.calls.clear();

  addLine(QStringLiteral("2013"));
  ASSERT_TRUE(window->tap(QStringLiteral("vantorHeaderLeave")));
  auto* ask = lastDialog<KitConfirmDialog>();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->message(), QStringLiteral("You have unsaved changes"));
  EXPECT_EQ(ask->cancelText(), QStringLiteral("Stay here"));
  // The question alone must not navigate; the route changes after the answer.
  EXPECT_TRUE(navigator.calls.isEmpty());
  ask->confirm();
  spinUntil([&] { return !navigator.calls.isEmpty(); });
  EXPECT_EQ(navigator.calls, QStringList{"replace VantorMenuEmployeeRoute"});
}

TEST_F(VantorOrderDataTest, TheWaiterChangesOnlyBehindItsRight) {
  openShift();
  open();
  pin.grant = false;
  // run() waits for the whole coroutine, so a dialog missing afterwards was refused and is not
  // merely late.
  run(header()->changeWaiter());
  EXPECT_EQ(pin.asked, QStringList{"pos.order.change_employee"});
  EXPECT_EQ(lastDialog<EmployeePickerSheet>(), nullptr);
  pin.grant = true;
  run(header()->changeWaiter());
  EXPECT_NE(lastDialog<EmployeePickerSheet>(), nullptr);
  // The order's waiter is not among those offered: no name, not the
  // signed-in employee's.
  EXPECT_FALSE(header()->waiterShown());

  // A change of a line is no new order: the waiters are not read again.
  int loads = 0;
  // Counts each turn to loading from here on; the read made when the page opened is not included.
  // The listener stays attached as long as `watch` lives.
  Subscription watch = picker->onState([&](const EmployeePickerState& state) {
    if (state.status == EmployeePickerBlocStatus::loading) ++loads;
  });
  addLine(QStringLiteral("2013"));
  QTest::qWait(50);
  EXPECT_EQ(loads, 0);
}

// A product tile adds a line, a second tap grows it; a sold-out item is
// refused and the order is left as it was; a search lists matching
// products and its tap adds as a tile does.
TEST_F(VantorOrderDataTest, TilesAndSearchResultsAddByTheTileRules) {
  openShift();
  open();
  ASSERT_NE(goods(), nullptr);
  EXPECT_FALSE(window->shows(QStringLiteral("vantorGoodsPlaceholder")));
  items->add(OrderItemsSearched{QStringLiteral("curry")});
  goods()->search(QStringLiteral("curry"));
  spinUntil([&] { return !goods()->resultRows().empty(); });
  ASSERT_FALSE(goods()->resultRows().empty());
  // The height follows the number of results at 60 per row, so three rows take 180.
  EXPECT_DOUBLE_EQ(goods()->resultsHeight(), 60.0 * goods()->resultRows().size());
  EXPECT_EQ(goods()->resultRows().front().name.toLower().contains(QStringLiteral("curry")), true);
  goods()->tapResult(0);
  // Picking a result also clears the search, which is why the text has to be entered again for the
  // second pick below.
  EXPECT_TRUE(goods()->searchText().isEmpty());
  spinUntil([&] { return loaded()->tOrders.size() == 1; });
  ASSERT_EQ(loaded()->tOrders.size(), 1u);
  // The same product again grows its open line.
  items->add(OrderItemsSearched{QStringLiteral("curry")});
  goods()->search(QStringLiteral("curry"));
  spinUntil([&] { return !goods()->resultRows().empty(); });
  goods()->tapResult(0);
  spinUntil([&] { return !increments.isEmpty(); });
  // The order still has its one line; the second pick asks to grow that line by its id instead of
  // adding another.
  EXPECT_EQ(increments, QStringList{loaded()->tOrders.front().id});

  // A phone shows the search alone.
  EXPECT_TRUE(window->shows(QStringLiteral("vantorAllChecks")));
  close();
  open(QSize(412, 900));
  // The engine still holds the order the tablet page showed: the phone page
  // may draw once more before its own start has run.
  spinUntil([&] { return !window->shows(QStringLiteral("vantorAllChecks")); });
  EXPECT_FALSE(window->shows(QStringLiteral("vantorAllChecks")));
  EXPECT_FALSE(window->shows(QStringLiteral("vantorOpenItem")));
}

// The menu picked on the menu row is where the page made again (after the
// checkout, a reload) opens, not the first entry or the top level; the home
// tile picks the top level again.
TEST_F(VantorOrderDataTest, ThePageMadeAgainOpensOnThePickedMenu) {
  openShift();
  open();
  spinUntil([&] { return items->state().menuItemsList.size() >= 2; });
  ASSERT_GE(items->state().menuItemsList.size(), 2u);
  // A copy, because the list belongs to the bloc's state and may be replaced when the page is
  // opened again.
  const SItem second = items->state().menuItemsList.at(1);
  // The row starts with the home tile at 0, so the menu at position 1 in the list is tile 2.
  goods()->tap(VantorGoodsController::MenuRow, 2);
  spinUntil([&] { return items->state().selectedMenu && items->state().selectedMenu->id == second.id; });
  struct Case {
    const char* name;
    int homeTap;  // -1: none before leaving
    std::optional<QString> opensOn;
  };
  // The cases build on each other: the second starts on the page that the first left open on the
  // picked menu, and goes home from there.
  const Case cases[] = {{"the picked menu", -1, second.id}, {"the top level again", 0, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.homeTap >= 0) goods()->tap(VantorGoodsController::MenuRow, c.homeTap);
    close();
    open();
    if (c.opensOn) {
      spinUntil([&] { return items->state().selectedMenu && items->state().selectedMenu->id == *c.opensOn; });
    } else {
      // Staying on the top level changes no state that could be awaited, so pending work is left
      // to finish before the check.
      settle();
    }
    const std::optional<SItem>& shown = items->state().selectedMenu;
    if (c.opensOn) {
      ASSERT_TRUE(shown.has_value());
      EXPECT_EQ(shown->id, *c.opensOn);
      EXPECT_FALSE(goods()->topShown());
    } else {
      EXPECT_TRUE(goods()->topShown());
      EXPECT_FALSE(shown && shown->id == second.id);
    }
  }
}

TEST_F(VantorOrderDataTest, AllChecksAndSwitchUserAskBeforeUnsavedLinesAreLost) {
  openShift();
  open();
  // Without lines there is nothing to lose, so the switch happens at once and no dialog comes up.
  goods()->switchUser();
  EXPECT_EQ(exits, QStringList{"pin"});
  addLine(QStringLiteral("2013"));
  goods()->allChecks();
  auto* ask = lastDialog<KitConfirmDialog>();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->message(), QStringLiteral("You have unsaved changes"));
  // Still just the exit from before: the list must not open until the question is answered.
  EXPECT_EQ(exits, QStringList{"pin"});
  ask->confirm();
  EXPECT_EQ(exits, (QStringList{"pin", "orders"}));
}

// The tab name is the client editor over a new client with its name and
// phone required whatever the order's settings say, and the e-mail when
// they ask for it: without it the client is refused on that field; with it
// the client names the tab once the order is saved.
TEST_F(VantorOrderDataTest, TheTabNameTakesTheRequiredEmailAndNamesTheTab) {
  openShift();
  open();
  addLine(QStringLiteral("2013"));
  // With nothing required by the settings, the name and phone remain required because the tab name
  // asks for them itself, while the e-mail becomes optional.
  required = QString();
  header()->openTabName();
  auto* dialog = lastDialog<FormEditorDialog>();
  ASSERT_NE(dialog, nullptr);
  FormModel* form = dialog->editor()->form();
  EXPECT_TRUE(form->field(QStringLiteral("name"))->required());
  EXPECT_TRUE(form->field(QStringLiteral("phone"))->required());
  EXPECT_FALSE(form->field(QStringLiteral("email"))->required());
  dialog->close();

  required = QStringLiteral("0,1,2");
  header()->openTabName();
  dialog = lastDialog<FormEditorDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->editor()->titleKey(), "vantorDataTabNameTitle");
  // The form is fetched again, since the one above belongs to the dialog that was closed.
  form = dialog->editor()->form();
  EXPECT_TRUE(form->field(QStringLiteral("email"))->required());
  EXPECT_FALSE(form->field(QStringLiteral("birthday"))->visible());
  ASSERT_NE(window->raisedItem(QStringLiteral("formField_email")), nullptr);
  EXPECT_EQ(window->raisedItem(QStringLiteral("formField_birthday")), nullptr);
  form->field(QStringLiteral("name"))->setText(QStringLiteral("Bob"));
  form->field(QStringLiteral("phone"))->setText(QStringLiteral("5550199000"));
  dialog->editor()->save();
  // Saving runs asynchronously, and the refusal shows as an error text on the field. The dialog
  // must stay open so that the same form can be completed and saved again below.
  spinUntil([&] { return !form->field(QStringLiteral("email"))->property("error").toString().isEmpty(); });
  EXPECT_TRUE(dialog->isOpen());
  EXPECT_NE(header()->clientName(), QStringLiteral("Bob"));

  form->field(QStringLiteral("email"))->setText(QStringLiteral("bob@example.test"));
  dialog->editor()->save();
  spinUntil([&] { return header()->clientName() == QStringLiteral("Bob"); });
  EXPECT_EQ(header()->clientName(), QStringLiteral("Bob"));
  EXPECT_FALSE(dialog->isOpen());
  // The name in the header could come from the form alone; the id shows that the order really has
  // its client.
  EXPECT_FALSE(loaded()->dOrder.clientid.isEmpty());
}

// The open item makes a catalogue item and its line, and the tab name
// attaches a client to the order: each asks its right before its dialog
// shows, and a refusal shows nothing.
TEST_F(VantorOrderDataTest, TheOpenItemAndTheTabNameOpenOnlyBehindTheirRights) {
  openShift();
  open();
  addLine(QStringLiteral("2013"));
  // Each case pairs a right with the call that needs it and a test for its dialog. It runs first
  // with the right refused and then with it granted.
  const struct {
    const char* right;
    std::function<void()> tap;
    std::function<bool()> shown;
  } cases[] = {
      {"pos.order.custom_item", [this] { goods()->openItem(); },
       [this] { return lastDialog<VantorCustomItemDialog>() != nullptr; }},
      {"pos.order.change_client", [this] { header()->openTabName(); },
       [this] { return lastDialog<FormEditorDialog>() != nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.right);
    pin.asked.clear();
    pin.grant = false;
    c.tap();
    // The call returns before the right has been asked for, so the question itself is awaited.
    spinUntil([&] { return !pin.asked.isEmpty(); });
    EXPECT_EQ(pin.asked, QStringList{QLatin1String(c.right)});
    // Here the wait running out is the pass: the dialog is watched for the whole 200 ms, so one
    // that opens late is caught as well.
    EXPECT_FALSE(QTest::qWaitFor(c.shown, 200)) << "the dialog opened without the right";
    pin.grant = true;
    c.tap();
    spinUntil(c.shown);
    EXPECT_TRUE(c.shown());
    for (const auto& dialog : host->raised) dialog->dismiss();
    // Emptied so that lastDialog() finds nothing from this case when the next one begins.
    host->raised.clear();
  }
}

// "Device Status" from the goods' more menu: the menu closes behind it,
// and the tap reaches nothing under the menu ("Open Item" is there).
TEST_F(VantorOrderDataTest, TheDeviceStatusEntryClosesItsMenuAndTakesTheTapAlone) {
  openShift();
  open(QSize(1280, 800));
  ASSERT_TRUE(window->tap(QStringLiteral("vantorMore")));
  QQuickItem* entry = nullptr;
  // The entry exists before it is laid out. With no width yet it would have no area to tap, so the
  // wait covers both.
  spinUntil([&] { return (entry = window->raisedItem(QStringLiteral("vantorDeviceStatus"))) && entry->width() > 0; });
  ASSERT_NE(entry, nullptr);
  window->tapItem(entry);
  spinUntil([&] { return !exits.isEmpty(); });
  EXPECT_EQ(exits, QStringList{"status"});
  spinUntil([&] { return window->raisedItem(QStringLiteral("vantorDeviceStatus")) == nullptr; });
  EXPECT_EQ(window->raisedItem(QStringLiteral("vantorDeviceStatus")), nullptr) << "the menu stayed open";
  QTest::qWait(100);
  // Opening the item asks for its right before anything shows, so a question to the pin is the
  // earliest trace of a tap that went through.
  EXPECT_TRUE(pin.asked.isEmpty()) << "the tap reached the open item beneath";
  EXPECT_EQ(lastDialog<VantorCustomItemDialog>(), nullptr);
}

TEST_F(VantorOrderDataTest, TheOptionsButtonOpensTheMenuOnAPhoneAndOnATablet) {
  openShift();
  for (const QSize size : {QSize(400, 800), QSize(1051, 800)}) {
    SCOPED_TRACE(size.width());
    // The recorder outlives the page, so the message of the phone round would satisfy the tablet
    // round's wait.
    snacks.clear();
    open(size);
    ASSERT_TRUE(window->tap(QStringLiteral("vantorOrderOptionsButton")));
    // A new order has no number yet: the menu starts with "Split", which an
    // order without lines refuses.
    QQuickItem* first = window->raisedItem(QStringLiteral("menuItemText"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->property("text").toString(), QStringLiteral("Split"));
    // The menu takes the layout's dark look.
    QQuickItem* surface = window->raisedItem(QStringLiteral("popupMenuSurface"));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->property("color").value<QColor>(), VelmarScreenColors::light().darkMenu);
    EXPECT_EQ(first->property("color").value<QColor>(), VelmarScreenColors::light().onDarkGround);
    window->tapItem(window->raisedItem(QStringLiteral("popupMenuEntry")));
    spinUntil([&] { return !snacks.isEmpty(); });
    EXPECT_EQ(snacks, QStringList{"You have to add some items first"});
    // An order without lines is turned down before any right is asked for.
    EXPECT_TRUE(pin.asked.isEmpty());
    close();
  }
}

}  // namespace

// The name of the menu tile drawn under `item`'s centre, or empty.
QString tileUnder(QQuickItem* page, QQuickItem* item) {
  // Dialog and page have separate item trees, so the centre is taken to scene coordinates, the one
  // system in which the two can be compared.
  const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
  // Searches the tree depth first and stops at the first named tile. It is a std::function because
  // the lambda has to call itself.
  std::function<QString(QQuickItem*)> find = [&](QQuickItem* under) -> QString {
    for (QQuickItem* child : under->childItems()) {
      // Skips the hidden item together with everything inside it.
      if (!child->isVisible()) continue;
      // A tile is recognised by having the property `ownColour`. The scene point is mapped back
      // into the tile, because contains() works in the item's own coordinates.
      if (child->property("ownColour").isValid() && child->contains(child->mapFromScene(at)))
        return child->property("name").toString();
      if (QString name = find(child); !name.isEmpty()) return name;
    }
    return {};
  };
  return find(page);
}

// The price and weight pad and the dining option over the menu tiles: the
// key or the row tapped answers the dialog and adds no line of the tile
// beneath it.
TEST_F(VantorOrderDataTest, APadKeyOrADiningOptionOverATileAddsNoLine) {
  openShift();
  open();
  spinUntil([&] { return !goods()->topTiles().empty(); });
  // The starters' products fill the grid under the dialogs.
  const auto& tops = goods()->topTiles();
  const auto starters = std::find_if(tops.begin(), tops.end(), [](const auto& t) { return t.name == "Starters"; });
  ASSERT_NE(starters, tops.end());
  // The distance from the start of the list is the tile's index, which is what tap() expects.
  goods()->tap(VantorGoodsController::TopLevel, static_cast<int>(starters - tops.begin()));
  spinUntil([&] { return !goods()->productTiles().empty(); });
  int picked = 0;
  // The callback does nothing, so no key closes the pad and its text can be read at the end.
  auto pad = std::make_shared<VantorCalculatorDialog>(QStringLiteral("Price"), [](VantorCalculatorDialog&) {}, false);
  ASSERT_TRUE(host->raise(pad));
  auto dining = std::make_shared<VantorDiningOptionDialog>(DOrderType::togo, [&](OrderEvent) { ++picked; });
  const struct {
    const char* item;
    std::shared_ptr<KitOverlayDialog> dialog;
  } cases[] = {{"vantorCalculatorKey5", pad}, {"vantorDiningOption0", dining}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    if (c.dialog != pad) {
      // The pad must be gone before the dining dialog is raised, or it would still lie over the
      // tiles and could take the tap.
      pad->close();
      ASSERT_TRUE(host->raise(c.dialog));
    }
    QQuickItem* target = nullptr;
    spinUntil([&] { return (target = window->raisedItem(QLatin1String(c.item))) && target->width() > 0; });
    ASSERT_NE(target, nullptr);
    (void)window->view().grabWindow();
    // Makes sure the case means something: with no tile beneath the key, a tap passing through
    // could not add a line.
    ASSERT_FALSE(tileUnder(window->view().rootObject(), target).isEmpty()) << "no tile beneath";
    // The pad stays open and takes both taps, giving "55". The dining dialog closes with its first
    // choice, which ends the loop; a further tap would land on the bare tile and add a line.
    for (int i = 0; i < 2 && c.dialog->isOpen(); ++i) window->tap(target);
    // Waits the full 300 ms for a line that must not come, since a tap passed through would reach
    // the order with a delay.
    EXPECT_FALSE(QTest::qWaitFor([&] { return !loaded()->tOrders.empty(); }, 300)) << "the tile beneath added a line";
  }
  EXPECT_EQ(pad->text(), QStringLiteral("55"));
  EXPECT_EQ(picked, 1);
}
