/*
 * Turns the discount panel's choices into events for the order and checkout engines. The target
 * and the panel's visibility live in the view cubit: the apply methods write the target there, and
 * it comes back through followView(). refresh() rebuilds the preset tiles from the port, and a
 * picked tile is remembered by its id. On Done, confirm() takes a snapshot of the choices, lets
 * VantorDiscountRules::done() turn it into a plan, asks the discount right if the plan has steps,
 * sends them in order and closes the panel.
 */
#include "display/order/order_discount_presets.h"
#include "display/order/vantor/options/vantor_discount_component.h"

#include <algorithm>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/order/order_logging.h"
#include "display/order/vantor/lines/vantor_modify_rules.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"

namespace VantorDiscountRules {

// Calls no port, so a refusal costs nothing: confirm() shows its text and leaves the panel open
// with the choice intact. A plan with neither refusal nor steps is valid too and just closes the
// panel.
Plan done(const Input& input) {
  Plan plan;
  // A preset whose figure is no number would take 0 off as if it worked.
  if (input.preset && !OrderDiscountPresets::readValue(*input.preset)) {
    qCWarning(lcDisplayOrder()).noquote() << "discount preset" << input.preset->id << input.preset->name
                                          << "refused: its value" << OrderDiscountPresets::valueText(*input.preset)
                                          << "is no number";
    plan.refusal = QStringLiteral("vantorDiscountNotANumber");
    return plan;
  }
  if (input.toItems && !input.selected.empty()) {
    if (!input.preset) {
      plan.refusal = QStringLiteral("vantorDiscountChoosePreset");
      return plan;
    }
    // The update built below names no lines, so the lines are selected in the checkout first.
    // Three selected lines give four steps: three selections, then one update.
    for (const TOrder& line : input.selected)
      plan.steps.emplace_back(NewOrderCheckoutEvent{SelectTOrderEvent{line.id}});
    UpdateDiscountForTOrdersEvent update;
    // A preset fills either the sum or the percentage of the update, not both.
    if (OrderDiscountPresets::takesSum(*input.preset))
      update.sum = OrderDiscountPresets::valueOf(*input.preset);
    else
      update.percent = OrderDiscountPresets::valueOf(*input.preset);
    update.reason = input.preset->name;
    update.discountId = input.preset->id;
    plan.steps.emplace_back(NewOrderCheckoutEvent{std::move(update)});
    plan.clearSelection = true;
    return plan;
  }
  if (!input.toItems) {
    bool ok = false;
    const double typed = input.typed.trimmed().toDouble(&ok);
    if (ok && typed > 0) {
      plan.steps.emplace_back(OrderEvent{EventDOrderDiscountAdded{
          typed, input.cash ? DiscountType::cash : DiscountType::percent, QString()}});
    }
  }
  // Not an alternative to the typed discount: with 5 typed for the check and a preset chosen, the
  // plan holds two events, the typed one first.
  if (input.preset) {
    plan.steps.emplace_back(OrderEvent{EventDOrderDiscountAdded{OrderDiscountPresets::valueOf(*input.preset),
                                                                OrderDiscountPresets::typeOf(*input.preset),
                                                                input.preset->name}});
  }
  return plan;
}

}  // namespace VantorDiscountRules

// A missing view is replaced by a cubit of its own, so the other methods use p_.view without a
// null test. The last showing state is read after subscribing, so a component made while the
// discount is already showing still comes up.
VantorDiscountComponent::VantorDiscountComponent(VantorDiscountPorts ports, QObject* parent)
    : QObject(parent), p_(std::move(ports)) {
  if (!p_.view) p_.view = std::make_shared<VantorOrderCubit>();
  viewStates_ = p_.view->onState([this](const VantorOrderState& state) { followView(state); });
  if (p_.onPresets) presetStates_ = p_.onPresets([this] { refresh(); });
  refresh();
  if (const auto* shown = std::get_if<VantorOrderStates::ShowingDiscountState>(&p_.view->lastShowing())) {
    if (shown->show) comeUp();
  }
}

// Both callbacks hold a bare this, so they are cancelled before the members go.
VantorDiscountComponent::~VantorDiscountComponent() {
  viewStates_.cancel();
  presetStates_.cancel();
}

void VantorDiscountComponent::followView(const VantorOrderState& state) {
  if (const auto* shown = std::get_if<VantorOrderStates::ShowingDiscountState>(&state)) {
    if (shown->show) {
      comeUp();
    } else {
      // The choice goes with the component, so a later Done cannot apply it again.
      chosenId_.reset();
      refresh();
    }
    return;
  }
  // The target is read back from the cubit, where 1 stands for the lines and 0 for the check.
  if (std::holds_alternative<VantorOrderStates::UpdateSelectedDiscountState>(state)) {
    toItems_ = p_.view->selectedDiscountType() == 1;
    emit choiceChanged();
  }
}

