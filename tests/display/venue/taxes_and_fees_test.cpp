#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <QRegularExpression>


#include "../recording_dialog_host.h"
#include "../screen_window.h"
#include "core/utils/employee_utils.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/taxes_and_fees_data_source.h"
#include "display/venue/taxes_and_fees/taxes_and_fees_controller.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/venue/taxes_and_fees/taxes_and_fees_fixture.h"
#include "server/local_server_fixture.h"
#include "support/held_back_office.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/forms/form_field.h"
#include "ui_kit/kit_theme.h"

namespace {

// The taxes and fees section's page over the machines' demo rows.
class TaxesAndFeesTest : public TaxesAndFeesMachinesTest {
 protected:
  // Waits through `loaded()`, so it suits only the empty opening. An opening that ends in the
  // editor would never meet that wait, and such tests call `sectionAt()` and wait for themselves.
  std::unique_ptr<TaxesAndFeesController> section() {
    auto page = sectionAt({});
    loaded(*page);
    return page;
  }
  // Started, the list not waited for.
  std::unique_ptr<TaxesAndFeesController> sectionAt(TaxesAndFeesOpening opening) {
    TaxesAndFeesSectionServices s;
    s.repository = makeTaxesRepository();
    // The pin is chosen once, as the page is built, so a test sets `typedPin` before it calls
    // `section()`. The cast gives both branches of the conditional one type; the two concrete
    // pointers have none in common.
    s.accessPin = typedPin ? std::static_pointer_cast<AccessPinPort>(typedPin) : accessPin;
    // These callbacks hold the fixture, not copies of its fields, so the page sees later changes
    // to `wide` and reports into the same lists. The page must therefore not outlive the fixture.
    s.dialogs = [this]() -> KitDialogHost* { return &dialogs; };
    s.snack = [this](const QString& text) { snacks << text; };
    s.wide = [this] { return wide; };
    // Gives "771", "772" and so on. The counter belongs to the fixture, so two pages in one test
    // never hand out the same id, and none equals the demo ids "1", "2" and "3".
    s.newId = [this] { return QStringLiteral("77") + QString::number(++ids); };
    s.openDrawer = [this] { ++menus; };
    s.opening = std::move(opening);
    auto page = std::make_unique<TaxesAndFeesController>(std::move(s));
    page->start();
    return page;
  }
  // Waits for the end of a write: the editor closed and the list read again.
  void loaded(TaxesAndFeesController& page) {
    // The three conditions belong together: the write is over, the editor is closed and the list
    // has been read. A refused write keeps the editor open, so this wait cannot end after one;
    // wait for `failure()` there.
    spinUntil([&] {
      return !page.busy() && page.pane() != TaxesAndFeesController::Pane::EditorPane &&
             page.listStatus() == TaxesAndFeesController::List::ListLoaded;
    });
  }
  // Opens a record and waits for a fee's taxes.
  void openNamed(TaxesAndFeesController& page, const char* name) {
    // Remembers whether the record is a fee, because only a fee has tax rows to wait for. Waiting
    // for them on a plain tax would not end. The name is looked up in a fresh read of the
    // repository, so it must be the stored name, not one just typed. An unknown name opens nothing
    // and raises no error here, which is why some tests assert `hasRecord()` afterwards.
    bool fee = false;
    for (const SNDSType& record : run(makeTaxesRepository()->fetchNdsTypes())) {
      if (record.name != QLatin1String(name)) continue;
      fee = record.type == NdsType::fee;
      page.openRecord(record.id);
    }
    spinUntil([&] { return !page.busy() && (!fee || !page.taxRows().empty()); });
  }
  // The offered taxes by name, "+" when ticked; sorted, since a pull may
  // change the stored order.
  static QStringList names(const TaxesAndFeesController& page) {
    QStringList shown;
    for (const FeeTaxTickRow& row : page.taxRows()) shown << row.name + (row.checked ? "+" : "");
    shown.sort();
    return shown;
  }
  // The section's records as its list machine read them last.
  std::vector<SNDSType> list(TaxesAndFeesController&) { return run(makeTaxesRepository()->fetchNdsTypes()); }
  // Finds the row by name because `toggleTax()` takes an index and the order may change after a
  // pull. It flips the tick rather than setting it, so a second call undoes the first, and a name
  // that is not offered changes nothing.
  static void tick(TaxesAndFeesController& page, const char* name) {
    const std::vector<FeeTaxTickRow>& rows = page.taxRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].name == QLatin1String(name)) page.toggleTax(static_cast<int>(i));
  }
  // Shared with the page, so a test can change `grant` between two saves of the same editor and
  // read which rights were asked for.
  std::shared_ptr<RecordingAccessPin> accessPin = std::make_shared<RecordingAccessPin>();
  std::shared_ptr<TypedPinAccessPin> typedPin;  // in place of `accessPin` when set
  // `raised` keeps growing until it is cleared. The tests compare its exact size, so a leftover
  // question from an earlier step would break the next count.
  RecordingDialogHost dialogs;
  QStringList snacks;
  // Read by the page through a callback. Tests that care about the layout set it before they build
  // the page.
  bool wide = true;
  int ids = 0;
  int menus = 0;  // the menu button's way off the page, taken
};

// A client terminal of a venue server: every write goes to the venue's own
// server, the links too.
class TaxesAndFeesVenueServerTest : public LocalServerFixture {
 protected:
  // The base set-up runs first, since the port and the token written to the preferences come from
  // that fixture. The employee set at the end has to be the one the right was granted to, "5" in
  // both places.
  void SetUp() override {
    LocalServerFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    grantRights(QStringLiteral("5"), {QStringLiteral("s_nds_type")});
    setPref(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    setPref(QStringLiteral("port"), QString::number(httpPort()));
    setPref(QStringLiteral("token"), token);
    EmployeeUtils::instance().setEmployee(QStringLiteral("5"));
  }
};

}  // namespace

