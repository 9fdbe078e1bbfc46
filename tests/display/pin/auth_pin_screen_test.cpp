#include <gtest/gtest.h>
#include <QRegularExpression>

#include "data/sources/remote/back_office_link.h"
#include "display/checkout/checkout_recorders.h"
#include "display/edition_fixture.h"
#include "display/screen_window.h"
#include "ui_kit/inputs/velmar_text_controller.h"
#include "display/pin/auth_pin_dialogs.h"
#include "display/pin/auth_pin_fixture.h"
#include "display/pin/auth_pin_screen_controller.h"
#include "display/pin/auth_pin_screen_rules.h"
#include "display/screen_window.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/side_drawer.h"
#include "domain/navigation/work_routes.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/kit_theme.h"
#include "ui_kit/ui_appearance.h"

namespace {

TEST(AuthPinLastWorkMode, EachStoredModeLeadsToItsPageAndEveryOtherOpensTheDrawer) {
  using Kind = PinScreenStep::Kind;
  struct Case {
    const char* stored;  // none when absent
    Kind kind;
    const char* route;
    bool reset;
  };
  const Case cases[] = {
      {"TableService", Kind::replace, "TablesRoute", true},
      {"QuickOrder", Kind::replace, "OrderRoute", true},
      {"Delivery", Kind::replace, "DeliveryRoute", true},
      {"KDS", Kind::replace, "KitchenRoute", true},
      {"ClockTime", Kind::replace, "ClockTimeRoute", true},
      {"OrderList", Kind::replace, "OrderListRoute", true},
      {"Reports", Kind::replace, "ReportsRoute", true},
      {"ReadyScreen", Kind::replace, "OrderReadyRoute", true},
      {"PriceChecker", Kind::replace, "PriceCheckerRoute", true},
      {"Items", Kind::replace, "ItemsDashboardRoute", true},
      {"Categories", Kind::replace, "CategoriesDashboardRoute", true},
      {"MenuRotation", Kind::replace, "MenuRotationDashboardRoute", true},
      {"Modifiers", Kind::replace, "ModifiersDashboardRoute", true},
      {"Kiosk", Kind::replace, "KioskNewStartRoute", false},
      {"Tables", Kind::openDrawer, nullptr, false},
      {nullptr, Kind::openDrawer, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "none");
    const std::optional<QString> stored = c.stored ? std::optional(QString::fromLatin1(c.stored)) : std::nullopt;
    const PinScreenStep step = pinLastWorkModeStep(QStringLiteral("1"), QStringLiteral("1"), stored);
    EXPECT_EQ(step.kind, c.kind);
    EXPECT_EQ(step.reset, c.reset);
    if (c.route) {
      ASSERT_TRUE(step.page);
      EXPECT_EQ(step.page->name, QString::fromLatin1(c.route));
    }
  }
  // The arguments the rows name.
  const PinScreenStep quick = pinLastWorkModeStep(QStringLiteral("1"), QString(), QStringLiteral("QuickOrder"));
  const auto* order = quick.page->argsAs<OrderRouteArgs>();
  ASSERT_TRUE(order);
  EXPECT_EQ(order->numberOfGuests, 1);
  EXPECT_EQ(order->dOrderType, DOrderType::quickOrder);
  EXPECT_EQ(order->navigateTo, NavigateTo::order);
  const PinScreenStep list = pinLastWorkModeStep(QStringLiteral("1"), QString(), QStringLiteral("OrderList"));
  EXPECT_FALSE(list.page->argsAs<OrderListRouteArgs>()->isTableService);
  const PinScreenStep reports = pinLastWorkModeStep(QStringLiteral("1"), QString(), QStringLiteral("Reports"));
  EXPECT_TRUE(reports.page->argsAs<ReportsRouteArgs>()->isTableService);
  // A terminal without sales point and workplace does nothing.
  EXPECT_EQ(pinLastWorkModeStep(QString(), QString(), QStringLiteral("OrderList")).kind, Kind::nothing);
}

TEST(AuthPinLastWorkMode, ALoginGoesByEditionOnceTheInterfaceHasLoaded) {
  using Kind = PinScreenStep::Kind;
  struct Case {
    AppInterface edition;
    bool completed;
    Kind kind;
    const char* route;
  };
  const Case cases[] = {
      {AppInterface::velmarpos, true, Kind::lastWorkMode, nullptr},
      {AppInterface::quenda, true, Kind::replace, "TablesRoute"},
      {AppInterface::tovel, true, Kind::replace, "VantorMenuEmployeeRoute"},
      {AppInterface::yorv, true, Kind::push, "YorvMainMenuRoute"},
      {AppInterface::quenda, false, Kind::lastWorkMode, nullptr},
      {AppInterface::yorv, false, Kind::lastWorkMode, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.edition) * 10 + c.completed);
    const PinScreenStep step = pinLoginStep(editionFor(c.edition), c.completed);
    EXPECT_EQ(step.kind, c.kind);
    if (!c.route) continue;
    EXPECT_TRUE(step.reset);
    EXPECT_EQ(step.page->name, QString::fromLatin1(c.route));
  }
  EXPECT_TRUE(
      pinLoginStep(editionFor(AppInterface::quenda), true).page->argsAs<TablesRouteArgs>()->fromPINScreen);
  EXPECT_TRUE(pinLoginStep(editionFor(AppInterface::tovel), true)
                  .page->argsAs<VantorMenuEmployeeRouteArgs>()
                  ->fromLogin);
}

