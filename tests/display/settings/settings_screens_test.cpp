/*
 * Drives the general settings page and the settings frame through their controllers, partly with
 * the QML loaded in a window. A change made on the page passes the PIN check before it reaches the
 * machine, so the page tests wait for the PIN request first and for the machine after it. The
 * frame tests share one appearance machine between frames, and the chosen workplace lives in that
 * machine, so a test that needs a fresh start disposes its state. The language is shared by the
 * process, and tests that switch it load English again at the end.
 */
#include <QQuickItem>

#include "../screen_window.h"
#include "../window_dialog_host.h"
#include "asked_pin.h"
#include "core/l10n/app_localizations.h"
#include "display/edition_fixture.h"
#include "display/settings/appearance/setting_dialogs.h"
#include "display/settings/general_settings_controller.h"
#include "display/settings/settings_screen_controller.h"
#include "domain/rights/access_pin_port.h"
#include "support/appearance_machine.h"
#include "general_settings_fixture.h"

namespace {

constexpr const char* kGeneralQml = "qrc:/qt/qml/Velmar/Display/Settings/GeneralSettingsScreen.qml";
constexpr const char* kFrameQml = "qrc:/qt/qml/Velmar/Display/Settings/SettingsScreen.qml";

class GeneralSettingsPageTest : public GeneralSettingsFixture {
 protected:
  void SetUp() override {
    GeneralSettingsFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
  }

  GeneralSettingsScreenServices pageServices(bool fromLogin = false) {
    GeneralSettingsScreenServices s;
    s.bloc = bloc;
    s.accessPin = pin;
    s.fromLogin = fromLogin;
    // Looked up at the time of the call, so a controller can be built before the host exists.
    // Until a test creates one, the answer is null.
    s.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    s.clock = clock;
    s.restartViews = [this] { ++restarts; };
    return s;
  }

  // Waits for the guarded write and the machine's work behind it.
  void settle() {
    // The PIN's record must be empty before the write being waited for. Otherwise an earlier
    // request ends this wait at once, which is why the tests clear it between writes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pin->demanded.empty(); }, 5000));
    // Sends no event; the call is made for its wait on the machine.
    send(std::vector<GeneralSettingsEvent>{});
  }

  std::shared_ptr<AskedPin> pin = std::make_shared<AskedPin>();
  // Created in the test that raises dialogs, because it needs a loaded window.
  std::unique_ptr<WindowDialogHost> host;
  int restarts = 0;
};

TEST_F(GeneralSettingsPageTest, TheListShowsOnlyOnceCompletedWithTheValuesInForce) {
  GeneralSettingsController controller(pageServices());
  ScreenWindow window(kGeneralQml, &controller, QSize(800, 1600));
  ASSERT_TRUE(window.loaded());
  send(std::vector<GeneralSettingsEvent>{});
  ASSERT_EQ(controller.status(), GeneralSettingsController::Status::Completed);
  EXPECT_TRUE(window.shows(QStringLiteral("generalSettingsList")));
  EXPECT_FALSE(window.shows(QStringLiteral("generalSettingsProgress")));
  // Nothing has been stored for these rows, so the texts are the values used in the absence of a
  // row, the same as in the rules tests.
  EXPECT_EQ(window.text(QStringLiteral("phoneFormatRowValue")), "+7 ### ### ## ##");
  EXPECT_EQ(window.text(QStringLiteral("currencySymbolRowValue")), "₸");
  EXPECT_EQ(window.text(QStringLiteral("secondCurrencyRowValue")), "-");
  EXPECT_EQ(window.text(QStringLiteral("serverPingRowValue")), "1000 ms");
  EXPECT_EQ(window.text(QStringLiteral("inactivityRowValue")), "180 s");
  EXPECT_EQ(window.item(QStringLiteral("dateFormatPickerBox"))->property("displayText").toString(), "dd.MM.yyyy");
  EXPECT_EQ(window.item(QStringLiteral("timeFormatPickerBox"))->property("displayText").toString(), "24-hour clock");
  EXPECT_TRUE(window.item(QStringLiteral("exitToPinRowSwitch"))->property("checked").toBool());
  EXPECT_FALSE(window.item(QStringLiteral("codePushRowSwitch"))->property("checked").toBool());
  // The 17 rows, top to bottom.
  const QStringList order{"dateFormatPicker", "timeFormatPicker", "editionPicker", "brightnessPicker",
                          "languagePicker", "phoneFormatRow", "currencySymbolRow", "secondCurrencyRow",
                          "symbolPositionRow", "taxesAndFeesRow", "serverPingRow", "exitToPinRow", "inactivityRow",
                          "codePushRow", "codePushManualRow", "logsButton", "diagnosticsButton"};
  // Starts below zero so that a first row at y 0 still counts as lower. The position is relative
  // to a row's parent, so comparing rows works while they share one.
  double last = -1;
  for (const QString& name : order) {
    SCOPED_TRACE(name.toStdString());
    QQuickItem* row = window.item(name);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isVisible());
    EXPECT_GT(row->y(), last);
    last = row->y();
  }
  EXPECT_TRUE(window.item(QStringLiteral("codePushPatch"))->isVisible());
  EXPECT_EQ(window.text(QStringLiteral("codePushPatch")), "Track: stable Patch: 3");
}

