/*
 * Runs the sign-in page in a real window against a scripted server and a clock that moves only
 * when a test advances it, then repeats parts of the flow under the root view. Input goes in
 * through the controller, taps or keys; the auth machine answers with states, which the tests
 * gather in states and compare with what the page, the dialogs and the bottom bar show. The page
 * verifies the stored sign-in as it opens, so server replies, outages and stored data must be set
 * up before open(). Several singletons outlive a test, so tests that touch them put them back.
 */
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/gui/interface_state.h"
#include "app/gui/shell_root.h"
#include "app/l10n/locale_utils.h"
#include "app/registry/app_settings.h"
#include "app/router/app_router.h"
#include "app/screens/screen_services.h"
#include "domain/settings/ui_bloc.h"
#include "core/l10n/localization.h"
#include "core/storage/preference_store.h"
#include "core/status/bottom_status.h"
#include "core/status/bottom_status_bar_stream.h"
#include "core/status/status_notifier.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/back_office_link.h"
#include "domain/auth/auth_fixture.h"
#include "display/auth/auth_form.h"
#include "display/auth/auth_screen_controller.h"
#include "display/auth/auth_screens.h"
#include "display/auth/select_access_dialog.h"
#include "ui_kit/dialogs/update_installed_dialog.h"
#include "display/auth/update_prompt_dialog.h"
#include "display/checkout/checkout_recorders.h"
#include "display/screen_window.h"
#include "display/window_dialog_host.h"
#include "domain/settings/drawer_info.h"
#include "platform/code_push/code_push_updater.h"

namespace {

const char* kAuthScreen = "qrc:/qt/qml/Velmar/Display/Auth/AuthScreen.qml";

class AuthScreenTest : public AuthFixture {
 protected:
  void open() {
    // A test that needs history from before the page opened calls make() itself; that machine is
    // then kept, together with the state it has reached.
    if (!bloc) make();
    AuthScreenController::Services services;
    services.navigator = &navigator;
    // The host is looked up at each call because it does not exist yet: it is built from the
    // window, which in turn needs the controller these services go into.
    services.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    services.isServer = [this] { return isServer; };
    services.askSettingsAccess = [this]() -> QCoro::Task<bool> {
      ++accessAsked;
      co_return accessGranted;
    };
    services.setLanguage = [this](QString code) { languages << code; };
    services.setRetrying = [](bool retrying) { BackOfficeLink::instance().setRetrying(retrying); };
    services.clock = clock;
    controller = std::make_unique<AuthScreenController>(bloc, services);
    window = std::make_unique<ScreenWindow>(kAuthScreen, controller.get());
    // Each of the three is built on the one before: the window gets a bare pointer to the
    // controller and the host refers to the window. TearDown therefore releases them in the
    // opposite order.
    host = std::make_unique<WindowDialogHost>(*window);
    ASSERT_TRUE(window->loaded());
    // The page verifies what the device holds as it opens.
    settle(0);
  }
  void TearDown() override {
    // The page objects go before the fixture's own TearDown, while the machine and server they
    // were working with still stand.
    host.reset();
    window.reset();
    controller.reset();
    AuthFixture::TearDown();
  }
  // Gives the error text a user would see under a field: empty when the message is hidden, and a
  // marker when the field itself is not found, so that a renamed field cannot pass for one without
  // an error.
  QString fieldMessage(const char* field) const {
    QQuickItem* box = window->item(QString::fromLatin1(field));
    if (!box) return QStringLiteral("<missing>");
    QQuickItem* message = box->findChild<QQuickItem*>(QStringLiteral("fieldMessage"));
    return message && message->isVisible() ? message->property("text").toString() : QString();
  }
  // An item of a raised dialog, which lies beside the page.
  QQuickItem* dialogItem(const QString& name) const {
    // Searches depth first through childItems(), the tree of what is drawn, and returns the first
    // match. It starts at the window's content item, not at the page, and is a std::function
    // because the lambda has to call itself.
    std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* parent) -> QQuickItem* {
      for (QQuickItem* child : parent->childItems()) {
        if (child->objectName() == name) return child;
        if (QQuickItem* found = find(child)) return found;
      }
      return nullptr;
    };
    return find(window->view().contentItem());
  }
  // Reads the button on the page rather than the controller, so that a broken binding between the
  // two shows up. The button must exist, as the result of item() is used unchecked.
  bool signInOffered() const {
    return !window->item(QStringLiteral("signInButton"))->property("disabled").toBool();
  }

