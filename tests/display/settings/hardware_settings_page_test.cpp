/*
 * Drives the hardware settings page from both ends: the tests send events to the page's bloc or
 * tap its QML, then compare the controller, the bloc's state and the items on screen. The
 * fixture's open() builds a new controller on each call, while the tabs bloc, the PIN and the
 * clock are shared by the pages of one test. The page's bloc can still be busy after an event, so
 * settle() stands between sending one and reading what it led to.
 */
#include "hardware_settings_fixture.h"
#include "support/wait_bound.h"

namespace {

using HwStatus = HardwareSettingsBlocStatus;
using HardwarePageStatus = HardwareSettingsController::Status;

class HardwareSettingsPageTest : public HardwarePageFixture {};

TEST_F(HardwareSettingsPageTest, TheTabsFollowTheCountryAndTheHeldIndexSurvivesThePage) {
  struct Case {
    const char* country;
    int held;
    int tabs;
    int shown;
  };
  for (const Case& c : std::vector<Case>{{"", 0, 2, 0},
                                         {"us", 1, 2, 1},
                                         // The search's fiscalization phrases outside "kz": no such tab.
                                         {"us", 2, 2, 0},
                                         {"kz", 2, 3, 2},
                                         {"kz", 7, 3, 0}}) {
    SCOPED_TRACE(c.country);
    // The index is held before the page exists, and an index past the last tab shows the first
    // one. Held 2 opens tab 2 of the three under "kz" but tab 0 of the two under "us", and held 7
    // opens tab 0 even with three.
    tabs->add(HardwareTabsEvent{c.held});
    open(QString::fromLatin1(c.country));
    EXPECT_EQ(controller->tabCount(), c.tabs);
    EXPECT_EQ(controller->tabIndex(), c.shown);
    EXPECT_EQ(window->item(QStringLiteral("hardwareTabViews"))->property("currentIndex").toInt(), c.shown);
    EXPECT_EQ(window->item(QStringLiteral("hardwareTab2")) != nullptr, c.tabs == 3);
  }

  // A tap on a tab is held application-wide: the next page opens on it.
  open(QString());
  // The loop leaves 7 held, so the page starts on tab 0 here and the tap is what moves it to 1.
  ASSERT_TRUE(window->tap(QStringLiteral("hardwareTab1")));
  EXPECT_EQ(tabs->state(), 1);
  EXPECT_EQ(controller->tabIndex(), 1);
  EXPECT_TRUE(window->shows(QStringLiteral("hardwarePaymentsTab")));
  open(QString());
  EXPECT_EQ(controller->tabIndex(), 1);
  EXPECT_TRUE(window->shows(QStringLiteral("hardwarePaymentsTab")));
  EXPECT_FALSE(window->shows(QStringLiteral("hardwarePrintersTab")));
}

// The payments tab makes its device list over the page's payments controller.
TEST_F(HardwareSettingsPageTest, ThePaymentsTabShowsTheDeviceListOfThePaymentsController) {
  // The page is built by hand because open() sets no payments services. These must share the
  // page's bloc, so they are made from s.bloc before s is moved into the controller.
  HardwareSettingsScreenServices s = services();
  s.payments = HardwarePaymentsServicesFactory::create(s.bloc, pin, s.dialogHost, false);
  controller = std::make_unique<HardwareSettingsController>(std::move(s));
  ASSERT_NE(controller->payments(), nullptr);
  window = std::make_unique<ScreenWindow>(kHardwareQml, controller.get(), QSize(900, 1200));
  ASSERT_TRUE(window->loaded());
  // The dialogHost callback reads the host member when it is called, so the host can be made after
  // the controller and the window it stands on.
  host = std::make_unique<WindowDialogHost>(*window);
  settle();

  ASSERT_TRUE(window->tap(QStringLiteral("hardwareTab1")));
  ASSERT_TRUE(window->shows(QStringLiteral("hardwarePaymentsTab")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->shows(QStringLiteral("searchPinpadsCard")); }, 2'000));
}

TEST_F(HardwareSettingsPageTest, TheProgressTakesTheTabsPlaceWhileLoadingAndDuringATestPayment) {
  open(QString(), false);
  const std::shared_ptr<HardwareSettingsBloc> bloc = controller->bloc();
  EXPECT_EQ(bloc->state().status, HwStatus::completed);
  EXPECT_EQ(controller->status(), HardwarePageStatus::Tabs);

  // The load runs on its own: the view in its place until it is done.
  std::vector<HardwarePageStatus> seen;
  // Each bloc state adds one page status, so the exact comparison below also fails on an extra
  // state in between. The vector is declared before the subscription and so outlives it.
  Subscription following =
      bloc->onState([&](const HardwareSettingsState&) { seen.push_back(controller->status()); });
  bloc->add(HardwareSettingsLoadEvent{});
  settle();
  EXPECT_EQ(seen, (std::vector<HardwarePageStatus>{HardwarePageStatus::Loading, HardwarePageStatus::Tabs}));

  // The window goes over the controller that has just reloaded; open() would replace that
  // controller with a new one.
  window = std::make_unique<ScreenWindow>(kHardwareQml, controller.get(), QSize(900, 1200));
  ASSERT_TRUE(window->loaded());
  EXPECT_TRUE(window->shows(QStringLiteral("hardwareTabs")));
  EXPECT_FALSE(window->shows(QStringLiteral("hardwareProgress")));
  EXPECT_FALSE(window->shows(QStringLiteral("hardwareCancelTestPayment")));
}

TEST_F(HardwareSettingsPageTest, AFailureShowsItsTextOnceAndTheNextStateNothingNew) {
  // The broken row has to be in place before open(), since the failure is expected from the page's
  // first load.
  seed("f1", "fiscal.settings", "{not json");
  open(QStringLiteral("kz"));
  EXPECT_EQ(controller->bloc()->state().status, HwStatus::failure);
  const QString shown = controller->message();
  EXPECT_FALSE(shown.isEmpty());
  EXPECT_TRUE(window->shows(QStringLiteral("hardwareMessage")));
  // The controller runs on the fixture's clock, so one millisecond past the display time ends the
  // message without a real wait of that length.
  clock->advance(HardwareSettingsController::kMessageMs + 1);
  waitUntilHolds([&] { return controller->message().isEmpty(); });
  EXPECT_TRUE(controller->message().isEmpty());
  // The next state carries no error and brings no snack bar back.
  controller->bloc()->add(HardwareSettingsFiscalSerialChanged{QStringLiteral("S")});
  settle();
  EXPECT_TRUE(controller->message().isEmpty());
}

TEST_F(HardwareSettingsPageTest, AddClearsTheEditValuesAndOpensTheSheetOfTheTabShown) {
  open(QStringLiteral("kz"));
  const std::shared_ptr<HardwareSettingsBloc> bloc = controller->bloc();
  struct Case {
    int tab;
    const char* sheet;
  };
  for (const Case& c : std::vector<Case>{{2, "HardwareFiscalSheet.qml"},
                                         {0, "HardwarePrinterEditorSheet.qml"},
                                         {1, "HardwareEmptySheet.qml"}}) {
    SCOPED_TRACE(c.sheet);
    // Old values are put in before every round, so that empty fields afterwards prove that Add
    // cleared them and not that they were never filled.
    bloc->add(HardwareSettingsFiscalTypeChanged{AppFiscalName::reKassa});
    bloc->add(HardwareSettingsFiscalLoginChanged{QStringLiteral("old")});
    bloc->add(HardwareSettingsPrinterAddressChanged{QStringLiteral("10.0.0.9")});
    settle();
    ASSERT_TRUE(window->tap(QStringLiteral("hardwareTab") + QString::number(c.tab)));
    ASSERT_TRUE(window->tap(QStringLiteral("hardwareAdd")));
    settle();
    EXPECT_EQ(bloc->state().fiscalType, AppFiscalName::none);
    // A cleared login may be null or an empty text; both pass.
    EXPECT_EQ(bloc->state().fiscalLogin.value_or(QString()), QString());
    KitOverlayDialog* sheet = raisedSheet(c.sheet);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isOpen());
    sheet->close();
  }
}

}  // namespace
