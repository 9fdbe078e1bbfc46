/*
 * Drives the payment types page through its controller and checks what it lists, which right it
 * asks for, which rows it sends and when its editor closes. section() builds a page whose PIN
 * port, messages, dialogs, ids and clock belong to the fixture, so a test can steer them before an
 * action and read them after it. A write that goes through is started with begin() and finished
 * with settle(), which moves the clock over the settling wait, while a refused one is run to its
 * end and awaited with refused(). Two tests also load the QML screen over the same controller to
 * check what is visible.
 */
#include <gtest/gtest.h>

#include "../recording_dialog_host.h"
#include "../screen_window.h"
#include "display/venue/payment_types/payment_types_controller.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/venue/sales_points.h"
#include "domain/venue/payment_types/payment_types_fixture.h"
#include "support/back_office_bound.h"
#include "support/held_back_office.h"
#include "support/scrubbed_object.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

// The payment types section's page over the machines' demo types.
class PaymentTypesTest : public PaymentTypesMachinesTest {
 protected:
  // Returns a page whose list has already loaded, so a test can use row numbers at once. The
  // services capture this fixture by pointer, so the page must not outlive the test body that
  // holds it.
  std::unique_ptr<TypesOfPaymentsController> section() {
    TypesOfPaymentsChangeBloc::Services change;
    change.operations = std::make_shared<TypesOfPaymentsOperations>(backOfficeBound<DevicesRepositoryImpl>());
    change.syncTable = sl<SyncTable>();
    std::shared_ptr<SAutomatedPointsOperations> points = sl<SAutomatedPointsOperations>();
    // The lambda keeps its own shared pointer to the operations, so they live as long as the
    // change bloc can ask for the sales points.
    change.salesPoints = [points] { return points->getAllLocal(); };
    change.clock = clock;
    TypesOfPaymentsServices s;
    s.listBloc = std::make_shared<TypesOfPaymentsListBloc>(sl<TypesOfPaymentsOperations>());
    s.changeBloc = std::make_shared<TypesOfPaymentsChangeBloc>(std::move(change));
    // The port is picked once, while the page is built: a test that wants typedPin must set it
    // before calling section(). The cast gives both arms of the conditional a common type, since
    // the two shared pointers point to different classes.
    s.accessPin = typedPin ? std::static_pointer_cast<AccessPinPort>(typedPin) : accessPin;
    s.snack = [this](const QString& text) { snacks << text; };
    s.wide = [this] { return wide; };
    // Ids are predictable: the first one drawn in a test is "77" followed by 1, that is "771". The
    // counter belongs to the fixture, so a second page in the same test goes on counting instead
    // of repeating an id.
    s.newId = [this] { return QStringLiteral("77") + QString::number(++ids); };
    s.dialogs = [this]() -> KitDialogHost* { return &questions; };
    auto page = std::make_unique<TypesOfPaymentsController>(std::move(s));
    page->start();
    page->list()->reload();
    // Loading ends in the event loop, so rows read before this wait could still be missing.
    spinUntil([&] { return page->listStatus() == TypesOfPaymentsController::List::ListLoaded; });
    return page;
  }
  static QStringList names(const TypesOfPaymentsController& page) {
    QStringList shown;
    for (const PaymentTypeRow& row : page.typeRows()) shown << row.name;
    return shown;
  }
  // Lets a write pass its settling second and the list reload.
  void settle(TypesOfPaymentsController& page) {
    // Waits until the write either sleeps on the clock or has already ended, so that the clock is
    // not moved before there is a sleeper to wake.
    spinUntil([&] { return clock->sleepers() > 0 || !page.busy(); });
    clock->advance(TypesOfPaymentsChangeBloc::kSettleMs);
    spinUntil(
        [&] { return !page.busy() && page.listStatus() == TypesOfPaymentsController::List::ListLoaded; });
  }
  // Opens the type of that name, wherever the list shows it.
  static void openNamed(TypesOfPaymentsController& page, const char* name) {
    // indexOf gives the first match, or -1 when no row has that name. The assertion below stops -1
    // from reaching openType, but it leaves only this helper: the calling test runs on with the
    // failure recorded.
    const int row = static_cast<int>(names(page).indexOf(QLatin1String(name)));
    ASSERT_GE(row, 0) << name;
    page.openType(row);
  }
  // Types into the open editor's name.
  static void type(TypesOfPaymentsController& page, const QString& text) {
    // A failed assertion returns from this helper only, which is enough to avoid using a null
    // form.
    ASSERT_NE(page.form(), nullptr);
    // Replaces the whole text rather than adding to it, so callers pass the full new name.
    page.form()->field(QStringLiteral("name"))->setText(text);
  }
  // Starts a write that waits for its settling second.
  void begin(QCoro::Task<bool> write) { writes.push_back(std::move(write)); }
  // Ends a write that the machine refused without waiting.
  void refused(TypesOfPaymentsController& page) {
    // Needs a message as well as an idle page. A message left from an earlier step would satisfy
    // it too early, so tests clear snacks before they provoke another refusal.
    spinUntil([&] { return !page.busy() && !snacks.isEmpty(); });
  }

