/*
 * Drives the modifiers panel from opening to Apply. Seat, quantity and the loaded modifiers live
 * in the modifiers machine, while the group choices, course, priority and note live in the panel
 * itself. The first completed load builds the groups, and each later change of them goes through
 * rebuild, which refreshes the rows for the view. Apply gathers both halves into Choices, lets
 * plan decide between a refusal and a list of order events, sends those in order and finishes.
 * Finishing resets the shared machine for the next panel.
 */
#include "display/order/quenda/quenda_modifiers_panel.h"

#include <QUrl>

#include <cmath>
#include <utility>

#include <qcoro/qcorosignal.h>

#include "core/l10n/app_localizations.h"
#include "display/order/order_logging.h"
#include "display/order/quenda/quenda_order_rules.h"
#include "display/order/quenda/quenda_seat_selector.h"
#include "domain/order/order_bloc.h"

namespace {

QString quendaModifiersText(const char16_t* key) {
  return AppLocalizations::instance().text(key);
}

// Stock limits an item only when it has a stop-list row, a counted quantity and a mark other than
// empty, "null" or "1". In all other cases plan skips the stock check.
bool quendaStockCounts(const SItem& item) {
  if (!item.s_stop_list_id || !item.stock_quantity) return false;
  const QString mark = item.s_stop_list_mark_deleted.trimmed();
  return !mark.isEmpty() && mark != QLatin1String("null") && mark != QLatin1String("1");
}

}  // namespace

namespace QuendaModifiersApply {

// -1 is the position selectAllSeats sends; it is no index into the labels and so is tested first.
std::optional<QString> seatName(int seat, const QStringList& labels) {
  if (seat == -1) return QStringLiteral("center");
  if (seat >= 0 && seat < labels.size()) return labels[seat];
  return std::nullopt;
}

// Both refusals return before any event is made, so a refused plan carries none. selectedQuantity
// counts from 0: position 2 means 3 pieces. An edited line of 2.5 stays 2.5 while the quantity is
// untouched. Without a loaded order there are no seat labels and the discount check is skipped.
Plan plan(const QuendaModifiersInput& input, const Choices& choices, const OrderLoaded* order) {
  Plan result;
  const SItem& item = input.item;
  const std::optional<TOrder>& edited = input.editedLine;
  const QStringList labels = order ? order->seatLabels : QStringList();
  // An edited line keeps its own quantity unless the operator changed it.
  const double quantity = edited && !choices.quantityTouched
                              ? edited->quantity
                              : static_cast<double>(choices.selectedQuantity) + 1;
  if (quendaStockCounts(item)) {
    const int stock = *item.stock_quantity;
    const double wanted = edited ? quantity - 1 : quantity;
    // A new line of 3 with a stock of 2 is refused with the stock in the message; a stock of 0
    // gets the out-of-stock text instead.
    if (stock < wanted) {
      result.refusal = stock == 0 ? quendaModifiersText(u"quendaModifiersOutOfStock")
                                  : AppLocalizations::instance().format(u"quendaModifiersStockQuantity",
                                                                        {{QStringLiteral("stock"), stock}});
      return result;
    }
  }
  // The engine refuses to remove a saved line under an order discount; the
  // new line would then stand beside the old one.
  if (edited && edited->isDisabled && order && order->dOrder.discountamount != 0) {
    result.refusal = quendaModifiersText(u"removeOrderDiscountToMakeRemoveItems");
    return result;
  }
  // The removal comes ahead of the add in the list, and apply sends the list in order. A disabled
  // line is taken off with a reason, another one by its id and seat index, which is -1 when its
  // label is not among the seat labels.
  if (edited) {
    if (edited->isDisabled) {
      result.events.emplace_back(
          OrderEventTOrderDecremented{*edited, std::nullopt, QStringLiteral("Remove item")});
    } else {
      result.events.emplace_back(
          OrderEventTOrderWeightDeleted{edited->id, static_cast<int>(labels.indexOf(edited->label))});
    }
  }
  OrderEventTOrdersAddedFromQuenda added;
  added.itemId = item.id;
  added.item = item;
  added.quantity = quantity;
  added.selectedItemCountMap = choices.selection;
  // An edited line keeps its price while its modifiers are the same, or when the item's price is
  // -1. With changed modifiers and another item price, no price is set here.
  if (input.sendPrice) {
    added.price = item.price;
  } else if (edited) {
    const bool changed = QuendaModifierGroups::changedFrom(choices.selection, input.lineModifiers);
    if (!changed || item.price == -1) added.price = edited->price;
  }
  // A seat picked in the selector wins, then the edited line's own label. The machine's seat is
  // used only for a new line whose seat was not touched.
  if (choices.seatChoice) {
    added.seatName = choices.seatChoice;
  } else if (edited) {
    added.seatName = edited->label;
  } else {
    added.seatName = seatName(choices.selectedSeat, labels);
  }
  // The index is used unchecked, so it must lie within priorityChoices; selectPriority refuses
  // others. An edited line with no index hands on its own priority.
  if (choices.priorityIndex) {
    added.priorityPrint =
        QuendaSeatSelectorRules::priorityChoices()[static_cast<std::size_t>(*choices.priorityIndex)];
  } else if (edited) {
    added.priorityPrint = edited->print_priority;
  }
  // "0" means no course, so the event's course is left unset.
  if (choices.course != QLatin1String("0")) added.course = choices.course;
  added.note = choices.note.trimmed();
  result.events.emplace_back(std::move(added));
  return result;
}

}  // namespace QuendaModifiersApply

