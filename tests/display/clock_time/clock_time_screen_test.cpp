/*
 * Checks the clock time screen at two levels: the pure rules that turn a ClockTimeState into a
 * standing, totals, columns, layout and reaction, and the drawn QML screens bound to their
 * controllers. The fixture puts a controller over the bloc it inherits and swaps navigation,
 * drawer and reports for recorders. A test seeds an employee with onServer, opens the screen with
 * screenFor, taps or calls the controller, and then polls, because the bloc reaches its next state
 * asynchronously. Seeding comes before opening, since screenFor waits for the first load to
 * complete.
 */
#include <gtest/gtest.h>

#include "ui_kit/kit_theme.h"

#include "core/clock.h"
#include "core/formats/icu_date_format.h"
#include "display/checkout/checkout_recorders.h"
#include "domain/clock_time/clock_time_fixture.h"
#include "display/clock_time/clock_time_screen_controller.h"
#include "display/clock_time/clock_time_screen_rules.h"
#include "display/clock_time/time_cards_controller.h"
#include "data/repositories/kept_records_repository.h"
#include "domain/clock_time/kept_clock_events.h"
#include "display/edition_fixture.h"
#include "display/recording_side_drawer.h"
#include "display/screen_window.h"
#include "display/window_dialog_host.h"
#include "domain/navigation/payment_routes.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

namespace Rules = ClockTimeScreenRules;

// Seconds and range are set independently and need not agree: both intervals summed below share
// 09:00 - 12:00 while lasting 3 h and 1 h 30 min. That is how the total is shown to come from the
// seconds and not from the text.
ClockTimeModel clockInterval(double seconds, const char* range = "09:00 - 12:00") {
  ClockTimeModel interval;
  interval.seconds = seconds;
  interval.timeRange = QString::fromLatin1(range);
  return interval;
}

TEST(ClockTimeScreenRulesTest, StandingTotalAndColumns) {
  struct Standing {
    const char* state;
    const char* event;
    ClockTimeStanding standing;
  };
  // A last state of 1 means working whatever the last event is. With state 0 the event decides: 1
  // is a break, 0 is the end of the shift.
  const Standing standings[] = {{"1", "0", ClockTimeStanding::working},
                                {"1", "1", ClockTimeStanding::working},
                                {"0", "1", ClockTimeStanding::onBreak},
                                {"0", "0", ClockTimeStanding::clockedOut}};
  for (const Standing& c : standings) {
    ClockTimeState state;
    state.lastState = QString::fromLatin1(c.state);
    state.lastEvent = QString::fromLatin1(c.event);
    EXPECT_EQ(Rules::standingOf(state), c.standing) << c.state << c.event;
  }
  ClockTimeState state;
  EXPECT_EQ(Rules::totalHours(state), QStringLiteral("0:00"));
  state.clockTimeData = {clockInterval(3 * 3600), clockInterval(5400)};
  // 10800 s + 5400 s = 16200 s, which is 4 h 30 min. The hours carry no leading zero, the minutes
  // keep two digits.
  EXPECT_EQ(Rules::totalHours(state), QStringLiteral("4:30"));
  EXPECT_EQ(Rules::inOf(QStringLiteral("09:15 AM - #")), QStringLiteral("09:15 AM"));
  // An interval still running has # as its end, and the rule passes that mark through to the out
  // column as it stands.
  EXPECT_EQ(Rules::outOf(QStringLiteral("09:15 AM - #")), QStringLiteral("#"));
  EXPECT_EQ(Rules::outOf(QStringLiteral("09:15 AM - 11:40 AM")), QStringLiteral("11:40 AM"));
  EXPECT_EQ(Rules::layoutOf(editionFor(AppInterface::tovel)), ClockTimeLayout::vantor);
  EXPECT_EQ(Rules::layoutOf(editionFor(AppInterface::quenda)), ClockTimeLayout::empty);
  EXPECT_EQ(Rules::layoutOf(editionFor(AppInterface::yorv)), ClockTimeLayout::main);
}

// The role takes two lookups: employeeId selects the employee, then that employee's position is
// matched against the roles. Here 7 leads to Anna and her position 2 leads to Waiter. A miss in
// either step gives no value.
TEST(ClockTimeScreenRulesTest, TheRoleIsTheShownEmployeesPosition) {
  ClockTimeState state;
  SEmployee anna;
  anna.id = QStringLiteral("7");
  anna.position = QStringLiteral("2");
  state.employees = {anna};
  state.employeeId = QStringLiteral("7");
  EXPECT_FALSE(Rules::roleNameOf(state).has_value());
  state.roles = {SPosition{QStringLiteral("2"), {}, {}, QStringLiteral("Waiter")}};
  EXPECT_EQ(Rules::roleNameOf(state), QStringLiteral("Waiter"));
  state.employeeId = QStringLiteral("8");
  EXPECT_FALSE(Rules::roleNameOf(state).has_value());
}

