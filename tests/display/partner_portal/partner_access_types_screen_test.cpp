/*
 * Drives the partner portal's access-type section through a real window, with the fixture's
 * scripted server answering the requests. The open() helper builds router, repositories,
 * controller and window anew, after which a test taps named items or calls the page controllers
 * and waits for routes, statuses or rows to settle. Requests are recorded by the server and read
 * in slices through takeSent(), so a test first discards what loading sent and then checks what
 * its own action sent. Snacks, delete questions and dialogs are captured in the fixture's members
 * in place of being shown.
 */
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include "app/router/app_router.h"
#include "app/router/velmar_layout.h"
#include "app/screens/shell_seams.h"
#include "core/l10n/app_localizations.h"
#include "data/repositories/partner_access_types_repository.h"
#include "data/repositories/partner_repository.h"
#include "data/sources/remote/partner_portal_remote_source.h"
#include "data/sources/remote/remote_db.h"
#include "display/partner_portal/access_types/access_type_editor_controller.h"
#include "display/partner_portal/access_types/access_types_flow_controller.h"
#include "display/partner_portal/access_types/access_types_screens.h"
#include "display/partner_portal/access_types/create_access_type_controller.h"
#include "display/partner_portal/partner_portal_controller.h"
#include "display/partner_portal/partner_portal_pages.h"
#include "display/partner_portal/portal_drawer_buttons.h"
#include "display/recording_dialog_host.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "display/screen_window.h"
#include "support/back_office_fixture.h"
#include "ui_kit/lists/record_list_controller.h"

