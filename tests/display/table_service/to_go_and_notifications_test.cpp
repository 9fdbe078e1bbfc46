/*
 * Drives the to-go order menu and the notification list, two state machines fed by events, and the
 * notifications dialog built on the second. Fixtures make a new machine for each test, seed rows
 * on the account or in the local database, add an event and spin the loop until the status leaves
 * loading. The checks then read the resulting state and, where the query itself matters, the
 * request bodies the server recorded. Seeded notification rows are synced before the load event,
 * because the load is expected to show what the sync has pulled.
 */
#include <gtest/gtest.h>

#include <map>

#include "data/db/shared_db.h"
#include "display/table_service/notifications_bloc.h"
#include "display/table_service/quenda/quenda_notifications_dialog.h"
#include "display/table_service/table_service_fixture.h"
#include "display/table_service/to_go_menu_bloc.h"
#include "domain/usecases/notifications/notifications.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/sync/mark_local_table_row_as_deleted.h"
#include "hardware/printer/printer_status.h"
#include "hardware/printing/printouts_use_cases.h"

namespace {

// Builds the machine from callbacks that look things up when called, so a test can change a
// preference or the phone mask after SetUp and the next event sees the new value.
class ToGoMenuBlocTest : public TableServiceTest {
 protected:
  void SetUp() override {
    TableServiceTest::SetUp();
    ToGoMenuBloc::Services s;
    s.remoteOrder = sl<GetRemoteOrder>();
    // An absent preference is reported as nullopt, not as some default text. The first test below
    // removes changeid and depends on the machine being able to tell the difference.
    s.preference = [this](const QString& key) -> std::optional<QString> {
      if (!hasPref(key)) return std::nullopt;
      return pref(key);
    };
    // Reads the member on each call, so assigning mask in a test switches the pattern without
    // rebuilding the machine.
    s.phoneMask = [this] { return mask; };
    toGo = std::make_unique<ToGoMenuBloc>(std::move(s));
  }
  void TearDown() override {
    // The machine's callbacks capture this fixture and call its helpers, so the machine goes
    // before the base class tears its set-up down.
    toGo.reset();
    TableServiceTest::TearDown();
  }

  // The wait ends at once when the status is not loading, so this counts on add() having entered
  // loading, or finished, by the time it returns. The result is a reference and not a copy: read
  // it before adding the next event.
  const ToGoMenuState& settled(ToGoMenuEvent event) {
    toGo->add(std::move(event));
    spinUntil([&] { return toGo->state().status != ToGoMenuBlocStatus::loading; });
    return toGo->state();
  }

  // Clears first so that no field or error of an earlier case survives, then replays the edits a
  // user would make and submits the form.
  const ToGoMenuState& created(const QString& name, const QString& phone, const QString& email) {
    toGo->add(ToGoMenuClear{});
    toGo->add(ToGoMenuCreateNameChanged{name});
    toGo->add(ToGoMenuCreatePhoneChanged{phone});
    toGo->add(ToGoMenuCreateEmailChanged{email});
    return settled(ToGoMenuCreate{});
  }