  std::shared_ptr<RecordingAccessPin> accessPin = std::make_shared<RecordingAccessPin>();
  // Read only inside section(); setting it later does not change a page already built.
  std::shared_ptr<TypedPinAccessPin> typedPin;  // in place of `accessPin` when set
  QStringList snacks;
  RecordingDialogHost questions;
  // Keeps the tasks started by begin() until the test ends. Their results are not read; tests look
  // at the page and the server instead.
  std::vector<QCoro::Task<bool>> writes;
  // The page asks for this through a lambda, so a change here reaches pages that are already open.
  bool wide = true;
  int ids = 0;
};

}  // namespace

TEST_F(PaymentTypesTest, TheListShowsOnlyLiveTypesInStoredOrder) {
  auto page = section();
  // An empty mark is not a live one.
  EXPECT_EQ(names(*page), (QStringList{"Cash", "Card", "Gift card"}));
  page->openType(1);
  EXPECT_EQ(page->pane(), TypesOfPaymentsController::Pane::EditorPane);
  EXPECT_TRUE(page->typeRows()[1].selected);
  page->openType(1);  // the highlighted one again: the highlight goes, the editor stays
  EXPECT_FALSE(page->typeRows()[1].selected);
  EXPECT_EQ(page->name(), "Card");
}

TEST_F(PaymentTypesTest, ANewTypeAndARenameAskTheirFlagAndSendOnlyTheirColumns) {
  auto page = section();
  page->add();
  // The blanks around the name are there on purpose: the row sent further down holds "Voucher"
  // without them.
  type(*page, QStringLiteral("  Voucher "));
  // With the PIN denied the save ends by itself, so run() can wait for it, and no create request
  // may have gone out.
  accessPin->grant = false;
  run(page->saveNow());
  EXPECT_EQ(accessPin->asked, QStringList{"s_types_of_payment"});
  EXPECT_EQ(accessPin->flags.back(), RightFlag::add);
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/create")).isEmpty());

  // The editor is still open with the typed name, so the same save can be tried again without
  // typing.
  accessPin->grant = true;
  begin(page->saveNow());
  // A begun task runs up to its first suspension before begin() returns, so the page is busy
  // already, before the event loop turns.
  EXPECT_TRUE(page->busy());
  settle(*page);
  const std::vector<Json> created = sent("create", "s_types_of_payment");
  ASSERT_EQ(created.size(), 1u);
  // Compares the dumped text, so an extra column or another order of keys fails too. The id is the
  // first one drawn, "771", although this is the second attempt to save.
  EXPECT_EQ(created[0]["data"].dump(), R"({"id":"771","name":"Voucher"})");
  EXPECT_EQ(pullsOf("s_types_of_payment"), 1);
  EXPECT_EQ(page->pane(), TypesOfPaymentsController::Pane::PlaceholderPane);
  EXPECT_TRUE(names(*page).contains("Voucher"));

  page->openType(0);
  type(*page, QStringLiteral("Cash money"));
  begin(page->saveNow());
  // Can be checked before settle(), because the right is asked for before the write first waits.
  EXPECT_EQ(accessPin->flags.back(), RightFlag::edit);
  settle(*page);
  const std::vector<Json> renamed = sent("update", "s_types_of_payment");
  ASSERT_EQ(renamed.size(), 1u);
  // Only the changed column and the key are sent. The key is the stored id of the first row, not
  // one from newId.
  EXPECT_EQ(renamed[0]["data"].dump(), R"({"name":"Cash money","id":"1"})");
  EXPECT_EQ(names(*page), (QStringList{"Cash money", "Card", "Gift card", "Voucher"}))
      << "a renamed type keeps its place, a new one comes last";
  EXPECT_TRUE(snacks.isEmpty());
}

