#pragma once

#include <functional>

#include "domain/checkout/new_order_checkout_state.h"

class Navigator;

// The checkout engine's loading, error and closing effects, as every
// edition's checkout page follows them: the loading flag, the failure (the
// failure page over the checkout, or the page's own place for it), and one
// way out when the engine closes the order. A page keeps one and hands it
// every listener first, handling only those it answers false for.
class CheckoutEffects {
 public:
  struct Hooks {
    Navigator* navigator = nullptr;
    // The loading flag moved.
    std::function<void()> loadingChanged;
    // Leaves the page for a closed order; false when it cannot, so that a
    // later closing effect tries again.
    std::function<bool(const NewOrderCheckoutState&)> close;
    // Shows the engine's failure on the page itself (over a loaded check, or
    // as the page's status by failed()); unset: the failure page is pushed
    // over the checkout.
    std::function<void(const NewOrderCheckoutState&)> failed = {};
  };

  explicit CheckoutEffects(Hooks hooks) : hooks_(std::move(hooks)) {}

  // What the engine's `state` shows a page that opens on it: a load under
  // way, or a failure (taken as the page's status, never raised again).
  void open(const NewOrderCheckoutState& state);
  // Follows `listener`; false when it is none of these effects.
  bool take(NewOrderCheckoutListener listener, const NewOrderCheckoutState& state);
  bool loading() const { return loading_; }
  // From now on, a page waits for the answer of a load (the one under way or
  // the next one): until it comes, the engine's states may still be those of
  // the order before an edit elsewhere.
  void awaitLoad() {
    awaiting_ = true;
    begun_ = loading_;
  }
  bool awaitingLoad() const { return awaiting_; }
  // The last of these effects was a failure, with its text: a page without
  // a check to show shows its failure page until the next load.
  bool failed() const { return failed_; }
  const QString& failure() const { return failure_; }

 private:
  void setLoading(bool loading);

  Hooks hooks_;
  bool loading_ = false;
  bool failed_ = false;
  QString failure_;
  bool left_ = false;
  bool awaiting_ = false;
  bool begun_ = false;
};