// A switch of language made on the page names every drop-down's choices in
// the new language at once, the chosen one kept.
TEST_F(GeneralSettingsPageTest, ALanguageSwitchRenamesTheDropDownsAtOnce) {
  GeneralSettingsController controller(pageServices());
  ScreenWindow window(kGeneralQml, &controller, QSize(800, 1600));
  ASSERT_TRUE(window.loaded());
  send(std::vector<GeneralSettingsEvent>{});
  ASSERT_EQ(controller.status(), GeneralSettingsController::Status::Completed);
  // Reads what the drop-down itself displays, so a model that changed without telling its view
  // would be noticed.
  const auto shown = [&](const char* box) {
    return window.item(QString::fromLatin1(box))->property("displayText").toString();
  };
  const auto choices = [&](QAbstractItemModel* model) {
    QStringList labels;
    for (int row = 0; row < model->rowCount(); ++row) {
      // Role numbers belong to the model, so the role is looked up by its name.
      labels << model->data(model->index(row, 0), model->roleNames().key("label")).toString();
    }
    return labels;
  };
  EXPECT_EQ(shown("timeFormatPickerBox"), "24-hour clock");
  const QStringList englishTimes = choices(controller.timeOptions());
  const QStringList englishBrightness = choices(controller.brightnessOptions());
  for (const char* language : {"es", "ru"}) {
    AppLocalizations::instance().load(QString::fromLatin1(language));
    // Lets queued updates reach the drop-downs before their text is read.
    QCoreApplication::processEvents();
    AppLocalizations& l10n = AppLocalizations::instance();
    EXPECT_EQ(shown("timeFormatPickerBox"), l10n.text(u"settingsTimeFormat24Hour")) << language;
    // Checked besides the translation, because a key left in English would satisfy the comparison
    // above.
    EXPECT_NE(shown("timeFormatPickerBox"), "24-hour clock") << language;
    const QStringList times = choices(controller.timeOptions());
    EXPECT_EQ(times.size(), englishTimes.size());
    // Both time labels must change, whereas the brightness list below needs to differ only as a
    // whole.
    for (int i = 0; i < times.size(); ++i) EXPECT_NE(times[i], englishTimes[i]) << language;
    EXPECT_NE(choices(controller.brightnessOptions()), englishBrightness) << language;
    EXPECT_EQ(controller.timeIndex(), 1) << language << ": the choice stays";
  }
  // Going back checks the switch in the other direction and restores the shared language for later
  // tests.
  AppLocalizations::instance().load(QStringLiteral("en"));
  QCoreApplication::processEvents();
  EXPECT_EQ(shown("timeFormatPickerBox"), "24-hour clock");
}

TEST_F(GeneralSettingsPageTest, EveryWriteAsksTheSettingsPinAndFromSignInItIsAlwaysAsked) {
  struct Case {
    const char* name;
    bool fromLogin;
    bool grant;
    const char* stored;  // "app.pop_hide" of workplace 1 afterwards
  };
  for (const Case& c : std::vector<Case>{{"employee", false, true, "0"},
                                         {"from sign-in", true, true, "0"},
                                         {"refused", false, false, nullptr}}) {
    SCOPED_TRACE(c.name);
    // The cases share one PIN object, so its records are cleared and its answer is set before the
    // controller of each case is made.
    pin->asked.clear();
    pin->demanded.clear();
    pin->grant = c.grant;
    GeneralSettingsController controller(pageServices(c.fromLogin));
    send(GeneralSettingsLoadEvent{});
    // Earlier cases have already stored rows under this key, so the refused case compares the
    // count with this one and not with zero.
    const int before = static_cast<int>(backOfficeRows("app.pop_hide").size());
    controller.setExitToPin(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pin->demanded.empty(); }, 5000));
    EXPECT_EQ(pin->asked, QStringList{"pos.interface.settings"});
    // The flag recorded with the request must follow `fromLogin`: it is true for the case opened
    // from sign-in and false for the other two.
    EXPECT_EQ(pin->demanded, std::vector<bool>{c.fromLogin});
    // The refused case ends here: the PIN was asked, but no further row reached the back office.
    if (!c.stored) {
      EXPECT_EQ(static_cast<int>(backOfficeRows("app.pop_hide").size()), before);
      continue;
    }
    send(std::vector<GeneralSettingsEvent>{});
    // Waits for the value to appear in the machine's state, because it is read through an optional
    // below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().exitToPinConfig.has_value(); }, 5000));
    EXPECT_EQ(bloc->state().exitToPinConfig->keyValue, c.stored);
    EXPECT_EQ(bloc->state().exitToPinConfig->wpId, "1");
  }
}

