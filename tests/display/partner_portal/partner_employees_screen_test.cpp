/*
 * Drives the partner portal's employees section, its list, the page of one employee and the
 * invitation, in a real window over the fixture's scripted server. The open() helper builds
 * everything for a given width and starting path. Tests then act by tapping, typing keys or
 * calling the page controllers, and wait for what follows. Results are checked on three sides:
 * what the window shows, which requests the server recorded, and what the demo account holds
 * afterwards. Individual endpoints are made to fail through refuse(), and the answers to delete
 * questions and dialogs come from the test itself.
 */
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include "app/router/app_router.h"
#include "app/router/velmar_layout.h"
#include "app/screens/shell_seams.h"
#include "core/l10n/app_localizations.h"
#include "core/status/bottom_status_bar_stream.h"
#include "data/repositories/partner_access_types_repository.h"
#include "data/repositories/partner_portal_employees_repository.h"
#include "data/repositories/partner_repository.h"
#include "data/sources/remote/partner_portal_remote_source.h"
#include "data/sources/remote/remote_db.h"
#include "display/partner_portal/employees/employee_page_controller.h"
#include "display/partner_portal/employees/employees_flow_controller.h"
#include "display/partner_portal/employees/employees_screens.h"
#include "display/partner_portal/employees/invite_employee_controller.h"
#include "display/partner_portal/partner_portal_controller.h"
#include "display/partner_portal/partner_portal_pages.h"
#include "display/partner_portal/portal_drawer_buttons.h"
#include "display/recording_dialog_host.h"
#include "display/screen_window.h"
#include "support/back_office_fixture.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/forms/form_editor.h"
#include "ui_kit/lists/record_list_controller.h"

