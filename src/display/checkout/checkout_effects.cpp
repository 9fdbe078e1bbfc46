#include "display/checkout/checkout_effects.h"

#include "domain/navigation/custom_status_route.h"
#include "domain/navigation/navigator.h"

void CheckoutEffects::open(const NewOrderCheckoutState& state) {
  loading_ = state.listener == NewOrderCheckoutListener::showLoading;
  failed_ = state.listener == NewOrderCheckoutListener::showError;
  failure_ = failed_ ? state.errorMessage.value_or(QString()) : QString();
}

bool CheckoutEffects::take(NewOrderCheckoutListener listener, const NewOrderCheckoutState& state) {
  switch (listener) {
    case NewOrderCheckoutListener::showLoading:
      failed_ = false;
      if (awaiting_) begun_ = true;
      setLoading(true);
      return true;
    case NewOrderCheckoutListener::hideLoading:
      failed_ = false;
      if (begun_) awaiting_ = false;
      setLoading(false);
      return true;
    case NewOrderCheckoutListener::showError: {
      failed_ = true;
      failure_ = state.errorMessage.value_or(QString());
      // A failed operation is over: the engine sends no hideLoading after
      // it, and a page left loading would stay covered.
      setLoading(false);
      if (hooks_.failed) {
        hooks_.failed(state);
        return true;
      }
      if (!hooks_.navigator) return true;
      CustomStatusRouteArgs status;
      status.status = CustomStatusType::failure;
      status.data = state.errorMessage.value_or(QString());
      hooks_.navigator->push(std::move(status));
      return true;
    }
    case NewOrderCheckoutListener::showClosing:
      // The load that closed the order ends its progress as well.
      failed_ = false;
      if (begun_) awaiting_ = false;
      setLoading(false);
      // Set before leaving: the way out may bring the engine's next state
      // back here before it returns.
      if (left_) return true;
      left_ = true;
      if (!hooks_.close || !hooks_.close(state)) left_ = false;
      return true;
    default:
      return false;
  }
}

void CheckoutEffects::setLoading(bool loading) {
  if (loading_ == loading) return;
  loading_ = loading;
  if (hooks_.loadingChanged) hooks_.loadingChanged();
}
