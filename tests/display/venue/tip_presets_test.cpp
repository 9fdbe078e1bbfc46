/*
 * Runs the tip preset list and its editor through their controllers, with a scripted back office,
 * a hand-driven clock, and a recording PIN prompt and navigator in place of the real ones. The
 * dashboard and editor controllers are built from one shared services struct, so a write made in
 * the editor can reach the list through the blocs both of them hold. A typical test opens a page,
 * types or moves something, lets the write run, then compares the request sent with the rows,
 * messages and page pops that follow. Writes settle asynchronously, so results are read after
 * spinUntil has seen the state they depend on.
 */
#include <gtest/gtest.h>

#include "../inventory/editor_navigator.h"
#include "../recording_dialog_host.h"
#include "../screen_window.h"
#include "display/venue/tip_presets/tip_presets_controllers.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/venue/employees/employees_fixture.h"
#include "support/back_office_bound.h"
#include "support/held_back_office.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

// The editor's page is the one on top, where its answer is kept.
class TipsNavigator : public EditorNavigator {
 public:
  QString currentName() const override { return QStringLiteral("AddEditTipsRoute"); }
};

// The demo venue's four presets 10%, 15%, 20% and 25% (1 to 4, sort numbers
// "1" to "4") behind the tip machines of one signed-in employee.
class TipPresetsTest : public EmployeesTest {
 protected:
  void SetUp() override {
    EmployeesTest::SetUp();
    // The presets are pulled into the local store before any page opens. The request log is then
    // cleared, so a test that expects no requests, or exactly one, counts only its own.
    run(sl<SyncTable>()->handle(QStringLiteral("s_tips")));
    server.clearRequests();
    TipsListBloc::Services list{sl<GetLocalTips>(), sl<SyncTable>(), sl<TipRowChanges>()};
    s.list = std::make_shared<TipsListBloc>(list);
    AddEditTipBloc::Services edit;
    edit.create = sl<NewTipRow>();
    edit.syncTable = sl<SyncTable>();
    // The editor updates through its own TipRowChanges over a backOfficeBound repository, while
    // the list above writes through the registered one.
    edit.update = std::make_shared<TipRowChanges>(backOfficeBound<DevicesRepositoryImpl>());
    // The count is read when an add asks for it, from the list bloc's full rows. A test that adds
    // must therefore load the dashboard first: with four presets held, the new one gets sort
    // number 5. The lambda holds its own shared_ptr, so the list bloc lives as long as the
    // callback.
    edit.presetCount = [held = s.list] { return static_cast<int>(held->full().size()); };
    edit.newId = [] { return QStringLiteral("70"); };
    edit.clock = clock;
    s.edit = std::make_shared<AddEditTipBloc>(edit);
    s.navigator = &navigator;
    s.accessPin = accessPin;
    s.snack = [this](const QString& text) { snacks << text; };
    // A refusal lands in the same list as ordinary messages but also raises the counter, so a test
    // can tell a failure from a success by more than its text.
    s.refusal = [this](const QString& text) {
      snacks << text;
      ++failures;
    };
    s.isFirstRoute = [] { return true; };
  }
  void TearDown() override {
    // Both blocs are closed while the base fixture they run on still stands; its own teardown
    // comes last.
    s.list->close();
    s.edit->close();
    EmployeesTest::TearDown();
  }
  std::unique_ptr<TipsDashboardController> dashboard() {
    auto page = std::make_unique<TipsDashboardController>(s);
    page->start();
    // Rows are addressed by index in the tests, so the page is handed out only once the four demo
    // presets are listed. A test that seeds more rows gets past this wait at four.
    spinUntil([&] { return page->tipRows().size() >= 4; });
    return page;
  }
  QStringList shown(const TipsDashboardController& page) const {
    QStringList names;
    for (const TipsDashboardRow& row : page.tipRows()) names << row.name;
    return names;
  }
  // With nullopt the editor opens for a new preset; with a stored tip it edits that one.
  std::unique_ptr<TipEditorController> editor(std::optional<STip> tip) {
    return std::make_unique<TipEditorController>(s, std::move(tip));
  }
  // Reads the local store, not the server's table, so it shows a change only once that change has
  // reached the device.
  std::optional<STip> stored(const char* id) {
    return run(sl<GetLocalTips>()->getTipById(QString::fromLatin1(id)));
  }
  // Types into the editor's field of `key`.
  static void type(TipEditorController& page, const char* key, const QString& text) {
    page.form()->field(QString::fromLatin1(key))->setText(text);
  }
  // Starts a write that waits on the clock.
  void begin(QCoro::Task<bool> write) { writes.push_back(std::move(write)); }
  // True once a write has come to a result, good or bad. The initial state counts as not idle, so
  // a wait started before the write has begun does not end too early.
  bool idle() const {
    const AddEditTipStatus status = s.edit->state().status;
    return status != AddEditTipStatus::loading && status != AddEditTipStatus::initial;
  }

