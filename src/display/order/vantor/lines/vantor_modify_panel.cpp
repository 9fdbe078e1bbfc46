/*
 * Keeps the state behind the modifier panel of one order line and turns the operator's taps into
 * order events. The view cubit says which line is open through followView(), and setUp() then
 * rebuilds groups, selection and counter from it. Modifier and counter changes stay local, while a
 * seat, a discount or a sent line's note waits in the cubit as a pending action; confirm() sends
 * them all at Done. Voiding, deleting, repeating and adding a seat act without Done. Questions run
 * as coroutines, which must check alive_ after each wait before touching the panel, and busy_
 * blocks a second void or Done meanwhile.
 */
#include "display/order/order_discount_presets.h"
#include "display/order/vantor/lines/vantor_modify_panel.h"

#include <algorithm>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/order/order_line_rules.h"
#include "display/order/order_logging.h"
#include "domain/order/order_states.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"

namespace {

QString vantorPanelText(const char16_t* key) {
  return AppLocalizations::instance().text(key);
}

// Drops the decimals of a whole value: 2.0 reads "2" and 1.5 reads "1.5". QString::number keeps
// six significant digits, so the text is for display and not for reading the quantity back.
QString vantorPanelCount(double value) {
  return value == static_cast<qint64>(value) ? QString::number(static_cast<qint64>(value))
                                             : QString::number(value);
}

}  // namespace

using VantorModifyRules::FixedAction;

VantorModifyPanel::VantorModifyPanel(VantorLinePorts ports, QObject* parent)
    : QObject(parent), p_(std::move(ports)) {
  // A page without a cubit gets one of its own, so the rest of the class uses p_.view without a
  // null check.
  if (!p_.view) p_.view = std::make_shared<VantorOrderCubit>();
  viewStates_ = p_.view->onState([this](const VantorOrderState& state) { followView(state); });
  if (p_.onOrder) {
    orderStates_ = p_.onOrder([this](const OrderState& state) {
      const OrderLoaded* now = state.as<OrderLoaded>();
      // States other than a loaded order are passed over, and the panel keeps the line it last
      // had.
      if (!now) return;
      // The line as the engine holds it now; the counter keeps the operator's change.
      if (line_ && fromOrderLine_) {
        // The line is looked up by id on every seat, because it may have moved since the panel
        // opened. If no seat holds it, line_ stays as it was.
        for (const auto& [seat, lines] : now->tabOrders) {
          const auto found =
              std::find_if(lines.begin(), lines.end(), [&](const TOrder& l) { return l.id == line_->id; });
          if (found == lines.end()) continue;
          // Adds the engine's change to the counter instead of overwriting it. With a line of 2, a
          // counter raised to 3 and an engine now at 4, the counter becomes 3 + (4 - 2) = 5. This
          // must come before line_ is replaced, or the difference would be zero.
          quantity_ += found->quantity - line_->quantity;
          line_ = *found;
          break;
        }
      }
      // Sent even when the line was not found, since the seat and discount tiles also come from
      // the order.
      emit panelChanged();
      refreshAction();
    });
  }
  // A panel left open on the last page shows again.
  followView(p_.view->lastShowing());
}

// Both handlers hold a bare this, so they are cancelled before the members go. Coroutines and the
// alarm notice the end through their weak pointers to alive_.
VantorModifyPanel::~VantorModifyPanel() {
  viewStates_.cancel();
  orderStates_.cancel();
}

Clock& VantorModifyPanel::clock() const {
  return p_.clock ? *p_.clock : Clock::instance();
}

// Null without the port or without a loaded order; callers check the result on each use.
const OrderLoaded* VantorModifyPanel::loaded() const {
  return p_.loaded ? p_.loaded() : nullptr;
}

void VantorModifyPanel::spawn(std::function<QCoro::Task<>()> work, const char* what) {
  spawnGuarded(std::move(work), lcDisplayOrder(), QStringLiteral("VantorModifyPanel"), QLatin1String(what));
}

// --- following the view state ---