TEST(AuthPinLayouts, EachControlSubmitsItsKindTextAndFlags) {
  struct Case {
    PinControl control;
    const char* typed;
    const char* quickAccess;
    bool submits;
    AuthPinType type;
    const char* pin;
    bool reloadTables;
  };
  const Case cases[] = {
      {PinControl::velmarPad, " 1111", "", true, AuthPinType::login, " 1111", false},
      {PinControl::quendaSubmit, " 1111 ", "", true, AuthPinType::login, "1111", true},
      {PinControl::vantorGo, "2222 ", "", true, AuthPinType::login, "2222", false},
      // The clock-time PIN goes to the sign-in, whose clock gate reads the
      // rights of the PIN's employee.
      {PinControl::vantorTimeclock, "2222", "", true, AuthPinType::clockTime, "2222", false},
      {PinControl::dravonSubmit, "3333", "", true, AuthPinType::login, "3333", false},
      {PinControl::dravonClockTime, "3333", "", true, AuthPinType::clockTime, "3333", false},
      {PinControl::dravonQuickAccess, "", "4444", true, AuthPinType::login, "4444", false},
      {PinControl::dravonQuickAccess, "", "", false, AuthPinType::login, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.control));
    const std::optional<EventPinSubmitted> event =
        pinSubmission(c.control, QString::fromLatin1(c.typed), QString::fromLatin1(c.quickAccess));
    ASSERT_EQ(event.has_value(), c.submits);
    if (!event) continue;
    EXPECT_EQ(event->type, c.type);
    EXPECT_EQ(event->pin, QString::fromLatin1(c.pin));
    EXPECT_EQ(event->reloadTables, c.reloadTables);
    EXPECT_FALSE(event->openShift);
  }
  AuthPinState asked;
  asked.showQuickAccess = true;
  EXPECT_FALSE(pinQuickAccessShown(asked, QString()));
  EXPECT_TRUE(pinQuickAccessShown(asked, QStringLiteral("4444")));
  EXPECT_FALSE(pinQuickAccessShown(AuthPinState{}, QStringLiteral("4444")));
}

TEST(AuthPinLayouts, TheVelmarBodyWaitsForTheFirstSynchronisation) {
  struct Case {
    AuthPinStatus status;
    bool fullSync;
    const char* salesPointId;  // none when absent
    VelmarPinBody body;
  };
  const Case cases[] = {
      {AuthPinStatus::initial, false, nullptr, VelmarPinBody::loading},
      {AuthPinStatus::initial, false, "", VelmarPinBody::loading},
      {AuthPinStatus::loading, false, nullptr, VelmarPinBody::loading},
      {AuthPinStatus::applyTheme, false, nullptr, VelmarPinBody::loading},
      {AuthPinStatus::login, false, nullptr, VelmarPinBody::chooseMenu},
      {AuthPinStatus::login, false, "1", VelmarPinBody::signedIn},
      {AuthPinStatus::failure, false, nullptr, VelmarPinBody::pinPad},
      {AuthPinStatus::initial, false, "1", VelmarPinBody::pinPad},
      {AuthPinStatus::loading, false, "1", VelmarPinBody::pinPad},
      {AuthPinStatus::initial, true, "1", VelmarPinBody::loading},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    AuthPinState state;
    state.status = c.status;
    state.ongoingFullDataSync = c.fullSync;
    const std::optional<QString> id = c.salesPointId ? std::optional(QString::fromLatin1(c.salesPointId)) : std::nullopt;
    EXPECT_EQ(velmarPinBody(state, id), c.body);
  }
}