  TipPresetsServices s;
  TipsNavigator navigator;
  std::shared_ptr<RecordingAccessPin> accessPin = std::make_shared<RecordingAccessPin>();
  QStringList snacks;
  std::vector<QCoro::Task<bool>> writes;
  int failures = 0;
};

}  // namespace

TEST_F(TipPresetsTest, SearchNarrowsAtOnceAndADropAsksTheRightThenWritesOneListAndPulls) {
  // Two presets whose names differ in case, to show that the search ignores it. Their ids and sort
  // numbers 5 and 6 place them after the four demo rows.
  account->putRows("s_tips", Json::array({Json{{"id", "5"},
                                               {"name", "VIP lounge"},
                                               {"percent", "12"},
                                               {"sortnumber", "5"},
                                               {"mark_deleted", "0"},
                                               {"dtedit", "2026-02-01 09:00:00"}},
                                          Json{{"id", "6"},
                                               {"name", "Big Vip"},
                                               {"percent", "18"},
                                               {"sortnumber", "6"},
                                               {"mark_deleted", "0"},
                                               {"dtedit", "2026-02-01 09:00:00"}}}));
  run(sl<SyncTable>()->handle(QStringLiteral("s_tips")));
  server.clearRequests();
  auto page = dashboard();
  EXPECT_EQ(shown(*page), (QStringList{"10%", "15%", "20%", "25%", "VIP lounge", "Big Vip"}));
  EXPECT_EQ(page->tipRows()[1].subtitle, "15.0 %");
  page->search(QStringLiteral("vip"));
  spinUntil([&] { return page->tipRows().size() == 2; });
  EXPECT_EQ(shown(*page), (QStringList{"VIP lounge", "Big Vip"}));

  // Big Vip before VIP lounge: the other presets keep their places.
  accessPin->grant = false;
  // With the PIN refused the move stops after the question: the right is asked once and no request
  // goes out. The same move is then repeated with the PIN granted.
  run(page->reorderNow(1, 0));
  EXPECT_EQ(accessPin->asked, QStringList{"s_tips"});
  EXPECT_TRUE(server.requests().isEmpty());
  accessPin->grant = true;
  run(page->reorderNow(1, 0));
  // The pull follows the write, so once it is logged the update can be counted.
  spinUntil([&] { return !sent("get", "s_tips").empty(); });
  EXPECT_EQ(shown(*page), (QStringList{"Big Vip", "VIP lounge"}));
  const std::vector<Json> writes = sent("update", "s_tips");
  ASSERT_EQ(writes.size(), 1u);
  // The move is made in the narrowed list but numbered over all six rows, from 0. The new order 1,
  // 2, 3, 4, 6, 5 gets 0 to 5, and only rows whose number changes are sent: preset 6 goes from 6
  // to 4, while preset 5 keeps its 5 and is left out.
  EXPECT_EQ(writes[0]["data"].dump(),
            R"([{"id":"1","sortnumber":"0"},{"id":"2","sortnumber":"1"},{"id":"3","sortnumber":"2"},)"
            R"({"id":"4","sortnumber":"3"},{"id":"6","sortnumber":"4"}])");  // VIP lounge holds "5" already
  page->search(QString());
  spinUntil([&] { return page->tipRows().size() == 6; });
  EXPECT_EQ(shown(*page), (QStringList{"10%", "15%", "20%", "25%", "Big Vip", "VIP lounge"}));

  // Compared with what was just written: moving the first to the end writes every row once more.
  server.clearRequests();
  // The target 6 is one past the last of six rows, meaning the end. Preset 1 goes from 0 to 5 and
  // the five others each move down by one, so no row keeps its number.
  run(page->reorderNow(0, 6));
  spinUntil([&] { return !sent("get", "s_tips").empty(); });
  ASSERT_EQ(sent("update", "s_tips").size(), 1u);
  EXPECT_EQ(sent("update", "s_tips")[0]["data"].size(), 6u);
  EXPECT_EQ(account->rows("s_tips", "id = '1'")[0]["sortnumber"], "5");
}