void VantorModifyPanel::followView(const VantorOrderState& state) {
  using namespace VantorOrderStates;
  if (const auto* shown = std::get_if<ShowingVantorItemModifiersState>(&state)) {
    // Hiding drops the line and the waiting alarm, so a late selection change can't open the panel
    // again. Without line_ the taps that act on the line return early.
    if (!shown->show) {
      follow_.reset();
      line_.reset();
      action_ = Action::None;
      emit panelChanged();
      emit actionChanged();
      return;
    }
    setUp(shown->tOrder, shown->modifiers, shown->fromOrderLine, shown->tOrderIndex);
    return;
  }
  if (std::holds_alternative<UpdatedSelectedOrderItemsState>(state)) {
    // A selection made while no line is open does not open the panel.
    if (!line_) return;
    emit panelChanged();
    refreshGroups();
    const std::vector<TOrder>& selected = p_.view->selectedOrderItems();
    // With none or several lines selected there is no single line to move to, so the panel keeps
    // its present one.
    if (selected.size() != 1) return;
    const auto offered = p_.view->selectedOrderItemModifiers().find(selected.front().id);
    const bool sameModifiers =
        offered != p_.view->selectedOrderItemModifiers().end() && offered->second == modifiers_;
    // The same line with the same modifiers is not set up again, which would throw away the
    // choices and the counter not yet confirmed.
    if (selected.front().id == line_->id && sameModifiers) return;
    std::weak_ptr<bool> alive = alive_;
    // The panel moves to the newly selected line a second later. The alarm carries no line:
    // followSelection() reads the selection afresh when it fires.
    follow_ = clock().alarm(1000, [this, alive] {
      if (!alive.expired()) followSelection();
    });
    return;
  }
  if (std::holds_alternative<ChangeSelectedGroupState>(state) ||
      std::holds_alternative<UpdateGroupModifiersCountState>(state)) {
    refreshGroups();
  }
  if (std::holds_alternative<UpdateSelectedDiscountState>(state)) refreshAction();
}

// Checks the selection again, because it may have grown, emptied or lost its panel while the alarm
// was running.
void VantorModifyPanel::followSelection() {
  const std::vector<TOrder>& selected = p_.view->selectedOrderItems();
  if (selected.size() != 1 || !line_) return;
  // A copy, since setUp() changes the cubit that the reference comes from.
  const TOrder line = selected.front();
  const auto offered = p_.view->selectedOrderItemModifiers().find(line.id);
  std::vector<SModifier> modifiers;
  if (offered != p_.view->selectedOrderItemModifiers().end()) modifiers = offered->second;
  setUp(line, std::move(modifiers), true, std::nullopt);
}

// Starts the panel over for a line: every choice not yet confirmed for the previous one is
// replaced. A new line begins with no modifiers chosen and a count of 1, an order line with what
// it already carries.
void VantorModifyPanel::setUp(std::optional<TOrder> line, std::vector<SModifier> modifiers,
                              bool fromOrderLine, std::optional<int> index) {
  // A waiting alarm would otherwise set the panel up again over the line opened here.
  follow_.reset();
  line_ = std::move(line);
  modifiers_ = std::move(modifiers);
  fromOrderLine_ = fromOrderLine;
  index_ = index;
  // A weighed line's counter starts at its weight: Done with the counter
  // untouched leaves the line as it is.
  quantity_ = fromOrderLine_ && line_ && line_->quantity > 0 ? line_->quantity : 1;
  action_ = Action::None;
  chosenSeat_.reset();
  grouped_ = VantorModifyRules::groupModifiers(modifiers_);
  selection_ = line_ && fromOrderLine_ ? VantorModifyRules::storedSelection(modifiers_, line_->modifiers)
                                       : ModifierSelection{};
  // The group counts start from what the line carries.
  p_.view->clearAllModifierGroupCountMap();
  // Both maps need the starting counts: confirm() checks the full one, and the caption reads the
  // other.
  p_.view->updateAllModifierGroupCountMap(VantorModifyRules::countsOf(modifiers_, selection_));
  p_.view->updateModifierGroupCountMap(VantorModifyRules::countsOf(modifiers_, selection_));
  // An empty id makes shownGroup() fall back to the first group, so the group chosen for the last
  // line doesn't carry over.
  p_.view->changeSelectedGroup(QString());
  emit panelChanged();
  emit actionChanged();
  refreshGroups();
  refreshAction();
}

// --- what it shows ---

QString VantorModifyPanel::title() const {
  return VantorModifyRules::title(p_.view->selectedOrderItems(), line_);
}

// Exactly one selected line is needed, so a line opened with nothing selected has no counter,
// although groupView() accepts it.
bool VantorModifyPanel::counterShown() const {
  return line_ && p_.view->selectedOrderItems().size() == 1;
}

