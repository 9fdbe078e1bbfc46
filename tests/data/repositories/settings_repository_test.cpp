/*
 * Checks how settings are looked up, written, moved between levels and announced, with rows in the
 * local table c_base_config and in the fixture's back office. seed() places a row that both sides
 * can see; a test then calls the repository and compares the requests sent, the back-office row,
 * the local lookup and the rows published to a watch. A write goes to the server first, and the
 * local row and the watchers follow when it is accepted. Ids of "0" mark the wider levels: 0/0 is
 * the account, 7/0 a sales point and 7/12 a workplace.
 */
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "support/settings_store_fixture.h"

namespace {

// The tests use the repository for behaviour and the source beneath it to read or delete single
// rows, so a check by id does not depend on the level lookup.
class SettingsRepositoryTest : public SettingsStoreFixture {
 protected:
  // Gives the id of the winning row, or "none" when no row matches, so a missing row shows up as a
  // plain mismatch. Ids left empty are passed on as they are, and the repository then uses the
  // device's own.
  QString resolved(std::optional<QString> ap, std::optional<QString> wp, const char* key = "print.merchant_copy") {
    const auto row = run(repository->getSettingByKeyName(QString::fromLatin1(key), ap, wp));
    return row ? row->id : QStringLiteral("none");
  }

  // The rows published while `work` ran and the event loop delivered them.
  template <typename Work>
  QList<CBaseConfig> publishedDuring(Work work, const char* key = "print.merchant_copy") {
    // The watch has to exist before work() runs, because rows published earlier are not replayed
    // to it. It lives until this method returns.
    auto watch = repository->watch(QString::fromLatin1(key));
    QList<CBaseConfig> rows;
    QObject::connect(watch.get(), &SettingsKeyWatch::changed, [&rows](const CBaseConfig& row) { rows << row; });
    work();
    // Signals may still be queued when work() returns; this pass delivers them before the list is
    // handed back.
    QCoreApplication::processEvents();
    return rows;
  }