TEST_F(TipPresetsTest, AFailedReorderShowsTheStoredOrderAgainAndSaysSo) {
  auto page = dashboard();
  // The back office answers with an error, so the moved order must give way to the stored one in
  // the list.
  server.reply(QStringLiteral("/api/v1.9/update"), Json{{"error", 5}, {"message", "bad rows"}});
  run(page->reorderNow(0, 4));
  spinUntil([&] { return !snacks.isEmpty(); });
  EXPECT_EQ(snacks.back(), AppLocalizations::instance().text(u"tipsReorderFailed"));
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(shown(*page), (QStringList{"10%", "15%", "20%", "25%"}));
}

TEST_F(TipPresetsTest, AnAddNumbersThePresetAfterTheOthersAndAnEditSendsThePercentAsTyped) {
  auto page = dashboard();
  auto added = editor(std::nullopt);
  EXPECT_EQ(added->title(), AppLocalizations::instance().text(u"addTipsTitle"));
  EXPECT_FALSE(added->changed());
  type(*added, "name", QStringLiteral("happy hour"));
  // Reading stops at the first character that does not belong: "15a.5" leaves "15", not "15.5".
  // The name gets its first letter raised.
  type(*added, "percent", QStringLiteral("15a.5"));
  EXPECT_EQ(added->name(), "Happy hour");
  EXPECT_EQ(added->percent(), "15");
  begin(added->saveNow());
  EXPECT_EQ(accessPin->flags.back(), RightFlag::add);
  // The clock is advanced only once the bloc is asleep on it; moved earlier, it would have no
  // sleeper to wake.
  spinUntil([&] { return clock->sleepers() > 0; });
  EXPECT_TRUE(added->busy());
  clock->advance(AddEditTipBloc::kAddedDelayMs);
  spinUntil([&] { return idle() && navigator.pops == 1; });
  const std::vector<Json> created = sent("create", "s_tips");
  ASSERT_EQ(created.size(), 1u);
  // Four presets are held, so the new one is number 5. An add sends its percent as a number with
  // one decimal, "15.0", unlike the edit further down, which sends the typed text.
  EXPECT_EQ(created[0]["data"]["sortnumber"], "5");
  EXPECT_EQ(created[0]["data"]["percent"], "15.0");
  EXPECT_EQ(created[0]["data"]["name"], "Happy hour");
  EXPECT_EQ(created[0]["data"]["mark_deleted"], "0");
  // Live after the pull, after the others.
  EXPECT_EQ(run(sl<GetLocalTips>()->handle()).back().name, "Happy hour");
  EXPECT_EQ(snacks, QStringList{AppLocalizations::instance().text(u"addedSuccess")});
  EXPECT_EQ(navigator.pops, 1);
  added.reset();
  // Both editors share one bloc. Waiting until it is back to initial after the first closes keeps
  // idle() below from being satisfied by the result of the add.
  spinUntil([&] { return s.edit->state().status == AddEditTipStatus::initial; });

  auto edited = editor(stored("2"));
  EXPECT_EQ(edited->percent(), "15.0");
  EXPECT_FALSE(edited->changed());
  // "15" and "15.0" are the same number, but the comparison is on text, so this counts as a change
  // and goes out as "15".
  type(*edited, "percent", QStringLiteral("15"));
  EXPECT_TRUE(edited->changed());
  run(edited->saveNow());
  EXPECT_EQ(accessPin->flags.back(), RightFlag::edit);
  // The second message is the edit's; the first is still there from the add.
  spinUntil([&] { return idle() && snacks.size() == 2; });
  const std::vector<Json> updates = sent("update", "s_tips");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0]["data"].dump(), R"({"name":"15%","percent":"15","id":"2"})");
  EXPECT_EQ(snacks.back(), AppLocalizations::instance().text(u"editedSuccess"));
}