TEST(AuthPinEpiId, TheFieldTakesTenCharactersAndSaveChecksThem) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  struct Case {
    const char* typed;
    const char* error;
  };
  const Case cases[] = {
      {"", "cannot be empty"},
      {"123456789", "invalid format"},
      {"1234567890", ""},
      {"12345678901", ""},  // the eleventh character is not taken
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    int saves = 0;
    auto dialog = std::make_shared<AuthPinEpiIdDialog>([&saves] { ++saves; });
    dialog->setEpiId(QString::fromLatin1(c.typed));
    EXPECT_LE(dialog->epiId().size(), kEpiIdLength);
    dialog->save();
    EXPECT_EQ(dialog->error(), QString::fromLatin1(c.error));
    const bool passed = QString::fromLatin1(c.error).isEmpty();
    EXPECT_EQ(saves, passed ? 1 : 0);
    EXPECT_EQ(dialog->isOpen(), !passed);
  }
  EXPECT_EQ(epiIdProblem(QStringLiteral("12345678901")), QStringLiteral("authPinEpiIdInvalid"));
}

class RecordingSideDrawer : public SideDrawer {
 public:
  void open() override {
    ++opened;
    shown = true;
    dismissed = {};
  }
  void close() override {
    shown = false;
    dismissed = {};
  }
  bool isOpen() const override { return shown; }
  void openWatched(std::function<void()> listener) override {
    open();
    dismissed = std::move(listener);
  }
  void dismiss() override {
    std::function<void()> listener = std::exchange(dismissed, {});
    close();
    if (listener) listener();
  }
  int opened = 0;
  bool shown = false;
  std::function<void()> dismissed;
};

class RecordingPinDialogHost : public KitDialogHost {
 public:
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    raised.push_back(std::move(dialog));
    return true;
  }
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

// The PIN screen over the PIN sign-in of the demo terminal, with the
// navigator, the drawer and the dialog host recorded.
class AuthPinScreenTest : public AuthPinFixture {
 protected:
  void SetUp() override {
    AuthPinFixture::SetUp();
    navigator.stack = QStringList{QStringLiteral("AuthPinRoute")};
  }
  void TearDown() override {
    screen.reset();
    AuthPinFixture::TearDown();
  }

  // A machine made here counts as synchronised in this run, so the screen
  // asks for no synchronisation, unless the test says otherwise.
  AuthPinScreenController& open(bool synchronisedBefore = true) {
    if (!bloc) make();
    if (synchronisedBefore && !bloc->salesPointId()) bloc->synchronisationStarted();
    AuthPinScreenController::Services s;
    s.navigator = &navigator;
    s.drawer = [this]() -> SideDrawer* { return &drawer; };
    s.dialogHost = [this]() -> KitDialogHost* { return &dialogs; };
    s.clock = clock;
    s.signOut = [this] { ++signOuts; };
    s.uiCompleted = [this] { return uiCompleted; };
    s.applyTheme = [this](QString mode, AppBrightness) {
      appliedThemes << mode;
      uiCompleted = true;
    };
    s.edition = [this]() -> const Edition& { return editionFor(edition); };
    s.watchAppearance = [this](QObject*, std::function<void()> changed) { appearanceChanged = std::move(changed); };
    s.read = [](const QString& key) { return SharedDB::instance().read(key); };
    s.currentEmployeeId = [] { return EmployeeUtils::instance().employeeId(); };
    s.quickAccessPin = [this] { return quickAccessPin; };
    s.dateTimeFormat = [this] { return venueFormat; };
    s.serverAway = [] { return BackOfficeLink::instance().offline(); };
    screen = std::make_unique<AuthPinScreenController>(bloc, std::move(s));
    return *screen;
  }

  void waitForNavigation(int calls) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.calls.size() >= calls; }, 10'000)) << "nothing opened";
  }

  RecordingCheckoutNavigator navigator;
  RecordingSideDrawer drawer;
  RecordingPinDialogHost dialogs;
  std::unique_ptr<AuthPinScreenController> screen;
  int signOuts = 0;
  bool uiCompleted = true;
  QStringList appliedThemes;
  QString quickAccessPin;
  VenueDateTimeFormat venueFormat;
  std::function<void()> appearanceChanged;
};