namespace {

const char* kAccessTypesPortal = "qrc:/qt/qml/Velmar/Display/PartnerPortal/PartnerPortalRootScreen.qml";

// The portal's access-type section over the demo partner's types Managers
// (1), Support (2) and Sales (3), following the shell's route table.
class PartnerAccessTypesScreenTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    setPref(QStringLiteral("authentication.partner.token"), account->issuePartnerToken());
  }
  // The window holds a raw pointer to the controller, and the controller's routing was made from
  // the router, so they go in that order. All three are gone before the base fixture takes its own
  // parts down.
  void TearDown() override {
    window.reset();
    controller.reset();
    router.reset();
    BackOfficeFixture::TearDown();
  }
  // Can be called again within one test, as the width cases do. The old window and controller are
  // dropped first, because assigning the new router destroys the one their routing was made from.
  void open(int width, bool waitForList = true) {
    window.reset();
    controller.reset();
    windowWidth = width;
    // The layout is worked out from windowWidth whenever the router asks, so the width has to be
    // stored before the path is pushed.
    router = std::make_unique<AppRouter>([this] { return layoutForWidth(windowWidth); });
    ASSERT_TRUE(run(router->pushPath(QStringLiteral("/partner-portal/access_types"))));
    PartnerPortalController::Services s;
    s.routing = partnerPortalRouting(*router);
    PartnerPortalPageDeps portal;
    portal.container = std::make_shared<PartnerPortalContainer>();
    portal.container->partners =
        std::make_shared<PartnerRepositoryImpl>(std::make_shared<PartnerDataSourceImpl>(&RemoteDB::shared));
    portal.catalogue = std::make_shared<PartnerCatalogBloc>(portal.container->partners, clock);
    portal.navigator = s.routing.navigator;
    // Both page sets are added to the same services before those are moved into the controller.
    // The navigator is copied into each set of dependencies for the same reason: after the move, s
    // no longer holds anything to rely on.
    addPartnerPortalPages(s, portal);
    PartnerAccessTypesPageDeps deps;
    deps.repository = std::make_shared<PartnerAccessTypesRepositoryImpl>(
        std::make_shared<PartnerAccessTypesRemoteSource>(&RemoteDB::shared));
    deps.navigator = s.routing.navigator;
    deps.showSnack = [this](QString text) { snacks << text; };
    // Stands in for the delete confirmation: it notes the question and answers with the value
    // agree has at that moment. A test sets agree before asking, and the second argument plays no
    // part.
    deps.confirmDelete = [this](QString message, qreal) -> QCoro::Task<bool> {
      questions << message;
      co_return agree;
    };
    deps.dialogs = [this]() -> KitDialogHost* { return &dialogs; };
    addPartnerAccessTypesPages(s, deps);
    controller = std::make_unique<PartnerPortalController>(std::move(s));
    window = std::make_unique<ScreenWindow>(kAccessTypesPortal, controller.get(), QSize(width, 800));
    ASSERT_TRUE(window->loaded());
    // A test whose first load is made to fail passes false here, since the list would not reach
    // Ready and the wait below would run out its five seconds.
    if (!waitForList) return;
    ASSERT_TRUE(QTest::qWaitFor([&] { return flow() && flow()->list()->status() ==
                                                 RecordListController::Status::Ready; }, 5'000));
  }
  PartnerAccessTypesFlowController* flow() const {
    return qobject_cast<PartnerAccessTypesFlowController*>(controller->sectionController());
  }
  // The cast gives null while a page of another kind is open, so editor() and creation() also tell
  // which page is on show. The ready checks below test for null before they read a status.
  PartnerAccessTypeEditorController* editor() const {
    return qobject_cast<PartnerAccessTypeEditorController*>(controller->pageController());
  }
  PartnerCreateAccessTypeController* creation() const {
    return qobject_cast<PartnerCreateAccessTypeController*>(controller->pageController());
  }
  bool editorReady() const { return editor() && editor()->status() == PartnerAccessTypeEditorController::Status::Form; }
  bool creationReady() const {
    return creation() && creation()->status() == PartnerCreateAccessTypeController::Status::Form;
  }
  // The selected row's id, or -1.
  qint64 selectedRow() const {
    // With nothing selected, row is negative and the loop body is never entered, which leaves -1.
    // Otherwise the id role is looked up by its name.
    auto* model = flow()->list()->rows();
    const int row = flow()->list()->selected();
    const QHash<int, QByteArray> roles = model->roleNames();
    for (auto it = roles.begin(); row >= 0 && it != roles.end(); ++it) {
      if (it.value() == "id") return model->data(model->index(row, 0), it.key()).toLongLong();
    }
    return -1;
  }
  // "METHOD tail" of the access-type requests since the last call.
  QStringList takeSent() {
    // The marker "/subaccess/" is 11 characters long, so a PUT to
    // /api/v1.9/partner/subaccess/role/3/update becomes "PUT role/3/update". Requests to other
    // paths are left out, but seen moves past them as well. A call whose result is ignored simply
    // empties the log up to now.
    QStringList sent;
    const QList<RecordedRequest> all = server.requests();
    for (qsizetype i = seen; i < all.size(); ++i) {
      const qsizetype at = all[i].path.indexOf(QLatin1String("/subaccess/"));
      if (at >= 0) sent << all[i].method + QLatin1Char(' ') + all[i].path.mid(at + 11);
    }
    seen = all.size();
    return sent;
  }
  // Keeps the event loop running while it polls, which lets replies and route changes arrive. It
  // gives false after five seconds, so callers wrap it in an assertion.
  bool settleTo(const QString& route) {
    return QTest::qWaitFor([&] { return controller->pageRoute() == route; }, 5'000);
  }

  int windowWidth = 1024;
  std::unique_ptr<AppRouter> router;
  std::unique_ptr<PartnerPortalController> controller;
  std::unique_ptr<ScreenWindow> window;
  QStringList snacks;
  QStringList questions;
  // Deletion is declined unless a test sets this to true.
  bool agree = false;
  RecordingDialogHost dialogs;
  // Index of the first recorded request that takeSent() has not yet looked at.
  qsizetype seen = 0;
};

// The close button leaves an untouched type at once; after a changed name
// or right it asks the editors' question, Keep editing keeps what was typed
// and only Discard leaves, sending nothing.
TEST_F(PartnerAccessTypesScreenTest, LeavingAChangedTypeAsksFirstAndOnlyDiscardLeaves) {
  open(1024);
  const auto openSupport = [this] {
    ASSERT_TRUE(window->tap(QStringLiteral("accessTypeRow2")));
    ASSERT_TRUE(settleTo(QStringLiteral("PartnerAccessTypeRootRoute")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editorReady(); }, 5'000));
  };
  openSupport();
  ASSERT_TRUE(window->tap(QStringLiteral("accessTypeFormClose")));
  ASSERT_TRUE(settleTo(QStringLiteral("PartnerAccessTypesCatalogRoute")));
  EXPECT_TRUE(dialogs.raised.empty()) << "nothing changed: nothing asked";

  const struct {
    const char* what;
    std::function<void(PartnerAccessTypeEditorController&)> change;
  } cases[] = {
      {"a changed name", [](PartnerAccessTypeEditorController& type) { type.setName(QStringLiteral("Support desk")); }},
      {"a changed right", [](PartnerAccessTypeEditorController& type) { type.rights()->tapAccess(0, 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so that the count of 2 further down means this case's two questions:
    // the one cancelled and the one confirmed.
    dialogs.raised.clear();
    openSupport();
    c.change(*editor());
    // Drops the reads that opened the type. The check at the end of the case then covers just the
    // two tries to leave, and reads count there as well as writes.
    takeSent();
    ASSERT_TRUE(window->tap(QStringLiteral("accessTypeFormClose")));
    auto* question = dialogs.last<KitConfirmDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->title(), "Unsaved changes");
    EXPECT_EQ(question->confirmText(), "Discard");
    question->cancel();
    // There is no event to wait for when nothing should happen, so the page gets a short while in
    // which a wrongly started close would show.
    QTest::qWait(50);
    EXPECT_EQ(controller->pageRoute(), QStringLiteral("PartnerAccessTypeRootRoute")) << "Keep editing stays";
    ASSERT_TRUE(editor());
    EXPECT_TRUE(editor()->editor()->hasChanges()) << "with what was changed";
    ASSERT_TRUE(window->tap(QStringLiteral("accessTypeFormClose")));
    ASSERT_EQ(dialogs.raised.size(), 2u);
    dialogs.last<KitConfirmDialog>()->confirm();
    ASSERT_TRUE(settleTo(QStringLiteral("PartnerAccessTypesCatalogRoute"))) << "Discard leaves";
    EXPECT_TRUE(takeSent().isEmpty()) << "and sends nothing";
  }
}

TEST_F(PartnerAccessTypesScreenTest, FromEightHundredFortyTheListStaysBesideTheOpenTypeWithItsRowSelected) {
  struct Case {
    int width;
    bool panel;
  };
  // The two widths sit on either side of the breakpoint: at 840 the list panel is beside the page,
  // at 839 it is not. The selection is expected to follow the open type in both.
  for (const Case c : {Case{840, true}, Case{839, false}}) {
    SCOPED_TRACE(c.width);
    open(c.width);
    ASSERT_TRUE(window->tap(QStringLiteral("accessTypeRow2")));
    ASSERT_TRUE(settleTo(QStringLiteral("PartnerAccessTypeRootRoute")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editorReady(); }, 5'000));
    EXPECT_TRUE(window->shows(QStringLiteral("accessTypeEditor")));
    EXPECT_EQ(window->text(QStringLiteral("accessTypeFormName")), QStringLiteral("Support"));
    EXPECT_TRUE(window->loaded());
    EXPECT_EQ(window->shows(QStringLiteral("accessTypesPanel")), c.panel);
    EXPECT_EQ(selectedRow(), 2);
    ASSERT_TRUE(window->tap(QStringLiteral("accessTypeFormClose")));
    ASSERT_TRUE(settleTo(QStringLiteral("PartnerAccessTypesCatalogRoute")));
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_TRUE(window->shows(QStringLiteral("accessTypesList")));
    EXPECT_EQ(shownDrawerButtons(*window), "accessTypesDrawerButton");
    // Beside the panel's list, the page with no type open says what to do.
    EXPECT_EQ(window->shows(QStringLiteral("portalPickHint")), c.panel);
    if (c.panel)
      EXPECT_EQ(window->text(QStringLiteral("portalPickHint")),
                QStringLiteral("Pick one on the list to see it here, or add a new one"));
    EXPECT_TRUE(window->loaded());
  }
}

TEST_F(PartnerAccessTypesScreenTest, SavingSendsRenamePermissionsAndReadBackThenClosesAndTheListReloads) {
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("accessTypeRow3")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return editorReady(); }, 5'000));
  editor()->setName(QStringLiteral("Cashiers"));
  // A header tap fills a group only when nothing in it is allowed and clears it otherwise. The
  // four rights expected at the end therefore depend on Sales starting with none in its first
  // group.
  editor()->rights()->tapHeader(0);
  takeSent();
  ASSERT_TRUE(window->tap(QStringLiteral("accessTypeFormSave")));
  ASSERT_TRUE(settleTo(QStringLiteral("PartnerAccessTypesCatalogRoute")));
  QStringList sent;
  // Closing does not wait for the list's reload, so requests may still arrive after the route has
  // changed. takeSent() hands out each request once, hence the pieces are gathered in sent rather
  // than replaced on each poll.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    sent << takeSent();
    return sent.size() >= 5;
  }, 5'000));
  // The rename, the permissions, the read-back, then the list's reload.
  EXPECT_EQ(sent, (QStringList{"PUT role/3/update", "PUT role/3/permissions/update", "GET roles",
                               "GET role/3/permissions", "GET roles"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return flow()->list()->rows()->rowCount() == 3; }, 5'000));
  const Json roles = account->partnerPortal()["roles"];
  // The back office's roles are counted from zero here, so index 2 is the type with id 3.
  EXPECT_EQ(roles[2]["name"], "Cashiers");
  EXPECT_EQ(roles[2]["allow"].size(), 4u);  // the first group, all of it
  EXPECT_TRUE(snacks.isEmpty());
}

TEST_F(PartnerAccessTypesScreenTest, AFailedSaveShowsTheErrorAndKeepsTheEdits) {
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("accessTypeRow1")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return editorReady(); }, 5'000));
  // Only the rename of type 1 is overridden, and it answers with an error field. That field's
  // text, Busy, is what appears after the colon in the snack and on the form.
  server.on(QStringLiteral("/api/v1.9/partner/subaccess/role/1/update"),
            [](const RecordedRequest&) { return ScriptedReply::ofJson(Json{{"error", "Busy"}}); });
  editor()->setName(QStringLiteral("Bosses"));
  editor()->rights()->tapAccess(0, 2);
  ASSERT_TRUE(window->tap(QStringLiteral("accessTypeFormSave")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !snacks.isEmpty(); }, 5'000));
  EXPECT_EQ(snacks, QStringList{QStringLiteral("Failed to update access type: Busy")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return editorReady(); }, 5'000));
  EXPECT_EQ(editor()->name(), QStringLiteral("Bosses"));
  // Access 2 of the first group was switched on by the tap above, so finding it on shows that the
  // failed save did not put the stored rights back.
  EXPECT_TRUE(editor()->rights()->groups()[0].accesses->at(2).value);
  FormModel* form = editor()->editor()->form();
  // Waited for separately, because the editor's status and the form's saving flag are two
  // different states and the first does not tell that the second has ended.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->saving(); }, 5'000));
  EXPECT_EQ(form->error(), QStringLiteral("Failed to update access type: Busy")) << "said on the form too";
  EXPECT_EQ(controller->pageRoute(), QStringLiteral("PartnerAccessTypeRootRoute"));
}

TEST_F(PartnerAccessTypesScreenTest, DeleteAsksFirstAndOnlyAYesDeletes) {
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("accessTypeRow2")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return editorReady(); }, 5'000));
  takeSent();
  editor()->askDelete(1024);
  // The question is put from a coroutine, so it is polled for instead of being expected as soon as
  // askDelete() returns.
  ASSERT_TRUE(QTest::qWaitFor([&] { return questions.size() == 1; }, 2'000));
  EXPECT_EQ(questions[0], QStringLiteral("Are you sure you want to delete the access type Support?"));
  QTest::qWait(50);
  EXPECT_FALSE(takeSent().contains(QStringLiteral("DELETE role/2/delete")));

  agree = true;
  editor()->askDelete(1024);
  ASSERT_TRUE(settleTo(QStringLiteral("PartnerAccessTypesCatalogRoute")));
  // Looks for the delete among whatever was sent, since the list's reload may already be in the
  // log by the time the route has settled.
  EXPECT_TRUE(takeSent().contains(QStringLiteral("DELETE role/2/delete")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return flow()->list()->rows()->rowCount() == 2; }, 5'000));
}

TEST_F(PartnerAccessTypesScreenTest, ACopyStartsAsTheSourceWithCopyInItsNameAndReturnsToTheSource) {
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("accessTypeRow1")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return editorReady(); }, 5'000));
  // Kept to compare with later: the copy is reached through the editor it was started from, and
  // once it is saved the same editor object must still be the page's controller.
  PartnerAccessTypeEditorController* source = editor();
  source->openCopy();
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return source->copy() && source->copy()->status() == PartnerCreateAccessTypeController::Status::Form;
  }, 5'000));
  EXPECT_TRUE(window->shows(QStringLiteral("accessTypeCopyPage")));
  PartnerAccessTypeFormModel* copyForm = source->copy()->form();
  EXPECT_EQ(copyForm->name(), QStringLiteral("Managers copy"));
  const PartnerAccessGroups& original = source->rights()->groups();
  // Compares each group's overall value in the copy with the source's, in the same order. The
  // reference into the source's groups stays usable because the source is not edited meanwhile.
  for (size_t g = 0; g < original.size(); ++g) {
    EXPECT_EQ(copyForm->groups()[g].generalValue(), original[g].generalValue());
  }
  takeSent();
  source->copy()->save();
  // The copy going back to null is the sign that its page has closed. The fourth row arrives
  // later, with the list's reload, and gets its own wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !source->copy(); }, 5'000));
  EXPECT_EQ(editor(), source);
  EXPECT_EQ(takeSent().first(), QStringLiteral("POST role/create"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return flow()->list()->rows()->rowCount() == 4; }, 5'000));
}

// A title of blanks names no access type: the save is refused under the
// name, on the new page and on an open type alike, and nothing is sent. The
// refusal moves none of the rights under the finger.
TEST_F(PartnerAccessTypesScreenTest, ABlankTitleIsRefusedUnderTheNameAndNothingIsSent) {
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("listAdd")));
  ASSERT_TRUE(settleTo(QStringLiteral("PartnerCreateAccessTypeRoute")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return creationReady(); }, 5'000));
  // The rights' list of the page on show.
  const auto rightsTop = [this]() -> std::optional<qreal> {
    // More than one item can carry this object name, so the visible one is taken. Its top is given
    // in scene coordinates, which makes it comparable even if a parent item moves. No visible list
    // gives nullopt, which the later comparison would catch as a change.
    for (QQuickItem* rows : window->view().rootObject()->findChildren<QQuickItem*>(QStringLiteral("accessTypeFormRows"))) {
      if (rows->isVisible()) return rows->mapToScene(QPointF(0, 0)).y();
    }
    return std::nullopt;
  };
  const std::optional<qreal> before = rightsTop();
  ASSERT_TRUE(before);
  // Covers both an empty name and one of spaces only, which must be treated alike.
  for (const char* typed : {"", "   "}) {
    SCOPED_TRACE(typed);
    creation()->form()->setName(QString::fromLatin1(typed));
    takeSent();
    creation()->save();
    QTest::qWait(50);
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_EQ(creation()->form()->nameError(), QStringLiteral("This field is required"));
    EXPECT_EQ(controller->pageRoute(), QStringLiteral("PartnerCreateAccessTypeRoute"));
    EXPECT_EQ(rightsTop(), before) << "the rights stay where they were";
  }
  // No save follows: the error has to go as soon as the name is acceptable.
  creation()->form()->setName(QStringLiteral("Night shift"));
  EXPECT_TRUE(creation()->form()->nameError().isEmpty()) << "mended as typed";
}

TEST_F(PartnerAccessTypesScreenTest, ABlankTitleOfAnOpenTypeIsRefusedUnderItsNameAndNothingIsSent) {
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("accessTypeRow2")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return editorReady(); }, 5'000));
  // The field is fetched once and read through both passes and after the mending, so the form must
  // keep the same field object while its value changes.
  FormField* name = editor()->editor()->form()->field(QStringLiteral("name"));
  ASSERT_NE(name, nullptr);
  for (const char* typed : {"", "   "}) {
    SCOPED_TRACE(typed);
    editor()->setName(QString::fromLatin1(typed));
    takeSent();
    ASSERT_TRUE(window->tap(QStringLiteral("accessTypeFormSave")));
    QTest::qWait(50);
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_EQ(name->error(), QStringLiteral("This field is required"));
    EXPECT_EQ(controller->pageRoute(), QStringLiteral("PartnerAccessTypeRootRoute"));
  }
  editor()->setName(QStringLiteral("Night shift"));
  EXPECT_TRUE(name->error().isEmpty()) << "mended as typed";
}

TEST_F(PartnerAccessTypesScreenTest, CreatingStartsBlankSendsItsStepsInOrderAndIsRefusedWhileOpen) {
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("listAdd")));
  ASSERT_TRUE(settleTo(QStringLiteral("PartnerCreateAccessTypeRoute")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return creationReady(); }, 5'000));
  // Remembered so that the second openCreate() can be shown to leave this very page in place, not
  // one that merely looks the same.
  PartnerCreateAccessTypeController* page = creation();
  EXPECT_EQ(page->form()->name(), QString());
  for (const PartnerAccessGroup& group : page->form()->groups()) {
    EXPECT_EQ(group.generalValue(), std::optional<bool>(false));
  }
  flow()->openCreate();  // the route is open already
  QTest::qWait(50);
  EXPECT_EQ(creation(), page);

  page->form()->setName(QStringLiteral("Night shift"));
  takeSent();
  // Counted apart from takeSent(), which would mix in other requests. The difference of 2 at the
  // end is how a doubled reload would be noticed.
  const qsizetype listsBefore = server.requestsTo(QStringLiteral("/api/v1.9/partner/subaccess/roles")).size();
  ASSERT_TRUE(window->tap(QStringLiteral("accessTypeFormSave")));
  ASSERT_TRUE(settleTo(QStringLiteral("PartnerAccessTypesCatalogRoute")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return flow()->list()->rows()->rowCount() == 4; }, 5'000));
  const QStringList sent = takeSent();
  // Makes sure there are four requests to compare. The list's reload may or may not be among them
  // already, so only the first four are compared in order. The 5 in them is the id the back office
  // gave the new type.
  ASSERT_GE(sent.size(), 4);
  EXPECT_EQ(sent.mid(0, 4), (QStringList{"POST role/create", "PUT role/5/permissions/update", "GET roles",
                                         "GET role/5/permissions"}));
  // The read-back's list, then the catalogue's one reload.
  EXPECT_EQ(server.requestsTo(QStringLiteral("/api/v1.9/partner/subaccess/roles")).size() - listsBefore, 2);
}

TEST_F(PartnerAccessTypesScreenTest, AFailedFirstLoadOffersARetryAndAFailedReloadLeavesTheListAsItWas) {
  const QString roles = QStringLiteral("/api/v1.9/partner/subaccess/roles");
  // Set before open(), so that the very first read of the list meets the error. Taking the handler
  // away later brings back the demo partner's normal answer.
  server.on(roles, [](const RecordedRequest&) { return ScriptedReply::ofJson(Json{{"error", "Offline"}}); });
  open(1024, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->shows(QStringLiteral("listFailed")); }, 5'000));
  EXPECT_EQ(window->text(QStringLiteral("listFailedMessage")), QStringLiteral("Error occured, please try again later"));
  server.removeHandler(roles);
  ASSERT_TRUE(window->tap(QStringLiteral("listRetry")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return flow()->list()->rows()->rowCount() == 3; }, 5'000));
  EXPECT_TRUE(window->shows(QStringLiteral("accessTypesList")));

  server.on(roles, [](const RecordedRequest&) { return ScriptedReply::ofJson(Json{{"error", "Offline"}}); });
  flow()->list()->reload();
  // Must be true straight after reload(). Without this check the wait below could pass before the
  // reload had even begun.
  EXPECT_TRUE(flow()->list()->refreshing());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !flow()->list()->refreshing(); }, 5'000));
  EXPECT_EQ(flow()->list()->rows()->rowCount(), 3);
  EXPECT_TRUE(window->shows(QStringLiteral("listRows")));
  EXPECT_FALSE(window->shows(QStringLiteral("listFailed")));
  EXPECT_TRUE(snacks.isEmpty());
}

TEST_F(PartnerAccessTypesScreenTest, AnotherAccessTypeOpensInANewEditorThatShowsNothingUntilItHasRead) {
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("accessTypeRow1")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return editorReady(); }, 5'000));
  // A guarded pointer, which turns null when the editor is destroyed. The last wait of the test
  // uses that to see that the replaced editor is really released.
  const QPointer<PartnerAccessTypeEditorController> first = editor();
  const QString slowTree = QStringLiteral("/api/v1.9/partner/subaccess/role/2/permissions");
  // Answers once with the account's real reply held back for 300 ms, then removes itself. That
  // opens a window in which the new editor exists but has read nothing.
  server.on(slowTree, [this, slowTree](const RecordedRequest& request) {
    server.removeHandler(slowTree);
    ScriptedReply reply = *account->handle(request);
    reply.delayMs = 300;
    return reply;
  });
  ASSERT_TRUE(window->tap(QStringLiteral("accessTypeRow2")));
  // Waiting for editorReady() would not do here, because the first editor is ready too and would
  // satisfy it. The new object has to be seen first.
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor() && editor() != first.data(); }, 5'000));
  EXPECT_EQ(editor()->accessTypeId(), 2);
  EXPECT_EQ(editor()->status(), PartnerAccessTypeEditorController::Status::Empty);
  EXPECT_FALSE(window->shows(QStringLiteral("accessTypeFormSave")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return editorReady(); }, 5'000));
  EXPECT_EQ(editor()->name(), QStringLiteral("Support"));
  EXPECT_EQ(selectedRow(), 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 2'000));
}

}  // namespace