TEST(ClockTimeScreenRulesTest, ReactionsByState) {
  struct Case {
    const char* name;
    ClockTimeBlocStatus status;
    std::optional<ClockTimeErrorType> error;
    bool intervals;
    bool afterBreakStart;
    ClockTimeReaction reaction;
  };
  // A restricted status splits by its error: the two open-order errors give a refusal that can
  // lead on to the orders, while a repeated action or no error at all gives a plain one. A
  // clocked-out status shows the report only if there is an interval to report on and the action
  // was not the start of a break.
  const Case cases[] = {
      {"open orders", ClockTimeBlocStatus::restricted, ClockTimeErrorType::openOrdersUnpaid, true, false,
       ClockTimeReaction::refusedForOrders},
      {"non-tipped orders", ClockTimeBlocStatus::restricted, ClockTimeErrorType::openOrdersPaid, true, false,
       ClockTimeReaction::refusedForOrders},
      {"repeated clock out", ClockTimeBlocStatus::restricted, ClockTimeErrorType::repeatedClockIn, true, false,
       ClockTimeReaction::refused},
      {"repeated clock in", ClockTimeBlocStatus::restricted, std::nullopt, true, false, ClockTimeReaction::refused},
      {"failed", ClockTimeBlocStatus::failed, std::nullopt, true, false, ClockTimeReaction::failed},
      {"clocked in", ClockTimeBlocStatus::clockedIn, std::nullopt, true, false, ClockTimeReaction::openMenu},
      {"clocked out", ClockTimeBlocStatus::clockedOut, std::nullopt, true, false, ClockTimeReaction::showReport},
      {"clocked out of nothing", ClockTimeBlocStatus::clockedOut, std::nullopt, false, false,
       ClockTimeReaction::none},
      // A break start ends in the same mark but is no end of the shift.
      {"break started", ClockTimeBlocStatus::clockedOut, std::nullopt, true, true, ClockTimeReaction::none},
      {"completed", ClockTimeBlocStatus::completed, std::nullopt, true, false, ClockTimeReaction::none},
  };
  for (const Case& c : cases) {
    ClockTimeState state;
    state.status = c.status;
    state.errorType = c.error;
    if (c.intervals) state.clockTimeData = {clockInterval(60)};
    EXPECT_EQ(Rules::reactionOf(state, c.afterBreakStart), c.reaction) << c.name;
  }
}

// The waiter reports the screen asked for: employee, start, end.
class RecordingWaiterReportViews : public WaiterReportViews {
 public:
  // A missing date is recorded as an invalid QDateTime, so a test that needs real times has to
  // check isValid as well.
  bool showEmployeeReport(SEmployee employee, std::optional<QDateTime> fromDate,
                          std::optional<QDateTime> toDate) override {
    shown.push_back({employee.fio, fromDate.value_or(QDateTime()), toDate.value_or(QDateTime())});
    return true;
  }
  bool showPrintSeveral(std::vector<SEmployee>, std::optional<QDateTime>, std::optional<QDateTime>) override {
    return false;
  }
  struct Shown {
    QString employee;
    QDateTime from, to;
  };
  std::vector<Shown> shown;
};

// The screen over the machine and the simulated back office, drawn offscreen.
class ClockTimeScreenTest : public ClockTimeBlocTest {
 protected:
  void SetUp() override {
    ClockTimeBlocTest::SetUp();
    signedIn = QStringLiteral("7");
  }

  void TearDown() override {
    // The view goes before the controller it binds to.
    window.reset();
    // The controller's handle on the bloc does not own it, so the controller goes while the base
    // fixture still holds the bloc.
    shown.reset();
    ClockTimeBlocTest::TearDown();
  }

