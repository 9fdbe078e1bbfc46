#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/gui/shell_root.h"
#include "app/registry/service_registry.h"
#include "app/router/app_router.h"
#include "app/state/bloc_utils.h"
#include "core/l10n/app_localizations.h"
#include "data/sources/remote/session_reset.h"
#include "display/settings/settings_screen_controller.h"
#include "domain/navigation/work_routes.h"
#include "domain/rights/application_rights.h"
#include "domain/usecases/sync/sync_table.h"
#include "support/registered_terminal.h"

namespace {

// The settings frame as the terminal builds it, in the root view over the
// registered services of the demo terminal: every section it lists must
// come up with a page that shows something. A page its loader cannot build
// (a bound component made outside its context, a missing type) leaves the
// frame blank without failing anything else.
class SettingsFramePagesTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    BlocUtils::resetForTests();
    SessionReset::instance().resetForTests();
    AppLocalizations::instance().load(QStringLiteral("en"));
    for (ApplicationRightModel* right : ApplicationRights::values()) right->view = right->edit = true;
    // The frame finds this device's workplace in the local table.
    run(sl<SyncTable>()->handle(QStringLiteral("t_workplace")));
    root = std::make_unique<ShellRoot>();
    root->show();
    window = qobject_cast<QQuickWindow*>(root->window());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  void TearDown() override {
    root.reset();
    ApplicationRights::resetRights();
    BlocUtils::resetForTests();
    SessionReset::instance().resetForTests();
    RegisteredTerminal::TearDown();
  }

  QQuickItem* find(const QString& name) const {
    std::function<QQuickItem*(QQuickItem*)> under = [&](QQuickItem* parent) -> QQuickItem* {
      for (QQuickItem* child : parent->childItems()) {
        if (child->objectName() == name) return child;
        if (QQuickItem* found = under(child)) return found;
      }
      return nullptr;
    };
    return under(window->contentItem());
  }

  // Some item of the page is shown with a size of its own.
  static bool showsSomething(QQuickItem* page) {
    for (QQuickItem* child : page->childItems()) {
      if (!child->isVisible()) continue;
      if (child->width() > 0 && child->height() > 0 && (child->flags() & QQuickItem::ItemHasContents)) return true;
      if (showsSomething(child)) return true;
    }
    return false;
  }

  std::unique_ptr<ShellRoot> root;
  QQuickWindow* window = nullptr;
};

TEST_F(SettingsFramePagesTest, EverySectionTheFrameListsComesUpWithAPageThatShowsSomething) {
  ASSERT_TRUE(run(root->router().navigator().open(routeTo(SettingsRouteArgs{}))));
  QQuickItem* appBar = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (appBar = find(QStringLiteral("settingsAppBar"))) != nullptr; }, 5'000));
  auto* frame =
      qobject_cast<SettingsScreenController*>(appBar->parentItem()->property("controller").value<QObject*>());
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame->hasWorkplace(); }, 10'000)) << frame->pickerError().toStdString();

  const int sections = frame->sections()->rowCount();
  EXPECT_GE(sections, 4);
  for (int i = 0; i < sections; ++i) {
    QAbstractItemModel& list = *frame->sections();
    const QString name = list.index(i, 0).data(list.roleNames().key("name")).toString();
    SCOPED_TRACE(name.toStdString());
    frame->chooseSection(i);
    QQuickItem* loader = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          clock->advance(250);
          return frame->sectionIndex() == i && !frame->pageLoading();
        },
        10'000));
    if (frame->pageSource().isEmpty()) {
      // A section whose page is not built yet shows none, not the page of
      // the section before it.
      loader = find(QStringLiteral("settingsPage"));
      EXPECT_TRUE(!loader || !loader->property("item").value<QQuickItem*>() || !loader->isVisible());
      continue;
    }
    QQuickItem* page = nullptr;
    const bool built = QTest::qWaitFor(
        [&] {
          // A section's load pauses on the clock after its pull.
          clock->advance(250);
          loader = find(QStringLiteral("settingsPage"));
          page = loader ? loader->property("item").value<QQuickItem*>() : nullptr;
          return page && loader->property("source").toUrl() == frame->pageSource() && loader->isVisible();
        },
        10'000);
    ASSERT_TRUE(built) << "no page for " << frame->pageSource().toString().toStdString();
    EXPECT_GT(page->width(), 0);
    EXPECT_GT(page->height(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsSomething(page); }, 10'000)) << "blank page";
  }
}

}  // namespace
