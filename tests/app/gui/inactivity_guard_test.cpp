/*
 * Runs InactivityGuard on a fake clock, so that minutes of waiting pass at once and deadlines can
 * be checked to the millisecond. Input reaches the guard through an event filter on the
 * application. When its time is up, it consults the employee lookup and the route stack that the
 * fixture pretends, and a sign-out only raises a counter. The fake clock has to be installed
 * before a guard is made, because making one starts its timer.
 */
#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include "app/gui/inactivity_guard.h"
#include "core/clock.h"
#include "core/fake_clock.h"

namespace {

// A guard over a pretend terminal: the route stack, the signed-in employee
// and an employee lookup that may take a while.
class InactivityGuardTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::install(clock); }
  // The guard goes first, while the clock that its timer runs on is still installed.
  void TearDown() override {
    guard.reset();
    Clock::install(nullptr);
  }

  // Replaces any earlier guard. Only the seconds are copied; the employee, the routes and the
  // lookup time are read from the fixture when the guard asks, so a test may change them
  // afterwards.
  void makeGuard(int seconds) {
    InactivityGuard::Deps deps;
    deps.timeoutSeconds = [seconds] { return seconds; };
    deps.employeeId = [this]() -> QCoro::Task<std::optional<QString>> {
      // With no delay the lookup ends without suspending, so a sign-out is already counted when
      // advance() returns.
      if (lookupMs > 0) co_await Clock::instance().sleep(lookupMs);
      co_return std::optional<QString>(employee);
    };
    deps.routeActive = [this](const QString& name) { return stack.contains(name); };
    deps.signOut = [this]() -> QCoro::Task<> {
      ++signOuts;
      co_return;
    };
    guard = std::make_unique<InactivityGuard>(deps);
    qApp->installEventFilter(guard.get());
    guard->restart();
  }

  // The receiver does not matter, as the application's filter sees events for any object of the
  // main thread. The event carries nothing but its type, so the guard must not cast it to a key or
  // mouse event.
  void input(QEvent::Type type) {
    QObject anywhere;
    QEvent event(type);
    QCoreApplication::sendEvent(&anywhere, &event);
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::unique_ptr<InactivityGuard> guard;
  std::optional<QString> employee = QStringLiteral("7");
  QStringList stack{QStringLiteral("AuthPinRoute"), QStringLiteral("TablesRoute")};
  qint64 lookupMs = 0;
  int signOuts = 0;
};