TEST_F(GeneralSettingsPageTest, TheValueDialogsSendWhatTheirChecksAllowAndThePingRestartsTheViews) {
  GeneralSettingsController controller(pageServices());
  ScreenWindow window(kGeneralQml, &controller, QSize(800, 1600));
  ASSERT_TRUE(window.loaded());
  // The controller above finds this host although it was built earlier, because its lookup reads
  // the member on each call.
  host = std::make_unique<WindowDialogHost>(window);
  send(std::vector<GeneralSettingsEvent>{});

  // Switched off, the inactivity timer stores "0".
  controller.openInactivity();
  ASSERT_EQ(host->raised.size(), 1u);
  auto* inactivity = dynamic_cast<GeneralSettingsValueDialog*>(host->raised.back().get());
  ASSERT_NE(inactivity, nullptr);
  EXPECT_EQ(inactivity->text(), "180");
  inactivity->setText(QStringLiteral("1.5"));  // digits only: the field keeps its text
  EXPECT_EQ(inactivity->text(), "180");
  // Switching off decides the result: the field still reads 180, yet "0" is stored.
  inactivity->setEnabled(false);
  inactivity->confirm();
  settle();
  EXPECT_EQ(bloc->state().inactivityTimer->keyValue, "0");

  // On with "0": the snack bar, nothing sent.
  pin->demanded.clear();
  controller.openInactivity();
  auto* zero = dynamic_cast<GeneralSettingsValueDialog*>(host->raised.back().get());
  // The stored "0" from the step above opens the dialog switched off, so it has to be switched on
  // before the number counts.
  EXPECT_FALSE(zero->enabled());
  zero->setEnabled(true);
  zero->setText(QStringLiteral("0"));
  zero->confirm();
  EXPECT_EQ(controller.message(), "Value should be more than 0");
  // The value is checked before the PIN is asked, so a refused number does not bother the user
  // with a PIN.
  EXPECT_TRUE(pin->demanded.empty());

  // An empty ping sends nothing and restarts nothing; a number does both.
  controller.openPing();
  auto* ping = dynamic_cast<GeneralSettingsValueDialog*>(host->raised.back().get());
  EXPECT_EQ(ping->text(), "1000");
  ping->setText(QString());
  ping->confirm();
  EXPECT_TRUE(pin->demanded.empty());
  EXPECT_EQ(restarts, 0);
  controller.openPing();
  auto* ping2 = dynamic_cast<GeneralSettingsValueDialog*>(host->raised.back().get());
  ping2->setText(QStringLiteral("2000"));
  ping2->confirm();
  settle();
  // The restart belongs to the accepted ping: the count was still 0 after the empty one.
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(bloc->state().serverPingConfig->keyValue, "2000");

  // An empty symbol stays empty through its dialog; "None" empties the second currency.
  pin->demanded.clear();
  controller.openSecondCurrency();
  auto* second = dynamic_cast<GeneralSettingsValueDialog*>(host->raised.back().get());
  // With no second currency the field holds the dash, the value of the "None" choice.
  EXPECT_EQ(second->text(), "—");
  // Positions follow the currency list, in which None is 0 and Euro is 4.
  second->pick(4);  // Euro
  second->setRatio(QStringLiteral("1.05"));
  second->confirm();
  settle();
  EXPECT_EQ(controller.secondCurrencyText(), "€ 1.05");
  // Without this the settle below would be satisfied by the request for the Euro write and return
  // too early.
  pin->demanded.clear();
  controller.openSecondCurrency();
  auto* none = dynamic_cast<GeneralSettingsValueDialog*>(host->raised.back().get());
  none->pick(0);
  none->confirm();
  settle();
  EXPECT_EQ(controller.secondCurrencyText(), "-");
  EXPECT_EQ(window.text(QStringLiteral("secondCurrencyRowValue")), "-");
}

// The frame over fake ports: this device's workplace, the table's workplaces.
class SettingsFrameTest : public GeneralSettingsFixture {
 protected:
  void SetUp() override {
    GeneralSettingsFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    AppearanceSettingsBloc::Services machine;
    // The only service this machine is given. It records the choice as sales point, slash,
    // workplace, so workplace 2 of sales point 1 reads "1/2".
    machine.workplaceChosen = [this](const QString& apid, const QString& wpid) {
      chosen << apid + QLatin1Char('/') + wpid;
    };
    appearance = std::make_shared<AppearanceSettingsBloc>(std::move(machine));
  }