  // Gives the "data" part of each request to the path, in sending order. As text, it also fixes
  // the order of the fields when compared.
  QStringList bodiesTo(const char* path) {
    QStringList bodies;
    for (const RecordedRequest& r : server.requestsTo(QStringLiteral("/api/v1.9/") + QLatin1String(path)))
      bodies << QString::fromStdString(r.json()["data"].dump());
    return bodies;
  }

};

TEST_F(SettingsRepositoryTest, AKeyResolvesToTheMostSpecificLiveRow) {
  seed("1", "acc", "0", "0");
  seed("2", "ap", "7", "0");
  seed("3", "wp", "7", "12");
  // This device's own ids are 7 and 12, so this row is the one found when the lookup gets no ids.
  seed("4", "other-ap-wp", "8", "12");
  struct Case {
    std::optional<QString> ap, wp;
    const char* id;
  };
  // The lookup goes from workplace to sales point to account. 7/13 has no workplace row and falls
  // back to row 2. 9/12 gives row 1: workplace 12 has rows under 7 and 8, but a workplace row
  // counts only together with its own sales point.
  const Case cases[] = {
      {QStringLiteral("7"), QStringLiteral("12"), "3"},
      {QStringLiteral("7"), QStringLiteral("13"), "2"},
      {QStringLiteral("9"), QStringLiteral("12"), "1"},
      {QStringLiteral("9"), QStringLiteral("99"), "1"},
      {std::nullopt, std::nullopt, "3"},  // this device's ids
      {QStringLiteral("7"), QStringLiteral("0"), "2"},
      {QStringLiteral("0"), QStringLiteral("0"), "1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolved(c.ap, c.wp), QLatin1String(c.id)) << c.ap.value_or("-").toStdString() << "/"
                                                          << c.wp.value_or("-").toStdString();
  }
  // Without ids in the preferences the account's row answers.
  run(SharedDB::instance().remove(QStringLiteral("apid")));
  run(SharedDB::instance().remove(QStringLiteral("wpid")));
  EXPECT_EQ(resolved(std::nullopt, std::nullopt), "1");
}

TEST_F(SettingsRepositoryTest, DeletedRowsCountOnlyForTheLookupThatAsksForThem) {
  seed("1", "acc", "0", "0");
  seed("2", "ap", "7", "0");
  seed("3", "wp-deleted", "7", "12", true);
  // The deleted workplace row is passed over, so the lookup falls back to the sales point's row.
  EXPECT_EQ(resolved(QStringLiteral("7"), QStringLiteral("12")), "2");
  auto withDeleted = [&] {
    const auto row = run(source->getSettingByKeyNameIncludeDeleted(QStringLiteral("print.merchant_copy"),
                                                                   QStringLiteral("7"), QStringLiteral("12")));
    return row ? row->id : QStringLiteral("none");
  };
  // With deleted rows admitted, the more specific level wins again, even though its row is
  // deleted.
  EXPECT_EQ(withDeleted(), "3");
  seed("5", "wp-live", "7", "12");
  // Rows 3 and 5 share the level 7/12; between them the live one comes first, so a deleted row is
  // found only where no live one stands at its level.
  EXPECT_EQ(withDeleted(), "5");
  // The lookup by id treats a deleted row as missing and throws, unlike the lookup by key, which
  // gives an empty result.
  EXPECT_THROW(run(source->getSettingById(QStringLiteral("3"))), std::out_of_range);
}

TEST_F(SettingsRepositoryTest, AnEmptyKeyFailsBeforeAnyQuery) {
  // With the table gone, a query would fail with a database error. Getting FieldCannotBeEmpty
  // instead shows that the key is checked first.
  run(LocalDB::instance().rawUpdate(QStringLiteral("DROP TABLE c_base_config")));
  try {
    run(repository->getSettingByKeyName(QString(), QStringLiteral("7"), QStringLiteral("12")));
    FAIL() << "no failure";
  } catch (const FieldCannotBeEmpty& e) {
    EXPECT_STREQ(e.what(), "Fields cannot be empty exception");
    // The message is the same general text whatever is empty, so the field name tells which one it
    // was.
    EXPECT_EQ(e.field(), "Key name");
  }
  EXPECT_THROW(run(source->getSettingByKeyNameIncludeDeleted(QString(), QStringLiteral("0"), QStringLiteral("0"))),
               FieldCannotBeEmpty);
}

TEST_F(SettingsRepositoryTest, LevelsComeFromTheRowsIds) {
  EXPECT_EQ(SettingsLevel::fromData("0", "0"), SettingsLevel::account());
  EXPECT_EQ(SettingsLevel::fromData("7", "0"), SettingsLevel::salesPoint("7"));
  EXPECT_EQ(SettingsLevel::fromData("7", "12"), SettingsLevel::workplace("7", "12"));
  // Both ids are passed, but the level decides which are kept: a sales point drops the 12, and the
  // account drops both.
  EXPECT_EQ(SettingsLevel::fromLevel(SettingsLevelType::salesPoint, "7", "12"), SettingsLevel::salesPoint("7"));
  EXPECT_EQ(SettingsLevel::fromLevel(SettingsLevelType::account, "7", "12"), SettingsLevel::account());
  try {
    // A workplace cannot stand without its sales point, so 0/5 is refused rather than turned into
    // some other level.
    SettingsLevel::fromData("0", "5");
    FAIL() << "no failure";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Invalid SettingsLevel: apid=0, wpid=5");
  }
}

TEST_F(SettingsRepositoryTest, WritesSendTheirFieldsInOrderAndPublishTheAnsweredRow) {
  // The dto carries its id before the request is sent, and the same id is expected in the request,
  // in the published row and in the local table.
  const CreateSettingsDto dto(QStringLiteral("print.merchant_copy"), QStringLiteral("1"), QStringLiteral("7"),
                              QStringLiteral("12"));
  const auto created = publishedDuring([&] { run(repository->createSetting(dto)); });
  const Json create = server.requestsTo("/api/v1.9/create").at(0).json();
  // Comparing the dumps rather than the values makes the order of the fields count. Flags and the
  // "now()" marker travel as strings.
  EXPECT_EQ(create.dump(), Json({{"table", "c_base_config"},
                                 {"data",
                                  {{"id", dto.id.toStdString()},
                                   {"key_name", "print.merchant_copy"},
                                   {"key_value", "1"},
                                   {"ap_id", "7"},
                                   {"wp_id", "12"},
                                   {"mark_deleted", "0"},
                                   {"dtedit", "now()"}}}})
                               .dump());
  ASSERT_EQ(created.size(), 1);
  EXPECT_EQ(created[0].id, dto.id);
  EXPECT_EQ(resolved(QStringLiteral("7"), QStringLiteral("12")), dto.id);

  // Empty fields of the update are left out of the request, so the row keeps its level and its
  // deleted mark; the first expected body has just the value, "dtedit" and the id.
  const auto updated = publishedDuring(
      [&] { run(repository->updateSettings(dto.id, UpdateSettingsDto{QStringLiteral("2"), {}, {}, {}})); });
  ASSERT_EQ(updated.size(), 1);
  EXPECT_EQ(updated[0].keyValue, "2");
  EXPECT_EQ(run(source->getSettingById(dto.id)).keyValue, "2");
  // With all four fields set, each is sent, and the flag false becomes the string "0".
  run(repository->updateSettings(dto.id, UpdateSettingsDto{QStringLiteral("0"), QStringLiteral("7"),
                                                           QStringLiteral("0"), false}));
  // Deleting is an update that sets "mark_deleted" to "1"; the third expected body shows that it
  // sends no "dtedit".
  run(source->deleteSettingById(dto.id));
  // Dumping the id as JSON adds the quotes and any escapes, so it can be put into the expected
  // texts as it is.
  const QString id = QString::fromStdString(Json(dto.id.toStdString()).dump());
  const QStringList expected{
      QStringLiteral("{\"key_value\":\"2\",\"dtedit\":\"now()\",\"id\":%1}").arg(id),
      QStringLiteral("{\"key_value\":\"0\",\"ap_id\":\"7\",\"wp_id\":\"0\",\"mark_deleted\":\"0\","
                     "\"dtedit\":\"now()\",\"id\":%1}")
          .arg(id),
      QStringLiteral("{\"mark_deleted\":\"1\",\"id\":%1}").arg(id)};
  EXPECT_EQ(bodiesTo("update"), expected);
}

TEST_F(SettingsRepositoryTest, CreatingAKeyWhoseRowIsDeletedRevivesThatRow) {
  // A deleted row at account level, the level a new setting gets when no ids are given.
  seed("40", "0", "0", "0", true);
  const auto rows = publishedDuring([&] {
    run(repository->createSetting(CreateSettingsDto(QStringLiteral("print.merchant_copy"), QStringLiteral("2"))));
  });
  // The write goes out as an update of row 40. Creating instead would leave two rows for one key
  // and level.
  EXPECT_TRUE(server.requestsTo("/api/v1.9/create").isEmpty());
  ASSERT_EQ(rows.size(), 1);
  // The published row has the old id, not the one the new dto carries.
  EXPECT_EQ(rows[0].id, "40");
  EXPECT_EQ(json::text(backOffice(QStringLiteral("40")), "mark_deleted"), "0");
  EXPECT_EQ(json::text(backOffice(QStringLiteral("40")), "key_value"), "2");
  // Nothing exists for 9/9, so the lookup reaches the account row, which counts again now that it
  // is live.
  EXPECT_EQ(resolved(QStringLiteral("9"), QStringLiteral("9")), "40");
}

TEST_F(SettingsRepositoryTest, AFailedWriteChangesNothingLocallyAndPublishesNothing) {
  seed("1", "acc", "0", "0");
  struct Case {
    Json answer;
    const char* message;
  };
  // An answer with an error code fails with its own message. One with neither a code nor the
  // expected content fails too, and the whole answer is quoted in the text.
  const Case cases[] = {
      {Json{{"error", "1"}, {"message", "No rights"}}, "No rights"},
      {Json{{"message", "busy"}}, "Error occured: {\"message\":\"busy\"}"},
  };
  for (const Case& c : cases) {
    server.reply("/api/v1.9/update", c.answer);
    server.reply("/api/v1.9/create", c.answer);
    const auto rows = publishedDuring([&] {
      try {
        run(repository->updateSettings(QStringLiteral("1"), UpdateSettingsDto{QStringLiteral("x"), {}, {}, {}}));
        // Records the failure and goes on, so the create below is still tried.
        ADD_FAILURE() << "no failure";
      } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QLatin1String(c.message));
      }
      EXPECT_THROW(run(repository->createSetting(CreateSettingsDto(QStringLiteral("print.merchant_copy"),
                                                                   QStringLiteral("y"), QStringLiteral("7")))),
                   std::exception);
    });
    EXPECT_TRUE(rows.isEmpty());
    // The row is seeded once for both cases, so the second case also relies on the first having
    // left it alone.
    EXPECT_EQ(run(source->getSettingById(QStringLiteral("1"))).keyValue, "acc");
    // A leftover local row for 7/0 from the failed create would be found here before row 1.
    EXPECT_EQ(resolved(QStringLiteral("7"), QStringLiteral("12")), "1");
  }
}

