#include <QColor>
#include <QFont>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "app/gui/cfd_root.h"
#include "app/gui/shell_dialogs.h"
#include "app/gui/shell_dialog_host.h"
#include "app/gui/shell_root.h"
#include "app/gui/shell_side_drawer.h"
#include "app/registry/service_registry.h"
#include "app/router/shell_fakes.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/route.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/screen_routes.h"
#include "domain/navigation/work_routes.h"
#include "domain/payment/checkout_terminal.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/rights/application_rights.h"
#include "app/router/app_router.h"
#include "app/router/app_routes.h"
#include "core/fake_clock.h"
#include "core/utils/employee_utils.h"
#include "core/l10n/app_localizations.h"
#include "display/checkout/quick_checkout_dialogs.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "support/temp_profile.h"

namespace {

QString textOf(QObject* root, const char* name) {
  QObject* item = root->findChild<QObject*>(QString::fromLatin1(name));
  return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

class ShellRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ApplicationRights::resetRights();
    root.show();
    window = qobject_cast<QQuickWindow*>(root.window());
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    ApplicationRights::resetRights();
    // The root view lends its services to the application's registry; the
    // next case's root lends them anew.
    ServiceRegistry::instance().resetForTests();
  }

  // The window takes a new width from the event loop.
  void resize(int width) {
    window->setWidth(width);
    for (int i = 0; i < 100 && window->width() != width; ++i) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(window->width(), width);
  }

  ShellRoot root;
  QQuickWindow* window = nullptr;
};