QString VantorModifyPanel::quantityText() const {
  return vantorPanelCount(quantity_);
}

bool VantorModifyPanel::groupView() const {
  return line_ && p_.view->selectedOrderItems().size() <= 1 && !modifiers_.empty();
}

// The pointer leads into grouped_ and holds until setUp() rebuilds it. An empty or unknown id
// gives the first group; null means that there are no groups.
const VantorModifyRules::Group* VantorModifyPanel::shownGroup() const {
  if (grouped_.empty()) return nullptr;
  const QString& id = p_.view->selectedGroupId();
  if (!id.isEmpty()) {
    const auto found =
        std::find_if(grouped_.begin(), grouped_.end(), [&](const auto& g) { return g.id == id; });
    if (found != grouped_.end()) return &*found;
  }
  return &grouped_.front();
}

QString VantorModifyPanel::caption() const {
  const VantorModifyRules::Group* group = shownGroup();
  return group ? VantorModifyRules::caption(*group, p_.view->modifierGroupCountMap()) : QString();
}

// Both the drawn tiles and tapFixed() take their order from here, so an index means the same
// action in both as long as the panel's state is unchanged.
std::vector<FixedAction> VantorModifyPanel::shownFixedActions() const {
  if (groupView())
    return VantorModifyRules::fixedTilesAfterGroups(static_cast<int>(grouped_.size()), fromOrderLine_);
  return VantorModifyRules::fixedActions(fromOrderLine_ || p_.view->selectedOrderItems().size() > 1);
}

void VantorModifyPanel::refreshGroups() {
  std::vector<VantorModifyTileRow> groups;
  const VantorModifyRules::Group* current = shownGroup();
  for (const auto& group : grouped_) {
    const QString name =
        group.name.isEmpty() ? vantorPanelText(u"orderOrderScreenOrderModifyNoGroup") : group.name;
    // Compared by address, which works because shownGroup() points into this same vector. Groups
    // without an id are told apart as well.
    groups.push_back({name, &group == current});
  }
  groups_.updateRecords(std::move(groups));
  std::vector<VantorModifyTileRow> fixed;
  for (FixedAction action : shownFixedActions()) {
    const bool open = (action == FixedAction::seat && action_ == Action::Seat) ||
                      (action == FixedAction::request && action_ == Action::Request) ||
                      (action == FixedAction::discount && action_ == Action::Discount);
    fixed.push_back({AppLocalizations::instance().text(VantorModifyRules::fixedActionKey(action)), open});
  }
  fixed_.updateRecords(std::move(fixed));
  std::vector<VantorModifierButtonRow> buttons;
  // An open seat, request or discount view takes the place of the modifiers, so the button list is
  // sent empty then.
  if (current && groupView() && action_ == Action::None) {
    for (const SModifier& modifier : current->modifiers) {
      const VantorModifyRules::Button b =
          VantorModifyRules::button(modifier, current->modifiers.front(), selection_);
      buttons.push_back({b.name,
                         p_.formatPrice ? p_.formatPrice(modifier.price) : QString::number(modifier.price),
                         b.counted ? vantorPanelCount(b.count) : QString(), b.chosen, b.counted});
    }
  }
  buttons_.updateRecords(std::move(buttons));
  emit groupsChanged();
}

// False while no order is loaded: an unknown list is not reported as an empty one.
bool VantorModifyPanel::noDiscounts() const {
  const OrderLoaded* state = loaded();
  return state && state->discounts.empty();
}

// Both lists start empty and are sent each time, so the tiles of a view that was closed disappear.
void VantorModifyPanel::refreshAction() {
  std::vector<VantorModifyTileRow> seats;
  std::vector<VantorModifyTileRow> discounts;
  const OrderLoaded* state = loaded();
  if (state && line_ && action_ == Action::Seat) {
    // A seat tapped but not yet confirmed is lit in place of the one the line sits on.
    const int chosen = chosenSeat_.value_or(VantorModifyRules::seatOf(*line_, state->seatLabels));
    for (const auto& tile : VantorModifyRules::seatTiles(state->seatLabels, chosen))
      seats.push_back({tile.label, tile.selected});
  }
  if (state && line_ && action_ == Action::Discount) {
    const QStringList tiles = VantorModifyRules::discountTiles(state->discounts);
    for (int i = 0; i < tiles.size(); ++i)
      discounts.push_back({tiles[i], i == p_.view->selectedDiscountIndex()});
  }
  seats_.updateRecords(std::move(seats));
  discounts_.updateRecords(std::move(discounts));
  emit actionChanged();
}

