#include <QTest>

#include <gtest/gtest.h>

#include "app/gui/interface_state.h"
#include "domain/settings/ui_bloc.h"
#include "platform/window_mode/system_bars.h"
#include "support/wait_bound.h"

namespace {

// The PIN screen options as the interface state machine reads them.
class UIBlocTapBar : public ::testing::Test {
 protected:
  static UIBloc::Services optionsOf(std::optional<QString>* options) {
    UIBloc::Services services;
    services.workplaceSetting = [options](QString key) -> QCoro::Task<std::optional<CBaseConfig>> {
      if (!*options || key != QLatin1String("interface.pinScreen")) co_return std::nullopt;
      CBaseConfig row;
      row.keyName = key;
      row.keyValue = **options;
      co_return row;
    };
    return services;
  }

  void read(std::optional<QString> options, std::source_location where = std::source_location::current()) {
    options_ = std::move(options);
    ui.add(UITapBarChange{});
    // The read has ended whether or not it changed what the window shows:
    // an unreadable option emits nothing.
    waitUntilHolds([&] { return ui.isIdle(); }, where);
  }

  std::optional<QString> options_;
  UIBloc ui{optionsOf(&options_)};
};

TEST_F(UIBlocTapBar, OnlyAOneKeepsTheSystemBars) {
  EXPECT_FALSE(ui.state().showTapBar);  // nothing read yet: the window stays as it is
  struct Case {
    const char* name;
    std::optional<QString> options;
    bool shown;
  };
  const Case cases[] = {
      {"bars kept", QStringLiteral(R"({"image_url": "no_image", "show_tap_bar": "1"})"), true},
      {"zero", QStringLiteral(R"({"image_url": "no_image", "show_tap_bar": "0"})"), false},
      {"bars kept again", QStringLiteral(R"({"show_tap_bar": "1"})"), true},
      {"field missing", QStringLiteral(R"({"image_url": "no_image"})"), false},
      {"bars kept once more", QStringLiteral(R"({"show_tap_bar": "1"})"), true},
      {"no setting", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    read(c.options);
    ASSERT_TRUE(ui.state().showTapBar);
    EXPECT_EQ(*ui.state().showTapBar, c.shown);
  }
}

TEST_F(UIBlocTapBar, AnUnreadableOptionLeavesTheWindowAsItIs) {
  read(QStringLiteral(R"({"show_tap_bar": "1"})"));
  ASSERT_EQ(ui.state().showTapBar, true);
  for (const char* bad : {"not json", R"(["show_tap_bar"])", R"({"show_tap_bar": 1})"}) {
    SCOPED_TRACE(bad);
    read(QString::fromLatin1(bad));
    QTest::qWait(20);
    EXPECT_EQ(ui.state().showTapBar, true);
  }
  // A later load of the edition keeps what was read.
  ui.add(UIEventLoaded{QStringLiteral("1"), AppBrightness::light, true});
  QTest::qWait(20);
  EXPECT_EQ(ui.state().modeInterface, AppInterface::quenda);
  EXPECT_EQ(ui.state().showTapBar, true);
}

// What the root view reads follows the interface machine: the newer build's
// address reaches the status bar, and a failed read keeps the loaded theme.
TEST(InterfaceStateFollowing, TheNewerBuildReachesTheStatusBarAndAFailureKeepsTheLoadedTheme) {
  InterfaceState& shown = InterfaceState::instance();
  shown.resetForTests();
  UIBloc::Services services;
  std::optional<QString> answer = QStringLiteral("https://updates.example/velmar.exe");
  services.newerBuild = [&answer]() -> QCoro::Task<std::optional<QString>> {
    co_return std::optional<QString>(answer);
  };
  bool failing = false;
  services.workplaceSetting = [&failing](QString) -> QCoro::Task<std::optional<CBaseConfig>> {
    if (failing) throw std::runtime_error("database is locked");
    co_return std::nullopt;
  };
  UIBloc ui(std::move(services));
  Subscription following = ui.onState([&shown](const UIState& state) { shown.follow(state); });
  ui.add(UIEventLoaded{QStringLiteral("1"), AppBrightness::dark, true});
  QTest::qWait(5);
  EXPECT_TRUE(shown.completed());
  EXPECT_EQ(shown.edition(), AppInterface::quenda);
  EXPECT_FALSE(shown.light());
  ui.add(UIUpdateBuildVersion{});
  QTest::qWait(5);
  EXPECT_EQ(shown.buildVersion(), "https://updates.example/velmar.exe");
  answer.reset();
  failing = true;
  ui.add(UIUpdateBuildVersion{});
  QTest::qWait(5);
  EXPECT_EQ(ui.state().status, UIBlocStatus::failure);
  EXPECT_TRUE(shown.completed());
  EXPECT_EQ(shown.buildVersion(), "https://updates.example/velmar.exe");
  ui.add(UIEventLoaded{QStringLiteral("0"), std::nullopt, false});
  QTest::qWait(5);
  EXPECT_EQ(shown.edition(), AppInterface::velmarpos);
  EXPECT_TRUE(shown.completed());
  shown.resetForTests();
}

// A window as the layer reaches it: its visibility and the two slots.
class TapBarTestWindow : public QObject {
  Q_OBJECT
  Q_PROPERTY(int visibility MEMBER visibility)

 public:
  int visibility = 2;  // windowed
  QStringList calls;

 public slots:
  void showFullScreen() {
    calls << QStringLiteral("full");
    visibility = 5;
  }
  void showNormal() {
    calls << QStringLiteral("normal");
    visibility = 2;
  }
};

TEST(SystemBarsLayer, HiddenBarsRunTheWindowFullScreenAndShownOnesWindowed) {
  TapBarTestWindow window;
  SystemBars::apply(&window, false);
  SystemBars::apply(&window, false);
  SystemBars::apply(&window, true);
  SystemBars::apply(&window, true);
  EXPECT_EQ(window.calls, QStringList({"full", "normal"}));
  SystemBars::apply(nullptr, false);
  QObject plain;
  SystemBars::apply(&plain, false);  // not a window: nothing happens
}

}  // namespace

#include "ui_bloc_tap_bar_test.moc"