TEST_F(AuthPinScreenTest, ASignInReopensTheStoredWorkModeOrElseTheDrawer) {
  openShiftOnServer("501");
  setPref(QStringLiteral("lastNavigate1"), QStringLiteral("OrderList"));
  open();
  screen->submit(AuthPinScreenController::Control::VelmarPad, QStringLiteral("1111"));
  waitForNavigation(1);
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("replace OrderListRoute")});
  // The reset follows the replacement.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == AuthPinStatus::initial; }, 5'000));

  run(SharedDB::instance().remove(QStringLiteral("lastNavigate1")));
  screen->submit(AuthPinScreenController::Control::VelmarPad, QStringLiteral("1111"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return drawer.opened == 1; }, 10'000));
  EXPECT_EQ(navigator.calls.size(), 1);
  EXPECT_EQ(bloc->state().status, AuthPinStatus::login);
}

// The drawer that a sign-in opens stands over no PIN pad, and the operator's
// closing of it signs the employee out of the screen: the drawer opened
// again from the PIN page is the device's, never the employee's. A change of
// page that closes it leaves the sign-in to the page opened.
TEST_F(AuthPinScreenTest, ClosingTheDrawerOfASignInAsksForAPinAgain) {
  openShiftOnServer("501");
  onPinRoute = true;
  open();
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Pin/AuthPinScreen.qml", screen.get());
  ASSERT_TRUE(window.loaded());
  const QString pad = QStringLiteral("pinVelmarPad");
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.shows(pad); }, 5'000));
  for (const bool byTheOperator : {false, true}) {
    SCOPED_TRACE(byTheOperator ? "closed by the operator" : "closed by a change of page");
    screen->submit(AuthPinScreenController::Control::VelmarPad, QStringLiteral("1111"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawer.shown; }, 10'000));
    EXPECT_EQ(screen->velmarBody(), AuthPinScreenController::Body::SignedIn);
    EXPECT_FALSE(window.shows(pad));
    EXPECT_EQ(EmployeeUtils::instance().employeeId(), std::optional(QStringLiteral("1")));

    byTheOperator ? drawer.dismiss() : drawer.close();
    QTest::qWait(200);
    EXPECT_EQ(bloc->state().status, byTheOperator ? AuthPinStatus::initial : AuthPinStatus::login);
    EXPECT_EQ(EmployeeUtils::instance().employeeId().has_value(), !byTheOperator);
    EXPECT_EQ(window.shows(pad), byTheOperator);
    if (!byTheOperator) bloc->add(AuthPinReset{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == AuthPinStatus::initial; }, 5'000));
  }
  // The menu button's drawer is watched the same way.
  run(SharedDB::instance().write(QStringLiteral("lastNavigate1"), QStringLiteral("OrderList")));
  screen->openDrawer();
  ASSERT_TRUE(static_cast<bool>(drawer.dismissed));
}

// A work mode or kiosk stored by an earlier run opens only when its page has
// a screen: otherwise the sign-in goes on as for a first start, never onto a
// page no one can leave.
TEST_F(AuthPinScreenTest, AStoredModeWhosePageHasNoScreenIsNotReopened) {
  openShiftOnServer("501");
  navigator.withoutScreens = {QStringLiteral("KioskNewStartRoute")};
  setPref(QStringLiteral("lastNavigate1"), QStringLiteral("Kiosk"));
  open();
  screen->submit(AuthPinScreenController::Control::VelmarPad, QStringLiteral("1111"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return drawer.opened == 1; }, 10'000));
  EXPECT_TRUE(navigator.calls.isEmpty()) << navigator.calls.join(u',').toStdString();
}

// A terminal left in the kiosk mode starts on its PIN page while the kiosk
// has no screen: the stored mode is no trap that outlives restarts.
TEST_F(AuthPinScreenTest, AKioskModeStoredByAnEarlierRunOpensOnlyWithItsScreen) {
  setPref(QStringLiteral("lastNavigate"), QStringLiteral("KIOSK"));
  setPref(QStringLiteral("token"), QStringLiteral("stored"));
  for (bool built : {true, false}) {
    SCOPED_TRACE(built ? "built" : "not built");
    navigator.calls.clear();
    navigator.withoutScreens = built ? QStringList{} : QStringList{QStringLiteral("KioskNewStartRoute")};
    screen.reset();
    bloc.reset();
    make();
    open(false);
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Pin/AuthPinScreen.qml", screen.get());
    ASSERT_TRUE(window.loaded());
    // The synchronisation names the stored kiosk at once; without its screen
    // nothing opens while it goes on.
    const bool opened = QTest::qWaitFor(
        [&] { return navigator.calls.contains(QStringLiteral("replace KioskNewStartRoute")); }, 3'000);
    EXPECT_EQ(opened, built) << navigator.calls.join(u',').toStdString();
  }
}

// A kiosk that a restart reopened takes the PIN page's place before the
// synchronisation applies the interface. Leaving it opens a PIN page of its
// own, which applies the interface, so the sign-in reaches the edition's home
// rather than the main edition's drawer.
TEST_F(AuthPinScreenTest, APinPageOpenedWithoutTheInterfaceAppliesItBeforeTheSignIn) {
  edition = AppInterface::tovel;
  openShiftOnServer("501");
  uiCompleted = false;
  open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !appliedThemes.isEmpty(); }, 5'000)) << "no interface applied";
  screen->submit(AuthPinScreenController::Control::VelmarPad, QStringLiteral("1111"));
  waitForNavigation(1);
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("replace VantorMenuEmployeeRoute")});
  EXPECT_EQ(drawer.opened, 0);
  // With the interface in place, a new page asks for nothing again.
  screen.reset();
  open();
  QTest::qWait(50);
  EXPECT_EQ(appliedThemes.size(), 1);
}

