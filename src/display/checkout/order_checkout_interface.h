#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/layout/edition/edition.h"
#include "data/models/order_aggregate.h"
#include "domain/checkout/checkout_shown.h"
#include "domain/checkout/new_order_checkout_events.h"
#include "domain/order/order_bloc_ports.h"
#include "domain/order/order_navigation.h"
#include "domain/order/split_check.h"

class CheckoutDialogs;
class Navigator;
class CheckoutTerminal;
struct NewOrderCheckoutState;
struct TerminalPaymentInfo;

// The taps every checkout layout shares, each turned into one request for
// the terminal payment flow, a route, or the checkout engine's close. Keeps
// no state of its own.
class OrderCheckoutInterface {
 public:
  struct Context {
    CheckoutTerminal* terminal = nullptr;
    CheckoutDialogs* dialogs = nullptr;
    Navigator* navigator = nullptr;
    // The sales point's cash ("cashid") and card ("slipid") payment types;
    // empty when it has none.
    QString cashId;
    QString slipId;
    Edition edition = mainEdition();
    // A price as the interface shows it, with its currency symbol.
    std::function<QString(double)> formatPrice;
    // Sends the checkout engine's close event.
    std::function<void()> close;
  };

  explicit OrderCheckoutInterface(Context context);

  // The actions of a checkout page over `engine`: the sales point's payment
  // types as `state` holds them, and the engine's close.
  using Engine = Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>;
  static OrderCheckoutInterface ofEngine(std::shared_ptr<Engine> engine, const NewOrderCheckoutState& state,
                                         Context context);

  struct CardTap {
    bool isPayHere = false;
    NavigateTo navigateTo = NavigateTo::tables;
    std::optional<SplitCheck> splitCheck;
  };
  void onCardTap(const AOrder& order, double amount, double dueAmount, const CardTap& options);
  // Completes once the request is handed over (after the change notice).
  // `part`: what of the cash due this payment is for (see PaymentRequests::Cash).
  QCoro::Task<> onCashTap(AOrder order, std::optional<SplitCheck> splitCheck, double tendered, double dueAmount,
                          double cashTotal, NavigateTo navigateTo = NavigateTo::tables,
                          std::optional<double> part = std::nullopt);
  void onVoidTap(const AOrder& order, NavigateTo navigateTo, const TOrderPriceType& payment,
                 std::optional<QString> note = std::nullopt, std::optional<SplitCheck> splitCheck = std::nullopt);
  void onAdjustTap(const AOrder& order, NavigateTo navigateTo, const TOrderPriceType& payment);
  void onRefundTap(const AOrder& order, NavigateTo navigateTo, const std::optional<SplitCheck>& splitCheck,
                   const TOrderPriceType& payment, double amount);
  void onCloseTap(const AOrder& order);
  // A payment of a type other than cash and card; it settles the check
  // only when `amount` covers `dueAmount`.
  void onOtherPaymentTap(const AOrder& order, const QString& paymentTypeId, double amount, double dueAmount,
                         const std::optional<SplitCheck>& splitCheck, NavigateTo navigateTo);

  static CheckoutShown::Subtotal getSubtotal(const NewOrderCheckoutState& state);
  static std::vector<CheckoutShown::ShownPayment> tOrderPriceTypesToShow(const NewOrderCheckoutState& state);

 private:
  void hand(const TerminalPaymentInfo& request, bool isPayHere);

  Context context_;
};