  SettingsScreenServices frameServices(QString wpid) {
    SettingsScreenServices s;
    s.appearance = appearance;
    s.hardwareTabs = tabs;
    s.search = [] { return std::make_shared<SettingsSearchTable>(); };
    s.wpid = std::move(wpid);
    // The id is taken by value, so the coroutine owns its copy and does not depend on the caller's
    // string after a suspension.
    s.workplace = [this](QString id) -> QCoro::Task<std::optional<TWorkplace>> {
      for (const TWorkplace& w : table) {
        if (w.id == id) co_return w;
      }
      co_return std::nullopt;
    };
    // Answers with a copy, so the frame's list is independent of the fixture's table.
    s.workplaces = [this]() -> QCoro::Task<std::vector<TWorkplace>> { co_return std::vector<TWorkplace>(table); };
    s.backToSignIn = [this] { ways << "sign-in"; };
    s.backToPin = [this] { ways << "pin"; };
    s.tovelMenu = [this] { ways << "tovel"; };
    // General is the one section given a page here. The counter rises with each controller made,
    // which lets tests tell a page that was kept from one that was built again.
    s.pages.push_back({AppearanceSettings::general, QUrl(QString::fromLatin1(kGeneralQml)), [this] {
                         ++pagesMade;
                         GeneralSettingsScreenServices g;
                         g.bloc = bloc;
                         return std::unique_ptr<QObject>(std::make_unique<GeneralSettingsController>(g));
                       }});
    return s;
  }

  static TWorkplace workplaceRow(const char* id, const char* name, const char* apid) {
    TWorkplace w;
    w.id = QString::fromLatin1(id);
    w.name = QString::fromUtf8(name);
    w.apid = QString::fromLatin1(apid);
    return w;
  }

  // Taps the raised dialog's item of `name`; false when none shows.
  static bool tapShown(ScreenWindow& window, const QString& name) {
    // Looks among the raised items, not in the page beneath. Where several items share a name, as
    // the rows of a list do, the tests count on getting the first.
    QQuickItem* target = window.raisedItem(name);
    if (target) window.tap(target);
    return target != nullptr;
  }

  std::shared_ptr<AppearanceSettingsBloc> appearance;
  std::shared_ptr<HardwareTabsBloc> tabs = std::make_shared<HardwareTabsBloc>();
  // Ids and positions differ by one: workplace "2" is row 1, the position later given to
  // chooseWorkplace.
  std::vector<TWorkplace> table{workplaceRow("1", "Bar <b>", "1"), workplaceRow("2", "Terrace", "1")};
  QStringList chosen;
  QStringList ways;
  int pagesMade = 0;
};

TEST_F(SettingsFrameTest, TheLeadingButtonThemeAndDrawerFollowTheEditionAndWhereTheFrameOpened) {
  using Leading = SettingsScreenController::Leading;
  struct Case {
    bool fromLogin;
    AppInterface edition;
    AppBrightness brightness;
    Leading leading;
    // Null where the frame has no leading button; leave() must then call none of the three ways
    // out.
    const char* way;
    bool dark;
  };
  // Opening from sign-in leads back there. Inside the terminal the edition decides: quenda goes
  // back to the PIN, tovel opens its menu, and yorv and velmarpos have no button. Quenda is dark
  // even with the light brightness.
  for (const Case& c : std::vector<Case>{
           {true, AppInterface::velmarpos, AppBrightness::light, Leading::Back, "sign-in", false},
           {false, AppInterface::quenda, AppBrightness::light, Leading::Back, "pin", true},
           {false, AppInterface::tovel, AppBrightness::dark, Leading::Menu, "tovel", true},
           {false, AppInterface::yorv, AppBrightness::light, Leading::None, nullptr, false},
           {false, AppInterface::velmarpos, AppBrightness::light, Leading::None, nullptr, false}}) {
    ways.clear();
    SettingsScreenServices s = frameServices(QStringLiteral("1"));
    s.fromLogin = c.fromLogin;
    s.edition = editionFor(c.edition);
    s.brightness = c.brightness;
    SettingsScreenController frame(std::move(s));
    EXPECT_EQ(frame.leading(), c.leading);
    EXPECT_EQ(frame.dark(), c.dark);
    EXPECT_EQ(frame.drawerForEmployee(), !c.fromLogin);
    frame.leave();
    // Comparing the whole list catches a second way out as well as a wrong one.
    EXPECT_EQ(ways, c.way ? QStringList{QString::fromLatin1(c.way)} : QStringList{});
  }
  SettingsScreenController frame(frameServices(QStringLiteral("1")));
  EXPECT_FALSE(frame.showSignOut());
  // Sign-out appears with the account section and is read straight after the event, without a
  // wait.
  appearance->add(AppearanceSettingsLoad{AppearanceSettings::account});
  EXPECT_TRUE(frame.showSignOut());
}