TEST_F(ShellRootTest, PagesShowTheirRoutesPathWithALocalizedBackButton) {
  EXPECT_EQ(appRouter(), &root.router());
  QObject* back = window->findChild<QObject*>(QStringLiteral("backButton"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(textOf(window, "routePath"), "/");
  EXPECT_FALSE(back->property("visible").toBool());

  ApplicationRights::posInterfaceKds.edit = true;
  EXPECT_TRUE(run(root.router().push(KitchenRoute())));
  EXPECT_EQ(textOf(window, "routePath"), "/kds");
  EXPECT_TRUE(back->property("visible").toBool());
  EXPECT_EQ(back->property("text").toString(), "Back");
  AppLocalizations::instance().load(QStringLiteral("ru"));
  EXPECT_EQ(back->property("text").toString(), QString::fromUtf8("Назад"));
  AppLocalizations::instance().load(QStringLiteral("en"));

  root.router().goBack();
  EXPECT_EQ(textOf(window, "routePath"), "/");
  EXPECT_FALSE(back->property("visible").toBool());
}

// Two pages without a screen, told apart by their records.
struct ShellEditorProbePage {
  QString key = QStringLiteral("editor");
  static constexpr const char* kRoute = "ShellEditorProbeRoute";
  static constexpr const char* kPath = "/shell-editor-probe";
  static constexpr const char* kRecord = "ShellEditorProbePage";
  static constexpr auto fields() { return std::tuple{field("key", &ShellEditorProbePage::key)}; }
};
struct ShellPickerProbePage {
  QString key = QStringLiteral("picker");
  static constexpr const char* kRoute = "ShellPickerProbeRoute";
  static constexpr const char* kPath = "/shell-picker-probe";
  static constexpr const char* kRecord = "ShellPickerProbePage";
  static constexpr auto fields() { return std::tuple{field("key", &ShellPickerProbePage::key)}; }
};

// An editor that opens a picker must find its edits, and the callback the
// picker answers, alive when the picker closes; a page that left the stack
// takes its controller with it, and opening it again starts afresh.
TEST_F(ShellRootTest, APageUnderAnotherKeepsItsControllerUntilItLeavesTheStack) {
  int made = 0;
  root.router().add(screenRoute<ShellEditorProbePage>("", RecordRule::required, {}, [&made](const ShellEditorProbePage&) {
    ++made;
    return std::make_unique<QObject>();
  }));
  root.router().add(screenRoute<ShellPickerProbePage>("", RecordRule::required, {},
                                                      [](const ShellPickerProbePage&) { return std::make_unique<QObject>(); }));
  ASSERT_TRUE(run(root.router().push(routeTo(ShellEditorProbePage{}))));
  QPointer<QObject> editor = root.screenController();
  ASSERT_FALSE(editor.isNull());
  editor->setProperty("edited", true);

  ASSERT_TRUE(run(root.router().push(routeTo(ShellPickerProbePage{}))));
  QPointer<QObject> picker = root.screenController();
  EXPECT_NE(picker.data(), editor.data());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(editor.isNull());

  root.router().pop();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(root.screenController(), editor.data());
  EXPECT_TRUE(editor->property("edited").toBool());
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(picker.isNull());

  root.router().pop();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(editor.isNull());
  ASSERT_TRUE(run(root.router().push(routeTo(ShellEditorProbePage{}))));
  EXPECT_EQ(made, 2);
  EXPECT_FALSE(root.screenController()->property("edited").toBool());
}

// A page whose screen is not built is never a dead end: its back button
// pops it, and its menu button opens the side drawer, also on the only
// page of the stack, where there is nothing to pop.
TEST_F(ShellRootTest, APageWithoutAScreenAlwaysHasAWayOut) {
  auto* back = window->findChild<QQuickItem*>(QStringLiteral("backButton"));
  auto* menu = window->findChild<QQuickItem*>(QStringLiteral("placeholderMenuButton"));
  ASSERT_NE(back, nullptr);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  const auto tap = [this](QQuickItem* item) {
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QCoreApplication::processEvents();
  };

  ApplicationRights::posInterfaceKds.edit = true;
  ASSERT_TRUE(run(root.router().push(KitchenRoute())));
  ASSERT_EQ(textOf(window, "routePath"), "/kds");
  tap(back);
  EXPECT_EQ(textOf(window, "routePath"), "/");

  // The first page of a stack: no back, the drawer instead.
  EXPECT_FALSE(back->isVisible());
  EXPECT_TRUE(menu->isVisible());
  EXPECT_FALSE(root.sideDrawer()->isOpen());
  tap(menu);
  EXPECT_TRUE(root.sideDrawer()->isOpen());
  root.sideDrawer()->close();

  // A start page alone on its stack (a work mode stored by an earlier run):
  // its back button leads to the PIN sign-in.
  ASSERT_TRUE(run(root.router().replaceAll({KitchenRoute()})));
  ASSERT_EQ(textOf(window, "routePath"), "/kds");
  ASSERT_TRUE(back->isVisible());
  tap(back);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return root.router().currentName() == QLatin1String("AuthPinRoute"); }, 2000));
  EXPECT_FALSE(back->isVisible());
}

// The shown one among items of that name: a dialog's view that has gone is
// deleted later.
QQuickItem* shownItem(QQuickWindow* window, const char* name) {
  for (QQuickItem* item : window->findChildren<QQuickItem*>(QString::fromLatin1(name))) {
    if (item->isVisible()) return item;
  }
  return nullptr;
}

TEST_F(ShellRootTest, SharedDialogShowsOverThePageUntilTapped) {
  EXPECT_FALSE(root.dialogs().isVisible());
  EXPECT_EQ(shownItem(window, "alertBox"), nullptr);
  AppDialogs::current()->showMessage(QString(), QStringLiteral("Table is busy"));
  EXPECT_TRUE(root.dialogs().isVisible());
  EXPECT_EQ(root.dialogHost()->shown()->property("message").toString(), "Table is busy")
      << "raised through the dialog host";
  QQuickItem* text = shownItem(window, "alertMessage");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->property("text").toString(), "Table is busy");
  EXPECT_EQ(shownItem(window, "alertTitle"), nullptr);
  root.dialogs().dismiss();
  EXPECT_FALSE(root.dialogs().isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return shownItem(window, "alertBox") == nullptr; }, 2000));
}