// One edit goes through three obstacles in turn: no right, a server that refuses the save, and the
// same refusal for a delete. The typed name and percent must survive them, so that the last save
// can send them without retyping.
TEST_F(TaxesAndFeesTest, SaveAndDeleteAskTheRightAndAFailureKeepsTheEditor) {
  auto page = section();
  page->selectKind(TaxesAndFeesController::Kind::Taxes);
  openNamed(*page, "City tax");
  page->setName("City tax 3");
  page->setPercent("3");
  // Without the right the save ends before anything is sent, so the update list must stay empty.
  accessPin->grant = false;
  run(page->saveNow());
  EXPECT_EQ(accessPin->asked, QStringList{"s_nds_type"});
  EXPECT_EQ(accessPin->flags.back(), RightFlag::edit);
  EXPECT_TRUE(sent("update", "s_nds_type").empty());

  accessPin->grant = true;
  // The answer stays in place until `removeHandler()`. A delete of a tax is also sent as an
  // update, with `mark_deleted` set, so this one refusal serves both the save and the delete
  // below.
  server.reply(QStringLiteral("/api/v1.9/update"), Json{{"error", 5}, {"message", "row is locked"}});
  run(page->saveNow());
  spinUntil([&] { return !page->busy() && !page->failure().isEmpty(); });
  EXPECT_TRUE(page->failure().contains("row is locked")) << page->failure().toStdString();
  EXPECT_TRUE(snacks.isEmpty()) << "the refusal is told on the form, not in a passing note";
  EXPECT_EQ(page->pane(), TaxesAndFeesController::Pane::EditorPane);
  EXPECT_EQ(page->name(), "City tax 3");
  EXPECT_EQ(page->percent(), "3");

  // Skips the confirmation question, which `remove()` raises, and goes straight to the delete. The
  // right asked for is now `remove`, not `edit`.
  run(page->removeConfirmed());
  EXPECT_EQ(accessPin->flags.back(), RightFlag::remove);
  spinUntil([&] { return !page->busy() && !page->failure().isEmpty(); });
  EXPECT_EQ(page->pane(), TaxesAndFeesController::Pane::EditorPane);

  // The refusal is lifted and the recorded requests are dropped before the last save; otherwise
  // the refused attempts would be counted with the one expected below.
  server.removeHandler(QStringLiteral("/api/v1.9/update"));
  server.clearRequests();
  run(page->saveNow());
  loaded(*page);
  EXPECT_EQ(page->pane(), TaxesAndFeesController::Pane::RowsPane);
  // The test changed only the name and the percent, yet the row sent also carries `included` and
  // `NumInFR`. The percent goes as a number, 3.0, while `included` goes as the text "0".
  const std::vector<Json> stored = sent("update", "s_nds_type");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["data"]["name"], "City tax 3");
  EXPECT_EQ(stored[0]["data"]["value"], 3.0);
  EXPECT_EQ(stored[0]["data"]["included"], "0");
  EXPECT_EQ(stored[0]["data"]["NumInFR"], "2");
}