TEST_F(SettingsRepositoryTest, AChangeOfLevelWritesOnlyTheTargetAndTheCurrentRow) {
  struct Row {
    const char* id;
    const char* ap;
    const char* wp;
  };
  struct Case {
    const char* name;
    std::vector<Row> rows;
    // The id of the row whose level is changed.
    const char* moved;
    SettingsLevel target;
    // The new row's id is not known beforehand, so it is covered by this count and by the
    // published row rather than by "live".
    int creates;
    // Afterwards: the ids whose back-office rows are live, and the value each holds.
    std::vector<std::pair<const char*, const char*>> live;
    std::vector<const char*> deleted;
  };
  // Moving to a narrower level leaves the current row as it is and writes the target: a new row,
  // or a deleted one brought back, as row 5 takes "v2". Moving to a wider level must also end the
  // current row's hold, since it would still win the lookup. So row 1 takes "v3" and row 3 is
  // deleted, or, when the target has no row, row 3 itself moves up to 7/0.
  const Case cases[] = {
      {"account to a sales point without a row", {{"1", "0", "0"}}, "1", SettingsLevel::salesPoint("7"), 1,
       {{"1", "v1"}}, {}},
      {"workplace to the account that has a row", {{"1", "0", "0"}, {"3", "7", "12"}}, "3",
       SettingsLevel::account(), 0, {{"1", "v3"}}, {"3"}},
      {"account to a workplace whose sales point has a row", {{"1", "0", "0"}, {"2", "7", "0"}}, "1",
       SettingsLevel::workplace("7", "12"), 1, {{"1", "v1"}, {"2", "v2"}}, {}},
      {"workplace to its sales point without a row", {{"1", "0", "0"}, {"3", "7", "12"}}, "3",
       SettingsLevel::salesPoint("7"), 0, {{"1", "v1"}, {"3", "v3"}}, {}},
      {"a workplace to a workplace whose deleted row returns", {{"2", "7", "0"}, {"5", "7", "12"}}, "2",
       SettingsLevel::workplace("7", "12"), 0, {{"2", "v2"}, {"5", "v2"}}, {}},
  };
  int caseNumber = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a key of its own; the ids are reused.
    const QByteArray key = "level.case." + QByteArray::number(++caseNumber);
    run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
    for (const Row& r : c.rows) {
      const QByteArray value = QByteArray("v") + r.id;
      // Row 5 is the one seeded as deleted. Each value is "v" and the row's id, so "v3" found in
      // row 1 shows where it came from.
      seed(r.id, value.constData(), r.ap, r.wp, QByteArray(r.id) == "5", key.constData());
    }
    // The log and the pull counter are reset after seeding, so the numbers below belong to this
    // case's move.
    server.clearRequests();
    pulls = 0;
    const auto published = publishedDuring([&] {
      run(repository->changeSettingsLevel(QString::fromLatin1(c.moved), QString::fromLatin1(key), c.target));
    }, key.constData());
    EXPECT_EQ(server.requestsTo("/api/v1.9/create").size(), c.creates);
    for (const auto& [id, value] : c.live) {
      EXPECT_EQ(json::text(backOffice(QString::fromLatin1(id)), "mark_deleted"), "0") << id;
      EXPECT_EQ(json::text(backOffice(QString::fromLatin1(id)), "key_value"), QLatin1String(value)) << id;
    }
    for (const char* id : c.deleted) EXPECT_EQ(json::text(backOffice(QString::fromLatin1(id)), "mark_deleted"), "1") << id;
    // One pull for each move, even in the second case, where two rows are written.
    EXPECT_EQ(pulls, 1);
    // Watchers hear of the target row alone; the retirement of the old row is not published as a
    // change of its own.
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(published[0].apId, c.target.apId());
    EXPECT_EQ(published[0].wpId, c.target.wpId());
    // The value now resolves from the target level for this workplace.
    const auto now = run(repository->getSettingByKeyName(QString::fromLatin1(key), c.target.apId(),
                                                         c.target.wpId()));
    ASSERT_TRUE(now);
    EXPECT_EQ(now->id, published[0].id);
  }
}