TEST_F(PaymentTypesTest, CreateRenameAndDeleteEachAskTheirOwnFlagAndOnlyThatFlagGrants) {
  struct Case {
    const char* name;
    int row;  // -1: a new type
    bool remove;
    RightFlag flag;
    // A delete goes to "update" like a rename, because it marks the row as deleted instead of
    // removing it.
    const char* endpoint;
  };
  // The order matters, since granted writes stay for the later cases. A new type is listed last,
  // so row 2 is still the same type for the rename, and the delete comes at the end because it
  // takes that row off the list. Rows 0 and 1 would not do for it, as a sales point pays with
  // them.
  const Case cases[] = {
      {"a new type", -1, false, RightFlag::add, "create"},
      {"a rename", 2, false, RightFlag::edit, "update"},
      {"a delete", 2, true, RightFlag::remove, "update"},
  };
  // Set before the first section() call, which is when the page takes its PIN port.
  typedPin = std::make_shared<TypedPinAccessPin>();
  for (const Case& c : cases) {
    // The denied round comes first and must leave the row as it was, so the granted round can open
    // the same row.
    for (const bool grantingPin : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (grantingPin ? ", a PIN that holds the flag" : ", one's own PIN"));
      signInWithoutFlag(*typedPin, ApplicationRights::sTypesOfPayment, c.flag, grantingPin);
      auto page = section();
      server.clearRequests();
      if (c.row < 0) {
        page->add();
      } else {
        page->openType(c.row);
      }
      // The bool prints as 0 or 1, giving "Voucher 0" for the denied round and "Voucher 1" for the
      // granted one. For the delete the typed text plays no part in what is sent.
      type(*page, QStringLiteral("Voucher ") + QString::number(grantingPin));
      begin(c.remove ? page->removeConfirmed() : page->saveNow());
      spinUntil([&] { return !typedPin->flags.empty(); });
      // Exactly one flag is expected in this round, so asking for a second right, or for the same
      // one twice, fails as well.
      EXPECT_EQ(typedPin->flags, std::vector<RightFlag>{c.flag});
      // Only a granted write reaches the settling wait.
      if (grantingPin) settle(*page);
      EXPECT_EQ(sent(c.endpoint, "s_types_of_payment").size(), grantingPin ? 1u : 0u);
    }
  }
  // The rights object is shared beyond this fixture, so the flags changed here are cleared before
  // other tests use it.
  ApplicationRights::sTypesOfPayment.clearFlags();
}