// The Dravon clock shows the time and the date in the venue's forms.
TEST_F(AuthPinScreenTest, TheDravonClockFollowsTheVenuesDateAndTimeForms) {
  edition = AppInterface::yorv;
  const struct {
    VenueDateTimeFormat format;
    const char* time;
    const char* date;
  } forms[] = {
      {VenueDateTimeFormat(), R"(^\d\d:\d\d [AP]M$)", R"(^\d\d/\d\d/\d{4}$)"},
      {VenueDateTimeFormat(QStringLiteral("dd.MM.yyyy"), QStringLiteral("HH:mm")), R"(^\d\d:\d\d$)",
       R"(^\d\d\.\d\d\.\d{4}$)"},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.format.datePattern().toStdString());
    venueFormat = form.format;
    screen.reset();
    open();
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Pin/AuthPinScreen.qml", screen.get(), QSize(1280, 800));
    ASSERT_TRUE(window.loaded());
    ASSERT_TRUE(window.shows(QStringLiteral("pinDravon")));
    EXPECT_TRUE(
        QRegularExpression(QString::fromLatin1(form.time)).match(window.text("pinDravonTime")).hasMatch())
        << window.text("pinDravonTime").toStdString();
    EXPECT_TRUE(
        QRegularExpression(QString::fromLatin1(form.date)).match(window.text("pinDravonDate")).hasMatch())
        << window.text("pinDravonDate").toStdString();
  }
}

TEST_F(AuthPinScreenTest, TheKioskWorkModeKeepsTheSignInAndQuendaGoesToItsTables) {
  openShiftOnServer("501");
  setPref(QStringLiteral("lastNavigate1"), QStringLiteral("Kiosk"));
  open();
  screen->submit(AuthPinScreenController::Control::VelmarPad, QStringLiteral("1111"));
  waitForNavigation(1);
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("replace KioskNewStartRoute")});
  QTest::qWait(50);
  EXPECT_EQ(bloc->state().status, AuthPinStatus::login);

  edition = AppInterface::quenda;
  screen->submit(AuthPinScreenController::Control::QuendaSubmit, QStringLiteral(" 1111 "));
  waitForNavigation(2);
  EXPECT_EQ(navigator.calls.last(), QStringLiteral("replace TablesRoute"));
  EXPECT_TRUE(navigator.lastArgs<TablesRouteArgs>().fromPINScreen);
  // The Quenda sign-in refreshed the tables first.
  EXPECT_FALSE(tables->calls.isEmpty());
}

