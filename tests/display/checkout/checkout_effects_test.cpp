#include <gtest/gtest.h>

#include "display/checkout/checkout_effects.h"
#include "display/checkout/checkout_recorders.h"
#include "domain/navigation/custom_status_route.h"

namespace {

using Listener = NewOrderCheckoutListener;

struct EffectsRecorder {
  RecordingCheckoutNavigator navigator;
  int loadingChanges = 0;
  int closings = 0;
  // Whether the page can leave when the engine closes the order.
  bool canLeave = true;

  CheckoutEffects effects(Navigator* shown) {
    return CheckoutEffects({shown, [this] { ++loadingChanges; },
                            [this](const NewOrderCheckoutState&) {
                              ++closings;
                              return canLeave;
                            }});
  }
};

TEST(CheckoutEffectsTest, LoadingFlagMovesOnlyOnAChange) {
  EffectsRecorder r;
  CheckoutEffects effects = r.effects(&r.navigator);
  NewOrderCheckoutState state;
  for (Listener listener :
       {Listener::showLoading, Listener::showLoading, Listener::hideLoading, Listener::hideLoading}) {
    EXPECT_TRUE(effects.take(listener, state));
  }
  EXPECT_FALSE(effects.loading());
  EXPECT_EQ(r.loadingChanges, 2);

  // A page that opens on a load under way shows it without a change.
  state.listener = Listener::showLoading;
  effects.open(state);
  EXPECT_TRUE(effects.loading());
  EXPECT_EQ(r.loadingChanges, 2);
}

TEST(CheckoutEffectsTest, ErrorOpensTheFailurePageWithTheEnginesText) {
  EffectsRecorder r;
  CheckoutEffects effects = r.effects(&r.navigator);
  NewOrderCheckoutState state;
  state.errorMessage = QStringLiteral("The server refused the payment");
  EXPECT_TRUE(effects.take(Listener::showError, state));
  ASSERT_EQ(r.navigator.calls, QStringList{QStringLiteral("push CustomStatusRoute")});
  const auto& status = r.navigator.lastArgs<CustomStatusRouteArgs>();
  EXPECT_EQ(status.status, CustomStatusType::failure);
  EXPECT_EQ(status.data, QStringLiteral("The server refused the payment"));

  // Without a navigator the effect is taken and nothing opens.
  EffectsRecorder bare;
  CheckoutEffects alone = bare.effects(nullptr);
  EXPECT_TRUE(alone.take(Listener::showError, state));
  EXPECT_TRUE(bare.navigator.calls.isEmpty());
}

// A page that shows the failure itself gets it instead of the failure page,
// and keeps it as its status until the next load; a failure or a closing
// ends the loading, for the engine sends no hideLoading after them.
TEST(CheckoutEffectsTest, APageThatShowsTheFailureItselfKeepsItUntilTheNextLoad) {
  EffectsRecorder r;
  QStringList shown;
  CheckoutEffects effects(
      {&r.navigator, [&r] { ++r.loadingChanges; }, [](const NewOrderCheckoutState&) { return true; },
       [&shown](const NewOrderCheckoutState& failed) { shown << failed.errorMessage.value_or(QString()); }});
  NewOrderCheckoutState state;
  state.errorMessage = QStringLiteral("Order not found");
  struct Step {
    Listener listener;
    bool loading, failed;
  };
  for (const Step& step : {Step{Listener::showLoading, true, false}, Step{Listener::showError, false, true},
                           Step{Listener::none, false, true}, Step{Listener::showLoading, true, false},
                           Step{Listener::showClosing, false, false}}) {
    effects.take(step.listener, state);
    EXPECT_EQ(effects.loading(), step.loading) << static_cast<int>(step.listener);
    EXPECT_EQ(effects.failed(), step.failed) << static_cast<int>(step.listener);
  }
  EXPECT_EQ(shown, QStringList{"Order not found"});
  EXPECT_EQ(effects.failure(), "Order not found");
  EXPECT_TRUE(r.navigator.calls.isEmpty());

  // A page that opens on a failed load shows it as its status, without the
  // hook: the failure was shown before the page was there.
  state.listener = Listener::showError;
  state.errorMessage = QStringLiteral("No connection");
  CheckoutEffects opened({&r.navigator, [] {}, [](const NewOrderCheckoutState&) { return true; },
                          [&shown](const NewOrderCheckoutState&) { shown << QStringLiteral("again"); }});
  opened.open(state);
  EXPECT_TRUE(opened.failed());
  EXPECT_FALSE(opened.loading());
  EXPECT_EQ(opened.failure(), "No connection");
  EXPECT_EQ(shown.size(), 1);
}

TEST(CheckoutEffectsTest, ClosingLeavesOnceAndTriesAgainAfterARefusal) {
  EffectsRecorder r;
  CheckoutEffects effects = r.effects(&r.navigator);
  const NewOrderCheckoutState state;
  r.canLeave = false;
  EXPECT_TRUE(effects.take(Listener::showClosing, state));
  EXPECT_EQ(r.closings, 1);
  r.canLeave = true;
  EXPECT_TRUE(effects.take(Listener::showClosing, state));
  EXPECT_TRUE(effects.take(Listener::showClosing, state));
  EXPECT_EQ(r.closings, 2);
}

TEST(CheckoutEffectsTest, LeavesThePagesOwnListenersToIt) {
  EffectsRecorder r;
  CheckoutEffects effects = r.effects(&r.navigator);
  const NewOrderCheckoutState state;
  for (Listener listener : {Listener::none, Listener::showRestriction, Listener::showDiscountRestriction,
                            Listener::showCompRestriction, Listener::showRemoveRestriction}) {
    EXPECT_FALSE(effects.take(listener, state)) << static_cast<int>(listener);
  }
  EXPECT_EQ(r.loadingChanges + r.closings, 0);
  EXPECT_TRUE(r.navigator.calls.isEmpty());
}

}  // namespace