TEST_F(SettingsRepositoryTest, ChoosingTheLevelARowAlreadyHasWritesNothing) {
  seed("1", "v1", "0", "0");
  seed("3", "v3", "7", "12");
  // Here the current row and the target row are the same one. Treating it as an ordinary move to a
  // wider level could delete the very row that holds the value.
  for (const auto& [id, level] : {std::pair{"1", SettingsLevel::account()},
                                  std::pair{"3", SettingsLevel::workplace("7", "12")}}) {
    const CBaseConfig row =
        run(repository->changeSettingsLevel(QString::fromLatin1(id), QStringLiteral("print.merchant_copy"), level));
    EXPECT_EQ(row.id, QLatin1String(id));
  }
  EXPECT_TRUE(server.requestsTo("/api/v1.9/update").isEmpty());
  EXPECT_TRUE(server.requestsTo("/api/v1.9/create").isEmpty());
  EXPECT_EQ(json::text(backOffice(QStringLiteral("3")), "mark_deleted"), "0");
}

TEST_F(SettingsRepositoryTest, AFailedMoveToAMoreGeneralLevelLeavesTheCurrentRowInForce) {
  seed("1", "v1", "0", "0");
  seed("3", "v3", "7", "12");
  // Every update is refused from here on, so the move stops at its first write.
  server.reply("/api/v1.9/update", Json{{"error", "1"}, {"message", "refused"}});
  EXPECT_THROW(run(repository->changeSettingsLevel(QStringLiteral("3"), QStringLiteral("print.merchant_copy"),
                                                   SettingsLevel::account())),
               std::exception);
  // Only the account row's write was tried; the workplace row was never retired.
  ASSERT_EQ(server.requestsTo("/api/v1.9/update").size(), 1);
  // The target is written before the current row is retired. In the other order, a refusal halfway
  // could leave the workplace with the account's "v1" instead of its own "v3".
  EXPECT_EQ(server.requestsTo("/api/v1.9/update")[0].json()["data"]["id"], "1");
  EXPECT_EQ(json::text(backOffice(QStringLiteral("3")), "mark_deleted"), "0");
  EXPECT_EQ(resolved(QStringLiteral("7"), QStringLiteral("12")), "3");
  // A failed move ends without a pull.
  EXPECT_EQ(pulls, 0);
}

