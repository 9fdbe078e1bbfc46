/*
 * Drives one VelmarStatusBar, without drawing it, through the things that change what it shows:
 * window width, interface edition, ping readings, the clock and the language. Most inputs arrive
 * through process-wide singletons rather than through the bar, so the tests that change one put it
 * back before they end. The bar is built once and the inputs change afterwards, which shows that
 * it follows them instead of reading them at construction. The update link is tested in two steps,
 * first the address rules alone, then the bar together with the kiosk gate.
 */
#include <gtest/gtest.h>

#include "app/gui/address_opener.h"
#include "app/gui/interface_state.h"
#include "app/gui/velmar_status_bar.h"
#include "core/clock.h"
#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "core/status/status_notifier.h"
#include "core/status/upper_status_bar_notifications_stream.h"
#include "data/db/server_pinger.h"

namespace {

// Keeps each address instead of launching anything. It always reports success, so a false from
// openUpdate() must come from a check made before the opener was reached.
class RecordingAddressOpener : public AddressOpener {
 public:
  QStringList opened;
  bool open(const QString& address) override {
    opened << address;
    return true;
  }
};

TEST(VelmarStatusBarTest, BadgesShowInOrderAndConnectionBadgesWaitForTheInterfaceState) {
  struct Case {
    StatusBarBadgeInputs inputs;
    QStringList badges;
  };
  // The flags are positional: interface completed, connection bad, socket error, restart pending.
  // Keep that order when adding a row, as swapped booleans still compile.
  auto with = [](bool completed, bool connection, bool socket, bool restart, const char* update) {
    StatusBarBadgeInputs inputs;
    inputs.interfaceCompleted = completed;
    inputs.connectionBad = connection;
    inputs.socketError = socket;
    inputs.restartPending = restart;
    inputs.updateAddress = QString::fromUtf8(update);
    return inputs;
  };
  // The second and fourth rows differ only in the completed flag: with it all four badges show,
  // without it "connection" and "socket" drop out while "update" and "restart" keep their order.
  const Case cases[] = {
      {with(true, false, false, false, ""), {}},
      {with(true, true, true, true, "https://x/y"), {"connection", "socket", "update", "restart"}},
      {with(false, true, true, false, ""), {}},
      {with(false, true, true, true, "https://x/y"), {"update", "restart"}},
      {with(true, false, true, false, ""), {"socket"}},
  };
  for (const Case& c : cases) EXPECT_EQ(VelmarStatusBar::badgesFor(c.inputs), c.badges) << c.badges.join(',').toStdString();
}

TEST(VelmarStatusBarTest, WindowWidthDecidesTextsAndClock) {
  VelmarStatusBar bar(nullptr);
  struct Case {
    double width;
    bool compact;
    bool clock;
  };
  // The widths sit on both sides of two limits: 599 is compact and 600 is not, 374 hides the clock
  // and 375 shows it. At 375 both hold at once, compact texts with a clock.
  const Case cases[] = {{599, true, true}, {600, false, true}, {375, true, true}, {374, true, false}, {1920, false, true}};
  for (const Case& c : cases) {
    bar.setWidth(c.width);
    EXPECT_EQ(bar.compact(), c.compact) << c.width;
    EXPECT_EQ(bar.showClock(), c.clock) << c.width;
  }
}

// The brand on the bar is white, over a dark bar, in the editions drawn dark
// in colours of their own (Quenda, Tovel's black layout, Yorv) and takes the
// theme's text colour in the main one.
TEST(VelmarStatusBarTest, BrandIsWhiteOnlyOverTheEditionsOwnColours) {
  VelmarStatusBar bar(nullptr);
  InterfaceState& state = InterfaceState::instance();
  const std::pair<AppInterface, bool> cases[] = {{AppInterface::velmarpos, false},
                                                 {AppInterface::quenda, true},
                                                 {AppInterface::tovel, true},
                                                 {AppInterface::yorv, true}};
  for (const auto& [edition, white] : cases) {
    state.setEdition(edition);
    EXPECT_EQ(bar.brandWhite(), white) << static_cast<int>(edition);
  }
  // The edition lives in a singleton and the loop leaves it on the last case, so without this
  // reset later tests would start in that edition.
  state.resetForTests();
}

TEST(VelmarStatusBarTest, PingTextFollowsTheReadingsAndTheClockTicksEverySecond) {
  // One second before the full minute, so a single 1000 ms tick changes a text that shows no
  // seconds: 14:05:59 reads 02:05 PM, then 02:06 PM.
  auto clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 2), QTime(14, 5, 59)));
  Clock::install(clock);
  {
    VelmarStatusBar bar(nullptr);
    // Before the first reading the number is left out and the unit stays.
    EXPECT_EQ(bar.pingText(), " ms");
    Q_EMIT ServerPinger::instance().reading(PingerState{});  // a host that never answered
    EXPECT_EQ(bar.pingText(), "3000 ms");
    EXPECT_EQ(bar.clockText(), "02:05 PM");
    clock->advance(1000);
    EXPECT_EQ(bar.clockText(), "02:06 PM");
  }
  clock->advance(1000);  // a bar that is gone stops ticking
  Clock::install(nullptr);
}