// The shared dialog is the kit's alert: the title over the text and one OK;
// OK and a tap beside the alert each close it. A new message takes the place
// of one still shown.
TEST_F(ShellRootTest, SharedDialogIsTheKitsAlertThatOkOrATapBesideCloses) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  for (const bool byOk : {true, false}) {
    AppDialogs::current()->showMessage(QStringLiteral("Error"), QStringLiteral("Table is busy"));
    AppDialogs::current()->showMessage(QStringLiteral("Error"), QStringLiteral("Printer is offline"));
    ASSERT_TRUE(root.dialogs().isVisible());
    QQuickItem* title = shownItem(window, "alertTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), "Error");
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->findChildren<QQuickItem*>(QStringLiteral("alertBox")).size() == 1; }, 2000))
        << "the first message's alert has gone";
    EXPECT_EQ(shownItem(window, "alertMessage")->property("text").toString(), "Printer is offline");
    // Repeater delegates are in the visual tree only.
    QList<QQuickItem*> labels;
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* at) {
      for (QQuickItem* child : at->childItems()) {
        if (child->objectName() == QLatin1String("alertActionText") && child->isVisible()) labels << child;
        collect(child);
      }
    };
    collect(window->contentItem());
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->property("text").toString(), "OK");
    const QPointF at = byOk ? labels[0]->mapToScene(QPointF(labels[0]->width() / 2, labels[0]->height() / 2))
                            : QPointF(4, window->height() - 4);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownItem(window, "alertBox") == nullptr; }, 2000)) << byOk;
    EXPECT_FALSE(root.dialogs().isVisible()) << byOk;
    EXPECT_EQ(root.dialogHost()->shown(), nullptr) << "nothing waits below it";
  }
}

// The snack bar stands over the page for its time on the process clock,
// in the kit's look of its kind; a new one takes the place of the old, with
// its own time counted from when it came.
TEST_F(ShellRootTest, SnackBarHidesAfterItsTimeAndANewOneReplacesTheOld) {
  auto clock = std::make_shared<FakeClock>();
  Clock::install(clock);
  auto shownText = [&](const char* bar) -> QString {
    QQuickItem* item = shownItem(window, bar);
    if (!item) return QString();
    QQuickItem* text = nullptr;
    for (QQuickItem* child : item->findChildren<QQuickItem*>(QStringLiteral("snackBarText"))) text = child;
    return text ? text->property("text").toString() : QStringLiteral("<no text>");
  };
  AppDialogs::current()->showSnackBar(QStringLiteral("Access is restricted. Please, call administrator"), 1000);
  EXPECT_EQ(shownText("shellRefusalSnack"), "Access is restricted. Please, call administrator");
  EXPECT_EQ(shownItem(window, "shellNoticeSnack"), nullptr);
  EXPECT_FALSE(root.dialogs().isVisible()) << "no message dialog";
  clock->advance(999);
  QCoreApplication::processEvents();
  EXPECT_TRUE(root.dialogs().snackShown());
  clock->advance(1);
  QCoreApplication::processEvents();
  EXPECT_FALSE(root.dialogs().snackShown());
  EXPECT_EQ(shownItem(window, "shellRefusalSnack"), nullptr);

  AppDialogs::current()->showSnackBar(QStringLiteral("Table is busy"), 1000);
  clock->advance(600);
  AppDialogs::current()->showSnackBar(QStringLiteral("Orders deleted successfully"), 1000,
                                      AppDialogs::SnackKind::success);
  QCoreApplication::processEvents();
  EXPECT_EQ(shownItem(window, "shellRefusalSnack"), nullptr) << "the old one has gone";
  EXPECT_EQ(shownText("shellNoticeSnack"), "Orders deleted successfully");
  clock->advance(400);
  QCoreApplication::processEvents();
  EXPECT_TRUE(root.dialogs().snackShown()) << "the old one's time does not end the new one";
  EXPECT_EQ(root.dialogs().snackText(), "Orders deleted successfully");
  clock->advance(600);
  QCoreApplication::processEvents();
  EXPECT_FALSE(root.dialogs().snackShown());
  EXPECT_EQ(shownItem(window, "shellNoticeSnack"), nullptr);
  Clock::install(nullptr);
}

