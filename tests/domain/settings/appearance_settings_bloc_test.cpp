/*
 * Drives the appearance settings machine through section loads, changes, an image upload and
 * workplace choices, and checks the state it shows against the requests it sent and the rows
 * stored. Most cases send an event and let the machine settle before they look; those about a slow
 * back office add events directly and poll, because they check moments before the machine is done.
 * A subscription records statuses, so a case can check their sequence and not only the last one.
 * The settings holders, the language and the socket client belong to the whole process, so cases
 * set them explicitly. The final test runs the update queue alone, without the fixture.
 */
#include <QFuture>
#include <QPromise>
#include <QElapsedTimer>
#include <QTest>

#include <qcoro/qcorofuture.h>

#include <gtest/gtest.h>

#include "app/registry/app_settings.h"
#include "app/registry/service_registry.h"
#include "app/registry/settings_back_office.h"
#include "core/l10n/app_localizations.h"
#include "data/db/local_db.h"
#include "data/sources/socket/socket_client.h"
#include "domain/settings/appearance_settings_bloc.h"
#include "domain/settings/decimal_digits_utils.h"
#include "domain/settings/interface_settings.h"
#include "domain/settings/order_info.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"
#include "support/appearance_machine.h"
#include "support/held_back_office.h"
#include "support/order_settings_store.h"
#include "support/registered_terminal.h"
#include "support/simulated_socket_endpoint.h"

namespace {

using Status = AppearanceSettingsStatus;
using Section = AppearanceSettings;

// The first object anywhere in a request body that holds "key_name".
std::optional<Json> appearanceWrittenRow(const Json& body) {
  // Searches depth first. An object counts only if it has both keys; one with "key_name" alone is
  // searched further, as are wrapping objects and arrays. Plain values end the search with
  // nothing.
  if (body.is_object()) {
    if (body.contains("key_name") && body.contains("key_value")) return body;
    for (const auto& item : body.items()) {
      if (auto found = appearanceWrittenRow(item.value())) return found;
    }
  } else if (body.is_array()) {
    for (const Json& item : body) {
      if (auto found = appearanceWrittenRow(item)) return found;
    }
  }
  return std::nullopt;
}

// The appearance machine over the simulated back office and the local
// database of the demo terminal (sales point 1, workplace 1). The holders
// it re-initialises are the process's; the option hooks are recorded.
class AppearanceSettingsBlocTest : public RegisteredTerminal {
 protected:
  // The base set-up runs first because the account, the server and the clock used below come from
  // it.
  void SetUp() override {
    RegisteredTerminal::SetUp();
    // The holders reach the back office as in the terminal.
    SettingsBackOffice::install();
    // The cases seed the section rows they need.
    account->removeRows(QStringLiteral("c_base_config"),
                        QStringLiteral("key_name LIKE 'interface.%' OR key_name = "
                                       "'rollover_order_numbers_at_the_start_of_the_day'"));
    // The services capture this fixture, so the machine must not outlive it; TearDown drops it
    // before the base is torn down.
    bloc = std::make_shared<AppearanceSettingsBloc>(services());
    // For a completed status it also notes how many requests had been sent by then, which lets a
    // case tell what came before the completion and what after.
    following = bloc->onState([this](const AppearanceSettingsState& s) {
      statuses.push_back(s.status);
      if (s.status == Status::completed) requestsWhenCompleted.push_back(server.requests().size());
    });
  }
  void TearDown() override {
    // The subscription ends before the machine goes, because its callback writes into this
    // fixture's lists.
    following.cancel();
    bloc.reset();
    SettingAccess::installBackOffice({});
    RegisteredTerminal::TearDown();
  }

  // Starts from the shared test services and replaces those the cases observe. The holders and the
  // socket are the process's own; the hooks only log their names.
  AppearanceSettingsBloc::Services services() {
    AppearanceSettingsBloc::Services s = appearanceMachineServices([this](QString key) { return pref(key); });
    s.holders = []() -> std::optional<SettingHolders> { return AppSettings::holders(); };
    s.socketSend = [](QStringList data, QString status, Json details) {
      return SocketClient::sendMessageToSocket(std::move(data), std::move(status), std::move(details));
    };
    // The co_return is what makes this lambda a coroutine, so it has to stay even though nothing
    // is awaited.
    s.pinScreenOptions = [this]() -> QCoro::Task<> {
      hooks << QStringLiteral("pinScreen");
      co_return;
    };
    s.kioskOptions = [this]() -> QCoro::Task<> {
      hooks << QStringLiteral("kiosk");
      co_return;
    };
    s.orderReadyOptions = [this]() -> QCoro::Task<> {
      hooks << QStringLiteral("orderready");
      co_return;
    };
    // Logs the sales point first, then the workplace: "1/2" is workplace 2 of sales point 1.
    s.workplaceChosen = [this](const QString& apid, const QString& wpid) { chosen << apid + "/" + wpid; };
    return s;
  }