TEST_F(AuthPinScreenTest, WithoutAnOpenShiftTheQuestionResubmitsOnlyWhenAccepted) {
  open();
  screen->submit(AuthPinScreenController::Control::VelmarPad, QStringLiteral("1111"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.raised.size() == 1; }, 10'000));
  auto* question = qobject_cast<KitConfirmDialog*>(dialogs.raised[0].get());
  ASSERT_TRUE(question);
  question->cancel();
  QTest::qWait(50);
  EXPECT_EQ(bloc->state().status, AuthPinStatus::loginWithDialog);
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/create")).isEmpty());

  // A second refusal raises the question again; accepting opens the shift.
  states.clear();
  screen->submit(AuthPinScreenController::Control::VelmarPad, QStringLiteral("1111"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.raised.size() == 2; }, 10'000));
  qobject_cast<KitConfirmDialog*>(dialogs.raised[1].get())->confirm();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == AuthPinStatus::login || drawer.opened; }, 10'000));
  EXPECT_EQ(server.requestsTo(QStringLiteral("/api/v1.9/create")).size(), 1);
}

// Quenda opens its tables screen without loading them, trusting the sign-in to
// have done it: the sign-in resubmitted after opening the shift must still ask.
TEST_F(AuthPinScreenTest, AQuendaSignInThatOpensTheShiftStillReloadsTheTables) {
  edition = AppInterface::quenda;
  open();
  screen->submit(AuthPinScreenController::Control::QuendaSubmit, QStringLiteral("1111"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.raised.size() == 1; }, 10'000));
  EXPECT_TRUE(tables->calls.isEmpty());  // no shift yet: nothing reloaded
  qobject_cast<KitConfirmDialog*>(dialogs.raised[0].get())->confirm();
  waitForNavigation(1);
  EXPECT_EQ(navigator.calls.last(), QStringLiteral("replace TablesRoute"));
  EXPECT_FALSE(tables->calls.isEmpty());
}

TEST_F(AuthPinScreenTest, ARefusalShowsForOneSecondAndTheProgressSheetClosesOnce) {
  open();
  int sheetChanges = 0;
  QObject::connect(screen.get(), &AuthPinScreenController::statusSheetChanged, [&] { ++sheetChanges; });
  screen->submit(AuthPinScreenController::Control::VelmarPad, QStringLiteral("9999"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->message().isEmpty(); }, 10'000));
  EXPECT_EQ(screen->message(), lastException());
  // Opened, then closed by the machine.
  EXPECT_EQ(sheetChanges, 2);
  EXPECT_FALSE(screen->statusSheetOpen());
  clock->advance(AuthPinScreenController::kMessageMs);
  QTest::qWait(20);
  EXPECT_TRUE(screen->message().isEmpty());

  // The user dismissed the sheet: the machine's close changes nothing more.
  sheetChanges = 0;
  bool dismissedOnce = false;
  QObject::connect(screen.get(), &AuthPinScreenController::statusSheetChanged, [&] {
    if (screen->statusSheetOpen() && !dismissedOnce) {
      dismissedOnce = true;
      screen->dismissStatusSheet();
    }
  });
  screen->submit(AuthPinScreenController::Control::VelmarPad, QStringLiteral("9998"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == AuthPinStatus::failure; }, 10'000));
  QTest::qWait(20);
  EXPECT_TRUE(dismissedOnce);
  EXPECT_EQ(sheetChanges, 2);  // opened, dismissed; no second close
}

// A sign-in the back office cannot answer says which server, why and what
// that stops, for long enough to read it; the terminal's other refusals
// keep their one second.
TEST_F(AuthPinScreenTest, AnUnansweredSignInStaysLongEnoughToReadWhy) {
  open();
  server.kill();
  screen->submit(AuthPinScreenController::Control::VelmarPad, QStringLiteral("1111"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->message().isEmpty(); }, 10'000));
  EXPECT_TRUE(screen->message().startsWith(QStringLiteral("Cannot reach the back office: ")))
      << screen->message().toStdString();
  EXPECT_TRUE(screen->message().endsWith(QStringLiteral("so no one can sign in until it answers.")))
      << screen->message().toStdString();
  clock->advance(AuthPinScreenController::kMessageMs);
  QTest::qWait(20);
  EXPECT_FALSE(screen->message().isEmpty());
  clock->advance(AuthPinScreenController::kServerAwayMessageMs - AuthPinScreenController::kMessageMs);
  QTest::qWait(20);
  EXPECT_TRUE(screen->message().isEmpty());
}

TEST_F(AuthPinScreenTest, BackSignsOutAndLeavingResetsTheSignIn) {
  open();
  screen->back();
  EXPECT_EQ(signOuts, 1);
  screen->submit(AuthPinScreenController::Control::VelmarPad, QStringLiteral("9999"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == AuthPinStatus::failure; }, 10'000));
  screen.reset();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == AuthPinStatus::initial; }, 5'000));
  EXPECT_FALSE(bloc->state().exception);
}

TEST_F(AuthPinScreenTest, EachEditionDrawsItsLayoutOffscreenAndTheVelmarBodyWaitsForTheSalesPoint) {
  const char* kScreen = "qrc:/qt/qml/Velmar/Display/Pin/AuthPinScreen.qml";
  struct Case {
    AppInterface edition;
    const char* layout;
  };
  const Case cases[] = {{AppInterface::velmarpos, "pinVelmar"},
                        {AppInterface::quenda, "pinQuenda"},
                        {AppInterface::tovel, "pinVantor"},
                        {AppInterface::yorv, "pinDravon"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    edition = c.edition;
    screen.reset();
    open();
    ScreenWindow window(kScreen, screen.get());
    ASSERT_TRUE(window.loaded());
    EXPECT_TRUE(window.shows(QString::fromLatin1(c.layout)));
  }
  edition = AppInterface::velmarpos;
  {
    // A restart with a stored sign-in: the synchronisation the screen asks
    // for makes the sales point known, and the PIN pad follows.
    screen.reset();
    bloc.reset();
    make();
    open(false);
    ScreenWindow window(kScreen, screen.get());
    ASSERT_TRUE(window.loaded());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.shows(QStringLiteral("pinVelmarPad")); }, 10'000));
    EXPECT_FALSE(window.shows(QStringLiteral("pinVelmarLoading")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == AuthPinStatus::initial; }, 30'000));
    EXPECT_EQ(bloc->salesPointId(), QStringLiteral("1"));
    // The pad takes the keyboard as it shows: a PIN typed and Return signs in.
    window.view().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.view()));
    QQuickItem* focused = window.view().activeFocusItem();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), QStringLiteral("pinVelmarPad"));
    for (char c : std::string("1111")) QTest::keyClick(&window.view(), c);
    auto* typed = focused->property("effectiveController").value<VelmarTextController*>();
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->text(), QStringLiteral("1111"));
    QTest::keyClick(&window.view(), Qt::Key_Return);
    // Anna is known; with no shift open here she is asked to open one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == AuthPinStatus::loginWithDialog; }, 10'000));
  }
  // Without a sales point the Velmar layout shows only the loading ring, also
  // while the synchronisation it asked for runs; once a synchronisation
  // knows the sales point, the PIN pad.
  screen.reset();
  bloc.reset();
  setPref(QStringLiteral("apid"), QString());
  holdSynchronisation();
  make();
  open(false);
  ScreenWindow window(kScreen, screen.get());
  ASSERT_TRUE(window.loaded());
  EXPECT_TRUE(window.shows(QStringLiteral("pinVelmarLoading")));
  EXPECT_FALSE(window.shows(QStringLiteral("pinVelmarPad")));
  setPref(QStringLiteral("apid"), QStringLiteral("1"));
  bloc->synchronisationStarted();
  screen->submit(AuthPinScreenController::Control::VelmarPad, QStringLiteral("9999"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.shows(QStringLiteral("pinVelmarPad")); }, 2'000));
  EXPECT_FALSE(window.shows(QStringLiteral("pinVelmarLoading")));
}

// Every edition's sign-in pad takes the keyboard as it shows, as Velmar's
// does: digits typed reach the pad as taps, Backspace takes one back and
// Return signs in.
TEST_F(AuthPinScreenTest, EachEditionsPinPadTakesKeyboardDigitsAsItShows) {
  const char* kScreen = "qrc:/qt/qml/Velmar/Display/Pin/AuthPinScreen.qml";
  struct Case {
    AppInterface edition;
    const char* pad;
  };
  const Case cases[] = {{AppInterface::quenda, "pinQuendaCalculator"}, {AppInterface::tovel, "pinVantorPad"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pad);
    edition = c.edition;
    screen.reset();
    bloc.reset();
    make();
    open();
    ScreenWindow window(kScreen, screen.get());
    ASSERT_TRUE(window.loaded());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == AuthPinStatus::initial; }, 30'000));
    window.view().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.view()));
    QQuickItem* focused = window.view().activeFocusItem();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), QString::fromLatin1(c.pad));
    for (char key : std::string("11121")) QTest::keyClick(&window.view(), key);
    QTest::keyClick(&window.view(), Qt::Key_Backspace);
    QTest::keyClick(&window.view(), Qt::Key_Backspace);
    QTest::keyClick(&window.view(), '1');
    QTest::keyClick(&window.view(), Qt::Key_Return);
    // Anna (1111) is known; with no shift open here she is asked to open one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == AuthPinStatus::loginWithDialog; }, 10'000));
  }
  edition = AppInterface::velmarpos;
}