TEST_F(SettingsFrameTest, TheWorkplaceChoiceDecidesWhichPagesShow) {
  {
    // This device's own workplace: no picker, the pages of it and its sales point.
    SettingsScreenController frame(frameServices(QStringLiteral("2")));
    run(frame.startFlow());
    EXPECT_EQ(frame.picker(), SettingsScreenController::Picker::Hidden);
    EXPECT_EQ(frame.wpid(), "2");
    // The sales point comes from the workplace's row in the table; only the workplace id was
    // passed in.
    EXPECT_EQ(frame.apid(), "1");
    EXPECT_EQ(frame.pageSource(), QUrl(QString::fromLatin1(kGeneralQml)));
    EXPECT_NE(frame.pageController(), nullptr);
    EXPECT_EQ(chosen, QStringList{"1/2"});
  }
  {
    // A stored workplace the table does not hold: the error and no pages.
    SettingsScreenController frame(frameServices(QStringLiteral("99")));
    run(frame.startFlow());
    EXPECT_EQ(frame.picker(), SettingsScreenController::Picker::Error);
    EXPECT_EQ(frame.pickerError(), "Workplace not found");
    EXPECT_FALSE(frame.hasWorkplace());
    EXPECT_EQ(frame.pageController(), nullptr);
  }
  // The first block left workplace 2 chosen in the shared machine. Without this the next frame
  // would take it over and show no list.
  appearance->add(AppearanceSettingsDispose{});
  chosen.clear();
  pagesMade = 0;
  // No workplace of its own: the list, and pages only after a choice.
  auto frame = std::make_unique<SettingsScreenController>(frameServices(QString()));
  auto window = std::make_unique<ScreenWindow>(kFrameQml, frame.get(), QSize(1024, 900));
  ScreenWindow& shown = *window;
  ASSERT_TRUE(shown.loaded());
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame->picker() == SettingsScreenController::Picker::List; }, 5000));
  EXPECT_TRUE(shown.shows(QStringLiteral("select_wpid")));
  // Nothing chosen yet: the kit's drop-down asks for a choice, at a width of
  // its own rather than the frame's.
  QQuickItem* picker = shown.item(QStringLiteral("select_wpid"));
  EXPECT_EQ(picker->property("hint").toString(), "Select Settings");
  EXPECT_EQ(picker->property("shownText").toString(), QString());
  EXPECT_LE(picker->width(), 480);
  EXPECT_EQ(frame->workplaceRows().size(), 2u);
  EXPECT_FALSE(frame->hasWorkplace());
  EXPECT_EQ(pagesMade, 0);
  // No section menu before a workplace is chosen.
  EXPECT_FALSE(shown.shows(QStringLiteral("settingsSections")));
  frame->chooseWorkplace(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown.shows(QStringLiteral("settingsSections")); }, 2000));
  // Choosing reports the workplace to the machine once; row 1 is workplace 2 of sales point 1.
  EXPECT_EQ(chosen, QStringList{"1/2"});
  EXPECT_EQ(frame->wpid(), "2");
  EXPECT_EQ(frame->workplaceIndex(), 1);
  EXPECT_EQ(pagesMade, 1);
  frame->chooseWorkplace(1);  // the same again changes nothing
  EXPECT_EQ(pagesMade, 1);
  // While the appearance state loads the picker is off.
  EXPECT_TRUE(frame->pickerEnabled());
  // A later frame keeps the workplace chosen while the application runs.
  window.reset();
  frame.reset();
  // The new frame is given no workplace of its own, so the "2" below can come only from the
  // machine that outlived the first frame.
  SettingsScreenController again(frameServices(QString()));
  run(again.startFlow());
  EXPECT_EQ(again.wpid(), "2");
}

