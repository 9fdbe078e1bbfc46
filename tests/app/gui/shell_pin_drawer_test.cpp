#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/gui/shell_dialog_host.h"
#include "app/gui/shell_root.h"
#include "app/gui/shell_side_drawer.h"
#include "app/registry/service_registry.h"
#include "app/router/app_router.h"
#include "app/screens/screen_services.h"
#include "app/screens/shell_screen_ports.h"
#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/employee_utils.h"
#include "data/db/shared_db.h"
#include "domain/auth_pin/auth_pin_bloc.h"
#include "display/pin/auth_pin_screen_controller.h"
#include "domain/rights/application_rights.h"
#include "support/temp_profile.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

// The PIN screen's services as the terminal builds them, over the root view
// whose side drawer they open.
class ShellPinDrawerTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    // The offline synchronisation's pause runs on it: the clock's end lets
    // the pause of a screen closed under it finish with the case.
    Clock::install(clock);
    ServiceRegistry::instance().resetForTests();
    ApplicationRights::resetRights();
    AppLocalizations::instance().load(QStringLiteral("en"));
    run(SharedDB::instance().init());
    EmployeeUtils::instance().setEmployee(QStringLiteral("7"));
    root = std::make_unique<ShellRoot>();
    root->show();
    window = qobject_cast<QQuickWindow*>(root->window());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  void TearDown() override {
    screen.reset();
    root.reset();
    EmployeeUtils::instance().reset();
    ApplicationRights::resetRights();
    ServiceRegistry::instance().resetForTests();
    TempProfile::TearDown();
  }

  AuthPinScreenController& openPinScreen() {
    const PinScreenLinks links = pinScreenLinks(ServiceRegistry::instance(), root->router(), {});
    ScreenPorts& ports = ShellScreenPorts::of(ServiceRegistry::instance(), root->router());
    // A machine that has synchronised in this run: the screen asks for no
    // synchronisation of its own.
    AuthPinBloc::Services machine;
    machine.read = [](const QString& key) { return SharedDB::instance().read(key); };
    auto bloc = std::make_shared<AuthPinBloc>(std::move(machine));
    bloc->synchronisationStarted();
    screen = std::make_unique<AuthPinScreenController>(std::move(bloc), authPinPage(ports, links));
    return *screen;
  }
  void settle() {
    for (int i = 0; i < 5; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // The drawer's entries are a Repeater's delegates: only the visual tree holds them.
  static QQuickItem* pinDrawerItemUnder(QQuickItem* parent, const QString& name) {
    for (QQuickItem* child : parent->childItems()) {
      if (child->objectName() == name) return child;
      if (QQuickItem* found = pinDrawerItemUnder(child, name)) return found;
    }
    return nullptr;
  }
  QQuickItem* item(const char* name) const { return pinDrawerItemUnder(window->contentItem(), QString::fromLatin1(name)); }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::unique_ptr<ShellRoot> root;
  QQuickWindow* window = nullptr;
  std::unique_ptr<AuthPinScreenController> screen;
};

TEST_F(ShellPinDrawerTest, WithoutAStoredWorkModeThePinScreenOpensTheEmployeeDrawerWhoseEntriesNavigate) {
  run(SharedDB::instance().write(QStringLiteral("apid"), QStringLiteral("3")));
  run(SharedDB::instance().write(QStringLiteral("wpid"), QStringLiteral("4")));
  run(SharedDB::instance().write(QStringLiteral("lastNavigate7"), QStringLiteral("Unknown")));
  // An entry whose page has a screen and that needs no workplace of the
  // PIN machine, which this root view has none of.
  ApplicationRights::posInterfaceSettings.view = true;
  ApplicationRights::posInterfaceSettings.edit = true;
  ASSERT_FALSE(root->sideDrawer()->isOpen());

  run(openPinScreen().openLastWorkMode());
  settle();
  ASSERT_TRUE(root->sideDrawer()->isOpen());
  QQuickItem* entry = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (entry = item("settings")) != nullptr; }, 5'000));
  // Slid in over the page, not left off the window's edge.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return entry->isVisible() && entry->width() > 0 && entry->mapToScene(QPointF(0, 0)).x() >= 0; }, 5'000));

  const QPointF centre = entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2));
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return root->router().navigator().currentName() == QLatin1String("SettingsRoute"); }, 5'000));
  EXPECT_FALSE(root->sideDrawer()->isOpen());
  // The settings are no work mode: the stored one stays.
  settle();
  EXPECT_EQ(SharedDB::instance().read(QStringLiteral("lastNavigate7")), QStringLiteral("Unknown"));
}

TEST_F(ShellPinDrawerTest, WithoutSalesPointAndWorkplaceTheDrawerStaysShut) {
  run(openPinScreen().openLastWorkMode());
  settle();
  EXPECT_FALSE(root->sideDrawer()->isOpen());
}

// The open drawer dims the page beside it, and a tap there closes it.
TEST_F(ShellPinDrawerTest, TheOpenDrawerDimsThePageAndATapBesideItClosesIt) {
  run(SharedDB::instance().write(QStringLiteral("apid"), QStringLiteral("3")));
  run(SharedDB::instance().write(QStringLiteral("wpid"), QStringLiteral("4")));
  run(openPinScreen().openLastWorkMode());
  settle();
  ASSERT_TRUE(root->sideDrawer()->isOpen());
  QQuickItem* scrim = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (scrim = item("sideDrawerScrim")) != nullptr && scrim->isVisible() && scrim->opacity() > 0.9; },
      5'000));
  EXPECT_GT(scrim->property("color").value<QColor>().alpha(), 0) << "a scrim that dims";
  EXPECT_GE(scrim->width(), window->width() - 1);
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(window->width() - 20, window->height() / 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !root->sideDrawer()->isOpen(); }, 5'000));
}

// An access-PIN question that a drawer entry raises stands over the open
// drawer: its first tap answers it instead of closing the drawer beneath.
TEST_F(ShellPinDrawerTest, ADialogRaisedFromTheOpenDrawerTakesItsTaps) {
  run(SharedDB::instance().write(QStringLiteral("apid"), QStringLiteral("3")));
  run(SharedDB::instance().write(QStringLiteral("wpid"), QStringLiteral("4")));
  run(openPinScreen().openLastWorkMode());
  settle();
  ASSERT_TRUE(root->sideDrawer()->isOpen());
  int confirmed = 0;
  auto question = std::make_shared<KitConfirmDialog>(QStringLiteral("Rights"), QString(), QStringLiteral("OK"),
                                                     QStringLiteral("Cancel"), [&confirmed] { ++confirmed; });
  ASSERT_TRUE(root->dialogHost()->raise(question));
  QQuickItem* accept = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (accept = item("kitConfirmAccept")) != nullptr && accept->isVisible() && accept->width() > 0; },
      5'000));
  settle();
  const QPointF centre = accept->mapToScene(QPointF(accept->width() / 2, accept->height() / 2));
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !question->isOpen(); }, 2'000));
  EXPECT_EQ(confirmed, 1);
  EXPECT_TRUE(root->sideDrawer()->isOpen());
}

}  // namespace