// A save or a delete the back office holds past the wait gives the editor
// back with the time-out's message over what was typed: Cancel works again,
// a second write waits for the first one's answer instead of sending the
// change again, and the late refusal keeps the editor open.
TEST_F(TaxesAndFeesTest, AWriteTheBackOfficeHoldsGivesTheEditorBackWithTheTimeOutsMessage) {
  // Pairs a label for the trace with the write to try, so a save and a delete run through exactly
  // the same checks.
  struct Case {
    const char* name;
    std::function<QCoro::Task<bool>(TaxesAndFeesController&)> write;
  };
  // The lambdas are not coroutines themselves. They start the page's own task and hand it back for
  // `run()` to wait on.
  const Case cases[] = {
      {"a save", [](TaxesAndFeesController& page) { return page.saveNow(); }},
      {"a delete", [](TaxesAndFeesController& page) { return page.removeConfirmed(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = section();
    page->selectKind(TaxesAndFeesController::Kind::Taxes);
    openNamed(*page, "City tax");
    page->setName("City tax 3");
    page->setPercent("3");
    // Both lists belong to the fixture, so the second case would otherwise start with the question
    // raised by the first.
    snacks.clear();
    dialogs.raised.clear();
    // Both paths are held, so either write is caught wherever it is sent. The count must be 1
    // after the first write and still 1 after the second attempt.
    HeldBackOffice held(server, {QStringLiteral("/api/v1.9/update"), QStringLiteral("/api/v1.9/delete")});
    QElapsedTimer waited;
    waited.start();
    run(c.write(*page));
    EXPECT_LT(waited.elapsed(), 1000) << "the editor does not wait for the held answer";
    EXPECT_EQ(held.held, 1);
    EXPECT_EQ(page->failure(), heldBackOfficeText());
    EXPECT_TRUE(snacks.isEmpty()) << "the time-out stays on the form, not in a passing note";
    EXPECT_FALSE(page->busy()) << "the editor is given back";
    EXPECT_EQ(page->pane(), TaxesAndFeesController::Pane::EditorPane);
    EXPECT_EQ(page->name(), "City tax 3");
    EXPECT_EQ(page->percent(), "3");

    // The first request is still unanswered here. The save ends with a different message, that the
    // form is still waiting, and the typed values are not sent again.
    run(page->saveNow());
    EXPECT_EQ(page->failure(), AppLocalizations::instance().text(u"formsStillWaiting"));
    EXPECT_EQ(held.held, 1) << "nothing is sent twice";

    // The question is left unanswered on purpose: the editor stays open, and the late refusal
    // below has a form to appear on.
    page->close();
    EXPECT_EQ(dialogs.raised.size(), 1u) << "Cancel asks before the typed name goes";

    // The request has to be finished and its message shown; the first alone does not prove that
    // the page has taken the answer in. The word "held" is looked for in the refusal, which
    // replaces the still-waiting text.
    spinUntil([&] { return RemoteDB::instance().requestsInFlight() == 0 && page->failure().contains("held"); });
    EXPECT_TRUE(page->failure().contains("held")) << page->failure().toStdString();
    EXPECT_EQ(page->pane(), TaxesAndFeesController::Pane::EditorPane) << "a late refusal keeps the editor";
    EXPECT_EQ(page->name(), "City tax 3");
  }
}

// The menu button takes the page away (Tovel's menu, or the drawer whose
// entries do): beside a changed editor it asks the editors' question first
// and goes on only on Discard; beside an unchanged one it goes at once.
TEST_F(TaxesAndFeesTest, TheMenuButtonAsksBeforeItDropsWhatWasTyped) {
  auto page = section();
  openNamed(*page, "City tax");
  // `menus` goes up only when the page really calls its way out, so it tells a question asked from
  // a departure made.
  page->openDrawer();
  EXPECT_EQ(menus, 1) << "nothing typed: at once";
  EXPECT_TRUE(dialogs.raised.empty());

  openNamed(*page, "City tax");
  page->setName("City tax 9");
  page->openDrawer();
  ASSERT_EQ(dialogs.raised.size(), 1u);
  EXPECT_EQ(dialogs.last<KitConfirmDialog>()->property("message").toString(), "Leave without saving your changes?");
  EXPECT_EQ(menus, 1) << "not before the answer";
  // Cancelling must leave the count at 1 and the editor as it was. The change is then still there
  // for the second press, which has to ask again.
  dialogs.last<KitConfirmDialog>()->cancel();  // Keep editing
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(page->pane(), TaxesAndFeesController::Pane::EditorPane);
  EXPECT_EQ(page->name(), "City tax 9") << "what was typed stays";

  dialogs.raised.clear();
  page->openDrawer();
  ASSERT_EQ(dialogs.raised.size(), 1u);
  dialogs.last<KitConfirmDialog>()->confirm();  // Discard
  EXPECT_EQ(menus, 2);
  EXPECT_NE(page->pane(), TaxesAndFeesController::Pane::EditorPane);
  EXPECT_TRUE(sent("update", "s_nds_type").empty()) << "nothing written";
}

// Another record picked in the list, or Add, in place of a changed editor
// asks the one leave question first: Keep editing keeps what was typed,
// Discard opens what was picked. (Both dropped the change without a word.)
TEST_F(TaxesAndFeesTest, AnotherRecordInPlaceOfAChangedOneAsksFirst) {
  auto page = section();
  // Two rows are needed, one to stand in the editor and one to pick instead. They are taken by
  // position and their names are read from the page, so the test does not depend on which records
  // come first.
  spinUntil([&] { return !page->busy() && page->shownRows().size() >= 2; });
  ASSERT_GE(page->shownRows().size(), 2u);
  const QString first = page->shownRows()[0].name;
  const QString second = page->shownRows()[1].name;
  // When the open editor has changes, `openRow()` only raises the question. The page is then not
  // busy and the wait ends with the old record still in place.
  const auto openRow = [&](int row) {
    page->openRow(row);
    spinUntil([&] { return !page->busy(); });
  };
  openRow(0);
  ASSERT_EQ(page->name(), first);
  openRow(1);
  EXPECT_TRUE(dialogs.raised.empty()) << "nothing typed: at once";
  EXPECT_EQ(page->name(), second);

  page->setName(second + " 2");
  // Both ways of replacing the editor run over the same typed name. Cancel keeps it in the first
  // round, so the second starts from a changed editor without typing again.
  for (const bool add : {false, true}) {
    SCOPED_TRACE(add ? "Add" : "another row");
    dialogs.raised.clear();
    if (add) page->add(); else openRow(0);
    ASSERT_EQ(dialogs.raised.size(), 1u);
    EXPECT_EQ(dialogs.last<KitConfirmDialog>()->property("message").toString(), "Leave without saving your changes?");
    dialogs.last<KitConfirmDialog>()->cancel();  // Keep editing
    spinUntil([&] { return !page->busy(); });
    EXPECT_EQ(page->name(), second + " 2") << "what was typed stays";
    EXPECT_FALSE(page->isNew());
  }
  dialogs.raised.clear();
  openRow(0);
  ASSERT_EQ(dialogs.raised.size(), 1u);
  dialogs.last<KitConfirmDialog>()->confirm();  // Discard
  spinUntil([&] { return !page->busy(); });
  EXPECT_EQ(page->name(), first);
  EXPECT_TRUE(sent("update", "s_nds_type").empty()) << "nothing written";
}

// A save the back office stores after the wait is told as its answer comes:
// on its editor while that is open (which then holds what was stored, so
// leaving asks nothing), in passing once it was left; the next editor's
// save goes through.
TEST_F(TaxesAndFeesTest, ASaveStoredLateIsToldWhereItWasLeftAndTheNextSaveGoesThrough) {
  // The text for an answer that came after the wait. The same words are looked for in two places:
  // in the snacks when the editor was left, and in the form's failure line when it is still open.
  const QString late = AppLocalizations::instance().text(u"formsAnsweredLate");
  for (const bool left : {true, false}) {
    SCOPED_TRACE(left ? "its editor left" : "its editor still open");
    auto page = section();
    // The first case renamed City tax: the second takes another record.
    openNamed(*page, left ? "City tax" : "Bottle deposit");
    // `openNamed()` is silent about a name it does not find, so this stops the case before it
    // edits an empty page.
    ASSERT_TRUE(page->hasRecord());
    page->setName(left ? "City tax 5" : "Bottle deposit 6");
    snacks.clear();
    dialogs.raised.clear();
    {
      // The form waits 200 ms and the server answers after 1200 ms, so the save gives up about a
      // second before its answer comes. The block keeps the short wait away from the VAT saves
      // further down.
      ShortFormWait wait(std::chrono::milliseconds(200));
      server.holdWrites(1200);
      // False here means only that no answer came in time. The server still stores the change,
      // which the list read after the block confirms.
      EXPECT_FALSE(run(page->saveNow()));
      EXPECT_EQ(page->failure(), heldBackOfficeText());
      EXPECT_FALSE(page->busy()) << "the page is given back while the write goes on";
      if (left) {
        page->close();
        ASSERT_EQ(dialogs.raised.size(), 1u);
        dialogs.last<KitConfirmDialog>()->confirm();  // Discard: leaves it unsaved
        EXPECT_NE(page->pane(), TaxesAndFeesController::Pane::EditorPane);
        ASSERT_TRUE(QTest::qWaitFor([&] { return snacks.contains(late); }, 10'000)) << snacks.join("|").toStdString();
      } else {
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->failure() == late; }, 10'000));
        EXPECT_TRUE(snacks.isEmpty()) << "told on its editor, not in passing";
        // The editor now takes the stored name as its starting point, so what it shows no longer
        // counts as a change and closing raises no question.
        page->close();
        EXPECT_TRUE(dialogs.raised.empty()) << "what was stored is nothing to lose";
      }
      // The hold is taken off before the next saves, which would otherwise be late as well. The
      // wait then lets the outstanding request and the page come to rest.
      server.holdWrites(0);
      spinUntil([&] { return RemoteDB::instance().requestsInFlight() == 0 && !page->busy(); });
    }
    loaded(*page);
    QStringList names;
    for (const SNDSType& record : list(*page)) names << record.name;
    EXPECT_TRUE(names.contains(left ? "City tax 5" : "Bottle deposit 6")) << names.join("|").toStdString();

    // A write that ended late must not block the next editor. With the list cleared, exactly one
    // update, the one for VAT, may appear.
    server.clearRequests();
    openNamed(*page, "VAT");
    page->setName("VAT 2");
    EXPECT_TRUE(run(page->saveNow())) << page->failure().toStdString();
    loaded(*page);
    const std::vector<Json> stored = sent("update", "s_nds_type");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["data"]["name"], "VAT 2");
    // VAT gets its old name back because the second round opens it by that name again. City tax
    // and Bottle deposit stay renamed, so each round uses one of them.
    server.clearRequests();
    openNamed(*page, "VAT 2");
    page->setName("VAT");
    run(page->saveNow());
    loaded(*page);
  }
}

TEST_F(TaxesAndFeesTest, AddEditAndDeleteEachAskTheirOwnFlagAndOnlyThatFlagGrants) {
  // Set before the callback builds its first page, since `sectionAt()` picks the pin as it builds.
  typedPin = std::make_shared<TypedPinAccessPin>();
  expectEachFlagAskedAndOnlyItGrants(
      *typedPin, ApplicationRights::sNdsType, addEditDeleteCases("a new tax"),
      [&](const RowRightCase& c, bool) {
        // Every run gets a new page, and the requests are cleared after it has loaded, so the
        // count returned covers the write alone.
        auto page = section();
        server.clearRequests();
        if (c.flag == RightFlag::add) {
          page->add();
        } else {
          // A granted edit renames City tax, and it could then no longer be opened by name. The
          // delete case takes another record and does not depend on the edit.
          openNamed(*page, c.flag == RightFlag::edit ? "City tax" : "Bottle deposit");
        }
        page->setName(QStringLiteral("Harbour ") + QLatin1String(c.name));
        page->setPercent("3");
        run(c.flag == RightFlag::remove ? page->removeConfirmed() : page->saveNow());
        // Waits only for the page to be idle. Where the right is refused the editor stays open,
        // and `loaded()` would not end.
        spinUntil([&] { return !page->busy(); });
        return sent(c.endpoint, "s_nds_type").size();
      });
}

TEST_F(TaxesAndFeesTest, AFeesSaveWritesItsRecordThenItsLinks) {
  auto page = section();
  page->selectKind(TaxesAndFeesController::Kind::Fees);
  openNamed(*page, "Service fee");
  // The demo data links Service fee, id "3", to City tax alone. The other two are offered but not
  // ticked.
  EXPECT_EQ(names(*page), (QStringList{"Bottle deposit", "City tax+", "VAT"}));

  // Untouched: the record, then the linked tax's row again, live.
  run(page->saveNow());
  loaded(*page);
  std::vector<Json> rows = sent("update", "t_tax_relations");
  // A tick that was not changed reuses its stored link, id "1", so there is one update and no
  // create.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["data"]["id"], "1");
  EXPECT_EQ(rows[0]["data"]["mark_deleted"], "0");
  EXPECT_TRUE(sent("create", "t_tax_relations").empty());

  // City tax cleared, VAT ticked: the record first, then VAT's new row, then City tax's row removed.
  server.clearRequests();
  openNamed(*page, "Service fee");
  tick(*page, "City tax");
  tick(*page, "VAT");
  run(page->saveNow());
  loaded(*page);
  // The pattern drops the reads and keeps the writes in the order they were sent, so this checks
  // the sequence and not just the counts.
  EXPECT_EQ(calls().filter(QRegularExpression("^(create|update)")),
            (QStringList{"update s_nds_type", "create t_tax_relations", "update t_tax_relations"}));
  rows = sent("update", "t_tax_relations");
  ASSERT_EQ(rows.size(), 1u);
  // Clearing a tick does not erase the link: its row is sent again with `mark_deleted` "1". The
  // fee's only live link then points to tax "1", VAT.
  EXPECT_EQ(rows[0]["data"]["mark_deleted"], "1");
  ASSERT_EQ(liveLinksOf("3").size(), 1u);
  EXPECT_EQ(liveLinksOf("3")[0].appliedTaxId, "1");

  // City tax ticked again after its link was removed: a second row of the pair.
  server.clearRequests();
  openNamed(*page, "Service fee");
  EXPECT_EQ(names(*page), (QStringList{"Bottle deposit", "City tax", "VAT+"}));
  tick(*page, "City tax");
  run(page->saveNow());
  loaded(*page);
  // The removed row "1" is not brought back to life. City tax, id "2", gets a new row under a new
  // id, so one pair may have a deleted row beside a live one.
  const std::vector<Json> created = sent("create", "t_tax_relations");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0]["data"]["applied_tax_id"], "2");
  EXPECT_NE(created[0]["data"]["id"], "1");

  // A refused record writes no links.
  server.clearRequests();
  openNamed(*page, "Service fee");
  tick(*page, "Bottle deposit");
  server.reply(QStringLiteral("/api/v1.9/update"), Json{{"error", 5}, {"message", "refused"}});
  run(page->saveNow());
  // The record is refused, so the editor stays and the test waits for the message, not for
  // `loaded()`.
  spinUntil([&] { return !page->busy() && !page->failure().isEmpty(); });
  server.removeHandler(QStringLiteral("/api/v1.9/update"));
  EXPECT_TRUE(sent("create", "t_tax_relations").empty());
  // City tax and VAT are ticked from the stored links, Bottle deposit only in the editor. All
  // three show, so the refusal did not undo the unsaved tick.
  EXPECT_EQ(names(*page), (QStringList{"Bottle deposit+", "City tax+", "VAT+"}));
}

TEST_F(TaxesAndFeesTest, ADeletedTaxIsChargedOnNoFee) {
  auto page = section();
  openNamed(*page, "City tax");
  // Only raises the question. It is left unanswered here, and the delete itself is started by
  // `removeConfirmed()` below.
  page->remove();
  ASSERT_EQ(dialogs.raised.size(), 1u);
  auto* question = dialogs.last<KitConfirmDialog>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->property("message").toString(),
            "You are going to delete this tax or fee. Are you sure?");
  run(page->removeConfirmed());
  loaded(*page);
  // The delete is an update of the whole row: it still carries the name, with `mark_deleted` "1".
  const std::vector<Json> deleted = sent("update", "s_nds_type");
  ASSERT_EQ(deleted.size(), 1u);
  EXPECT_EQ(deleted[0]["data"]["mark_deleted"], "1");
  EXPECT_EQ(deleted[0]["data"]["name"], "City tax");
  // The link of Service fee is marked deleted along with the tax. Without that the fee would keep
  // a live link to a tax that is gone.
  const std::vector<Json> unlinked = sent("update", "t_tax_relations");
  ASSERT_EQ(unlinked.size(), 1u);
  EXPECT_EQ(unlinked[0]["data"]["mark_deleted"], "1");
  EXPECT_TRUE(liveLinksOf("3").empty());

  openNamed(*page, "Service fee");
  EXPECT_EQ(names(*page), (QStringList{"Bottle deposit", "VAT"}));
}