// The clock speaks the terminal's language as soon as it is chosen.
TEST(VelmarStatusBarTest, TheClockFollowsTheLanguage) {
  auto clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 2), QTime(14, 5, 10)));
  Clock::install(clock);
  // English comes last to show that the bar also switches back. The Spanish text has a
  // non-breaking space inside "p. m.", so an ordinary space there would fail the comparison.
  const struct {
    const char* language;
    const char* shown;
  } cases[] = {{"es", "02:05 p.\u00a0m."}, {"zh", "02:05 下午"}, {"en", "02:05 PM"}};
  {
    VelmarStatusBar bar(nullptr);
    for (const auto& c : cases) {
      AppLocalizations::instance().load(QString::fromLatin1(c.language));
      EXPECT_EQ(bar.clockText(), QString::fromUtf8(c.shown)) << c.language;
    }
  }
  AppLocalizations::instance().load(QStringLiteral("en"));
  Clock::install(nullptr);
}

TEST(VelmarStatusBarTest, UpdateBadgeOpensOnlyHttpsAndNeverAfterTheKioskWasEntered) {
  // The gate is shared by the whole process. It is opened here and again at the end, because after
  // kioskEntered() later bars would refuse to open updates too.
  UpdateBadgeGate::resetForTests();
  struct Case {
    const char* address;
    bool opens;
  };
  const Case cases[] = {
      {"https://updates.velmar.example/pos/2.4.1", true},
      {"http://updates.velmar.example/pos/2.4.1", false},
      {"file:///usr/bin/xterm", false},
      {"javascript:alert(1)", false},
      {"https:///nohost", false},
      {"", false},
  };
  for (const Case& c : cases) {
    RecordingAddressOpener opener;
    EXPECT_EQ(AddressOpener::openUpdate(opener, QString::fromUtf8(c.address)), c.opens) << c.address;
    // The returned value alone is not enough: a refused address must not have reached the opener
    // either.
    EXPECT_EQ(opener.opened.size(), c.opens ? 1 : 0) << c.address;
  }

  auto opener = std::make_shared<RecordingAddressOpener>();
  VelmarStatusBar bar(opener);
  // openUpdate() on the bar takes no address; the one it opens comes from the interface state's
  // build version.
  InterfaceState::instance().setBuildVersion(QStringLiteral("https://updates.velmar.example/pos/2.4.1"));
  EXPECT_TRUE(bar.openUpdate());
  UpdateBadgeGate::kioskEntered();
  EXPECT_FALSE(bar.openUpdate());
  // Still one, so the second call was stopped before the opener and did not merely return false.
  EXPECT_EQ(opener->opened.size(), 1);
  UpdateBadgeGate::resetForTests();
  InterfaceState::instance().resetForTests();
}

}  // namespace