// The order of the steps counts: the states are subscribed to first, a leftover state is reset
// next, then the seat is set, and the load is requested last so that the reset cannot undo it.
QuendaModifiersPanel::QuendaModifiersPanel(QuendaModifiersServices services, QuendaModifiersInput input,
                                           QObject* parent)
    : KitOverlayDialog(parent), s_(std::move(services)), input_(std::move(input)) {
  modifierStates_ = s_.modifiers->onState([this](const OrderModifiersState& state) { takeIn(state); });
  orderStates_ = s_.order->onState([this](const OrderState&) { emit selectorChanged(); });
  // A machine left completed by an earlier panel would hand its modifiers
  // to this one.
  if (s_.modifiers->state().status != OrderModifiersBlocStatus::initial)
    s_.modifiers->add(OrderModifiersDispose{});
  if (input_.seatLabel == QLatin1String("center")) {
    s_.modifiers->add(OrderModifiersSelectSeat{-1, QStringLiteral("All Seats")});
  } else {
    // currentSeat counts from 1 and the machine from 0: seat 3 becomes 2. A currentSeat of 0 is
    // held at 0, because -1 would mean all seats.
    s_.modifiers->add(OrderModifiersSelectSeat{std::max(input_.currentSeat - 1, 0),
                                               QStringLiteral("Seat ") + input_.seatLabel});
  }
  // Replaces the defaults meant for a new line, course "0" and priority index 1.
  if (const std::optional<TOrder>& line = input_.editedLine) {
    course_ = line->cooking_priority;
    // A priority that is none of the choices (a fired line) stays the line's own.
    priorityIndex_ = QuendaSeatSelectorRules::priorityIndex(line->print_priority);
    if (!line->note.isEmpty()) note_ = line->note;
  }
  s_.modifiers->add(OrderModifiersGetModifiers{input_.item.id, input_.item.parentid,
                                               input_.item.product_type == QLatin1String("2")});
}

// The state callbacks hold a plain `this`, so they are cancelled before anything else. The reset
// is sent only if finish() has not already sent it.
QuendaModifiersPanel::~QuendaModifiersPanel() {
  modifierStates_.cancel();
  orderStates_.cancel();
  if (!finished_) s_.modifiers->add(OrderModifiersDispose{});
}

QUrl QuendaModifiersPanel::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/quenda/QuendaModifiersOverlay.qml"));
}

// Ignores states once finished, including any that the reset from finish() brings. The signal goes
// out for each other state that is not a failure, since seat and quantity are read straight from
// the machine.
void QuendaModifiersPanel::takeIn(const OrderModifiersState& state) {
  if (finished_) return;
  if (state.status == OrderModifiersBlocStatus::failed) {
    finish();
    return;
  }
  emit modifiersStateChanged();
  if (state.status != OrderModifiersBlocStatus::completed || !firstLoad_) return;
  // Cleared before the quantity is sent below, so that a completed state following it cannot build
  // the groups anew and drop the operator's choices.
  firstLoad_ = false;
  groups_.emplace(state.modifiers, input_.lineModifiers, input_.editedLine.has_value());
  // An edited line starts from its own quantity.
  if (input_.editedLine && input_.editedLine->quantity >= 2) {
    // Moves the shown quantity to the line's, counted from 0: 3 pieces give position 2.
    // quantityTouched_ stays false, so a line of 2.5 shows as 3 yet is sent as 2.5.
    s_.modifiers->add(
        OrderModifiersSelectQuantity{static_cast<int>(std::lround(input_.editedLine->quantity)) - 1, {}});
  }
  rebuild();
}

