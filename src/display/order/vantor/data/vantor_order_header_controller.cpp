/*
 * Keeps the head of an order panel in step with the order, the clients and the waiter picker, and
 * turns its buttons into dialogs, navigation and order events. Each loaded order state passes
 * through followOrder, which requests clients and employees when their key changes and then works
 * out the shown names again. Button actions change no order data here: they add events to the
 * blocs, and the result comes back as a new state. Callbacks and coroutines that use the
 * controller later hold a weak_ptr to alive_ and test it first, since a dialog or a PIN prompt can
 * outlast the page.
 */
#include "display/order/vantor/data/vantor_order_header_controller.h"

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/layout/velmar_ui_constants.h"
#include "display/order/employee_picker_bloc.h"
#include "display/order/order_actions_dialogs.h"
#include "display/order/order_clients_bloc.h"
#include "display/order/order_items_bloc.h"
#include "display/order/order_logging.h"
#include "display/order/vantor/data/vantor_calculator_dialog.h"
#include "display/order/vantor/data/vantor_order_data_rules.h"
#include "display/order/vantor/vantor_order_cubit.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/work_routes.h"
#include "domain/order/order_bloc.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

QString vantorHeaderText(const char16_t* key) {
  return AppLocalizations::instance().text(key);
}

}  // namespace

VantorOrderHeaderController::VantorOrderHeaderController(VantorOrderHeaderServices services, QObject* parent)
    : QObject(parent), s_(std::move(services)) {
  clientName_ = vantorHeaderText(u"vantorDataSetTabName");
  orderStates_ = s_.order->onState([this](const OrderState& state) {
    if (const OrderLoaded* loaded = state.as<OrderLoaded>()) followOrder(*loaded);
  });
  if (s_.clients.clients) {
    clientStates_ =
        s_.clients.clients->onState([this](const OrderClientsState& state) { followClients(state); });
  }
  if (s_.employeePicker) {
    pickerStates_ = s_.employeePicker->onState([this](const EmployeePickerState&) { showWaiter(); });
  }
  // Shows an order that was loaded before this controller existed, without waiting for the next
  // state.
  if (const OrderLoaded* state = loaded()) followOrder(*state);
  // The options property is CONSTANT, so its object has to be in place before QML reads it.
  if (s_.options) options_ = s_.options(this);
}

VantorOrderHeaderController::~VantorOrderHeaderController() {
  // The blocs are shared and can outlive this object, while the subscribed lambdas capture a bare
  // this; cancelling keeps them from running on a destroyed controller.
  orderStates_.cancel();
  clientStates_.cancel();
  pickerStates_.cancel();
}

// Null in every state but OrderLoaded. The pointer belongs to the engine's current state, so it is
// fetched again after a wait and not stored.
const OrderLoaded* VantorOrderHeaderController::loaded() const {
  return s_.order->state().as<OrderLoaded>();
}

QString VantorOrderHeaderController::tableName() const {
  const OrderLoaded* state = loaded();
  return state ? state->tableName : QString();
}

bool VantorOrderHeaderController::guestsShown() const {
  const OrderLoaded* state = loaded();
  return state && !state->seatLabels.isEmpty();
}

QString VantorOrderHeaderController::guestsText() const {
  const OrderLoaded* state = loaded();
  if (!state) return {};
  return AppLocalizations::instance().format(
      u"vantorDataGuests", {{QStringLiteral("count"), VantorOrderDataRules::guestCount(state->seatLabels)}});
}

QString VantorOrderHeaderController::diningText() const {
  const OrderLoaded* state = loaded();
  return state ? VantorOrderDataRules::diningOption(state->dOrder.order_type) : QString();
}

bool VantorOrderHeaderController::tablet() const {
  return VantorUiConstants::useTabletLayout(window_);
}
bool VantorOrderHeaderController::mobile() const {
  return VantorUiConstants::useMobileLayout(window_);
}

void VantorOrderHeaderController::setWindow(double width, double height) {
  const QSizeF window(width, height);
  // An unchanged size sends no signal, so the bindings on tablet and mobile are not evaluated
  // again for nothing.
  if (window == window_) return;
  window_ = window;
  emit layoutChanged();
}

void VantorOrderHeaderController::followOrder(const OrderLoaded& state) {
  const DOrder& header = state.dOrder;
  // The clients table is read again only for another order or client, not
  // at every change of a line.
  const QString clientsKey = header.id + QLatin1Char('\n') + header.clientid;
  // The line break in the key keeps the two ids apart: order "1" with client "23" and order "12"
  // with client "3" would otherwise both read "123". The key is an optional, so the first order
  // loads even if both ids are empty.
  if (s_.clients.clients && clientsLoadedFor_ != clientsKey) {
    clientsLoadedFor_ = clientsKey;
    s_.clients.clients->add(OrderClientsLoadClients{header.clientid, false});
  }
  if (s_.employeePicker && pickerLoadedFor_ != header.id) {
    pickerLoadedFor_ = header.id;
    s_.employeePicker->add(
        OrderEmployeePickerLoad{header.employeeid, header.order_type == DOrderType::tableService});
  }
  // Uses the clients at hand, which may still be those from before the request above;
  // followClients repeats this when the new list arrives.
  if (s_.clients.clients) showClientName(s_.clients.clients->state());
  showWaiter();
  emit orderChanged();
}

