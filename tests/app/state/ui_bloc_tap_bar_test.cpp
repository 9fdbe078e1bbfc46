#include <QTest>

#include <gtest/gtest.h>

#include "app/state/ui_bloc.h"
#include "platform/window_mode/system_bars.h"

namespace {

// The PIN screen options as the interface state machine reads them.
class UIBlocTapBar : public ::testing::Test {
 protected:
  void read(std::optional<QString> options) {
    ui.setOptionsReader([options]() -> QCoro::Task<std::optional<QString>> { co_return options; });
    const size_t before = seen;
    ui.add(UITapBarChange{});
    QTest::qWaitFor([&] { return seen > before; }, 200);
  }

  UIBloc ui;
  size_t seen = 0;
  Subscription following = ui.onState([this](const UIState&) { ++seen; });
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
  EXPECT_EQ(ui.state().edition, AppInterface::quenda);
  EXPECT_EQ(ui.state().showTapBar, true);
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
