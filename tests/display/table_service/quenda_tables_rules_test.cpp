/*
 * Checks which menu entries, bars, counters and dialogs the table service screens offer for a
 * given set of rights, clock state and mode. The first group of tests calls plain rule functions
 * with hand-built inputs and compares whole ordered lists. The second runs the coroutine flows
 * (cash drawer, batch close, clock-out by PIN, removing failed prints) through ports whose lambdas
 * read and write the fixture's fields, so a test steers a flow by setting a field and judges it by
 * the counters and logs. The last group taps the rows of the menus by index and reads the route
 * calls from a recording navigator. Rights come from one helper that turns a list of names into a
 * predicate, so the three groups share the same notion of an employee's rights.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QTest>
#include <QStringList>

#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_recorders.h"
#include "display/recording_access_pin.h"
#include "display/table_service/quenda/quenda_menu_flows.h"
#include "display/table_service/quenda/quenda_tables_menus.h"
#include "display/table_service/quenda/quenda_tables_rules.h"
#include "domain/navigation/payment_routes.h"
#include "support/message_keys_only.h"
#include "support/temp_profile.h"
#include "ui_kit/theme/role_palette.h"

using namespace QuendaTablesRules;

namespace {

// The names are captured by value, so the predicate stays valid after the temporary list in a call
// such as quendaRights({"s_items"}) is gone. Matching is on the whole name, and an empty list
// grants nothing.
HasRight quendaRights(QStringList names) {
  return [names](const ApplicationRightModel& right) { return names.contains(right.rightname); };
}

// The expected sizes of 12 and 16 entries below rest on this list. It leaves out s_role,
// s_types_of_payment, s_automated_point and s_nds_type, each of which adds an entry of its own to
// the options sheet; adding one here would change those counts and the expected orders.
const QStringList kEveryQuendaRight{
    "pos.interface.delivery",     "pos.order.change_table",   "pos.interface.order_list",
    "pos.interface.reports",      "pos.interface.settings",   "pos.hardware.open_cash_draw",
    "pos.interface.kds",          "pos.interface.order_ready_screen", "s_items",
    "s_modifier",                 "s_tips",                   "s_employee",
    "s_menu",                     "pos.orders.allow_close_batch_with_pending_tips",
    "pos.interface.area_construction", "pos.interface.quick_order", "pos.interface.to_go_order"};

// A null state or event leaves that field as ClockTimeState creates it, which is how the tests
// describe an employee with no clock record.
ClockTimeState quendaClock(ClockTimeBlocStatus status, const char* state, const char* event) {
  ClockTimeState clock;
  clock.status = status;
  if (state) clock.lastState = QString::fromLatin1(state);
  if (event) clock.lastEvent = QString::fromLatin1(event);
  return clock;
}

// Keeps the order of the entries, so comparing the result with a literal list checks the sequence
// on screen as well as which entries are there.
std::vector<MenuAction> actionsOf(const std::vector<MenuEntry>& entries) {
  std::vector<MenuAction> out;
  for (const auto& e : entries) out.push_back(e.action);
  return out;
}

// The pointer refers into the vector passed in: it must not be dereferenced once that vector is
// gone. Null means the entry is not offered, which some tests expect.
const MenuEntry* findEntry(const std::vector<MenuEntry>& entries, MenuAction action) {
  for (const auto& e : entries)
    if (e.action == action) return &e;
  return nullptr;
}

}  // namespace

// Each case holds the rights and the entries both sheets then list, in order.
TEST(QuendaTablesRulesTest, TheActionsAndOptionsSheetsListTheirEntriesByTheRights) {
  using A = MenuAction;
  struct Case {
    const char* name;
    QStringList rights;
    std::vector<A> actions;
    std::vector<A> options;
  };
  // One right may touch one sheet or both. pos.order.change_table adds transferCheck and
  // mergeTables to the actions sheet and leaves the options sheet as it was, while
  // pos.interface.settings adds errors to the first and settings to the second. The row without
  // rights gives the entries that need none.
  const std::vector<Case> cases{
      {"none", {}, {A::options, A::notifications, A::failedPrintouts}, {A::printingQueue, A::updateMenu}},
      {"change table",
       {"pos.order.change_table"},
       {A::transferCheck, A::mergeTables, A::options, A::notifications, A::failedPrintouts},
       {A::printingQueue, A::updateMenu}},
      {"settings shows the error log",
       {"pos.interface.settings"},
       {A::options, A::notifications, A::errors, A::failedPrintouts},
       {A::printingQueue, A::updateMenu, A::settings}},
      {"every right",
       kEveryQuendaRight,
       {A::delivery, A::transferCheck, A::mergeTables, A::transactions, A::onlineOrders, A::eod, A::reports,
        A::options, A::history, A::notifications, A::errors, A::failedPrintouts},
       {A::printingQueue, A::openCashRegister, A::kitchenDisplay, A::readyScreen, A::items, A::categories,
        A::modifiers, A::tips, A::employees, A::menuRotation, A::inventoryImport, A::printShiftInfo, A::closeBatch,
        A::tableLayouts, A::updateMenu, A::settings}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(actionsOf(actionsSheet(quendaRights(c.rights))), c.actions);
    EXPECT_EQ(actionsOf(optionsSheet(quendaRights(c.rights))), c.options);
  }
  // The menu tests further down expect the same 12 and 16 from the label lists, so a new entry has
  // to be counted in both places.
  EXPECT_EQ(actionsSheet(quendaRights(kEveryQuendaRight)).size(), 12u);
  EXPECT_EQ(optionsSheet(quendaRights(kEveryQuendaRight)).size(), 16u);
}

// The right that makes an entry visible and the right asked at the tap are separate: reports is
// listed by a right yet carries no accessRight, while eod carries pos.interface.reports.
TEST(QuendaTablesRulesTest, GuardedEntriesAskTheirRightAndToggledOnesCloseTheirOwnScreen) {
  // Both sheets are kept in named variables because the cases below store pointers into them. They
  // are built with the full list of rights so that the entries looked up are there.
  const auto actions = actionsSheet(quendaRights(kEveryQuendaRight));
  const auto options = optionsSheet(quendaRights(kEveryQuendaRight));
  struct Case {
    const MenuEntry* entry;
    const char* access;  // nullptr: no access PIN
    const char* toggled;
    // False means the sheet stays open after the tap, as for notifications, whose dialog is shown
    // over it.
    bool closesSheet;
  };
  const std::vector<Case> cases{
      {findEntry(actions, MenuAction::transferCheck), "pos.order.change_table", "", true},
      {findEntry(actions, MenuAction::mergeTables), "pos.order.change_table", "", true},
      {findEntry(actions, MenuAction::eod), "pos.interface.reports", "QuendaEODRoute", true},
      {findEntry(actions, MenuAction::reports), nullptr, "ReportsRoute", true},
      {findEntry(actions, MenuAction::history), nullptr, "OrderListRoute", true},
      {findEntry(actions, MenuAction::notifications), nullptr, "", false},
      {findEntry(actions, MenuAction::errors), nullptr, "", false},
      {findEntry(actions, MenuAction::failedPrintouts), nullptr, "", false},
      {findEntry(options, MenuAction::openCashRegister), "pos.hardware.open_cash_draw", "", true},
      {findEntry(options, MenuAction::closeBatch), "pos.orders.allow_close_batch_with_pending_tips", "", false},
      {findEntry(options, MenuAction::readyScreen), "pos.interface.order_ready_screen", "", true},
      {findEntry(options, MenuAction::printShiftInfo), nullptr, "", false},
      {findEntry(options, MenuAction::updateMenu), nullptr, "", false},
  };
  for (const Case& c : cases) {
    // An ASSERT and not an EXPECT, since the following lines dereference the entry and must not
    // run on null.
    ASSERT_NE(c.entry, nullptr);
    SCOPED_TRACE(c.entry->labelKey.toStdString());
    // fromLatin1 turns a null pointer into a null QString, which equals the QString() used when
    // the entry has no accessRight. A nullptr row therefore passes when no right is attached.
    EXPECT_EQ(c.entry->accessRight ? c.entry->accessRight->rightname : QString(), QString::fromLatin1(c.access));
    EXPECT_EQ(c.entry->toggledRoute, QString::fromLatin1(c.toggled));
    EXPECT_EQ(c.entry->closesSheet, c.closesSheet);
  }
  // The first argument is the route now on top and the second the entry's own route: equal names
  // close the top screen, different names push the second.
  EXPECT_EQ(toggleRoute("ReportsRoute", "ReportsRoute"), RouteStep::closeTop);
  EXPECT_EQ(toggleRoute("TablesRoute", "ReportsRoute"), RouteStep::push);
}

TEST(QuendaTablesRulesTest, TheOptionsPanelHasGuidesOnlyWithOneOfTheirRights) {
  // A column without entries is dropped and not shown empty, so with no rights the device column
  // moves up to the front.
  EXPECT_EQ(optionsPanel(quendaRights({})).front().titleKey, "tableServiceQuendaDevice");
  for (const char* right : {"s_modifier", "s_items", "s_tips", "s_employee", "s_menu"}) {
    SCOPED_TRACE(right);
    const auto panel = optionsPanel(quendaRights({right}));
    // One guide right is enough for the extra column: guides plus device, employee and other make
    // four. Stopping here on a wrong size also keeps front() from being called on an empty panel.
    ASSERT_EQ(panel.size(), 4u);
    EXPECT_EQ(panel.front().titleKey, "tableServiceQuendaGuides");
  }
  // The fixed indexes 0 to 3 used below hold because the guides column is present; without it each
  // of the others would sit one place lower.
  const auto full = optionsPanel(quendaRights(kEveryQuendaRight));
  // The panel keeps its own order. The sheet lists items, categories, modifiers, tips, whereas
  // this column starts with modifiers, items, tips, categories, so neither list can be derived
  // from the other.
  EXPECT_EQ(actionsOf(full[0].entries),
            (std::vector<MenuAction>{MenuAction::modifiers, MenuAction::items, MenuAction::tips,
                                     MenuAction::categories, MenuAction::employees, MenuAction::menuRotation,
                                     MenuAction::inventoryImport}));
  EXPECT_EQ(actionsOf(full[1].entries), (std::vector<MenuAction>{MenuAction::printingQueue, MenuAction::openCashRegister,
                                                                 MenuAction::kitchenDisplay, MenuAction::readyScreen}));
  EXPECT_EQ(actionsOf(full[2].entries), (std::vector<MenuAction>{MenuAction::printShiftInfo, MenuAction::closeBatch}));
  EXPECT_EQ(actionsOf(full[3].entries),
            (std::vector<MenuAction>{MenuAction::updateMenu, MenuAction::tableLayouts, MenuAction::settings}));
  // Compares addresses, not names: an entry has to point at the shared ApplicationRights object
  // itself, and a copy with the same rightname would fail.
  EXPECT_EQ(findEntry(full[1].entries, MenuAction::openCashRegister)->accessRight,
            &ApplicationRights::posHardwareOpenCashDraw);
  EXPECT_EQ(findEntry(full[2].entries, MenuAction::closeBatch)->accessRight,
            &ApplicationRights::posOrdersAllowCloseBatchWithPendingTips);
}

TEST(QuendaTablesRulesTest, OffDutyIsAClockedOutOrBreakRecordAndTheClockShowsClockOutOnlyWhileWorking) {
  struct Case {
    const char* state;
    const char* event;
    bool offDuty;
    ClockControl control;
  };
  // Two rules are told apart here. State "0" with event "0" or "1" is off duty, but "0" with "2"
  // is not, although both show clockIn. The control follows the state alone, "1" giving clockOut,
  // and an employee with no record counts as on duty yet is offered clockIn.
  const std::vector<Case> cases{
      {"0", "0", true, ClockControl::clockIn},  {"0", "1", true, ClockControl::clockIn},
      {"0", "2", false, ClockControl::clockIn}, {"1", "0", false, ClockControl::clockOut},
      {"1", "1", false, ClockControl::clockOut}, {nullptr, nullptr, false, ClockControl::clockIn},
  };
  for (const Case& c : cases) {
    // The dash replaces null values because building a std::string from a null pointer is
    // undefined.
    SCOPED_TRACE(std::string(c.state ? c.state : "-") + "/" + (c.event ? c.event : "-"));
    // The same answer is expected under three statuses, so both functions must judge by the last
    // record and not by whether the latest request is loading or has failed.
    for (auto status : {ClockTimeBlocStatus::completed, ClockTimeBlocStatus::loading, ClockTimeBlocStatus::failed}) {
      const ClockTimeState clock = quendaClock(status, c.state, c.event);
      EXPECT_EQ(offDuty(clock), c.offDuty);
      EXPECT_EQ(clockControl(clock), c.control);
    }
  }
}

TEST(QuendaTablesRulesTest, OffDutyDimsTheRoomAndHoldsBackHistoryAndOptionsWhileActionsStillOpens) {
  const HasRight all = quendaRights(kEveryQuendaRight);
  struct Case {
    const char* name;
    ClockTimeState clock;
    HasRight rights;
    Control room, history, options, actions;
  };
  // The values are shown, opacity and enabled, in that order. A hidden control still has opacity
  // 1.0, so a caller has to look at shown and can't infer visibility from the opacity.
  const Control hidden{false, 1.0, false}, open{true, 1.0, true}, dimmed{true, 0.4, false};
  // Opacity tells two causes apart: 0.4 for being off duty, 0.5 for lacking the order list right.
  // On a break the actions control is dimmed to 0.4 but stays enabled, unlike the other three.
  // With status restricted the controls are hidden even though the record "1"/"0" says the
  // employee is working.
  const std::vector<Case> cases{
      {"on duty", quendaClock(ClockTimeBlocStatus::completed, "1", "0"), all, open, open, open, open},
      {"on a break", quendaClock(ClockTimeBlocStatus::completed, "0", "1"), all, dimmed, dimmed, dimmed,
       {true, 0.4, true}},
      {"clock not read", quendaClock(ClockTimeBlocStatus::restricted, "1", "0"), all, hidden, hidden, hidden, hidden},
      {"no order list", quendaClock(ClockTimeBlocStatus::completed, "1", "0"), quendaRights({}), open,
       {true, 0.5, false}, open, open},
  };
  // Opacities are compared exactly, so the rules have to return these very constants and not a
  // value computed close to them.
  auto same = [](const Control& a, const Control& b) {
    return a.shown == b.shown && a.opacity == b.opacity && a.enabled == b.enabled;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(same(roomView(c.clock), c.room));
    // History is the one control of the four that takes the rights as well as the clock, which is
    // why the "no order list" case changes this control and leaves the others open.
    EXPECT_TRUE(same(historyControl(c.clock, c.rights), c.history));
    EXPECT_TRUE(same(optionsControl(c.clock), c.options));
    EXPECT_TRUE(same(actionsControl(c.clock), c.actions));
  }
}

TEST(QuendaTablesRulesTest, TheSideMenuHoldsBackItsOwnEntriesOffDutyAndEverythingInPickMode) {
  const HasRight all = quendaRights(kEveryQuendaRight);
  const auto working = quendaClock(ClockTimeBlocStatus::completed, "1", "0");
  const auto onBreak = quendaClock(ClockTimeBlocStatus::completed, "0", "1");
  // The record says working, so any entry that disappears in this state does so because of the
  // loading status and not because of the record.
  const auto loading = quendaClock(ClockTimeBlocStatus::loading, "1", "0");

  // The last argument is false in pick mode. With true and a working record the full list stands,
  // each entry enabled and fully opaque.
  const auto menu = sideMenu(all, working, true);
  EXPECT_EQ(actionsOf(menu), (std::vector<MenuAction>{MenuAction::quickOrder, MenuAction::toGo, MenuAction::delivery,
                                                      MenuAction::transferCheck, MenuAction::mergeTables,
                                                      MenuAction::transactions, MenuAction::onlineOrders,
                                                      MenuAction::eod, MenuAction::reports}));
  for (const auto& e : menu) EXPECT_TRUE(e.enabled && e.opacity == 1.0) << e.labelKey.toStdString();

  // The entries held back off duty. Those not in this set, namely toGo, eod and reports, stay
  // enabled on a break, and they are also the three that remain while the clock is loading.
  const QSet<MenuAction> own{MenuAction::quickOrder, MenuAction::delivery, MenuAction::transferCheck,
                             MenuAction::mergeTables, MenuAction::transactions, MenuAction::onlineOrders};
  for (const auto& e : sideMenu(all, onBreak, true)) {
    SCOPED_TRACE(e.labelKey.toStdString());
    EXPECT_EQ(e.enabled, !own.contains(e.action));
    EXPECT_EQ(e.opacity, own.contains(e.action) ? 0.4 : 1.0);
  }
  // Pick mode dims to 0.5 and not to the off-duty 0.4, and it reaches toGo, eod and reports too,
  // which a break leaves alone.
  for (const auto& e : sideMenu(all, working, false)) {
    EXPECT_FALSE(e.enabled);
    EXPECT_EQ(e.opacity, 0.5);
  }
  // Until the clock state is read only the to-go entry, E.O.D. and Reports stand.
  EXPECT_EQ(actionsOf(sideMenu(all, loading, true)),
            (std::vector<MenuAction>{MenuAction::toGo, MenuAction::eod, MenuAction::reports}));
  // Without delivery and change-table rights their entries are gone; E.O.D. stays and asks.
  const auto bare = sideMenu(quendaRights({}), working, true);
  // Stops on a wrong list, since front() on an empty vector is undefined. The to-go and quick
  // order entries need rights of their own and are gone here as well.
  ASSERT_EQ(actionsOf(bare), std::vector<MenuAction>{MenuAction::eod});
  EXPECT_EQ(bare.front().accessRight, &ApplicationRights::posInterfaceReports);
}

TEST(QuendaTablesRulesTest, TheCountersShowTheirListsInTheirColoursAndTheErrorLogOnlyWithTheSettingsRight) {
  NotificationsState state;
  // Three different sizes, so a counter wired to the wrong list shows a wrong number: 3
  // notifications, 2 errors and 1 failed printout must come out as 2, 1, 3 in the order of the
  // counters.
  state.notifications.resize(3);
  state.errors.resize(2);
  state.printoutsErrors.resize(1);
  const auto all = counters(state, quendaRights({"pos.interface.settings"}), true);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].tab, NotificationsTab::Errors);
  // Roles are resolved to real colours under the quenda theme before comparing, so the test fails
  // when a counter gets another role and also when the palette changes the colour behind it.
  const auto argb = [](ColorRole role) { return RolePalette::color(role, ThemeFamily::quenda, true).rgba(); };
  EXPECT_EQ(argb(all[0].colour), 0xFFF99227u);
  EXPECT_EQ(all[0].count, 2);
  EXPECT_EQ(argb(all[1].colour), 0xFFE36C44u);
  EXPECT_EQ(all[1].count, 1);
  EXPECT_EQ(argb(all[2].colour), 0xFF8EB0F2u);
  EXPECT_EQ(all[2].count, 3);
  // The last argument switches the counters off: they are still returned, at 0.5 and disabled.
  // Losing the settings right, by contrast, removes the Errors counter altogether, leaving two.
  const auto waiter = counters(state, quendaRights({}), false);
  ASSERT_EQ(waiter.size(), 2u);
  for (const auto& c : waiter) {
    EXPECT_NE(c.tab, NotificationsTab::Errors);
    EXPECT_FALSE(c.enabled);
    EXPECT_EQ(c.opacity, 0.5);
  }
  // The dialog's tabs follow the same right but not the same order: Notifications comes before
  // Printouts here, while the counters put Printouts first.
  EXPECT_EQ(visibleTabs(quendaRights({})),
            (std::vector<NotificationsTab>{NotificationsTab::Notifications, NotificationsTab::Printouts}));
}

TEST(QuendaTablesRulesTest, TheBarsShowTheMergeBarOverTheTransferBarAndPickModeKeepsOnlyTheRooms) {
  struct Case {
    bool merge, transfer, pick;
    TopBarKind kind;
    bool back, exitAndClock, historyAndOptions, actions;
    quint32 portraitBackground;
  };
  // Row one has both modes on and must yield the merge bar, so merge is tested before transfer.
  // While either bar is up none of the ordinary buttons is shown. Pick mode keeps the controls bar
  // but swaps the exit, clock, history, options and actions buttons for a back button.
  const std::vector<Case> cases{
      {true, true, false, TopBarKind::merge, false, false, false, false, 0xFFE5E5E5u},
      {false, true, false, TopBarKind::transfer, false, false, false, false, 0xFFE5E5E5u},
      {false, false, true, TopBarKind::controls, true, false, false, false, 0xFF4A637Cu},
      {false, false, false, TopBarKind::controls, false, true, true, true, 0xFF4A637Cu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.merge << c.transfer << c.pick);
    const TopBar album = albumTopBar(c.merge, c.transfer, c.pick);
    const TopBar portrait = portraitTopBar(c.merge, c.transfer, c.pick);
    EXPECT_EQ(album.kind, c.kind);
    EXPECT_EQ(portrait.kind, c.kind);
    EXPECT_EQ(album.backButton, c.back);
    EXPECT_EQ(album.exitAndClock, c.exitAndClock);
    EXPECT_EQ(portrait.exitAndClock, c.exitAndClock);
    EXPECT_EQ(album.historyAndOptions, c.historyAndOptions);
    EXPECT_EQ(portrait.actions, c.actions);
    // The portrait bar has no back button even in the pick mode row, where the album bar does, so
    // this is checked against false and not against the case.
    EXPECT_FALSE(portrait.backButton);
    // The background follows the kind of bar and not pick mode: both controls rows share one
    // colour, and the merge and transfer rows share another.
    EXPECT_EQ(RolePalette::color(portrait.background, ThemeFamily::quenda, true).rgba(),
              c.portraitBackground);
  }
  // Pick mode hides the whole panel whatever the rights. Outside it the panel stays up even with
  // no rights, just without its to-go and quick order buttons.
  EXPECT_FALSE(portraitBottomPanel(true, quendaRights(kEveryQuendaRight)).shown);
  const BottomPanel infoOnly = portraitBottomPanel(false, quendaRights({}));
  EXPECT_TRUE(infoOnly.shown && !infoOnly.toGo && !infoOnly.quickOrder);
  const BottomPanel both = portraitBottomPanel(false, quendaRights(kEveryQuendaRight));
  EXPECT_TRUE(both.toGo && both.quickOrder);
}

TEST(QuendaTablesRulesTest, TheNotificationsDialogSortsByTimeAndChangesItsRowsAtItsWidths) {
  // A fixed current time is passed in, so the place of the rows without a usable time does not
  // depend on when the test runs.
  const QDateTime now = QDateTime::fromString("2026-05-01 12:00:00", "yyyy-MM-dd HH:mm:ss");
  // By index: 0 is 09:00, 1 has no time, 2 is 11:00, 3 cannot be parsed. Rows 1 and 3 both rank as
  // 12:00, the value of now, which makes them the newest and a tie.
  const std::vector<std::optional<QString>> times{QString("2026-05-01 09:00:00"), std::nullopt,
                                                  QString("2026-05-01 11:00:00"), QString("not a date")};
  // The absent and unreadable times count as now and keep their list order.
  EXPECT_EQ(shownOrder(times, NotificationsOrder::DESC, now), (std::vector<int>{1, 3, 2, 0}));
  // Ascending is not the descending list reversed. The tie keeps 1 before 3 in both directions, so
  // a plain reversal, giving 0, 2, 3, 1, would be wrong; the sort has to be stable.
  EXPECT_EQ(shownOrder(times, NotificationsOrder::ASC, now), (std::vector<int>{0, 2, 1, 3}));
  EXPECT_EQ(nextOrder(NotificationsOrder::DESC), NotificationsOrder::ASC);
  EXPECT_EQ(nextOrder(NotificationsOrder::ASC), NotificationsOrder::DESC);
  EXPECT_TRUE(sortArrowUp(NotificationsOrder::DESC));
  EXPECT_FALSE(sortArrowUp(NotificationsOrder::ASC));

  // The limit belongs to the narrow layout: 500 still shows the arrow alone, 501 does not. For the
  // printout time it is the other way round, 750 being the first width that places it beside the
  // text.
  EXPECT_TRUE(backArrowOnly(500));
  EXPECT_FALSE(backArrowOnly(501));
  EXPECT_FALSE(printoutTimeBeside(749));
  EXPECT_TRUE(printoutTimeBeside(750));
  // The selected tab takes three shares and the others one each, so here the second of the three
  // tabs gets three fifths of the width.
  EXPECT_EQ(tabShares(NotificationsTab::Errors), (std::array<int, 3>{1, 3, 1}));

  // An absent value is displayed as the word null, so on screen it can't be told from a stored
  // text "null".
  EXPECT_EQ(shownValue(std::nullopt), "null");
  EXPECT_EQ(shownValue(QString("null")), "null");
  EXPECT_EQ(shownValue(QString("T4")), "T4");
}

TEST(QuendaTablesRulesTest, AnErrorLogRowWrittenBeforeMaskingShowsItsSecretsMasked) {
  // Two forms of secret in one row, a JSON field and a bearer header, because each needs its own
  // recognition. The masking is applied when the row is shown, which covers rows already stored
  // with plain text.
  const QString row = R"(POST /api/login {"login":"demo","password":"hunter2"} Authorization: Bearer abc.def.ghi)";
  const QString shown = shownLogText(row);
  EXPECT_FALSE(shown.contains("hunter2")) << shown.toStdString();
  EXPECT_FALSE(shown.contains("abc.def.ghi")) << shown.toStdString();
  // The request path must survive the masking, or the log row would no longer tell which call it
  // is about.
  EXPECT_TRUE(shown.contains("/api/login"));
}

TEST(QuendaTablesRulesTest, RemoveAllTakesOnlyTheListedFailedJobsOfThisWorkplace) {
  auto job = [](const char* id, const char* wp, const char* result, const char* deleted) {
    SNotificationFailedPrintouts row;
    row.printJob.id = QString::fromLatin1(id);
    row.printJob.wpId = QString::fromLatin1(wp);
    row.printJob.lastResult = QString::fromLatin1(result);
    row.printJob.markDeleted = QString::fromLatin1(deleted);
    return row;
  };
  // Workplace "5" is asked for below. Job 1 and job 5 qualify; job 2 belongs to workplace 6, job 3
  // succeeded, and job 4 is already marked deleted. Each rejected job breaks exactly one
  // condition, so dropping any of the three checks shows up.
  const std::vector<SNotificationFailedPrintouts> listed{job("1", "5", "Printer is offline", "0"),
                                                         job("2", "6", "Printer is offline", "0"),
                                                         job("3", "5", "success", "0"),
                                                         job("4", "5", "Connection timeout", "1"),
                                                         job("5", "5", "Connection timeout", "0")};
  EXPECT_EQ(removableJobs(listed, QString("5")), (std::vector<QString>{"1", "5"}));
  // An unknown workplace removes nothing. Treating it as "no filter" would take the jobs of other
  // workplaces too.
  EXPECT_TRUE(removableJobs(listed, std::nullopt).empty());
}

TEST(QuendaTablesRulesTest, AClockOutNeedsThePinOfTheSignedInEmployeeAlone) {
  // A null id leaves employee unset, as it is when a PIN matches nobody or several people.
  auto match = [](PinMatch::Kind kind, const char* id) {
    PinMatch m;
    m.kind = kind;
    if (id) {
      SEmployee e;
      e.id = QString::fromLatin1(id);
      m.employee = e;
    }
    return m;
  };
  // Both conditions count: the PIN has to match exactly one employee, and that employee has to be
  // the one signed in. A valid PIN of employee 8 does not clock out employee 7.
  EXPECT_TRUE(clockOutAllowed(match(PinMatch::Kind::one, "7"), "7"));
  EXPECT_FALSE(clockOutAllowed(match(PinMatch::Kind::one, "8"), "7"));
  EXPECT_FALSE(clockOutAllowed(match(PinMatch::Kind::several, nullptr), "7"));
  EXPECT_FALSE(clockOutAllowed(match(PinMatch::Kind::none, nullptr), "7"));
  EXPECT_FALSE(clockOutAllowed(match(PinMatch::Kind::one, "7"), ""));

  ClockTimeState clock;
  clock.employeeId = "7";
  SEmployee mei;
  mei.id = "7";
  mei.fio = "Mei Chen";
  clock.employees = {mei};
  ClockTimeModel interval;
  // The text before the dash is the clock-in time, and "#" stands where the end of the interval
  // would be.
  interval.timeRange = "09:15 - #";
  clock.clockTimeData = {interval};
  EXPECT_EQ(clockedInName(clock), "Mei Chen");
  // An invalid date is passed as the current time, so "09:15" can have come from the interval and
  // nowhere else.
  EXPECT_EQ(clockInTime(clock, QDateTime()), "09:15");
  // With no interval left the time falls back to the one passed in, written in both the 24-hour
  // and the 12-hour form. Employee 8 is not among the employees, so no name is found.
  clock.clockTimeData.clear();
  clock.employeeId = "8";
  EXPECT_EQ(clockedInName(clock), "");
  EXPECT_EQ(clockInTime(clock, QDateTime::fromString("2026-05-01 14:05:00", "yyyy-MM-dd HH:mm:ss")),
            "14:05 2:05 PM");
}

// Which dialog a new clock state raises: the refusal leads by its kind to
// the open orders or the untipped transactions, the welcome names the
// employee (or whoever the tables show) and the clock-in time.
TEST(QuendaTablesRulesTest, EachClockStateRaisesItsDialog) {
  using K = ClockDialog::Kind;
  using W = ClockDialog::Way;
  struct Case {
    const char* name;
    ClockTimeBlocStatus status;
    std::optional<ClockTimeErrorType> errorType;
    // Tells whether the clocked-in employee is in the clock's list: id 7 is Mei Chen, while 9 is
    // not listed and makes the dialog use the fallback name.
    bool stored;
    K kind;
    W way;
    const char* name_shown;
  };
  // A repeated clock-in is raised as refusedClockOut as well, but with no way onward. The
  // completed and failed statuses raise no dialog.
  const std::vector<Case> cases{
      {"unpaid orders", ClockTimeBlocStatus::restricted, ClockTimeErrorType::openOrdersUnpaid, true, K::refusedClockOut,
       W::openOrders, ""},
      {"untipped orders", ClockTimeBlocStatus::restricted, ClockTimeErrorType::openOrdersPaid, true, K::refusedClockOut,
       W::transactions, ""},
      {"repeated", ClockTimeBlocStatus::restricted, ClockTimeErrorType::repeatedClockIn, true, K::refusedClockOut,
       W::none, ""},
      {"clocked in", ClockTimeBlocStatus::clockedIn, std::nullopt, true, K::welcome, W::none, "Mei Chen"},
      {"clocked in, not stored", ClockTimeBlocStatus::clockedIn, std::nullopt, false, K::welcome, W::none, "At the tables"},
      {"completed", ClockTimeBlocStatus::completed, std::nullopt, true, K::none, W::none, ""},
      {"failed", ClockTimeBlocStatus::failed, std::nullopt, true, K::none, W::none, ""},
  };
  for (const Case& c : cases) {
    ClockTimeState clock;
    clock.status = c.status;
    clock.errorType = c.errorType;
    // The error text is set in all cases, including the successful ones, so a dialog chosen by the
    // presence of an error instead of by the status would fail the test.
    clock.error = QStringLiteral("refused");
    clock.transactionEmployeeId = QStringLiteral("7");
    clock.employeeId = c.stored ? QStringLiteral("7") : QStringLiteral("9");
    SEmployee mei;
    mei.id = "7";
    mei.fio = "Mei Chen";
    clock.employees = {mei};
    ClockTimeModel interval;
    interval.timeRange = "09:15 - #";
    clock.clockTimeData = {interval};
    // The date is invalid on purpose: a welcome that shows 09:15 must have read the interval. The
    // last argument is the name shown when the employee cannot be found.
    const ClockDialog d = clockDialog(clock, QDateTime(), QStringLiteral("At the tables"));
    EXPECT_EQ(d.kind, c.kind) << c.name;
    EXPECT_EQ(d.way, c.way) << c.name;
    EXPECT_EQ(d.name, QString::fromUtf8(c.name_shown)) << c.name;
    if (c.kind == K::refusedClockOut) {
      EXPECT_EQ(d.text, "refused") << c.name;
      EXPECT_EQ(d.employeeId, "7") << c.name;
    }
    if (c.kind == K::welcome) EXPECT_EQ(d.time, "09:15") << c.name;
  }
}

namespace {

// The flows' questions and alerts are checked by their keys.
struct QuendaFlowsFixture : testing::Test {
  MessageKeysOnly keys;
  RecordingAccessPin pin;
  int drawerOpened = 0;
  PrinterStatus drawerOutcome{PrinterStatusType::success, {}};
  // Counts attempts to read the pending tips, failed ones included, so the tests can prove that a
  // tap on close batch does no reading.
  int figureReads = 0;
  int pendingTips = 0;
  bool figuresFail = false;
  int closeBatches = 0;
  // Unset means the device reports an empty array. A failure is set separately through totalsFail.
  std::optional<Json> totals;
  bool totalsFail = false;
  // What the latest batch close was given. Unset after a close means that the batch was sent
  // without totals.
  std::optional<Json> sentTotals;
  int openOrders = 0;
  QStringList asked;
  bool answer = true;
  QStringList alerts;
  QStringList messages;
  PinMatch pinMatch;
  QStringList typedPins;
  int clockOuts = 0;
  std::vector<QString> removed;
  bool removeFails = false;

  // The lambdas hold a pointer to the fixture and read its fields when called, so a test may
  // change an outcome after the flows were built. The fixture outlives the flows, which are local
  // to the test body.
  QuendaMenuPorts ports() {
    QuendaMenuPorts p;
    p.accessPin = &pin;
    // The lambda is itself a coroutine, so its captured pointer lives in the function object and
    // not in the coroutine frame. The stored ports therefore have to stay alive until the task has
    // finished.
    p.openCashDrawer = [this]() -> QCoro::Task<PrinterStatus> {
      ++drawerOpened;
      co_return PrinterStatus(drawerOutcome);
    };
    p.pendingTipChecks = [this]() -> QCoro::Task<int> {
      // Counted before the failure is thrown, so a failed read counts as one too.
      ++figureReads;
      if (figuresFail) throw std::runtime_error("no figures");
      co_return pendingTips;
    };
    p.deviceTotals = [this]() -> QCoro::Task<Json> {
      if (totalsFail) throw std::runtime_error("no totals");
      co_return totals.value_or(Json::array());
    };
    p.startCloseBatch = [this](std::optional<Json> sent) {
      ++closeBatches;
      sentTotals = std::move(sent);
    };
    p.openOrders = [this] { ++openOrders; };
    // Title and text are logged as one string, and the reply comes from answer, which stays the
    // same for later questions until a test changes it. The two last strings are not recorded.
    p.ask = [this](QString title, QString text, QString, QString) -> QCoro::Task<bool> {
      asked << title + " / " + text;
      co_return answer;
    };
    p.alert = [this](QString title, QString text) { alerts << title + " / " + text; };
    p.showMessage = [this](QString text) { messages << text; };
    // The PIN is logged as it arrives, so any trimming seen in typedPins was done by the flow.
    p.findPin = [this](QString typed) -> QCoro::Task<PinMatch> {
      typedPins << typed;
      co_return pinMatch;
    };
    p.signedInEmployeeId = [] { return QStringLiteral("7"); };
    p.clockOut = [this] { ++clockOuts; };
    p.workplaceId = [] { return std::optional<QString>(QStringLiteral("5")); };
    p.removePrintouts = [this](std::vector<QString> ids) -> QCoro::Task<> {
      // Throwing comes before the assignment, so after a failure removed still holds what it held
      // before.
      if (removeFails) throw std::runtime_error("server refused");
      removed = ids;
      co_return;
    };
    return p;
  }
};

}  // namespace

TEST_F(QuendaFlowsFixture, TheCashDrawerAsksItsRightThenShowsThePrintersOutcomeAndClosesOnSuccess) {
  QuendaMenuFlows flows(ports());
  // A refusal has to stop the flow before the hardware: no drawer call is counted and the sheet
  // stays closed, with no failure shown.
  pin.grant = false;
  run(flows.openCashRegister());
  EXPECT_EQ(pin.asked, QStringList{"pos.hardware.open_cash_draw"});
  EXPECT_EQ(drawerOpened, 0);
  EXPECT_EQ(flows.cashSheet(), QuendaMenuFlows::CashSheet::closed);

  pin.grant = true;
  drawerOutcome = PrinterStatus{PrinterStatusType::offline, {}};
  run(flows.openCashRegister());
  EXPECT_EQ(drawerOpened, 1);
  EXPECT_EQ(flows.cashSheet(), QuendaMenuFlows::CashSheet::failed);
  EXPECT_EQ(flows.cashStatus().text(), "Printer is offline");

  // The sheet is still in the failed state from the attempt before, so this also checks that a
  // later success clears it.
  drawerOutcome = PrinterStatus{PrinterStatusType::success, {}};
  run(flows.openCashRegister());
  EXPECT_EQ(flows.cashSheet(), QuendaMenuFlows::CashSheet::closed);
}

TEST_F(QuendaFlowsFixture, CloseBatchWaitsForItsFiguresAndAsksTheTipsRightOnlyWhenChecksAwaitTips) {
  QuendaMenuFlows flows(ports());
  // The flow starts without figures. Closing at this point must do nothing at all, since it is not
  // yet known whether checks await tips; a failed read below is treated the same way.
  run(flows.closeBatch());
  EXPECT_TRUE(asked.isEmpty()) << "not before the figures are read";

  figuresFail = true;
  run(flows.loadFigures());
  EXPECT_EQ(flows.figures(), QuendaMenuFlows::Figures::failed);
  run(flows.closeBatch());
  EXPECT_TRUE(asked.isEmpty());

  // No check awaits a tip: the question alone.
  figuresFail = false;
  run(flows.loadFigures());
  EXPECT_EQ(flows.figures(), QuendaMenuFlows::Figures::ready);
  // Declining the question leaves the batch open. With no pending tips the access PIN is not
  // involved, whatever the answer.
  answer = false;
  run(flows.closeBatch());
  EXPECT_EQ(asked, QStringList{"reportsButtonsCloseBatch / reportsLabelsSubmitBatchClosing"});
  EXPECT_EQ(closeBatches, 0);
  answer = true;
  run(flows.closeBatch());
  EXPECT_EQ(closeBatches, 1);
  EXPECT_TRUE(pin.asked.isEmpty());
  // The taps read no figures of their own.
  EXPECT_EQ(figureReads, 2);

  // Two checks await their tips: a holder of the right is warned and may close.
  pendingTips = 2;
  // The new count takes effect only after another read, because closing works with the figures
  // loaded last. That makes this the third read in the test.
  run(flows.loadFigures());
  asked.clear();
  pin.grant = true;
  run(flows.closeBatch());
  EXPECT_EQ(pin.asked, QStringList{"pos.orders.allow_close_batch_with_pending_tips"});
  // The count of pending checks is part of the title, here 2, and the text differs from the
  // ordinary question, so the employee knows the close is forced.
  EXPECT_EQ(asked, QStringList{"reportsLabelsUnclosedChecks: 2 / reportsLabelsForceBatchClosing"});
  EXPECT_EQ(closeBatches, 2);
  EXPECT_EQ(openOrders, 0);

  // Without the right the open orders instead, and no batch closes.
  asked.clear();
  pin.grant = false;
  // answer is still true from above, but it now agrees to a different question: without the right,
  // yes leads to the open orders and the batch count stays at 2.
  run(flows.closeBatch());
  EXPECT_EQ(asked, QStringList{"reportsLabelsUnclosedChecks / reportsLabelsUnclosedChecksBody"});
  EXPECT_EQ(closeBatches, 2);
  EXPECT_EQ(openOrders, 1);
}

TEST_F(QuendaFlowsFixture, TheBatchCloseCarriesTheDeviceTotalsReadWithItsFiguresAndClosesWithoutThem) {
  QuendaMenuFlows flows(ports());
  // These totals must reach the batch close unchanged. They are replaced by an empty array after
  // the figures are loaded, so a close that read them again would send the wrong value.
  totals = Json::array({Json{{"payment_device_id", "31"}, {"total", 23.0}}});
  run(flows.loadFigures());
  totals = Json::array();  // the tap reads nothing of its own
  run(flows.closeBatch());
  ASSERT_EQ(closeBatches, 1);
  // Has to stop the test when unset, because the next line dereferences the optional.
  ASSERT_TRUE(sentTotals);
  EXPECT_EQ(*sentTotals, Json::array({Json{{"payment_device_id", "31"}, {"total", 23.0}}}));

  // Unreadable totals name the devices alone; the batch still closes.
  totalsFail = true;
  // Only the pending tips decide whether the figures are ready. Failing totals leave the state at
  // ready and clear the value kept from the earlier read, so old totals are not sent with a new
  // batch.
  run(flows.loadFigures());
  EXPECT_EQ(flows.figures(), QuendaMenuFlows::Figures::ready);
  run(flows.closeBatch());
  EXPECT_EQ(closeBatches, 2);
  EXPECT_FALSE(sentTotals);
}

TEST_F(QuendaFlowsFixture, AClockOutByPinGoesThroughTheOneLookupAndClearsTheTypedPin) {
  QuendaMenuFlows flows(ports());
  SEmployee signedIn;
  signedIn.id = "7";

  // A PIN two employees share names nobody, whoever comes last in the list.
  pinMatch.kind = PinMatch::Kind::several;
  // The spaces are there to be trimmed: the lookup must receive "1111". The typed PIN is cleared
  // after a failed attempt as well, so the next one starts from an empty field.
  flows.setTypedPin(" 1111 ");
  run(flows.clockOutByPin());
  EXPECT_EQ(typedPins, QStringList{"1111"});
  EXPECT_EQ(flows.typedPin(), "");
  EXPECT_EQ(clockOuts, 0);
  EXPECT_EQ(alerts, QStringList{"orderFunctionsError / tableServiceQuendaPinIncorrect"});

  // Now the lookup yields exactly one employee, with the id 7 that the port reports as signed in.
  // The alert count stays at 1, the one from the first attempt, so a successful clock-out raises
  // none.
  pinMatch.kind = PinMatch::Kind::one;
  pinMatch.employee = signedIn;
  flows.setTypedPin("2222");
  run(flows.clockOutByPin());
  EXPECT_EQ(clockOuts, 1);
  EXPECT_EQ(flows.typedPin(), "");
  EXPECT_EQ(alerts.size(), 1);
}

TEST_F(QuendaFlowsFixture, RemoveAllAsksFirstRemovesThisWorkplacesListedJobsAndShowsAFailure) {
  QuendaMenuFlows flows(ports());
  auto job = [](const char* id, const char* wp) {
    SNotificationFailedPrintouts row;
    row.printJob.id = QString::fromLatin1(id);
    row.printJob.wpId = QString::fromLatin1(wp);
    row.printJob.lastResult = "Printer is offline";
    return row;
  };
  // The workplace port answers "5", so jobs 1 and 3 are to be removed and job 2, from workplace 6,
  // must be left.
  const std::vector<SNotificationFailedPrintouts> listed{job("1", "5"), job("2", "6"), job("3", "5")};
  answer = false;
  // The returned value tells whether the jobs were really removed: it is false both when the
  // question is declined and when the server refuses.
  EXPECT_FALSE(run(flows.removeAll(listed)));
  EXPECT_EQ(asked.size(), 1);
  EXPECT_TRUE(removed.empty());

  answer = true;
  removeFails = true;
  EXPECT_FALSE(run(flows.removeAll(listed)));
  // The text of the exception itself is shown, so the message a server sends reaches the employee
  // as it is.
  EXPECT_EQ(messages, QStringList{"server refused"});

  removeFails = false;
  EXPECT_TRUE(run(flows.removeAll(listed)));
  EXPECT_EQ(removed, (std::vector<QString>{"1", "3"}));
}

// The menus' entries are checked by their keys.
class QuendaTablesMenusTest : public testing::Test {
  MessageKeysOnly keys;
};

TEST_F(QuendaTablesMenusTest, TheMenusAskTheirRightsToggleTheirScreensAndLeaveTheTransferModeOnASecondTap) {
  RecordingAccessPin pin;
  RecordingCheckoutNavigator navigator;
  navigator.stack = QStringList{"TablesRoute"};
  QList<int> dialogTabs;
  QuendaTablesMenus::Services s;
  s.rights = quendaRights(kEveryQuendaRight);
  s.accessPin = &pin;
  s.navigator = &navigator;
  s.openNotifications = [&](NotificationsTab tab) { dialogTabs << int(tab); };
  QuendaTablesMenus menus(std::move(s), false);

  // Taps go by row index, so the index is looked up afresh for each tap and not kept across
  // setModes, which may change the rows. The result is -1 when the entry is not offered.
  auto sideIndex = [&](MenuAction action) {
    const auto& rows = menus.sideMenuRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].entry.action == action) return int(i);
    return -1;
  };
  // Refused: nothing opens.
  pin.grant = false;
  menus.tapSideMenu(sideIndex(MenuAction::transferCheck));
  // The tap returns before the access question is settled, so the test runs the event loop until
  // the question is recorded, for at most five seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pin.asked.isEmpty(); }, 5000));
  EXPECT_EQ(pin.asked, QStringList{"pos.order.change_table"});
  EXPECT_TRUE(navigator.calls.isEmpty());

  pin.grant = true;
  menus.tapSideMenu(sideIndex(MenuAction::transferCheck));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator.calls.isEmpty(); }, 5000));
  // The tables page is replaced and not pushed, so switching the mode does not stack a second
  // tables page over the first.
  EXPECT_EQ(navigator.calls, QStringList{"replace TablesRoute"});
  EXPECT_TRUE(navigator.lastArgs<TablesRouteArgs>().isTransferCheck);
  // The arguments are merge and then transfer. The calls are not cleared in between, so the next
  // wait is for a second call, whose route argument must switch the mode off.
  menus.setModes(false, true);
  menus.tapSideMenu(sideIndex(MenuAction::transferCheck));
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.calls.size() == 2; }, 5000));
  EXPECT_FALSE(navigator.lastArgs<TablesRouteArgs>().isTransferCheck);
  menus.setModes(false, false);

  // Reports toggles: a second tap while it is on top closes it.
  navigator.calls.clear();
  menus.tapSideMenu(sideIndex(MenuAction::reports));
  // Reports carries no access right, so both taps act at once and need no waiting. The second
  // finds ReportsRoute on top and pops it.
  menus.tapSideMenu(sideIndex(MenuAction::reports));
  EXPECT_EQ(navigator.calls, (QStringList{"push ReportsRoute", "pop"}));

  // The counters open the dialog on their tabs; the actions sheet's dialog
  // entries leave the sheet open.
  for (int i = 0; i < int(menus.counterRows().size()); ++i) menus.tapCounter(i);
  EXPECT_EQ(dialogTabs, (QList<int>{int(NotificationsTab::Errors), int(NotificationsTab::Printouts),
                                    int(NotificationsTab::Notifications)}));
  const QStringList actions = menus.actionsSheetLabels();
  ASSERT_EQ(actions.size(), 12);
  // The result tells whether the sheet should close; false keeps it open beneath the dialog.
  EXPECT_FALSE(menus.tapActionsSheet(actions.indexOf("tableServiceQuendaError")));
  EXPECT_EQ(dialogTabs.last(), int(NotificationsTab::Errors));
  EXPECT_EQ(menus.optionsSheetLabels().size(), 16);

  // The options panel opens and closes; History is a toggled screen too.
  menus.tapOptions();
  EXPECT_TRUE(menus.optionsOpen());
  menus.closeOptions();
  EXPECT_FALSE(menus.optionsOpen());
}

TEST_F(QuendaTablesMenusTest, TheOptionsEntriesOpenTheirScreensAndUpdateMenuSynchronisesTheData) {
  RecordingAccessPin pin;
  RecordingCheckoutNavigator navigator;
  navigator.stack = QStringList{"TablesRoute"};
  int synchronised = 0;
  QuendaTablesMenus::Services s;
  s.rights = quendaRights(kEveryQuendaRight);
  s.accessPin = &pin;
  s.navigator = &navigator;
  s.flows.updateMenu = [&] { ++synchronised; };
  QuendaTablesMenus menus(std::move(s), false);

  const QStringList labels = menus.optionsSheetLabels();
  const struct {
    const char* label;
    const char* opened;  // null: no screen opens
  } cases[] = {
      {"tableServiceQuendaPrintingQueue", "push PrintoutRoute"},
      {"tableServiceQuendaKitchenReceipt", "push KitchenRoute"},
      {"tableServiceQuendaReadyScreen", "push OrderReadyRoute"},
      {"reportsContentItems", "push ItemsDashboardRoute"},
      {"reportsContentCategories", "push CategoriesDashboardRoute"},
      {"drawerContentModifiers", "push ModifiersDashboardRoute"},
      {"drawerContentTips", "push TipsDashboardRoute"},
      {"reportsContentEmployees", "push EmployeesDashboardRoute"},
      {"drawerContentMenuRotation", "push MenuRotationDashboardRoute"},
      {"tableServiceQuendaUpdateMenu", nullptr},
  };
  for (const auto& c : cases) {
    navigator.calls.clear();
    // Each case starts from the tables page again, so none depends on the screen opened by the one
    // before.
    navigator.stack = QStringList{"TablesRoute"};
    // The label goes through the same localisation as the menu's own, so the lookup works whatever
    // form the texts take during the test.
    const int index = labels.indexOf(AppLocalizations::instance().format(QString::fromLatin1(c.label)));
    ASSERT_GE(index, 0) << c.label;
    menus.tapOptionsSheet(index);
    // Updating the menu opens no screen, so there is no call to wait for. Its effect is counted
    // separately and checked after the loop.
    if (!c.opened) {
      EXPECT_TRUE(navigator.calls.isEmpty()) << c.label;
      continue;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator.calls.isEmpty(); }, 5000)) << c.label;
    EXPECT_EQ(navigator.calls, QStringList{QString::fromLatin1(c.opened)}) << c.label;
  }
  EXPECT_EQ(synchronised, 1);
  // Only the ready screen names a right to ask.
  EXPECT_EQ(pin.asked, QStringList{"pos.interface.order_ready_screen"});

  // The panel's entries reach the same screens.
  navigator.calls.clear();
  const auto& rows = menus.panelRows();
  for (int i = 0; i < int(rows.size()); ++i)
    if (rows[i].entry.action == MenuAction::kitchenDisplay) menus.tapPanel(i);
  // Read without waiting: the kitchen display asks no right, so the push has happened by the time
  // the tap returns.
  EXPECT_EQ(navigator.calls, QStringList{"push KitchenRoute"});
}

// The venue's back-office pages: each right shows its entry in the sheet and
// in the panel's guides, and each entry opens its page, whose route asks the
// right.
TEST_F(QuendaTablesMenusTest, TheVenuePagesAreReachedFromTheSheetAndThePanelByTheirRights) {
  struct Case {
    const char* right;
    MenuAction action;
    const char* label;
    const char* opened;
  };
  // Four of these rights are not in kEveryQuendaRight, so their entries appear in no other test.
  // With s_items the sheet also gains the items entry; only the import is looked at here.
  const Case cases[] = {
      {"s_role", MenuAction::accessTypes, "accessTypes", "push AccessTypesWrapperRoute"},
      {"s_types_of_payment", MenuAction::paymentTypes, "typesOfPayments", "push TypesOfPaymentsWrapperRoute"},
      {"s_automated_point", MenuAction::salesPoints, "drawerContentSalesPoints", "push SalesPointsDashboardRoute"},
      {"s_nds_type", MenuAction::taxesAndFees, "taxesAndFees", "push TaxesAndFeesWrapperRoute"},
      {"s_items", MenuAction::inventoryImport, "inventoryImportLabel", "push InventoryImportRoute"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right);
    EXPECT_EQ(findEntry(optionsSheet(quendaRights({})), c.action), nullptr);
    ASSERT_NE(findEntry(optionsSheet(quendaRights({c.right})), c.action), nullptr);
    const auto panel = optionsPanel(quendaRights({c.right}));
    ASSERT_EQ(panel.front().titleKey, "tableServiceQuendaGuides");
    ASSERT_NE(findEntry(panel.front().entries, c.action), nullptr);
    // Dropping the first five characters, "push ", leaves the route name: "push
    // InventoryImportRoute" becomes "InventoryImportRoute". The same text thus checks both the
    // mapping and the navigation.
    EXPECT_EQ(pageOf(c.action), QString::fromLatin1(c.opened).mid(5));

    RecordingAccessPin pin;
    RecordingCheckoutNavigator navigator;
    navigator.stack = QStringList{"TablesRoute"};
    QuendaTablesMenus::Services s;
    s.rights = quendaRights({c.right});
    s.accessPin = &pin;
    s.navigator = &navigator;
    QuendaTablesMenus menus(std::move(s), false);
    const int index = menus.optionsSheetLabels().indexOf(AppLocalizations::instance().format(QString::fromLatin1(c.label)));
    ASSERT_GE(index, 0);
    menus.tapOptionsSheet(index);
    const auto& rows = menus.panelRows();
    for (int i = 0; i < int(rows.size()); ++i)
      if (rows[i].entry.action == c.action) menus.tapPanel(i);
    // One call from the sheet and one from the panel, in that order. The second is again a push,
    // so these pages do not toggle the way Reports does.
    EXPECT_EQ(navigator.calls, (QStringList{QString::fromLatin1(c.opened), QString::fromLatin1(c.opened)}));
    EXPECT_TRUE(pin.asked.isEmpty()) << "the page's route asks the right, not the menu";
  }
}

// Menus of a signed-in employee with every right, on the tables page.
QuendaTablesMenus::Services everyRightMenus(RecordingAccessPin& pin, RecordingCheckoutNavigator& navigator) {
  // The services keep pointers to pin and navigator, so the caller has to declare both before the
  // menus and keep them alive as long.
  navigator.stack = QStringList{"TablesRoute"};
  QuendaTablesMenus::Services s;
  s.rights = quendaRights(kEveryQuendaRight);
  s.accessPin = &pin;
  s.navigator = &navigator;
  return s;
}

// The side menu's and the actions sheet's "Delivery" open the client editor, which
// asks "pos.interface.delivery" itself: the menu asks nothing before it.
TEST_F(QuendaTablesMenusTest, TheDeliveryEntriesOpenTheClientEditorWithoutAskingTwice) {
  RecordingAccessPin pin;
  RecordingCheckoutNavigator navigator;
  int editors = 0;
  QuendaTablesMenus::Services s = everyRightMenus(pin, navigator);
  s.openDeliveryClients = [&] { ++editors; };
  QuendaTablesMenus menus(std::move(s), false);

  for (int i = 0; i < int(menus.sideMenuRows().size()); ++i)
    if (menus.sideMenuRows()[i].entry.action == MenuAction::delivery) menus.tapSideMenu(i);
  // The portrait actions sheet's entry.
  const QStringList actions = menus.actionsSheetLabels();
  const int sheetIndex = actions.indexOf(AppLocalizations::instance().format(QStringLiteral("settingsAppearanceDelivery")));
  ASSERT_GE(sheetIndex, 0);
  menus.tapActionsSheet(sheetIndex);
  // An unwanted question or route call can't be waited for by a condition, so the event loop runs
  // briefly to give a late one time to appear before the lists are checked for emptiness.
  QTest::qWait(20);
  EXPECT_EQ(editors, 2);
  EXPECT_TRUE(pin.asked.isEmpty());
  EXPECT_TRUE(navigator.calls.isEmpty());
}

// "Print shift info" of the side menu and of the options panel opens the
// shift report, the panel's after the reports right.
TEST_F(QuendaTablesMenusTest, PrintShiftInfoOpensTheShiftReport) {
  RecordingAccessPin pin;
  RecordingCheckoutNavigator navigator;
  int reports = 0;
  QuendaTablesMenus::Services s = everyRightMenus(pin, navigator);
  s.shiftReport = [&] { ++reports; };
  QuendaTablesMenus menus(std::move(s), false);

  // Counts the entries found, so the test does not fix which menu carries them, and each one
  // tapped must open one report. The later check for at least one keeps 0 equal to 0 from passing.
  int offered = 0;
  for (int i = 0; i < int(menus.sideMenuRows().size()); ++i)
    if (menus.sideMenuRows()[i].entry.action == MenuAction::printShiftInfo) {
      ++offered;
      menus.tapSideMenu(i);
    }
  for (int i = 0; i < int(menus.panelRows().size()); ++i)
    if (menus.panelRows()[i].entry.action == MenuAction::printShiftInfo) {
      ++offered;
      menus.tapPanel(i);
    }
  QTest::qWait(20);
  ASSERT_GE(offered, 1);
  EXPECT_EQ(reports, offered);
  EXPECT_TRUE(navigator.calls.isEmpty());
}

// A menu never leads to a page that only shows its path: the entries whose
// page has no screen are left out, a column they alone filled with them,
// and every entry left opens the page it is checked by.
TEST_F(QuendaTablesMenusTest, AnEntryWhosePageHasNoScreenIsNotOfferedAndTheOthersOpenThePageTheyName) {
  // The pages behind the seven entries of the guides column. With all of them lacking a screen,
  // the column and its heading must go too.
  const QStringList guides{"ModifiersDashboardRoute", "ItemsDashboardRoute",
                           "TipsDashboardRoute",      "CategoriesDashboardRoute",
                           "EmployeesDashboardRoute", "MenuRotationDashboardRoute",
                           "InventoryImportRoute"};
  const struct {
    QStringList withoutScreens;
    std::vector<MenuAction> gone;
    QStringList headings;
  } cases[] = {
      {{},
       {},
       {"tableServiceQuendaGuides", "tableServiceQuendaDevice", "drawerEmployee", "tableServiceQuendaOther"}},
      {{"EmployeesDashboardRoute"},
       {MenuAction::employees},
       {"tableServiceQuendaGuides", "tableServiceQuendaDevice", "drawerEmployee", "tableServiceQuendaOther"}},
      {guides,
       {MenuAction::modifiers, MenuAction::items, MenuAction::tips, MenuAction::categories,
        MenuAction::employees, MenuAction::menuRotation, MenuAction::inventoryImport},
       {"tableServiceQuendaDevice", "drawerEmployee", "tableServiceQuendaOther"}},
      // The cash drawer keeps the device column.
      {{"PrintoutRoute", "KitchenRoute", "OrderReadyRoute"},
       {MenuAction::printingQueue, MenuAction::kitchenDisplay, MenuAction::readyScreen},
       {"tableServiceQuendaGuides", "tableServiceQuendaDevice", "drawerEmployee", "tableServiceQuendaOther"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.withoutScreens.join(u',').toStdString());
    RecordingAccessPin pin;
    pin.grant = true;
    RecordingCheckoutNavigator navigator;
    navigator.stack = QStringList{"TablesRoute"};
    // The rights stay complete in each case, so an entry that disappears does so because the
    // navigator has no screen for its page.
    navigator.withoutScreens = c.withoutScreens;
    QuendaTablesMenus::Services s;
    s.rights = quendaRights(kEveryQuendaRight);
    s.accessPin = &pin;
    s.navigator = &navigator;
    QuendaTablesMenus menus(std::move(s), false);

    QStringList headings;
    std::vector<MenuAction> shown;
    // The panel is one flat list in which heading rows and entry rows alternate by column, so the
    // two kinds are separated before comparing.
    for (const QuendaMenuRow& row : menus.panelRows()) {
      if (row.heading) {
        headings << row.label;
      } else {
        shown.push_back(row.entry.action);
      }
    }
    QStringList expectedHeadings;
    for (const QString& key : c.headings)
      expectedHeadings << AppLocalizations::instance().format(key).toUpper();
    EXPECT_EQ(headings, expectedHeadings);
    EXPECT_EQ(menus.optionsPanelColumns(), c.headings.size());
    for (MenuAction action : c.gone) EXPECT_EQ(std::count(shown.begin(), shown.end(), action), 0);
    // The portrait sheets leave out the same entries.
    const QStringList sheet = menus.optionsSheetLabels();
    // The sheet is known here by its labels alone, so each dropped action is first turned into its
    // label. The plain optionsSheet rule serves for that, since it knows the rights but not the
    // navigator and still lists the entry.
    for (MenuAction action : c.gone) {
      for (const MenuEntry& entry : optionsSheet(quendaRights(kEveryQuendaRight))) {
        if (entry.action == action)
          EXPECT_FALSE(sheet.contains(AppLocalizations::instance().format(entry.labelKey)))
              << entry.labelKey.toStdString();
      }
    }
    // Each entry left that opens a page opens the one it was checked by.
    const auto& rows = menus.panelRows();
    for (int i = 0; i < int(rows.size()); ++i) {
      const QString page = pageOf(rows[i].entry.action);
      // Heading rows carry no entry of their own, and entries without a page, such as the cash
      // drawer, have no route to compare.
      if (rows[i].heading || page.isEmpty()) continue;
      navigator.calls.clear();
      navigator.stack = QStringList{"TablesRoute"};
      menus.tapPanel(i);
      ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator.calls.isEmpty(); }, 5000)) << page.toStdString();
      EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("push ") + page});
    }
  }
}

TEST_F(QuendaTablesMenusTest, InPickModeTheSideMenuAndCountersAreInertAndTheAlbumShowsTheBackButton) {
  QuendaTablesMenus::Services s;
  s.rights = quendaRights(kEveryQuendaRight);
  // One counter serves both callbacks, because in pick mode neither may be called.
  int opened = 0;
  s.openNotifications = [&](NotificationsTab) { ++opened; };
  s.quickOrder = [&] { ++opened; };
  QuendaTablesMenus menus(std::move(s), true);
  EXPECT_TRUE(menus.backButton());
  EXPECT_FALSE(menus.exitAndClock());
  EXPECT_FALSE(menus.historyAndOptions());
  EXPECT_FALSE(menus.bottomPanel());
  for (int i = 0; i < int(menus.sideMenuRows().size()); ++i) {
    EXPECT_EQ(menus.sideMenuRows()[i].opacity, 0.5);
    // Each row is tapped, not just the dimmed look checked: the handler itself has to ignore taps
    // on disabled rows.
    menus.tapSideMenu(i);
  }
  for (int i = 0; i < int(menus.counterRows().size()); ++i) menus.tapCounter(i);
  EXPECT_EQ(opened, 0);
  // Merge and transfer are switched on while pick mode is still active, and the merge bar wins
  // over both.
  menus.setModes(true, true);
  EXPECT_EQ(menus.topBar(), int(TopBarKind::merge));
}