TEST_F(PaymentTypesTest, ARefusedRenameOrDeleteIsShownAndTheEditorKeepsWhatWasTyped) {
  auto page = section();
  // This answer stays in place until removeHandler below, so it refuses the rename and the delete
  // alike.
  server.reply(QStringLiteral("/api/v1.9/update"), Json{{"error", 5}, {"message", "bad row"}});
  page->openType(2);
  type(*page, QStringLiteral("Gift cards"));
  run(page->saveNow());
  refused(*page);
  EXPECT_EQ(snacks.back(), AppLocalizations::instance().text(u"typesOfPaymentsRefused"));
  EXPECT_EQ(page->pane(), TypesOfPaymentsController::Pane::EditorPane);
  EXPECT_EQ(page->name(), "Gift cards");
  // A refused write does not start the settling wait, which is why run() can finish without the
  // clock being moved.
  EXPECT_EQ(clock->sleepers(), 0);

  // Without this the message of the refused rename would end the next refused() wait at once.
  snacks.clear();
  run(page->removeConfirmed());
  EXPECT_EQ(accessPin->flags.back(), RightFlag::remove);
  refused(*page);
  EXPECT_EQ(page->pane(), TypesOfPaymentsController::Pane::EditorPane);
  // The table is pulled again with the normal answers back, and a fresh page then reads it. The
  // three original names show that neither refused write left a trace in the stored rows.
  server.removeHandler(QStringLiteral("/api/v1.9/update"));
  run(sl<SyncTable>()->handle(QStringLiteral("s_types_of_payment")));
  EXPECT_EQ(names(*section()), (QStringList{"Cash", "Card", "Gift card"}));
}

TEST_F(PaymentTypesTest, ATypeASalesPointPaysWithIsNotDeletedAndAnotherIsMarkedDeleted) {
  auto page = section();
  for (int row : {0, 1}) {
    SCOPED_TRACE(row);
    snacks.clear();
    page->openType(row);
    run(page->removeConfirmed());
    refused(*page);
    // The message names the sales point that still uses the type, so the user knows where to
    // change it.
    EXPECT_TRUE(snacks.back().contains("Demo Bistro")) << snacks.back().toStdString();
  }
  // The check against the sales points comes before the request: neither attempt reached the
  // server.
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/update")).isEmpty());

  snacks.clear();
  page->openType(2);
  type(*page, QStringLiteral("typed but not saved"));
  begin(page->removeConfirmed());
  settle(*page);
  const std::vector<Json> deleted = sent("update", "s_types_of_payment");
  ASSERT_EQ(deleted.size(), 1u);
  // The name typed just before is not part of the row: a delete sends the mark and the id alone.
  EXPECT_EQ(deleted[0]["data"].dump(), R"({"mark_deleted":"1","id":"3"})");
  EXPECT_EQ(names(*page), (QStringList{"Cash", "Card"}));
  EXPECT_EQ(page->pane(), TypesOfPaymentsController::Pane::PlaceholderPane);
  EXPECT_TRUE(snacks.isEmpty());
}