TEST_F(SettingsRepositoryTest, SocketNoticesOfOtherWorkplacesPublishTheNoticedRow) {
  seed("1", "v1", "0", "0");
  seed("2", "v2", "7", "0");
  // Builds a notice from the sending workplace's id, the list of changed tables and the changed
  // row ids for each table.
  auto notice = [](const char* wpid, Json tables, Json details) {
    MesSocket message;
    message.wpid = QString::fromLatin1(wpid);
    message.data = std::move(tables);
    message.details = std::move(details);
    return message;
  };
  // The first inserted id is taken before the others: with 2 and 1 inserted and 1 updated, row 2
  // is published. The update list serves when there is no insert, as in updateOnly.
  const Json both{{"c_base_config", {{"insert", Json::array({Json{{"id", "2"}}, Json{{"id", "1"}}})},
                                     {"update", Json::array({Json{{"id", "1"}}})}}}};
  const Json updateOnly{{"c_base_config", {{"update", Json::array({Json{{"id", "1"}}})}}}};
  struct Case {
    MesSocket message;
    const char* published;
  };
  // A notice from workplace 12 is this device's own and is ignored. So is one whose table list
  // lacks "c_base_config", even though the details name its rows, and one without details.
  const Case cases[] = {
      {notice("13", Json::array({"c_base_config"}), both), "2"},
      {notice("13", Json::array({"c_base_config"}), updateOnly), "1"},
      {notice("12", Json::array({"c_base_config"}), both), ""},
      {notice("13", Json::array({"s_items"}), both), ""},
      {notice("13", Json::array({"c_base_config"}), Json::object()), ""},
  };
  for (const Case& c : cases) {
    const auto rows = publishedDuring([&] { run(repository->handleSocketMessage(c.message)); });
    EXPECT_EQ(rows.isEmpty() ? QString() : rows[0].id, QLatin1String(c.published));
    // A notice that names several rows still publishes at most one.
    EXPECT_LE(rows.size(), 1);
  }
  // Messages sent together are handled one after another, in their order.
  auto watch = repository->watch(QStringLiteral("print.merchant_copy"));
  QStringList order;
  QObject::connect(watch.get(), &SettingsKeyWatch::changed, [&order](const CBaseConfig& row) { order << row.id; });
  // This entry point is not waited for, unlike handleSocketMessage() above, so both notices are
  // handed over before the event loop runs again.
  repository->onSocketMessage(notice("13", Json::array({"c_base_config"}), both));
  repository->onSocketMessage(notice("13", Json::array({"c_base_config"}), updateOnly));
  // Waits up to five seconds for both rows, and ends as soon as they have arrived.
  EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() == 2; }, 5000));
  EXPECT_EQ(order, (QStringList{"2", "1"}));
}

TEST_F(SettingsRepositoryTest, AWatchDeliversOnlyItsKeyAndOnlyAfterItWasMade) {
  seed("1", "v1", "0", "0");
  // A row under another key; its update below must not reach the watch on "print.merchant_copy".
  seed("9", "x", "0", "0", false, "tip_ask");
  run(repository->updateSettings(QStringLiteral("1"), UpdateSettingsDto{QStringLiteral("early"), {}, {}, {}}));
  const auto rows = publishedDuring([&] {
    run(repository->updateSettings(QStringLiteral("9"), UpdateSettingsDto{QStringLiteral("1"), {}, {}, {}}));
    run(repository->updateSettings(QStringLiteral("1"), UpdateSettingsDto{QStringLiteral("late"), {}, {}, {}}));
  });
  // Three updates are made: "early" came before the watch, the one to row 9 has another key, and
  // "late" remains.
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].keyValue, "late");
}

}  // namespace