TEST_F(TaxesAndFeesTest, TheEditorStartsClonesChecksAndAsksBeforeLeaving) {
  auto page = section();
  page->selectKind(TaxesAndFeesController::Kind::Taxes);
  // Each row says its percent; an added one says it raises the price.
  QStringList details;
  for (const TaxFeeRow& row : page->shownRows()) details << row.name + "|" + row.detail;
  // A percent keeps at least one decimal, so 10 reads "10.0%", and 7.25 keeps both of its own. VAT
  // has no "Increase" in front, unlike the taxes added to the price.
  EXPECT_EQ(details, (QStringList{"VAT|10.0%", "City tax|Increase 2.0%", "Bottle deposit|Increase 7.25%"}));

  page->add();
  EXPECT_TRUE(page->isNew());
  EXPECT_EQ(page->percent(), "");
  // Three spaces count as no name. Both fields report their errors in the same save, and the right
  // is not asked for while the form itself is incomplete.
  page->setName("   ");
  run(page->saveNow());
  EXPECT_EQ(page->nameError(), "This field is required");
  EXPECT_EQ(page->percentError(), "This field is required");
  EXPECT_TRUE(accessPin->asked.isEmpty());

  // An id that is not in the list still opens the editor pane, but with no record in it.
  page->openRecord("no-such-id");
  EXPECT_EQ(page->pane(), TaxesAndFeesController::Pane::EditorPane);
  EXPECT_FALSE(page->hasRecord());

  // Clone takes the stored values, not what was typed, and ticks nothing.
  openNamed(*page, "Service fee");
  // Typed so that the two sources differ: the clone must show the stored 5.0 and not this 9.
  page->setPercent("9");
  page->clone();
  EXPECT_TRUE(page->isNew());
  EXPECT_EQ(page->name(), "Service fee copy");
  EXPECT_EQ(page->percent(), "5.0");
  EXPECT_TRUE(page->increasePrice());
  EXPECT_EQ(names(*page), (QStringList{"Bottle deposit", "City tax", "VAT"}));
  run(page->saveNow());
  loaded(*page);
  // Saving the clone creates a record and updates none, so the original stays as stored.
  EXPECT_EQ(sent("create", "s_nds_type").size(), 1u);
  EXPECT_TRUE(sent("update", "s_nds_type").empty());

  // A changed tick alone asks before leaving; nothing changed closes at once.
  openNamed(*page, "Service fee");
  page->close();
  EXPECT_TRUE(dialogs.raised.empty());
  EXPECT_NE(page->pane(), TaxesAndFeesController::Pane::EditorPane);
  openNamed(*page, "Service fee");
  // Which tax sits at index 0 does not matter; any changed tick has to count as an unsaved change.
  page->toggleTax(0);
  page->close();
  ASSERT_EQ(dialogs.raised.size(), 1u);
  // The question every editor asks, in the same words.
  EXPECT_EQ(dialogs.last<KitConfirmDialog>()->title(), "Unsaved changes");
  EXPECT_EQ(dialogs.last<KitConfirmDialog>()->message(), "Leave without saving your changes?");
  EXPECT_EQ(dialogs.last<KitConfirmDialog>()->confirmText(), "Discard");
  EXPECT_EQ(dialogs.last<KitConfirmDialog>()->cancelText(), "Keep editing");
  dialogs.last<KitConfirmDialog>()->cancel();
  EXPECT_EQ(page->pane(), TaxesAndFeesController::Pane::EditorPane) << "Keep editing keeps the editor";
  // The list is not cleared after Cancel, so the second close brings the count to 2: keeping the
  // editor does not silence the question next time.
  page->close();
  ASSERT_EQ(dialogs.raised.size(), 2u);
  dialogs.last<KitConfirmDialog>()->confirm();
  EXPECT_NE(page->pane(), TaxesAndFeesController::Pane::EditorPane) << "Discard leaves";
  dialogs.raised.clear();

  // Another kind, picked beside a changed editor, is shown once the editor
  // was left through the same question; an unchanged one goes at once.
  openNamed(*page, "City tax");
  page->setName("City tax 4");
  page->selectKind(TaxesAndFeesController::Kind::Fees);
  ASSERT_EQ(dialogs.raised.size(), 1u) << "the typed name is not dropped unasked";
  EXPECT_EQ(page->pane(), TaxesAndFeesController::Pane::EditorPane);
  EXPECT_EQ(page->name(), "City tax 4");
  // Confirming both drops the typed name and completes the switch that was waiting, so the page
  // now shows the rows of the fees.
  dialogs.last<KitConfirmDialog>()->confirm();
  dialogs.raised.clear();
  EXPECT_EQ(page->kind(), TaxesAndFeesController::Kind::Fees);
  EXPECT_EQ(page->pane(), TaxesAndFeesController::Pane::RowsPane);
  QStringList fees;
  for (const TaxFeeRow& row : page->shownRows()) fees << row.name;
  // The second fee is the clone saved earlier in this test.
  EXPECT_EQ(fees, (QStringList{"Service fee", "Service fee copy"}));
  EXPECT_TRUE(sent("update", "s_nds_type").empty());
  openNamed(*page, "Service fee");
  page->selectKind(TaxesAndFeesController::Kind::Taxes);
  EXPECT_TRUE(dialogs.raised.empty());
  EXPECT_EQ(page->kind(), TaxesAndFeesController::Kind::Taxes);
  EXPECT_EQ(page->pane(), TaxesAndFeesController::Pane::RowsPane);
}