TEST_F(SettingsFrameTest, TheSectionMenuListsEverySectionTheEditionOffersAndAChoiceWhileLoadingStopsTheLoad) {
  for (AppInterface edition : {AppInterface::velmarpos, AppInterface::quenda, AppInterface::tovel, AppInterface::yorv}) {
    SettingsScreenServices s = frameServices(QStringLiteral("1"));
    s.edition = editionFor(edition);
    SettingsScreenController frame(std::move(s));
    const bool yorv = edition == AppInterface::yorv;
    // The yorv edition has one section more, and it stands last, so the positions of the others
    // are not shifted by it.
    ASSERT_EQ(frame.sections()->rowCount(), yorv ? 14 : 13) << static_cast<int>(edition);
    const int sectionRole = frame.sections()->roleNames().key("section");
    const int last = frame.sections()->data(frame.sections()->index(frame.sections()->rowCount() - 1, 0), sectionRole).toInt();
    EXPECT_EQ(last, static_cast<int>(yorv ? AppearanceSettings::theme3 : AppearanceSettings::customer_screen));
  }

  // Over the terminal's own reads, a section's load waits on the clock.
  appearance = std::make_shared<AppearanceSettingsBloc>(appearanceMachineServices([this](QString key) { return pref(key); }));
  int generalReloads = 0;
  QStringList failures;
  // Taken after the machine is replaced, so this frame works on the new one and not on the bare
  // one from SetUp.
  SettingsScreenServices s = frameServices(QStringLiteral("1"));
  s.reloadGeneral = [&] { ++generalReloads; };
  s.showFailure = [&](QString text) { failures << text; };
  SettingsScreenController frame(std::move(s));
  run(frame.startFlow());
  const auto settle = [&] { ASSERT_TRUE(settleAppearance(*appearance, *clock)); };
  settle();
  // Turns a section into its place in the menu, which is what chooseSection and sectionIndex use.
  // The enum's own number may differ from it. Gives -1 when the edition does not offer the
  // section.
  const auto position = [&](AppearanceSettings section) {
    const int sectionRole = frame.sections()->roleNames().key("section");
    for (int i = 0; i < frame.sections()->rowCount(); ++i) {
      if (frame.sections()->data(frame.sections()->index(i, 0), sectionRole).toInt() == static_cast<int>(section))
        return i;
    }
    return -1;
  };
  // The same section picked again while it loads waits on; another one
  // stops that wait and loads, without a word in the snack bar.
  frame.chooseSection(position(AppearanceSettings::ai));
  // The clock has not moved yet, so the load is still pending when the next two choices arrive.
  ASSERT_TRUE(frame.pageLoading());
  frame.chooseSection(position(AppearanceSettings::ai));
  frame.chooseSection(position(AppearanceSettings::kds));
  settle();
  // One settle is enough: the abandoned load neither lands later nor turns the state into a
  // failure.
  EXPECT_EQ(appearance->state().screen, AppearanceSettings::kds);
  EXPECT_EQ(appearance->state().status, AppearanceSettingsStatus::completed);
  EXPECT_EQ(frame.sectionIndex(), position(AppearanceSettings::kds));
  EXPECT_TRUE(failures.isEmpty()) << failures.join(u'|').toStdString();
  // Entering other sections leaves the general settings alone; choosing the general section below
  // reloads them once.
  EXPECT_EQ(generalReloads, 0);
  frame.chooseSection(position(AppearanceSettings::general));
  settle();
  EXPECT_EQ(generalReloads, 1);
  EXPECT_EQ(frame.pageSource(), QUrl(QString::fromLatin1(kGeneralQml)));

  // A row that cannot be read: its text once in the snack bar, and the
  // general page, which the menu names.
  seed("bad", "interface.checkout", "not json", "1", "1");
  frame.chooseSection(position(AppearanceSettings::checkout));
  settle();
  ASSERT_EQ(appearance->state().status, AppearanceSettingsStatus::failure);
  // Guards the front() below, and also shows that one failed read is told once and not again with
  // later state changes.
  ASSERT_EQ(failures.size(), 1);
  EXPECT_EQ(failures.front(), *appearance->state().error);
  EXPECT_EQ(frame.pageSource(), QUrl(QString::fromLatin1(kGeneralQml)));
  EXPECT_EQ(frame.sectionIndex(), position(AppearanceSettings::general));

  // A refused write tells its text and leaves its section's page and menu
  // entry where they were.
  frame.chooseSection(position(AppearanceSettings::kds));
  settle();
  ASSERT_EQ(appearance->state().status, AppearanceSettingsStatus::completed);
  // Remembered so that the refused writes can be shown to build no page again.
  const int made = pagesMade;
  // Makes the server refuse updates from here on, until the handler is removed below.
  server.reply(QStringLiteral("/api/v1.9/update"), Json{{"error", "500"}, {"message", "refused"}}, 500);
  appearance->changeSetting(QStringLiteral("kds_theme"), QStringLiteral("dark"));
  settle();
  ASSERT_EQ(appearance->state().status, AppearanceSettingsStatus::failure);
  // One text from the unreadable row and one from this refused write.
  EXPECT_EQ(failures.size(), 2);
  // A second refusal like the first is told again.
  appearance->changeSetting(QStringLiteral("kds_theme"), QStringLiteral("light"));
  settle();
  server.removeHandler(QStringLiteral("/api/v1.9/update"));
  ASSERT_EQ(failures.size(), 3);
  // The same text twice in a row must not be dropped as already shown.
  EXPECT_EQ(failures[2], failures[1]);
  EXPECT_EQ(frame.sectionIndex(), position(AppearanceSettings::kds));
  EXPECT_NE(frame.pageSource(), QUrl(QString::fromLatin1(kGeneralQml)));
  EXPECT_EQ(pagesMade, made);
}