  // Builds the screen for one edition and window size and returns once the bloc has completed its
  // load or ten seconds have passed. The pointer belongs to shown: a second call or TearDown ends
  // its life, so a test that reopens the screen has to take the new pointer.
  ClockTimeScreenController* screenFor(AppInterface edition, QSize size = QSize(1024, 768)) {
    window.reset();
    // The empty deleter leaves ownership with the fixture's bloc; an ordinary shared_ptr would
    // delete it a second time. The handle is taken anew on each call, which lets a test replace
    // bloc before it opens the screen.
    shared = std::shared_ptr<ClockTimeBloc>(bloc.get(), [](ClockTimeBloc*) {});
    ClockTimeScreenController::Services s;
    s.bloc = shared;
    s.navigator = &navigator;
    s.drawer = &drawer;
    // The host needs the window and the window needs the controller, so the host for this window
    // does not exist yet. The lambda looks the member up when it is called instead of capturing a
    // pointer now.
    s.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    s.edition = editionFor(edition);
    s.exitToPin = [this] { ++exits; };
    s.openVantorMenu = [this] { ++vantorMenus; };
    s.waiterReport = reports;
    shown = std::make_unique<ClockTimeScreenController>(std::move(s));
    window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/ClockTime/ClockTimeScreen.qml",
                                            shown.get(), size);
    host = std::make_unique<WindowDialogHost>(*window);
    // EXPECT and not ASSERT, because a fatal assertion cannot return from a function with a
    // result. After a time-out the test goes on with the failure recorded.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == ClockTimeBlocStatus::completed; }, 10'000));
    return shown.get();
  }
  // True at once if the status is already completed. After an action, first wait for a sign that
  // it took effect, or this may answer for the state before it.
  bool waitCompleted() {
    return QTest::qWaitFor(
        [&] { return bloc->state().status == ClockTimeBlocStatus::completed; }, 10'000);
  }
  // Null covers two cases, no dialog yet and a last dialog of another type, so the tests can also
  // use it to prove which kind was raised. The host keeps ownership.
  template <typename Dialog>
  Dialog* lastDialog() const {
    return host->raised.empty() ? nullptr : qobject_cast<Dialog*>(host->raised.back().get());
  }

  std::shared_ptr<ClockTimeBloc> shared;
  RecordingCheckoutNavigator navigator;
  RecordingSideDrawer drawer;
  std::unique_ptr<ClockTimeScreenController> shown;
  std::unique_ptr<ScreenWindow> window;
  std::unique_ptr<WindowDialogHost> host;
  std::shared_ptr<RecordingWaiterReportViews> reports = std::make_shared<RecordingWaiterReportViews>();
  int exits = 0;
  int vantorMenus = 0;
};