TEST_F(PaymentTypesTest, BlankNamesAreRefusedAndACopyIsNewAndUnsaved) {
  auto page = section();
  page->openType(1);
  type(*page, QStringLiteral("   "));
  run(page->saveNow());
  EXPECT_EQ(page->nameError(), AppLocalizations::instance().text(u"requiredField"));
  // The blank name is caught before the PIN is asked for, so the user is not asked to approve a
  // save that cannot happen.
  EXPECT_TRUE(accessPin->asked.isEmpty());

  type(*page, QStringLiteral("Card"));
  page->clone();
  EXPECT_TRUE(page->isNew());
  EXPECT_EQ(page->name(), "Card copy");
  // The prefilled "Card copy" does not count as a change, so an untouched copy can be closed
  // without a question.
  EXPECT_FALSE(page->changed());
  page->close();  // nothing typed: nothing asked, nothing written
  EXPECT_EQ(page->pane(), TypesOfPaymentsController::Pane::PlaceholderPane);
  // Covers the whole test, so loading the list in section() made no request either.
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(PaymentTypesTest, LeavingARenamedTypeAsksTheFormsLeaveQuestionAndEachAnswerDoesItsOwn) {
  auto page = section();
  page->openType(2);
  page->close();
  EXPECT_TRUE(questions.raised.empty()) << "nothing changed: the editor closes at once";
  EXPECT_EQ(page->pane(), TypesOfPaymentsController::Pane::PlaceholderPane);

  page->openType(2);
  type(*page, QStringLiteral("Gift voucher"));
  page->close();
  // The question every editor asks, in the same words.
  ASSERT_NE(questions.last<KitConfirmDialog>(), nullptr);
  EXPECT_EQ(questions.last<KitConfirmDialog>()->title(), "Unsaved changes");
  EXPECT_EQ(questions.last<KitConfirmDialog>()->message(), "Leave without saving your changes?");
  EXPECT_EQ(questions.last<KitConfirmDialog>()->confirmText(), "Discard");
  EXPECT_EQ(questions.last<KitConfirmDialog>()->cancelText(), "Keep editing");
  questions.last<KitConfirmDialog>()->cancel();
  EXPECT_EQ(page->pane(), TypesOfPaymentsController::Pane::EditorPane) << "Keep editing keeps the editor";
  EXPECT_EQ(page->name(), "Gift voucher") << "and what was typed";
  // Nothing may be sent while the question is open or after it is cancelled.
  EXPECT_TRUE(sent("update", "s_types_of_payment").empty());

  page->close();
  // The count shows that a second question was raised, so the confirm below does not press the
  // dialog that was already cancelled.
  ASSERT_EQ(questions.raised.size(), 2u);
  questions.last<KitConfirmDialog>()->confirm();
  // Discarding starts no write, so the first wait in settle() passes as soon as the page is idle.
  settle(*page);
  EXPECT_EQ(page->pane(), TypesOfPaymentsController::Pane::PlaceholderPane) << "Discard leaves";
  EXPECT_TRUE(sent("update", "s_types_of_payment").empty()) << "and writes nothing";
  EXPECT_FALSE(names(*page).contains("Gift voucher"));
}

TEST_F(PaymentTypesTest, DeleteAsksTheSectionsQuestionAndOnlyConfirmDeletes) {
  const AppLocalizations& l10n = AppLocalizations::instance();
  auto page = section();
  page->openType(2);
  // remove() only raises the question. Other tests call removeConfirmed() to go straight to the
  // write behind it.
  page->remove();
  KitConfirmDialog* question = questions.last<KitConfirmDialog>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->message(), l10n.text(u"typesOfPaymentsDialog"));
  EXPECT_EQ(question->confirmText(), l10n.text(u"accessTypesDialogConfirm"));
  EXPECT_EQ(question->cancelText(), l10n.text(u"accessTypesDialogCancel"));
  question->cancel();
  EXPECT_EQ(page->pane(), TypesOfPaymentsController::Pane::EditorPane) << "cancel keeps the editor";
  // The PIN belongs to the confirmed delete, so a cancelled question does not ask for it.
  EXPECT_TRUE(accessPin->asked.isEmpty());

  page->remove();
  ASSERT_EQ(questions.raised.size(), 2u);
  questions.last<KitConfirmDialog>()->confirm();
  settle(*page);
  const std::vector<Json> deleted = sent("update", "s_types_of_payment");
  ASSERT_EQ(deleted.size(), 1u);
  EXPECT_EQ(deleted[0]["data"]["mark_deleted"], "1");
  // The dialog started this write, so the test holds no task for it and waits for its visible
  // result instead.
  spinUntil([&] { return page->pane() == TypesOfPaymentsController::Pane::PlaceholderPane; });
  EXPECT_FALSE(names(*page).contains("Gift card"));
}