void VantorOrderHeaderController::showClientName(const OrderClientsState& state) {
  const OrderLoaded* order = loaded();
  QString name = vantorHeaderText(u"vantorDataSetTabName");
  // An order without a client, or whose client is not in the list, falls back to the "set tab
  // name" text.
  if (order && !order->dOrder.clientid.isEmpty()) {
    for (const SClient& client : state.clients) {
      if (client.id == order->dOrder.clientid) {
        name = client.name;
        break;
      }
    }
  }
  if (name != clientName_) {
    clientName_ = name;
    emit clientChanged();
  }
}

void VantorOrderHeaderController::followClients(const OrderClientsState& state) {
  showClientName(state);
  // Other changes of clients also reach applyChanges; without the flag each of them would save the
  // order. Clearing it before the events limits one created client to one save.
  if (!addingClient_ || state.status != OrderClientsBlocStatus::applyChanges) return;
  // The machine made the new client the order's client: the order is saved
  // without sending its lines and read again, which names the tab.
  addingClient_ = false;
  const OrderLoaded* order = loaded();
  if (!order) return;
  // A copy, so the save and the reload are built from the same header even if the first event
  // replaces the state.
  const DOrder header = order->dOrder;
  OrderEventSubmitted save;
  save.tableId = header.objectid;
  save.orderType = header.order_type;
  save.savingOrderWithoutSending = true;
  s_.order->add(std::move(save));
  OrderEventLoaded load;
  load.orderId = header.id;
  load.objectId = header.objectid;
  s_.order->add(std::move(load));
}

void VantorOrderHeaderController::showWaiter() {
  std::optional<QString> name;
  const OrderLoaded* order = loaded();
  // An order whose waiter is not offered shows no name: the signed-in
  // employee is not its waiter.
  if (order && s_.employeePicker) {
    name = VantorOrderDataRules::waiterName(s_.employeePicker->state().employees, order->dOrder.employeeid);
  }
  // Compares optionals: a waiter with an empty name still differs from no waiter, and waiterShown
  // stays true for him.
  if (name == waiterName_) return;
  waiterName_ = name;
  emit waiterChanged();
}

void VantorOrderHeaderController::raise(std::shared_ptr<KitOverlayDialog> dialog) {
  // Without a host, or when the host refuses, the dialog is dropped and a warning logged; the
  // user's action then has no effect.
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  if (!host || !host->raise(std::move(dialog)))
    qCWarning(lcDisplayOrder) << "no window for the Vantor header's dialog";
}

// --- leaving ---

void VantorOrderHeaderController::leave() {
  const OrderLoaded* state = loaded();
  // When no order is loaded there is nothing to lose, so leaving goes on without a question.
  if (state && VantorOrderDataRules::hasUnsavedLines(state->tabOrders)) {
    std::weak_ptr<bool> alive = alive_;
    raise(std::make_shared<KitConfirmDialog>(QString(), vantorHeaderText(u"vantorDataUnsaved"),
                                             vantorHeaderText(u"vantorDataDiscardExit"),
                                             vantorHeaderText(u"vantorDataStayHere"), [this, alive] {
                                               if (!alive.expired()) discardAndLeave();
                                             }));
    return;
  }
  s_.view->hideVantorItemModifier();
  goToMenuOrBack(true);
}

void VantorOrderHeaderController::discardAndLeave() {
  if (!mobile()) s_.view->hideVantorItemModifier();
  goToMenuOrBack(false);
}

void VantorOrderHeaderController::goToMenuOrBack(bool canPop) {
  Navigator* navigator = s_.navigator;
  if (!navigator) return;
  const int pages = s_.pageCount ? s_.pageCount() : 1;
  // The two ways out differ in when they go back. With 3 pages on the stack, a plain leave pops to
  // the page below, while a discard opens the menu, as leaveTo pops from 4 pages up. Without a
  // pageCount callback the count is 1, and both open the menu.
  const bool back =
      canPop ? pages > 1 : VantorOrderDataRules::leaveTo(pages) == VantorOrderDataRules::LeaveTo::back;
  if (back) {
    navigator->pop();
    return;
  }
  // The coroutine captures the navigator and the arguments but not this, because replacing the
  // page can destroy the controller while it runs.
  const VantorMenuEmployeeRouteArgs menu = VantorMenuEmployeeRouteArgs::withParts(true, false);
  spawnGuarded([navigator, menu]() -> QCoro::Task<> { co_await navigator->replace(routeTo(menu)); },
               lcDisplayOrder(), QStringLiteral("OrderDataHeader"), QStringLiteral("leave"));
}

// --- tab name, guests, dining option, waiter ---