  // Lets the machine settle, moving its clock on meanwhile.
  void settle() {
    // A failed assertion here leaves only this helper; the calling test goes on to its own checks.
    ASSERT_TRUE(settleAppearance(*bloc, *clock));
    QTest::qWait(10);
  }
  // Clears the recorded statuses first, so that afterwards they belong to this event alone.
  void send(AppearanceSettingsEvent event) {
    statuses.clear();
    bloc->add(std::move(event));
    settle();
  }
  // The workplace is chosen before the section is loaded, so the load reads that workplace's row.
  // The sales point is 1, and only the load's statuses remain recorded at the end.
  void open(Section section, const char* wp = "1") {
    send(AppearanceSettingsChoosedWorkplace{QString::fromLatin1(wp), QStringLiteral("1")});
    send(AppearanceSettingsLoad{section});
  }
  // Takes the workplace before the sales point, while seedSettingRow takes them the other way
  // round; keep the swap when editing.
  void seed(const char* id, const char* key, const char* value, const char* wp = "1", const char* ap = "1") {
    seedSettingRow(*account, id, key, value, ap, wp);
  }

  Json shown() const { return json::parseOrNull(bloc->state().config ? bloc->state().config->keyValue : QString()); }
  // Returns live rows of every sales point and workplace, so a duplicate created at the wrong
  // level shows up in the count.
  Json backOfficeRows(const char* key) const {
    return account->rows(QStringLiteral("c_base_config"),
                         QStringLiteral("key_name = '%1' AND mark_deleted = '0'").arg(QLatin1String(key)));
  }
  // Reads the terminal's own copy, which tells whether a write was also pulled home.
  std::optional<CBaseConfig> local(const char* key, const char* wp = "1") {
    return run(sl<GetLocalSettings>()->getSettingByNameConfig(QString::fromLatin1(key), QString::fromLatin1(wp)));
  }
  // The values the updates wrote under `key`, in order.
  QStringList writtenValues(const char* key) const {
    // The values are the stored JSON as text, so callers parse an entry before looking at a key.
    QStringList values;
    for (const RecordedRequest& r : server.requestsTo(QStringLiteral("/api/v1.9/update"))) {
      const std::optional<Json> row = appearanceWrittenRow(r.json());
      if (row && json::text(*row, "key_name") == QLatin1String(key)) values << json::text(*row, "key_value");
    }
    return values;
  }