// --- choosing ---

void VantorModifyPanel::tapGroup(int index) {
  if (index < 0 || index >= static_cast<int>(grouped_.size())) return;
  // Modifiers without a group id have no group to select.
  if (grouped_[index].id.isEmpty()) return;
  p_.view->changeSelectedGroup(grouped_[index].id);
}

// Every change to selection_ ends here, to keep the cubit's counts and the buttons in step with
// it.
void VantorModifyPanel::choiceChanged() {
  p_.view->updateModifierGroupCountMap(VantorModifyRules::countsOf(modifiers_, selection_));
  refreshGroups();
}

void VantorModifyPanel::tapModifier(int index) {
  const VantorModifyRules::Group* group = shownGroup();
  // The index counts within the shown group, not within modifiers_.
  if (!group || index < 0 || index >= static_cast<int>(group->modifiers.size())) return;
  VantorModifyRules::tap(group->modifiers[index], selection_);
  choiceChanged();
}

void VantorModifyPanel::plus(int index) {
  const VantorModifyRules::Group* group = shownGroup();
  if (!group || index < 0 || index >= static_cast<int>(group->modifiers.size())) return;
  OrderUtils::onModifierIncrement(group->modifiers[index], selection_);
  choiceChanged();
}

void VantorModifyPanel::minus(int index) {
  const VantorModifyRules::Group* group = shownGroup();
  if (!group || index < 0 || index >= static_cast<int>(group->modifiers.size())) return;
  OrderUtils::onModifierDecrement(group->modifiers[index], selection_);
  choiceChanged();
}

void VantorModifyPanel::increase() {
  quantity_ += 1;
  emit panelChanged();
}

void VantorModifyPanel::decrease() {
  // The counter doesn't step below 1: from 2 it goes to 1 and stays there. A weighed 1.5 stays
  // too, as 0.5 would be too low.
  if (quantity_ - 1 < 1) return;
  quantity_ -= 1;
  emit panelChanged();
}

// --- the fixed actions and their views ---

void VantorModifyPanel::tapFixed(int index) {
  const std::vector<FixedAction> actions = shownFixedActions();
  if (index < 0 || index >= static_cast<int>(actions.size())) return;
  openFixed(actions[index]);
}

void VantorModifyPanel::openFixed(FixedAction action) {
  // No view opens while a void or a Done is still waiting for its answers.
  if (!line_ || busy_) return;
  switch (action) {
    case FixedAction::seat:
      if (action_ == Action::Seat) return;
      action_ = Action::Seat;
      chosenSeat_.reset();
      break;
    case FixedAction::request:
      // A second tap while the request is open must not raise a second dialog.
      if (action_ == Action::Request) return;
      action_ = Action::Request;
      spawn(
          [this, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
            if (!alive.expired()) co_await askRequest();
          },
          "request");
      break;
    case FixedAction::discount:
      if (action_ == Action::Discount) return;
      spawn(
          [this, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
            if (!alive.expired()) co_await askDiscount();
          },
          "discount");
      // The view isn't open yet: askDiscount() sets the action and refreshes once the right is
      // granted.
      return;
  }
  refreshGroups();
  refreshAction();
}

// Leaves the pending action alone, so a seat or discount chosen in the view still takes effect at
// Done.
void VantorModifyPanel::closeAction() {
  action_ = Action::None;
  refreshGroups();
  refreshAction();
}

QCoro::Task<> VantorModifyPanel::askDiscount() {
  std::weak_ptr<bool> alive = alive_;
  // A local copy keeps the port alive through the wait, even if the panel goes in the meantime.
  std::shared_ptr<AccessPinPort> pin = p_.accessPin;
  if (!pin) co_return;
  const bool granted =
      co_await pin->showAccessToFeatureDialog({&ApplicationRights::posOrderAllowChangeDiscount});
  // The line may have been hidden during the question, and a discount view without a line has
  // nothing to act on.
  if (alive.expired() || !granted || !line_) co_return;
  // The tiles share their choice with the check's discount and with the
  // line opened before: each line's view starts with none lit.
  p_.view->updateSelectedDiscount(-1);
  action_ = Action::Discount;
  refreshGroups();
  refreshAction();
}