TEST_F(TipPresetsTest, AddEditMoveAndDeleteEachAskTheirOwnFlagAndOnlyThatFlagGrants) {
  struct Case {
    const char* name;
    RightFlag flag;
    const char* preset;  // none: a new one; "move": a drop on the list
    const char* endpoint;
  };
  auto typedPin = std::make_shared<TypedPinAccessPin>();
  s.accessPin = typedPin;
  expectEachFlagAskedAndOnlyItGrants(
      *typedPin, ApplicationRights::sTips,
      std::vector<Case>{{"a new preset", RightFlag::add, nullptr, "create"},
                        {"an edit", RightFlag::edit, "2", "update"},
                        {"a move", RightFlag::edit, "move", "update"},
                        {"a delete", RightFlag::remove, "3", "update"}},
      [&](const Case& c, bool grantingPin) {
        server.clearRequests();
        if (c.preset && QLatin1String(c.preset) == QLatin1String("move")) {
          auto page = dashboard();
          // Cleared again after the page has loaded, so that a pull made while opening it cannot
          // satisfy the wait for the one after the move.
          server.clearRequests();
          run(page->reorderNow(1, 0));
          if (grantingPin) spinUntil([&] { return !sent("get", "s_tips").empty(); });
          return sent(c.endpoint, "s_tips").size();
        }
        auto page = editor(c.preset ? stored(c.preset) : std::nullopt);
        type(*page, "name", QStringLiteral("Lunch ") + QLatin1String(c.name));
        type(*page, "percent", QStringLiteral("12"));
        if (grantingPin && c.flag == RightFlag::add) {
          // A stored add ends after the bloc's pause, which the clock runs.
          begin(page->saveNow());
          spinUntil([&] { return clock->sleepers() > 0; });
          clock->advance(AddEditTipBloc::kAddedDelayMs);
        } else {
          run(c.flag == RightFlag::remove ? page->removeConfirmed() : page->saveNow());
        }
        // Only a granted PIN leads to a write with a result to wait for; waiting after a refusal
        // would have nothing to end it.
        if (grantingPin) spinUntil([&] { return idle(); });
        const std::size_t writes = sent(c.endpoint, "s_tips").size();
        page.reset();
        // The next case uses the same bloc, so it starts only after this editor's state has been
        // cleared.
        spinUntil([&] { return s.edit->state().status == AddEditTipStatus::initial; });
        return writes;
      });
}

TEST_F(TipPresetsTest, FieldsThatDoNotReadAreRefusedUnderTheirFieldAndNothingIsAsked) {
  struct Case {
    const char* name;
    const char* percent;
    bool nameRefused;
    bool percentRefused;
    // Cases that give no message of their own expect the general one; those above the limit name
    // theirs.
    QString percentMessage = AppLocalizations::instance().text(u"percentValidation");
  };
  // A lone point and an empty text are not numbers, and a name of spaces counts as empty. 100.5 is
  // refused for being above 100, so the fraction is not cut off before the check.
  const std::vector<Case> cases = {
      {"Lunch", ".", false, true},
      {"Lunch", "", false, true},
      {"   ", "10", true, false},
      {"", "", true, true},
      {"Huge", "150", false, true, QStringLiteral("At most 100")},
      {"Whole", "100.5", false, true, QStringLiteral("At most 100")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.percent);
    auto page = editor(std::nullopt);
    type(*page, "name", QString::fromLatin1(c.name));
    type(*page, "percent", QString::fromLatin1(c.percent));
    run(page->saveNow());
    EXPECT_EQ(page->nameError().isEmpty(), !c.nameRefused);
    EXPECT_EQ(page->percentError(), c.percentRefused ? c.percentMessage : QString());
  }
  // Checked after all the cases: validation comes before the PIN question, so not one of them
  // reached it or the server.
  EXPECT_TRUE(accessPin->asked.isEmpty());
  EXPECT_TRUE(server.requests().isEmpty());
}

