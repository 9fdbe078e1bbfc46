/*
 * Runs the order menu's actions, each as a guarded coroutine started through spawn(). A flow first
 * looks at the loaded order, then waits for the access right, and hands its result to a port. The
 * order may change or the menu may go during that wait, so a flow tests its own weak copy of
 * alive_ before touching members again and reads the order anew. A missing access port ends a flow
 * just as a denied right does.
 */
#include "display/order/vantor/options/vantor_order_options.h"

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/order/order_actions_rules.h"
#include "display/order/order_logging.h"
#include "display/order/vantor/lines/vantor_modify_panel.h"
#include "display/order/vantor/lines/vantor_modify_rules.h"
#include "display/order/vantor/split/vantor_split_checks.h"
#include "display/order/vantor/vantor_order_cubit.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"

namespace {

QString vantorOptionsMenuText(const char16_t* key) {
  return AppLocalizations::instance().text(key);
}

// One sent or disabled line at any seat is enough; removeOrderFlow() refuses an order that has
// none.
bool vantorOptionsAnySaved(const OrderLoaded& state) {
  for (const auto& [tab, lines] : state.tabOrders)
    for (const TOrder& line : lines)
      if (VantorModifyRules::sentOrDisabled(line)) return true;
  return false;
}

}  // namespace

VantorOrderOptions::VantorOrderOptions(VantorOrderOptionsPorts ports, QObject* parent)
    : QObject(parent), p_(std::move(ports)) {
  // The callback holds a bare this; the destructor cancels the subscription for that reason.
  if (p_.onOrder) orderStates_ = p_.onOrder([this] { emit orderChanged(); });
}

VantorOrderOptions::~VantorOrderOptions() {
  orderStates_.cancel();
}

const OrderLoaded* VantorOrderOptions::loaded() const {
  return p_.loaded ? p_.loaded() : nullptr;
}

// Empty for no loaded order, no number or an empty number, so the label is not shown without a
// figure.
QString VantorOrderOptions::orderNumber() const {
  const OrderLoaded* state = loaded();
  if (!state || !state->dOrder.idout || state->dOrder.idout->isEmpty()) return {};
  return vantorOptionsMenuText(u"vantorOptionsOrderNumber") + *state->dOrder.idout;
}

// Takes the flow as a member pointer so the four actions share one start. The weak pointer is
// tested before this is used, since the coroutine may run after the menu is gone.
void VantorOrderOptions::spawn(QCoro::Task<> (VantorOrderOptions::*flow)(), const char* name) {
  spawnGuarded(
      [this, flow, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
        if (!alive.expired()) co_await (this->*flow)();
      },
      lcDisplayOrder(), QStringLiteral("OrderOptionsMenu"), QString::fromLatin1(name));
}

void VantorOrderOptions::split() {
  spawn(&VantorOrderOptions::splitFlow, "split");
}
void VantorOrderOptions::transfer() {
  spawn(&VantorOrderOptions::transferFlow, "transfer");
}
void VantorOrderOptions::changeCustomer() {
  spawn(&VantorOrderOptions::changeCustomerFlow, "customer");
}
void VantorOrderOptions::removeOrder() {
  spawn(&VantorOrderOptions::removeOrderFlow, "remove");
}

// An order without main lines is refused before the right is asked, so nobody enters a pin for
// nothing.
QCoro::Task<> VantorOrderOptions::splitFlow() {
  const OrderLoaded* state = loaded();
  if (!state) co_return;
  // The split page takes the lines of every seat.
  if (VantorSplitChecks::mainLines(*state).empty()) {
    if (p_.snack) p_.snack(vantorOptionsMenuText(u"vantorOptionsNoItems"), kNoItemsMs);
    co_return;
  }
  std::weak_ptr<bool> alive = alive_;
  if (!p_.accessPin ||
      !co_await p_.accessPin->showAccessToFeatureDialog({&ApplicationRights::posOrderChangeItemsSeats}))
    co_return;
  if (alive.expired()) co_return;
  // The order as it is once access was granted, not as it was tapped.
  if (const OrderLoaded* now = loaded(); now && p_.openSplit) p_.openSplit(*now);
}