TEST_F(SettingsFrameTest, TheChoiceAndListDialogsDrawOverTheFrameAndAnswerTheirActions) {
  SettingsScreenController frame(frameServices(QStringLiteral("1")));
  ScreenWindow window(kFrameQml, &frame, QSize(1024, 900));
  ASSERT_TRUE(window.loaded());
  WindowDialogHost host(window);
  const auto tapRaised = [&](const QString& name) { return tapShown(window, name); };
  QStringList results;
  ASSERT_TRUE(host.raise(SettingsChoiceDialog::switchPicker(
      QStringLiteral("Required fields"), {2}, {QStringLiteral("Name"), QStringLiteral("Phone"), QStringLiteral("Email")},
      [&](QString text) { results << text; })));
  // The dialog's items appear some time after the raise, so the test waits for them before it
  // taps.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.raisedItem(QStringLiteral("settingsChoice")); }, 2000));
  EXPECT_EQ(window.raisedItem(QStringLiteral("settingsChoiceTitle"))->property("text").toString(), "Required fields");
  ASSERT_TRUE(tapRaised(QStringLiteral("settingsChoiceBox")));  // the first row: Name
  ASSERT_TRUE(tapRaised(QStringLiteral("settingsChoiceConfirm")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.raisedItem(QStringLiteral("settingsChoice")); }, 2000));
  // Position 2 was ticked from the start and Name, position 0, was added by the tap, hence "2,0".
  EXPECT_EQ(results, QStringList{"2,0"});

  ASSERT_TRUE(host.raise(std::make_shared<SettingsDelayDialog>(QStringLiteral("Delay of cooking"),
                                                               QStringList{"5", "10"},
                                                               [&](QString text) { results << text; })));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.raisedItem(QStringLiteral("settingsDelays")); }, 2000));
  EXPECT_TRUE(window.raisedItem(QStringLiteral("settingsDelayAdd")));
  ASSERT_TRUE(tapRaised(QStringLiteral("settingsDelayCancel")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.raisedItem(QStringLiteral("settingsDelays")); }, 2000));
  // The list still holds just the first dialog's answer, so the cancelled delays handed nothing
  // on.
  EXPECT_EQ(results, QStringList{"2,0"});

  auto text = std::make_shared<SettingsTextFieldDialog>(
      appearance, SettingsTextFieldDialog::Options{QStringLiteral("api_key"), QStringLiteral("API key"), {}, {}, false, true});
  ASSERT_TRUE(host.raise(text));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.raisedItem(QStringLiteral("settingsTextField")); }, 2000));
  EXPECT_EQ(window.raisedItem(QStringLiteral("settingsTextFieldTitle"))->property("text").toString(), "API key");
  ASSERT_TRUE(tapRaised(QStringLiteral("settingsTextFieldCancel")));
  EXPECT_FALSE(text->isOpen());

  // One value of a group: the current one marked, a tapped row handed on.
  results.clear();
  ASSERT_TRUE(host.raise(SettingsOneChoiceDialog::groupPicker(
      QStringLiteral("c7"), QStringLiteral("Group of items"), {QStringLiteral("Drinks"), QStringLiteral("Food")},
      {QStringLiteral("m1"), QStringLiteral("c7")}, [&](QString value) { results << value; })));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.raisedItem(QStringLiteral("settingsOneChoice")); }, 2000));
  EXPECT_EQ(window.raisedItem(QStringLiteral("settingsOneChoiceTitle"))->property("text").toString(), "Group of items");
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.raisedItem(QStringLiteral("settingsOneChoiceMark")); }, 2000))
      << "the current value is marked";
  ASSERT_TRUE(tapRaised(QStringLiteral("settingsOneChoiceRow")));  // the first row: Drinks
  ASSERT_TRUE(tapRaised(QStringLiteral("settingsOneChoiceConfirm")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.raisedItem(QStringLiteral("settingsOneChoice")); }, 2000));
  // The current value was "c7"; tapping the first row moved the choice to Drinks, whose value is
  // "m1".
  EXPECT_EQ(results, QStringList{"m1"});

  // A number is keyed on the calculator, whose confirm key saves what it shows.
  QString checked;
  auto columns = std::make_shared<SettingsTextFieldDialog>(
      appearance, SettingsTextFieldDialog::Options{QStringLiteral("menu_columns_number"), QStringLiteral("Columns"),
                                                   {.wholeNumber = true},
                                                   [&](const QString& typed) -> std::optional<QString> {
                                                     // Keeps what the dialog passes in and then refuses
                                                     // it, so the test sees the keyed text and the dialog
                                                     // stays open for the checks on its layout.
                                                     checked = typed;
                                                     return QStringLiteral("settingsControlsMoreThanZero");
                                                   }});
  ASSERT_TRUE(host.raise(columns));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.raisedItem(QStringLiteral("settingsTextFieldCalculator")); }, 2000));
  // The calculator replaces both the input field and the save button, so neither may be present.
  EXPECT_EQ(window.raisedItem(QStringLiteral("settingsTextFieldInput")), nullptr);
  EXPECT_EQ(window.raisedItem(QStringLiteral("settingsTextFieldSave")), nullptr);
  // Where each key sits on the screen, to see that a refusal moves none.
  const auto keyPlaces = [&] {
    QList<QPointF> places;
    for (const char* key : {"calculatorCell_digit1", "calculatorCell_digit5", "calculatorCell_confirm",
                            "settingsTextFieldCancel"}) {
      QQuickItem* item = window.raisedItem(QLatin1String(key));
      // Scene coordinates show a shift of the whole dialog too, which positions relative to a
      // parent would hide.
      places << (item ? item->mapToScene(QPointF(0, 0)) : QPointF(-1, -1));
    }
    return places;
  };
  const QList<QPointF> before = keyPlaces();
  ASSERT_TRUE(tapRaised(QStringLiteral("calculatorCell_digit1")));
  ASSERT_TRUE(tapRaised(QStringLiteral("calculatorCell_digit5")));
  ASSERT_TRUE(tapRaised(QStringLiteral("calculatorCell_confirm")));
  // The two digit keys were joined as typed, and the confirm key passed exactly that text to the
  // check.
  EXPECT_EQ(checked, "15");
  EXPECT_TRUE(columns->isOpen());
  // The check returned a key, and the dialog shows its English text.
  EXPECT_EQ(window.raisedItem(QStringLiteral("settingsTextFieldRefusal"))->property("text").toString(),
            "Allow only more than 0");
  // Gives the layout time to react to the refusal text; comparing at once could miss a late shift.
  QTest::qWait(20);
  EXPECT_EQ(keyPlaces(), before) << "the refusal moves no key under the finger";
  ASSERT_TRUE(tapRaised(QStringLiteral("settingsTextFieldCancel")));
  EXPECT_FALSE(columns->isOpen());
}