  QString mask = QStringLiteral("+1 ### ### ####");
  std::unique_ptr<ToGoMenuBloc> toGo;
};

TEST_F(ToGoMenuBlocTest, TheListHoldsTheOpenToGoOrdersOfTheShiftHighestNumberFirst) {
  storeToGo(QStringLiteral("8001"), QStringLiteral("41"));
  storeToGo(QStringLiteral("8002"), QStringLiteral("42"));
  // An ordinary order next to the two to-go ones: three are stored and two are expected back.
  storeOrder(QStringLiteral("7001"), QStringLiteral("201"));
  // Forgets the requests made while seeding, so that at(0) below is the query of the load event.
  server.clearRequests();

  const ToGoMenuState& state = settled(ToGoMenuLoadToGoOrdersEvent{});

  ASSERT_EQ(state.status, ToGoMenuBlocStatus::showDialog);
  ASSERT_EQ(state.orders.size(), 2u);
  // Order 8002 carries number 42 and 8001 carries 41, so highest first puts 8002 at index 0
  // although it was stored last.
  EXPECT_EQ(state.orders[0].id, "8002");
  const QString body = QString::fromStdString(bodiesTo("get").at(0).dump());
  // The selection is made in the request: not closed, of order type 3 and of the current changeid,
  // which is 1 in this set-up.
  EXPECT_TRUE(body.contains("closed=0 and order_type=3 and changeid=1")) << body.toStdString();

  // Without a changeid the query cannot be limited to a shift, so the load has to fail with a
  // message instead of listing orders of other shifts.
  run(SharedDB::instance().remove(QStringLiteral("changeid")));
  const ToGoMenuState& missing = settled(ToGoMenuLoadToGoOrdersEvent{});
  EXPECT_EQ(missing.status, ToGoMenuBlocStatus::failed);
  EXPECT_EQ(missing.error.value_or(QString()), "Change id is missing");
}

TEST_F(ToGoMenuBlocTest, TheFormIsCheckedFieldByFieldAndAnyEditClearsTheErrors) {
  // An unset error means that the field must pass. Only the name is required: an empty phone or
  // e-mail is accepted, as the rows with empty strings show.
  struct Case {
    const char* name;
    QString client, phone, email, mask;
    std::optional<QString> nameError, phoneError, emailError;
  };
  const QString pattern = QStringLiteral("Please, follow the pattern:\n");
  // Both masks have ten places after the country code. "+1 123 45" fills five of them and is
  // refused with the pattern text followed by the mask in force, while "+7 701 123 45 67" fills
  // all ten and passes.
  const std::vector<Case> cases{
      {"no name", "", "", "", "+1 ### ### ####", "Name is required", std::nullopt, std::nullopt},
      {"full US phone", "Guest", "+1 123 456 7890", "", "+1 ### ### ####", std::nullopt, std::nullopt, std::nullopt},
      {"short phone", "Guest", "+1 123 45", "", "+1 ### ### ####", std::nullopt, pattern + "+1 ### ### ####",
       std::nullopt},
      {"full KZ phone", "Guest", "+7 701 123 45 67", "", "+7 ### ### ## ##", std::nullopt, std::nullopt,
       std::nullopt},
      {"short KZ phone", "Guest", "+7 701 12", "", "+7 ### ### ## ##", std::nullopt, pattern + "+7 ### ### ## ##",
       std::nullopt},
      {"e-mail without @", "Guest", "", "guest.mail", "+1 ### ### ####", std::nullopt, std::nullopt,
       "Email is invalid"},
  };
  for (const Case& c : cases) {
    mask = c.mask;
    const ToGoMenuState& state = created(c.client, c.phone, c.email);
    // An optional counts as true when it holds a message, so one refused field is enough to refuse
    // the form.
    const bool refused = c.nameError || c.phoneError || c.emailError;
    EXPECT_EQ(state.status, refused ? ToGoMenuBlocStatus::failed : ToGoMenuBlocStatus::created) << c.name;
    EXPECT_EQ(state.nameError, c.nameError) << c.name;
    EXPECT_EQ(state.phoneError, c.phoneError) << c.name;
    EXPECT_EQ(state.emailError, c.emailError) << c.name;
    // Refused fields report through their own members; the general error stays unset even when the
    // status is failed.
    EXPECT_FALSE(state.error) << c.name;
    if (!refused) continue;
    // Sends the same e-mail text again, so it is the edit event and not a changed value that
    // clears the errors, including those of the name and the phone. The state is read without
    // waiting, which requires the edit to be applied before add() returns.
    toGo->add(ToGoMenuCreateEmailChanged{c.email});
    EXPECT_FALSE(toGo->state().nameError || toGo->state().phoneError || toGo->state().emailError) << c.name;
  }
}

TEST_F(ToGoMenuBlocTest, ACreatedOrderCarriesTheClientAndItsNote) {
  // The outer spaces are trimmed and the first letter is raised, so "  guest " is stored as
  // "Guest".
  const ToGoMenuState& phone = created(QStringLiteral("  guest "), QStringLiteral("+1 123 456 7890"), QString());
  // The note is a chain of labelled parts with no space between them. An empty field adds no part,
  // and the name and phone parts end in a full stop while the e-mail part does not.
  EXPECT_EQ(phone.note.value_or(QString()), "name: Guest.phone: +1 123 456 7890.");
  EXPECT_EQ(phone.client, (ToGoClient{"Guest", "+1 123 456 7890", ""}));

  const ToGoMenuState& mail = created(QStringLiteral("Guest"), QString(), QStringLiteral("g@example.com"));
  EXPECT_EQ(mail.note.value_or(QString()), "name: Guest.email: g@example.com");

  toGo->add(ToGoMenuClear{});
  EXPECT_EQ(toGo->state().status, ToGoMenuBlocStatus::initial);
  EXPECT_TRUE(toGo->state().name.isEmpty());
  EXPECT_FALSE(toGo->state().client);
}

TEST(ToGoMenuRulesTest, TitlesShowTheTimeTodayTheDateEarlierAndTheNoteWhenThereIsOne) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  // The current time is passed in, so whether an order counts as today's does not depend on the
  // day the test runs.
  const QDateTime now(QDate(2026, 12, 17), QTime(18, 0));
  DOrder order = DOrder::empty();
  order.idout = QStringLiteral("1042");
  // Same day as now, so only the time is shown: 17:08 becomes 5:08 PM. One day earlier, below, the
  // date takes its place.
  order.creationdt = QStringLiteral("2026-12-17 17:08:00");
  EXPECT_EQ(ToGoMenuRules::title(order, now, QStringLiteral("en")), "Order 1042, 5:08 PM");
  order.creationdt = QStringLiteral("2026-12-16 17:08:00");
  EXPECT_EQ(ToGoMenuRules::title(order, now, QStringLiteral("en")), "Order 1042, Dec 16, 2026");
  // A note replaces the "Order 1042" part only; the date after the comma stays.
  order.note = QStringLiteral("name: Ann.");
  EXPECT_EQ(ToGoMenuRules::title(order, now, QStringLiteral("en")), "name: Ann., Dec 16, 2026");

