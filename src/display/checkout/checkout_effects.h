#pragma once

#include <functional>

#include "domain/checkout/new_order_checkout_state.h"

class Navigator;

// The checkout engine's loading, error and closing effects, as every
// edition's checkout page follows them: the loading flag, the failure page
// over the checkout, and one way out when the engine closes the order. A
// page keeps one and hands it the listeners it does not handle itself.
class CheckoutEffects {
 public:
  struct Hooks {
    Navigator* navigator = nullptr;
    // The loading flag moved.
    std::function<void()> loadingChanged;
    // Leaves the page for a closed order; false when it cannot, so that a
    // later closing effect tries again.
    std::function<bool(const NewOrderCheckoutState&)> close;
  };

  explicit CheckoutEffects(Hooks hooks) : hooks_(std::move(hooks)) {}

  // Whether the engine's `state` is loading, as a page opening on it shows.
  void open(const NewOrderCheckoutState& state) {
    loading_ = state.listener == NewOrderCheckoutListener::showLoading;
  }
  // Follows `listener`; false when it is none of these effects.
  bool take(NewOrderCheckoutListener listener, const NewOrderCheckoutState& state);
  bool loading() const { return loading_; }

 private:
  void setLoading(bool loading);

  Hooks hooks_;
  bool loading_ = false;
  bool left_ = false;
};
