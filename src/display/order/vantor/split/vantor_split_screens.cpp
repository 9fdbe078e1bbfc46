/*
 * Registers the split page's route and builds its controller with services that lead back to the
 * order page or on to the checkout. A split takes two paths: it waits on the checkout engine until
 * that engine has loaded the order, while the order engine is given a submit that navigates to the
 * checkout. The order's id is read before the page is popped and the order state again after it,
 * since leaving may change what the order engine holds.
 */
#include "display/order/vantor/split/vantor_split_screens.h"

#include "core/l10n/app_localizations.h"
#include "display/order/vantor/split/vantor_split_checks_controller.h"
#include "display/order/vantor/vantor_order_cubit.h"
#include "display/order/vantor/vantor_order_rules.h"
#include "display/screen_ports.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/screen_routes.h"
#include "domain/navigation/split_checks_routes.h"
#include "domain/order/order_bloc.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"

void vantorHandSplit(Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>& engine, const QString& orderId,
                     NewOrderCheckoutEvent split) {
  // Shared, because the listener must reach its own connection, which is assigned only after the
  // lambda has been made and copied into it.
  auto link = std::make_shared<QMetaObject::Connection>();
  auto pending = std::make_shared<NewOrderCheckoutEvent>(std::move(split));
  Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>* held = &engine;
  *link = QObject::connect(&engine, &BlocBase::stateChanged, &engine, [held, link, pending, orderId] {
    const NewOrderCheckoutState& state = held->state();
    // A load that failed has no order to split: the checkout shows why.
    if (state.listener == NewOrderCheckoutListener::showError) {
      QObject::disconnect(*link);
      return;
    }
    const bool loaded = state.builder == NewOrderCheckoutBuilder::loaded && state.aOrderReference &&
                        state.dOrder && state.dOrder->id == orderId;
    if (!loaded) return;
    // Disconnecting comes before the split is added: a state change caused by the split would
    // otherwise run this again and add an event already moved from.
    QObject::disconnect(*link);
    held->add(std::move(*pending));
  });
  // Sent only once the listener is connected, so that an answer given at once is not missed.
  engine.add(LoadEvent{orderId, false, false, false});
}

void registerVantorSplitScreens(ScreenRoutes& routes, ScreenPorts& ports, std::shared_ptr<bool> backToOrder) {
  routes.attach(screenRoute<SplitChecksRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Order/vantor/split/VantorSplitChecksScreen.qml", RecordRule::required, {},
      [&ports, backToOrder](const SplitChecksRouteArgs& args) {
        // The flag is true only while pop() runs, so whoever needs it has to read it within that
        // call.
        const auto leave = [&ports, backToOrder] {
          *backToOrder = true;
          ports.navigator().pop();
          // The way back may have led elsewhere: the next order page starts afresh.
          *backToOrder = false;
        };
        VantorSplitChecksServices s;
        s.view = std::make_shared<VantorOrderCubit>();
        s.dialogHost = darkDialogHost(ports.dialogHostLookup());
        s.leave = leave;
        s.toCheckout = [&ports, leave](NewOrderCheckoutEvent split) {
          // The page made on the way back opens the checkout once the
          // engine answers the submit.
          std::shared_ptr<OrderBloc> order = ports.machine<OrderBloc>();
          const OrderLoaded* held = order->state().as<OrderLoaded>();
          if (held) vantorHandSplit(*ports.machine<NewOrderCheckoutBloc>(), held->dOrder.id, std::move(split));
          leave();
          // The state is asked for anew, as `held` points into the one from before the pop. An
          // order without lines yields no submit, and the checkout is then not opened from here.
          const OrderLoaded* now = order->state().as<OrderLoaded>();
          if (!now) return;
          if (auto submit = VantorOrderRules::pay(*now, now->dOrder.objectid, now->dOrder.order_type))
            order->add(std::move(*submit));
        };
        s.notice = [host = darkDialogHost(ports.dialogHostLookup())](const QString& title, const QString& text) {
          if (KitDialogHost* shown = host ? host() : nullptr)
            shown->raise(std::make_shared<KitAlertDialog>(
                title, text, AppLocalizations::instance().text(u"orderListButtonsOk"), true));
        };
        return std::make_unique<VantorSplitChecksController>(std::move(s), args.state);
      }));
}