  RecordingCheckoutNavigator navigator;
  std::unique_ptr<AuthScreenController> controller;
  std::unique_ptr<ScreenWindow> window;
  std::unique_ptr<WindowDialogHost> host;
  bool isServer = false;
  // False stands for a PIN dialog that was dismissed; a test sets it to true before the tap that
  // should get through.
  bool accessGranted = false;
  int accessAsked = 0;
  QStringList languages;
};

TEST_F(AuthScreenTest, TheFormChecksEachFieldAndOffersSignInWhileBothHoldText) {
  open();
  // Each row gives the two typed texts, the two expected messages and whether the button is
  // enabled. The last is separate from the messages: it asks only for text in both fields.
  struct Case {
    QString login;
    QString password;
    QString loginError;
    QString passwordError;
    bool offered;
  };
  const QString tooLong60 = QStringLiteral("Max length is 60 symbols");
  const QString tooLong64 = QStringLiteral("Max length is 64 symbols");
  const QString unsupported = QStringLiteral("Use only lowercase letters and numbers");
  // The rows pin the limits and the order of the rules. 60 and 64 characters pass, 61 and 65 do
  // not. 61 exclamation marks report the unsupported characters and not the length, so the
  // character rule comes first. Capitals, a dot and an at sign are accepted, a space and an
  // underscore are not.
  const Case cases[] = {
      {"", "", "Username must be provided", "Password must be provided", false},
      {"demo.bistro", "", "", "Password must be provided", false},
      {"", "demo", "Username must be provided", "", false},
      {"demo.bistro", "demo", "", "", true},
      {"Demo.Bistro@Venue", "demo", "", "", true},
      {"demo bistro", "demo", unsupported, "", true},
      {"demo_bistro", "demo", unsupported, "", true},
      {QString(61, u'!'), "demo", unsupported, "", true},
      {QString(61, u'a'), "demo", tooLong60, "", true},
      {QString(60, u'a'), QString(64, u'x'), "", "", true},
      {"demo", QString(65, u'x'), "", tooLong64, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.login.toStdString() + " / " + c.password.toStdString());
    // All rows run on one controller, so each also checks that the messages of the row before are
    // gone. The first row sets empty texts on empty fields, which is already enough to bring up
    // both messages.
    controller->setLogin(c.login);
    controller->setPassword(c.password);
    EXPECT_EQ(controller->loginError(), c.loginError);
    EXPECT_EQ(controller->passwordError(), c.passwordError);
    EXPECT_EQ(controller->canSignIn(), c.offered);
    EXPECT_EQ(fieldMessage("login_field"), c.loginError);
    EXPECT_EQ(fieldMessage("password_field"), c.passwordError);
    EXPECT_EQ(signInOffered(), c.offered);
  }
  // A form that fails a rule sends nothing.
  controller->setLogin(QString(61, u'a'));
  controller->setPassword(QStringLiteral("demo"));
  // The button would be enabled here, since both fields hold text, so signIn() itself has to stop
  // at the 61 characters. The wait after it gives a wrongly sent request time to reach the server.
  controller->signIn();
  QTest::qWait(50);
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/getToken")).isEmpty());
}

TEST_F(AuthScreenTest, OpensOnAnUntouchedFormWithItsKeys) {
  open();
  EXPECT_EQ(controller->view(), AuthScreenController::View::Form);
  for (const char* key :
       {"login_field", "password_field", "login_button", "languagePicker", "settingsButton"}) {
    EXPECT_TRUE(window->shows(QString::fromLatin1(key))) << key;
  }
  // Both fields are empty, yet no message shows: a field complains only after its text has been
  // set, while the button is disabled from the start.
  EXPECT_EQ(fieldMessage("login_field"), QString());
  EXPECT_FALSE(signInOffered());
  EXPECT_EQ(window->text(QStringLiteral("signInButton")), QStringLiteral("Sign in"));
}

TEST_F(AuthScreenTest, SigningInWithTheDemoLoginReachesTheSignedInState) {
  open();
  controller->setLogin(QStringLiteral("demo.bistro"));
  controller->setPassword(QStringLiteral("demo"));
  ASSERT_TRUE(window->tap(QStringLiteral("signInButton")));
  // The index is that of the newest state recorded when the tap returns, so the wait concerns this
  // sign-in and not the check made on opening.
  settle(states.size() - 1);
  EXPECT_EQ(bloc->state().status, AuthState::Status::success);
  EXPECT_EQ(window->text(QStringLiteral("authError")), QString());
}