namespace {

const char* kEmployeesPortal = "qrc:/qt/qml/Velmar/Display/PartnerPortal/PartnerPortalRootScreen.qml";

// The portal's employees section over the demo partner's employees 101
// (Managers), 102 (Support) and 103 (an access type the partner no longer
// has), following the shell's route table.
class PartnerEmployeesScreenTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    setPref(QStringLiteral("authentication.partner.token"), account->issuePartnerToken());
  }
  // Goes from the user to the used: the window points at the controller, whose routing was made
  // from the router. The base fixture comes last.
  void TearDown() override {
    window.reset();
    controller.reset();
    router.reset();
    BackOfficeFixture::TearDown();
  }
  // The path lets a test start directly on an inner page, such as one employee's. Pass false for
  // waitForList when the list is made to fail or is not what the test waits for.
  void open(int width, const QString& path = QStringLiteral("/partner-portal/employees"), bool waitForList = true) {
    window.reset();
    controller.reset();
    windowWidth = width;
    router = std::make_unique<AppRouter>([this] { return layoutForWidth(windowWidth); });
    // Pushed before the controller exists, so the portal comes up on this path and does not have
    // to move to it afterwards.
    ASSERT_TRUE(run(router->pushPath(path)));
    PartnerPortalController::Services s;
    s.routing = partnerPortalRouting(*router);
    PartnerPortalPageDeps portal;
    portal.container = std::make_shared<PartnerPortalContainer>();
    portal.container->partners =
        std::make_shared<PartnerRepositoryImpl>(std::make_shared<PartnerDataSourceImpl>(&RemoteDB::shared));
    portal.catalogue = std::make_shared<PartnerCatalogBloc>(portal.container->partners, clock);
    portal.navigator = s.routing.navigator;
    addPartnerPortalPages(s, portal);
    PartnerEmployeesPageDeps deps;
    deps.employees = std::make_shared<PartnerEmployeesRepositoryImpl>(
        std::make_shared<PartnerEmployeesRemoteSource>(&RemoteDB::shared));
    // The employee and invitation pages need the partner's access types besides the employees, for
    // the choice they offer. Hence a second repository over the same remote connection.
    deps.accessTypes = std::make_shared<PartnerAccessTypesRepositoryImpl>(
        std::make_shared<PartnerAccessTypesRemoteSource>(&RemoteDB::shared));
    deps.navigator = s.routing.navigator;
    deps.showSnack = [this](QString text) { snacks << text; };
    // Records the question and answers it with agree as it stands when asked, so one test can
    // first decline and then accept.
    deps.confirmDelete = [this](QString message, qreal) -> QCoro::Task<bool> {
      questions << message;
      co_return agree;
    };
    deps.dialogs = [this]() -> KitDialogHost* { return &dialogs; };
    addPartnerEmployeesPages(s, deps);
    controller = std::make_unique<PartnerPortalController>(std::move(s));
    window = std::make_unique<ScreenWindow>(kEmployeesPortal, controller.get(), QSize(width, 800));
    ASSERT_TRUE(window->loaded());
    if (!waitForList) return;
    ASSERT_TRUE(QTest::qWaitFor([&] { return flow() && flow()->list()->status() ==
                                                 RecordListController::Status::Ready; }, 5'000));
  }
  PartnerEmployeesFlowController* flow() const {
    return qobject_cast<PartnerEmployeesFlowController*>(controller->sectionController());
  }
  PartnerEmployeePageController* employee() const {
    return qobject_cast<PartnerEmployeePageController*>(controller->pageController());
  }
  InvitePartnerEmployeeController* invitation() const {
    return qobject_cast<InvitePartnerEmployeeController*>(controller->pageController());
  }
  bool employeeReady() const {
    // The status alone is not enough, since a page can show its form while a request is still
    // under way. Tests wait for both before they change or check anything.
    return employee() && employee()->status() == PartnerEmployeePageController::Status::Form && !employee()->busy();
  }
  bool invitationReady() const {
    return invitation() && invitation()->status() == InvitePartnerEmployeeController::Status::Form;
  }
  // Reads one value of a row by the role's name. An unknown name gives an invalid QVariant, which
  // turns into an empty string or 0 in the callers' conversions.
  QVariant role(int row, const char* name) const {
    auto* model = flow()->list()->rows();
    const QHash<int, QByteArray> roles = model->roleNames();
    for (auto it = roles.begin(); it != roles.end(); ++it) {
      if (it.value() == name) return model->data(model->index(row, 0), it.key());
    }
    return {};
  }
  // The selected row's id, or -1.
  qint64 selectedRow() const {
    const int row = flow()->list()->selected();
    // The role is read only when a row is selected, as there is no row -1 to ask the model about.
    return row < 0 ? -1 : role(row, "id").toLongLong();
  }
  // "METHOD tail body" of the employee and access-type requests since the last call.
  QStringList takeSent() {
    QStringList sent;
    const QList<RecordedRequest> all = server.requests();
    for (qsizetype i = seen; i < all.size(); ++i) {
      const qsizetype at = all[i].path.indexOf(QLatin1String("/subaccess/"));
      if (at < 0) continue;
      // The 11 skips "/subaccess/" itself. With the body added, a revocation reads as POST revoke
      // {"user_id":102}, while a request without a body ends after its path with no trailing
      // space.
      QString line = all[i].method + QLatin1Char(' ') + all[i].path.mid(at + 11);
      if (!all[i].body.isEmpty()) line += QLatin1Char(' ') + QString::fromUtf8(all[i].body);
      sent << line;
    }
    seen = all.size();
    return sent;
  }
  // Counts the list reads since the server started and leaves the position of takeSent() alone, so
  // both can be used in one test. Callers compare against an earlier count.
  qsizetype listReads() const {
    return server.requestsTo(QStringLiteral("/api/v1.9/partner/subaccess/list")).size();
  }
  bool settleTo(const QString& route) {
    return QTest::qWaitFor([&] { return controller->pageRoute() == route; }, 5'000);
  }
  // Makes one endpoint answer with an error until its handler is removed. The tail is what follows
  // /subaccess/, so "list" covers the employee list and "set-role" the change of access type.
  void refuse(const QString& tail, const char* error) {
    server.on(QStringLiteral("/api/v1.9/partner/subaccess/") + tail,
              [error](const RecordedRequest&) { return ScriptedReply::ofJson(Json{{"error", error}}); });
  }
  // The named item is the box around the field, and the element that takes keys is found through
  // its input property. Focus is asserted first, because keys sent without it would go elsewhere
  // and the test would fail later with a puzzling text. The text must fit Latin-1, as it is sent
  // byte by byte.
  void typeInto(const QString& field, const QString& text) {
    // Key by key into the box's input, as typing reaches it.
    QQuickItem* box = window->item(field);
    ASSERT_TRUE(box);
    auto* input = box->property("input").value<QQuickItem*>();
    ASSERT_TRUE(input);
    window->view().requestActivate();
    input->forceActiveFocus();
    ASSERT_TRUE(input->hasActiveFocus());
    const QByteArray keys = text.toLatin1();
    for (const char key : keys) QTest::keyClick(&window->view(), key);
  }
  // Takes the employee page's choice if that page is open and the invitation's otherwise. One of
  // the two has to be open when this is called.
  PartnerEmployeeAccessTypeChoice* choice() const {
    return employee() ? employee()->accessType() : invitation()->accessType();
  }

  int windowWidth = 1024;
  std::unique_ptr<AppRouter> router;
  std::unique_ptr<PartnerPortalController> controller;
  std::unique_ptr<ScreenWindow> window;
  QStringList snacks;
  QStringList questions;
  bool agree = false;
  RecordingDialogHost dialogs;
  // Position in the server's log up to which takeSent() has read.
  qsizetype seen = 0;
};

TEST_F(PartnerEmployeesScreenTest, FromEightHundredFortyTheListStaysBesideTheOpenEmployeeWithItsRowSelected) {
  struct Case {
    int width;
    bool panel;
  };
  // 840 is the first width with the panel and 839 the last without it. Each pass calls open()
  // again, so the second starts from a fresh portal.
  for (const Case c : {Case{840, true}, Case{839, false}}) {
    SCOPED_TRACE(c.width);
    open(c.width);
    EXPECT_EQ(flow()->list()->rows()->rowCount(), 3);
    EXPECT_EQ(role(0, "email").toString(), QStringLiteral("mia.chen@demo.velmar.test"));
    EXPECT_EQ(role(0, "phone").toString(), QStringLiteral("+1 555 201 3344"));
    EXPECT_EQ(role(1, "accessType").toString(), QStringLiteral("Support"));
    ASSERT_TRUE(window->tap(QStringLiteral("employeeRow102")));
    ASSERT_TRUE(settleTo(QStringLiteral("PartnerEmployeeRoute")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return employeeReady(); }, 5'000));
    EXPECT_TRUE(window->shows(QStringLiteral("partnerEmployeePage")));
    EXPECT_EQ(window->text(QStringLiteral("employeePhone")), QStringLiteral("+1 555 208 9120"));
    EXPECT_EQ(window->text(QStringLiteral("employeeEmail")), QStringLiteral("omar.haddad@demo.velmar.test"));
    // The phone is shown but cannot be edited on this page.
    EXPECT_FALSE(window->item(QStringLiteral("employeePhone"))->isEnabled());
    EXPECT_EQ(employee()->accessType()->chosenName(), QStringLiteral("Support"));
    EXPECT_EQ(window->shows(QStringLiteral("employeesPanel")), c.panel);
    EXPECT_EQ(selectedRow(), 102);
    EXPECT_TRUE(window->loaded());
    ASSERT_TRUE(window->tap(QStringLiteral("employeeClose")));
    ASSERT_TRUE(settleTo(QStringLiteral("PartnerEmployeesCatalogRoute")));
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_TRUE(window->shows(QStringLiteral("employeesList")));
    EXPECT_EQ(shownDrawerButtons(*window), "employeesDrawerButton");
    // Beside the panel's list, the page with nobody open says what to do.
    EXPECT_EQ(window->shows(QStringLiteral("portalPickHint")), c.panel);
    if (c.panel)
      EXPECT_EQ(window->text(QStringLiteral("portalPickHint")),
                QStringLiteral("Pick one on the list to see it here, or add a new one"));
  }
}

TEST_F(PartnerEmployeesScreenTest, AnEmployeeWhoseAccessTypeIsGoneShowsItsNameWithNoEntrySelected) {
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("employeeRow103")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return employeeReady(); }, 5'000));
  // The name has to come from the employee's own data, because the list of types checked next does
  // not contain it. That is also why the chosen index is -1 although a name is shown.
  EXPECT_EQ(employee()->accessType()->chosenName(), QStringLiteral("Former auditors"));
  EXPECT_EQ(choice()->names(), (QStringList{"Managers", "Support", "Sales"}));
  EXPECT_EQ(choice()->chosenIndex(), -1);
  // Choosing one gives it; Save sends the chosen one.
  employee()->accessType()->choose(2);
  EXPECT_EQ(choice()->chosenIndex(), 2);
  takeSent();
  ASSERT_TRUE(window->tap(QStringLiteral("employeeSave")));
  ASSERT_TRUE(settleTo(QStringLiteral("PartnerEmployeesCatalogRoute")));
  QStringList sent;
  // The page closes before the list has reloaded, so the requests are collected over several
  // polls. Each call of takeSent() returns just the new ones.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    sent << takeSent();
    return sent.size() >= 3;
  }, 5'000));
  // The change, its read-back, then the list's reload.
  EXPECT_EQ(sent, (QStringList{R"(POST set-role {"user_id":103,"role_id":3})", "GET list", "GET list"}));
  // The employees are counted from zero, so index 2 is employee 103.
  EXPECT_EQ(account->partnerPortal()["employees"][2]["role_id"], 3);
  EXPECT_TRUE(snacks.isEmpty());
}

TEST_F(PartnerEmployeesScreenTest, AChangeTheBackOfficeTookClosesThePageEvenWhenItsReadBackFails) {
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("employeeRow101")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return employeeReady(); }, 5'000));
  const qsizetype before = listReads();
  // Only reading the list fails from here on, and set-role still works. The change is therefore
  // made, and the failure hits the read-back and the reload after it.
  refuse(QStringLiteral("list"), "Busy");
  // The argument is a position in the list of types, not an id: position 1 is Support, whose id 2
  // is then found on the employee's record.
  employee()->accessType()->choose(1);
  employee()->editor()->save();
  ASSERT_TRUE(settleTo(QStringLiteral("PartnerEmployeesCatalogRoute")));
  // The read-back and the catalogue's reload were both asked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return listReads() - before >= 2; }, 5'000));
  EXPECT_EQ(account->partnerPortal()["employees"][0]["role_id"], 2);
  // A failed read-back is not reported, since the change itself went through.
  EXPECT_TRUE(snacks.isEmpty());
}