QCoro::Task<> VantorModifyPanel::askRequest() {
  std::weak_ptr<bool> alive = alive_;
  std::shared_ptr<VantorLinePrompts> prompts = p_.prompts;
  if (!prompts || !line_) co_return;
  // The panel can move to another line while the dialog is up; the sent state and the note's id
  // must be those of the line asked about.
  const TOrder line = *line_;
  const std::optional<QString> text = co_await prompts->request();
  if (alive.expired()) co_return;
  if (text && !text->trimmed().isEmpty()) {
    if (VantorModifyRules::sentOrDisabled(line)) {
      // The kitchen has the line: its note changes only with "Done".
      p_.view->setPendingAction(VantorOrderCubit::PendingKind::note, [setNote = p_.setNote, id = line.id, note = text->trimmed()] {
        if (setNote) setNote(EventSetTOrderNote{id, note});
      });
    } else {
      // An unsent line's request waits in the cubit until confirm() hands it to the Done plan.
      p_.view->setSpecialRequest(*text);
    }
  }
  // The operator may have opened the seat view during the question, and that one must stay open.
  if (action_ == Action::Request) closeAction();
}

void VantorModifyPanel::tapSeat(int index) {
  const OrderLoaded* state = loaded();
  if (!state || !line_ || action_ != Action::Seat) return;
  // The tile after the last seat adds one. With three seats, indexes 0 to 2 choose and 3 adds, at
  // once and without waiting for Done; no seat is chosen by it.
  if (index == state->seatLabels.size()) {
    if (p_.toOrder) p_.toOrder(OrderEventTabAdded{});
    if (p_.seatAdded) p_.seatAdded();
    return;
  }
  if (index < 0 || index > state->seatLabels.size()) return;
  chosenSeat_ = index;
  // The move reads the selection and the engine's seats when "Done" runs it.
  std::weak_ptr<VantorOrderCubit> view = p_.view;
  // The action carries copies of the ports, the line and the index, so it doesn't reach into the
  // panel when it runs.
  p_.view->setPendingAction(VantorOrderCubit::PendingKind::seat, [view, ports = p_, line = *line_, index] {
    std::shared_ptr<VantorOrderCubit> cubit = view.lock();
    if (!cubit || !ports.toOrder || !ports.liveSeats) return;
    const OrderLoaded* state = ports.loaded ? ports.loaded() : nullptr;
    std::vector<VantorModifyRules::MoveLine> lines;
    // Without a selection the panel's own line moves; otherwise every selected line does. A line
    // with no known seat counts as sitting on seat 0.
    if (cubit->selectedOrderItems().empty()) {
      lines.push_back({line.id, state ? VantorModifyRules::seatOf(line, state->seatLabels) : 0});
    } else {
      for (const TOrder& selected : cubit->selectedOrderItems()) {
        const auto seat = cubit->selectedOrderItemSeats().find(selected.id);
        lines.push_back({selected.id, seat == cubit->selectedOrderItemSeats().end() ? 0 : seat->second});
      }
    }
    // The moves are worked out against the seats as they are at Done, since they may have changed
    // after the tap.
    for (OrderEventMovePlatesQuenda& move : VantorModifyRules::moves(lines, index, ports.liveSeats())) {
      ports.toOrder(move);
    }
  });
  refreshAction();
}

void VantorModifyPanel::tapDiscount(int index) {
  const OrderLoaded* state = loaded();
  if (!state || !line_ || action_ != Action::Discount) return;
  if (index < 0 || index >= static_cast<int>(state->discounts.size())) return;
  // A preset whose figure is no number would give the line 0 % at Done, as
  // if it worked: it is refused and nothing is chosen.
  const SDiscount& tapped = state->discounts[static_cast<std::size_t>(index)];
  if (!OrderDiscountPresets::readValue(tapped)) {
    qCWarning(lcDisplayOrder()).noquote() << "discount preset" << tapped.id << tapped.name
                                          << "refused: its value" << OrderDiscountPresets::valueText(tapped)
                                          << "is no number";
    if (p_.snack) p_.snack(vantorPanelText(u"vantorDiscountNotANumber"));
    return;
  }
  p_.view->updateSelectedDiscount(index);
  std::weak_ptr<VantorOrderCubit> view = p_.view;
  p_.view->setPendingAction(VantorOrderCubit::PendingKind::discount, [view, ports = p_, lineId = line_->id] {
    std::shared_ptr<VantorOrderCubit> cubit = view.lock();
    const OrderLoaded* state = ports.loaded ? ports.loaded() : nullptr;
    if (!cubit || !state || !ports.toOrder) return;
    // The index is read at Done, so the last tile tapped counts. The range is checked again
    // because the list may have become shorter: index 2 of a list now holding two sends nothing.
    const int chosen = cubit->selectedDiscountIndex();
    if (chosen < 0 || chosen >= static_cast<int>(state->discounts.size())) return;
    const SDiscount& discount = state->discounts[chosen];
    ports.toOrder(EventTOrderDiscountAdded{lineId, OrderDiscountPresets::valueOf(discount),
                                           OrderDiscountPresets::typeOf(discount), QString()});
  });
}