// A save the back office holds past the wait gives the form back with the
// time-out's message over what was typed, Cancel open, and sends nothing
// again while it waits.
TEST_F(TipPresetsTest, ASaveTheBackOfficeHoldsKeepsTheFormWithTheTimeOutsMessage) {
  auto page = editor(stored("2"));
  type(*page, "name", QStringLiteral("Generous"));
  type(*page, "percent", QStringLiteral("22"));
  HeldBackOffice held(server, {QStringLiteral("/api/v1.9/update")});
  // The save returns false although its request is still unanswered; the form is released while
  // the bloc goes on waiting. That open request is what makes the second save below return without
  // sending.
  EXPECT_FALSE(run(page->saveNow()));
  EXPECT_EQ(held.held, 1);
  EXPECT_EQ(page->form()->error(), heldBackOfficeText());
  EXPECT_FALSE(page->form()->saving()) << "Cancel is back";
  EXPECT_FALSE(page->busy()) << "no veil over the form given back while the machine still waits";
  EXPECT_EQ(page->name(), "Generous");
  EXPECT_EQ(page->percent(), "22");
  EXPECT_EQ(navigator.pops, 0);
  EXPECT_FALSE(run(page->saveNow()));
  EXPECT_EQ(held.held, 1) << "nothing is sent twice";
}

TEST_F(TipPresetsTest, ADeleteAsksTheRightAndARefusedWriteKeepsTheEditorOpen) {
  auto page = editor(stored("3"));
  server.reply(QStringLiteral("/api/v1.9/update"), Json{{"error", 5}, {"message", "bad row"}});
  run(page->removeConfirmed());
  EXPECT_EQ(accessPin->asked, QStringList{"s_tips"});
  EXPECT_EQ(accessPin->flags.back(), RightFlag::remove);
  spinUntil([&] { return idle(); });
  EXPECT_EQ(snacks.back(), AppLocalizations::instance().text(u"tipsWriteRefused"));
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(navigator.pops, 0);
  // A refused write is not followed by a pull.
  EXPECT_EQ(sent("get", "s_tips").size(), 0u);

  // With the scripted refusal gone, the same editor can try again, which shows that the failure
  // left it usable.
  server.removeHandler(QStringLiteral("/api/v1.9/update"));
  run(page->removeConfirmed());
  spinUntil([&] { return navigator.pops == 1; });
  EXPECT_EQ(sent("update", "s_tips").back()["data"].dump(), R"({"mark_deleted":"1","id":"3"})");
  EXPECT_EQ(snacks.back(), AppLocalizations::instance().text(u"deleteSuccess"));
  // Passes whether the pull drops the deleted row from the local store or keeps it with its mark
  // set.
  EXPECT_FALSE(stored("3").has_value() && stored("3")->markDeleted == "0");
}

TEST_F(TipPresetsTest, TheListReloadsWhenTheEditorClosesAfterAWrite) {
  auto page = dashboard();
  page->search(QStringLiteral("25"));
  spinUntil([&] { return page->tipRows().size() == 1; });
  page->openTip(0);
  spinUntil([&] { return !navigator.opened.empty(); });
  auto edited = editor(stored("4"));
  type(*edited, "name", QStringLiteral("Quarter"));
  run(edited->saveNow());
  // The search for "25" had left one row, and "Quarter" would not match it. Four rows therefore
  // mean that the reload also dropped the search.
  spinUntil([&] { return page->tipRows().size() == 4; });
  EXPECT_EQ(shown(*page), (QStringList{"10%", "15%", "20%", "Quarter"}));
}