// A path to one of the section's pages opens that page once the list is read.
TEST_F(TaxesAndFeesTest, APathOpensItsPageOfTheSection) {
  using At = TaxesAndFeesOpening::At;
  using Pane = TaxesAndFeesController::Pane;
  using Kind = TaxesAndFeesController::Kind;
  // One way into the section and the state it must end in: the pane, the kind and what the editor
  // holds.
  struct Case {
    const char* name;
    TaxesAndFeesOpening opening;
    Pane pane;
    Kind kind;
    const char* record;  // nullptr: no record in the editor
    bool isNew;
  };
  // An empty `record` differs from nullptr: Create has a record whose name is still empty, while
  // an unknown id opens the editor with none. For id "3" the opening names no kind, and the page
  // has to reach Fees from the record itself.
  const Case cases[] = {
      {"start", {}, Pane::ListPane, Kind::Taxes, nullptr, false},
      {"item", {At::rows, {}}, Pane::RowsPane, Kind::Taxes, nullptr, false},
      {"create", {At::create, {}}, Pane::EditorPane, Kind::Taxes, "", true},
      {"a tax", {At::record, "2"}, Pane::EditorPane, Kind::Taxes, "City tax", false},
      {"a fee", {At::record, "3"}, Pane::EditorPane, Kind::Fees, "Service fee", false},
      {"an unknown id", {At::record, "no-such-id"}, Pane::EditorPane, Kind::Taxes, nullptr, false},
  };
  wide = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Not `section()`, whose wait needs the editor to be closed and could not end for the cases
    // that open it.
    auto page = sectionAt(c.opening);
    spinUntil([&] { return page->listStatus() == TaxesAndFeesController::List::ListLoaded && !page->busy(); });
    EXPECT_EQ(page->pane(), c.pane);
    EXPECT_EQ(page->kind(), c.kind);
    EXPECT_EQ(page->hasRecord(), c.record != nullptr);
    if (c.record) EXPECT_EQ(page->name(), QLatin1String(c.record));
    EXPECT_EQ(page->isNew(), c.isNew);
    if (c.kind == Kind::Fees) {
      spinUntil([&] { return !page->taxRows().empty(); });
      EXPECT_EQ(names(*page), (QStringList{"Bottle deposit", "City tax+", "VAT"}));
    }
    // The opening is taken once: a later read of the list leaves the page be.
    page->close();
    // The list already counts as loaded from the first read, so its status alone would pass at
    // once. Counting signals from here on proves that `start()` has read it again.
    int reads = 0;
    QObject::connect(page.get(), &TaxesAndFeesController::listChanged, [&] {
      if (page->listStatus() == TaxesAndFeesController::List::ListLoaded) ++reads;
    });
    page->start();
    spinUntil([&] { return reads > 0; });
    EXPECT_NE(page->pane(), Pane::EditorPane);
  }
}