// --- the action bar ---

void VantorModifyPanel::details() {
  if (!p_.prompts) return;
  const QString title = line_ && !line_->name.isEmpty() ? line_->name : vantorPanelText(u"vantorLinesNoName");
  QString description = line_ ? line_->label : QString();
  // A blank label and the literal text "null" both count as no description.
  if (!line_ || description.trimmed().isEmpty() || description == QLatin1String("null")) {
    description = vantorPanelText(u"vantorLinesNoDescription");
  }
  p_.prompts->details(title, line_ && line_->picture ? *line_->picture : QString(), description);
}

void VantorModifyPanel::repeat() {
  if (!line_ || !fromOrderLine_ || !p_.increment) return;
  // A copy, because an increment may change the selection while the loop runs over it.
  const std::vector<TOrder> selected = p_.view->selectedOrderItems();
  if (selected.empty()) {
    // With nothing selected the panel stays open after adding one, so the key can be pressed
    // again; repeating a selection closes it.
    p_.increment(TOrderIncremented{line_->id, 1});
    return;
  }
  for (const TOrder& line : selected) p_.increment(TOrderIncremented{line.id, 1});
  finish();
}

void VantorModifyPanel::voidOrDelete() {
  if (!line_ || !fromOrderLine_ || busy_) return;
  // Copied so that every question and the final event concern the line shown at the tap, even if
  // the panel moves on.
  const TOrder line = *line_;
  spawn(
      [this, line, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
        if (alive.expired()) co_return;
        busy_ = true;
        // A line already sent or disabled is voided with a right, a count and a reason; any other
        // is deleted without a reason.
        if (VantorModifyRules::sentOrDisabled(line)) {
          // A void given up at any question leaves the panel open on its line.
          if (co_await voidLine(line, std::nullopt) && !alive.expired()) p_.view->hideVantorItemModifier();
        } else {
          co_await deleteLine(line);
        }
        if (!alive.expired()) busy_ = false;
      },
      "voidOrDelete");
}

bool VantorModifyPanel::orderDiscountRefuses() {
  // The engine takes nothing off an order with an order discount: say so
  // before any question rather than after them.
  const OrderLoaded* state = loaded();
  // Without a loaded order there is no discount to refuse for, and the removal goes on.
  if (!state || state->dOrder.discountamount == 0) return false;
  if (p_.snack) p_.snack(vantorPanelText(u"removeOrderDiscountToMakeRemoveItems"));
  return true;
}

QCoro::Task<> VantorModifyPanel::deleteLine(TOrder line) {
  std::weak_ptr<bool> alive = alive_;
  if (orderDiscountRefuses()) co_return;
  // As on the main order page: taking off the last piece of a line asks its right.
  if (const ApplicationRightModel* right = OrderLineRules::removeKeyRight(line, false)) {
    if (!p_.accessPin) co_return;
    const bool granted = co_await p_.accessPin->showAccessToFeatureDialog({right});
    if (alive.expired() || !granted) co_return;
  }
  // Sent without a count or a reason, unlike the void below.
  if (p_.toOrder) p_.toOrder(OrderEventTOrderDecremented{line, std::nullopt, QString()});
  p_.view->hideVantorItemModifier();
}

