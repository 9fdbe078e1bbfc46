/*
 * Sends events to the general settings bloc, over a simulated back office and a local database,
 * and compares three things: the bloc's state, the stored rows, and the calls the fixture
 * recorded. send() returns once the bloc is idle, so the checks after it see the final state. It
 * clears only the recorded statuses; the other recorders, such as refreshed, factors and told,
 * grow until a test clears them. In seed() the last two arguments are the sales point and the
 * workplace, and workplace "0" marks a row of the sales point itself.
 */
#include "general_settings_fixture.h"

#include "core/status/status_notifier.h"
#include "data/db/shared_db.h"

namespace {

using SettingsStatus = GeneralSettingsBlocStatus;

QString valueOf(const std::optional<CBaseConfig>& row) { return row ? row->keyValue : QStringLiteral("<none>"); }

class GeneralSettingsBlocTest : public GeneralSettingsFixture {};

TEST_F(GeneralSettingsBlocTest, TheLoadReadsEachKeyAtItsLevelAndTheTerminalsOwnRowsWhateverWorkplaceIsShown) {
  seed("g1", "dateFormat", "MM/dd/yyyy", "1", "0");
  seed("g2", "server_ping", "1500", "1", "1");
  // Same key as g2 but for workplace 2: the first load must give 1500, and 900 may appear only
  // after the switch below.
  seed("g3", "server_ping", "900", "1", "2");
  seed("g4", "reports.use_d_urv_transactions", "1", "1", "0");
  seed("g5", "app.code_push", "1", "1", "1");
  // Belongs to sales point 2, so the first load finds no currency symbol and the second one does.
  seed("g6", "currency.symbol", "€", "2", "0");
  seed("g7", "app.inactivity_timer", "60", "1", "0");  // a workplace read finds no sales-point row
  send(GeneralSettingsLoadEvent{});
  ASSERT_EQ(statuses, std::vector<SettingsStatus>{SettingsStatus::completed});  // one state, no loading first
  const GeneralSettingsState& s = bloc->state();
  EXPECT_EQ(valueOf(s.dateFormatConfig), "MM/dd/yyyy");
  EXPECT_EQ(valueOf(s.serverPingConfig), "1500");
  EXPECT_EQ(valueOf(s.useDUrvTransactionToFormReports), "1");
  EXPECT_EQ(valueOf(s.codePush), "1");
  EXPECT_FALSE(s.currencySymbolConfig);
  EXPECT_FALSE(s.inactivityTimer);
  EXPECT_FALSE(s.timeFormatConfig);
  EXPECT_EQ(s.appBrightness, AppBrightness::light);
  ASSERT_TRUE(s.patchInfo);
  // The 3 is the patch number the fixture's scripted updater reports.
  EXPECT_EQ(*s.patchInfo, (PatchInfo{true, 3, QStringLiteral("stable")}));

  // Both events are queued together and run in order, so the load already uses the new ids. The
  // ping row g3 is stored under sales point 1 and is still found, because that key is looked up by
  // workplace.
  send(std::vector<GeneralSettingsEvent>{GeneralSettingsChangeWpId{QStringLiteral("2"), QStringLiteral("2")},
                                         GeneralSettingsLoadEvent{}});
  const GeneralSettingsState& other = bloc->state();
  EXPECT_EQ(other.wpid, "2");
  EXPECT_EQ(valueOf(other.serverPingConfig), "900");
  EXPECT_EQ(valueOf(other.currencySymbolConfig), "€");
  EXPECT_FALSE(other.dateFormatConfig);
  // The report source and the code-push switch stay this terminal's.
  EXPECT_EQ(valueOf(other.useDUrvTransactionToFormReports), "1");
  EXPECT_EQ(valueOf(other.codePush), "1");
}

TEST_F(GeneralSettingsBlocTest, AReadBySalesPointTakesTheSalesPointsOwnRowOverOneOfItsWorkplaces) {
  // The workplace's row is seeded first, so a read that simply took the first row stored would
  // return "$" and fail.
  seed("w2", "currency.symbol", "$", "1", "2");
  seed("s0", "currency.symbol", "€", "1", "0");
  send(GeneralSettingsLoadEvent{});
  ASSERT_TRUE(bloc->state().currencySymbolConfig);
  EXPECT_EQ(bloc->state().currencySymbolConfig->id, "s0");
  // So the change lands on the row every workplace of the sales point reads.
  send(GeneralSettingsCurrencySymbolChange{QStringLiteral("₸")});
  // Both rows stay live and the back office's order is not relied on: the value is taken from
  // whichever of the two has the id "s0".
  EXPECT_EQ(json::text(backOfficeRows("currency.symbol")[0], "id") == "s0"
                ? json::text(backOfficeRows("currency.symbol")[0], "key_value")
                : json::text(backOfficeRows("currency.symbol")[1], "key_value"),
            "₸");
  EXPECT_EQ(valueOf(bloc->state().currencySymbolConfig), "₸");
}

// Each write: the row it updates or the row it creates, the value stored and
// what follows it.
TEST_F(GeneralSettingsBlocTest, EachChangeWritesItsRowPullsItAndRunsItsFollowUp) {
  struct Case {
    const char* name;
    GeneralSettingsEvent event;
    const char* key;
    const char* stored;
    bool seeded;  // an existing row of the terminal's workplace or sales point
    // The keys whose holders the change asks to refresh, in order; an empty list means that it
    // must ask for none.
    QStringList refreshed;
  };
  // Values are stored as text whatever type the event carries: the ping 2000 becomes "2000", the
  // tovel edition "2", and the second currency a JSON object whose ratio is itself a string.
  const std::vector<Case> cases = {
      {"time format", GeneralSettingsUpdateSetting{{}, "timeFormat", "HH:mm"}, "timeFormat", "HH:mm", false,
       {"timeFormat"}},
      {"date format", GeneralSettingsUpdateSetting{{}, "dateFormat", "dd.MM.yyyy"}, "dateFormat", "dd.MM.yyyy",
       false, {"dateFormat"}},
      {"tips", GeneralSettingsUpdateSetting{{}, "tip_use", "1"}, "tip_use", "1", false, {"tip_use"}},
      {"report source", GeneralSettingsUpdateSetting{{}, "reports.use_d_urv_transactions", "1"},
       "reports.use_d_urv_transactions", "1", false, {"reports.use_d_urv_transactions"}},
      {"edition", GeneralSettingsThemeSettingsUpdate{AppInterface::tovel}, "app.mode_interface", "2", false, {}},
      {"language", GeneralSettingsChangeAppLanguage{GeneralSettingsAppLanguage::kk}, "app.language", "kk", false, {}},
      {"second currency", GeneralSettingsCurrencySymbolSecondChange{"€", "1.05"}, "currency.symbol.second",
       R"({"symbol":"€","ratio":"1.05"})", false, {}},
      {"symbol", GeneralSettingsCurrencySymbolChange{"€"}, "currency.symbol", "€", true, {"currency.symbol"}},
      {"exit to PIN", GeneralSettingsExitToPin{"0"}, "app.pop_hide", "0", true, {"app.pop_hide"}},
      {"phone", GeneralSettingsPhoneFormatChange{"+998 ## ### ## ##"}, "phone_format", "+998 ## ### ## ##", false,
       {"phone_format"}},
      {"ping", GeneralSettingsServerPingChange{2000}, "server_ping", "2000", true, {}},
      {"inactivity", GeneralSettingsInactivityTimer{"0"}, "app.inactivity_timer", "0", false,
       {"app.inactivity_timer"}},
      {"background", GeneralSettingsImageBackground{"https://example.com/plan.png"}, "app.image_background",
       "https://example.com/plan.png", false, {}},
  };
  // The cases share one bloc and one back office, so rows written by earlier cases are still
  // there. Each case loads first, which puts its seeded row into the state before the change is
  // sent.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString key = QString::fromLatin1(c.key);
    // Lists the keys looked up by sales point. A new case with such a key has to be added here, or
    // its row is seeded and searched for at workplace 1 instead.
    const bool bySalesPoint = key == "currency.symbol" || key == "phone_format" || key == "dateFormat" ||
                              key == "timeFormat" || key == "tip_use" || key == "reports.use_d_urv_transactions" ||
                              key == "currency.symbol.second";
    // For example, "currency.symbol" gets the row "seeded.currency.symbol" at workplace 0, while
    // "server_ping" gets its row at workplace 1. The temporary std::string lives until the call
    // has returned, so its c_str() stays valid for it.
    if (c.seeded) seed(("seeded." + std::string(c.key)).c_str(), c.key, "old", "1", bySalesPoint ? "0" : "1");
    send(GeneralSettingsLoadEvent{});
    // Cleared after the load, so that the refreshes and requests counted below come from the
    // change alone.
    refreshed.clear();
    server.clearRequests();
    send(c.event);
    EXPECT_EQ(bloc->state().status, SettingsStatus::completed);
    // A sales-point setting has one row at its sales point, whichever
    // workplace holds it: the venue's own row is updated, not doubled.
    const Json venueRow = account->rows(
        QStringLiteral("c_base_config"),
        QStringLiteral("key_name = '%1' AND mark_deleted = '0' AND ap_id = '1' AND wp_id = '0'").arg(key));
    // The query runs after the write and still tells an update from a creation: a created row
    // carries workplace 1, as checked below, so a row at workplace 0 must have been there before.
    const bool updated = c.seeded || (bySalesPoint && !venueRow.empty());
    // A sales-point key is counted over all workplaces of sales point 1, so a second row created
    // beside the venue's own would make the size 2.
    const Json rows = bySalesPoint ? account->rows(QStringLiteral("c_base_config"),
                                                   QStringLiteral("key_name = '%1' AND mark_deleted = '0' AND "
                                                                  "ap_id = '1'")
                                                       .arg(key))
                                   : backOfficeRows(c.key, "1", "1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(json::text(rows[0], "key_value"), QString::fromUtf8(c.stored));
    if (updated) {
      if (c.seeded) EXPECT_EQ(json::text(rows[0], "id"), QStringLiteral("seeded.") + key);
      EXPECT_EQ(server.requestsTo(QStringLiteral("/api/v1.9/update")).size(), 1);
    } else {
      // Created for the shown sales point and workplace.
      EXPECT_EQ(json::text(rows[0], "ap_id"), "1");
      // Holds for sales-point keys too: a new row records the workplace it was created from, not
      // 0.
      EXPECT_EQ(json::text(rows[0], "wp_id"), "1");
    }
    EXPECT_GE(pulls(), 1);
    EXPECT_EQ(refreshed, c.refreshed);
  }
  // The ping threshold moved before the pull that followed its write.
  ASSERT_EQ(thresholds.size(), 1u);
  // The second number is the count of pulls since the requests were cleared, taken when the
  // threshold was set. Had the pull come first, it would be at least 1.
  EXPECT_EQ(thresholds[0], (std::pair<int, int>{2000, 0}));
  // These are totals over the whole table. A load ran before each change, so one language and one
  // inactivity restart also show that loading triggers neither.
  EXPECT_EQ(languages, QStringList{"kk"});
  EXPECT_EQ(valueOf(bloc->state().localeConfig), "kk");
  EXPECT_EQ(inactivityRestarts, 1);
}

// The taxes-and-fees sheet stores its row itself and tells the machine; a
// row of a workplace no longer shown does not replace the shown one's.
TEST_F(GeneralSettingsBlocTest, AStoredTaxesRowIsHeldOnlyForTheWorkplaceItBelongsTo) {
  send(GeneralSettingsLoadEvent{});
  CBaseConfig row;
  row.id = QStringLiteral("tf");
  row.keyName = QStringLiteral("checkout.taxesandfees");
  row.keyValue = QStringLiteral("[]");
  row.wpId = QStringLiteral("1");
  send(GeneralSettingsTaxesAndFeesStored{row});
  EXPECT_EQ(bloc->state().checkoutTaxesAndFeesConfig, row);
  // No load follows, so the state keeps the "[]" row of workplace 1. The next row still carries
  // workplace 1 while 2 is shown, and the unchanged "[]" shows that it was turned away.
  send(GeneralSettingsChangeWpId{QStringLiteral("2"), QStringLiteral("2")});
  row.keyValue = QStringLiteral(R"([{"paymentid":"1","taxesandfeesid":"5"}])");
  send(GeneralSettingsTaxesAndFeesStored{row});
  EXPECT_EQ(valueOf(bloc->state().checkoutTaxesAndFeesConfig), "[]");
}

TEST_F(GeneralSettingsBlocTest, APriceIncreaseSetsTheFactorAndAnUnreadableOneLeavesItAtOne) {
  seed("8", "increase_price_percent", "0", "1", "0");  // the demo venue's own row
  // A text of "10" gives 1 + 10/100 = 1.1. "abc" gives no number, so the factor is 1.0 and prices
  // stay as they are, although the text itself is stored.
  for (const auto& [text, factor] : std::vector<std::pair<const char*, double>>{{"10", 1.1}, {"abc", 1.0}}) {
    SCOPED_TRACE(text);
    factors.clear();
    send(GeneralSettingsLoadEvent{});
    send(GeneralSettingsUpdateSetting{bloc->state().increasePricePercent, "increase_price_percent", text});
    send(GeneralSettingsLoadEvent{});
    // Cleared before two loads and one update, so a single entry means that only the update
    // reports a factor.
    ASSERT_EQ(factors.size(), 1u);
    EXPECT_DOUBLE_EQ(factors[0], factor);
    // Stored as typed, on the row the load found for the sales point.
    EXPECT_EQ(valueOf(bloc->state().increasePricePercent), text);
  }
}

// The dual pricing dialog's save: two updates, each with the row the
// machine's state held when the dialog was saved.
TEST_F(GeneralSettingsBlocTest, TheDualPricingSaveLeavesOneLiveRowPerKeyWithTheValueWritten) {
  struct Case {
    // The price increase row "8" exists in each case; only the cash discount row may be absent,
    // and then the save has to create it.
    const char* name;
    bool cashRow;   // the venue holds a cash discount row beside its price increase
    bool loaded;    // the state was loaded before the save
    bool swapped;   // each update carries the other key's row
  };
  const std::vector<Case> cases = {
      {"both rows, loaded", true, true, false},
      {"both rows, not loaded", true, false, false},
      {"rows of the other key", true, true, true},
      {"no cash discount row yet", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString keys = QStringLiteral("key_name IN ('cash_discount_percent', 'increase_price_percent')");
    account->removeRows(QStringLiteral("c_base_config"), keys);
    // The local database is emptied of both keys as well as the back office, or a row left by the
    // previous case could be picked up here.
    run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config WHERE ") + keys, Json::array()));
    seed("8", "increase_price_percent", "3.5", "1", "0");
    if (c.cashRow) seed("cd", "cash_discount_percent", "3.5", "1", "0");
    // A new bloc starts with an empty state, which the "not loaded" case depends on. The fixture's
    // subscriptions still follow the old bloc, so this test reads the state directly and not
    // through statuses.
    bloc = std::make_shared<GeneralSettingsBloc>(services());
    if (c.loaded) send(GeneralSettingsLoadEvent{});
    // Without a load both are empty, and the updates carry no row at all. The existing rows must
    // still be found by key, which the ids "8" and "cd" confirm below.
    std::optional<CBaseConfig> cash = bloc->state().cashDiscountPercent;
    std::optional<CBaseConfig> increase = bloc->state().increasePricePercent;
    // Each update now names one key and carries the row of the other. The value has to follow the
    // key: "3" must end in the cash discount row "cd" and not in "8".
    if (c.swapped) std::swap(cash, increase);
    factors.clear();
    send(std::vector<GeneralSettingsEvent>{GeneralSettingsUpdateSetting{cash, "cash_discount_percent", "3"},
                                           GeneralSettingsUpdateSetting{increase, "increase_price_percent", "4"}});
    EXPECT_EQ(bloc->state().status, SettingsStatus::completed);
    const Json cashRows = backOfficeRows("cash_discount_percent");
    const Json increaseRows = backOfficeRows("increase_price_percent");
    ASSERT_EQ(cashRows.size(), 1u);
    ASSERT_EQ(increaseRows.size(), 1u);
    EXPECT_EQ(json::text(cashRows[0], "key_value"), "3");
    EXPECT_EQ(json::text(increaseRows[0], "key_value"), "4");
    EXPECT_EQ(json::text(increaseRows[0], "id"), "8");
    if (c.cashRow) EXPECT_EQ(json::text(cashRows[0], "id"), "cd");
    EXPECT_EQ(valueOf(bloc->state().cashDiscountPercent), "3");
    EXPECT_EQ(valueOf(bloc->state().increasePricePercent), "4");
    // Two updates but one factor: the cash discount reports none, and the increase of 4 gives 1 +
    // 4/100 = 1.04.
    ASSERT_EQ(factors.size(), 1u);
    EXPECT_DOUBLE_EQ(factors[0], 1.04);
  }
}

TEST_F(GeneralSettingsBlocTest, ADarkBrightnessIsOnlyAPreferenceAndTellsTheInterfaceState) {
  send(GeneralSettingsLoadEvent{});
  server.clearRequests();
  send(GeneralSettingsChangeAppBrightness{AppBrightness::dark});
  // The requests were cleared after the load, so an empty list means that the change neither wrote
  // to the back office nor pulled from it.
  EXPECT_TRUE(server.requests().isEmpty());
  EXPECT_EQ(SharedDB::instance().read(QStringLiteral("theme")), "dark");
  ASSERT_EQ(interface.size(), 1u);
  EXPECT_EQ(interface[0].brightness, AppBrightness::dark);
  // The event carries the brightness alone; an edition set here would announce a change of edition
  // as well.
  EXPECT_FALSE(interface[0].edition);
  EXPECT_FALSE(interface[0].quiet);
  EXPECT_EQ(bloc->state().appBrightness, AppBrightness::dark);
}

TEST_F(GeneralSettingsBlocTest, TheSymbolPositionIsReadBackAtTheSalesPointWhereItIsStored) {
  seed("pos", "currency.position", "0", "1", "0");
  send(GeneralSettingsLoadEvent{});
  send(GeneralSettingsCurrencySymbolPosition{"1"});
  EXPECT_EQ(valueOf(bloc->state().currencyPositionConfig), "1");
  // One entry after a load and a change: the position is handed on by the change, with the row
  // read back, and not by the load.
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_EQ(valueOf(positions[0]), "1");
}

TEST_F(GeneralSettingsBlocTest, ExitToPinAndPhoneFormatReadBackTheShownWorkplacesRows) {
  // The two rows are found in different ways: this one by workplace 2, though it is stored under
  // sales point 1, and the phone format by sales point 2.
  seed("pop2", "app.pop_hide", "1", "1", "2");
  seed("ph2", "phone_format", "+1 ### ### ####", "2", "0");
  send(std::vector<GeneralSettingsEvent>{GeneralSettingsChangeWpId{QStringLiteral("2"), QStringLiteral("2")},
                                         GeneralSettingsLoadEvent{}});
  send(GeneralSettingsExitToPin{"0"});
  EXPECT_EQ(valueOf(bloc->state().exitToPinConfig), "0");
  send(GeneralSettingsPhoneFormatChange{"+7 ### ### ## ##"});
  EXPECT_EQ(valueOf(bloc->state().phoneFormatConfig), "+7 ### ### ## ##");
  // The terminal itself belongs to sales point 1, so the id "2" shows that the row read back is
  // that of the sales point on screen.
  EXPECT_EQ(bloc->state().phoneFormatConfig->apId, "2");
}

TEST_F(GeneralSettingsBlocTest, TwoQuickChangesRunOneAfterTheOtherInTheirOrder) {
  send(GeneralSettingsLoadEvent{});
  server.clearRequests();
  send(std::vector<GeneralSettingsEvent>{GeneralSettingsCurrencySymbolChange{"€"},
                                         GeneralSettingsCurrencySymbolChange{"$"}});
  // The second change updates the row the first created: one row, the last value.
  const Json rows = backOfficeRows("currency.symbol");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(json::text(rows[0], "key_value"), "$");
  EXPECT_EQ(valueOf(bloc->state().currencySymbolConfig), "$");
  // Each change asks for its own refresh; the two are not merged into one.
  EXPECT_EQ(refreshed, (QStringList{"currency.symbol", "currency.symbol"}));
}

TEST_F(GeneralSettingsBlocTest, TheCodePushSwitchShowsANewlyCreatedRowAtOnce) {
  send(GeneralSettingsLoadEvent{});
  ASSERT_FALSE(bloc->state().codePush);
  send(GeneralSettingsCodePush{"1"});
  // Read straight after the change, with no load in between. The second change then has to find
  // the new row, which the count of one at the end checks.
  EXPECT_EQ(valueOf(bloc->state().codePush), "1");
  const Json rows = backOfficeRows("app.code_push");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(json::text(rows[0], "wp_id"), "1");
  send(GeneralSettingsCodePush{"0"});
  EXPECT_EQ(valueOf(bloc->state().codePush), "0");
  EXPECT_EQ(backOfficeRows("app.code_push").size(), 1u);
}

TEST_F(GeneralSettingsBlocTest, AManualCheckMovesTheTrackOnlyOnceTheCheckAndAnyDownloadWentThrough) {
  struct Case {
    const char* name;
    bool outdated;
    bool installs;
    SettingsStatus status;
    const char* track;  // the preference afterwards
    std::vector<GeneralSettingsNotice> told;
    bool restart;
  };
  // The track is stored as "beta" when there is nothing to download or when the download succeeds.
  // A refused download ends in failure with no notice, and the preference still reads "stable".
  // Only an installed update asks for a restart.
  const std::vector<Case> cases = {
      {"up to date", false, true, SettingsStatus::completed, "beta", {GeneralSettingsNotice::latestVersion}, false},
      {"refused download", true, false, SettingsStatus::failure, "stable", {}, false},
      {"installed", true, true, SettingsStatus::completed, "beta", {GeneralSettingsNotice::updateInstalled}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The preference and the restart flag outlive a case, so both are reset; otherwise the "beta"
    // stored by the first case would be read in the second.
    run(SharedDB::instance().remove(QStringLiteral("track")));
    StatusNotifierRestart::instance().resetForTests();
    told.clear();
    // The bloc gets this same object through the fixture's lambda, so the new answers apply
    // without building another bloc.
    codePush->outdated = c.outdated;
    codePush->installs = c.installs;
    codePush->asked.clear();
    send(GeneralSettingsCodePushManualUpdate{"beta"});
    // The check asks about the track being moved to, once, while the stored preference is still
    // the old one.
    EXPECT_EQ(codePush->asked, QStringList{"beta"});
    EXPECT_EQ(bloc->state().status, c.status);
    EXPECT_EQ(SharedDB::instance().read(QStringLiteral("track")).value_or(QStringLiteral("stable")), c.track);
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(StatusNotifierRestart::instance().restartRequired(), c.restart);
  }
}

}  // namespace