// A PIN of zeros is a PIN: Quenda's pad hands "0000" to the sign-in, which
// answers it (no one has it here) as it answers any PIN.
TEST_F(AuthPinScreenTest, QuendasPadSignsInWithAPinOfZeros) {
  edition = AppInterface::quenda;
  open();
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Pin/AuthPinScreen.qml", screen.get());
  ASSERT_TRUE(window.loaded());
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == AuthPinStatus::initial; }, 30'000));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(window.tap(QStringLiteral("quendaDigit_0")));
  ASSERT_TRUE(window.tap(QStringLiteral("quendaDigit_OK")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->message().isEmpty(); }, 10'000));
  EXPECT_EQ(screen->message(), lastException());
  edition = AppInterface::velmarpos;
}

// Before a PIN, the side drawer holds the device's switches (the kiosk,
// the customer display, the order-ready board): every edition's layout
// leads to it by its menu button.
TEST_F(AuthPinScreenTest, EveryEditionsLayoutOpensTheSideDrawerFromItsMenuButton) {
  for (AppInterface shown : {AppInterface::velmarpos, AppInterface::quenda, AppInterface::tovel, AppInterface::yorv}) {
    SCOPED_TRACE(static_cast<int>(shown));
    edition = shown;
    drawer.opened = 0;
    screen.reset();
    open();
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Pin/AuthPinScreen.qml", screen.get());
    ASSERT_TRUE(window.loaded());
    ASSERT_TRUE(window.tap(QStringLiteral("pinDrawerButton")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawer.opened == 1; }, 2'000));
  }
}

// The interface of the Yorv edition in a chosen brightness.
class YorvPinLook : public UiAppearance {
 public:
  bool light = true;
  AppInterface edition() const override { return AppInterface::yorv; }
  bool lightBrightness() const override { return light; }
  bool loaded() const override { return true; }
};

// Under the Dravon theme the layout's texts read on their grounds in either
// brightness: light words on the dark page, a dark hint on the white field.
// A first sign-in learns the venue's edition while the PIN screen shows: the
// layout follows it without waiting for the sign-in to move.
TEST_F(AuthPinScreenTest, AnEditionLearnedWhileTheScreenShowsSwitchesItsLayout) {
  edition = AppInterface::velmarpos;
  open();
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Pin/AuthPinScreen.qml", screen.get());
  ASSERT_TRUE(window.loaded());
  ASSERT_TRUE(window.shows(QStringLiteral("pinVelmar")));
  ASSERT_TRUE(appearanceChanged);
  edition = AppInterface::quenda;
  appearanceChanged();
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.shows(QStringLiteral("pinQuenda")); }, 2'000));
  EXPECT_FALSE(window.shows(QStringLiteral("pinVelmar")));
  // The Dravon layout offers its quick access once it shows, and the offer
  // does not loop back into the layout's own visibility.
  edition = AppInterface::yorv;
  appearanceChanged();
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.shows(QStringLiteral("pinDravon")); }, 2'000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return bloc->state().showQuickAccess.value_or(false); }, 2'000));
  EXPECT_TRUE(window.loaded());
}

