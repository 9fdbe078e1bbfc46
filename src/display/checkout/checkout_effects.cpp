#include "display/checkout/checkout_effects.h"

#include "domain/navigation/custom_status_route.h"
#include "domain/navigation/navigator.h"

bool CheckoutEffects::take(NewOrderCheckoutListener listener, const NewOrderCheckoutState& state) {
  switch (listener) {
    case NewOrderCheckoutListener::showLoading:
      setLoading(true);
      return true;
    case NewOrderCheckoutListener::hideLoading:
      setLoading(false);
      return true;
    case NewOrderCheckoutListener::showError: {
      if (!hooks_.navigator) return true;
      CustomStatusRouteArgs status;
      status.status = CustomStatusType::failure;
      status.data = state.errorMessage.value_or(QString());
      hooks_.navigator->push(std::move(status));
      return true;
    }
    case NewOrderCheckoutListener::showClosing:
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