  std::shared_ptr<AppearanceSettingsBloc> bloc;
  Subscription following;
  // Statuses since the last send() or an explicit clear.
  std::vector<Status> statuses;
  // One entry per completed state: the number of requests the server had received at that moment.
  std::vector<qsizetype> requestsWhenCompleted;
  QStringList hooks;
  QStringList chosen;
};

// The load of each kind of section: what the page is shown and what the back
// office holds afterwards.
TEST_F(AppearanceSettingsBlocTest, EachSectionLoadsItsRowCreatingOrReconcilingItAsItsKindAsks) {
  struct Case {
    const char* name;
    Section section;
    const char* stored;  // the workplace's row, none when missing
    Json shown;          // none: no row in the state
    const char* backOffice;  // the stored value after the load, none when no row
  };
  // Where `shown` and `backOffice` differ, the row was reconciled only on the terminal. For
  // checkout, {"x_gone":"1"} is shown as the full defaults, while the back office still holds
  // x_gone alone.
  const std::vector<Case> cases = {
      {"missing kiosk row: created with the defaults", Section::kiosk, nullptr,
       appearanceSettingsDefaults(Section::kiosk), "defaults"},
      {"an empty object counts as missing", Section::delivery, "{}", appearanceSettingsDefaults(Section::delivery),
       "defaults"},
      {"fewer keys: the missing ones take their defaults", Section::checkout, R"({"x_gone":"1"})",
       appearanceSettingsDefaults(Section::checkout), R"({"x_gone":"1"})"},
      // As many keys as the defaults, but not the same ones: still reconciled.
      {"same count, other keys", Section::pinScreen, R"({"image_url":"hall.png","legacy":"1"})",
       Json{{"image_url", "hall.png"}, {"show_tap_bar", "0"}}, R"({"image_url":"hall.png","legacy":"1"})"},
      {"more keys: the unknown ones go, stored values stay", Section::ai,
       R"({"extra":"1","api_key":"k-1","more":"2"})", Json{{"api_key", "k-1"}},
       R"({"extra":"1","api_key":"k-1","more":"2"})"},
      {"the customer display's row is shown as stored", Section::customer_screen,
       R"({"connections":"","show_in_drawer":"1"})", Json{{"connections", ""}, {"show_in_drawer", "1"}},
       R"({"connections":"","show_in_drawer":"1"})"},
      {"the reports section never creates its row", Section::reports, nullptr, Json(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString key = appearanceSettingsRowKey(c.section);
    // Seeds workplace 2, not the terminal's own 1, so the row checks below prove that the chosen
    // workplace was used. The temporary byte arrays live until the call returns, which is long
    // enough for seed().
    if (c.stored) seed(("s-" + key).toUtf8().constData(), key.toUtf8().constData(), c.stored, "2");
    open(c.section, "2");
    EXPECT_EQ(bloc->state().status, Status::completed);
    EXPECT_EQ(bloc->state().screen, c.section);
    if (c.shown.is_null()) {
      EXPECT_FALSE(bloc->state().config);
    } else {
      EXPECT_EQ(shown(), c.shown);
    }
    const Json rows = backOfficeRows(key.toUtf8().constData());
    if (!c.backOffice) {
      EXPECT_TRUE(rows.empty());
      continue;
    }
    // Exactly one row also means that a load which found a seeded row did not create a second one
    // beside it.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(json::text(rows[0], "ap_id"), "1");
    EXPECT_EQ(json::text(rows[0], "wp_id"), "2");
    const Json stored = json::parseOrNull(json::text(rows[0], "key_value"));
    // The wrappers compare the text; comparing the two char pointers directly would compare
    // addresses.
    if (QLatin1String(c.backOffice) == QLatin1String("defaults")) {
      EXPECT_EQ(stored, appearanceSettingsDefaults(c.section));
    } else {
      // A reconciled row reaches the back office only with the next write.
      EXPECT_EQ(stored, json::parseOrNull(QString::fromLatin1(c.backOffice)));
    }
  }
}

TEST_F(AppearanceSettingsBlocTest, GeneralHardwareAndAccountCompleteAtOnceWithoutReadingOrCreating) {
  for (Section section : {Section::general, Section::hardware, Section::account}) {
    server.clearRequests();
    send(AppearanceSettingsLoad{section});
    EXPECT_EQ(statuses, (std::vector<Status>{Status::loading, Status::completed}));
    EXPECT_EQ(bloc->state().screen, section);
    // The rollover row was removed in SetUp, so an empty request list also shows that these
    // sections do not go looking for that flag.
    EXPECT_TRUE(server.requests().isEmpty());
  }
}

TEST_F(AppearanceSettingsBlocTest, TheFirstLoadOfAnAccountCreatesTheRolloverFlagOffAtAccountLevel) {
  open(Section::order);
  const Json rows = backOfficeRows(AppearanceSettingsBloc::kRolloverKey);
  ASSERT_EQ(rows.size(), 1u);
  // Zero for both sales point and workplace marks the account level, although the section was
  // opened for workplace 1 of sales point 1.
  EXPECT_EQ(json::text(rows[0], "key_value"), "0");
  EXPECT_EQ(json::text(rows[0], "ap_id"), "0");
  EXPECT_EQ(json::text(rows[0], "wp_id"), "0");
  ASSERT_TRUE(bloc->state().orderNumbersStartDayConfig);
  EXPECT_EQ(bloc->state().orderNumbersStartDayConfig->keyValue, "0");
  // A second load finds it.
  send(AppearanceSettingsLoad{Section::kiosk});
  // The second load is of another section, so the flag is shared across sections and not created
  // once for each.
  EXPECT_EQ(backOfficeRows(AppearanceSettingsBloc::kRolloverKey).size(), 1u);
}

// A load whose writes the back office holds past the forms' wait ends with
// the HTTP client's time-out message and frees the page; the writes it sent
// go on, so a later load finds the rows created once.
TEST_F(AppearanceSettingsBlocTest, ALoadTheBackOfficeHoldsEndsAtTheWaitAndALaterLoadCreatesItsRowsOnce) {
  // The error text is compared below, so the language has to be fixed first.
  AppLocalizations::instance().load(QStringLiteral("en"));
  send(AppearanceSettingsChoosedWorkplace{QStringLiteral("1"), QStringLiteral("1")});
  {
    // Only the held load waits less; the later one has the usual wait.
    const ShortFormWait wait(std::chrono::milliseconds(800));
    // The numbers are chosen to tell two endings apart: the wait ends after 800 ms and the back
    // office answers after 3000. A failure seen in under 2500 ms can only come from the wait.
    server.holdWrites(3000);
    QElapsedTimer took;
    took.start();
    // Added directly and not through send(), so the failure is watched for as it arrives instead
    // of after settling.
    bloc->add(AppearanceSettingsLoad{Section::kiosk});
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == Status::failure; }, 10'000));
    EXPECT_LT(took.elapsed(), 2500);
    EXPECT_EQ(bloc->state().error, heldBackOfficeText());
    EXPECT_EQ(bloc->state().screen, Section::kiosk);
    EXPECT_FALSE(bloc->state().config);
  }

  server.holdWrites(0);
  // The writes sent by the failed load must be answered first. Otherwise the next load could run
  // beside them, and the check for single rows would not show that it finds what they created.
  ASSERT_TRUE(QTest::qWaitFor([] { return RemoteDB::instance().requestsInFlight() == 0; }, 10'000));
  send(AppearanceSettingsLoad{Section::kiosk});
  EXPECT_EQ(bloc->state().status, Status::completed);
  EXPECT_EQ(shown(), appearanceSettingsDefaults(Section::kiosk));
  EXPECT_EQ(backOfficeRows("interface.kiosk").size(), 1u);
  EXPECT_EQ(backOfficeRows(AppearanceSettingsBloc::kRolloverKey).size(), 1u);
}

// Another section picked while one waits for a held back office stops that
// wait at once, without a message; the next section loads.
TEST_F(AppearanceSettingsBlocTest, StoppingAHeldLoadFreesTheMachineForTheNextSectionWithoutAMessage) {
  // A wait of 20 seconds is far beyond the hold of 1.5, so a time-out cannot be what ends the load
  // here.
  const ShortFormWait wait(std::chrono::seconds(20));
  send(AppearanceSettingsChoosedWorkplace{QStringLiteral("1"), QStringLiteral("1")});
  server.holdWrites(1500);
  bloc->add(AppearanceSettingsLoad{Section::kds});
  // Stops only once a create request has gone out, so the stop meets a load that is really waiting
  // for a held write.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestsTo(QStringLiteral("/api/v1.9/create")).size() > 0; },
                              10'000));
  statuses.clear();
  bloc->stopLoading();
  bloc->add(AppearanceSettingsLoad{Section::general});
  QElapsedTimer took;
  took.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().screen == Section::general && bloc->isIdle(); }, 10'000));
  // Less than the 1500 ms hold, so the next section did not have to wait for the held answer.
  EXPECT_LT(took.elapsed(), 1000);
  // The failure belongs to the stopped load, the other two to the general section. A stop differs
  // from a time-out by leaving no error text.
  EXPECT_EQ(statuses, (std::vector<Status>{Status::failure, Status::loading, Status::completed}));
  EXPECT_FALSE(bloc->state().error);
  // Lets the held write finish while the machine and the server still exist.
  server.holdWrites(0);
  settle();
}

// A change whose write the back office holds past the forms' wait fails
// with the time-out's message and keeps the change on the open row; the
// write goes on, and a change made meanwhile reaches the back office after
// it, carrying both.
TEST_F(AppearanceSettingsBlocTest, AHeldWriteEndsAtTheWaitKeepingTheChangeAndTheNextWriteCarriesIt) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  // The flags all start at "0", so a "1" seen later can come only from the changes below.
  seed("t1", "interface.theme3",
       R"({"yorv.drag_drop":"0","yorv.items_quantity":"0","yorv.showQuickOrder":"0","yorv.showYorvDining":"0"})");
  open(Section::theme3);
  {
    const ShortFormWait wait(std::chrono::milliseconds(800));
    // As with the held load, the limit of 2000 ms lies between the wait of 800 and the hold of
    // 2500, so the failure must be the wait's.
    server.holdWrites(2500);
    QElapsedTimer took;
    took.start();
    bloc->changeSetting(QStringLiteral("yorv.drag_drop"), QStringLiteral("1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == Status::failure; }, 10'000));
    EXPECT_LT(took.elapsed(), 2000);
    EXPECT_EQ(bloc->state().error, heldBackOfficeText());
    // A failed write leaves the section open, unlike a failed load, so further changes still have
    // a row to go to.
    EXPECT_EQ(bloc->state().opened, Section::theme3);
    ASSERT_TRUE(bloc->state().config);
    EXPECT_EQ(bloc->sectionObject()["yorv.drag_drop"], "1");
    EXPECT_EQ(shown()["yorv.drag_drop"], "1") << "the page shows the change on its way";
    // A second change held the same way is told again.
    const int told = bloc->state().failures;
    // The status is already failure, so waiting for that again would succeed at once; only the
    // growing count shows that the second change was reported.
    bloc->changeSetting(QStringLiteral("yorv.items_quantity"), QStringLiteral("1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().failures == told + 1; }, 10'000));
    EXPECT_EQ(bloc->state().error, heldBackOfficeText());
    EXPECT_EQ(shown()["yorv.items_quantity"], "1");
  }
  // The next change waits behind the held write, which still answers late.
  server.holdWrites(0);
  const ShortFormWait longer(std::chrono::seconds(10));
  // The wait is now ten seconds, long enough to sit out what remains of the hold, so this change
  // can end as completed.
  bloc->changeSetting(QStringLiteral("yorv.showQuickOrder"), QStringLiteral("1"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == Status::completed; }, 10'000));
  settle();
  const QStringList written = writtenValues("interface.theme3");
  // One write per change, in the order made: the two whose wait ran out were still sent. The last
  // one must hold all three flags, because it replaces the whole value.
  ASSERT_EQ(written.size(), 3);
  EXPECT_EQ(json::parseOrNull(written[2])["yorv.drag_drop"], "1");
  EXPECT_EQ(json::parseOrNull(written[2])["yorv.items_quantity"], "1");
  EXPECT_EQ(json::parseOrNull(written[2])["yorv.showQuickOrder"], "1");
  const Json rows = backOfficeRows("interface.theme3");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(json::parseOrNull(json::text(rows[0], "key_value"))["yorv.drag_drop"], "1");
  EXPECT_EQ(json::parseOrNull(json::text(rows[0], "key_value"))["yorv.showQuickOrder"], "1");
}

// A held write that the back office then refuses puts the page back to the
// stored row and says so; the next change builds on the stored row, so the
// refused change is not written again with it.
TEST_F(AppearanceSettingsBlocTest, AHeldWriteRefusedLatePutsThePageBackToTheStoredRow) {
  seed("t1", "interface.theme3",
       R"({"yorv.drag_drop":"0","yorv.items_quantity":"0","yorv.showQuickOrder":"0","yorv.showYorvDining":"0"})");
  struct Case {
    const char* language;
    const char* told;
  };
  // The second round starts from the row the first one left: drag_drop is still "0", as its change
  // was refused, and items_quantity is already "1". Setting that to "1" again must still produce a
  // write.
  for (const Case& c : std::vector<Case>{
           {"en", "The back office refused the last change (held). The page shows the settings as they are stored."},
           {"ru", "Бэк-офис отклонил последнее изменение (held). На странице показаны сохранённые настройки."}}) {
    SCOPED_TRACE(c.language);
    AppLocalizations::instance().load(QString::fromLatin1(c.language));
    open(Section::theme3);
    // Makes the write counts below belong to this round only.
    server.clearRequests();
    {
      HeldBackOffice held(server, {QStringLiteral("/api/v1.9/update")}, 1200, 200);
      bloc->changeSetting(QStringLiteral("yorv.drag_drop"), QStringLiteral("1"));
      ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == Status::failure; }, 10'000));
      // Taken after the time-out was reported. The late refusal keeps the status at failure, so
      // the count is what reveals the second report.
      const int told = bloc->state().failures;
      EXPECT_EQ(shown()["yorv.drag_drop"], "1") << "past the wait the change shows as on its way";
      ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().failures == told + 1; }, 10'000));
      EXPECT_EQ(bloc->state().status, Status::failure);
      EXPECT_EQ(bloc->state().error, QString::fromUtf8(c.told));
      EXPECT_EQ(bloc->state().opened, Section::theme3);
      EXPECT_EQ(shown()["yorv.drag_drop"], "0");
      EXPECT_EQ(bloc->sectionObject()["yorv.drag_drop"], "0");
      // The refused write is not sent a second time.
      EXPECT_EQ(writtenValues("interface.theme3").size(), 1);
    }
    bloc->changeSetting(QStringLiteral("yorv.items_quantity"), QStringLiteral("1"));
    settle();
    EXPECT_EQ(bloc->state().status, Status::completed);
    const QStringList written = writtenValues("interface.theme3");
    ASSERT_EQ(written.size(), 2);
    // The first entry is the refused write. This one shows "0" again because it was built from the
    // stored row, not from what the page showed during the wait.
    EXPECT_EQ(json::parseOrNull(written[1])["yorv.drag_drop"], "0");
    EXPECT_EQ(json::parseOrNull(written[1])["yorv.items_quantity"], "1");
    const Json rows = backOfficeRows("interface.theme3");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(json::parseOrNull(json::text(rows[0], "key_value"))["yorv.drag_drop"], "0");
    EXPECT_EQ(shown()["yorv.items_quantity"], "1");
    EXPECT_EQ(shown()["yorv.drag_drop"], "0");
  }
  // The language is process-wide and the last round left it at Russian.
  AppLocalizations::instance().load(QStringLiteral("en"));
}

// The back office refuses a missing section row: the load fails saying what
// to do, with no row open to edit, and a later load once it stores rows
// opens the section.
TEST_F(AppearanceSettingsBlocTest, ARefusedSectionRowFailsTheLoadSayingToPickTheSectionAgain) {
  struct Case {
    const char* language;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{
           {"en", "The back office did not store this section's settings. Pick the section again to try once more."},
           {"ru", "Бэк-офис не сохранил настройки этого раздела. Выберите раздел ещё раз, чтобы повторить попытку."}}) {
    SCOPED_TRACE(c.language);
    AppLocalizations::instance().load(QString::fromLatin1(c.language));
    // Only creating is refused, so the load gets as far as finding no row and fails when it tries
    // to store one.
    server.reply(QStringLiteral("/api/v1.9/create"), Json{{"error", "500"}, {"message", "refused"}}, 500);
    open(Section::delivery);
    EXPECT_EQ(bloc->state().status, Status::failure);
    EXPECT_EQ(bloc->state().error, QString::fromUtf8(c.text));
    EXPECT_FALSE(bloc->state().opened);
    EXPECT_TRUE(backOfficeRows("interface.delivery").empty());
    // From here rows can be stored again; the next round installs its own refusal before it opens
    // the section.
    server.removeHandler(QStringLiteral("/api/v1.9/create"));
  }
  AppLocalizations::instance().load(QStringLiteral("en"));
  send(AppearanceSettingsLoad{Section::delivery});
  EXPECT_EQ(bloc->state().status, Status::completed);
  EXPECT_EQ(bloc->state().opened, Section::delivery);
  EXPECT_EQ(shown(), appearanceSettingsDefaults(Section::delivery));
}

TEST_F(AppearanceSettingsBlocTest, ChoosingAnotherWorkplaceReloadsTheOpenSectionForIt) {
  // The same key is stored for two workplaces with different values, so the value shown tells
  // which row was read.
  seed("a1", "interface.ai", R"({"api_key":"register"})", "1");
  seed("a2", "interface.ai", R"({"api_key":"bar"})", "2");
  open(Section::ai, "1");
  EXPECT_EQ(shown(), (Json{{"api_key", "register"}}));
  // No load event is sent here: the machine itself has to reload the section that is open.
  send(AppearanceSettingsChoosedWorkplace{QStringLiteral("2"), QStringLiteral("1")});
  EXPECT_EQ(bloc->state().wpid, "2");
  EXPECT_EQ(bloc->state().screen, Section::ai);
  EXPECT_EQ(shown(), (Json{{"api_key", "bar"}}));
  // One call per choice, the first made by open().
  EXPECT_EQ(chosen, (QStringList{"1/1", "1/2"}));
}

// Two changes made one after the other, the second before the first has
// been written: two updates in that order, the second carrying both.
TEST_F(AppearanceSettingsBlocTest, QuickChangesOfTwoKeysReachTheBackOfficeInOrderAndTheLastCarriesBoth) {
  seed("k1", "interface.ai", R"({"api_key":"old"})");
  seed("t1", "interface.theme3", R"({"yorv.drag_drop":"0","yorv.items_quantity":"0","yorv.showQuickOrder":"0","yorv.showYorvDining":"0"})");
  open(Section::theme3);
  // Requests and completions from opening the section are dropped, so the counts below cover the
  // two changes alone.
  server.clearRequests();
  requestsWhenCompleted.clear();
  bloc->changeSetting(QStringLiteral("yorv.drag_drop"), QStringLiteral("1"));
  // Follows the first change without settling, so it has to build on a value that has not been
  // confirmed yet.
  bloc->changeSetting(QStringLiteral("yorv.showQuickOrder"), QStringLiteral("1"));
  settle();
  const QStringList written = writtenValues("interface.theme3");
  ASSERT_EQ(written.size(), 2);
  EXPECT_EQ(json::parseOrNull(written[0])["yorv.drag_drop"], "1");
  // The first write does not contain the second change: its content was fixed when it was made,
  // not when its turn came.
  EXPECT_EQ(json::parseOrNull(written[0])["yorv.showQuickOrder"], "0");
  EXPECT_EQ(json::parseOrNull(written[1])["yorv.drag_drop"], "1");
  EXPECT_EQ(json::parseOrNull(written[1])["yorv.showQuickOrder"], "1");
  EXPECT_EQ(shown()["yorv.showQuickOrder"], "1");
  // Each write was pulled home before the machine told of it.
  const QList<RecordedRequest> all = server.requests();
  ASSERT_EQ(requestsWhenCompleted.size(), 2u);
  // For each completion, finds the last theme write and the last pull of the settings table among
  // the requests sent before it. With the order update, get, update, get and completions at 2 and
  // 4, the pairs are 0 and 1, then 2 and 3. If neither is found, both stay -1 and the check fails.
  for (qsizetype done : requestsWhenCompleted) {
    qsizetype update = -1, pull = -1;
    for (qsizetype i = 0; i < done; ++i) {
      const std::optional<Json> row = appearanceWrittenRow(all[i].json());
      if (all[i].path.endsWith(QLatin1String("/update")) && row && json::text(*row, "key_name") == "interface.theme3")
        update = i;
      if (all[i].path.endsWith(QLatin1String("/get")) && all[i].json().value("table", Json()) == "c_base_config")
        pull = i;
    }
    EXPECT_GT(pull, update);
  }
  EXPECT_EQ(json::parseOrNull(local("interface.theme3")->keyValue)["yorv.showQuickOrder"], "1");
}

TEST_F(AppearanceSettingsBlocTest, AChangeWithoutAnOpenRowWritesNothing) {
  // This section has no stored row, so neither of the two calls below has anything to write to.
  send(AppearanceSettingsLoad{Section::general});
  bloc->changeSetting(QStringLiteral("api_key"), QStringLiteral("x"));
  bloc->saveSetting(QStringLiteral("{}"), std::nullopt);
  settle();
  EXPECT_TRUE(writtenValues("interface.ai").isEmpty());
}

TEST_F(AppearanceSettingsBlocTest, AnOrderWriteRefreshesTheOrderHoldersOnlyOnceStored) {
  // A reference to the process's holder, not a copy, so later checks see refreshes. It is set to
  // false first because an earlier test may have left it on.
  OrderInfo& info = AppSettings::orderInfo();
  info.printDivider = false;
  // The stored row names five columns, so a re-reading of the holders from
  // the stored settings (the terminal does that on its own after pulls) keeps
  // five; only a refresh from the refused row, which names none, gives two.
  Json order = InterfaceSettings::defaultOrderSettings();
  order["menu_columns_number"] = "5";
  order["input_decrimal_digits"] = "3";
  seed("o1", "interface.order", json::dump(order).toUtf8().constData());
  open(Section::order);
  AppSettings::orderInterface().setMenuColumnsNumber(Json(5));

  // A refused write leaves the holders and the shown row as they were.
  server.reply(QStringLiteral("/api/v1.9/update"), Json{{"error", "500"}, {"message", "refused"}}, 500);
  // Differs from the stored row in two ways, the divider on and the column count gone, so a
  // refresh from it would show in two different holders.
  Json divided = order;
  divided["print_divider"] = "1";
  divided.erase("menu_columns_number");
  send(AppearanceSettingsUpdateConfig{bloc->state().config->copyWith(json::dump(divided)), true});
  EXPECT_EQ(bloc->state().status, Status::failure);
  EXPECT_TRUE(bloc->state().error && !bloc->state().error->isEmpty());
  EXPECT_FALSE(info.printDivider);
  EXPECT_EQ(AppSettings::orderInterface().menuColumnsNumber(), 5);
  // A write refused within the wait does not stay on the page, whereas one that outlasts the wait
  // is shown as on its way.
  EXPECT_EQ(shown()["print_divider"], "0");
  server.removeHandler(QStringLiteral("/api/v1.9/update"));

  // This change builds on the stored row, so the column count of 5 is still in it and only the
  // divider changes.
  bloc->changeSetting(QStringLiteral("print_divider"), QStringLiteral("1"), {.isOrderSettings = true});
  settle();
  EXPECT_EQ(bloc->state().status, Status::completed);
  EXPECT_TRUE(info.printDivider);
  EXPECT_EQ(AppSettings::orderInterface().menuColumnsNumber(), 5);
  // The 3 comes from the seeded row, so the refresh reads the other order settings too, not only
  // the key that changed.
  EXPECT_EQ(AppSettings::decimalDigits().decimalDigits(), 3);
  EXPECT_EQ(AppSettings::interfaceSettings().orderSettings()["print_divider"], "1");

  // Absent from the stored row: two columns.
  send(AppearanceSettingsUpdateConfig{bloc->state().config->copyWith(json::dump(divided)), true});
  // The same content that was refused above is now stored, and this time it reaches the holders.
  // The earlier 5 was therefore kept because of the refusal, not because of what the row
  // contained.
  EXPECT_EQ(bloc->state().status, Status::completed);
  EXPECT_EQ(AppSettings::orderInterface().menuColumnsNumber(), 2);
}

TEST_F(AppearanceSettingsBlocTest, AWriteOfARowWithOptionsReadsThemAgain) {
  struct Case {
    Section section;
    QStringList hooks;
  };
  // The last section is the counterexample: its write must call no hook.
  const std::vector<Case> cases = {{Section::pinScreen, {"pinScreen"}},
                                   {Section::kiosk, {"kiosk"}},
                                   {Section::orderready, {"orderready"}},
                                   {Section::kds, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(appearanceSettingsRowKey(c.section).toStdString());
    open(c.section);
    // Cleared after opening, so that only hooks called by the write count.
    hooks.clear();
    // Any key will do, as the hook follows from the section, so the first default is taken. This
    // needs defaults that are not empty.
    const QString key = QString::fromStdString(appearanceSettingsDefaults(c.section).begin().key());
    bloc->changeSetting(key, QStringLiteral("1"));
    settle();
    EXPECT_EQ(bloc->state().status, Status::completed);
    EXPECT_EQ(hooks, c.hooks);
  }
}

TEST_F(AppearanceSettingsBlocTest, ACustomerDisplayWriteTellsTheOtherTerminalsOnce) {
  SimulatedSocketEndpoint& endpoint = server.socketEndpoint();
  // The endpoint's address must be in the local settings before the client is initialised below,
  // or the client would not connect to it.
  run(LocalDB::instance().insert(QStringLiteral("c_base_config"),
                                 Json{{"id", "ws1"}, {"key_name", "websocket.url"},
                                      {"key_value", endpoint.url().toStdString()}, {"ap_id", "0"}, {"wp_id", "0"},
                                      {"mark_deleted", "0"}}));
  // The client is a process-wide singleton; resetting it here and at the end keeps a connection
  // from passing between tests.
  SocketClient::instance().resetForTests();
  run(SocketClient::instance().init(QStringLiteral("1")));
  // A message sent before the connection is open would not be received, so the test waits for it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return endpoint.openClients() == 1; }, 5000));
  open(Section::customer_screen);
  // Drops whatever arrived while connecting and loading the section.
  endpoint.clearReceived();
  bloc->changeSetting(QStringLiteral("show_in_drawer"), QStringLiteral("1"), {.isCustomerScreenSettings = true});
  settle();
  // Gives a second message time to arrive; without the pause the count could read one too early.
  QTest::qWait(50);
  EXPECT_EQ(endpoint.receivedCount(QStringLiteral("customer_screen_update")), 1);
  for (const QString& text : endpoint.received()) {
    if (text.contains(QLatin1String("customer_screen_update")))
      EXPECT_TRUE(text.contains(QLatin1String("customer_screen_settings_updated"))) << text.toStdString();
  }
  SocketClient::instance().resetForTests();
}

TEST_F(AppearanceSettingsBlocTest, AnUploadedImageIsStoredUnderItsKeyAndAFailedOneLeavesItEmpty) {
  seed("p1", "interface.pinScreen", R"({"image_url":"old.png","show_tap_bar":"1"})");
  open(Section::pinScreen);
  // With the upload refused, the old image name must not survive: "old.png" becomes empty, while
  // show_tap_bar keeps its "1".
  server.reply(QStringLiteral("/api/v1.9/addImage"), Json{{"error", "500"}, {"message", "no room"}}, 500);
  send(AppearanceAddRemoteImage{QByteArray("png-bytes"), QStringLiteral("image_url")});
  EXPECT_EQ(shown()["image_url"], "");
  EXPECT_EQ(shown()["show_tap_bar"], "1");
  // The emptied value is also written to the back office, not just shown. back() relies on at
  // least one write having been made.
  EXPECT_EQ(json::parseOrNull(writtenValues("interface.pinScreen").back())["image_url"], "");
}

TEST(SettingsUpdateQueueTest, JobsRunInOrderAndAFailureReachesOnlyItsOwnWrite) {
  SettingsUpdateQueue queue;
  QStringList ran;
  bool firstDone = false, secondFailed = false, thirdDone = false;
  QPromise<void> gate;
  // The promise must be started before it is finished. Until then the first job waits on its
  // future, which holds the other two in line behind it.
  gate.start();
  QFuture<void> opened = gate.future();
  // The three lambdas stay in named variables because a coroutine reads its captures through the
  // lambda object, which must therefore live until the coroutine ends.
  auto first = [&]() -> QCoro::Task<> {
    co_await queue.enqueue([&]() -> QCoro::Task<> {
      co_await opened;
      ran << "first";
    });
    firstDone = true;
  };
  auto second = [&]() -> QCoro::Task<> {
    try {
      co_await queue.enqueue([&]() -> QCoro::Task<> {
        ran << "second";
        throw std::runtime_error("refused");
        // Never reached, but it makes the lambda a coroutine, so the exception travels through the
        // task to the awaiting caller instead of being thrown by the call itself.
        co_return;
      });
    } catch (const std::runtime_error&) {
      secondFailed = true;
    }
  };
  auto third = [&]() -> QCoro::Task<> {
    co_await queue.enqueue([&]() -> QCoro::Task<> {
      ran << "third";
      co_return;
    });
    thirdDone = true;
  };
  // A QCoro task starts running when it is called, so these three lines set the order in which the
  // jobs are queued. The tasks are kept until the end of the test.
  QCoro::Task<> a = first();
  QCoro::Task<> b = second();
  QCoro::Task<> c = third();
  EXPECT_TRUE(ran.isEmpty());
  EXPECT_FALSE(thirdDone);  // its job has not run yet
  gate.finish();
  // Polling turns the event loop, which the waiting coroutines need in order to resume.
  ASSERT_TRUE(QTest::qWaitFor([&] { return firstDone && secondFailed && thirdDone; }, 2000));
  EXPECT_EQ(ran, (QStringList{"first", "second", "third"}));
  // The failed job must not stay counted as pending, or the queue would never report idle again.
  EXPECT_TRUE(queue.idle());
}

}  // namespace