// A group name can arrive as the text "null"; it gets the same localised title as an empty one.
QString QuendaModifiersPanel::groupTitle() const {
  if (!hasGroups()) return {};
  const QString& name = groups_->group(currentGroup()).front().groupname;
  return name.isEmpty() || name == QLatin1String("null") ? quendaModifiersText(u"quendaModifiersGroupUnnamed")
                                                         : name;
}

// 0 and -1 mean no minimum and show nothing. A fraction is cut off.
QString QuendaModifiersPanel::groupMin() const {
  if (!hasGroups()) return {};
  const std::optional<double> min =
      QuendaModifierRules::number(groups_->group(currentGroup()).front().groupmin);
  if (!min || *min == 0 || *min == -1) return {};
  return QStringLiteral("Min ") + QString::number(static_cast<qint64>(*min));
}

QString QuendaModifiersPanel::groupMax() const {
  if (!hasGroups()) return {};
  const std::optional<double> max =
      QuendaModifierRules::number(groups_->group(currentGroup()).front().groupmax);
  if (!max || *max <= 0) return {};
  return QStringLiteral("Max ") + QString::number(static_cast<qint64>(*max));
}

// Must follow each change to groups_, because the view reads rows, not the groups. Before the
// first load both lists are empty.
void QuendaModifiersPanel::rebuild() {
  std::vector<QuendaModifierTabRow> tabs;
  std::vector<QuendaModifierButtonRow> buttons;
  if (groups_) {
    for (int g = 0; g < groups_->count(); ++g) {
      const SModifier& first = groups_->group(g).front();
      tabs.push_back(
          QuendaModifierTabRow{first.groupname == QLatin1String("null") ? QString() : first.groupname,
                               QuendaModifierRules::limitsLine(first), g == groups_->current()});
    }
    // With no groups there is no current one to index, and the button list stays empty.
    if (!groups_->empty()) {
      const std::vector<SModifier>& group = groups_->group(groups_->current());
      const ModifierSelection& chosen = groups_->selection(groups_->current());
      for (const SModifier& modifier : group) {
        const QuendaModifierRules::ButtonLook look =
            QuendaModifierRules::buttonLook(group.front(), modifier, chosen);
        // Without a price formatter the price is shown with two decimals: 1.5 becomes "1.50".
        buttons.push_back(QuendaModifierButtonRow{
            modifier.name,
            s_.formatPrice ? s_.formatPrice(modifier.price) : QString::number(modifier.price, 'f', 2),
            look.selected, look.groupFull, look.countShown, look.countText,
            QuendaOrderRules::counterLimits(look.ownMin, look.ownMax)});
      }
    }
  }
  // Both lists are updated before the signal, so whoever reacts to it finds rows that match the
  // new current group.
  tabs_.updateRecords(std::move(tabs));
  buttons_.updateRecords(std::move(buttons));
  emit groupsChanged();
}

QString QuendaModifiersPanel::seatName() const {
  return s_.modifiers->state().selectedSeatName;
}

int QuendaModifiersPanel::selectedQuantity() const {
  return s_.modifiers->state().selectedQuantity;
}

int QuendaModifiersPanel::selectedSeat() const {
  return s_.modifiers->state().selectedSeat;
}

// Announced through selectorChanged, which the constructor ties to the order's states.
bool QuendaModifiersPanel::orderLoaded() const {
  return s_.order->state().as<OrderLoaded>() != nullptr;
}

bool QuendaModifiersPanel::allShown() const {
  return QuendaSeatSelectorRules::seatTabs(input_.seatCount).allShown;
}

int QuendaModifiersPanel::seatButtons() const {
  return QuendaSeatSelectorRules::seatTabs(input_.seatCount).seatButtons;
}

int QuendaModifiersPanel::seatTabIndex(int button) const {
  return QuendaSeatSelectorRules::seatTabs(input_.seatCount).tabIndex(button);
}