// A root view on a clock the test moves, for the terminal's idle lock.
class ShellRootLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ApplicationRights::resetRights();
    Clock::install(clock);
    root.emplace();
    root->show();
  }
  void TearDown() override {
    root.reset();
    Clock::install(nullptr);
    EmployeeUtils::instance().setEmployee(QString());
    ApplicationRights::resetRights();
    ServiceRegistry::instance().resetForTests();
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::optional<ShellRoot> root;
};

// The terminal locks itself after its idle time: the dialogs left open over
// a signed-in page end as their dismissal would, and one that a page raises
// when its dialog ends goes too, so the PIN screen shows with nothing over it.
TEST_F(ShellRootLockTest, TheIdleLockClosesTheDialogsOfTheSignedInPages) {
  EmployeeUtils::instance().setEmployee(QStringLiteral("5"));
  ApplicationRights::sNdsType.edit = true;
  // Signed in by PIN: the terminal's own sign-in is no longer in the stack.
  std::vector<PageRouteInfo> signedIn;
  signedIn.push_back(AuthPinRoute());
  ASSERT_TRUE(run(root->router().replaceAll(std::move(signedIn))));
  ASSERT_TRUE(run(root->router().pushPath(QStringLiteral("/tax-and-fees"))));
  ShellDialogHost* host = root->dialogHost();
  auto address = std::make_shared<KitAlertDialog>(QStringLiteral("Address"), QString(), "OK", true);
  auto question = std::make_shared<KitAlertDialog>(QStringLiteral("Save changes?"), QString(), "OK", true);
  auto followUp = std::make_shared<KitAlertDialog>(QStringLiteral("Not saved"), QString(), "OK", true);
  QObject::connect(question.get(), &KitOverlayDialog::closed, host, [host, followUp] { host->raise(followUp); });
  ASSERT_TRUE(host->raise(address));
  ASSERT_TRUE(host->raise(question));

  clock->advance(179'000);
  EXPECT_TRUE(address->isOpen()) << "nothing closes before the idle time";
  clock->advance(1'000);
  EXPECT_TRUE(QTest::qWaitFor([&] { return root->router().currentName() == AuthPinPage::kRoute; }, 5000))
      << root->router().currentName().toStdString();
  EXPECT_FALSE(address->isOpen());
  EXPECT_FALSE(question->isOpen());
  EXPECT_FALSE(followUp->isOpen());
  EXPECT_EQ(host->shown(), nullptr);
}

// The one dialog host over the window: the checkout's alerts reach it as
// the host of the moment; the last raised is shown, and the one below comes
// back, drawn afresh, when it closes.
TEST_F(ShellRootTest, TheDialogHostShowsTheLastRaisedAndTheOneBelowWhenItCloses) {
  // A view that goes is deleted later: only the one shown counts.
  const auto titleShown = [this]() -> QString {
    QStringList shown;
    for (QQuickItem* title : window->findChildren<QQuickItem*>(QStringLiteral("alertTitle"))) {
      if (title->isVisible()) shown << title->property("text").toString();
    }
    return shown.join(u'|');
  };
  QuickCheckoutDialogs checkout(&ShellDialogHost::current);
  checkout.showAlert(QStringLiteral("Invoice not paid"));
  EXPECT_EQ(titleShown(), "Invoice not paid");
  auto below = qobject_cast<KitAlertDialog*>(root.dialogHost()->shown());
  ASSERT_NE(below, nullptr);
  auto top = std::make_shared<KitAlertDialog>(QStringLiteral("Printer is offline"), QString(), "OK", true);
  ASSERT_TRUE(root.dialogHost()->raise(top));
  EXPECT_EQ(titleShown(), "Printer is offline");
  top->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return titleShown() == "Invoice not paid"; }, 2000)) << titleShown().toStdString();
  EXPECT_EQ(root.dialogHost()->shown(), below);
  below->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return titleShown().isEmpty(); }, 2000));
  EXPECT_EQ(root.dialogHost()->shown(), nullptr);
}

