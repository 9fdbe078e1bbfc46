/*
 * Checks the settings entries, objects that each load one key through the repository, hold its
 * value, level and row id as a state, and write changes back. A load is awaited with run(), but
 * update() and changeLevel() return at once, so the tests let the event loop run until the state
 * changes. They then compare that state with the back office rows and with the requests the test
 * server received. The last tests open whole groups of entries and check that they load, fail and
 * close together.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "domain/settings/app_settings.h"
#include "support/settings_store_fixture.h"

namespace {

using OptionEntry = SettingsEntryBloc<ReceiptPrintOption>;
using OptionState = SettingsEntryState<ReceiptPrintOption>;

class SettingsEntriesTest : public SettingsStoreFixture {
 protected:
  void SetUp() override {
    SettingsStoreFixture::SetUp();
    // The cases start from a venue without its date and time formats.
    account->removeRows(QStringLiteral("c_base_config"),
                        QStringLiteral("key_name IN ('dateFormat', 'timeFormat')"));
  }

  // Each call opens a new, independent entry for the same key, with doNotPrint as its default and
  // no sales point or workplace named. A load that fails is thrown out of run() to the caller.
  std::unique_ptr<OptionEntry> merchantCopy() {
    return run(OptionEntry::fromKeyName(repository, QStringLiteral("print.merchant_copy"),
                                        receiptPrintOptionCodec(), ReceiptPrintOption::doNotPrint));
  }

  // Records every state an entry goes through.
  template <typename T>
  void recorded(SettingsEntryBloc<T>& entry, QList<SettingsEntryState<T>>& into) {
    // The subscription is kept in the fixture so that it outlasts this call. The list is captured
    // by reference and must exist for as long as the entry can emit.
    subscriptions.push_back(entry.onState([&into](const SettingsEntryState<T>& s) { into << s; }));
  }

  // Gives queued work several turns of the event loop before a test claims that nothing more
  // happened. To wait for something that must happen, use qWaitFor, which has a condition.
  void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  std::vector<Subscription> subscriptions;
};

TEST_F(SettingsEntriesTest, AKeyStoredNowhereStartsWithItsDefaultAndLeavesAnAccountRow) {
  auto entry = merchantCopy();
  EXPECT_EQ(entry->state().kind, OptionState::Kind::loaded);
  EXPECT_EQ(entry->state().value, ReceiptPrintOption::doNotPrint);
  EXPECT_EQ(entry->state().level, SettingsLevel::account());
  // The default is written as a real row, encoded as 0, with sales point and workplace 0, which is
  // the account level.
  const Json rows = backOfficeRowsOf("print.merchant_copy");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(json::text(rows[0], "key_value"), "0");
  EXPECT_EQ(json::text(rows[0], "ap_id"), "0");
  EXPECT_EQ(json::text(rows[0], "wp_id"), "0");

  // Naming a sales point and a workplace does not change where the default goes: its row still has
  // workplace 0.
  auto flag = run(SettingsEntryBloc<bool>::fromKeyName(repository, QStringLiteral("tip_ask"), boolCodec(),
                                                       false, QStringLiteral("7"), QStringLiteral("12")));
  EXPECT_FALSE(flag->state().value);
  EXPECT_EQ(json::text(backOfficeRowsOf("tip_ask")[0], "key_value"), "0");
  EXPECT_EQ(json::text(backOfficeRowsOf("tip_ask")[0], "wp_id"), "0");
}

// A client of the venue's server may not write venue rows under its
// workplace token: a key stored nowhere is its default in memory until
// someone sets it, and the setting then lands where it was set.
TEST_F(SettingsEntriesTest, AClientTerminalHoldsAMissingDefaultInMemoryUntilItIsSet) {
  // Set before the entries are created, as their loading decides whether a default is written.
  setPref(QStringLiteral("is_client_on"), QStringLiteral("true"));
  const auto settings = run(SettingsOrder::create(repository));
  EXPECT_EQ(settings.merchantCopy->state().kind, OptionState::Kind::loaded);
  EXPECT_EQ(settings.merchantCopy->state().value, ReceiptPrintOption::doNotPrint);
  // An empty id marks a value that has no row behind it; the tests below wait for it to be filled.
  EXPECT_TRUE(settings.merchantCopy->state().id.isEmpty());
  EXPECT_FALSE(settings.tipAsk->state().value);
  EXPECT_TRUE(server.requestsTo("/api/v1.9/create").isEmpty());
  EXPECT_TRUE(backOfficeRowsOf("print.merchant_copy").empty());

  struct Case {
    const char* name;
    std::function<void(OptionEntry&)> act;
    SettingsLevel level;
    const char* value;
  };
  // Either action creates the row. An update stores the new value, 2, at the account level, while
  // a change of level stores the unchanged default, 0, at workplace 12.
  const std::vector<Case> cases{
      {"update", [](OptionEntry& e) { e.update(ReceiptPrintOption::alwaysAsk); }, SettingsLevel::account(), "2"},
      {"change of level", [](OptionEntry& e) { e.changeLevel(SettingsLevel::workplace("7", "12")); },
       SettingsLevel::workplace("7", "12"), "0"},
  };
  for (const Case& c : cases) {
    // The row is removed from the back office and from the local database, as a copy left in
    // either could be found by the next case.
    account->removeRows(QStringLiteral("c_base_config"), QStringLiteral("key_name = 'print.merchant_copy'"));
    run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
    auto entry = merchantCopy();
    ASSERT_TRUE(entry->state().id.isEmpty()) << c.name;
    c.act(*entry);
    // The action only starts the write; the id appears when the created row has been loaded back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !entry->state().id.isEmpty(); }, 5000)) << c.name;
    EXPECT_EQ(entry->state().kind, OptionState::Kind::loaded) << c.name;
    EXPECT_EQ(entry->state().level, c.level) << c.name;
    const Json rows = backOfficeRowsOf("print.merchant_copy");
    ASSERT_EQ(rows.size(), 1u) << c.name;
    EXPECT_EQ(json::text(rows[0], "key_value"), c.value) << c.name;
    EXPECT_EQ(json::text(rows[0], "wp_id"), c.level.wpId()) << c.name;
  }
}

TEST_F(SettingsEntriesTest, AKeyWhoseOnlyRowIsDeletedIsRevivedNotDuplicated) {
  // The arguments are id, value, sales point, workplace and the deleted mark. The old value 2
  // differs from the default, so the test can see which of them survives.
  seed("70", "2", "0", "0", true);
  auto entry = merchantCopy();
  EXPECT_EQ(entry->state().id, "70");
  // The row keeps its id but takes the default, not the 2 it held when it was deleted.
  EXPECT_EQ(entry->state().value, ReceiptPrintOption::doNotPrint);
  EXPECT_EQ(backOfficeRowsOf("print.merchant_copy").size(), 1u);
  EXPECT_TRUE(server.requestsTo("/api/v1.9/create").isEmpty());
}

TEST_F(SettingsEntriesTest, AnUpdateSendsOnlyTheValueAndEndsLoadedOnceThePublicationReturns) {
  seed("1", "0", "0", "0");
  auto entry = merchantCopy();
  QList<OptionState> states;
  recorded(*entry, states);
  entry->update(ReceiptPrintOption::alwaysAsk);
  entry->update(ReceiptPrintOption::alwaysPrint);  // dropped: the first still runs
  EXPECT_TRUE(QTest::qWaitFor([&] { return states.size() >= 2; }, 5000));
  // Two states have arrived; the extra turns would let a third one in if the dropped update had
  // run after all.
  settle();
  ASSERT_EQ(states.size(), 2);
  EXPECT_EQ(states[0].kind, OptionState::Kind::loading);
  // While loading, the entry still shows the old value; the new one appears only with the loaded
  // state.
  EXPECT_EQ(states[0].value, ReceiptPrintOption::doNotPrint);
  EXPECT_EQ(states[1].kind, OptionState::Kind::loaded);
  EXPECT_EQ(states[1].value, ReceiptPrintOption::alwaysAsk);
  const auto updates = server.requestsTo("/api/v1.9/update");
  ASSERT_EQ(updates.size(), 1);
  // The data names the row and carries the value and the edit time but no level, so an update
  // cannot move the row.
  EXPECT_EQ(updates[0].json()["data"].dump(), "{\"key_value\":\"2\",\"dtedit\":\"now()\",\"id\":\"1\"}");

  // The held value again: nothing is written, nothing emitted.
  entry->update(ReceiptPrintOption::alwaysAsk);
  settle();
  EXPECT_EQ(server.requestsTo("/api/v1.9/update").size(), 1);
  EXPECT_EQ(states.size(), 2);
}

TEST_F(SettingsEntriesTest, APublicationByAnotherWorkplaceReloadsEveryOpenEntryOfTheKey) {
  seed("1", "0", "0", "0");
  auto first = merchantCopy();
  auto second = merchantCopy();
  // Another workplace moved the value to this sales point.
  seed("2", "1", "7", "0");
  MesSocket notice;
  // The sender is workplace 13, not this terminal's 12. The message names the changed table and
  // the id of the inserted row, but not the key or value, so the entries have to read those again.
  notice.wpid = QStringLiteral("13");
  notice.data = Json::array({"c_base_config"});
  notice.details = Json{{"c_base_config", {{"insert", Json::array({Json{{"id", "2"}}})}}}};
  run(repository->handleSocketMessage(notice));
  for (OptionEntry* entry : {first.get(), second.get()}) {
    // Both entries held row 1 and must end on row 2, so the notice reaches all open entries of the
    // key and not only the latest.
    EXPECT_TRUE(QTest::qWaitFor([&] { return entry->state().id == "2"; }, 5000));
    EXPECT_EQ(entry->state().value, ReceiptPrintOption::alwaysPrint);
    EXPECT_EQ(entry->state().level, SettingsLevel::salesPoint("7"));
  }
}

TEST_F(SettingsEntriesTest, AChangeOfLevelReloadsTheRowTheKeyNowResolvesTo) {
  seed("1", "2", "0", "0");
  auto entry = merchantCopy();
  entry->changeLevel(SettingsLevel::workplace("7", "12"));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return entry->state().level == SettingsLevel::workplace("7", "12"); }, 5000));
  EXPECT_EQ(entry->state().kind, OptionState::Kind::loaded);
  EXPECT_EQ(entry->state().value, ReceiptPrintOption::alwaysAsk);
  // The value 2 was carried over to another row for the workplace; account row 1 was not turned
  // into it.
  EXPECT_NE(entry->state().id, "1");
}

TEST_F(SettingsEntriesTest, CodecsReadTheStoredTexts) {
  const auto codec = boolCodec();
  struct Case {
    const char* text;
    bool value;
  };
  // Reading a flag never fails in these cases: 1 and true in either case count as set, and other
  // text, even yes or an empty one, as not set.
  for (const Case& c : {Case{"1", true}, Case{"TRUE", true}, Case{"true", true}, Case{"yes", false},
                        Case{"0", false}, Case{"", false}}) {
    EXPECT_EQ(codec.decode(QString::fromLatin1(c.text)), c.value) << c.text;
  }
  EXPECT_EQ(codec.encode(true), "1");
  EXPECT_EQ(codec.encode(false), "0");
  const auto options = receiptPrintOptionCodec();
  EXPECT_EQ(options.decode("0"), ReceiptPrintOption::doNotPrint);
  EXPECT_EQ(options.decode("1"), ReceiptPrintOption::alwaysPrint);
  EXPECT_EQ(options.decode("2"), ReceiptPrintOption::alwaysAsk);
  EXPECT_EQ(options.encode(ReceiptPrintOption::alwaysAsk), "2");
  // The print option is strict where the flag is lenient: text outside 0 to 2 throws, so a bad row
  // is noticed and not taken for a default.
  for (const char* bad : {"3", "-1", "x", ""})
    EXPECT_THROW(options.decode(QString::fromLatin1(bad)), std::exception) << bad;
  EXPECT_EQ(generalSettingsDateFormatCodec().decode("MM/dd/yyyy"), GeneralSettingsDateFormat::mdy);
  EXPECT_THROW(generalSettingsTimeFormatCodec().decode("H"), std::invalid_argument);
}

TEST_F(SettingsEntriesTest, AStoredTextTheCodecCannotReadFailsTheLoadAndAReloadEndsInError) {
  // 5 is no print option, so opening the entry fails and no entry is returned.
  seed("1", "5", "0", "0");
  EXPECT_THROW(merchantCopy(), std::invalid_argument);

  // Repairs the row through the repository, with only the value filled in, so that an entry can be
  // opened on it.
  run(repository->updateSettings(QStringLiteral("1"), UpdateSettingsDto{QStringLiteral("1"), {}, {}, {}}));
  auto entry = merchantCopy();
  // Breaks the row under an open entry. There is no caller to throw to, so the reload ends in the
  // error state, which keeps the last readable value and a message.
  run(repository->updateSettings(QStringLiteral("1"), UpdateSettingsDto{QStringLiteral("9"), {}, {}, {}}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return entry->state().kind == OptionState::Kind::error; }, 5000));
  EXPECT_EQ(entry->state().value, ReceiptPrintOption::alwaysPrint);
  EXPECT_FALSE(entry->state().error.isEmpty());
  // In error only a reload is taken.
  entry->update(ReceiptPrintOption::alwaysAsk);
  settle();
  // Both requests are the test's own repository calls above; the entry sent none while in error.
  EXPECT_EQ(server.requestsTo("/api/v1.9/update").size(), 2);
}

TEST_F(SettingsEntriesTest, OneUnreadableEntryFailsTheWholeOrderSettings) {
  // The last argument picks another key in place of print.merchant_copy.
  seed("1", "7", "0", "0", false, "print.customer_copy");
  EXPECT_THROW(run(SettingsOrder::create(repository)), std::invalid_argument);
  // The other four loads ran to their end: each left its default row.
  for (const char* key : {"print.merchant_copy", "tip_ask_signature", "tip_ask", "print_tips_suggestion"}) {
    EXPECT_EQ(backOfficeRowsOf(key).size(), 1u) << key;
  }
}

TEST_F(SettingsEntriesTest, TheTypedSettingsHoldTheirKeysWithTheirDefaults) {
  const auto settings =
      run(AppSettingsEntries::create(repository, QStringLiteral("7"), QStringLiteral("12")));
  // SetUp removed both format rows, so these are the defaults, stored below as pattern texts and
  // not as numbers.
  EXPECT_EQ(settings->dateTimeFormat.dateFormat->state().value, GeneralSettingsDateFormat::dmy);
  EXPECT_EQ(settings->dateTimeFormat.timeFormat->state().value, GeneralSettingsTimeFormat::european);
  EXPECT_EQ(json::text(backOfficeRowsOf("dateFormat")[0], "key_value"), "dd.MM.yyyy");
  EXPECT_EQ(json::text(backOfficeRowsOf("timeFormat")[0], "key_value"), "HH:mm");
  // A reference into settings, so it stays usable after close(), which ends the entries but does
  // not destroy them.
  const SettingsOrder& order = settings->order;
  EXPECT_EQ(order.merchantCopy->keyName(), "print.merchant_copy");
  EXPECT_EQ(order.customerCopy->keyName(), "print.customer_copy");
  EXPECT_EQ(order.tipAskSignature->keyName(), "tip_ask_signature");
  EXPECT_EQ(order.tipAsk->keyName(), "tip_ask");
  EXPECT_EQ(order.printTipsSuggestion->keyName(), "print_tips_suggestion");
  for (const char* key : {"print.merchant_copy", "print.customer_copy", "tip_ask_signature", "tip_ask",
                          "print_tips_suggestion"}) {
    EXPECT_EQ(json::text(backOfficeRowsOf(key)[0], "key_value"), "0") << key;
  }
  settings->close();
  // One entry from each group is checked, as close() has to reach both.
  EXPECT_TRUE(order.tipAsk->isClosed());
  EXPECT_TRUE(settings->dateTimeFormat.dateFormat->isClosed());
}

}  // namespace