// Label c belongs to input_.courses[c], the same index selectCourse takes. The courses do not
// change while the panel is open.
QStringList QuendaModifiersPanel::courseLabels() const {
  QStringList labels;
  const QString newCourse = quendaModifiersText(u"quendaModifiersNewCourse");
  for (int c = 0; c < input_.courses.size(); ++c) {
    labels.push_back(QuendaSeatSelectorRules::courseLabel(input_.courses, c, newCourse));
  }
  return labels;
}

// Keeps the order of priorityChoices, so a label's index can go straight to selectPriority.
QStringList QuendaModifiersPanel::priorityLabels() const {
  QStringList labels;
  const QString hold = quendaModifiersText(u"printingKitchenReceiptStatusHold");
  const QString fire = quendaModifiersText(u"printingKitchenReceiptStatusFire");
  const QString minutes = quendaModifiersText(u"quendaModifiersMinutes");
  for (qint64 p : QuendaSeatSelectorRules::priorityChoices()) {
    labels.push_back(QuendaSeatSelectorRules::priorityName(p, hold, fire, minutes));
  }
  return labels;
}

// An index outside the groups changes nothing, which is how up() on the first group and down() on
// the last end.
void QuendaModifiersPanel::tapTab(int index) {
  if (!groups_) return;
  groups_->setCurrent(index);
  rebuild();
}

// Does nothing until the groups are loaded. The tap may also move to the next group, so the tabs
// have to be rebuilt along with the buttons.
void QuendaModifiersPanel::tapModifier(int position) {
  if (!groups_) return;
  groups_->tap(position);
  rebuild();
}

void QuendaModifiersPanel::plus(int position) {
  if (!groups_) return;
  groups_->increment(position);
  rebuild();
}

void QuendaModifiersPanel::minus(int position) {
  if (!groups_) return;
  groups_->decrement(position);
  rebuild();
}

// Marks the quantity as touched, which makes plan use the chosen number in place of an edited
// line's own.
void QuendaModifiersPanel::selectQuantity(int position) {
  if (position < 0) return;
  quantityTouched_ = true;
  s_.modifiers->add(OrderModifiersSelectQuantity{position, {}});
}

// A refused value leaves both the machine and quantityTouched_ as they were. An accepted one is
// sent as position and as entered value, while a button tap leaves the second empty.
bool QuendaModifiersPanel::enterQuantity(double value) {
  const std::optional<int> position = QuendaSeatSelectorRules::keypadQuantity(value);
  if (!position) return false;
  quantityTouched_ = true;
  s_.modifiers->add(OrderModifiersSelectQuantity{*position, *position});
  return true;
}

// Choices in the selector take effect at once, so their state is copied here for cancelSelector to
// put back.
void QuendaModifiersPanel::openSelector() {
  const OrderModifiersState& state = s_.modifiers->state();
  beforeSelector_ = SelectorChoices{state.selectedSeat, state.selectedSeatName, state.selectedQuantity,
                                    quantityTouched_, seatChoice_, priorityIndex_, course_, note_};
  selectorOpen_ = true;
  emit selectorChanged();
}

// Dropping the copy is what makes the choices final.
void QuendaModifiersPanel::closeSelector() {
  beforeSelector_.reset();
  selectorOpen_ = false;
  emit selectorChanged();
}

// Takes the copy and clears it in one step; without a copy it just closes the selector. The
// machine gets an event only for a seat or quantity that really changed.
void QuendaModifiersPanel::cancelSelector() {
  if (const std::optional<SelectorChoices> before = std::exchange(beforeSelector_, std::nullopt)) {
    const OrderModifiersState& state = s_.modifiers->state();
    if (state.selectedSeat != before->seat || state.selectedSeatName != before->seatCaption) {
      s_.modifiers->add(OrderModifiersSelectSeat{before->seat, before->seatCaption});
    }
    if (state.selectedQuantity != before->quantity) {
      s_.modifiers->add(OrderModifiersSelectQuantity{before->quantity, std::nullopt});
    }
    // Restoring this flag matters as much as the number: an edited line of 2.5 goes back to its
    // own quantity only if it counts as untouched again.
    quantityTouched_ = before->quantityTouched;
    seatChoice_ = before->seatChoice;
    priorityIndex_ = before->priorityIndex;
    course_ = before->course;
    note_ = before->note;
  }
  selectorOpen_ = false;
  emit selectorChanged();
}

// Kept twice: seatChoice_ is what plan sends, the machine's seat is what the panel shows.
void QuendaModifiersPanel::selectAllSeats() {
  seatChoice_ = QStringLiteral("center");
  s_.modifiers->add(OrderModifiersSelectSeat{-1, QStringLiteral("center")});
}