TEST_F(TaxesAndFeesTest, TheSectionKeepsTheKindsBesideOrUnderThePages) {
  for (const bool isWide : {true, false}) {
    SCOPED_TRACE(isWide ? "wide" : "narrow");
    wide = isWide;
    auto page = section();
    // The page takes `wide` from the fixture and the screen has its own size, so both are set from
    // the same flag. The window is declared after the page and is therefore destroyed first, while
    // its controller still exists.
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Venue/taxes_and_fees/TaxesAndFeesScreen.qml", page.get(),
                        isWide ? QSize(1280, 800) : QSize(600, 900));
    ASSERT_TRUE(window.loaded());
    QQuickItem* kinds = window.item(QStringLiteral("taxesAndFeesKindsPane"));
    // Beside the other panes the kinds take 360; on the narrow screen they fill all 600 until a
    // kind is picked.
    EXPECT_EQ(kinds->width(), isWide ? 360 : 600);
    EXPECT_TRUE(kinds->isVisible());
    EXPECT_EQ(window.item(QStringLiteral("taxesAndFeesRowsPane"))->isVisible(), isWide);
    page->selectKind(TaxesAndFeesController::Kind::Fees);
    // Gives the event loop time to pass the new pane on to the screen before visibility is read.
    QTest::qWait(50);
    EXPECT_EQ(kinds->isVisible(), isWide);
    EXPECT_TRUE(window.item(QStringLiteral("taxesAndFeesRowsPane"))->isVisible());
    openNamed(*page, "Service fee");
    QTest::qWait(50);
    EXPECT_TRUE(window.item(QStringLiteral("taxesAndFeesEditorPane"))->isVisible());
    // A field's box, by the kit's names.
    const auto box = [&](const char* key) -> QQuickItem* {
      QQuickItem* field = window.item(QStringLiteral("formField_") + QLatin1String(key));
      return field ? field->findChild<QQuickItem*>(QStringLiteral("fieldInput")) : nullptr;
    };
    ASSERT_NE(box("name"), nullptr);
    EXPECT_EQ(box("name")->property("text").toString(), "Service fee");
    EXPECT_EQ(box("value")->property("text").toString(), "5.0");
    int ticks = 0;
    // Walks the visual tree and counts the visible boxes, ticked or not: three for VAT, City tax
    // and Bottle deposit, although only City tax is linked. It is a `std::function` so that the
    // lambda can call itself.
    std::function<void(QQuickItem*)> countTicks = [&](QQuickItem* parent) {
      for (QQuickItem* child : parent->childItems()) {
        if (child->objectName() == QLatin1String("formFieldCheck") && child->isVisible()) ++ticks;
        countTicks(child);
      }
    };
    countTicks(window.item(QStringLiteral("formField_taxes")));
    EXPECT_EQ(ticks, 3) << "a fee offers each tax";

    // What the filter cuts off is not shown, and the next record shows its own percent.
    QQuickItem* typed = box("value");
    ASSERT_NE(typed, nullptr);
    typed->forceActiveFocus();
    // Puts the cursor behind "5.0", so the keys 1, 2 and a are added at the end. The letter is
    // dropped and "5.012" remains, in the controller and in the box alike.
    typed->setProperty("cursorPosition", typed->property("text").toString().size());
    for (const char key : {'1', '2', 'a'}) QTest::keyClick(&window.view(), key);
    QTest::qWait(20);
    EXPECT_EQ(page->percent(), "5.012");
    EXPECT_EQ(typed->property("text").toString(), "5.012");
    page->close();  // the question that follows is answered "Discard": closed unsaved
    ASSERT_NE(dialogs.last<KitConfirmDialog>(), nullptr);
    dialogs.last<KitConfirmDialog>()->confirm();
    dialogs.raised.clear();
    EXPECT_NE(page->pane(), TaxesAndFeesController::Pane::EditorPane);
    openNamed(*page, "City tax");
    QTest::qWait(20);
    ASSERT_NE(box("value"), nullptr);
    // The box was typed into for the previous record, and it must follow the page again instead of
    // keeping that text.
    EXPECT_EQ(box("value")->property("text").toString(), "2.0");
    EXPECT_FALSE(window.item(QStringLiteral("formField_taxes"))->isVisible()) << "a tax offers no taxes";
    EXPECT_TRUE(window.loaded());

    // A stored record's Clone and Delete are its menu's, Delete in the error colour.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.shows(QStringLiteral("popupMenuButton")); }, 2000));
    ASSERT_TRUE(window.tap(QStringLiteral("popupMenuButton")));
    QStringList entries;
    QColor deleteColour;
    QQuickItem* cloneEntry = nullptr;
    // Starts at the window's root item, so the popup's entries are found wherever they are placed
    // in the window. A hidden item is skipped with everything below it. The first entry met is
    // kept as Clone, which the order checked below confirms.
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* parent) {
      for (QQuickItem* child : parent->childItems()) {
        if (!child->isVisible()) continue;
        if (child->objectName() == QLatin1String("popupMenuEntry") && !cloneEntry) cloneEntry = child;
        if (child->objectName() == QLatin1String("menuItemText")) {
          entries << child->property("text").toString();
          if (entries.last() == QLatin1String("Delete")) deleteColour = child->property("color").value<QColor>();
        }
        collect(child);
      }
    };
    collect(window.view().contentItem());
    EXPECT_EQ(entries, (QStringList{"Clone", "Delete"}));
    EXPECT_EQ(deleteColour, KitTheme::instance().colors().error);
    ASSERT_NE(cloneEntry, nullptr);
    window.tapItem(cloneEntry);
    QTest::qWait(20);
    EXPECT_TRUE(page->isNew());
    EXPECT_EQ(page->name(), "City tax copy");
    EXPECT_FALSE(window.shows(QStringLiteral("taxesAndFeesMenu"))) << "a new record has no menu";
    page->close();
  }
}

