/*
 * Covers the kitchen display and order-ready sections of the appearance settings, first as pure
 * rules on stored texts, then as pages over a real settings bloc. In the page tests a change goes
 * from a switch or dialog through the controller to the bloc, which writes the section to the
 * local database and to the simulated back office; written() and local() read those two ends.
 * open() has to run before a test touches page, and settle() before it reads what was stored.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "app/registry/service_registry.h"
#include "display/screen_window.h"
#include "core/l10n/app_localizations.h"
#include "display/kitchen/kitchen_quick_settings.h"
#include "display/settings/appearance/kitchen_section.h"
#include "display/settings/appearance/setting_dialogs.h"
#include "domain/settings/appearance_settings_bloc.h"
#include "domain/settings/order_ready_screen_utils.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"
#include "support/appearance_machine.h"
#include "support/order_settings_store.h"
#include "support/registered_terminal.h"

namespace {

using Section = AppearanceSettings;

TEST(KitchenSectionRulesTest, IntervalsOpenOnTheirSecondsAndStoreTwoHourDigits) {
  struct Case {
    const char* stored;
    qint64 seconds;
  };
  // Each part is read on its own and one that is no number counts as 0, so "12:x:30" gives 12 *
  // 3600 + 30 = 43230. A lone "7" is taken as hours, 7 * 3600 = 25200.
  for (const Case& c : std::vector<Case>{{"00:05:00", 300}, {"01:02:03", 3723}, {"12:x:30", 43230}, {"7", 25200},
                                         {"", 0}, {"a:b:c", 0}}) {
    EXPECT_EQ(KitchenSection::intervalSeconds(QString::fromLatin1(c.stored)), c.seconds) << c.stored;
  }
  struct Picked {
    qint64 seconds;
    const char* text;
  };
  // Every part is padded to two digits, the hours too: 9 * 3600 becomes "09:00:00", not "9:00:00".
  for (const Picked& c : std::vector<Picked>{{90, "00:01:30"}, {9 * 3600, "09:00:00"}, {12 * 3600, "12:00:00"},
                                             {23 * 3600 + 59 * 60 + 59, "23:59:59"}}) {
    EXPECT_EQ(KitchenSection::intervalText(c.seconds), c.text) << c.seconds;
  }
  // What the picker's wheels hold is what OK stores; only OK stores.
  QStringList stored;
  KitchenIntervalDialog sheet(QStringLiteral("Second Color After"), 300, [&](QString t) { stored << t; });
  EXPECT_EQ(sheet.minutes(), 5);
  // The wheels are set to these values, not moved by them: the sheet opened on 5 minutes, and
  // after turn(0, 1, 30) it stores 1 minute 30.
  sheet.turn(0, 1, 30);
  sheet.confirm();
  EXPECT_EQ(stored, QStringList{"00:01:30"});
  KitchenIntervalDialog closed(QString(), 300, [&](QString t) { stored << t; });
  closed.turn(9, 0, 0);
  closed.cancel();
  // The count is still 1 from the first sheet, so the cancelled one has stored nothing.
  EXPECT_EQ(stored.size(), 1);
}

TEST(KitchenSectionRulesTest, StoredListsPreselectOnlyWhatTheyName) {
  // The list is read entry by entry, and a number with no order type (99) or a text that is no
  // number (x) is dropped without losing its neighbours.
  EXPECT_EQ(KitchenSection::orderTypesOf(QStringLiteral("3,99")), std::vector<DOrderType>{DOrderType::togo});
  EXPECT_EQ(KitchenSection::orderTypesOf(QStringLiteral("x,1")), std::vector<DOrderType>{DOrderType::tableService});
  EXPECT_TRUE(KitchenSection::orderTypesOf(QString()).empty());
  EXPECT_TRUE(KitchenSection::orderTypesOf(QStringLiteral("0")).empty());  // all types is never offered

  // The ids are unlike the positions on purpose of the check: position 0 has id 41 and position 1
  // has id 7, so mixing up the two would show.
  std::vector<SPrinter> printers(2);
  printers[0].id = QStringLiteral("41");
  printers[0].name = QStringLiteral("Bar");
  printers[1].id = QStringLiteral("7");
  printers[1].name = QStringLiteral("Kitchen");
  // The picker speaks in positions and the row stores ids. The ids come out in the order of the
  // positions given, so "1,0" becomes "7,41".
  EXPECT_EQ(KitchenSection::printerIds(QStringLiteral("1"), printers), "7");
  EXPECT_EQ(KitchenSection::printerIds(QStringLiteral("1,0"), printers), "7,41");
  EXPECT_EQ(KitchenSection::printerIds(QString(), printers), "");
  // The way back from ids to positions leaves out an id that no printer has, such as 99.
  EXPECT_EQ(KitchenSection::printerPositions(QStringLiteral("7,99"), printers), std::vector<int>{1});
  EXPECT_TRUE(KitchenSection::printerPositions(QString(), printers).empty());

  const QStringList sounds = KitchenSection::soundNames();
  ASSERT_EQ(sounds.size(), 9);
  EXPECT_EQ(sounds.front(), "notification1");
  EXPECT_EQ(sounds.back(), "notification9");
}

TEST(KitchenSectionRulesTest, AValueItsOptionCannotHoldShowsTheDefaultForCorrection) {
  const Json defaults = appearanceSettingsDefaults(Section::kds);
  // An unknown key gives an empty option and no failure here, so a misspelt key shows up only in
  // the comparisons below.
  const auto option = [](const char* key) {
    for (const KitchenSection::Option& o : KitchenSection::kitchenOptions())
      if (QLatin1String(o.key) == QLatin1String(key)) return o;
    return KitchenSection::Option{};
  };
  struct Case {
    const char* key;
    const char* stored;
    const char* shown;
    bool corrected;
  };
  // A colour that is no hex value and an interval that is no time fall back to the section's
  // default and are marked as corrected. A valid value is kept, and so is an empty sms_text, since
  // free text may be empty.
  for (const Case& c : std::vector<Case>{{"first_color", "#112233", "#112233", false},
                                         {"first_color", "green", "#DCE775", true},
                                         {"second_interval", "5 min", "00:05:00", true},
                                         {"second_interval", "00:07:00", "00:07:00", false},
                                         {"sms_text", "", "", false}}) {
    // Each case starts again from the defaults, so only the one key differs.
    Json section = defaults;
    section[c.key] = c.stored;
    const KitchenSection::Shown shown = KitchenSection::shownValue(option(c.key), section, defaults);
    EXPECT_EQ(shown.text, c.shown) << c.key << " " << c.stored;
    EXPECT_EQ(shown.corrected, c.corrected) << c.key << " " << c.stored;
  }
  EXPECT_EQ(KitchenSection::kitchenOptions().size(), 18u);
  EXPECT_EQ(KitchenSection::orderReadyOptions().size(), 7u);
  // A default is needed for each option, because that is what shownValue falls back to.
  for (const KitchenSection::Option& o : KitchenSection::kitchenOptions()) EXPECT_TRUE(defaults.contains(o.key)) << o.key;
  const Json ready = appearanceSettingsDefaults(Section::orderready);
  for (const KitchenSection::Option& o : KitchenSection::orderReadyOptions()) EXPECT_TRUE(ready.contains(o.key)) << o.key;
}

// Stands in for the window's dialog host: it displays nothing and keeps each dialog alive in
// raised, so that a test can work it as a user would.
class KitchenSectionDialogs : public KitDialogHost {
 public:
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    raised.push_back(std::move(dialog));
    return true;
  }
  // Gives the newest dialog if it is of type D, otherwise null; an older dialog of that type under
  // a newer one is not found.
  template <typename D>
  std::shared_ptr<D> last() const {
    return raised.empty() ? nullptr : std::dynamic_pointer_cast<D>(raised.back());
  }
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

// The two pages over the appearance machine of the demo terminal (sales
// point 1, workplace 1), its writes reaching the simulated back office.
class KitchenSectionPageTest : public RegisteredTerminal {
 protected:
  // The base class goes first because the account and the registered services used below come from
  // it. The interface rows are then removed, so a section is not shaped by rows the back office
  // held before the test.
  void SetUp() override {
    RegisteredTerminal::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    account->removeRows(QStringLiteral("c_base_config"), QStringLiteral("key_name LIKE 'interface.%'"));
    AppearanceSettingsBloc::Services s = appearanceMachineServices([this](QString key) { return pref(key); });
    // The bloc gets board's own reading of the settings as a hook, which is how a stored change
    // can reach board without a restart.
    s.orderReadyOptions = [this]() -> QCoro::Task<> { co_await board.init(sl<GetLocalSettings>()); };
    bloc = std::make_shared<AppearanceSettingsBloc>(std::move(s));
  }
  // The page goes before the bloc it works on, and both go before the base class takes down the
  // terminal under them.
  void TearDown() override {
    page.reset();
    bloc.reset();
    RegisteredTerminal::TearDown();
  }

  // A failed assertion here ends only settle(), not the test that called it. The short wait after
  // the bloc is done lets the event loop deliver what is still queued.
  void settle() {
    ASSERT_TRUE(settleAppearance(*bloc, *clock));
    QTest::qWait(10);
  }
  void open(Section section) {
    // The workplace has to be settled before the section is loaded, since the section is read for
    // the chosen workplace.
    bloc->add(AppearanceSettingsChoosedWorkplace{QStringLiteral("1"), QStringLiteral("1")});
    settle();
    bloc->add(AppearanceSettingsLoad{section});
    settle();
    KitchenSectionServices s;
    s.bloc = bloc;
    // The services keep a pointer to the option list, which works because both functions return a
    // reference and not a temporary.
    s.options = section == Section::kds ? &KitchenSection::kitchenOptions() : &KitchenSection::orderReadyOptions();
    s.defaults = appearanceSettingsDefaults(section);
    s.dialogHost = [this]() -> KitDialogHost* { return &dialogs; };
    s.printers = [this]() -> QCoro::Task<std::vector<SPrinter>> {
      co_return std::vector<SPrinter>(printers);  // a copy: the list stays for the next opening
    };
    page = std::make_unique<KitchenSectionController>(std::move(s));
    // Requests made while opening are forgotten, so written() counts only what the test itself
    // causes.
    server.clearRequests();
  }
  // Finds a row by its key, so that the tests do not depend on the order of the rows. An unknown
  // key is reported as a failure and gives -1, which is no valid index.
  int at(const char* key) const {
    const auto& rows = page->rowList();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].key == QLatin1String(key)) return static_cast<int>(i);
    ADD_FAILURE() << key;
    return -1;
  }
  // The objects the back office was sent for `row`, in order.
  std::vector<Json> written(const char* row) const {
    std::vector<Json> objects;
    for (const RecordedRequest& r : server.requestsTo(QStringLiteral("/api/v1.9/update"))) {
      const Json doc = r.json();
      // The row may sit at any depth of the request, so the search goes down through objects and
      // arrays; std::function lets the lambda call itself. It stops at an object whose key_name
      // matches and parses the text in key_value, so one request can add several objects.
      std::function<void(const Json&)> find = [&](const Json& j) {
        if (j.is_object() && j.contains("key_name") && j.value("key_name", Json()) == row)
          objects.push_back(json::parseOrNull(json::text(j, "key_value")));
        else if (j.is_object() || j.is_array())
          for (const auto& item : j.items()) find(item.value());
      };
      find(doc);
    }
    return objects;
  }
  // Reads the terminal's own copy of the row, not the back office's. The result is used without a
  // check, so the row must have been stored before.
  Json local(const char* row) {
    return json::parseOrNull(run(sl<GetLocalSettings>()->getSettingByNameConfig(QString::fromLatin1(row)))->keyValue);
  }

  std::shared_ptr<AppearanceSettingsBloc> bloc;
  std::unique_ptr<KitchenSectionController> page;
  KitchenSectionDialogs dialogs;
  // Copied each time a printer picker asks for it, so a test fills it before it opens the picker.
  std::vector<SPrinter> printers;
  OrderReadyScreenUtils board;
};

TEST_F(KitchenSectionPageTest, ASwitchStoresOnlyItsOwnKeyAndMovesAtOnce) {
  open(Section::kds);
  // The whole section is kept from before the tap, because the write sends the whole object: the
  // comparison fails if any key other than is_send_sms changes.
  const Json before = bloc->sectionObject();
  ASSERT_EQ(page->rowList().size(), 18u);
  const int sms = at("is_send_sms");
  EXPECT_FALSE(page->rowList()[sms].on);
  page->toggle(sms, true);
  // No settle() may come before this line, or it would no longer show that the row moves ahead of
  // the write.
  EXPECT_TRUE(page->rowList()[sms].on);  // before the write is done
  settle();
  const std::vector<Json> objects = written("interface.kds");
  ASSERT_EQ(objects.size(), 1u);
  Json expected = before;
  expected["is_send_sms"] = "1";
  EXPECT_EQ(objects[0], expected);
  EXPECT_EQ(local("interface.kds")["is_send_sms"], "1");
  EXPECT_TRUE(page->rowList()[sms].on);
}

TEST_F(KitchenSectionPageTest, PickersStoreWhatWasConfirmedAndReopenOnIt) {
  printers.resize(2);
  printers[0].id = QStringLiteral("21");
  printers[0].name = QStringLiteral("Bar");
  printers[1].id = QStringLiteral("22");
  printers[1].name = QStringLiteral("Kitchen");
  open(Section::kds);

  ASSERT_EQ(page->rowList().size(), 18u);
  page->open(at("subdivision_types"));
  // The printers are fetched by a coroutine before the dialog can be raised, so the test waits for
  // it. The order types further down need no fetch and their dialog is there at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.last<SettingsChoiceDialog>() != nullptr; }, 2000));
  auto picker = dialogs.last<SettingsChoiceDialog>();
  ASSERT_EQ(picker->rowList().size(), 2u);
  EXPECT_EQ(picker->rowList()[1].label, "Kitchen");
  // Row 1 is Kitchen, whose id is 22, and the id is what gets stored.
  picker->toggle(1);
  picker->confirm();
  settle();
  EXPECT_EQ(local("interface.kds")["subdivision_types"], "22");
  // Without this the wait below would find the first dialog, still in the list, and the test would
  // check its old ticks.
  dialogs.raised.clear();
  page->open(at("subdivision_types"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.last<SettingsChoiceDialog>() != nullptr; }, 2000));
  const std::vector<SettingsChoiceRow> reopened = dialogs.last<SettingsChoiceDialog>()->rowList();
  ASSERT_EQ(reopened.size(), 2u);
  EXPECT_FALSE(reopened[0].ticked);
  EXPECT_TRUE(reopened[1].ticked);

  // A stored "3,99" opens the order types on To Go alone.
  bloc->changeSetting(QStringLiteral("order_types"), QStringLiteral("3,99"));
  settle();
  page->open(at("order_types"));
  auto kinds = dialogs.last<SettingsChoiceDialog>();
  ASSERT_TRUE(kinds);
  // The rows stand in the same order as the selectable types, so the index of one serves for the
  // other.
  const std::vector<DOrderType> offered = SettingControls::selectableOrderTypes();
  ASSERT_EQ(kinds->rowList().size(), offered.size());
  for (std::size_t i = 0; i < offered.size(); ++i)
    EXPECT_EQ(kinds->rowList()[i].ticked, offered[i] == DOrderType::togo) << i;

  // The interval sheet opens on the stored limit and stores two hour digits.
  page->open(at("fourth_interval"));
  auto sheet = dialogs.last<KitchenIntervalDialog>();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->minutes(), 20);
  // All three wheels are set, so the 20 minutes are gone and the result is "09:00:00", not
  // "09:20:00".
  sheet->turn(9, 0, 0);
  sheet->confirm();
  settle();
  EXPECT_EQ(local("interface.kds")["fourth_interval"], "09:00:00");
  EXPECT_EQ(page->rowList()[at("fourth_interval")].subtitle, "09:00:00");
}

TEST_F(KitchenSectionPageTest, TheOrderReadyRowFollowsItsSwitchAndItsSelector) {
  // A stored row without order types.
  seedSettingRow(*account, "or1", "interface.orderready",
                 R"({"background_in_progress_color":"#FFA500","background_in_progress_box_color":"#f3b84c",)"
                 R"("background_done_color":"#355E3B","background_done_box_color":"#90ee90",)"
                 R"("text_to_speak":"Hi","show_in_drawer":"0"})",
                 "1", "1");
  // Board is read once by hand to get its starting value from the seeded row; "0" there means not
  // in the drawer.
  run(board.init(sl<GetLocalSettings>()));
  EXPECT_FALSE(board.showInDrawer());
  open(Section::orderready);
  ASSERT_EQ(page->rowList().size(), 7u);
  EXPECT_EQ(page->rowList()[0].subtitle, "#FFA500");

  page->open(at("order_types"));
  auto kinds = dialogs.last<SettingsChoiceDialog>();
  ASSERT_TRUE(kinds);
  for (const SettingsChoiceRow& row : kinds->rowList()) EXPECT_FALSE(row.ticked);
  // Cancel sends nothing, while the confirm that follows writes even with nothing ticked and
  // stores an empty text for the key the row lacked.
  kinds->cancel();
  settle();
  EXPECT_TRUE(written("interface.orderready").empty());
  page->open(at("order_types"));
  dialogs.last<SettingsChoiceDialog>()->confirm();
  settle();
  ASSERT_EQ(written("interface.orderready").size(), 1u);
  EXPECT_EQ(local("interface.orderready")["order_types"], "");

  // Taken after that confirm, so it already holds the empty order_types and the final comparison
  // expects it.
  const Json before = bloc->sectionObject();
  page->toggle(at("show_in_drawer"), true);
  settle();
  EXPECT_TRUE(board.showInDrawer());  // the drawer follows without a restart
  page->toggle(at("show_in_drawer"), false);
  settle();
  EXPECT_FALSE(board.showInDrawer());
  const std::vector<Json> objects = written("interface.orderready");
  // One write from the confirmed dialog and one from each of the two switch moves; requests have
  // not been cleared since open().
  ASSERT_EQ(objects.size(), 3u);
  Json expected = before;
  expected["show_in_drawer"] = "0";
  EXPECT_EQ(objects.back(), expected);
}

// The kitchen display's own quick settings write the same row: the open
// section reads it again once it is stored, and another open section stays.
TEST_F(KitchenSectionPageTest, TheQuickSettingsOfTheDisplayReloadTheOpenKitchenSection) {
  open(Section::kds);
  KitchenQuickSettingsServices q;
  // Each callback looks its use case up once and keeps it, so the dialog works on the same local
  // database and back office as the open page.
  q.storedRow = [u = sl<GetLocalSettings>()] { return u->getSettingByNameConfig(QStringLiteral("interface.kds")); };
  q.printers = [u = sl<GetLocalPrinters>()] { return u->handle(); };
  q.create = [u = sl<ScopedSettingWrite>()](QString key, QString value) { return u->handle(key, value); };
  q.update = [u = sl<SettingRowChange>()](Json columns, QString id) { return u->handle(columns, id); };
  q.pull = [u = sl<SyncTable>()](QString table) { return u->handle(table); };
  // This is the only link from the quick settings to the bloc: it names the kitchen section, and
  // the bloc reloads only if that one is open.
  q.stored = [this] { bloc->reloadIfOpen(Section::kds); };
  const KitchenQuickSettingsLists lists = run(KitchenQuickSettingsDialog::read(q, QString()));
  ASSERT_TRUE(run(KitchenQuickSettingsDialog::save(q, lists, {DOrderType::togo}, lists.chosenPrinters)));
  settle();
  // The value is read from the bloc and not from the database, so it proves the reload; "3" is the
  // stored number of togo.
  EXPECT_EQ(json::text(bloc->sectionObject(), "order_types"), "3");

  // With the order-ready section open, the same save reloads nothing.
  bloc->add(AppearanceSettingsLoad{Section::orderready});
  settle();
  // The full state is compared, so even a passing reload that left a trace in it would be noticed.
  // The save uses another order type, delivery, so that the stored row does change.
  const AppearanceSettingsState before = bloc->state();
  const KitchenQuickSettingsLists again = run(KitchenQuickSettingsDialog::read(q, QString()));
  ASSERT_TRUE(run(KitchenQuickSettingsDialog::save(q, again, {DOrderType::delivery}, again.chosenPrinters)));
  settle();
  EXPECT_EQ(bloc->state(), before);
}

// The two pages as laid out: every option a row in the section's order,
// the stored text under its title, in both orientations; a tap on a row's
// switch reaches the stored row.
TEST_F(KitchenSectionPageTest, BothPagesLayOutTheirRowsAndASwitchTapReachesTheRow) {
  struct PageCase {
    Section section;
    const char* qml;
    const char* list;
    int rows;
    const char* switchKey;
    const char* row;
  };
  const PageCase pages[] = {
      {Section::kds, "qrc:/qt/qml/Velmar/Display/Settings/SettingsAppearanceKitchen.qml",
       "appearance_kds_list_view_key", 18, "is_send_sms", "interface.kds"},
      {Section::orderready, "qrc:/qt/qml/Velmar/Display/Settings/SettingsAppearanceOrderReady.qml",
       "appearance_orderready_list_view_key", 7, "show_in_drawer", "interface.orderready"},
  };
  for (const PageCase& c : pages) {
    // Both sizes run on the same stored rows, so the second pass finds the switch where the first
    // one left it.
    for (const QSize size : {QSize(1280, 800), QSize(1080, 1920)}) {
      SCOPED_TRACE(std::string(c.row) + " " + std::to_string(size.width()));
      open(c.section);
      // The window works on the current page and is destroyed at the end of the pass, before the
      // next open() replaces that page.
      ScreenWindow window(c.qml, page.get(), size);
      ASSERT_TRUE(window.loaded());
      QQuickItem* list = window.item(QString::fromLatin1(c.list));
      ASSERT_TRUE(list);
      EXPECT_EQ(list->property("count").toInt(), c.rows);
      // The first row of each section is a colour: its stored text and its swatch.
      QQuickItem* first = window.row(QString::fromLatin1(c.list), 0);
      ASSERT_TRUE(first);
      const QString key = page->rowList()[0].key;
      QQuickItem* subtitle = ScreenWindow::child(first, QStringLiteral("kitchenSectionSubtitle_") + key);
      ASSERT_TRUE(subtitle);
      EXPECT_EQ(subtitle->property("text").toString(), page->rowList()[0].subtitle);
      EXPECT_TRUE(subtitle->property("text").toString().startsWith(u'#'));
      EXPECT_TRUE(ScreenWindow::child(first, QStringLiteral("kitchenSectionSwatch_") + key)->isVisible());

      // The new variable hides the method of the same name already in its own initializer, so
      // this-> is needed to reach the method.
      const int at = this->at(c.switchKey);
      // The start value is read and not assumed, because it differs from pass to pass: a switch
      // that the first pass turned on is turned off by the second.
      const bool before = page->rowList()[at].on;
      QQuickItem* row = window.row(QString::fromLatin1(c.list), at);
      ASSERT_TRUE(row);
      QQuickItem* toggle = ScreenWindow::child(row, QStringLiteral("kitchenSectionSwitch_") + QLatin1String(c.switchKey));
      ASSERT_TRUE(toggle && toggle->isVisible());
      // The right edge of the switch in window coordinates must not pass the window's width, or
      // part of it would be cut off in the narrower layout.
      EXPECT_LE(toggle->mapToScene(QPointF(toggle->width(), 0)).x(), size.width());
      window.tap(toggle);
      settle();
      EXPECT_EQ(json::text(local(c.row), c.switchKey), before ? "0" : "1");
      EXPECT_TRUE(window.loaded());
    }
  }
}

}  // namespace
