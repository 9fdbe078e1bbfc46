#include <gtest/gtest.h>

#include <QQuickItem>

#include <any>
#include <vector>

#include "../screen_window.h"
#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_recorders.h"
#include "display/settings/hardware/hardware_settings_logs_controller.h"
#include "display/settings/settings_screens.h"

namespace {

class CollectedSettingsRoutes : public ScreenRoutes {
 public:
  void add(ScreenRoute route) override { rows.push_back(std::move(route)); }
  const ScreenRoute* named(const char* name) const {
    for (const ScreenRoute& row : rows)
      if (row.name == QLatin1String(name)) return &row;
    return nullptr;
  }
  std::vector<ScreenRoute> rows;
};

// The hardware logs page has a screen of its own with the way back, so that
// the path never ends on a page without one.
TEST(HardwareSettingsLogsTest, ThePageListsTheHardwareStatesEntriesUnderLogsAndLeadsBack) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  RecordingCheckoutNavigator navigator;
  SettingsFeatureServices services;
  services.hardwareLogs = [&navigator] {
    return std::make_unique<HardwareSettingsLogsController>(
        QStringList{QStringLiteral("printer 192.168.1.51 found"), QStringLiteral("card terminal paired")},
        navigator);
  };
  CollectedSettingsRoutes routes;
  registerSettingsScreens(routes, services);
  const ScreenRoute* row = routes.named("HardwareSettingsLogsRoute");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->path, QStringLiteral("/settings/hardware-logs"));
  EXPECT_TRUE(row->rights.empty());

  std::unique_ptr<QObject> controller = row->controller(std::any());
  ScreenWindow window(row->screen.toLatin1().constData(), controller.get(), QSize(800, 600));
  ASSERT_TRUE(window.loaded());
  EXPECT_EQ(window.text(QStringLiteral("appBarTitle")), QStringLiteral("Logs"));
  EXPECT_EQ(window.item(QStringLiteral("hardwareLogsList"))->property("count").toInt(), 2);
  ASSERT_TRUE(window.tap(QStringLiteral("appBarBack")));
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("pop")});

  // Without a hardware page there is nothing to list, and still a way back.
  HardwareSettingsLogsController empty(QStringList{}, navigator);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