TEST_F(InactivityGuardTest, SignsOutAfterTheTimeoutWithoutInputAndNeverWhenDisabled) {
  makeGuard(180);
  // One millisecond short of 180 seconds, then the last one: the limit itself counts as reached.
  clock->advance(179'999);
  EXPECT_EQ(signOuts, 0);
  clock->advance(1);
  EXPECT_EQ(signOuts, 1);
  // Its own firing does not start it again.
  clock->advance(600'000);
  EXPECT_EQ(signOuts, 1);

  makeGuard(0);
  EXPECT_EQ(guard->state(), InactivityGuard::State::disabled);
  clock->advance(3'600'000);
  EXPECT_EQ(signOuts, 1);
}

TEST_F(InactivityGuardTest, TouchKeyMouseAndWheelInputRestartTheFullTimeout) {
  const QEvent::Type inputs[] = {QEvent::TouchBegin, QEvent::KeyPress, QEvent::MouseButtonPress, QEvent::Wheel};
  makeGuard(180);
  for (QEvent::Type type : inputs) {
    // Two such steps make 340 seconds, past the timeout of 180, so an input that failed to restart
    // it would show as a sign-out after the next step.
    clock->advance(170'000);
    input(type);
    EXPECT_EQ(signOuts, 0) << type;
  }
  input(QEvent::MouseMove);  // not input that counts
  clock->advance(179'999);
  EXPECT_EQ(signOuts, 0);
  clock->advance(1);
  EXPECT_EQ(signOuts, 1);
}

// A message handler is a plain function pointer and its lambda can capture nothing, so the lines
// are kept in a static list. It outlives the test, which is why the test clears it first.
QStringList& inactivityLogLines() {
  static QStringList lines;
  return lines;
}

TEST_F(InactivityGuardTest, InputWritesTheTimersRestartToTheLogOnlyWhenItStartsAfresh) {
  inactivityLogLines().clear();
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    if (text.startsWith(QLatin1String("reset timer"))) inactivityLogLines() << text;
  });
  makeGuard(180);
  for (int i = 0; i < 50; ++i) input(i % 2 ? QEvent::KeyPress : QEvent::KeyRelease);
  // The one line comes from makeGuard's own restart; the 50 key events add none while the timer
  // runs.
  EXPECT_EQ(inactivityLogLines().size(), 1);
  // Once it fired, the next input starts it afresh.
  clock->advance(180'000);
  input(QEvent::TouchBegin);
  // Until this line the handler holds back all messages of the process. The checks above are
  // EXPECTs, so that a failure still gets here and puts the old handler back.
  qInstallMessageHandler(previous);
  EXPECT_EQ(inactivityLogLines(), (QStringList{QStringLiteral("reset timer for 180 seconds"),
                                               QStringLiteral("reset timer for 180 seconds")}));
}

TEST_F(InactivityGuardTest, NobodyIsSignedOutOnUnattendedScreensOrWithoutAnEmployee) {
  struct Case {
    QStringList stack;
    bool employeeSignedIn;
    bool signsOut;
  };
  const Case cases[] = {
      {{"TablesRoute", "KitchenRoute"}, true, false},
      {{"CustomerRoute"}, true, false},
      {{"KioskNewStartRoute"}, true, false},
      {{"TablesRoute", "TerminalRoute"}, true, false},
      {{"ReportsRoute", "CustomStatusRoute"}, true, false},  // a page over it keeps the exemption
      {{"PriceCheckerRoute"}, true, false},
      {{"TablesRoute"}, false, false},
      {{"TablesRoute", "OrderRoute"}, true, true},
      // A terminal left on the staff or sales-point editors does not stay signed in.
      {{"EmployeesDashboardRoute"}, true, true},
      {{"EmployeesDashboardRoute", "AddEditEmployeeRoute"}, true, true},
      {{"SalesPointsDashboardRoute"}, true, true},
      {{"SalesPointsDashboardRoute", "AddEditSalesPointRoute"}, true, true},
      // Nor on the catalogue's dashboards, editors and pickers.
      {{"ItemsDashboardRoute", "AddItemRoute"}, true, true},
      {{"CategoriesDashboardRoute", "AddCategoryRoute"}, true, true},
      {{"ModifiersDashboardRoute", "AddEditModifierGroupRoute", "AddUpdateModifierRoute"}, true, true},
      {{"AddEditModifierGroupRoute", "ModifiersGroupSelectionRoute"}, true, true},
      {{"AddItemRoute", "ItemSelectionRoute"}, true, true},
      {{"AddItemRoute", "CategoriesSelectionRoute"}, true, true},
  };
  for (const Case& c : cases) {
    // An exempt route counts wherever it lies in the stack, as routeActive looks through the whole
    // list and not just at the top.
    stack = c.stack;
    employee = c.employeeSignedIn ? std::optional<QString>(QStringLiteral("7")) : std::nullopt;
    // The counter is shared by the rows, so each begins at zero with a guard of its own.
    signOuts = 0;
    makeGuard(60);
    clock->advance(60'000);
    EXPECT_EQ(signOuts, c.signsOut ? 1 : 0) << c.stack.join(',').toStdString();
  }
}

// The timer fires at 60'000 ms and the lookup would end at 60'050. The touch comes between them,
// so the answer arrives too late to sign anyone out.
TEST_F(InactivityGuardTest, InputWhileTheEmployeeIsLookedUpCancelsTheSignOut) {
  lookupMs = 50;
  makeGuard(60);
  clock->advance(60'000);
  EXPECT_EQ(guard->state(), InactivityGuard::State::fired);
  input(QEvent::TouchBegin);
  clock->advance(50);
  EXPECT_EQ(signOuts, 0);
  EXPECT_EQ(guard->state(), InactivityGuard::State::idle);
  // The touch started a new full timeout.
  clock->advance(59'950);
  // The timer fires again 50 + 59'950 = 60'000 ms after the touch, and the lookup takes these last
  // 50 ms before the sign-out.
  clock->advance(50);
  EXPECT_EQ(signOuts, 1);
}

TEST_F(InactivityGuardTest, AGuardThatGoesWhileItsTimerRunsLeavesNothingBehind) {
  makeGuard(60);
  guard.reset();
  // Its timer went with it, not at its deadline.
  EXPECT_EQ(clock->sleepers(), 0);
  EXPECT_EQ(clock->alarms(), 0);
  // Passes the old deadline to show that nothing is called on behalf of the guard that went.
  clock->advance(60'000);
  EXPECT_EQ(signOuts, 0);
  // A disabled guard must leave no sleeper behind either.
  makeGuard(0);
  guard.reset();
  EXPECT_EQ(clock->sleepers(), 0);
}

}  // namespace
