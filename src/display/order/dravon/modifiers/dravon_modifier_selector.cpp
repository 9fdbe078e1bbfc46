/*
 * Puts the modifier rules behind a QML object and sends the result to the order. Buttons arrive as
 * a group and a position in it; each is looked up in the model, applied there, and followed by
 * rebuild, which writes the tab and button rows anew from the model. finish either sends an update
 * for the edited line, or grows a matching line or adds a new one, then passes on the note and the
 * message. Both finish and cancel set the status to Done and emit closed.
 */
#include "display/order/dravon/modifiers/dravon_modifier_selector.h"

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/order/order_logging.h"
#include "ui_kit/theme/role_palette.h"

// model_ is built from the member input_, not from the moved-from parameter. This relies on input_
// being declared before model_ in the class, since members are initialised in that order.
DravonModifierSelector::DravonModifierSelector(DravonModifierServices services, Input input, QObject* parent)
    : QObject(parent), s_(std::move(services)), input_(std::move(input)), model_(input_.edited) {
  model_.load(input_.modifiers);
  rebuild();
}

QColor DravonModifierSelector::doneColor() const {
  return RolePalette::color(doneReady() ? ColorRole::dravonReady : ColorRole::dravonReadyPale, ThemeFamily::yorv, true);
}

void DravonModifierSelector::setNote(const QString& note) {
  if (note == note_) return;
  note_ = note;
  emit noteChanged();
}

void DravonModifierSelector::setPortrait(bool portrait) {
  if (portrait == portrait_) return;
  portrait_ = portrait;
  // buttonsPerRow changes between 2 and 3 with the orientation and is announced by groupsChanged,
  // not by a signal of its own.
  emit groupsChanged();
}

// The index is the place within its group, not the row in the flat button list. A position that
// does not exist gives null, so the callers do nothing.
const SModifier* DravonModifierSelector::modifierAt(int group, int index) const {
  const auto& groups = model_.groups();
  if (group < 0 || group >= static_cast<int>(groups.size())) return nullptr;
  const auto& modifiers = groups[static_cast<size_t>(group)].modifiers;
  if (index < 0 || index >= static_cast<int>(modifiers.size())) return nullptr;
  return &modifiers[static_cast<size_t>(index)];
}

void DravonModifierSelector::selectGroup(int group) {
  model_.selectGroup(group);
  rebuild();
}

void DravonModifierSelector::tap(int group, int index) {
  if (const SModifier* m = modifierAt(group, index)) {
    const SModifier modifier = *m;
    // modifierAt has already refused negative positions, so the cast to size_t cannot wrap. The
    // same holds in plus and minus.
    model_.tap(static_cast<size_t>(group), modifier);
    rebuild();
  }
}

void DravonModifierSelector::plus(int group, int index) {
  if (const SModifier* m = modifierAt(group, index)) {
    const SModifier modifier = *m;
    model_.plus(static_cast<size_t>(group), modifier);
    rebuild();
  }
}

void DravonModifierSelector::minus(int group, int index) {
  if (const SModifier* m = modifierAt(group, index)) {
    const SModifier modifier = *m;
    model_.minus(static_cast<size_t>(group), modifier);
    rebuild();
  }
}

void DravonModifierSelector::refire() {
  // refireEnabled is false without an edited line, which is what allows input_.edited to be
  // dereferenced below.
  if (!refireEnabled() || !s_.toOrder) return;
  s_.toOrder(OrderEventTapOnFire{input_.edited->id, -1});
}

void DravonModifierSelector::cancel() {
  if (status_ == Status::Done) return;
  status_ = Status::Done;
  emit groupsChanged();
  emit closed();
}

void DravonModifierSelector::done() {
  spawnGuarded(
      [this, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
        // alive_ is released with this object, so an expired pointer means finish must not be
        // called on it.
        if (!alive.expired()) co_await finish();
      },
      lcDisplayOrder(), QStringLiteral("DravonModifierSelector"), QStringLiteral("done"));
}