TEST_F(PaymentTypesTest, TheSectionShowsItsPanesAtBothWidths) {
  for (const bool isWide : {true, false}) {
    SCOPED_TRACE(isWide ? "wide" : "narrow");
    // Set before the page is built and matched by the window size below, so the controller and the
    // QML agree on the layout.
    wide = isWide;
    auto page = section();
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Venue/payment_types/TypesOfPaymentsScreen.qml",
                        page.get(), isWide ? QSize(1280, 800) : QSize(600, 900));
    ASSERT_TRUE(window.loaded());
    // The list has a fixed width of 360 beside the editor, and fills all 600 of the narrow window.
    EXPECT_EQ(window.item(QStringLiteral("typesOfPaymentsListPane"))->width(), isWide ? 360 : 600);
    EXPECT_FALSE(window.item(QStringLiteral("masterDetailEditor"))->isVisible());
    // A wide window's empty side says what to do; a narrow one shows the list alone.
    EXPECT_EQ(window.shows(QStringLiteral("masterDetailHint")), isWide);
    if (isWide) EXPECT_EQ(window.text(QStringLiteral("masterDetailHint")), "Pick one on the list to see it here, or add a new one");
    page->openType(2);
    // Gives the event loop time to apply the QML bindings before visibility is read.
    QTest::qWait(50);
    EXPECT_TRUE(window.item(QStringLiteral("masterDetailEditor"))->isVisible());
    EXPECT_FALSE(window.shows(QStringLiteral("masterDetailHint")));
    // In a wide window the list stays beside the editor; in a narrow one the editor takes its
    // place.
    EXPECT_EQ(window.item(QStringLiteral("typesOfPaymentsListPane"))->isVisible(), isWide);
    QQuickItem* name = window.item(QStringLiteral("formField_name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("field").value<FormField*>()->text(), "Gift card");
    EXPECT_TRUE(window.item(QStringLiteral("editorDelete"))->isVisible());
    page->add();
    QTest::qWait(50);
    // A new type has no stored row yet, so there is nothing to delete.
    EXPECT_FALSE(window.item(QStringLiteral("editorDelete"))->isVisible());
    EXPECT_TRUE(window.loaded());
  }
}

TEST_F(PaymentTypesTest, CloneStaysInTheBarAfterARefusedRenameOrDelete) {
  auto page = section();
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Venue/payment_types/TypesOfPaymentsScreen.qml", page.get(),
                      QSize(1280, 800));
  ASSERT_TRUE(window.loaded());
  server.reply(QStringLiteral("/api/v1.9/update"), Json{{"error", 5}, {"message", "bad row"}});
  page->openType(2);
  QTest::qWait(50);
  ASSERT_TRUE(window.shows(QStringLiteral("typesOfPaymentsClone")));
  const struct {
    const char* write;
    bool remove;
  } cases[] = {{"a refused delete", true}, {"a refused rename", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.write);
    snacks.clear();
    // Only the rename needs a typed change. The delete comes first and is tried on the untouched
    // form.
    if (!c.remove) type(*page, QStringLiteral("Gift voucher"));
    run(c.remove ? page->removeConfirmed() : page->saveNow());
    refused(*page);
    QTest::qWait(50);
    EXPECT_FALSE(page->busy());
    EXPECT_TRUE(window.shows(QStringLiteral("typesOfPaymentsClone")));
    EXPECT_TRUE(window.shows(QStringLiteral("editorDelete")));
  }
}