TEST_F(SettingsFrameTest, AChosenSearchPhraseOpensItsSectionAndTab) {
  SettingsScreenController frame(frameServices(QStringLiteral("1")));
  EXPECT_EQ(frame.suggestions(QStringLiteral("print")).mid(0, 2), (QStringList{"printouts", "printers"}));
  // Tab 1 is set beforehand to show that a phrase without a tab opens the hardware section but
  // leaves the tab alone, while the next phrase moves it to 2.
  tabs->add(HardwareTabsEvent{1});
  frame.searched(QStringLiteral("add devices"));
  EXPECT_EQ(appearance->state().screen, AppearanceSettings::hardware);
  EXPECT_EQ(frame.hardwareTab(), 1);
  frame.searched(QStringLiteral("fiscalize receipts after payment"));
  EXPECT_EQ(frame.hardwareTab(), 2);
  frame.searched(QStringLiteral("Merchant copy"));
  EXPECT_EQ(appearance->state().screen, AppearanceSettings::order);
}

}  // namespace

// The frame's list of sections follows a switch of language made on one of
// its pages.
TEST_F(SettingsFrameTest, TheSectionListFollowsALanguageSwitch) {
  SettingsScreenController controller(frameServices(QStringLiteral("1")));
  // The same model is kept across the switches, so the names have to change inside it; a replaced
  // model would not be seen here.
  QAbstractItemModel* sections = controller.sections();
  ASSERT_GT(sections->rowCount(), 0);
  const int nameRole = sections->roleNames().key("name");
  const QString english = sections->data(sections->index(0, 0), nameRole).toString();
  EXPECT_EQ(english,
            AppLocalizations::instance().format(appearanceSettingsNameKey(AppearanceSettings::general), {}));
  for (const char* language : {"es", "ru"}) {
    AppLocalizations::instance().load(QString::fromLatin1(language));
    // Read straight after the load, with no event processing between, so the name must already be
    // in the new language.
    const QString shown = sections->data(sections->index(0, 0), nameRole).toString();
    EXPECT_EQ(shown,
              AppLocalizations::instance().format(appearanceSettingsNameKey(AppearanceSettings::general), {}))
        << language;
    // Guards against a translation that equals the English name, which the comparison above would
    // accept.
    EXPECT_NE(shown, english) << language;
  }
  // Restores the language shared with the tests that follow.
  AppLocalizations::instance().load(QStringLiteral("en"));
}