TEST_F(AuthScreenTest, AKeyboardUserSignsInWithTabAndReturnAlone) {
  open();
  QQuickWindow* view = &window->view();
  // Key events go to the item with focus in the window. Nothing is clicked before the typing, so
  // the test also needs the login field to have focus when the page opens.
  view->requestActivate();
  auto type = [&](const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(view, *c);
  };
  type("demo.bistro");
  QTest::keyClick(view, Qt::Key_Tab);
  type("demo");
  // The login is read after the password was typed: had Tab not moved the focus, the text would be
  // "demo.bistrodemo".
  EXPECT_EQ(controller->property("login").toString(), QStringLiteral("demo.bistro"));
  QTest::keyClick(view, Qt::Key_Return);
  settle(states.size() - 1);
  EXPECT_EQ(bloc->state().status, AuthState::Status::success);
}

TEST_F(AuthScreenTest, ARefusalShowsForOneSecond) {
  open();
  controller->setLogin(QStringLiteral("demo.bistro"));
  controller->setPassword(QStringLiteral("wrong"));
  controller->signIn();
  settle(states.size() - 1);

  EXPECT_TRUE(window->shows(QStringLiteral("authError")));
  EXPECT_TRUE(
      window->text(QStringLiteral("authError")).contains(QStringLiteral("Incorrect login or password")));
  EXPECT_EQ(controller->view(), AuthScreenController::View::Form);
  // The typed texts stay.
  EXPECT_EQ(controller->login(), QStringLiteral("demo.bistro"));
  // The message must last until exactly kErrorMs: it is still there one millisecond earlier, and
  // the next step of 1 brings the total to the limit. The short wait then lets the page follow the
  // controller.
  clock->advance(AuthScreenController::kErrorMs - 1);
  EXPECT_TRUE(window->shows(QStringLiteral("authError")));
  clock->advance(1);
  QTest::qWait(10);
  EXPECT_FALSE(window->shows(QStringLiteral("authError")));
}

TEST_F(AuthScreenTest, AFailureFromBeforeThePageOpenedIsNotShownAgain) {
  make();
  // The refusal happens before any controller exists, and open() keeps this machine. The new
  // controller therefore finds a failure as the current state and must not turn it into a message.
  send(AuthSubmitted{QStringLiteral("demo.bistro"), QStringLiteral("wrong")});
  ASSERT_EQ(bloc->state().status, AuthState::Status::failure);
  open();
  EXPECT_EQ(controller->error(), QString());
}

TEST_F(AuthScreenTest, AnUnreachableServerOffersTryAgainCancelAndALogOutBehindThePin) {
  storeSignIn();
  // The stored sign-in gives the opening page something to verify, and the server is already gone
  // by then, so the page comes up on the failure view without a tap.
  server.kill();
  open();

  ASSERT_EQ(controller->view(), AuthScreenController::View::Failure);
  EXPECT_TRUE(window->shows(QStringLiteral("authFailure")));
  EXPECT_FALSE(window->shows(QStringLiteral("authForm")));
  EXPECT_TRUE(window->text(QStringLiteral("failureMessage"))
                  .contains(QStringLiteral("Check the network and try again.")));
  EXPECT_EQ(window->text(QStringLiteral("tryAgainButton")), QStringLiteral("Try again"));

  // A dismissed PIN changes nothing.
  ASSERT_TRUE(window->tap(QStringLiteral("logOutButton")));
  QTest::qWait(20);
  EXPECT_EQ(accessAsked, 1);
  EXPECT_EQ(controller->view(), AuthScreenController::View::Failure);

  ASSERT_TRUE(server.restart());
  // The clock has not been advanced, so the success that follows comes from the button and not
  // from a timed retry.
  ASSERT_TRUE(window->tap(QStringLiteral("tryAgainButton")));
  settle(states.size() - 1);
  EXPECT_EQ(bloc->state().status, AuthState::Status::success);

  // Granted, the log-out returns to the sign-in, which verifies again.
  server.kill();
  // The page is still open on the same machine; a new check against the stopped server brings the
  // failure view back for the second log-out.
  send(AuthVerified{false});
  ASSERT_EQ(controller->view(), AuthScreenController::View::Failure);
  accessGranted = true;
  const size_t before = states.size();
  ASSERT_TRUE(window->tap(QStringLiteral("logOutButton")));
  settle(before);
  EXPECT_EQ(accessAsked, 2);
  EXPECT_TRUE(progressTexts().contains(QStringLiteral("Init")));
}