// A rename the back office stores after the wait gives the page back at
// once: another type opens while the answer is owed, and its save waits for
// that answer. The answer is told on the editor that sent it while it is
// open (which then keeps its own writes back until the type is opened again
// from the list), in passing once another took its place; the next editor
// opened from the list saves.
TEST_F(PaymentTypesTest, ASaveStoredLateHoldsBackOnlyItsOwnEditorAndTheNextOneSaves) {
  const QString late = AppLocalizations::instance().text(u"formsAnsweredLate");
  const QString stillWaiting = rowWriteStillWaitingText();
  // The rounds build on each other: the first renames "Gift card" to "Gift voucher", which the
  // second opens and renames to "Gift coupon".
  for (const bool left : {true, false}) {
    SCOPED_TRACE(left ? "another type opened while the answer was owed" : "its editor still open");
    auto page = section();
    openNamed(*page, left ? "Gift card" : "Gift voucher");
    type(*page, left ? QStringLiteral("Gift voucher") : QStringLiteral("Gift coupon"));
    // Messages and requests of the previous round would otherwise satisfy the checks for the late
    // message and for the single update.
    snacks.clear();
    server.clearRequests();
    {
      // The form stops waiting after 200 ms while the server holds the answer for 1200 ms, so the
      // save returns about a second before its answer. The short wait lasts only to the end of
      // this block.
      ShortFormWait wait(std::chrono::milliseconds(200));
      server.holdWrites(1200);
      // False here means not confirmed yet, not refused: the request is still on its way and will
      // be stored.
      EXPECT_FALSE(run(page->saveNow()));
      EXPECT_EQ(page->form()->error(), heldBackOfficeText());
      EXPECT_FALSE(page->busy()) << "the page is given back while the write goes on";
      if (left) {
        openNamed(*page, "Cash");
        ASSERT_EQ(page->name(), "Cash") << "the rows take taps while the answer is owed";
        type(*page, QStringLiteral("Cash money"));
        EXPECT_FALSE(run(page->saveNow()));
        EXPECT_EQ(page->form()->error(), stillWaiting) << "no second write beside the owed one";
      }
      // The settling wait starts only once the held answer has arrived, so the clock can be moved
      // no earlier than this.
      spinUntil([&] { return clock->sleepers() > 0; });
      clock->advance(TypesOfPaymentsChangeBloc::kSettleMs);
      if (left) {
        spinUntil([&] { return snacks.contains(late); });
        // The open editor had shown that its save must wait; that error has to go once the owed
        // answer is in.
        EXPECT_TRUE(page->form()->error().isEmpty()) << page->form()->error().toStdString();
        EXPECT_EQ(page->name(), "Cash money") << "the open editor keeps what was typed";
      } else {
        spinUntil([&] { return page->form()->error() == late; });
        EXPECT_TRUE(snacks.isEmpty()) << "told on its editor, not in passing";
        EXPECT_FALSE(page->form()->dirty()) << "what was stored is nothing to lose";
      }
      server.holdWrites(0);
      // Nothing may still be in flight when the short wait ends, or an old answer would mix with
      // the saves that follow.
      spinUntil([&] { return RemoteDB::instance().requestsInFlight() == 0 && !page->busy(); });
    }
    spinUntil([&] { return names(*page).contains(left ? "Gift voucher" : "Gift coupon"); });
    // One update in total: the save tried from the other editor, when there was one, sent nothing.
    ASSERT_EQ(sent("update", "s_types_of_payment").size(), 1u);
    if (!left) {
      type(*page, QStringLiteral("Gift coupons"));
      EXPECT_FALSE(run(page->saveNow()));
      EXPECT_EQ(page->form()->error(), late) << "its own editor opens the type again first";
      // The text typed after the late answer is unsaved, so closing asks first and the question
      // has to be confirmed.
      page->close();
      ASSERT_FALSE(questions.raised.empty());
      questions.last<KitConfirmDialog>()->confirm();
      openNamed(*page, "Cash");
      type(*page, QStringLiteral("Cash money"));
    }
    // Both rounds arrive here with "Cash money" typed into the editor of "Cash", so the checks
    // below hold for either.
    server.clearRequests();
    begin(page->saveNow());
    settle(*page);
    const std::vector<Json> renamed = sent("update", "s_types_of_payment");
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0]["data"]["name"], "Cash money");
    EXPECT_EQ(page->pane(), TypesOfPaymentsController::Pane::PlaceholderPane);
    server.clearRequests();
    // Renames the type back, because the next round looks for "Cash" by name.
    openNamed(*page, "Cash money");
    type(*page, QStringLiteral("Cash"));
    begin(page->saveNow());
    settle(*page);
  }
}