  EXPECT_EQ(CapitalizeFirstLetterFormatter::format(QStringLiteral("guest")), "Guest");
  EXPECT_EQ(CapitalizeFirstLetterFormatter::format(QString()), "");
  // Clocked in, or back from a break; not clocked out or on a break.
  EXPECT_TRUE(ToGoMenuRules::entryActs(QStringLiteral("1"), true));
  // Both conditions are needed, clock state "1" and a true flag. An unknown clock state counts as
  // not clocked in.
  EXPECT_FALSE(ToGoMenuRules::entryActs(QStringLiteral("0"), true));
  EXPECT_FALSE(ToGoMenuRules::entryActs(QStringLiteral("1"), false));
  EXPECT_FALSE(ToGoMenuRules::entryActs(std::nullopt, true));
}

// Seeds the three sources the list is built from: notifications and print jobs on the account, and
// error log rows in the local database.
class NotificationsBlocTest : public TableServiceTest {
 protected:
  void SetUp() override {
    TableServiceTest::SetUp();
    notes = makeNotifications();
  }
  void TearDown() override {
    notes.reset();
    TableServiceTest::TearDown();
  }

  // Without dt the last two characters of the id become the seconds, so "n02" is dated 10:00:02.
  // Such ids must therefore end in two digits.
  void notification(const char* id, const char* orderId, const char* deleted = "0", const char* dt = nullptr) {
    const QString when = dt ? QLatin1String(dt) : QStringLiteral("2026-12-17 10:00:%1").arg(QLatin1String(id).right(2));
    account->putRows(QStringLiteral("s_notifications"),
                     Json::array({Json{{"id", id},
                                       {"name", "Cooking status"},
                                       {"table_name", "d_order"},
                                       {"table_row_id", orderId},
                                       {"msg", "Soup ready"},
                                       {"dt", when.toStdString()},
                                       {"mark_deleted", deleted}}}));
  }
  // The minute is the id modulo 60, padded to two digits, which keeps the time valid for large
  // ids: 1 gives 09:01:00 and 500 gives 09:20:00.
  void errorLog(int id, const char* deleted) {
    run(LocalDB::instance().insert(QStringLiteral("z_logs"),
                                   Json{{"id", QString::number(id).toStdString()},
                                        {"desc", "{\"message\":\"boom\"}"},
                                        {"idlink", "0"},
                                        {"date", QStringLiteral("2026-12-17 09:%1:00")
                                                     .arg(id % 60, 2, 10, QLatin1Char('0'))
                                                     .toStdString()},
                                        {"mark_deleted", deleted}}));
  }
  void printJob(const char* id, const char* wp, const char* result, const char* deleted = "0",
                const char* printerId = nullptr) {
    Json job{{"id", id},
             {"wp_id", wp},
             {"last_result", result},
             {"mark_deleted", deleted},
             {"document_type", "check"},
             {"start_print_dt", "2026-12-17 09:00:00"}};
    // The key is left out altogether when no printer is given, so the row does not carry an empty
    // printer id.
    if (printerId) job["printer_id"] = printerId;
    account->putRows(QStringLiteral("print_queue"), Json::array({job}));
  }

