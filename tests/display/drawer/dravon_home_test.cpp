/*
 * Checks the home screen from its tile order up to the drawn window. The button bloc tests load,
 * filter and swap tile keys against a fake device; the column tests call static helpers that turn
 * data into texts and visibility. The fixture tests then join a controller, a button bloc and
 * recording ports, and compare the calls and steps that a tile, the close-batch flow or the lock
 * flow leaves behind. The last test loads the QML screen at several sizes.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_recorders.h"
#include "display/drawer/dravon_home/dravon_button_bloc.h"
#include "display/drawer/dravon_home/dravon_home_column.h"
#include "display/drawer/dravon_home/dravon_home_controller.h"
#include "display/drawer/dravon_home/dravon_home_tiles.h"
#include "display/recording_access_pin.h"
#include "display/screen_window.h"
#include "domain/clock_time/clock_time_state.h"
#include "domain/navigation/order_routes.h"
#include "domain/navigation/work_routes.h"
#include "support/temp_profile.h"

namespace {

// The device's preferences and stored tile order, and the drag row.
struct DravonDevice {
  std::map<QString, QString> preferences;
  std::optional<QStringList> stored;
  std::optional<QString> drag;
  int writes = 0;

  // The callbacks keep a pointer to this device and read its fields when called, so a test may
  // change a field after building the bloc. The device must stay in place and outlive the bloc,
  // which is why it is declared first.
  DravonButtonBloc::Services services() {
    DravonButtonBloc::Services s;
    // A missing key gives nullopt while a stored empty text is returned as it is, so a test can
    // tell an absent preference from a blank one.
    s.preference = [this](const QString& key) -> std::optional<QString> {
      const auto found = preferences.find(key);
      if (found == preferences.end()) return std::nullopt;
      return found->second;
    };
    s.readList = [this] { return stored; };
    s.writeList = [this](QStringList list) -> QCoro::Task<> {
      stored = std::move(list);
      // Counting the writes reveals one that stores the same order again, which comparing the list
      // alone could not show.
      ++writes;
      co_return;
    };
    s.dragSetting = [this]() -> QCoro::Task<std::optional<QString>> { co_return drag; };
    return s;
  }
};

// Until the machine has settled on a loaded state.
void dravonSettle(DravonButtonBloc& bloc) {
  for (int i = 0; i < 20 && bloc.state().status != DravonButtonState::Status::loaded; ++i)
    QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

const QStringList kDravonAdminTiles = {"employees",    "access_types",   "reporting",
                                       "inventory",    "settings",       "diagnostics",
                                       "sales_points", "taxes_and_fees", "app_store"};
const QStringList kDravonEmployeeTiles = {"yorv_dining", "register",     "orders",
                                          "clock_time",  "transactions", "kitchen_display"};

TEST(DravonButtonBlocTest, LoadShowsTheStoredOrderWithTheEmployeeTilesFollowingTheWorkplace) {
  struct Case {
    const char* name;
    std::map<QString, QString> preferences;
    std::optional<QStringList> stored;
    QStringList shown;
    QStringList storedAfter;
  };
  const QStringList all = DravonHomeTiles::dravonMainButtonsList();
  // The workplace rule changes what is shown, not what is stored. With "apid" set and nine stored
  // keys, fifteen are shown and the nine stay stored; with "apid" empty, "orders" and "register"
  // vanish from view but remain in the list. Only a first start, with no list at all, leaves a new
  // one behind. Either "wpid" or "apid" can mark a workplace, and an empty value counts as none.
  const Case cases[] = {
      {"first start without a workplace: the defaults stored, nine tiles shown",
       {},
       std::nullopt,
       kDravonAdminTiles,
       all},
      {"first start at a workplace", {{"wpid", "1"}}, std::nullopt, all, all},
      {"a reduced order at a workplace: the six come back at the front in their order",
       {{"apid", "1"}},
       kDravonAdminTiles,
       kDravonEmployeeTiles + kDravonAdminTiles,
       kDravonAdminTiles},
      {"an unknown key keeps its cell; a table key missing from the list stays away",
       {},
       QStringList{"settings", "gone", "employees"},
       QStringList{"settings", "gone", "employees"},
       QStringList{"settings", "gone", "employees"}},
      {"the employee tiles leave without a workplace, wherever they stood",
       {{"apid", ""}},
       QStringList{"orders", "settings", "register"},
       QStringList{"settings"},
       QStringList{"orders", "settings", "register"}},
  };
  for (const Case& c : cases) {
    DravonDevice device;
    device.preferences = c.preferences;
    device.stored = c.stored;
    DravonButtonBloc bloc(device.services());
    bloc.add(LoadDravonButtons{});
    dravonSettle(bloc);
    EXPECT_EQ(bloc.state().keys, c.shown) << c.name;
    // The placeholder key turns an absent list into an ordinary mismatch with a readable message.
    EXPECT_EQ(device.stored.value_or(QStringList{"<none>"}), c.storedAfter) << c.name;
  }
}

TEST(DravonButtonBlocTest, DraggingOnlyWhenTheWorkplaceRowIsExactlyOne) {
  // The row is compared as exact text: "true" does not count, and " 1" shows that blanks are not
  // trimmed. An absent row also leaves dragging off.
  const std::pair<std::optional<QString>, bool> cases[] = {
      {QStringLiteral("1"), true}, {QStringLiteral("0"), false}, {QStringLiteral("true"), false},
      {QStringLiteral(""), false}, {std::nullopt, false},        {QStringLiteral(" 1"), false},
  };
  for (const auto& [value, enabled] : cases) {
    DravonDevice device;
    device.drag = value;
    DravonButtonBloc bloc(device.services());
    bloc.add(LoadDravonButtons{});
    dravonSettle(bloc);
    EXPECT_EQ(bloc.state().dragEnabled, enabled) << value.value_or("<absent>").toStdString();
  }
}

TEST(DravonButtonBlocTest, SwapExchangesTwoTilesAndStoresTheWholeListButNeverMovesAMiniApp) {
  struct Case {
    const char* name;
    QString target;
    QString dropped;
    QStringList after;
    bool stored;
  };
  const QStringList start = {"settings", "employees", "inventory"};
  // Only the two named tiles trade places: swapping "inventory" and "settings" leaves "employees"
  // in the middle. "Reservations" is not among the stored keys, and a swap naming it on either
  // side neither writes nor emits.
  const Case cases[] = {
      {"two tiles", "inventory", "settings", {"inventory", "employees", "settings"}, true},
      {"a tile on itself stores the same order", "employees", "employees", start, true},
      {"a tile dropped on a mini app", "Reservations", "settings", start, false},
      {"a mini app dropped on a tile", "settings", "Reservations", start, false},
  };
  for (const Case& c : cases) {
    DravonDevice device;
    device.stored = start;
    device.drag = QStringLiteral("1");
    DravonButtonBloc bloc(device.services());
    bloc.add(LoadDravonButtons{});
    dravonSettle(bloc);
    // Counted after the load because loading can write too, as on a first start. Only the
    // difference belongs to the swap.
    const int writesBefore = device.writes;
    int emitted = 0;
    // Subscribed after settling, so the states emitted by the load are not counted. Subscribing
    // must not deliver the present state either, or the mini app cases would see one emission
    // instead of none.
    const Subscription sub = bloc.onState([&](const DravonButtonState&) { ++emitted; });
    bloc.add(SwapButtonEvent{c.target, c.dropped});
    dravonSettle(bloc);
    EXPECT_EQ(bloc.state().keys, c.after) << c.name;
    EXPECT_TRUE(bloc.state().dragEnabled) << c.name;
    EXPECT_EQ(device.writes > writesBefore, c.stored) << c.name;
    EXPECT_EQ(emitted > 0, c.stored) << c.name;
    if (c.stored) EXPECT_EQ(device.stored, c.after) << c.name;
  }
}

TEST(DravonHomeTilesTest, EveryKeyHasItsTileAndTheClockTimeAndDiagnosticsAskTheirRights) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  const QStringList keys = DravonHomeTiles::dravonMainButtonsList();
  EXPECT_EQ(keys.size(), 15);
  for (const QString& key : keys) {
    const DravonMainButtonData* d = DravonHomeTiles::find(key);
    // Stops the test on an unknown key, because the lines below dereference the pointer.
    ASSERT_TRUE(d) << key.toStdString();
    EXPECT_FALSE(AppLocalizations::instance().text(d->labelKey).isEmpty()) << key.toStdString();
    // The guard pointer is null for a tile that opens without a right. The equality checks both
    // directions: the two named tiles must have a guard, and the other thirteen must not.
    EXPECT_EQ(d->guard != nullptr, key == QStringLiteral("clock_time") || key == QStringLiteral("diagnostics"))
        << key.toStdString();
  }
  EXPECT_EQ(DravonHomeTiles::find(QStringLiteral("clock_time"))->guard->rightname, "pos.interface.clocktime");
  EXPECT_EQ(DravonHomeTiles::find(QStringLiteral("diagnostics"))->guard->rightname, "pos.interface.settings");
  // The button bloc keeps an unknown stored key such as "gone" in its list, so code that looks up
  // tiles from that list has to expect a null result.
  EXPECT_EQ(DravonHomeTiles::find(QStringLiteral("gone")), nullptr);
}

TEST(DravonHomeColumnTest, AddressLinesShowOnlyTheirSetPieces) {
  struct Case {
    AddressParts parts;
    QString line1;
    QString line2;
  };
  // Separators belong to the pieces and not to the gaps between them. The unit brings its own ",
  // #", so it looks the same alone or after a street, where a blank precedes the comma. City
  // brings a trailing ", ", so "Portland" alone ends in a comma and a blank, while the zip code
  // comes last and adds nothing.
  const Case cases[] = {
      {{}, "", ""},
      {{.building = "7", .street = "Harbour St", .unit = "4"}, "7 Harbour St , #4", ""},
      {{.street = "Harbour St", .unit = "4"}, "Harbour St , #4", ""},
      {{.unit = "4"}, ", #4", ""},
      {{.city = "Portland", .state = "ME", .zipCode = "04101"}, "", "Portland, ME, 04101"},
      {{.city = "Portland"}, "", "Portland, "},
      {{.zipCode = "04101"}, "", "04101"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DravonHomeColumn::addressLine1(c.parts), c.line1);
    EXPECT_EQ(DravonHomeColumn::addressLine2(c.parts), c.line2);
  }
}

TEST(DravonHomeColumnTest, CashDiscountRowOnlyWhenBothPercentsAreAboveZero) {
  // Both values arrive as text. Absent, empty and non-numeric values hide the row just as zero and
  // negative ones do, and "0.5" shows that fractions count as above zero.
  const std::tuple<std::optional<QString>, std::optional<QString>, bool> cases[] = {
      {"3", "0", false}, {"3", "4", true},   {std::nullopt, "4", false},
      {"3", "x", false}, {"-1", "4", false}, {"0.5", "0.5", true},
      {"", "", false},
  };
  for (const auto& [cash, increase, shown] : cases)
    EXPECT_EQ(DravonHomeColumn::cashDiscountShown(cash, increase), shown)
        << cash.value_or("<absent>").toStdString() << " / " << increase.value_or("<absent>").toStdString();
}

TEST(DravonHomeColumnTest, WelcomeTimeIsThePeriodsStartEvenWhenItHoldsADash) {
  // The period is cut at a dash with a blank on both sides, not at the first dash. In "2026-01-10
  // 09:00 - 2026-01-10 17:00" the first plain dash would leave just "2026". A text without the
  // separator is returned whole.
  const std::pair<QString, QString> cases[] = {
      {"09:00 - 17:00", "09:00"},
      {"09:00 - #", "09:00"},
      {"2026-01-10 09:00 - 2026-01-10 17:00", "2026-01-10 09:00"},
      {"10-01-2026 9:00 AM - #", "10-01-2026 9:00 AM"},
      {"09:00", "09:00"},
  };
  for (const auto& [period, time] : cases)
    EXPECT_EQ(DravonHomeColumn::welcomeTime(period), time) << period.toStdString();

  ClockTimeState state;
  state.status = ClockTimeBlocStatus::clockedIn;
  EXPECT_FALSE(DravonHomeColumn::welcomeDue(state)) << "no time-card row, no welcome";
  state.clockTimeData.push_back(ClockTimeModel{.timeRange = "09:00 - #"});
  EXPECT_TRUE(DravonHomeColumn::welcomeDue(state));
  // The time-card row is still there, so it is the status alone that ends the welcome: both a row
  // and clockedIn are needed.
  state.status = ClockTimeBlocStatus::completed;
  EXPECT_FALSE(DravonHomeColumn::welcomeDue(state));
}

TEST(DravonHomeColumnTest, ClockAreaWaitsForTheLoadAndHidesTheCloseBatchAwayFromAWorkplace) {
  using View = DravonHomeController::ClockView;
  struct Case {
    ClockTimeBlocStatus status;
    std::optional<QString> lastState;
    bool atWorkplace;
    View view;
  };
  // Until the status is completed nothing shows, whatever the last state says. After that, "0" and
  // a missing value both offer the clock-in, the former even away from a workplace, while "1"
  // offers the close-batch only at one.
  const Case cases[] = {
      {ClockTimeBlocStatus::loading, "1", true, View::Hidden},
      {ClockTimeBlocStatus::failed, "0", true, View::Hidden},
      {ClockTimeBlocStatus::restricted, "1", true, View::Hidden},
      {ClockTimeBlocStatus::completed, "0", false, View::ClockIn},
      {ClockTimeBlocStatus::completed, std::nullopt, true, View::ClockIn},
      {ClockTimeBlocStatus::completed, "1", true, View::CloseBatch},
      {ClockTimeBlocStatus::completed, "1", false, View::Hidden},
  };
  for (const Case& c : cases) {
    ClockTimeState state;
    state.status = c.status;
    state.lastState = c.lastState;
    EXPECT_EQ(DravonHomeController::clockViewOf(state, c.atWorkplace), c.view)
        << static_cast<int>(c.status) << " " << c.lastState.value_or("<none>").toStdString() << " "
        << c.atWorkplace;
  }
}

class RecordingDravonFigures : public DravonHomeFigures {
 public:
  QCoro::Task<DravonSalesFigures> salesOverview() override {
    // Inside a coroutine the exception is held in the task and reaches the caller when it awaits
    // the result, not at the call itself. This is how a failed request looks to the controller.
    if (salesFail) throw std::runtime_error("offline");
    co_return DravonSalesFigures{120.5, 10, 33};
  }
  QCoro::Task<double> dualPriceFee() override { co_return 4.25; }
  QCoro::Task<DravonDiscountPercents> discountPercents() override { co_return percents; }
  void loadCurrentStatus() override { ++statusLoads; }
  bool salesFail = false;
  DravonDiscountPercents percents;
  int statusLoads = 0;
};

// The home over recording ports: the navigator, the access PIN, the
// questions, the close-batch request and the lock's steps.
class DravonHomeFixture : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  DravonHomeController::Facts facts(bool atWorkplace = true) {
    DravonHomeController::Facts f;
    f.login = QStringLiteral("demo.bistro");
    f.employeeName = QStringLiteral("Ann Lee");
    f.workplaceName = QStringLiteral("Bar");
    f.salesPointName = QStringLiteral("Harbour Bistro");
    f.buildVersion = QStringLiteral("2.4.0");
    f.buildDate = QStringLiteral("20260110");
    f.atWorkplace = atWorkplace;
    return f;
  }
  // Resets the device's list and preferences and replaces the button bloc, so a home never
  // inherits tiles from an earlier one. The preferences name a workplace even when facts() says
  // there is none, so the employee tiles do not depend on atWorkplace here.
  DravonHomeController::Services services() {
    device.stored = QStringList{"clock_time", "inventory", "employees", "register", "diagnostics"};
    device.preferences = {{"wpid", "1"}};
    buttons = std::make_shared<DravonButtonBloc>(device.services());
    DravonHomeController::Services s;
    // The navigator and the PIN are passed as plain pointers to fixture members. The homes are
    // locals of the test bodies and are therefore destroyed before them.
    s.navigator = &navigator;
    s.accessPin = &pin;
    s.buttons = buttons;
    s.figures = figures;
    s.formatPrice = [](double v) { return QStringLiteral("$") + QString::number(v, 'f', 2); };
    // Different ports append to the same list, so comparing it checks the order between them as
    // well, for example that the upload comes before the sign-out.
    s.pinReset = [this] { steps << QStringLiteral("pinReset"); };
    s.saveLastScreen = [this](QString screen) { steps << QStringLiteral("last ") + screen; };
    s.startCloseBatch = [this] { steps << QStringLiteral("closeBatch"); };
    s.pendingTipChecks = [this]() -> QCoro::Task<int> {
      steps << QStringLiteral("pending tips");
      // An empty pendingTips stands for figures that cannot be read. The exception's text matters,
      // as the flow shows it in its alert.
      if (!pendingTips) throw std::runtime_error("Reports are not available");
      co_return *pendingTips;
    };
    s.openOrders = [this] { steps << QStringLiteral("orders"); };
    // Only title and text are recorded; the last two strings are ignored. The same answer is given
    // to any question, so a flow cannot be told yes once and no the next time.
    s.ask = [this](QString title, QString text, QString, QString) -> QCoro::Task<bool> {
      steps << QStringLiteral("ask ") + title + QStringLiteral(": ") + text;
      co_return answer;
    };
    s.alert = [this](QString title, QString text) {
      steps << QStringLiteral("alert ") + title + QStringLiteral(": ") + text;
    };
    s.lock.partnerSigned = [this] { return partner; };
    s.lock.upload = [this]() -> QCoro::Task<> {
      steps << QStringLiteral("upload");
      if (uploadFails) throw std::runtime_error("Network is unreachable");
      co_return;
    };
    s.lock.signOut = [this]() -> QCoro::Task<> {
      steps << QStringLiteral("signOut");
      co_return;
    };
    s.lock.popToAuthPin = [this]() -> QCoro::Task<> {
      steps << QStringLiteral("pin");
      co_return;
    };
    return s;
  }
  std::unique_ptr<DravonHomeController> make(bool atWorkplace = true) {
    auto home = std::make_unique<DravonHomeController>(facts(atWorkplace), services());
    // Tiles arrive through the event loop, so without this wait rowOf() could search an empty
    // list. The fixture never sends the load event itself; the controller has to.
    dravonSettle(*buttons);
    return home;
  }
  // The controller opens tiles by their position among those shown, and that position shifts with
  // the stored order and with tiles left out. Looking it up by key keeps the tests independent of
  // both; -1 means the tile is not shown.
  int rowOf(const DravonHomeController& home, const QString& key) {
    for (size_t i = 0; i < home.shownTiles().size(); ++i)
      if (home.shownTiles()[i].key == key) return static_cast<int>(i);
    return -1;
  }

  DravonDevice device;
  std::shared_ptr<DravonButtonBloc> buttons;
  std::shared_ptr<RecordingDravonFigures> figures = std::make_shared<RecordingDravonFigures>();
  RecordingCheckoutNavigator navigator;
  RecordingAccessPin pin;
  QStringList steps;
  bool answer = true;
  bool partner = false;
  bool uploadFails = false;
  std::optional<int> pendingTips = 0;
};

TEST_F(DravonHomeFixture, TilesOpenTheirPagesByReplaceOrPushAndTheClockTimeAsksItsRightFirst) {
  navigator.stack = {QStringLiteral("YorvMainMenuRoute")};
  auto home = make();
  struct Case {
    QString key;
    bool granted;
    QString call;
    QStringList steps;
    QStringList asked;
  };
  // A refused right leaves no trace beyond the question: no PIN reset, no saved screen, no
  // navigation. The saved screen name can differ from the tile's key, as "inventory" saves
  // "Items". Tiles without a guard never reach the PIN port.
  const Case cases[] = {
      {"clock_time", false, "", {}, {"pos.interface.clocktime"}},
      {"clock_time", true, "replace ClockTimeRoute", {"pinReset"}, {"pos.interface.clocktime"}},
      {"inventory", true, "push DravonInventoryRoute", {"pinReset", "last Items"}, {}},
      {"diagnostics", false, "", {}, {"pos.interface.settings"}},
      {"diagnostics", true, "push DiagnosticsRoute", {}, {"pos.interface.settings"}},
      {"employees", true, "replace EmployeesDashboardRoute", {}, {}},
      {"register", true, "replace OrderRoute", {}, {}},
  };
  for (const Case& c : cases) {
    // The same home serves all cases, so the records of the previous tile have to be emptied
    // first.
    navigator.calls.clear();
    steps.clear();
    pin.asked.clear();
    pin.grant = c.granted;
    run(home->run(rowOf(*home, c.key)));
    EXPECT_EQ(navigator.calls, c.call.isEmpty() ? QStringList{} : QStringList{c.call}) << c.key.toStdString();
    EXPECT_EQ(steps, c.steps) << c.key.toStdString();
    EXPECT_EQ(pin.asked, c.asked) << c.key.toStdString();
  }
  // The register case stands last in the table, so the navigator's latest arguments are still
  // those of the order route.
  const OrderRouteArgs& order = navigator.lastArgs<OrderRouteArgs>();
  EXPECT_EQ(order.dOrderType, DOrderType::quickOrder);
  EXPECT_EQ(order.initialOrderType, DOrderType::quickOrder);
}

TEST_F(DravonHomeFixture, ATileWhosePageHasNoScreenIsLeftOutAndTheOthersKeepTheirOrder) {
  // Set before the home is built, since the home leaves such tiles out of the list it shows.
  navigator.withoutScreens = {QStringLiteral("DravonInventoryRoute"), QStringLiteral("EmployeesDashboardRoute")};
  auto home = make();
  EXPECT_EQ(rowOf(*home, QStringLiteral("inventory")), -1);
  EXPECT_EQ(rowOf(*home, QStringLiteral("employees")), -1);
  // A missing tile has row -1, which is less than any real row and would satisfy the order check
  // below by accident.
  ASSERT_GE(rowOf(*home, QStringLiteral("clock_time")), 0);
  EXPECT_LT(rowOf(*home, QStringLiteral("clock_time")), rowOf(*home, QStringLiteral("register")));
  // Two tiles are gone, so this also shows that a row counts the shown tiles and not the stored
  // ones.
  run(home->run(rowOf(*home, QStringLiteral("register"))));
  EXPECT_EQ(navigator.calls, QStringList{"replace OrderRoute"});
}

TEST_F(DravonHomeFixture, CloseBatchWithChecksAwaitingTipsNeedsTheirRightAndOtherwiseOpensTheOrders) {
  struct Case {
    const char* name;
    bool atWorkplace;
    bool granted;
    std::optional<int> pendingTips;
    bool accepted;
    QStringList steps;
    bool asksRight;
  };
  const AppLocalizations& t = AppLocalizations::instance();
  const QString question =
      "ask " + t.text(u"reportsButtonsCloseBatch") + ": " + t.text(u"reportsLabelsSubmitBatchClosing");
  const QString unclosed =
      "ask " + t.text(u"reportsLabelsUnclosedChecks") + ": " + t.text(u"reportsLabelsUnclosedChecksBody");
  // Shares its title with the refusal question and differs in its body, where the number of open
  // checks, here 2, comes first.
  const QString warning =
      "ask " + t.text(u"reportsLabelsUnclosedChecks") + ": 2: " + t.text(u"reportsLabelsForceBatchClosing");
  // The tips are counted first, the right is asked only when some are open, and the question comes
  // last. That is why the second case sends the request although the right would be refused. When
  // it is refused with tips open, accepting the question leads to the orders and no request is
  // made. Away from a workplace not even the tips are counted.
  const Case cases[] = {
      {"no tips open, declined", true, true, 0, false, {"pending tips", question}, false},
      {"no tips open, accepted", true, false, 0, true, {"pending tips", question, "closeBatch"}, false},
      {"tips open, right granted: the warning, then the request",
       true, true, 2, true, {"pending tips", warning, "closeBatch"}, true},
      {"tips open, right granted, warning declined", true, true, 2, false, {"pending tips", warning}, true},
      {"tips open, right refused: the orders instead", true, false, 2, true, {"pending tips", unclosed, "orders"}, true},
      {"unreadable figures: the failure, no request",
       true,
       true,
       std::nullopt,
       true,
       {"pending tips", "alert " + t.text(u"orderFunctionsError") + ": Reports are not available"},
       false},
      {"no workplace: nothing", false, true, 0, true, {}, false},
  };
  for (const Case& c : cases) {
    steps.clear();
    pin.asked.clear();
    pin.grant = c.granted;
    pendingTips = c.pendingTips;
    answer = c.accepted;
    auto home = make(c.atWorkplace);
    run(home->closeBatchFlow());
    EXPECT_EQ(steps, c.steps) << c.name;
    EXPECT_EQ(pin.asked, c.asksRight ? QStringList{"pos.orders.allow_close_batch_with_pending_tips"} : QStringList{})
        << c.name;
  }
}

TEST_F(DravonHomeFixture, LockUploadsBeforeTheSignOutAndAFailedUploadKeepsTheDeviceSignedIn) {
  struct Case {
    const char* name;
    bool partner;
    bool accepted;
    bool uploadFails;
    QStringList steps;
  };
  const QString ask =
      QStringLiteral("ask Sign out: ") + AppLocalizations::instance().text(u"dravonHomeSignOutAsk");
  // Signing out is offered only with a partner token; without one the flow goes straight to the
  // PIN screen and asks nothing. A failed upload ends the flow with an alert carrying the
  // exception's text, and "signOut" never follows.
  const Case cases[] = {
      {"without a partner token: the PIN screen only", false, true, false, {"pin"}},
      {"declined", true, false, false, {ask}},
      {"uploaded, then signed out", true, true, false, {ask, "upload", "signOut"}},
      {"a failed upload shows its text and stops",
       true,
       true,
       true,
       {ask, "upload",
        "alert " + AppLocalizations::instance().text(u"dravonHomeSignOutFailed") +
            ": Network is unreachable"}},
  };
  for (const Case& c : cases) {
    steps.clear();
    partner = c.partner;
    answer = c.accepted;
    uploadFails = c.uploadFails;
    auto home = make();
    run(home->lockFlow());
    EXPECT_EQ(steps, c.steps) << c.name;
  }
}

TEST_F(DravonHomeFixture, FiguresLoadOnceAndTheCurrentStatusLoadsOnceAsTheColumnOpens) {
  figures->percents = {QStringLiteral("3"), QStringLiteral("4")};
  auto home = make();
  // Building the home loads no figures. Until loadFigures() runs the texts are empty, so no amount
  // such as $0.00 appears that could be taken for a real one.
  EXPECT_EQ(home->figures(), DravonHomeController::Figures::Loading);
  EXPECT_TRUE(home->totalSales().isEmpty());
  run(home->loadFigures());
  EXPECT_EQ(home->totalSales(), "$120.50");
  EXPECT_EQ(home->tips(), "$10.00");
  EXPECT_EQ(home->lastOrder(), "$33.00");
  EXPECT_TRUE(home->cashDiscountShown());
  EXPECT_EQ(home->cashDiscountSaving(), "$4.25");
  // The first size is landscape and the second portrait, so turning the device must not request
  // the status again.
  home->setWindow(1000, 700);
  home->setWindow(700, 1000);
  EXPECT_EQ(figures->statusLoads, 1);

  // Both homes share this figures object, which reads its fields when called, so the change
  // affects only the load that follows. Hiding the discount has its own cause here: the second
  // percent is "0".
  figures->salesFail = true;
  figures->percents = {QStringLiteral("3"), QStringLiteral("0")};
  auto failed = make();
  run(failed->loadFigures());
  EXPECT_EQ(failed->figures(), DravonHomeController::Figures::Failed);
  EXPECT_TRUE(failed->totalSales().isEmpty());
  EXPECT_FALSE(failed->cashDiscountShown());
}

TEST_F(DravonHomeFixture, ScreenLaysOutFourColumnsBesideTheColumnOrTwoPagesOfThreeInPortrait) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  struct Case {
    QSize size;
    bool portrait;
  };
  // The sizes 599 and 600 by 900 are both portrait, so a width of 600 is no border; swapping the
  // sides to 900 by 600 gives landscape.
  const Case cases[] = {{{1024, 700}, false}, {{599, 900}, true}, {{600, 900}, true}, {{900, 600}, false}};
  for (const Case& c : cases) {
    auto home = make();
    // The window gets a plain pointer to the home. Declared later, it is destroyed first, so the
    // QML never outlives its controller.
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Drawer/dravon_home/DravonHomeScreen.qml", home.get(),
                        c.size);
    ASSERT_TRUE(window.loaded()) << c.size.width();
    EXPECT_EQ(home->portrait(), c.portrait) << c.size.width();
    EXPECT_EQ(window.shows(QStringLiteral("dravonHomePortrait")), c.portrait);
    EXPECT_EQ(window.shows(QStringLiteral("dravonHomeLandscape")), !c.portrait);
    EXPECT_EQ(window.item(QStringLiteral("dravonHomeTileGrid"))->property("columns").toInt(),
              c.portrait ? 3 : 4);
    // Portrait opens on the second of its two pages, as the index counts from zero.
    if (c.portrait)
      EXPECT_EQ(window.item(QStringLiteral("dravonHomePortrait"))->property("currentIndex").toInt(), 1);
    // The screen puts the workplace name in capitals, "Bar" becoming "BAR", and joins build
    // version and build date with a dot, while the login stays as given.
    EXPECT_EQ(window.text(QStringLiteral("dravonHomeWorkplace")), "WORKPLACE: BAR");
    EXPECT_EQ(window.text(QStringLiteral("dravonHomeAccount")), "Account: demo.bistro");
    EXPECT_EQ(window.text(QStringLiteral("dravonHomeVersion")), "Version: v2.4.0.20260110");
    EXPECT_FALSE(window.shows(QStringLiteral("dravonHomeAccountInfo")));
  }
}

}  // namespace