// Buttons count from 0 and labels from 1: button 2 chooses label "3" and shows "Seat 3".
void QuendaModifiersPanel::selectSeatButton(int button) {
  const QString label = QString::number(button + 1);
  seatChoice_ = label;
  s_.modifiers->add(OrderModifiersSelectSeat{button, QStringLiteral("Seat ") + label});
}

void QuendaModifiersPanel::selectCourse(int index) {
  if (index < 0 || index >= input_.courses.size()) return;
  course_ = input_.courses[index];
  emit selectorChanged();
}

// The check keeps priorityIndex_ within the list, which plan relies on when it looks up the
// priority.
void QuendaModifiersPanel::selectPriority(int index) {
  if (index < 0 || index >= static_cast<int>(QuendaSeatSelectorRules::priorityChoices().size())) return;
  priorityIndex_ = index;
  emit selectorChanged();
}

// The same text raises no signal, so an input field that writes back the note it was given does
// not start a loop.
void QuendaModifiersPanel::setNote(const QString& text) {
  if (text == note_) return;
  note_ = text;
  emit selectorChanged();
}

// The finished_ test keeps a second tap from sending the line twice. applyEnabled can be false
// only once groups_ exists, so it may be dereferenced in that branch.
void QuendaModifiersPanel::apply() {
  if (finished_) return;
  if (!applyEnabled()) {
    groups_->showFirstUnmet();
    rebuild();
    return;
  }
  const OrderModifiersState& state = s_.modifiers->state();
  QuendaModifiersApply::Choices choices;
  // An item without modifier groups goes on with an empty selection.
  if (groups_ && !groups_->empty()) choices.selection = groups_->finalSelection();
  choices.selectedQuantity = state.selectedQuantity;
  choices.quantityTouched = quantityTouched_;
  choices.selectedSeat = state.selectedSeat;
  choices.seatChoice = seatChoice_;
  choices.priorityIndex = priorityIndex_;
  choices.course = course_;
  choices.note = note_;
  QuendaModifiersApply::Plan plan =
      QuendaModifiersApply::plan(input_, choices, s_.order->state().as<OrderLoaded>());
  // A refusal leaves the panel open with its choices, so the operator can change them and apply
  // again.
  if (plan.refusal) {
    if (s_.snack) s_.snack(*plan.refusal);
    return;
  }
  // Sent in the plan's order, so an edited line's removal reaches the order before its
  // replacement.
  for (OrderEvent& event : plan.events) s_.order->add(std::move(event));
  finish();
}

// Also the way dismiss() ends the panel. The order gets no event, and a second call does nothing.
void QuendaModifiersPanel::back() {
  if (!finished_) finish();
}

// finished_ is set first, so states that arrive during the reset or the closing are ignored and
// the destructor does not reset the machine again.
void QuendaModifiersPanel::finish() {
  finished_ = true;
  s_.modifiers->add(OrderModifiersDispose{});
  close();
}

// editedLine and lineModifiers stay empty, which makes the panel treat this as a new line and
// start with the default modifiers.
QuendaModifiersInput quendaModifiersInput(QuendaModifiersRequest request, bool portrait) {
  QuendaModifiersInput input;
  input.item = std::move(request.item);
  input.seatLabel = std::move(request.seatLabel);
  input.seatCount = request.seatCount;
  input.courses = std::move(request.courses);
  input.currentSeat = request.currentSeat;
  // The page's open-price items get their price from their tile.
  input.sendPrice = request.sendPrice && !portrait;
  input.portrait = portrait;
  return input;
}

// The coroutine holds the panel for as long as it waits. It waits only if the panel is still open
// after raise, since a panel closed by then would not emit `closed` again and the wait would not
// end.
QCoro::Task<> openQuendaModifiersPanel(KitDialogHostLookup host, QuendaModifiersServices services,
                                       QuendaModifiersInput input) {
  KitDialogHost* window = host ? host() : nullptr;
  if (!window) {
    qCWarning(lcDisplayOrder) << "no window for the modifiers panel";
    co_return;
  }
  auto panel = std::make_shared<QuendaModifiersPanel>(std::move(services), std::move(input));
  if (!window->raise(panel)) co_return;
  if (panel->isOpen()) co_await qCoro(panel.get(), &KitOverlayDialog::closed);
}