  // Waits twice because one event can set off another load: marking notifications as read ends in
  // a reload. The 20 ms in between let such a follow-up enter loading before the second wait looks
  // at the status.
  const NotificationsState& settled(NotificationsEvent event) {
    notes->add(std::move(event));
    spinUntil([&] { return notes->state().status != NotificationsBlocStateStatus::loading; });
    QTest::qWait(20);
    spinUntil([&] { return notes->state().status != NotificationsBlocStateStatus::loading; });
    return notes->state();
  }

  std::shared_ptr<NotificationsBloc> notes;
};

TEST_F(NotificationsBlocTest, ALoadListsLiveNotificationsErrorsAndThisWorkplacesFailedPrintJobs) {
  notification("n01", "7001");
  notification("n02", "7001", "1");
  run(sl<SyncTable>()->handle(QStringLiteral("s_notifications")));
  // These 120 deleted rows surround the single live one, so a read that capped the number of rows
  // before dropping deleted ones could miss it.
  for (int id = 1; id <= 120; ++id) errorLog(id, "1");
  errorLog(500, "0");
  // Of the five jobs only p1 qualifies: p2 belongs to another workplace, p3 has printed, p4 is
  // deleted and p5 has no result yet.
  printJob("p1", pref("wpid").toUtf8().constData(), "error");
  printJob("p2", "999", "error");
  // What the dispatch writes after a good print, and a job not tried yet.
  const std::string printed = printerStatusMessage(PrinterStatusType::success).toStdString();
  printJob("p3", pref("wpid").toUtf8().constData(), printed.c_str());
  printJob("p4", pref("wpid").toUtf8().constData(), "error", "1");
  printJob("p5", pref("wpid").toUtf8().constData(), "");

  const NotificationsState& state = settled(LoadNotificationsEvent{});

  ASSERT_EQ(state.status, NotificationsBlocStateStatus::completed) << state.error.value_or("").toStdString();
  QStringList shownIds;
  for (const SNotification& n : state.notifications) shownIds << n.id.value_or(QString());
  EXPECT_TRUE(shownIds.contains("n01"));
  EXPECT_FALSE(shownIds.contains("n02"));
  ASSERT_EQ(state.errors.size(), 1u);
  // A log row is shown through the notification type: its id serves as the name, and its desc is
  // passed on as the message without being parsed.
  EXPECT_EQ(state.errors[0].name.value_or(QString()), "500");
  EXPECT_EQ(state.errors[0].msg.value_or(QString()), "{\"message\":\"boom\"}");
  ASSERT_EQ(state.printoutsErrors.size(), 1u);
  EXPECT_EQ(state.printoutsErrors[0].printJob.id, "p1");
  // The print job read is the last get request of the load, hence back().
  const QString body = QString::fromStdString(bodiesTo("get").back().dump());
  EXPECT_TRUE(body.contains("AND `wp_id`=" + pref("wpid"))) << body.toStdString();
}

TEST_F(NotificationsBlocTest, ReadingAnOrdersNotificationsMarksEachUnreadOneThenPullsAndReloads) {
  notification("n01", "7001");
  notification("n02", "7001");
  notification("n03", "7002");
  run(sl<SyncTable>()->handle(QStringLiteral("s_notifications")));
  settled(LoadNotificationsEvent{});
  EXPECT_EQ(NotificationsBloc::unreadFor(notes->state(), "7001"), 2);

  // Order 7009 has no notifications. Nothing is updated for it, yet the pull and the reload still
  // take place.
  for (const char* order : {"7001", "7009"}) {
    // Resets the record in each pass, so the counts below belong to one order only.
    server.clearRequests();
    const NotificationsState& state = settled(ReadAllNotifications{QLatin1String(order)});
    const std::vector<Json> updates = bodiesTo("update");
    EXPECT_EQ(updates.size(), QLatin1String(order) == QLatin1String("7001") ? 2u : 0u) << order;
    // Reading a notification is stored as its deletion mark, which is why a read one drops out of
    // the list on the next load.
    for (const Json& body : updates) EXPECT_EQ(body["data"]["mark_deleted"], "1");
    EXPECT_GE(pullsOf("s_notifications"), 1) << order;
    EXPECT_EQ(state.status, NotificationsBlocStateStatus::completed);
  }
  EXPECT_EQ(NotificationsBloc::unreadFor(notes->state(), "7001"), 0);
  // The notification of the other order must survive the two passes above.
  EXPECT_EQ(NotificationsBloc::unreadFor(notes->state(), "7002"), 1);
}