TEST_F(PartnerEmployeesScreenTest, ARefusedChangeShowsItsFailureAndKeepsTheChoice) {
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("employeeRow101")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return employeeReady(); }, 5'000));
  refuse(QStringLiteral("set-role"), "Not allowed");
  employee()->accessType()->choose(2);
  employee()->editor()->save();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !snacks.isEmpty(); }, 5'000));
  EXPECT_EQ(snacks, QStringList{QStringLiteral("Failed to change employee access type: Not allowed")});
  // The snack can appear before the page has finished with the request, so readiness is awaited
  // again before the choice is checked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return employeeReady(); }, 5'000));
  EXPECT_EQ(employee()->accessType()->chosenName(), QStringLiteral("Sales"));
  EXPECT_EQ(controller->pageRoute(), QStringLiteral("PartnerEmployeeRoute"));
}

// The back office's refusal of a change is said on the access type it gave
// (its box on the page), the form keeps the type chosen, and a next choice
// clears it; a refused revocation is said on the form's banner. Neither is
// put on the bottom status bar as well.
TEST_F(PartnerEmployeesScreenTest, ARefusalIsSaidOnTheAccessTypeAndARefusedRevocationOnTheForm) {
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("employeeRow101")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return employeeReady(); }, 5'000));
  // Form and field are fetched once and used until the end of the test, across a refused save and
  // a refused revocation. The page must keep these objects and not build new ones after a failure.
  FormModel* form = employee()->editor()->form();
  FormField* role = form->field(QStringLiteral("role_id"));
  ASSERT_NE(role, nullptr);
  refuse(QStringLiteral("set-role"), "Not allowed");
  employee()->accessType()->choose(2);
  EXPECT_TRUE(form->dirty());
  EXPECT_EQ(form->row()["role_id"], 3) << "the row names the chosen type";
  // The status bar is shared by the whole process. Emptying it first means that any text found
  // later was put there by this save.
  BottomStatusBarStream::instance().add(BottomStatus::empty());
  ASSERT_TRUE(window->tap(QStringLiteral("employeeSave")));
  const QString said = QStringLiteral("Failed to change employee access type: Not allowed");
  ASSERT_TRUE(QTest::qWaitFor([&] { return role->shownError() == said; }, 5'000));
  EXPECT_TRUE(form->error().isEmpty()) << "on the field, not the banner";
  EXPECT_EQ(BottomStatusBarStream::instance().text().toStdString(), "") << "nor a connection error on the status bar";
  // Checks the box on the page as well, so the error is known to reach the screen and not just the
  // field's model.
  EXPECT_EQ(window->item(QStringLiteral("employeeAccessTypeBox"))->property("errorText").toString(), said);
  ASSERT_TRUE(QTest::qWaitFor([&] { return employeeReady(); }, 5'000));
  EXPECT_EQ(controller->pageRoute(), QStringLiteral("PartnerEmployeeRoute"));
  employee()->accessType()->choose(1);
  EXPECT_TRUE(role->shownError().isEmpty()) << "a next choice clears it";

  // Taken before the attempt, so the later comparison does not depend on how many employees the
  // demo partner has.
  const size_t employees = account->partnerPortal()["employees"].size();
  refuse(QStringLiteral("revoke"), "Owner only");
  agree = true;
  employee()->askDelete(1024);
  // Looks for the back office's own words within the banner and leaves the text around them open.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->error().contains(QStringLiteral("Owner only")); }, 5'000));
  EXPECT_TRUE(window->text(QStringLiteral("employeeFormError")).contains(QStringLiteral("Owner only")));
  EXPECT_EQ(controller->pageRoute(), QStringLiteral("PartnerEmployeeRoute"));
  EXPECT_EQ(account->partnerPortal()["employees"].size(), employees) << "nobody revoked";
  EXPECT_EQ(BottomStatusBarStream::instance().text().toStdString(), "");
}

// The close button leaves an untouched employee at once; after another
// access type was chosen it asks the editors' question, Keep editing keeps
// the choice and only Discard leaves, sending nothing.
TEST_F(PartnerEmployeesScreenTest, LeavingWithAnotherAccessTypeChosenAsksFirstAndOnlyDiscardLeaves) {
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("employeeRow101")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return employeeReady(); }, 5'000));
  ASSERT_TRUE(window->tap(QStringLiteral("employeeClose")));
  ASSERT_TRUE(settleTo(QStringLiteral("PartnerEmployeesCatalogRoute")));
  EXPECT_TRUE(dialogs.raised.empty()) << "nothing changed: nothing asked";

  // Opened a second time because the untouched page above has closed. The first close raised no
  // dialog, which is why exactly two are counted at the end.
  ASSERT_TRUE(window->tap(QStringLiteral("employeeRow101")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return employeeReady(); }, 5'000));
  employee()->accessType()->choose(2);
  // Empties the log, so that a set-role found at the end could only come from leaving the page.
  takeSent();
  ASSERT_TRUE(window->tap(QStringLiteral("employeeClose")));
  auto* question = dialogs.last<KitConfirmDialog>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->title(), "Unsaved changes");
  EXPECT_EQ(question->confirmText(), "Discard");
  question->cancel();
  // Gives a close that should not happen the time to show itself before the route is checked.
  QTest::qWait(50);
  EXPECT_EQ(controller->pageRoute(), QStringLiteral("PartnerEmployeeRoute")) << "Keep editing stays";
  EXPECT_EQ(employee()->accessType()->chosenName(), QStringLiteral("Sales")) << "with the choice";
  ASSERT_TRUE(window->tap(QStringLiteral("employeeClose")));
  ASSERT_EQ(dialogs.raised.size(), 2u);
  dialogs.last<KitConfirmDialog>()->confirm();
  ASSERT_TRUE(settleTo(QStringLiteral("PartnerEmployeesCatalogRoute"))) << "Discard leaves";
  // Filtered by set-role, so a read of the list that happens on the way back would not count
  // against it.
  EXPECT_TRUE(takeSent().filter(QStringLiteral("set-role")).isEmpty()) << "and sends nothing";
}

TEST_F(PartnerEmployeesScreenTest, DeleteAsksFirstAndOnlyAYesRevokes) {
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("employeeRow102")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return employeeReady(); }, 5'000));
  takeSent();
  employee()->askDelete(1024);
  // Asking runs as a coroutine, so the question is awaited. The pause after it leaves room for a
  // revocation that a declined question must not send.
  ASSERT_TRUE(QTest::qWaitFor([&] { return questions.size() == 1; }, 2'000));
  EXPECT_EQ(questions[0], QStringLiteral("Are you sure you want to revoke access for omar.haddad@demo.velmar.test?"));
  QTest::qWait(50);
  EXPECT_TRUE(takeSent().filter(QStringLiteral("revoke")).isEmpty());

  agree = true;
  employee()->askDelete(1024);
  ASSERT_TRUE(settleTo(QStringLiteral("PartnerEmployeesCatalogRoute")));
  EXPECT_TRUE(takeSent().contains(QStringLiteral(R"(POST revoke {"user_id":102})")));
  // The demo partner starts with three employees, so two rows mean the list was read again after
  // the revocation.
  ASSERT_TRUE(QTest::qWaitFor([&] { return flow()->list()->rows()->rowCount() == 2; }, 5'000));
}

TEST_F(PartnerEmployeesScreenTest, AnIdNotInTheListShowsTheErrorWithReload) {
  // Starts on the page of an id nobody has. The test waits for the page's own failure status, so
  // open() is told not to wait for the list.
  open(1024, QStringLiteral("/partner-portal/employees/999"), false);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return employee() && employee()->status() == PartnerEmployeePageController::Status::EmployeeFailed;
  }, 5'000));
  EXPECT_TRUE(window->shows(QStringLiteral("employeeError")));
  EXPECT_EQ(employee()->errorText(), QStringLiteral("Error occured, please try again later"));
  EXPECT_FALSE(window->shows(QStringLiteral("employeeSave")));
  // A retry must ask the server again and not just repeat the old outcome, which shows as one more
  // read of the list.
  const qsizetype before = listReads();
  employee()->retry();
  ASSERT_TRUE(QTest::qWaitFor([&] { return listReads() > before; }, 5'000));
  EXPECT_EQ(employee()->status(), PartnerEmployeePageController::Status::EmployeeFailed);
}

TEST_F(PartnerEmployeesScreenTest, TheInvitationSendsTheMaskedPhoneClosesAndReloadsTheList) {
  for (const int width : {840, 839}) {
    SCOPED_TRACE(width);
    open(width);
    ASSERT_TRUE(window->tap(QStringLiteral("listAdd")));
    ASSERT_TRUE(settleTo(QStringLiteral("InvitePartnerEmployeeRoute")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return invitationReady(); }, 5'000));
    EXPECT_TRUE(window->loaded());
    EXPECT_EQ(invitation()->accessType()->chosenName(), QStringLiteral("Managers"));
    // Both passes use the same account, and an address already taken is refused. Putting the width
    // into it gives new840 and then new839.
    const QString email = QStringLiteral("new%1@demo.velmar.test").arg(width);
    // Ten digits are typed and the field's mask adds the +1 and the spaces. The request further
    // down carries this masked form, not the bare digits.
    typeInto(QStringLiteral("invitePhone"), QStringLiteral("5551234567"));
    EXPECT_EQ(window->text(QStringLiteral("invitePhone")), QStringLiteral("+1 555 123 4567"));
    typeInto(QStringLiteral("inviteEmail"), email);
    invitation()->accessType()->choose(1);
    takeSent();
    const qsizetype before = listReads();
    // Measured in each pass, because the first pass leaves one more employee behind for the
    // second.
    const int listed = flow()->list()->rows()->rowCount();
    ASSERT_TRUE(window->tap(QStringLiteral("inviteSave")));
    ASSERT_TRUE(settleTo(QStringLiteral("PartnerEmployeesCatalogRoute")));
    // The invitation must be the first request after the log was emptied. Position 1 in the choice
    // has become role_id 2, and the body is compared as exact text.
    EXPECT_EQ(takeSent().first(),
              QStringLiteral(R"(POST invite {"email":"%1","phone":"+1 555 123 4567","role_id":2})").arg(email));
    ASSERT_TRUE(QTest::qWaitFor([&] { return flow()->list()->rows()->rowCount() == listed + 1; }, 5'000));
    EXPECT_GE(listReads() - before, 1);
    EXPECT_TRUE(snacks.isEmpty());
  }
}

TEST_F(PartnerEmployeesScreenTest, TheInvitationsFieldsSayWhatIsWrongAndNothingIsSent) {
  struct Case {
    const char* phone;
    const char* email;
    const char* phoneError;
    const char* emailError;
  };
  // 39 letters and the 12 characters of "@example.com" make 51, one more than the 50 allowed. The
  // address is otherwise well formed, so the length alone is what fails.
  const QString tooLong = QString(39, QLatin1Char('a')) + QStringLiteral("@example.com");  // 51
  const std::vector<Case> cases = {
      {"555123456", "a@b.co", "Phone format: +1 111 111 1111", ""},
      {"", "a@b.co", "This field is required", ""},
      {"5551234567", "", "", "This field is required"},
      {"5551234567", "not-an-email", "", "Invalid e-mail format: example@example.com"},
      {"5551234567", nullptr, "", "Max length is 50 symbols"},
  };
  open(1024);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phone);
    ASSERT_TRUE(window->tap(QStringLiteral("listAdd")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return invitationReady(); }, 5'000));
    if (*c.phone) typeInto(QStringLiteral("invitePhone"), QString::fromLatin1(c.phone));
    const QString email = c.email ? QString::fromLatin1(c.email) : tooLong;
    if (!email.isEmpty()) typeInto(QStringLiteral("inviteEmail"), email);
    takeSent();
    ASSERT_TRUE(window->tap(QStringLiteral("inviteSave")));
    QTest::qWait(50);
    EXPECT_EQ(invitation()->phone()->shownError(), QString::fromUtf8(c.phoneError));
    EXPECT_EQ(invitation()->email()->shownError(), QString::fromUtf8(c.emailError));
    EXPECT_TRUE(takeSent().filter(QStringLiteral("invite")).isEmpty());
    // The invitation is closed and opened anew for each case, so no typed text or error is carried
    // over to the next one.
    ASSERT_TRUE(window->tap(QStringLiteral("inviteClose")));
    ASSERT_TRUE(settleTo(QStringLiteral("PartnerEmployeesCatalogRoute")));
  }
}

TEST_F(PartnerEmployeesScreenTest, ClosingTheInvitationWithoutInvitingStillReloadsTheList) {
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("listAdd")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return invitationReady(); }, 5'000));
  // Counted once the invitation is ready and just before the close, so the additional read belongs
  // to closing.
  const qsizetype before = listReads();
  ASSERT_TRUE(window->tap(QStringLiteral("inviteClose")));
  ASSERT_TRUE(settleTo(QStringLiteral("PartnerEmployeesCatalogRoute")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return listReads() > before; }, 5'000));
}

TEST_F(PartnerEmployeesScreenTest, ARefusedInvitationKeepsTheFormAndShowsWhy) {
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("listAdd")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return invitationReady(); }, 5'000));
  typeInto(QStringLiteral("invitePhone"), QStringLiteral("5551234567"));
  // Taken by an employee already.
  typeInto(QStringLiteral("inviteEmail"), QStringLiteral("mia.chen@demo.velmar.test"));
  ASSERT_TRUE(window->tap(QStringLiteral("inviteSave")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !snacks.isEmpty(); }, 5'000));
  // The reason after the colon comes from the back office, which knows this address from employee
  // 101. The form itself finds nothing wrong with it.
  EXPECT_EQ(snacks, QStringList{QStringLiteral("Failed to invite partner employee: The e-mail is taken")});
  EXPECT_EQ(controller->pageRoute(), QStringLiteral("InvitePartnerEmployeeRoute"));
  EXPECT_EQ(window->text(QStringLiteral("inviteEmail")), QStringLiteral("mia.chen@demo.velmar.test"));
  EXPECT_EQ(window->text(QStringLiteral("invitePhone")), QStringLiteral("+1 555 123 4567"));
}

TEST_F(PartnerEmployeesScreenTest, WithNoAccessTypesTheInvitationAsksForOneAndSendsNothing) {
  // Set before open(), so the invitation finds an empty list of types when it loads. It still gets
  // to its form, but there is no first type to choose.
  server.on(QStringLiteral("/api/v1.9/partner/subaccess/roles"),
            [](const RecordedRequest&) { return ScriptedReply::ofJson(Json{{"data", Json::array()}}); });
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("listAdd")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return invitationReady(); }, 5'000));
  EXPECT_EQ(invitation()->accessType()->chosenName(), QString());
  typeInto(QStringLiteral("invitePhone"), QStringLiteral("5551234567"));
  typeInto(QStringLiteral("inviteEmail"), QStringLiteral("solo@demo.velmar.test"));
  takeSent();
  ASSERT_TRUE(window->tap(QStringLiteral("inviteSave")));
  QTest::qWait(50);
  // Phone and e-mail are both valid here, so the missing access type is the sole reason for the
  // refusal, and it is said on the choice.
  EXPECT_EQ(invitation()->accessType()->error(), QStringLiteral("Create an access type first"));
  EXPECT_TRUE(takeSent().filter(QStringLiteral("invite")).isEmpty());
  EXPECT_EQ(controller->pageRoute(), QStringLiteral("InvitePartnerEmployeeRoute"));
}

TEST_F(PartnerEmployeesScreenTest, AFailedFirstLoadOffersAReloadAndAFailedReloadLeavesTheListAsItWas) {
  refuse(QStringLiteral("list"), "Offline");
  open(1024, QStringLiteral("/partner-portal/employees"), false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->shows(QStringLiteral("listFailed")); }, 5'000));
  EXPECT_EQ(window->text(QStringLiteral("listFailedMessage")), QStringLiteral("Error occured, please try again later"));
  // Needs the full path, because refuse() put the common prefix in front of the tail when it set
  // the handler.
  server.removeHandler(QStringLiteral("/api/v1.9/partner/subaccess/list"));
  ASSERT_TRUE(window->tap(QStringLiteral("listRetry")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return flow()->list()->rows()->rowCount() == 3; }, 5'000));

  refuse(QStringLiteral("list"), "Offline");
  flow()->list()->reload();
  // Checked straight after the call. If the flag were not up yet, the wait below would end at once
  // and prove nothing about the failed reload.
  EXPECT_TRUE(flow()->list()->refreshing());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !flow()->list()->refreshing(); }, 5'000));
  EXPECT_EQ(flow()->list()->rows()->rowCount(), 3);
  EXPECT_TRUE(window->shows(QStringLiteral("listRows")));
  EXPECT_FALSE(window->shows(QStringLiteral("listFailed")));
}

}  // namespace