// Asks for the right, then the count, then the reason, and sends nothing until all are given, so
// giving up halfway leaves the order untouched. True means that the removal was passed on. A count
// handed in by confirm() skips the count question.
QCoro::Task<bool> VantorModifyPanel::voidLine(TOrder line, std::optional<double> count) {
  std::weak_ptr<bool> alive = alive_;
  std::shared_ptr<AccessPinPort> pin = p_.accessPin;
  std::shared_ptr<VantorLinePrompts> prompts = p_.prompts;
  if (!pin || !prompts || orderDiscountRefuses()) co_return false;
  if (!co_await pin->showAccessToFeatureDialog({&ApplicationRights::posOrderAllowRemoveItems}) ||
      alive.expired()) {
    co_return false;
  }
  if (!count) {
    // A line of one piece or less goes whole.
    count = std::max(line.quantity, 0.0);
    // A line of 3 asks how many to void; a line of 1 or 0.5 is taken whole. A negative quantity
    // has become 0 above.
    if (line.quantity > 1) {
      const std::optional<double> typed = co_await prompts->voidCount(line.quantity);
      if (alive.expired() || !typed) co_return false;
      count = *typed;
    }
  }
  const std::optional<QString> reason = co_await prompts->voidReason(
      vantorPanelText(u"vantorLinesVoid"), vantorPanelText(u"vantorLinesVoidWarning"),
      vantorPanelText(u"vantorLinesVoidItem"));
  if (alive.expired() || !reason || reason->trimmed().isEmpty()) co_return false;
  // The note goes first, since the removal after it may take the line away.
  if (p_.setNote) p_.setNote(EventSetTOrderNote{line.id, reason->trimmed()});
  if (p_.toOrder) p_.toOrder(OrderEventTOrderDecremented{line, count, reason->trimmed()});
  co_return true;
}

void VantorModifyPanel::cancel() {
  // Pending work is dropped before the panel closes, so a seat, note or discount chosen here isn't
  // run by a later Done.
  p_.view->cancelPending();
  p_.view->hideVantorItemModifier();
  p_.view->clearSelectedOrderItems();
}

void VantorModifyPanel::finish() {
  // An emptied selection arms no alarm in followView(), as that takes exactly one selected line.
  p_.view->clearSelectedOrderItems();
  p_.view->hideVantorItemModifier();
}

void VantorModifyPanel::done() {
  // A second press while the first still waits on a void's questions would send the changes twice.
  if (!line_ || busy_) return;
  spawn(
      [this, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
        if (alive.expired()) co_return;
        busy_ = true;
        co_await confirm();
        if (!alive.expired()) busy_ = false;
      },
      "done");
}

// Gathers the panel's state into one input, lets the rules make a plan of it and carries the plan
// out. The order matters: refusal, void, steps, pending action, closing.
QCoro::Task<> VantorModifyPanel::confirm() {
  std::weak_ptr<bool> alive = alive_;
  VantorModifyRules::DoneInput input;
  input.line = line_;
  input.fromOrderLine = fromOrderLine_;
  input.selection = selection_;
  input.quantity = quantity_;
  input.groupCounts = p_.view->allModifierGroupCountMap();
  input.specialRequest = p_.view->specialRequest();
  // Without a loaded order the plan is made with no seats.
  if (const OrderLoaded* state = loaded()) input.seats = state->tabOrders;
  const VantorModifyRules::DonePlan plan = VantorModifyRules::done(input);
  // A refusal comes before anything is sent, and the panel stays open with its choices and pending
  // action so that the operator can correct them.
  if (plan.refusal) {
    if (p_.snack) p_.snack(AppLocalizations::instance().text(*plan.refusal));
    co_return;
  }
  // If the void is given up, neither the other steps nor the pending action run.
  if (plan.voidCount && !co_await voidLine(*line_, *plan.voidCount)) co_return;
  if (alive.expired()) co_return;
  for (const VantorModifyRules::Step& step : plan.steps) {
    if (const auto* event = std::get_if<OrderEvent>(&step)) {
      if (p_.toOrder) p_.toOrder(*event);
    } else if (const auto* increment = std::get_if<TOrderIncremented>(&step)) {
      if (p_.increment) p_.increment(*increment);
    } else if (const auto* note = std::get_if<EventSetTOrderNote>(&step)) {
      if (p_.setNote) p_.setNote(*note);
    }
  }
  // The request already went into the plan's input; taking it out keeps it from reaching the next
  // line.
  p_.view->takeSpecialRequest();
  // Must run before finish(), which clears the selection that a pending seat move reads.
  if (std::function<void()> pending = p_.view->takePendingAction()) pending();
  finish();
}