// The start-up that could not reach the server tries again by itself, each
// time a little later, and goes on once the server answers; "Cancel" ends
// the tries on the sign-in form.
TEST_F(AuthScreenTest, AnUnreachableStartUpTriesAgainByItselfAndCancelLeadsToTheSignIn) {
  storeSignIn();
  server.kill();
  open();
  ASSERT_EQ(controller->view(), AuthScreenController::View::Failure);
  // The wait doubles after a failed try. In the first pass 1999 ms bring nothing and one more
  // millisecond brings exactly one new failure; the second pass does the same with 3999 and 1.
  for (const qint64 delay : {2000, 4000}) {
    SCOPED_TRACE(delay);
    const int failures = bloc->state().failureCount;
    clock->advance(delay - 1);
    // Moving the clock only makes a try due; its effects need the event loop. Without this wait a
    // try that came too early could go unnoticed.
    QTest::qWait(20);
    EXPECT_EQ(bloc->state().failureCount, failures) << "no try before its time";
    const size_t before = states.size();
    clock->advance(1);
    settle(before);
    EXPECT_EQ(bloc->state().failureCount, failures + 1);
    EXPECT_EQ(controller->view(), AuthScreenController::View::Failure);
  }
  // Doubling from 2000 would pass 60000 at the sixth wait (2000, 4000, 8000, 16000, 32000, 64000),
  // so a count of 20 lies well beyond the ceiling.
  EXPECT_EQ(AuthScreenController::retryDelayMs(20), 60'000) << "the wait has a ceiling";

  ASSERT_TRUE(server.restart());
  const size_t before = states.size();
  // The third wait in the row 2000, 4000, 8000. The server is back, so this try succeeds without a
  // tap.
  clock->advance(8000);
  settle(before);
  EXPECT_EQ(bloc->state().status, AuthState::Status::success) << "the start-up goes on by itself";

  server.kill();
  send(AuthVerified{false});
  ASSERT_EQ(controller->view(), AuthScreenController::View::Failure);
  ASSERT_TRUE(BackOfficeLink::instance().offline());
  // The flag lives in a singleton and reaches it through the setRetrying service, so leaving the
  // failure view has to clear it explicitly.
  EXPECT_TRUE(BackOfficeLink::instance().retrying());
  ASSERT_TRUE(window->tap(QStringLiteral("cancelButton")));
  QTest::qWait(20);
  EXPECT_EQ(controller->view(), AuthScreenController::View::Form);
  EXPECT_TRUE(window->shows(QStringLiteral("authForm")));
  // The banner no longer says that the terminal keeps trying.
  EXPECT_FALSE(BackOfficeLink::instance().retrying());
  const size_t onForm = states.size();
  // Twice the longest wait, so a retry that Cancel had left pending would certainly have come due.
  clock->advance(120'000);
  QTest::qWait(20);
  EXPECT_EQ(states.size(), onForm) << "no try after Cancel";
  EXPECT_EQ(controller->view(), AuthScreenController::View::Form);
}

TEST_F(AuthScreenTest, TheLinksLeadToTheirPages) {
  struct Case {
    const char* button;
    bool server;
    QString route;
  };
  const Case cases[] = {{"settingsButton", true, "ServerSettingsRoute"},
                        {"settingsButton", false, "ServerClientSettingsRoute"},
                        {"signUpButton", false, "MasterWizardWrapperRoute"},
                        {"callMeButton", false, "CallMeRoute"}};
  open();
  for (const Case& c : cases) {
    // The flag changes while the page is open and still counts, because the service reads it at
    // the tap. The same settings button thus leads to two different routes.
    isServer = c.server;
    ASSERT_TRUE(window->tap(QString::fromLatin1(c.button))) << c.button;
    QTest::qWait(10);
    EXPECT_EQ(navigator.currentName(), c.route) << c.button;
  }
  controller->changeLanguage(QStringLiteral("ru"));
  EXPECT_EQ(languages, QStringList{QStringLiteral("ru")});
}

TEST_F(AuthScreenTest, SeveralEntriesOpenTheAccessListWhoseChoiceSignsIn) {
  Json token = Json::object();
  token["token"] = "user-token";
  server.reply(QStringLiteral("/api/v1.9/getUserToken"), token);
  Json list = Json::object();
  list["account"] = Json::array({Json{{"hash", "h1"}, {"name", "Bistro"}, {"username", "demo.bistro"}},
                                 Json{{"hash", "h2"}, {"name", "Office"}, {"username", "demo.office"}}});
  list["partner"] = Json::array();
  server.reply(QStringLiteral("/api/v1.9/getUserAccessList"), list);
  // A handler is used instead of a fixed reply because the account token is issued when the
  // request arrives. The earlier replies take the e-mail user as far as the list: a user token,
  // then two accounts and no partner.
  server.on(QStringLiteral("/api/v1.9/getAccountToken"), [this](const RecordedRequest&) {
    Json reply = Json::object();
    reply["token"] = account->issueToken().toStdString();
    reply["accid"] = "1";
    reply["apid"] = "1";
    reply["wpid"] = "1";
    return ScriptedReply::ofJson(reply);
  });
  open();
  controller->setLogin(QStringLiteral("owner@demo.test"));
  controller->setPassword(QStringLiteral("demo"));
  controller->signIn();
  settle(states.size() - 1);

  ASSERT_EQ(host->raised.size(), 1u);
  auto* dialog = dynamic_cast<SelectAccessDialog*>(host->raised.front().get());
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->entries().size(), 2u);
  QQuickItem* second = dialogItem(QStringLiteral("accessEntry1"));
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(second->property("title").toString(), QStringLiteral("Office"));
  EXPECT_EQ(second->property("subtitle").toString(), QStringLiteral("demo.office"));

  const size_t before = states.size();
  // The choice is an index into the entries counted from 0, so 1 is "Office", and the hash "h2"
  // must turn up in the request checked at the end.
  dialog->choose(1);
  // The choice takes effect in the event loop. Since before was the count of states,
  // states[before] is the first one the choice produced, and it may be read only once the list has
  // grown.
  ASSERT_TRUE(QTest::qWaitFor([&] { return states.size() > before; }, 5'000));
  EXPECT_EQ(states[before].message, QStringLiteral("Executing auth()"));
  settle(before);
  EXPECT_EQ(bloc->state().status, AuthState::Status::success);
  const QList<RecordedRequest> opened = server.requestsTo(QStringLiteral("/api/v1.9/getAccountToken"));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened.first().json()["hash"], "h2");
}

// The demo's e-mail user: two accounts and a partner. The partner is listed
// first under its heading, although the sign-in counts the accounts first.
TEST_F(AuthScreenTest, TheAccessListShowsPartnersFirstAtTheLayoutsWidthAndADismissalSendsNothing) {
  struct Case {
    int windowWidth;
    qreal panelWidth;
  };
  // The panel has two widths with the switch at 840: a window of 840 still gets 454, one of 839
  // gets 280. The outer values show that the width does not otherwise follow the window.
  for (const Case c : {Case{1024, 454}, Case{840, 454}, Case{839, 280}, Case{360, 280}}) {
    SCOPED_TRACE(c.windowWidth);
    // The page is opened once and only resized later, so each pass must leave the form and the
    // list of raised dialogs ready for the next.
    if (!window) open();
    window->view().resize(c.windowWidth, 768);
    controller->setLogin(QStringLiteral("owner@demo.velmar.test"));
    controller->setPassword(QStringLiteral("demo"));
    controller->signIn();
    settle(states.size() - 1);
    ASSERT_EQ(host->raised.size(), 1u);
    auto* dialog = dynamic_cast<SelectAccessDialog*>(host->raised.front().get());
    ASSERT_NE(dialog, nullptr);
    QTest::qWait(20);
    EXPECT_EQ(dialogItem(QStringLiteral("accessPanel"))->width(), c.panelWidth);
    // The last flag is true for the first row of each group: the partner and the first account
    // carry it, the second account does not.
    const std::vector<AccessEntryRow> expected = {
        {QStringLiteral("Demo Partners"), QStringLiteral("partners@demo.velmar.test"), true, true},
        {QStringLiteral("Demo Bistro"), QStringLiteral("demo.bistro"), false, true},
        {QStringLiteral("Demo Office"), QStringLiteral("demo.office"), false, false}};
    EXPECT_EQ(dialog->entries(), expected);
    QQuickItem* partners = dialogItem(QStringLiteral("partnersHeading"));
    QQuickItem* merchants = dialogItem(QStringLiteral("merchantsHeading"));
    ASSERT_TRUE(partners && merchants);
    EXPECT_EQ(partners->property("text").toString(), QStringLiteral("Partners"));
    EXPECT_EQ(merchants->property("text").toString(), QStringLiteral("Merchants"));
    // The headings may have different parents, so their own y values cannot be compared;
    // mapToScene puts both into window coordinates.
    EXPECT_LT(partners->mapToScene({0, 0}).y(), merchants->mapToScene({0, 0}).y());

    // A tap beside the panel closes it; nothing is opened, the form stays filled.
    const int sent = static_cast<int>(server.requests().size());
    QTest::mouseClick(&window->view(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isOpen(); }, 2'000));
    QTest::qWait(50);
    EXPECT_EQ(static_cast<int>(server.requests().size()), sent);
    EXPECT_EQ(controller->property("login").toString(), QStringLiteral("owner@demo.velmar.test"));
    // The host keeps a dialog after it has closed, which is why isOpen() could still be asked.
    // Clearing ends that, so dialog must not be used afterwards, and the next pass again finds
    // exactly one.
    host->raised.clear();
  }
}

// Reports an update for whatever it is asked and lets the download succeed at once, so the machine
// comes to its question without any real update source.
class PublishedUpdate : public CodePushUpdater {
 public:
  QCoro::Task<bool> isOutdated(QString) override { co_return true; }
  QCoro::Task<bool> downloadUpdate(QString) override { co_return true; }
};

// Discards the pages that registerAuthScreens() adds; the tests using it want only the machine it
// returns.
struct NoRoutes : ScreenRoutes {
  void add(ScreenRoute) override {}
};

// The machine as the feature makes it: the question, once accepted, ends in
// the notice whose "Restart" starts the terminal anew and whose "OK" only
// closes it; the status bar keeps offering the restart.
TEST_F(AuthScreenTest, AnAcceptedUpdateEndsInTheRestartNotice) {
  // Serves here only to provide a window and a dialog host. The update runs on a second machine,
  // created below by the feature itself.
  open();
  // The restart flag is shared by the whole process, so a value left by another test would let the
  // later check pass without the notice having set it.
  StatusNotifierRestart::instance().resetForTests();
  int restarts = 0;
  AuthScreenServices services;
  services.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
  services.restart = [&restarts] { ++restarts; };
  services.restartRequired = [] { StatusNotifierRestart::instance().setRestartRequired(); };
  services.machine = [] {
    AuthBloc::Services machine = authMachineServices(ServiceRegistry::instance());
    machine.updatesFrom(std::make_shared<PublishedUpdate>());
    return machine;
  };
  NoRoutes routes;
  // The factory is called on the spot and then dropped, so shared is what keeps the machine within
  // reach until the test ends.
  const std::shared_ptr<AuthBloc> shared = registerAuthScreens(routes, services)();
  const size_t raisedBefore = host->raised.size();
  shared->add(AuthVerified{false});
  ASSERT_TRUE(QTest::qWaitFor([&] { return host->raised.size() == raisedBefore + 1; }, 5'000));
  auto* prompt = dynamic_cast<UpdatePromptDialog*>(host->raised.back().get());
  ASSERT_NE(prompt, nullptr);
  prompt->accept();
  // Closed dialogs stay in raised, so the accepted question still counts and the notice is the
  // second entry past raisedBefore.
  ASSERT_TRUE(QTest::qWaitFor([&] { return host->raised.size() == raisedBefore + 2; }, 5'000));
  auto* notice = dynamic_cast<UpdateInstalledDialog*>(host->raised.back().get());
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(StatusNotifierRestart::instance().restartRequired());

  QStringList actions;
  QQuickItem* shown = dialogItem(QStringLiteral("updateInstalled"));
  ASSERT_NE(shown, nullptr);
  // Unlike dialogItem() this walk does not stop at a match but gathers every action label, in the
  // order of the items, so the check covers both the set of buttons and their order.
  std::function<void(QQuickItem*)> collect = [&](QQuickItem* parent) {
    for (QQuickItem* child : parent->childItems()) {
      if (child->objectName() == QLatin1String("alertActionText"))
        actions << child->property("text").toString();
      collect(child);
    }
  };
  collect(shown);
  EXPECT_EQ(actions, QStringList({QStringLiteral("OK"), QStringLiteral("Restart")}));
  EXPECT_EQ(shown->property("barrierDismissible").toBool(), false);

  notice->restart();
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(notice->isOpen());
  StatusNotifierRestart::instance().resetForTests();
}

// The sign-in as the root view follows it: the states move the stack, and
// what the shell shows around the pages follows them too.
class AuthShellTest : public AuthFixture {
 protected:
  void SetUp() override {
    // The order matters: the fixture prepares the registry, the PIN factory is then replaced in
    // it, and only after that is the root view built on it.
    AuthFixture::SetUp();
    // The PIN screen that a sign-in opens asks for the terminal's first
    // synchronisation; that one is not under test here and stays off the
    // bottom bar.
    ServiceRegistry::instance().registerFactory<AuthPinBloc>([] {
      AuthPinBloc::Services services = authPinMachineServices(ServiceRegistry::instance());
      services.sync = AuthPinBloc::Sync();
      return std::make_shared<AuthPinBloc>(std::move(services));
    });
    root = std::make_unique<ShellRoot>(ServiceRegistry::instance());
    BottomStatusBarStream::instance().open();
  }
  void TearDown() override {
    // The root view goes first, while the singletons and the registry it was built on are still in
    // use by the test.
    root.reset();
    BottomStatusBarStream::instance().resetForTests();
    InterfaceState::instance().resetForTests();
    AuthFixture::TearDown();
  }

  std::unique_ptr<ShellRoot> root;
};

// A refusal stays on the bottom bar until the next entry; a sign-in that
// went through must not carry it onto the next screens. Other entries are
// not the sign-in's to hide.
TEST_F(AuthShellTest, ASignInThatWentThroughTakesTheRefusalOffTheBottomBar) {
  struct Case {
    const char* name;
    const char* login;
    bool stays;
  };
  // The second row ends at the choice of an account, which already counts as accepted. In the
  // third the new attempt is refused as well, so a refusal has to remain on the bar.
  const Case cases[] = {{"terminal login", "demo.bistro", false},
                        {"e-mail user, before the choice", "owner@demo.velmar.test", false},
                        {"refused again", "nobody", true}};
  NoRoutes routes;
  // The feature keeps its subscription for as long as its machine is reachable.
  const AuthMachine machine =
      registerAuthScreens(routes, authScreenServices(ServiceRegistry::instance(), root->router()));
  const std::shared_ptr<AuthBloc> shared = machine();
  // This machine does not come from make(), so the recording of states and the bloc that the
  // fixture's helpers work with are connected by hand.
  following = shared->onState([this](const AuthState& state) { states.push_back(state); });
  bloc = shared;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row first puts a refusal on the bar, so that there is something to take away or to
    // keep.
    send(AuthSubmitted{QStringLiteral("demo.bistro"), QStringLiteral("wrong")});
    ASSERT_TRUE(QTest::qWaitFor([] { return BottomStatusBarStream::instance().visible(); }, 2'000));
    const QString refusal = BottomStatusBarStream::instance().text();
    EXPECT_TRUE(refusal.contains(QStringLiteral("Incorrect login or password")));

    send(AuthSubmitted{QString::fromLatin1(c.login), QStringLiteral("demo")});
    QTest::qWait(20);
    EXPECT_EQ(BottomStatusBarStream::instance().visible(), c.stays);
    // Removes what a successful row stored, so that the next one starts without a sign-in on the
    // device.
    for (const char* key : {"token", "login", "accid", "apid", "wpid"}) {
      run(SharedDB::instance().remove(QString::fromLatin1(key)));
    }
  }
  // A printer's failure is not the sign-in's.
  BottomStatus printed;
  printed.type = BottomStatusType::printed(QStringLiteral("Printer offline"), true);
  // Added on top of the refusal left by the last row. The sign-in that follows succeeds, so it has
  // to tell its own entry from this one before hiding anything.
  BottomStatusBarStream::instance().add(printed);
  send(AuthSubmitted{QStringLiteral("demo.bistro"), QStringLiteral("demo")});
  EXPECT_EQ(BottomStatusBarStream::instance().text(), QStringLiteral("Printer offline"));
}

TEST(AuthSignInWentThrough, OnlyTheStatesPastTheBackOfficesCheck) {
  using Status = AuthState::Status;
  // The access list and the choice of a workplace count as through although the sign-in is not
  // finished: the login and password have been accepted by then.
  const std::pair<Status, bool> cases[] = {{Status::initial, false},  {Status::inProgress, false},
                                           {Status::failure, false},  {Status::verifiedFailure, false},
                                           {Status::success, true},   {Status::successChooseWorkplace, true},
                                           {Status::accessList, true}};
  for (const auto& [status, through] : cases) {
    AuthState state;
    state.status = status;
    EXPECT_EQ(authSignInWentThrough(state), through) << static_cast<int>(status);
  }
}

// The account's login stays for the drawers; the employee goes until the
// next PIN.
TEST_F(AuthShellTest, ReachingThePinForgetsTheEmployeeButNotTheAccount) {
  // A reference to the settings shared by the whole process, not a copy, which is why
  // clearSignIn() is called at the end.
  DrawerInfo& drawer = AppSettings::drawer();
  drawer.login = QStringLiteral("demo.bistro");
  // A blank employee is enough: the optional now holds a value, so its removal can be seen.
  drawer.employee = SEmployee{};
  const AuthScreenServices services = authScreenServices(ServiceRegistry::instance(), root->router());

  services.follow(AuthDestination::pin);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return root->router().currentName() == QStringLiteral("AuthPinRoute"); }, 2'000));

  EXPECT_FALSE(drawer.employee.has_value());
  EXPECT_EQ(drawer.login, QStringLiteral("demo.bistro"));
  drawer.clearSignIn();
}

// The picker and the workplace language switch the one language of the
// terminal: each sees where the other left it, and the choice is kept for
// the next start.
TEST_F(AuthShellTest, ThePickerAndTheWorkplaceLanguageSwitchTheTerminalsOneLanguage) {
  const AuthScreenServices services = authScreenServices(ServiceRegistry::instance(), root->router());
  const std::shared_ptr<Localization> language = root->localization();
  // Starting from a known language makes the step to "kk" a real change, whatever an earlier test
  // has stored.
  run(language->setLocale(QStringLiteral("en")));

  services.setLanguage(QStringLiteral("kk"));
  // setLanguage() hands back nothing to wait on, so the test polls. The language must then agree
  // in three places: the root view's object, the loaded texts and the stored preference.
  ASSERT_TRUE(QTest::qWaitFor([&] { return language->value() == QStringLiteral("kk"); }, 2'000));
  EXPECT_EQ(AppLocalizations::instance().language(), QStringLiteral("kk"));
  EXPECT_EQ(PreferenceStore::instance().text(QStringLiteral("locale")), QStringLiteral("kk"));

  // Back on the sign-in, the workplace's English wins over the picker's choice.
  root->localeUtils().setLocale(QStringLiteral("en"));
  // Built with the registry's services, so that the new machine acts on the same language as the
  // root view and not on one of its own.
  make(authMachineServices(ServiceRegistry::instance()));
  send(AuthInit{});
  EXPECT_EQ(language->value(), QStringLiteral("en"));
  EXPECT_EQ(AppLocalizations::instance().language(), QStringLiteral("en"));
  EXPECT_EQ(PreferenceStore::instance().text(QStringLiteral("locale")), QStringLiteral("en"));
}

TEST_F(AuthShellTest, TheInterfaceStateShowsTheInterfaceMachine) {
  struct Case {
    const char* code;
    AppBrightness brightness;
    AppInterface edition;
  };
  // Codes 1, 2 and 3 each have their own edition, while 7 and 0 share one. The brightness travels
  // in the event beside the code and is expected back unchanged.
  const Case cases[] = {{"1", AppBrightness::dark, AppInterface::quenda},
                        {"2", AppBrightness::light, AppInterface::tovel},
                        {"3", AppBrightness::dark, AppInterface::yorv},
                        {"7", AppBrightness::light, AppInterface::velmarpos},
                        {"0", AppBrightness::light, AppInterface::velmarpos}};
  // The machine the sign-out reaches is the root view's.
  ASSERT_EQ(ServiceRegistry::instance().get<UIBloc>().get(), &root->ui());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    root->ui().add(UIEventLoaded{QString::fromLatin1(c.code), c.brightness, false});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return root->ui().state().status == UIState::Status::completed; }, 2'000));
    EXPECT_EQ(InterfaceState::instance().edition(), c.edition);
    EXPECT_EQ(InterfaceState::instance().light(), c.brightness == AppBrightness::light);
    EXPECT_TRUE(InterfaceState::instance().completed());
  }
}

}  // namespace