TEST_F(TipPresetsTest, TheListAndTheEditorLoadOffscreen) {
  auto page = dashboard();
  // The window gets a plain pointer to the controller. The controller is declared first and so
  // outlives it.
  ScreenWindow list("qrc:/qt/qml/Velmar/Display/Venue/tip_presets/TipsDashboardScreen.qml", page.get(),
                    QSize(600, 900));
  ASSERT_TRUE(list.loaded());
  // Lets the event loop run so the list can create its row items before they are looked up by
  // name.
  QTest::qWait(50);
  ASSERT_NE(list.item(QStringLiteral("tipsRow3")), nullptr);
  EXPECT_TRUE(list.item(QStringLiteral("listAdd"))->isVisible());
  auto edited = editor(stored("2"));
  ScreenWindow form("qrc:/qt/qml/Velmar/Display/Venue/tip_presets/AddEditTipsScreen.qml", edited.get(),
                    QSize(1280, 800));
  ASSERT_TRUE(form.loaded());
  QQuickItem* percent = form.item(QStringLiteral("formField_percent"));
  ASSERT_NE(percent, nullptr);
  EXPECT_EQ(percent->property("field").value<FormField*>()->text(), "15.0");
  EXPECT_TRUE(form.item(QStringLiteral("editorDelete"))->isVisible());
  // No write is running, so neither the saving sign nor the veil may show.
  EXPECT_FALSE(form.item(QStringLiteral("editorSaving"))->isVisible());
  EXPECT_FALSE(form.item(QStringLiteral("tipsEditorVeil"))->isVisible());
}

TEST_F(TipPresetsTest, LeavingAChangedPresetAsksToDiscardAndDeleteAsksFirst) {
  RecordingDialogHost questions;
  // Set before any editor is built, so their questions go to the recording host.
  s.dialogs = [&questions]() -> KitDialogHost* { return &questions; };
  const AppLocalizations& l10n = AppLocalizations::instance();

  auto unchanged = editor(stored("2"));
  unchanged->editor()->cancel();
  EXPECT_TRUE(questions.raised.empty()) << "nothing changed: the page closes at once";
  EXPECT_EQ(navigator.pops, 1);

  auto edited = editor(stored("2"));
  type(*edited, "percent", QStringLiteral("17"));
  edited->editor()->cancel();
  ASSERT_NE(questions.last<KitConfirmDialog>(), nullptr);
  // The question every editor asks, in the same words.
  EXPECT_EQ(questions.last<KitConfirmDialog>()->title(), "Unsaved changes");
  EXPECT_EQ(questions.last<KitConfirmDialog>()->message(), "Leave without saving your changes?");
  EXPECT_EQ(questions.last<KitConfirmDialog>()->confirmText(), "Discard");
  EXPECT_EQ(questions.last<KitConfirmDialog>()->cancelText(), "Keep editing");
  // Declining the question leaves the page and the typed 17 as they were, so the next cancel has
  // to ask again.
  questions.last<KitConfirmDialog>()->cancel();
  EXPECT_EQ(navigator.pops, 1) << "Keep editing keeps the page";
  EXPECT_EQ(edited->percent(), "17");

  edited->editor()->cancel();
  ASSERT_EQ(questions.raised.size(), 2u);
  questions.last<KitConfirmDialog>()->confirm();
  EXPECT_EQ(navigator.pops, 2);
  EXPECT_TRUE(sent("update", "s_tips").empty()) << "a discarded change is not written";
  EXPECT_EQ(stored("2")->percent, 15.0);

  auto removed = editor(stored("2"));
  removed->editor()->remove();
  // The host keeps every dialog raised so far: two about discarding, and now the one about
  // deleting.
  ASSERT_EQ(questions.raised.size(), 3u);
  EXPECT_EQ(questions.last<KitConfirmDialog>()->message(), l10n.text(u"tipsDeleteDialog"));
  EXPECT_EQ(questions.last<KitConfirmDialog>()->confirmText(), l10n.text(u"inventoryYes"));
  questions.last<KitConfirmDialog>()->cancel();
  EXPECT_TRUE(accessPin->flags.empty()) << "No deletes nothing and asks no PIN";
}