TEST_F(TaxesAndFeesVenueServerTest, AFeeAndItsLinksAreWrittenToTheVenueServer) {
  // The tax is put straight into the server's table, so the fee and its link are the only rows the
  // repository has to create.
  insert(QStringLiteral("s_nds_type"), Json::array({Json{{"id", "2"},
                                                         {"name", "City tax"},
                                                         {"value", "2"},
                                                         {"type", "0"},
                                                         {"included", "0"},
                                                         {"is_default", "0"},
                                                         {"mark_deleted", "0"}}}));
  TaxesAndFeesRepository::Services s;
  s.source = std::make_shared<TaxesAndFeesDataSourceImpl>(sl<DBRepository>());
  s.syncTable = sl<SyncTable>();
  // A fixed id is enough because this test creates a single link.
  s.newId = [] { return QStringLiteral("link-1"); };
  TaxesAndFeesRepository repository(std::move(s));
  SNDSType fee = taxNamed("30", "Delivery fee");
  fee.type = NdsType::fee;
  fee.value = 4;
  fee.included = "0";
  fee.isDefault = "0";
  // The first argument holds the ticked taxes, the second the fee. The link must lead from fee
  // "30" to tax "2".
  run(repository.create({taxNamed("2", "City tax")}, fee));
  EXPECT_EQ(query(QStringLiteral("SELECT name FROM s_nds_type WHERE id = '30'")).size(), 1u);
  const Rows links = query(
      QStringLiteral("SELECT applied_tax_id, mark_deleted FROM t_tax_relations WHERE src_tax_fee_id = '30'"));
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(json::text(links.front(), "applied_tax_id"), "2");
  // Stored live, so the totals' `mark_deleted = 0` read charges it.
  EXPECT_EQ(json::text(links.front(), "mark_deleted"), "0");

  // The delete goes to the same server.
  SNDSType city = run(repository.fetchNdsTypes()).front();
  // `front()` relies on City tax being the first record read; this stops the test before it could
  // delete the fee instead.
  ASSERT_EQ(city.id, "2");
  run(repository.remove(city));
  // The row is still found by its id after the delete, because removing only marks it.
  EXPECT_EQ(json::textForm(query(QStringLiteral("SELECT mark_deleted FROM s_nds_type WHERE id = '2'"))
                               .front()["mark_deleted"]),
            "1");
}