TEST_F(ShellRootTest, WindowWidthCrossing840RearrangesTheOpenSection) {
  ApplicationRights::sNdsType.edit = true;
  resize(839);
  EXPECT_TRUE(run(root.router().pushPath(QStringLiteral("/tax-and-fees"))));
  EXPECT_EQ(textOf(window, "routePath"), "/tax-and-fees");

  resize(840);
  EXPECT_EQ(textOf(window, "routePath"), "/tax-and-fees/item");

  resize(839);
  EXPECT_EQ(textOf(window, "routePath"), "/tax-and-fees/item");
  root.router().goBack();
  EXPECT_EQ(textOf(window, "routePath"), "/tax-and-fees");
}

// The terminal builds its root view before start-up registers the use
// cases: the payment entry must still find the devices registered later,
// and refuse once the root view is gone.
TEST(ShellRootPaymentEntry, FindsThePaymentDevicesRegisteredAfterTheRootView) {
  auto log = std::make_shared<RecordingLogSink>();
  ExceptionUtils::setSink(log);
  ServiceRegistry registry;
  auto root = std::make_unique<ShellRoot>(registry);
  std::shared_ptr<CheckoutTerminal> payments = registry.get<CheckoutTerminal>();
  ASSERT_NE(payments, nullptr);
  TerminalPaymentInfo cash;
  cash.isCash = true;
  cash.amount = 5;
  payments->handle(cash, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !log->entries.isEmpty(); }, 2000));
  EXPECT_TRUE(log->entries.front().startsWith("CheckoutTerminal/handle: ")) << log->entries.front().toStdString();
  EXPECT_NE(root->router().currentName(), "TerminalRoute");

  registry.registerSingleton(std::make_shared<GetPaymentDevices>(nullptr, nullptr));
  payments->handle(cash, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return root->router().currentName() == "TerminalRoute"; }, 2000));
  const TerminalRouteArgs* request = root->router().current()->argsAs<TerminalRouteArgs>();
  ASSERT_NE(request, nullptr);
  ASSERT_TRUE(request->paymentData.has_value());
  EXPECT_TRUE(request->paymentData->isCash);
  EXPECT_TRUE(request->isPayHere);
  root->router().pop();
  QCoreApplication::processEvents();
  payments.reset();
  root.reset();
  EXPECT_THROW(registry.get<CheckoutTerminal>(), std::logic_error);
  ExceptionUtils::setSink(nullptr);
}

TEST(CfdRoot, ShowsTheWaitingPageOrNamesAnUnknownRoute) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  CfdRoot waiting;
  waiting.show(QStringLiteral("cdf-valor"));
  QObject* window = waiting.engine().rootObjects().front();
  EXPECT_EQ(textOf(window, "cfdPage"), "Please wait for customer pay");
  QObject* line = window->findChild<QObject*>(QStringLiteral("cfdPage"));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->property("font").value<QFont>().pixelSize(), 32);
  QObject* icon = window->findChild<QObject*>(QStringLiteral("cfdIcon"));
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->property("visible").toBool());
  EXPECT_EQ(icon->property("size").toDouble(), 64);
  EXPECT_NE(icon->property("glyph").toString(), "") << "the icon set has no such icon";
  EXPECT_EQ(icon->property("color").value<QColor>(), QColor(0xFB, 0x8C, 0x00));
  EXPECT_NE(window->property("color").value<QColor>(), icon->property("color").value<QColor>());

  CfdRoot other;
  other.show(QStringLiteral("settings"));
  QObject* plain = other.engine().rootObjects().front();
  EXPECT_EQ(textOf(plain, "cfdPage"), "No route defined for settings");
  EXPECT_FALSE(plain->findChild<QObject*>(QStringLiteral("cfdIcon"))->property("visible").toBool());
}

}  // namespace