TEST_F(AuthPinScreenTest, TheDravonLayoutIsLegibleUnderTheDravonThemeInEitherBrightness) {
  YorvPinLook look;
  edition = AppInterface::yorv;
  for (const bool light : {true, false}) {
    SCOPED_TRACE(light ? "light" : "dark");
    look.light = light;
    KitTheme::instance().follow(&look);
    screen.reset();
    open();
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Pin/AuthPinScreen.qml", screen.get(), QSize(1280, 800));
    ASSERT_TRUE(window.loaded());
    ASSERT_TRUE(window.shows(QStringLiteral("pinDravon")));
    EXPECT_GT(window.item(QStringLiteral("pinDravonTime"))->property("color").value<QColor>().lightnessF(), 0.8);
    QQuickItem* hint = nullptr;
    for (QQuickItem* found : window.view().rootObject()->findChildren<QQuickItem*>(QStringLiteral("accessPinHint"))) {
      if (found->isVisible()) hint = found;
    }
    ASSERT_NE(hint, nullptr);
    EXPECT_LT(hint->property("color").value<QColor>().lightnessF(), 0.5) << "the hint stands out from the white field";
  }
  // The kit's theme is the process's: the next test finds it light again.
  KitTheme::instance().follow(nullptr);
  KitTheme::instance().setLight(true);
}

}  // namespace
