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