TEST(TaxesAndFeesRulesTest, PercentTextsFilterAndChecks) {
  // The messages below are compared in English, so that language is loaded first.
  AppLocalizations::instance().load(QStringLiteral("en"));
  struct Case {
    double value;
    const char* text;
  };
  // Whole numbers get ".0" and other values keep their own decimals. The smallest case must be
  // written out as 0.00001 and not in exponent form.
  for (const Case& c : {Case{8, "8.0"}, Case{7.25, "7.25"}, Case{0, "0.0"}, Case{100, "100.0"},
                        Case{0.1, "0.1"}, Case{0.00001, "0.00001"}}) {
    EXPECT_EQ(TaxesAndFeesTexts::valueText(c.value), QLatin1String(c.text)) << c.value;
  }
  struct Typed {
    const char* typed;
    const char* kept;
  };
  // Keeps the longest start that reads as digits, a point and more digits: "1.2.3" stops before
  // its second point and gives "1.2". Text that does not begin with a digit gives nothing, hence
  // the empty result for ".5". "7." is kept, since it is what the field holds halfway through
  // typing 7.5.
  for (const Typed& c : {Typed{"12a", "12"}, Typed{"a1", ""}, Typed{"1.2.3", "1.2"}, Typed{"7.", "7."},
                         Typed{".5", ""}, Typed{"", ""}, Typed{"100", "100"}}) {
    EXPECT_EQ(FormField::percentShape(QLatin1String(c.typed)), QLatin1String(c.kept)) << c.typed;
  }
  struct Checked {
    const char* text;
    const char* message;
  };
  // Both ends of the range, 0 and 100, are valid. Five decimals pass, as in 12.34567, and the
  // sixth in 1.123456 is refused with its own message. An empty text is reported as missing rather
  // than as a bad number.
  for (const Checked& c :
       {Checked{"0", ""}, Checked{"100", ""}, Checked{"12.34567", ""},
        Checked{"100.5", "Enter a valid percentage (0-100)"},
        Checked{"1.123456", "Only 5 decimal places allowed"}, Checked{"", "This field is required"}}) {
    EXPECT_EQ(TaxesAndFeesTexts::percentError(QLatin1String(c.text)), QString::fromUtf8(c.message)) << c.text;
  }
}
