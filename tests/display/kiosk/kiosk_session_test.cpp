/*
 * Drives KioskMenuSelectedBloc through session time-out, language switch and settings loading, and
 * checks the states it emits and the services it calls. The fixture builds the bloc on services
 * that record into its own members, so a case acts by sending events or moving the clock and then
 * reads those records. Handling runs on the event loop, so a case has to let the loop settle
 * before it checks anything. The expiry table needs no fixture, because the decision is a static
 * function of state and flag.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include "core/async/next_emission.h"
#include "kiosk_engine_fixture.h"

namespace {

// The kiosk machine with a spy for its time-out dialog, which stays open
// until the case closes it, and a recorder for the language switch.
class KioskSessionTest : public KioskEngineTest {
 protected:
  void SetUp() override {
    KioskEngineTest::SetUp();
    // The subscription and the bloc from the base set-up go first. The services are moved into the
    // bloc when it is constructed, so the spies have to be in place before a new one is built.
    watching.cancel();
    bloc.reset();
    KioskMenuSelectedBloc::Services s = services();
    s.sessionTimeoutDialog = [this](std::shared_ptr<TerminalOperation>,
                                    std::optional<AOrder> unpaid) -> QCoro::Task<> {
      dialogs.push_back(std::move(unpaid));
      // Suspends here until dialogClosed fires, so to the bloc the dialog stays open for as long
      // as the case wants.
      co_await nextEmission(&dialogClosed, &QTimer::timeout);
    };
    s.navigatorMounted = [this] { return mounted; };
    s.setLocale = [this](QString locale) -> QCoro::Task<> {
      locales << locale;
      co_return;
    };
    bloc = std::make_unique<KioskMenuSelectedBloc>(std::move(s));
    watching = bloc->onState([this](const KioskMenuState& state) { states.push_back(state); });
    // A repeating timer at interval 0 would keep firing and close the next dialog as soon as it
    // opened.
    dialogClosed.setSingleShot(true);
  }
  void TearDown() override {
    // A case may end with a dialog still open; this lets its coroutine finish while the bloc and
    // the timer exist.
    closeDialog();
    KioskEngineTest::TearDown();
  }

  // The timer fires once the event loop runs, which settle() provides. With no dialog open, nobody
  // is waiting and the signal has no effect on later dialogs.
  void closeDialog() {
    dialogClosed.start(0);
    settle();
  }
  // Moves the session's time on and lets the ring be handled.
  void wait(qint64 ms) {
    clock->advance(ms);
    settle();
  }

  void row(const char* key, const char* value, const char* wp = "1") {
    put("c_base_config", {Json{{"id", key},
                               {"key_name", key},
                               {"key_value", value},
                               {"ap_id", "1"},
                               {"wp_id", wp},
                               {"dtedit", "2026-01-01 10:00:00"},
                               {"input_type", "text"},
                               {"name", key},
                               {"mark_deleted", "0"}}});
  }

  QTimer dialogClosed;
  // One entry per opening, so the size counts the dialogs; an entry is empty when no unpaid order
  // was handed over.
  std::vector<std::optional<AOrder>> dialogs;
  // Read anew on each navigatorMounted call, so a case can change it midway.
  bool mounted = true;
  QStringList locales;
};

TEST_F(KioskSessionTest, TheDialogOpensAfterTheTimeOutSinceTheLastRestart) {
  // The time-out is in seconds and the clock in milliseconds: "90" runs out after 90'000.
  KioskInterfaceSettings::apply(Json{{"session_timeout", "90"}});
  bloc->startSessionTimer();
  wait(89'000);
  EXPECT_TRUE(dialogs.empty());
  bloc->startSessionTimer();  // a tap at 89 s
  // Now 178 s after the first start but only 89 s after the restart; without the restart the
  // dialog would have opened at 90 s.
  wait(89'000);
  EXPECT_TRUE(dialogs.empty()) << "the restart postpones it by a whole time-out";
  wait(1'000);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_FALSE(dialogs.front()) << "no unpaid order outside a card failure";
  EXPECT_TRUE(bloc->isTimeoutDialogShown);
  EXPECT_FALSE(bloc->canShowTimeoutDialog);

  // While it is up, no second one; once it closes the timer runs again.
  wait(90'000);
  EXPECT_EQ(dialogs.size(), 1u);
  closeDialog();
  EXPECT_FALSE(bloc->isTimeoutDialogShown);
  EXPECT_TRUE(bloc->canShowTimeoutDialog);
  wait(90'000);
  EXPECT_EQ(dialogs.size(), 2u);
}

TEST_F(KioskSessionTest, AClosedDialogOnAGoneNavigatorLeavesTheTimerStopped) {
  KioskInterfaceSettings::apply(Json{{"session_timeout", "10"}});
  bloc->startSessionTimer();
  wait(10'000);
  ASSERT_EQ(dialogs.size(), 1u);
  // Has to change before the dialog closes, since the bloc's follow-up already runs inside
  // closeDialog().
  mounted = false;
  closeDialog();
  // Six time-outs long, so a restarted timer would have shown up as a second dialog.
  wait(60'000);
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(bloc->canShowTimeoutDialog);
}

TEST_F(KioskSessionTest, TheMicrophoneStopsTheTimer) {
  KioskInterfaceSettings::apply(Json{{"session_timeout", "10"}});
  bloc->startSessionTimer();
  bloc->add(AIStartVoiceListeningEvent{true, QStringLiteral("en")});
  // The event must be handled before the clock moves, or the timer could still be running when its
  // time comes.
  settle();
  wait(20'000);
  EXPECT_TRUE(dialogs.empty());
}

// What a timer that runs out does, by the state the machine is in.
TEST(KioskSessionExpiry, PaymentOnTheTerminalOnlyRestartsAndACardFailureHandsItsOrder) {
  using Expiry = KioskMenuSelectedBloc::SessionExpiry;
  AOrder failed;
  failed.dOrder.id = QStringLiteral("k1");
  // The state outranks the flag while a payment is pending: with canShow false, waiting for the
  // card still restarts the timer, whereas the menu does nothing.
  const struct {
    const char* name;
    KioskMenuState state;
    bool canShow;
    Expiry::Kind kind;
    bool unpaid;
  } cases[] = {
      {"waiting for the card", KioskWaitingForPaymentState{}, true, Expiry::restartTimer, false},
      {"waiting, dialog up", KioskWaitingForPaymentState{}, false, Expiry::restartTimer, false},
      {"card failed", KioskPaymentFailureByCardState{QStringLiteral("declined"), failed, 0}, true,
       Expiry::askCustomer, true},
      {"menu", KioskMenuInitialState{}, true, Expiry::askCustomer, false},
      {"dialog already up", KioskMenuInitialState{}, false, Expiry::nothing, false},
  };
  for (const auto& c : cases) {
    const Expiry expiry = KioskMenuSelectedBloc::sessionExpiryIn(c.state, c.canShow);
    EXPECT_EQ(expiry.kind, c.kind) << c.name;
    EXPECT_EQ(expiry.unpaid.has_value(), c.unpaid) << c.name;
    if (expiry.unpaid) EXPECT_EQ(expiry.unpaid->dOrder.id, QStringLiteral("k1"));
  }
}

TEST_F(KioskSessionTest, ALanguageSwitchSetsTheLocaleAndReEmitsTheLinesWithTheirSubtotal) {
  fullLoad();
  KioskItemSelectEvent select;
  select.item = *item("2002");
  select.addDirectly = true;
  send(select);
  const KioskItemSelectedState* before = last<KioskItemSelectedState>();
  ASSERT_TRUE(before);
  // Copied out so that the comparison doesn't depend on the pointer staying valid while send()
  // records further states.
  const double subtotal = before->subtotal;
  const size_t lines = before->tOrders.size();
  // Rules out an empty order, for which equal subtotals would prove nothing.
  ASSERT_GT(subtotal, 0);
  send(KioskLanguageChanged{QStringLiteral("es")});
  const KioskItemSelectedState* after = last<KioskItemSelectedState>();
  ASSERT_TRUE(after);
  EXPECT_DOUBLE_EQ(after->subtotal, subtotal);
  EXPECT_EQ(after->tOrders.size(), lines);
  EXPECT_EQ(locales, QStringList{QStringLiteral("es")});
  EXPECT_EQ(bloc->locale, QStringLiteral("es"));
}

TEST_F(KioskSessionTest, TheSettingsEventGivesTheCurrencyFormatAndTheAssistantsKey) {
  // Position "1" puts the symbol after the amount, "2" and "0" don't; with no symbol row, "$" is
  // shown.
  const struct {
    const char* position;
    const char* symbol;  // nullptr: no row
    bool after;
    const char* shown;
  } cases[] = {{"1", "€", true, "€"}, {"2", "€", false, "€"}, {"0", nullptr, false, "$"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    kioskOptions(Json{{"session_timeout", "90"}, {"divide_on_add", "1"}});
    row("currency.position", c.position, "0");
    if (c.symbol) row("currency.symbol", c.symbol, "0");
    row("interface.ai", R"({"api_key":"sk-kiosk"})");
    send(KioskGetSettingsEvent{});
    const KioskSettingsLoadedState* loaded = last<KioskSettingsLoadedState>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->isCurrencyAfter, c.after);
    EXPECT_EQ(loaded->currencySymbol, QString::fromUtf8(c.shown));
    EXPECT_EQ(bloc->aiApiKey, QStringLiteral("sk-kiosk"));
    EXPECT_EQ(KioskInterfaceSettings::sessionTimeout, 90);
    // Keeps the next case from passing on a state recorded in this one.
    states.clear();
  }
}

TEST_F(KioskSessionTest, WithoutKioskOptionsNothingIsEmittedButTheKeyIsSetAndMergingOnlyTurnsOff) {
  sql("DELETE FROM c_base_config");
  row("interface.ai", R"({"api_key":"sk-2"})");
  bloc->add(KioskGetSettingsEvent{});
  // No settings state will signal the end here, so the key itself is awaited; the settle() after
  // it gives a stray state time to arrive before the check.
  spinUntil([&] { return bloc->aiApiKey.has_value(); });
  settle();
  EXPECT_EQ(bloc->aiApiKey, QStringLiteral("sk-2"));
  EXPECT_FALSE(last<KioskSettingsLoadedState>());

  // Merging has to be on at the start, or the switch to off below would show nothing.
  ASSERT_TRUE(bloc->mergeSameItems);
  kioskOptions(Json{{"divide_on_add", "0"}});
  send(KioskGetSettingsEvent{});
  EXPECT_FALSE(bloc->mergeSameItems);
  // Same bloc as before, so the false left by "0" is still there, and "1" leaves it alone.
  kioskOptions(Json{{"divide_on_add", "1"}});
  send(KioskGetSettingsEvent{});
  EXPECT_FALSE(bloc->mergeSameItems) << "the settings never turn merging back on";
}

// A bad value in the row still lets the machine load what the rest says.
TEST_F(KioskSessionTest, ABadOptionDoesNotStopTheSettings) {
  kioskOptions(Json{{"font_index", "7"}, {"language_options", "0,x"}, {"session_timeout", "45"}});
  send(KioskGetSettingsEvent{});
  EXPECT_TRUE(last<KioskSettingsLoadedState>());
  // 45 differs from the 90 and 10 used by other cases, so a value left in the static settings
  // can't satisfy this.
  EXPECT_EQ(KioskInterfaceSettings::sessionTimeout, 45);
  EXPECT_EQ(KioskInterfaceSettings::fontIndex, 0);
}

}  // namespace