TEST_F(NotificationsBlocTest, ClearingEmptiesTheListsAndTheOrderFlipsWithoutTouchingThem) {
  notification("n01", "7001");
  run(sl<SyncTable>()->handle(QStringLiteral("s_notifications")));
  errorLog(1, "0");
  errorLog(2, "0");
  settled(LoadNotificationsEvent{});
  ASSERT_EQ(notes->state().errors.size(), 2u);

  // Changing the order must not drop or reload away the entries: both errors are still there after
  // the flip.
  EXPECT_EQ(settled(ChangeOrder{NotificationsOrder::ASC}).order, NotificationsOrder::ASC);
  EXPECT_EQ(notes->state().errors.size(), 2u);
  EXPECT_EQ(settled(ChangeOrder{NotificationsOrder::DESC}).order, NotificationsOrder::DESC);

  // The two lists are cleared by separate events, so each one is checked after its own.
  EXPECT_TRUE(settled(ClearLogs{}).errors.empty());
  EXPECT_TRUE(settled(ClearNotifications{}).notifications.empty());
}

TEST_F(NotificationsBlocTest, AFailedPrintJobReadFailsTheWholeLoad) {
  errorLog(1, "0");
  server.reply(QStringLiteral("/api/v1.9/get"), Json{{"status", "error"}, {"message", "print queue down"}}, 500);

  const NotificationsState& state = settled(LoadNotificationsEvent{});

  EXPECT_EQ(state.status, NotificationsBlocStateStatus::failed);
  EXPECT_TRUE(state.error.has_value());
  // The log row does exist, but a failed load shows no partial result that could pass for the full
  // list.
  EXPECT_TRUE(state.errors.empty());
}

TEST(NotificationsConditionTest, TheWorkplaceOfTheFailedPrintJobsIsAnIdOrAQuotedLiteral) {
  // The base condition comes from the shared print queue rules, so only the workplace part is
  // spelled out here. It is an optional and has to hold a value for this task.
  const QString failed = *PrintoutConditions::forTask(PrinterTask::failed);
  // Digits go into the condition bare and other text is quoted. With no workplace there is no
  // condition at all, since one without the wp_id part would match the failed jobs of every
  // workplace.
  EXPECT_EQ(NotificationsBloc::failedPrintoutsCondition(QStringLiteral("12")), failed + " AND `wp_id`=12");
  EXPECT_EQ(NotificationsBloc::failedPrintoutsCondition(QStringLiteral("wp-1")), failed + " AND `wp_id`='wp-1'");
  EXPECT_FALSE(NotificationsBloc::failedPrintoutsCondition(std::nullopt));
}

}  // namespace