// Starts a fresh entry but keeps the target the cubit holds. An order without an id has no
// checkout to load. The tiles are drawn at once from the presets known now; onPresets redraws them
// when others arrive.
void VantorDiscountComponent::comeUp() {
  cash_ = false;
  chosenId_.reset();
  toItems_ = p_.view->selectedDiscountType() == 1;
  ++fieldGeneration_;
  const QString orderId = p_.orderId ? p_.orderId() : QString();
  if (!orderId.isEmpty() && p_.loadCheckout) p_.loadCheckout(orderId);
  refresh();
}

void VantorDiscountComponent::refresh() {
  shown_ = p_.presets ? p_.presets() : std::vector<SDiscount>{};
  std::vector<VantorModifyTileRow> rows;
  // Labels and presets share one index, so discountTiles() must not return more labels than shown_
  // has entries. pickPreset() relies on the same order.
  const QStringList labels = VantorModifyRules::discountTiles(shown_);
  for (int i = 0; i < labels.size(); ++i)
    rows.push_back({labels[i], chosenId_ && shown_[i].id == *chosenId_});
  presets_.updateRecords(std::move(rows));
  emit choiceChanged();
}

void VantorDiscountComponent::applyToCheck() {
  p_.view->updateSelectedDiscountType(0);
}

void VantorDiscountComponent::applyToItems() {
  p_.view->updateSelectedDiscountType(1);
}

void VantorDiscountComponent::pickPreset(int index) {
  if (index < 0 || index >= static_cast<int>(shown_.size())) return;
  chosenId_ = shown_[index].id;
  p_.view->updateSelectedDiscount(index);
  refresh();
}

void VantorDiscountComponent::setCash(bool cash) {
  // Setting the same kind again must not raise fieldGeneration_, or the typed text would be lost.
  if (cash_ == cash) return;
  cash_ = cash;
  ++fieldGeneration_;
  emit choiceChanged();
}

void VantorDiscountComponent::close() {
  chosenId_.reset();
  p_.view->discountComponent(false);
}

void VantorDiscountComponent::done(const QString& typed) {
  // Drops a second Done while the first still waits for the access dialog, so the discount is not
  // sent twice.
  if (busy_) return;
  spawnGuarded(
      [this, typed, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
        if (alive.expired()) co_return;
        busy_ = true;
        co_await confirm(typed);
        if (!alive.expired()) busy_ = false;
      },
      lcDisplayOrder(), QStringLiteral("VantorDiscountComponent"), QStringLiteral("done"));
}

QCoro::Task<> VantorDiscountComponent::confirm(QString typed) {
  std::weak_ptr<bool> alive = alive_;
  VantorDiscountRules::Input input;
  input.toItems = toItems_;
  input.selected = p_.view->selectedOrderItems();
  input.typed = typed;
  input.cash = cash_;
  // A chosen preset that has since left the list is not found and counts as none.
  if (chosenId_) {
    const auto found =
        std::find_if(shown_.begin(), shown_.end(), [&](const SDiscount& d) { return d.id == *chosenId_; });
    if (found != shown_.end()) input.preset = *found;
  }
  // Planned before the access dialog opens, so what is sent is what stood at Done, even if the
  // choice changes meanwhile.
  const VantorDiscountRules::Plan plan = VantorDiscountRules::done(input);
  if (plan.refusal) {
    if (p_.snack) p_.snack(AppLocalizations::instance().text(*plan.refusal));
    co_return;
  }
  if (!plan.steps.empty()) {
    std::shared_ptr<AccessPinPort> pin = p_.accessPin;
    if (!pin) co_return;
    const bool granted =
        co_await pin->showAccessToFeatureDialog({&ApplicationRights::posOrderAllowChangeDiscount});
    // The component may be gone after the wait; alive is a local copy, so it can be tested before
    // any member is touched.
    if (alive.expired() || !granted) co_return;
  }
  for (const VantorDiscountRules::Step& step : plan.steps) {
    if (const auto* order = std::get_if<OrderEvent>(&step)) {
      if (p_.toOrder) p_.toOrder(*order);
    } else if (const auto* checkout = std::get_if<NewOrderCheckoutEvent>(&step)) {
      if (p_.toCheckout) p_.toCheckout(*checkout);
    }
  }
  if (plan.clearSelection) p_.view->clearSelectedOrderItems();
  close();
}
