/*
 * Checks the setting holders reached through AppSettings: a test stores rows or preferences, runs
 * a holder's init() and compares what the holder then returns with what it asked the back office
 * to create or pull. The holders are shared by the whole process, so the fixture puts them back to
 * their first values both before and after a test. The back office is replaced by a recorder that
 * writes no rows, and reported errors go to a recording sink. Tests that need a stored setting add
 * its row themselves and run init() again, because a holder changes only when it is initialised or
 * set.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "app/registry/app_settings.h"
#include "app/registry/register_setting_holders.h"
#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/formats/icu_date_format.h"
#include "core/formats/mask_input_formatter.h"
#include "core/money/decimal_extension.h"
#include "core/money/money_settings.h"
#include "data/models/order_utils.h"
#include "domain/settings/address_utils.h"
#include "domain/settings/currency_utils.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/decimal_digits_utils.h"
#include "domain/settings/device_utils.h"
#include "domain/settings/drawer_info.h"
#include "domain/settings/exit_to_pin_utils.h"
#include "domain/settings/inactivity_timer_utils.h"
#include "domain/settings/interface_settings.h"
#include "domain/settings/order_info.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/settings/reports_utils.h"
#include "domain/settings/setting_access.h"
#include "domain/settings/setting_holders_init.h"
#include "domain/settings/settings_info.h"
#include "domain/settings/sync_notifications_utils.h"
#include "domain/settings/time_format_utils.h"
#include "domain/settings/tips_utils.h"
#include "domain/settings/tovel_goods_util.h"
#include "support/signed_in_terminal.h"

namespace {

// The back office as the holders see it: records what they create, update
// and pull.
struct RecordingBackOffice {
  QList<QPair<QString, QString>> created;
  QList<CBaseConfig> updated;
  int pulls = 0;

  // The lambdas keep a pointer to this recorder, so it must outlive the installed services. They
  // are plain functions that return the member coroutine, not coroutines themselves: the suspended
  // work then depends on the recorder and its own parameter copies, not on the lambda's captures.
  SettingAccess::BackOffice services() {
    SettingAccess::BackOffice s;
    s.createSetting = [this](QString key, QString value) -> QCoro::Task<> { return create(key, value); };
    s.updateSetting = [this](CBaseConfig row) -> QCoro::Task<> { return update(row); };
    s.pullBaseConfig = [this]() -> QCoro::Task<> { return pull(); };
    return s;
  }
  // Notes the request and completes at once. No row reaches the local database, so an init() that
  // finds nothing stored would still find nothing the next time.
  QCoro::Task<> create(QString key, QString value) {
    created.append({key, value});
    co_return;
  }
  QCoro::Task<> update(CBaseConfig row) {
    updated.append(row);
    co_return;
  }
  // Only counts; nothing is fetched, so the local rows are the same before and after a pull.
  QCoro::Task<> pull() {
    ++pulls;
    co_return;
  }
};

class RecordingSink : public ExceptionUtils::Sink {
 public:
  // Keeps the full text of the error, since the tests search it for the message and for the class
  // and method names. The other two arguments are ignored.
  QCoro::Task<> record(RuntimeException error, QString, LogOptions) override {
    reports << error.toString();
    co_return;
  }
  // Dropped, so that reports holds only what came through record().
  void statusError(const QString&) override {}
  QStringList reports;
};

// Brings the shared state back to what a fresh process holds. A holder added to AppSettings and
// changed by a test belongs here too, or its value leaks into the tests that follow.
void resetHolders() {
  AppSettings::dateFormat() = DateFormatUtils{};
  AppSettings::timeFormat() = TimeFormatUtils{};
  AppSettings::currency() = CurrencyUtils{};
  AppSettings::phoneFormat() = PhoneFormatUtils{};
  AppSettings::decimalDigits() = DecimalDigitsUtils{};
  AppSettings::interfaceSettings() = InterfaceSettings{};
  // Comes after the digits and interface holders were both replaced: an assignment made later
  // would overwrite whatever this call set up on them.
  AppSettings::connectDigitsToInterface();
  AppSettings::tovelGoods() = TovelGoodsUtil{};
  AppSettings::tips().setTipsEnabled(false);
  AppSettings::inactivityTimer() = InactivityTimerUtils{};
  AppSettings::exitToPin() = ExitToPinUtils{};
  AppSettings::reports() = ReportsUtils{};
  AppSettings::address() = AddressUtils{};
  AppSettings::device() = DeviceUtils{};
  AppSettings::orderInfo() = OrderInfo{};
  // The factor lives in OrderUtils, outside the OrderInfo replaced above, and SettingsInfo::init()
  // writes both, so both are reset.
  OrderUtils::setPriceIncreaseFactor(1.0);
  AppSettings::orderInterface().setMenuColumnsNumber(Json(2));
  // Both flags are cleared, as a test may leave the drawer marked as server or client.
  AppSettings::drawer().isServer = AppSettings::drawer().isClient = false;
  MoneySettings::current() = MoneySettings{};
}

class SettingHoldersTest : public SignedInTerminal {
 protected:
  // The base class goes first. The holders are reset before the recorder is installed, so the
  // recorder starts empty for the test body.
  void SetUp() override {
    SignedInTerminal::SetUp();
    resetHolders();
    SettingAccess::installBackOffice(backOffice.services());
    ExceptionUtils::setSink(sink);
  }
  // Undoes SetUp in reverse. The sink and the services must go while the fixture still exists,
  // because the installed lambdas point into backOffice, which is destroyed after this method.
  void TearDown() override {
    ExceptionUtils::setSink(nullptr);
    SettingAccess::installBackOffice({});
    resetHolders();
    SignedInTerminal::TearDown();
  }
  // A setting of this sales point made on another workplace.
  void salesPointSetting(const QString& key, const QString& value) { addSetting(key, value, "7", "99"); }
  // Builds the expected list of exactly one request. Comparing it with backOffice.created
  // therefore also proves that nothing else was created.
  QList<QPair<QString, QString>> created(const QString& key, const QString& value) { return {{key, value}}; }

  RecordingBackOffice backOffice;
  // Shared with ExceptionUtils while a test runs; the fixture keeps its own pointer to read the
  // reports.
  std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
};

// Day and month differ, and the hour is past noon, so a swapped order (03/05 against 05.03) or a
// wrong clock (02:05 PM against 14:05) shows up in the text.
const QDateTime kAfternoon(QDate(2024, 3, 5), QTime(14, 5));

// The holder has two different starting points: MM/dd/yyyy before init(), and dd.MM.yyyy once
// init() finds no row and creates one. The formatter is checked beside the pattern because it has
// to follow the change.
TEST_F(SettingHoldersTest, DateFormatCreatesTheMissingSettingAndHoldsIt) {
  EXPECT_EQ(AppSettings::dateFormat().dateFormat(), "MM/dd/yyyy");
  EXPECT_EQ(AppSettings::dateFormat().dateFormatter().format(kAfternoon), "03/05/2024");
  run(AppSettings::dateFormat().init());
  EXPECT_EQ(backOffice.created, created("dateFormat", "dd.MM.yyyy"));
  EXPECT_EQ(backOffice.pulls, 1);
  EXPECT_EQ(AppSettings::dateFormat().dateFormat(), "dd.MM.yyyy");
  EXPECT_EQ(AppSettings::dateFormat().dateFormatter().format(kAfternoon), "05.03.2024");

  // A stored row wins over the value held so far. The text 0 is not used as a pattern but gives
  // MM/dd/yyyy, and since a row was found the number of creates stays at one.
  salesPointSetting("dateFormat", "0");
  run(AppSettings::dateFormat().init());
  EXPECT_EQ(AppSettings::dateFormat().dateFormat(), "MM/dd/yyyy");
  EXPECT_EQ(backOffice.created.size(), 1);
}

// Without a row, init() moves the holder from the 12-hour pattern to HH:mm and asks for that
// setting to be created, so the same moment changes from 02:05 PM to 14:05.
TEST_F(SettingHoldersTest, TimeFormatIsAnIcuPattern) {
  EXPECT_EQ(AppSettings::timeFormat().timeFormat(), "hh:mm a");
  EXPECT_EQ(AppSettings::timeFormat().timeFormatter().format(kAfternoon), "02:05 PM");
  run(AppSettings::timeFormat().init());
  EXPECT_EQ(backOffice.created, created("timeFormat", "HH:mm"));
  EXPECT_EQ(AppSettings::timeFormat().timeFormatter().format(kAfternoon), "14:05");
}

// Before a PIN sign-in the clock follows the stored setting; nothing is
// created for it, and without one the first pattern stays.
TEST_F(SettingHoldersTest, TheStoredTimeFormatIsTakenBeforeTheSignInWithoutCreatingOne) {
  run(AppSettings::loadStoredDateAndTimeFormats());
  EXPECT_EQ(AppSettings::timeFormat().timeFormat(), "hh:mm a");
  EXPECT_TRUE(backOffice.created.isEmpty());
  salesPointSetting("timeFormat", "HH:mm");
  run(AppSettings::loadStoredDateAndTimeFormats());
  EXPECT_EQ(AppSettings::timeFormat().timeFormatter().format(kAfternoon), "14:05");
  EXPECT_TRUE(backOffice.created.isEmpty());
  // Neither pass pulled, so the pattern came from the row already in the local database.
  EXPECT_EQ(backOffice.pulls, 0);
}

// The expected creates are in the order of the two init() calls, since the recorder appends.
// Before them the holders show the dollar sign and the +1 mask.
TEST_F(SettingHoldersTest, CurrencyAndPhoneMask) {
  EXPECT_EQ(AppSettings::currency().currency(), "$");
  EXPECT_EQ(AppSettings::phoneFormat().format(), "+1 ### ### ####");
  run(AppSettings::currency().init());
  run(AppSettings::phoneFormat().init());
  EXPECT_EQ(backOffice.created,
            (QList<QPair<QString, QString>>{{"currency.symbol", "₸"}, {"phone_format", "+7 ### ### ## ##"}}));
  EXPECT_EQ(AppSettings::currency().currency(), "₸");
  // The money text takes its mark from the currency holder: 5 becomes the held sign, a space and
  // the amount with two digits.
  EXPECT_EQ(DecimalExtension::correctWithMark(5), "₸ 5.00");
  EXPECT_EQ(AppSettings::phoneFormat().localizaedPhoneFormatter()->mask(), "+7 ### ### ## ##");

  salesPointSetting("currency.symbol", "€");
  // The second init() finds a row and replaces the tenge sign held from the first one.
  run(AppSettings::currency().init());
  EXPECT_EQ(AppSettings::currency().currency(), "€");
}

// Runs the same amount, 12.6, through the display and the rounding function and expects both to
// use the digits held by decimalDigits().
TEST_F(SettingHoldersTest, ShownAndRoundedDigitsComeFromOnePlace) {
  struct Case {
    const char* name;
    // Without a value no row is stored at all, which is a different case from a section that lacks
    // the digits key.
    std::optional<const char*> section;
    const char* country;
    // An empty value means the holder has no number of its own; amounts are then still shown with
    // two digits.
    std::optional<int> held;
    const char* shown;  // correctWithMark(12.6) with "$"
  };
  const Case cases[] = {
      {"no section", std::nullopt, "", std::nullopt, "$ 12.60"},
      {"no section in kz", std::nullopt, "kz", 0, "$ 13"},
      {"three digits", R"({"input_decrimal_digits":"3"})", "kz", 3, "$ 12.600"},
      {"letters", R"({"input_decrimal_digits":"abc"})", "", 2, "$ 12.60"},
  };
  for (const Case& c : cases) {
    // Removes every stored setting, so a section from the case before cannot answer for this one.
    run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
    if (c.section) addSetting("interface.order", QString::fromLatin1(*c.section));
    setPreference("country", QString::fromLatin1(c.country));
    run(AppSettings::interfaceSettings().init());
    run(AppSettings::decimalDigits().init());
    EXPECT_EQ(AppSettings::decimalDigits().decimalDigits(), c.held) << c.name;
    EXPECT_EQ(DecimalExtension::correctWithMark(12.6), QString::fromLatin1(c.shown)) << c.name;
    // Prints the rounded number with the held digits, or two if none are held, and compares it
    // with the shown text without its first two characters, the sign and the space. For kz without
    // a section the digits are 0, so 12.6 gives 13 and the text "$ 13" also leaves 13.
    const double rounded = DecimalExtension::correct(12.6);
    EXPECT_EQ(QString::number(rounded, 'f', c.held.value_or(2)), QString::fromLatin1(c.shown).mid(2))
        << c.name;
  }

  run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
  addSetting("interface.order", R"({"menu_columns_number":"3"})");
  // A section that exists but has no digits key is an error, while a section that is absent is
  // not.
  EXPECT_THROW(run(AppSettings::decimalDigits().init()), std::runtime_error);
  run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
  addSetting("interface.order", R"({"input_decrimal_digits":1})");
  // The digits must be stored as JSON text: the number 1 throws, although the text "3" was
  // accepted above and even "abc" fell back to 2.
  EXPECT_THROW(run(AppSettings::decimalDigits().init()), std::runtime_error);
}

// With no row the order section comes from built-in defaults, such as the required fields 0,1,2,
// and the grid stays empty.
TEST_F(SettingHoldersTest, OrderSectionAndTovelGrid) {
  run(AppSettings::interfaceSettings().init());
  EXPECT_EQ(AppSettings::interfaceSettings().orderSettings()["requiredFields"], "0,1,2");
  run(AppSettings::tovelGoods().init());
  EXPECT_EQ(AppSettings::tovelGoods().tovelMenuCategoriesGrid(), std::nullopt);

  struct Case {
    const char* section;
    std::optional<int> grid;
  };
  // The grid tells three cases apart: readable text gives its number, unreadable text gives 0, and
  // an absent key gives no value. Callers must not treat 0 and empty as the same.
  const Case cases[] = {{R"({"tovel_menu_categories_grid":"1"})", 1},
                        {R"({"tovel_menu_categories_grid":"x"})", 0},
                        {R"({"group_items":"1"})", std::nullopt}};
  for (const Case& c : cases) {
    run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
    addSetting("interface.order", QString::fromLatin1(c.section));
    run(AppSettings::tovelGoods().init());
    EXPECT_EQ(AppSettings::tovelGoods().tovelMenuCategoriesGrid(), c.grid) << c.section;
  }
  // The row of the last case is still stored. The section equals it exactly, so a stored section
  // replaces the defaults as a whole and is not merged with them; requiredFields is gone.
  run(AppSettings::interfaceSettings().init());
  EXPECT_EQ(AppSettings::interfaceSettings().orderSettings(), Json({{"group_items", "1"}}));

  run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
  addSetting("interface.order", R"({"tovel_menu_categories_grid":1})");
  // As with the digits, a JSON number where text is expected fails the load instead of being
  // converted.
  EXPECT_THROW(run(AppSettings::tovelGoods().init()), std::runtime_error);
  run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
  addSetting("interface.order", "not json");
  EXPECT_THROW(run(AppSettings::interfaceSettings().init()), std::runtime_error);
}

// Covers four settings with different handling of an absent row: the inactivity timer and the exit
// flag keep their defaults of 180 seconds and true and create nothing, while notifications and
// tips each create a 0.
TEST_F(SettingHoldersTest, AppBehaviourFlags) {
  EXPECT_EQ(AppSettings::inactivityTimer().seconds(), 180);
  EXPECT_TRUE(AppSettings::exitToPin().exitToPin());
  run(AppSettings::inactivityTimer().init());
  run(AppSettings::exitToPin().init());
  run(AppSettings::syncNotifications().init());
  run(AppSettings::tips().init());
  EXPECT_EQ(AppSettings::inactivityTimer().seconds(), 180);
  EXPECT_TRUE(AppSettings::exitToPin().exitToPin());
  EXPECT_FALSE(AppSettings::tips().tipsEnabled());
  EXPECT_EQ(backOffice.created,
            (QList<QPair<QString, QString>>{{"app.notifications", "0"}, {"tip_use", "0"}}));
  // The two creates come with a single pull between them.
  EXPECT_EQ(backOffice.pulls, 1);

  addSetting("app.inactivity_timer", "60");
  addSetting("app.pop_hide", "0");
  addSetting("app.notifications", "1");
  salesPointSetting("tip_use", "1");
  run(AppSettings::inactivityTimer().init());
  run(AppSettings::exitToPin().init());
  run(AppSettings::syncNotifications().init());
  run(AppSettings::tips().init());
  EXPECT_EQ(AppSettings::inactivityTimer().seconds(), 60);
  EXPECT_FALSE(AppSettings::exitToPin().exitToPin());
  EXPECT_TRUE(AppSettings::tips().tipsEnabled());
  // All four settings now have rows, so the second round of init() adds no create to the two from
  // the first.
  EXPECT_EQ(backOffice.created.size(), 2);

  // Changes the row in place, so the timer meets letters after it has already read a good value.
  run(
      LocalDB::instance().rawUpdate(QStringLiteral("UPDATE c_base_config SET key_value = 'abc' "
                                                   "WHERE key_name = 'app.inactivity_timer'")));
  EXPECT_THROW(run(AppSettings::inactivityTimer().init()), std::invalid_argument);
  // The failed init() leaves the last good value, 60, and does not return to the default of 180.
  EXPECT_EQ(AppSettings::inactivityTimer().seconds(), 60);
}

TEST_F(SettingHoldersTest, ReportsFlagKeepsTheValueItCreated) {
  run(AppSettings::reports().init());
  EXPECT_EQ(backOffice.created, created("reports.use_d_urv_transactions", "0"));
  // The recorder stored nothing, so this is not the created setting read back from the database.
  EXPECT_FALSE(AppSettings::reports().useDUrvTransactions());
  salesPointSetting("reports.use_d_urv_transactions", "1");
  run(AppSettings::reports().init());
  EXPECT_TRUE(AppSettings::reports().useDUrvTransactions());
}

// One SettingsInfo::init() reads the order section, single settings and preferences, and spreads
// them over orderInfo, OrderUtils, orderInterface and drawer. The second and third rounds check
// that values are worked out anew and not carried over.
TEST_F(SettingHoldersTest, SettingsInfoFillsTheOrderFlags) {
  addSetting("interface.order",
             R"({"show_quick_order_options":"1","requiredFields":"1","print_notes":"0","orderout_id":"9",)"
             R"("group_seats_kitchen":"0","menu_columns_number":3.7})");
  salesPointSetting("increase_price_percent", "15");
  // The last two arguments are the sales point and the workplace; 0 and 0 store the row for the
  // whole account.
  addSetting("rollover_order_numbers_at_the_start_of_the_day", "1", "0", "0");
  setPreference("is_server_on", "true");
  run(SettingsInfo::init(settingHolders()));
  // 15 percent becomes the multiplier 1 + 15 / 100 = 1.15. It is kept in two places, and both must
  // agree.
  EXPECT_DOUBLE_EQ(AppSettings::orderInfo().increasePriceMultiplier, 1.15);
  EXPECT_DOUBLE_EQ(OrderUtils::priceIncreaseFactor(), 1.15);
  EXPECT_TRUE(AppSettings::orderInfo().showQuickOrderOptions);
  EXPECT_EQ(AppSettings::orderInfo().requiredFields, "1");
  EXPECT_FALSE(AppSettings::orderInfo().printNotes);
  // The section has no key for this flag, so true is its default; print_notes set to 0 does not
  // switch it off.
  EXPECT_TRUE(AppSettings::orderInfo().printNotesItems);
  EXPECT_FALSE(AppSettings::orderInfo().groupSeatsKitchen);
  EXPECT_EQ(AppSettings::orderInfo().orderoutId, "9");
  EXPECT_TRUE(AppSettings::orderInfo().orderNumbersStartDay());
  // The stored number 3.7 is cut to 3, not rounded to 4.
  EXPECT_EQ(AppSettings::orderInterface().menuColumnsNumber(), 3);
  EXPECT_TRUE(AppSettings::drawer().isServer);
  EXPECT_FALSE(AppSettings::drawer().isClient);

  run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
  // Here unreadable values are tolerated: a percentage of letters gives the neutral multiplier
  // 1.0, and unreadable columns give 2 although 3 was held before.
  salesPointSetting("increase_price_percent", "abc");
  addSetting("interface.order", R"({"menu_columns_number":"x"})");
  run(SettingsInfo::init(settingHolders()));
  EXPECT_DOUBLE_EQ(AppSettings::orderInfo().increasePriceMultiplier, 1.0);
  EXPECT_EQ(AppSettings::orderInterface().menuColumnsNumber(), 2);
  EXPECT_FALSE(AppSettings::orderInfo().orderNumbersStartDay());

  // A broken section fails SettingsInfo, after the drawer is updated.
  run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
  // Valid JSON, but an array and not an object, so it cannot serve as the section.
  addSetting("interface.order", "[1]");
  setPreference("is_client_on", "true");
  EXPECT_THROW(run(SettingsInfo::init(settingHolders())), std::runtime_error);
  EXPECT_TRUE(AppSettings::drawer().isClient);
  // The setter refuses an array outright, unlike the text x above, which ended as two columns.
  EXPECT_THROW(AppSettings::orderInterface().setMenuColumnsNumber(Json::array()), std::invalid_argument);
}

TEST_F(SettingHoldersTest, OneBadSettingDoesNotStopTheOthers) {
  SettingAccess::installBackOffice({});  // the back office is not reachable here
  addSetting("app.inactivity_timer", "abc");
  addSetting("app.pop_hide", "0");
  // These settings have rows, so their steps can succeed without a create. The date format gets
  // none on purpose and must fail.
  salesPointSetting("reports.use_d_urv_transactions", "1");
  salesPointSetting("timeFormat", "HH:mm");
  addSetting("address_format", "{city}");
  // Runs all the steps and returns how many failed, instead of stopping at the first error.
  const int failures = run(SettingHoldersInit::run(SettingHoldersInit::afterSignInSteps(settingHolders())));
  // The pairing and the date format need the back office; the inactivity
  // timer holds letters.
  EXPECT_GE(failures, 3);
  EXPECT_FALSE(AppSettings::exitToPin().exitToPin());
  EXPECT_EQ(AppSettings::timeFormat().timeFormat(), "HH:mm");
  EXPECT_TRUE(AppSettings::reports().useDUrvTransactions());
  // The create failed, so the holder still has the pattern it started with.
  EXPECT_EQ(AppSettings::dateFormat().dateFormat(), "MM/dd/yyyy");
  EXPECT_EQ(SettingAccess::preference("logined"), "1");
  EXPECT_TRUE(sink->reports.filter("ScopedSettingWrite is not available").size() >= 1);
  // The failing timer is reported once, under its own class and method name, which is how a report
  // is traced to its step.
  EXPECT_EQ(sink->reports.filter("Class name: InactivityTimerUtils. Method name: init").size(), 1);
}

// The setting is stored as 1 or 0 but the preference as true or false. An absent row counts as
// off.
TEST_F(SettingHoldersTest, LoggingPreferencesMirrorTheSetting) {
  run(SettingHoldersInit::writeLoggingPreferences());
  EXPECT_EQ(SettingAccess::preference("is_logging"), "false");
  addSetting("log.sentry.enabled", "1");
  run(SettingHoldersInit::writeLoggingPreferences());
  EXPECT_EQ(SettingAccess::preference("is_logging"), "true");
  EXPECT_EQ(SettingAccess::preference("logined"), "1");
}

// Builds one s_addresses row. The owner is the id of the sales point the address belongs to; the
// city is fixed, so the street tells which row was picked.
Json address(const char* id, const char* owner, const char* street, const char* dtedit,
             const char* deleted = "0") {
  return Json{{"id", id},
              {"table_name", "s_automated_point"},
              {"table_row_id", owner},
              {"street", street},
              {"city", "Springfield"},
              {"dtedit", dtedit},
              {"mark_deleted", deleted}};
}

TEST_F(SettingHoldersTest, SalesPointAddress) {
  // Only row 2 may win: row 1 is older, row 3 is the newest of sales point 7 but marked deleted,
  // and row 4 is newer still but belongs to sales point 8.
  run(LocalDB::instance().insertManyBatch("s_addresses",
                                          {address("1", "7", "Old St", "2024-01-01 10:00:00"),
                                           address("2", "7", "Main St", "2024-02-01 10:00:00"),
                                           address("3", "7", "Gone St", "2024-03-01 10:00:00", "1"),
                                           address("4", "8", "Other St", "2024-04-01 10:00:00")}));
  run(AppSettings::address().init());
  EXPECT_EQ(backOffice.created.size(), 1);
  EXPECT_EQ(backOffice.created[0].first, "address_format");
  // Unlike the date format, creating the address format asks for no pull.
  EXPECT_EQ(backOffice.pulls, 0);
  EXPECT_EQ(AppSettings::address().formattedAddress(), "Main St,\nSpringfield");

  // A stored template replaces the default one; its braces are filled from the address and the
  // other characters are kept.
  addSetting("address_format", "{street} ({city})");
  run(AppSettings::address().init());
  EXPECT_EQ(AppSettings::address().formattedAddress(), "Main St (Springfield)");
  // Without an address the text is empty, with no leftover commas or brackets from a template.
  EXPECT_EQ(AddressUtils::formatAddress(std::nullopt), "");
}

TEST_F(SettingHoldersTest, DeviceFacts) {
  struct Case {
    const char* model;
    bool sunmi, newland, pax, needsPort;
  };
  const Case cases[] = {{"", false, false, false, true},
                        {"SUNMI V2", true, false, false, false},
                        {"qti-x", false, true, false, false},
                        {"PAX A920", false, false, true, false}};
  // The same object goes through all the models, so each case also proves that the flag of the
  // model before was cleared: after SUNMI V2, qti-x must give isSunmi false.
  DeviceUtils& device = AppSettings::device();
  for (const Case& c : cases) {
    device.initWithModel(QString::fromLatin1(c.model));
    EXPECT_EQ(device.isSunmi, c.sunmi) << c.model;
    EXPECT_EQ(device.isNewlandOrQti, c.newland) << c.model;
    EXPECT_EQ(device.isPax, c.pax) << c.model;
    EXPECT_EQ(device.printerNeedsPort(), c.needsPort) << c.model;
  }
  const Json info = run(device.getDeviceInfo()).toJson();
  QStringList keys;
  for (auto it = info.begin(); it != info.end(); ++it) keys << json::qs(it.key());
  // The comparison includes the order. The keys are not alphabetical, so the object has to keep
  // the order in which they were inserted.
  EXPECT_EQ(keys, (QStringList{"Platform", "Computer Name", "User Name", "OS Version", "Number of Cores",
                               "System Memory"}));
  EXPECT_TRUE(json::text(info, "System Memory").endsWith(" MB"));
}

TEST_F(SettingHoldersTest, UnwiredBackOfficeSaysSo) {
  SettingAccess::installBackOffice({});
  // Caught by hand and not with EXPECT_THROW, because the message is checked too. Reaching the
  // line after init() means no error was raised, which is itself a failure.
  try {
    run(AppSettings::currency().init());
    ADD_FAILURE() << "a missing back office passed";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "ScopedSettingWrite is not available");
  }
  // The create fails before the holder changes, so the first sign stays.
  EXPECT_EQ(AppSettings::currency().currency(), "$");
}

}  // namespace