TEST_F(NotificationsBlocTest, TheQuendaDialogOpensOnItsTabSortsByTimeAndShowsTheErrorLogMaskedOnlyWithSettings) {
  // The times are given explicitly and lie one second apart, which is what the sort checks at the
  // end rely on.
  notification("n01", "7001", "0", "2026-12-17 10:00:01");
  notification("n02", "7002", "0", "2026-12-17 10:00:02");
  run(sl<SyncTable>()->handle(QStringLiteral("s_notifications")));
  // Inserted directly because errorLog() writes a fixed message, and this one has to carry a
  // password for the masking check.
  run(LocalDB::instance().insert(QStringLiteral("z_logs"),
                                 Json{{"id", "900"},
                                      {"desc", "POST /login {\"password\":\"hunter2\"}"},
                                      {"idlink", "0"},
                                      {"date", "2026-12-17 09:30:00"},
                                      {"mark_deleted", "0"}}));
  // Printer 41 is stored locally just below and 42 is not, so p1 can be described and p2 cannot.
  printJob("p1", pref("wpid").toUtf8().constData(), "error", "0", "41");
  printJob("p2", pref("wpid").toUtf8().constData(), "error", "0", "42");
  run(LocalDB::instance().insert(QStringLiteral("s_printers"),
                                 Json{{"id", "41"}, {"name", "Bar"}, {"sysname", "bar-epson"}, {"type", "network"},
                                      {"ip", "10.0.0.41"}, {"text_size", "1"}, {"mark_deleted", "0"}}));
  std::shared_ptr<NotificationsBloc> machine = notes;
  auto services = [&](QStringList rights) {
    QuendaNotificationsDialog::Services d;
    d.notifications = machine;
    // The list of rights is copied into the callback, because the parameter is gone by the time
    // the dialog asks.
    d.rights = [rights](const ApplicationRightModel& right) { return rights.contains(right.rightname); };
    d.formatTime = [](const QDateTime& at) { return at.toString("HH:mm:ss"); };
    return d;
  };
  auto settle = [&] {
    spinUntil([&] { return notes->state().status == NotificationsBlocStateStatus::completed; });
  };

  {
    // Without the settings right the error log is no tab: the dialog opens on the notifications.
    QuendaNotificationsDialog waiter(services({}), NotificationsTab::Errors);
    settle();
    EXPECT_EQ(waiter.tab(), int(NotificationsTab::Notifications));
    // The notifications and the printouts remain; with the settings right, below, there are three
    // tabs.
    EXPECT_EQ(waiter.tabRecords().size(), 2u);
  }

  QuendaNotificationsDialog dialog(services({"pos.interface.settings"}), NotificationsTab::Errors);
  settle();
  ASSERT_EQ(dialog.tabRecords().size(), 3u);
  // Index 1 is the error log, the tab the dialog was opened on. Its share is 3 against 1 for the
  // closed tab before it.
  EXPECT_EQ(dialog.tabRecords()[1].share, 3);
  EXPECT_EQ(dialog.tabRecords()[0].share, 1);
  // The value is packed as alpha, red, green, blue, so the leading FF means fully opaque.
  EXPECT_EQ(dialog.colour().rgba(), 0xFFF99227u);
  ASSERT_EQ(dialog.rowRecords().size(), 1u);
  EXPECT_EQ(dialog.rowRecords()[0].title, "900");
  EXPECT_FALSE(dialog.rowRecords()[0].message.contains("hunter2")) << dialog.rowRecords()[0].message.toStdString();
  // Error rows put the date before the time, while notification rows, checked further down, show
  // the time alone.
  EXPECT_TRUE(dialog.rowRecords()[0].time.startsWith("17.12.2026 "));

  // Counted before the first switch, to prove afterwards that no tab change sent a read.
  const std::size_t reads = bodiesTo("get").size();
  dialog.selectTab(2);
  EXPECT_EQ(dialog.tab(), int(NotificationsTab::Printouts));
  // Each job names its printer's type, system name and address; a printer
  // this terminal does not know shows the placeholder.
  ASSERT_EQ(dialog.rowRecords().size(), 2u);
  // Keyed by job id, because the order of the two jobs in the list is not what is being checked.
  std::map<QString, QStringList> linesOf;
  for (const QuendaNotificationRow& row : dialog.rowRecords()) linesOf[row.jobId] = row.lines;
  // The first two lines are skipped; the printer's three lines follow them.
  EXPECT_EQ(linesOf["p1"].mid(2), (QStringList{"Printer type: network",
                                              "Printer SysName: bar-epson",
                                              "Document IP: 10.0.0.41"}))
      << linesOf["p1"].join(" | ").toStdString();
  EXPECT_EQ(linesOf["p2"].mid(2), (QStringList{"Printer type: null",
                                              "Printer SysName: null",
                                              "Document IP: null"}));
  dialog.selectTab(0);
  EXPECT_EQ(bodiesTo("get").size(), reads) << "switching tabs loads nothing";

  // Newest first; one sort tap puts the oldest on top and turns the arrow down.
  ASSERT_GE(dialog.rowRecords().size(), 2u);
  EXPECT_TRUE(dialog.sortArrowUp());
  EXPECT_EQ(dialog.rowRecords().front().time, "10:00:02");
  dialog.sort();
  // The machine flips its order and the dialog rebuilds its rows, so both have to be finished
  // before the rows are read.
  spinUntil([&] { return notes->state().order == NotificationsOrder::ASC && !dialog.loading(); });
  EXPECT_FALSE(dialog.sortArrowUp());
  EXPECT_EQ(dialog.rowRecords().back().time, "10:00:02");
  // Times in HH:mm:ss have a fixed width, so comparing them as text gives the order in time.
  EXPECT_LT(dialog.rowRecords().front().time, dialog.rowRecords().back().time);
}