// Refuses an order without lines, then one with unsaved changes, and only then asks the right.
// Payments are left to the moment a table is picked.
QCoro::Task<> VantorOrderOptions::transferFlow() {
  const OrderLoaded* state = loaded();
  if (!state) co_return;
  const QString title = vantorOptionsMenuText(u"vantorOptionsTransfer");
  if (!OrderActionsRules::hasLines(*state)) {
    if (p_.notice) p_.notice(title, vantorOptionsMenuText(u"tableServiceChangeTableEmpty"));
    co_return;
  }
  if (state->isChanged) {
    if (p_.notice) p_.notice(title, vantorOptionsMenuText(u"orderActionsSaveBeforeProcessing"));
    co_return;
  }
  std::weak_ptr<bool> alive = alive_;
  if (!p_.accessPin ||
      !co_await p_.accessPin->showAccessToFeatureDialog({&ApplicationRights::posOrderChangeTable}))
    co_return;
  // Both ports are needed: without move, a picked table would lead nowhere, so the tables are not
  // opened.
  if (alive.expired() || !p_.pickTable || !p_.move) co_return;
  // The tables page may outlive this menu (the order page is rebuilt on the
  // way back), so the answer keeps its own copies of what it needs.
  p_.pickTable([loadedNow = p_.loaded, snack = p_.snack, move = p_.move](const SObjectWithOrderId& table) {
    // Payments are read when the table comes back: one may have been made
    // while the tables were open.
    const OrderLoaded* now = loadedNow ? loadedNow() : nullptr;
    // The order may have been closed while the tables were open; then there is nothing to move.
    if (!now) return;
    if (OrderActionsRules::hasPayments(*now)) {
      const OrderActionsRules::Refusal refusal = OrderActionsRules::transferWithPayments();
      if (snack) snack(refusal.message, refusal.ms);
      return;
    }
    // Sends the header as it is when the table is picked, not as it was when the menu was tapped.
    move(MoveDOrderEvent{table, now->dOrder});
  });
}

QCoro::Task<> VantorOrderOptions::changeCustomerFlow() {
  if (!loaded()) co_return;
  std::weak_ptr<bool> alive = alive_;
  if (!p_.accessPin ||
      !co_await p_.accessPin->showAccessToFeatureDialog({&ApplicationRights::posOrderChangeClient}))
    co_return;
  if (alive.expired()) co_return;
  // Read after the wait, so the client list opens with the customer the order has now.
  const OrderLoaded* state = loaded();
  if (state && p_.openClients) p_.openClients(state->dOrder.clientid);
}

// The checks run from cheap to final: a saved line exists, the right is granted, nothing is
// unsaved, no price types are recorded, a reason is given. Each failure ends the flow before
// anything is sent.
QCoro::Task<> VantorOrderOptions::removeOrderFlow() {
  const OrderLoaded* state = loaded();
  if (!state) co_return;
  const QString title = vantorOptionsMenuText(u"orderListButtonsRemoveAll");
  if (!vantorOptionsAnySaved(*state)) {
    if (p_.notice) p_.notice(title, vantorOptionsMenuText(u"vantorOptionsRemoveNotSaved"));
    co_return;
  }
  std::weak_ptr<bool> alive = alive_;
  if (!p_.accessPin ||
      !co_await p_.accessPin->showAccessToFeatureDialog({&ApplicationRights::posOrderAllowRemoveAllItems}))
    co_return;
  if (alive.expired()) co_return;
  // The pointer taken before the wait may no longer be valid, so it is replaced, not reused.
  state = loaded();
  if (!state) co_return;
  if (state->isChanged) {
    if (p_.notice) p_.notice(title, vantorOptionsMenuText(u"vantorOptionsVoidNotSaved"));
    co_return;
  }
  // Any entry in tOrderPriceTypes blocks the removal, with a notice of its own.
  if (!state->tOrderPriceTypes.empty()) {
    if (p_.notice) p_.notice(title, vantorOptionsMenuText(u"orderOrderScreenActionsVoidAllRefund"));
    co_return;
  }
  if (!p_.prompts) co_return;
  const std::optional<QString> reason =
      co_await p_.prompts->voidReason(title, vantorOptionsMenuText(u"orderOrderScreenActionsVoidAllConfirm"),
                                      vantorOptionsMenuText(u"vantorOptionsRemoveItems"));
  // The dialog was a second wait, so everything is tested again. alive must come before loaded(),
  // which reads a member. No reason means no removal.
  if (!reason || alive.expired() || !loaded()) co_return;
  // The note goes out before the removal, while the order still has lines to carry it.
  if (p_.noteAllLines) p_.noteAllLines(*reason);
  if (p_.toOrder) p_.toOrder(OrderEventRemoveAll{*reason});
  // The item panel may be open on a line that was just removed.
  if (p_.view) p_.view->hideVantorItemModifier();
}