void VantorOrderHeaderController::openTabName() {
  if (!loaded() || !s_.clients.clients || !s_.clients.editor || !s_.accessPin) return;
  // Naming the tab attaches a client: the same right as the options menu's change of client.
  spawnGuarded(
      [this, alive = std::weak_ptr<bool>(alive_), pin = s_.accessPin]() -> QCoro::Task<> {
        if (!co_await pin->showAccessToFeatureDialog(RightRefs{&ApplicationRights::posOrderChangeClient})) co_return;
        // The page may have closed during the PIN prompt, so alive is tested before loaded()
        // touches any member.
        if (!alive.expired() && loaded()) editTabName();
      },
      lcDisplayOrder(), QStringLiteral("OrderDataHeader"), QStringLiteral("tabName"));
}

void VantorOrderHeaderController::editTabName() {
  // Works on a copy and wraps its editor factory, so the stricter fields hold for this dialog
  // alone and s_.clients keeps its own setup for later use.
  OrderClientsViews views = s_.clients;
  views.editor = [base = s_.clients.editor] {
    ClientEditorSetup setup = base();
    // A tab is named by a client with a name and a phone at least.
    setup.required.name = true;
    setup.required.phone = true;
    setup.offersBirthday = false;
    setup.newTitleKey = QStringLiteral("vantorDataTabNameTitle");
    return setup;
  };
  std::weak_ptr<bool> alive = alive_;
  // The nullopt asks for a new client. The callback just raises the flag; followClients does the
  // saving once the clients machine reports applyChanges.
  openOrderClientEditor(views, std::nullopt, [this, alive](const SClient&, bool created) {
    if (created && !alive.expired()) addingClient_ = true;
  });
}

void VantorOrderHeaderController::openGuests() {
  if (!guestsShown()) return;
  std::weak_ptr<bool> alive = alive_;
  raise(std::make_shared<VantorCalculatorDialog>(
      vantorHeaderText(u"tableGuestsNumberVantor"),
      [this, alive](VantorCalculatorDialog& pad) {
        // The entry is read before the pad closes, and the pad closes even when the controller is
        // gone.
        const QString entered = pad.text();
        pad.close();
        if (!alive.expired()) confirmGuests(entered);
      },
      mobile()));
}

void VantorOrderHeaderController::confirmGuests(const QString& entered) {
  const OrderLoaded* state = loaded();
  if (!state) return;
  // The whole change is worked out from one state before the first event is added, so later states
  // cannot shift the indexes in it. An unreadable or unchanged count leaves both loops below with
  // nothing to do.
  const VantorOrderDataRules::GuestsChange change =
      VantorOrderDataRules::guestsChange(state->seatLabels, state->tabOrders, entered);
  if (change.noEmptySeats) {
    if (s_.snack) s_.snack(vantorHeaderText(u"vantorDataNoEmptySeats"), kNoEmptySeatsMs);
    return;
  }
  for (int i = 0; i < change.addTabs; ++i) s_.order->add(OrderEventTabAdded{});
  // The tabs come highest first: with indexes 4 and 3 to remove, dropping 4 leaves 3 on the same
  // seat. In the other order the second index would point past its seat.
  for (int tab : change.removeTabs) {
    s_.items->add(OrderItemsTabUpdated{tab});
    s_.order->add(OrderEventTabUpdated{tab});
    s_.order->add(OrderTabRemove{tab});
  }
}

void VantorOrderHeaderController::openDining() {
  const OrderLoaded* state = loaded();
  if (state && s_.openDiningOptions) s_.openDiningOptions(state->dOrder.order_type);
}

void VantorOrderHeaderController::openWaiter() {
  spawnGuarded(
      [this, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
        if (!alive.expired()) co_await changeWaiter();
      },
      lcDisplayOrder(), QStringLiteral("OrderDataHeader"), QStringLiteral("waiter"));
}

QCoro::Task<> VantorOrderHeaderController::changeWaiter() {
  if (!loaded() || !s_.accessPin || !s_.employeePicker) co_return;
  std::weak_ptr<bool> alive = alive_;
  const bool granted =
      co_await s_.accessPin->showAccessToFeatureDialog(RightRefs{&ApplicationRights::posOrderChangeEmployee});
  if (!granted || alive.expired()) co_return;
  // The order as the engine holds it once the PIN was typed.
  const OrderLoaded* state = loaded();
  if (!state) co_return;
  EmployeePickerSheet::Actions actions;
  // Both actions capture copies and not this, so the sheet can go on using them after the
  // controller is destroyed.
  actions.showError = [snack = s_.snack](const QString& text) {
    if (snack) snack(text, kSnackMs);
  };
  // Reloads the order the sheet was opened for, even if another one is loaded by then. The
  // reloaded state reaches followOrder, which shows the new waiter.
  actions.changed = [order = s_.order, header = state->dOrder] {
    OrderEventLoaded load;
    load.orderId = header.id;
    load.objectId = header.objectid;
    load.dOrderType = header.order_type;
    order->add(std::move(load));
  };
  raise(std::make_shared<EmployeePickerSheet>(s_.employeePicker, state->dOrder, false, std::move(actions)));
}