QCoro::Task<> DravonModifierSelector::finish() {
  // finishing_ turns away a second Done while the first still waits for addLine; without it the
  // item could be added twice. The minimums are checked here as well, so the rule does not depend
  // on the button being disabled.
  if (finishing_ || status_ == Status::Done || !model_.minimumsMet()) co_return;
  finishing_ = true;
  std::weak_ptr<bool> alive = alive_;
  if (input_.edited) {
    // The line keeps its own note unless one was typed here.
    const ModifierController::EditUpdate update = model_.editUpdate(note_);
    if (s_.toOrder)
      s_.toOrder(OrderEventTOrderEditSeatChangeQuenda{*input_.edited, update.selection, update.priority,
                                                      update.note});
  } else {
    std::optional<QString> lineId;
    const OrderLoaded* order = s_.loaded ? s_.loaded() : nullptr;
    // Stays empty when no order is loaded or the seat has no lines yet; no twin is found then and
    // the item goes through addLine.
    std::vector<TOrder> seatLines;
    if (order) {
      const auto seat = order->tabOrders.find(input_.seat);
      if (seat != order->tabOrders.end()) seatLines = seat->second;
    }
    if (const std::optional<QString> twin = model_.findExisting(seatLines, input_.product.id)) {
      // The twin grows by the quantity asked for: with a quantity of 2, the step is 2.
      if (s_.incrementLine) s_.incrementLine(*twin, input_.quantity);
      lineId = twin;
    } else if (s_.addLine) {
      const std::optional<TOrder> made = co_await s_.addLine(OrderEventTOrdersAddedFromYorv{
          input_.product.id, input_.quantity, model_.chosen(), input_.product});
      // The selector may have been dropped during the wait, so this check must come before any
      // member is touched, lineId's note and message included.
      if (alive.expired()) co_return;
      if (made) lineId = made->id;
    }
    // The note and the message go to the line this Done made or grew, not
    // to whichever line happens to be last.
    const QString typed = note_.trimmed();
    if (lineId && !typed.isEmpty() && s_.setNote) s_.setNote(*lineId, typed);
    if (lineId && s_.added)
      s_.added(AppLocalizations::instance().format(u"dravonMenuAdded",
                                                   {{QStringLiteral("name"), input_.product.name}}),
               *lineId, input_.seat);
  }
  setNote(QString());
  finishing_ = false;
  // The state is settled before the signals go out, so a listener reads Done and an empty note.
  // closed comes last because its receiver may let go of the selector.
  status_ = Status::Done;
  emit groupsChanged();
  emit closed();
}

// The button rows of the groups are laid end to end, each with its own group and index: groups of
// two and three buttons give (0,0), (0,1), (1,0), (1,1), (1,2). Those pairs are what tap, plus and
// minus expect back.
void DravonModifierSelector::rebuild() {
  std::vector<DravonModifierGroupRow> groups;
  std::vector<DravonModifierButtonRow> buttons;
  const auto format = [this](double amount) {
    return s_.formatPrice ? s_.formatPrice(amount) : QString::number(amount, 'f', 2);
  };
  const auto& all = model_.groups();
  for (size_t g = 0; g < all.size(); ++g) {
    const ModifierController::Badge badge = model_.badge(g);
    // The badge kind goes out as its number, so the order of the Kind enumerators is part of what
    // the view reads: 0 none, 1 check, 2 checkMax, 3 pick.
    groups.push_back({all[g].name, model_.groupComplete(g), static_cast<int>(g) == model_.selectedGroup(),
                      static_cast<int>(badge.kind), badge.maximum, badge.met});
    for (size_t i = 0; i < all[g].modifiers.size(); ++i) {
      const SModifier& m = all[g].modifiers[i];
      buttons.push_back({static_cast<int>(g), static_cast<int>(i), m.name, format(m.price),
                         model_.isSelected(g, m), static_cast<int>(model_.countOf(g, m)),
                         model_.minusAllowed(g, m), model_.plusAllowed(g, m)});
    }
  }
  groups_.updateRecords(std::move(groups));
  buttons_.updateRecords(std::move(buttons));
  emit groupsChanged();
}