TEST_F(ClockTimeScreenTest, MainLayoutShowsTheEmployeeAndTheRightAction) {
  onServer("7", "1", "0", 3 * 3600 + 5400);  // clocked in 4 h 30 min ago
  screenFor(AppInterface::velmarpos);
  ASSERT_TRUE(window->loaded());
  EXPECT_TRUE(window->shows("clockTimeMain"));
  EXPECT_EQ(window->text("clockTimeEmployee"), QStringLiteral("Anna"));
  EXPECT_EQ(window->text("clockTimeRole"), QStringLiteral("Waiter"));
  EXPECT_EQ(window->text("clockTimeTotalHours"), QStringLiteral("4:30"));
  EXPECT_TRUE(window->shows("clockTimeClock"));
  EXPECT_EQ(window->text("clockTimeClock"), QStringLiteral("Clock Out"));
  EXPECT_FALSE(window->shows("clockTimeBreak"));

  // Clocking out shows the waiter report of the interval just ended.
  ASSERT_TRUE(window->tap("clockTimeClock"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !reports->shown.empty(); }, 10'000));
  EXPECT_EQ(reports->shown[0].employee, QStringLiteral("Anna"));
  ASSERT_FALSE(bloc->state().clockTimeData.empty());
  EXPECT_EQ(reports->shown[0].from, bloc->state().clockTimeData[0].startTime);
  EXPECT_EQ(reports->shown[0].to, bloc->state().clockTimeData[0].endTime);
  // Invalid date-times compare equal to each other, so the two comparisons above would also hold
  // if both sides had no time. This line rules that out for the start.
  EXPECT_TRUE(reports->shown[0].from.isValid());
  ASSERT_TRUE(waitCompleted());
  EXPECT_EQ(window->text("clockTimeClock"), QStringLiteral("Clock In"));

  // Clocking in opens the side drawer, as the app bar's menu button does.
  ASSERT_TRUE(window->tap("clockTimeClock"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return drawer.opens == 1; }, 10'000));
  ASSERT_TRUE(window->tap("clockTimeMenu"));
  EXPECT_EQ(drawer.opens, 2);
}

TEST_F(ClockTimeScreenTest, ABreakShowsNoReportAndTheMainLayoutEndsIt) {
  onServer("7", "1", "0", 3600);
  auto controller = screenFor(AppInterface::velmarpos);
  ASSERT_TRUE(window->loaded());
  // The main layout hides the break button while the employee works, so the break is started
  // through the controller.
  controller->breakIn();
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->standing() == ClockTimeScreenController::Standing::OnBreak; },
                              10'000));
  ASSERT_TRUE(waitCompleted());
  EXPECT_TRUE(host->raised.empty());
  EXPECT_TRUE(reports->shown.empty());
  // On a break the clock button goes and "End break" takes its place.
  EXPECT_FALSE(window->shows("clockTimeClock"));
  ASSERT_TRUE(window->shows("clockTimeBreak"));
  EXPECT_EQ(window->text("clockTimeBreak"), QStringLiteral("End Break"));
  EXPECT_TRUE(window->shows("clockTimeExit"));
  clock->advance(60'000);
  ASSERT_TRUE(window->tap("clockTimeBreak"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return writes().size() == 2; }, 10'000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return controller->standing() == ClockTimeScreenController::Standing::Working; },
                              10'000));
}

TEST_F(ClockTimeScreenTest, AClockOutTheBackOfficeCannotStoreShowsPendingAndOffersTheClockIn) {
  onServer("7", "1", "0", 3600);
  recording.cancel();
  ClockTimeBloc::Services s = services();
  s.kept = std::make_shared<KeptClockEvents>(KeptClockEvents::Services{
      .source = std::make_shared<KeptRecordsRepository>(),
      .createTransaction = s.createTransaction,
      .transactions = s.transactions,
  });
  // Has to precede screenFor, which hands the controller the bloc present at that moment.
  bloc = std::make_unique<ClockTimeBloc>(std::move(s));
  auto controller = screenFor(AppInterface::velmarpos);
  ASSERT_TRUE(window->loaded());
  EXPECT_FALSE(window->shows("clockTimePending"));

  // The server goes down only after the screen has loaded, so the clock-out is what meets the
  // failure, not the load.
  server.kill();
  ASSERT_TRUE(window->tap("clockTimeClock"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->shows("clockTimePending"); }, 10'000));
  EXPECT_EQ(window->text("clockTimePending"),
            QStringLiteral("Clock out at 12:00 PM is not stored yet: it is sent when the back office answers again."));
  // The kept clock out moves the screen on: it offers the clock in.
  EXPECT_EQ(controller->standing(), ClockTimeScreenController::Standing::ClockedOut);
  EXPECT_EQ(window->text("clockTimeClock"), QStringLiteral("Clock In"));
  EXPECT_TRUE(reports->shown.empty());

  // Once the back office answers, opening the screen again sends it and
  // shows the employee clocked out, nothing pending.
  ASSERT_TRUE(server.restart());
  controller->load();
  // Both conditions are needed: completed may still be left from before the load, and an empty
  // pending list shows that the kept event went out.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return bloc->state().status == ClockTimeBlocStatus::completed && bloc->state().pending.empty(); },
      10'000));
  EXPECT_FALSE(window->shows("clockTimePending"));
  EXPECT_EQ(controller->standing(), ClockTimeScreenController::Standing::ClockedOut);
  // Exactly one write: the attempt against the stopped server left none, and the kept event was
  // sent once.
  EXPECT_EQ(writes().size(), 1);
}

TEST_F(ClockTimeScreenTest, VantorLayoutShowsTheOpenIntervalAndTheBreakButton) {
  onServer("7", "1", "0", 600);
  auto controller = screenFor(AppInterface::tovel);
  ASSERT_TRUE(window->loaded());
  EXPECT_TRUE(window->shows("clockTimeVantor"));
  EXPECT_FALSE(window->shows("timeCardsButton"));
  ASSERT_EQ(controller->intervalRows().size(), 1u);
  EXPECT_EQ(controller->intervalRows()[0].outTime, QStringLiteral("#"));
  EXPECT_EQ(window->text("clockTimeBreak"), QStringLiteral("Start Break"));
  // The Tovel menu button leads to the employee menu, not the drawer.
  ASSERT_TRUE(window->tap("clockTimeMenu"));
  EXPECT_EQ(vantorMenus, 1);
  EXPECT_EQ(drawer.opens, 0);
  ASSERT_TRUE(window->tap("clockTimeExit"));
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(window->shows("clockTimeVantorClock"));

  // A compact window opens the layout with the live clock over the table.
  controller = screenFor(AppInterface::tovel, QSize(400, 800));
  ASSERT_TRUE(window->loaded());
  ASSERT_TRUE(waitCompleted());
  // A completed bloc says nothing about the layout having switched to compact, so the clock item
  // gets its own short wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->shows("clockTimeVantorClock"); }, 2'000));
  EXPECT_EQ(window->text("clockTimeVantorClock"),
            IcuDateFormat(QStringLiteral("hh:mm a")).format(Clock::instance().now()));
  EXPECT_TRUE(window->shows("clockTimeVantor"));
  EXPECT_TRUE(window->shows("clockTimeBreak"));
}

// A clock-in (the first PIN of a shift lands here) leads on to the edition's
// own menu: Tovel has no drawer to slide in.
TEST_F(ClockTimeScreenTest, ClockingInOpensTheEditionsMenu) {
  struct Case {
    AppInterface edition;
    int drawerOpens;
    int vantorMenus;
  };
  for (const Case& c : {Case{AppInterface::velmarpos, 1, 0}, Case{AppInterface::tovel, 0, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.edition));
    // Both cases run in one fixture, so counts of the first would otherwise leak into the second
    // and end its wait at once.
    drawer.opens = 0;
    vantorMenus = 0;
    clock->advance(60'000);  // after the clock-in of the case before
    onServer("7", "0", "0", 0);
    auto controller = screenFor(c.edition);
    ASSERT_TRUE(window->loaded());
    controller->clockIn();
    // Waits for either menu, so opening the wrong one fails on the counts below instead of running
    // into the time-out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawer.opens + vantorMenus > 0; }, 10'000));
    EXPECT_EQ(drawer.opens, c.drawerOpens);
    EXPECT_EQ(vantorMenus, c.vantorMenus);
  }
}

TEST_F(ClockTimeScreenTest, ARefusalForOpenOrdersLeadsToThatEmployeesOrders) {
  account->putRows("d_order", Json::array({employeeOrder("6001", "0")}));
  onServer("7", "1", "0", 3600);
  auto controller = screenFor(AppInterface::velmarpos);
  // A repeated action offers only "Ok".
  controller->clockIn();
  ASSERT_TRUE(QTest::qWaitFor([&] { return lastDialog<KitAlertDialog>() != nullptr; }, 10'000));
  EXPECT_EQ(lastDialog<KitConfirmDialog>(), nullptr);
  EXPECT_EQ(lastDialog<KitAlertDialog>()->actionText(), QStringLiteral("Ok"));
  lastDialog<KitAlertDialog>()->close();
  ASSERT_TRUE(waitCompleted());
  // Drops the alert, so the next lookup can find nothing but a dialog raised after this point.
  host->raised.clear();

  controller->clockOut();
  ASSERT_TRUE(QTest::qWaitFor([&] { return lastDialog<KitConfirmDialog>() != nullptr; }, 10'000));
  KitConfirmDialog* notice = lastDialog<KitConfirmDialog>();
  EXPECT_EQ(notice->title(), QStringLiteral("Clock out"));
  EXPECT_EQ(notice->confirmText(), QStringLiteral("Open orders"));
  // The question as the window draws it; its confirming action answers.
  QQuickItem* drawn = window->view().contentItem();
  QQuickItem* title = drawn->findChild<QQuickItem*>(QStringLiteral("kitConfirmTitle"));
  QQuickItem* accept = drawn->findChild<QQuickItem*>(QStringLiteral("kitConfirmAccept"));
  ASSERT_TRUE(title && accept);
  EXPECT_EQ(title->property("text").toString(), QStringLiteral("Clock out"));
  window->tapItem(accept);
  EXPECT_TRUE(notice->confirmed());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator.calls.isEmpty(); }, 10'000));
  EXPECT_EQ(navigator.calls.last(), QStringLiteral("replace OrderListRoute"));
  EXPECT_EQ(navigator.lastArgs<OrderListRouteArgs>().employeeId, QStringLiteral("7"));
  EXPECT_FALSE(navigator.lastArgs<OrderListRouteArgs>().typeFiter.has_value());

}

TEST_F(ClockTimeScreenTest, TimeCardsListBothSidesSideBySideInLandscape) {
  onServer("7", "1", "0", 600);
  onServer("8", "0", "0", 300);
  // The local controller borrows the fixture's bloc through an empty deleter and is gone before
  // TearDown. The window is declared after it and so is destroyed first.
  TimeCardsController controller(std::shared_ptr<ClockTimeBloc>(bloc.get(), [](ClockTimeBloc*) {}), &navigator);
  ScreenWindow cards("qrc:/qt/qml/Velmar/Display/ClockTime/TimeCardsScreen.qml", &controller, QSize(1024, 600));
  ASSERT_TRUE(cards.loaded());
  ASSERT_TRUE(waitCompleted());
  EXPECT_TRUE(cards.shows("timeCardsAlbum"));
  ASSERT_EQ(controller.clockedInRows().size(), 1u);
  EXPECT_EQ(controller.clockedInRows()[0].employeeName, QStringLiteral("Anna"));
  ASSERT_EQ(controller.clockedOutRows().size(), 1u);
  EXPECT_TRUE(cards.shows("timeCardsClockedIn"));
  EXPECT_TRUE(cards.shows("timeCardsClockedOut"));
}

// The time cards open from the reports: where those draw dark, the page
// keeps the kit's theme dark while it shows and gives it back as it goes.
TEST_F(ClockTimeScreenTest, TimeCardsDrawDarkWhereTheReportsDo) {
  // The theme is one object for the whole process, so its brightness is noted here and put back at
  // the end for the tests that follow.
  KitTheme& theme = KitTheme::instance();
  const bool wasLight = theme.light();
  // Starting from light makes the dark page visible as a change; from a dark start nothing would
  // show that the page did it.
  theme.setLight(true);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark reports" : "reports in the brightness");
    TimeCardsController controller(std::shared_ptr<ClockTimeBloc>(bloc.get(), [](ClockTimeBloc*) {}),
                                   &navigator, dark);
    {
      ScreenWindow cards("qrc:/qt/qml/Velmar/Display/ClockTime/TimeCardsScreen.qml", &controller);
      ASSERT_TRUE(cards.loaded());
      EXPECT_EQ(theme.light(), !dark);
    }
    // Runs the event loop for a moment, so work deferred by the closing page can finish before the
    // check.
    QTest::qWait(10);
    EXPECT_TRUE(theme.light());
  }
  theme.setLight(wasLight);
}

// A list stays under its own heading when the other list is empty, upright
// and side by side: a clocked-out employee never stands beside "Clocked In".
TEST_F(ClockTimeScreenTest, EachTimeCardStaysUnderItsOwnHeadingWhenTheOtherListIsEmpty) {
  onServer("7", "0", "1", 600);  // Anna clocked out; nobody is clocked in
  TimeCardsController controller(std::shared_ptr<ClockTimeBloc>(bloc.get(), [](ClockTimeBloc*) {}),
                                 &navigator);
  for (const QSize size : {QSize(1024, 600), QSize(600, 1024)}) {
    SCOPED_TRACE(size.width() > size.height() ? "landscape" : "portrait");
    ScreenWindow cards("qrc:/qt/qml/Velmar/Display/ClockTime/TimeCardsScreen.qml", &controller, size);
    ASSERT_TRUE(cards.loaded());
    ASSERT_TRUE(waitCompleted());
    ASSERT_TRUE(controller.clockedInRows().empty());
    ASSERT_EQ(controller.clockedOutRows().size(), 1u);
    QQuickItem* inSection = cards.item(QStringLiteral("timeCardsClockedInSection"));
    QQuickItem* outSection = cards.item(QStringLiteral("timeCardsClockedOutSection"));
    QQuickItem* outList = cards.item(QStringLiteral("timeCardsClockedOut"));
    ASSERT_TRUE(inSection && outSection && outList);
    // Local rectangles all begin at 0,0 in their own item. Mapping them to the scene gives one
    // coordinate system in which overlap and containment mean something.
    const QRectF in = inSection->mapRectToScene(QRectF(0, 0, inSection->width(), inSection->height()));
    const QRectF out = outSection->mapRectToScene(QRectF(0, 0, outSection->width(), outSection->height()));
    const QRectF list = outList->mapRectToScene(QRectF(0, 0, outList->width(), outList->height()));
    // QRectF::intersects is false for a rectangle without height, so a collapsed section would
    // pass the overlap checks unnoticed. The height check on the list below is there for the same
    // reason.
    EXPECT_GT(in.height(), 0) << "the empty list keeps its heading";
    EXPECT_FALSE(in.intersects(out));
    EXPECT_GT(list.height(), 0);
    EXPECT_TRUE(out.contains(list)) << "the card stands in the clocked-out section";
    EXPECT_FALSE(in.intersects(list));
  }
}

}  // namespace
