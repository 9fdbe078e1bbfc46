/*
 * Turns taps on an order line's keys into order events, note and stock calls, or dialogs that lead
 * to them. A key finds its line by id in the loaded order and works on a copy, while
 * OrderLineRules decides what is refused and which branch is taken. The remove key has the longest
 * path: access PIN, then a minus, a delete or a void, and the void runs on through count, stock
 * question and reason before its event goes out. Steps that come back to this object after a wait
 * test a weak pointer to alive_, because the object may be gone by then.
 */
#include "display/order/order_line_tools.h"

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/order/order_dialogs.h"
#include "display/order/order_line_dialogs.h"
#include "display/order/order_line_rules.h"
#include "display/order/order_logging.h"
#include "display/order/order_modify_dialog.h"
#include "display/order/order_screen_rows.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

QString orderLineToolsText(QStringView key) { return AppLocalizations::instance().text(key); }

// Read again for each row described, so the keys follow the rights as they stand at that moment.
OrderLineRules::LineRights orderLineToolsRights() {
  OrderLineRules::LineRights rights;
  rights.cookingPriority = ApplicationRights::posOrderCookingPriority.view;
  rights.changeDiscount = ApplicationRights::posOrderAllowChangeDiscount.view;
  rights.note = ApplicationRights::posOrderNote.view;
  rights.removeItems = ApplicationRights::posOrderAllowRemoveItems.view;
  return rights;
}

}  // namespace

OrderLineTools::OrderLineTools(Services services, QObject* parent) : QObject(parent), s_(std::move(services)) {}

// Destroying alive_ is what makes the weak pointers held by callbacks and coroutines expire. They
// must never hold it strongly, or their checks would pass on a dead object.
OrderLineTools::~OrderLineTools() = default;

void OrderLineTools::describe(OrderLineRow& row, const TOrder& line, DOrderType kind,
                              const std::vector<RTableDetail>& auditRows, DecimalExtension::MarkedAmounts* prices) {
  const OrderLineRules::LineKeys keys = OrderLineRules::lineKeys(line, orderLineToolsRights(), kind);
  row.plusKey = keys.plus;
  row.removeKey = keys.remove;
  row.removeIsTrash = keys.removeIsTrash;
  row.noteKey = keys.note;
  row.modifyKey = keys.modifierEditor;
  row.priorityKeys = keys.printPriority;
  row.priority = static_cast<int>(line.print_priority);
  row.delayText = OrderLineRules::delayText(line.print_priority);
  // The same condition guards quantityTap, which ignores a line whose printed is not zero. Change
  // the two together.
  row.quantityEditable = line.printed == 0;
  row.printed = line.printed != 0;
  row.discountKey = keys.discount;
  row.weighed = line.isWeight;
  row.title = OrderLineRules::headerName(line);
  row.editMark = OrderLineRules::editMark(line, auditRows, ApplicationRights::posOrderAllowChangePriceItem.view);
  std::vector<OrderLineRules::ModifierChip> chips = OrderLineRules::modifierChips(line, prices);
  row.modifierChips.reserve(static_cast<qsizetype>(chips.size()));
  row.modifierPrices.reserve(static_cast<qsizetype>(chips.size()));
  // Text and price go into two parallel lists, so entry i of one belongs to entry i of the other.
  // Append to both or to neither.
  for (OrderLineRules::ModifierChip& chip : chips) {
    row.modifierChips << std::move(chip.text);
    row.modifierPrices << std::move(chip.price);
  }
  row.taxChips = OrderLineRules::taxChips(line);
}

// Returns a copy, which stays valid through a dialog or a wait while the engine changes its own
// lines. The tabs are searched before the flat list and the first match wins; with no loaded order
// the answer is empty.
std::optional<TOrder> OrderLineTools::lineOf(const QString& lineId) const {
  const OrderLoaded* state = s_.loaded ? s_.loaded() : nullptr;
  if (!state) return std::nullopt;
  for (const auto& [tab, lines] : state->tabOrders) {
    for (const TOrder& line : lines) {
      if (line.id == lineId) return line;
    }
  }
  for (const TOrder& line : state->tOrders) {
    if (line.id == lineId) return line;
  }
  return std::nullopt;
}

// Judges by the total and not by the number of payments. A payment without a sum adds nothing, and
// 20 followed by -20 adds up to 0, which counts as unpaid.
bool OrderLineTools::hasPayments() const {
  const OrderLoaded* state = s_.loaded ? s_.loaded() : nullptr;
  if (!state) return false;
  double paid = 0;
  for (const TOrderPriceType& payment : state->tOrderPriceTypes) paid += payment.sum.value_or(0);
  return paid != 0;
}

// Without a host, or when the host turns the dialog down, a warning is logged and the flow stops
// there, since its next step hangs on the dialog's callback.
void OrderLineTools::raise(std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  if (!host || !host->raise(std::move(dialog))) qCWarning(lcDisplayOrder) << "no window for a line's dialog";
}

// Takes text keys, not texts. An empty key gives an empty string without a lookup, which
// tapDiscount uses for a message that has only a title.
void OrderLineTools::inform(const QString& titleKey, const QString& messageKey) {
  raise(std::make_shared<KitAlertDialog>(titleKey.isEmpty() ? QString() : orderLineToolsText(titleKey),
                                         messageKey.isEmpty() ? QString() : orderLineToolsText(messageKey),
                                         orderLineToolsText(u"orderScreenOk"), true));
}

// The work is passed on under the name OrderItemToolBar, not OrderLineTools, together with the
// label given in `method`.
void OrderLineTools::spawn(std::function<QCoro::Task<>()> work, const char* method) {
  spawnGuarded(std::move(work), lcDisplayOrder(), QStringLiteral("OrderItemToolBar"), QString::fromLatin1(method));
}

void OrderLineTools::plus(const QString& lineId) {
  const std::optional<TOrder> line = lineOf(lineId);
  if (!line || line->isDisabled) return;
  // A refusal holds the key of the message to show, and an empty result means the raise may go
  // ahead.
  if (const std::optional<QString> refused = OrderLineRules::plusRefusal(*line)) {
    inform(QStringLiteral("orderListLabelsVoidItemsTitle"), *refused);
    return;
  }
  if (s_.incrementLine) s_.incrementLine(line->id, 1);
}

void OrderLineTools::removeKey(const QString& lineId, bool doubleTap) {
  std::optional<TOrder> line = lineOf(lineId);
  if (!line) return;
  // A disabled line can only go on to voidLine, so with payments on the order it is turned down
  // before a PIN is asked for.
  if (line->isDisabled && hasPayments()) {
    inform(QStringLiteral("orderOrderScreenOrderItemVoid"), QStringLiteral("orderOrderScreenActionsVoidAllRefund"));
    return;
  }
  spawn([this, line = *line, doubleTap, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
    if (alive.expired()) co_return;
    co_await tapRemove(line, doubleTap);
  }, "removeKey");
}

// The line is taken by value so that the coroutine owns it across the PIN dialog. The caller's
// copy need not last that long.
QCoro::Task<> OrderLineTools::tapRemove(TOrder line, bool doubleTap) {
  std::weak_ptr<bool> alive = alive_;
  // A null right means this tap needs no PIN and goes straight to the branches below.
  if (const ApplicationRightModel* right = OrderLineRules::removeKeyRight(line, doubleTap)) {
    std::shared_ptr<AccessPinPort> pin = s_.accessPin;
    // A tap that needs a right does nothing when there is no port to ask.
    if (!pin) co_return;
    const bool granted = co_await pin->showAccessToFeatureDialog({right});
    if (alive.expired() || !granted) co_return;
  }
  // The disabled test comes first, so such a line is voided whatever the tap. Otherwise a quantity
  // of 3 loses a piece on a single tap and is removed whole on a double tap, while a quantity of 1
  // or 0.5 is removed on either.
  if (line.isDisabled) {
    co_await voidLine(std::move(line));
  } else if (!doubleTap && line.quantity > 1) {
    minus(line);
  } else {
    remove(line);
  }
}

void OrderLineTools::minus(const TOrder& line) {
  if (const std::optional<QString> refused = OrderLineRules::minusRefusal(line)) {
    inform(QStringLiteral("orderListLabelsVoidItemsTitle"), *refused);
    return;
  }
  // No amount is given here, unlike the decrement after a typed quantity, which names how much to
  // take off.
  if (s_.toOrder) s_.toOrder(OrderEventTOrderDecremented{line, std::nullopt, orderLineToolsText(u"tableServiceRemoveItem")});
}

void OrderLineTools::remove(const TOrder& line) {
  if (const std::optional<QString> refused = OrderLineRules::removeRefusal(line)) {
    inform(QStringLiteral("orderListLabelsVoidItemsTitle"), *refused);
    return;
  }
  askDelete(line);
}

// The Apply callback holds the event function and the line's id, not this object, so it still
// works after the order page's tools are gone. Cancel sends nothing.
void OrderLineTools::askDelete(const TOrder& line) {
  std::function<void(OrderEvent)> toOrder = s_.toOrder;
  raise(std::make_shared<KitConfirmDialog>(
      orderLineToolsText(u"orderListLabelsVoidItemsTitle"), orderLineToolsText(u"tableServiceApplySureDeleteThisItem"),
      orderLineToolsText(u"orderListHintsApply"), orderLineToolsText(u"orderListHintsCancel"),
      [toOrder, id = line.id] {
        if (toOrder) toOrder(OrderEventTOrderWeightDeleted{id, 0});
      }));
}

// Finishes as soon as the first dialog is raised, not when the void is done. The remaining steps
// run from the dialogs' callbacks.
QCoro::Task<> OrderLineTools::voidLine(TOrder line) {
  const OrderLoaded* state = s_.loaded ? s_.loaded() : nullptr;
  // Payments are looked at again because one may have been added during the PIN dialog, and
  // because this method is public and can be entered without removeKey. With no loaded order the
  // order counts as unchanged.
  const OrderLineRules::VoidStart start = OrderLineRules::voidStart(
      line, ApplicationRights::posOrderAllowRemoveItems.view, state && state->isChanged, hasPayments());
  switch (start.kind) {
    case OrderLineRules::VoidStart::Kind::refused:
      inform(start.title, start.message);
      break;
    case OrderLineRules::VoidStart::Kind::confirmOne: {
      std::weak_ptr<bool> alive = alive_;
      raise(std::make_shared<KitConfirmDialog>(
          orderLineToolsText(u"orderOrderScreenOrderItemVoid"), orderLineToolsText(u"orderOrderScreenOrderItemVoidItem"),
          orderLineToolsText(u"orderListHintsApply"), orderLineToolsText(u"orderListHintsCancel"),
          [this, line, alive] {
            if (alive.expired()) return;
            // The dialog calls a plain function, so the coroutine that asks for the reason has to
            // be spawned from it.
            spawn([this, line, alive]() -> QCoro::Task<> {
              if (!alive.expired()) co_await askReason(line, std::nullopt);
            }, "voidItem");
          }));
      break;
    }
    case OrderLineRules::VoidStart::Kind::askCount: {
      std::weak_ptr<bool> alive = alive_;
      // The dialog starts from the line's quantity and hands back whole pieces, which are turned
      // into the double that the event carries.
      raise(std::make_shared<OrderVoidCountDialog>(line.quantity, [this, line, alive](int count) {
        if (alive.expired()) return;
        spawn([this, line, count, alive]() -> QCoro::Task<> {
          if (!alive.expired()) co_await askReason(line, static_cast<double>(count));
        }, "voidItems");
      }));
      break;
    }
  }
  co_return;
}

// Decides whether the waste-or-save question comes before the reason. An empty count means that no
// number was asked for.
QCoro::Task<> OrderLineTools::askReason(TOrder line, std::optional<double> count) {
  std::weak_ptr<bool> alive = alive_;
  bool counted = false;
  // The stop list is asked only for a line whose printed is not zero; in other cases `counted`
  // stays false.
  if (line.printed != 0 && s_.countedItem) counted = co_await s_.countedItem(line.itemid);
  if (alive.expired()) co_return;
  if (!OrderLineRules::asksWasteOrSave(line, counted)) {
    // Without the question nothing goes back to stock, and the reason is asked for directly.
    reasonFor(std::move(line), count, false);
    co_return;
  }
  // The answer `save` becomes backToStock in reasonFor, so choosing waste goes on to the same
  // reason dialog but leaves the stock alone.
  raise(std::make_shared<OrderQuestionDialog>(
      orderLineToolsText(u"orderLineVoidAttention"), orderLineToolsText(u"orderLineVoidCountable"),
      orderLineToolsText(u"orderLineVoidWaste"), orderLineToolsText(u"orderLineVoidSave"),
      [this, line, count, alive](bool save) {
        if (!alive.expired()) reasonFor(line, count, save);
      }));
}

// Last step of a void. Nothing has changed up to here, so closing the reason dialog leaves both
// order and stock as they were.
void OrderLineTools::reasonFor(TOrder line, std::optional<double> count, bool backToStock) {
  std::weak_ptr<bool> alive = alive_;
  const std::vector<SNote> notes = s_.reasons ? s_.reasons() : std::vector<SNote>{};
  raise(std::make_shared<OrderReasonDialog>(
      ReasonType::voided, orderLineToolsText(u"orderOrderScreenOrderItemVoid"), notes,
      [this, line, count, backToStock, alive](QString reason) {
        if (alive.expired()) return;
        spawn([this, line, count, backToStock, reason, alive]() -> QCoro::Task<> {
          // The goods go back to stock only for a void that is going ahead.
          if (backToStock && s_.returnToStock) {
            // Only this copy gets the voided count: with 2 voided out of 5, the stock call
            // receives a line of 2. Without a count it receives the line's whole quantity.
            TOrder returned = line;
            if (count) returned.quantity = *count;
            co_await s_.returnToStock(std::move(returned));
            if (alive.expired()) co_return;
          }
          // Sent after the stock call has finished, with the line at its full quantity and the
          // count beside it. If the stock call throws, this line is not reached.
          if (s_.toOrder) s_.toOrder(OrderEventTOrderDecremented{line, count, reason});
        }, "voidReason");
      }));
}

void OrderLineTools::note(const QString& lineId) {
  const std::optional<TOrder> line = lineOf(lineId);
  if (!line) return;
  // Copied so that the dialog's callback depends on the function and the id alone, not on this
  // object.
  std::function<void(QString, QString)> setNote = s_.setNote;
  raise(std::make_shared<OrderLineNoteDialog>(line->note, [setNote, id = line->id](QString text) {
    if (setNote) setNote(id, std::move(text));
  }));
}

void OrderLineTools::modify(const QString& lineId) {
  const std::optional<TOrder> line = lineOf(lineId);
  if (!line || line->isDisabled || !s_.modifiersOf) return;
  spawn([this, line = *line, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
    // A line without a parent item is looked up under the parent id "0".
    std::vector<SModifier> modifiers =
        co_await s_.modifiersOf(line.itemid, line.parentItemId.value_or(QStringLiteral("0")));
    // The object may have gone while the modifiers were loading, and raise needs it for the dialog
    // host.
    if (alive.expired()) co_return;
    OrderModifyDialog::Actions actions{s_.toOrder, s_.incrementLine};
    raise(std::make_shared<OrderModifyDialog>(line, std::move(modifiers), std::move(actions)));
  }, "modify");
}

void OrderLineTools::priorityKey(const QString& lineId, int key) {
  const std::optional<TOrder> line = lineOf(lineId);
  if (!line || !s_.toOrder) return;
  // The new priority is worked out from the line's present one, so the same key can set it or take
  // it back.
  s_.toOrder(OrderEventTOrderPrioritySet{*line, OrderLineRules::toggledPriority(line->print_priority, key)});
}

void OrderLineTools::delayKey(const QString& lineId) {
  const std::optional<TOrder> line = lineOf(lineId);
  if (!line || line->printed != 0 || !s_.toOrder) return;
  // A value means this tap clears a running delay at once. An empty result means there is none to
  // clear, so the time is asked for.
  if (const std::optional<qint64> cleared = OrderLineRules::delayTap(line->print_priority)) {
    s_.toOrder(OrderEventTOrderPrioritySet{*line, *cleared});
    return;
  }
  // Tested for null at the top of the method, which is why the callback calls its copy without
  // testing again.
  std::function<void(OrderEvent)> toOrder = s_.toOrder;
  raise(std::make_shared<OrderHoldTimeDialog>([toOrder, line = *line](QString text) {
    toOrder(OrderEventTOrderPrioritySet{line, OrderLineRules::printPriorityMinutes(text)});
  }));
}

void OrderLineTools::quantityTap(const QString& lineId) {
  const std::optional<TOrder> line = lineOf(lineId);
  if (!line || line->printed != 0) return;
  std::weak_ptr<bool> alive = alive_;
  raise(std::make_shared<OrderWeightDialog>(
      orderLineToolsText(u"orderOrderScreenOrderGoodsQuantity"),
      [this, id = line->id, alive](QString text) {
        if (alive.expired()) return;
        bool ok = false;
        const double entered = text.toDouble(&ok);
        // The line as it is now: the engine may have changed it meanwhile.
        const std::optional<TOrder> current = lineOf(id);
        if (ok && current) quantityEntered(*current, entered);
      },
      DecimalExtension::formatQuantityInt(line->quantity), line->isWeight));
}

void OrderLineTools::quantityEntered(const TOrder& line, double entered) {
  const OrderLineRules::QuantityEntry entry = OrderLineRules::quantityEntered(line, entered);
  switch (entry.kind) {
    case OrderLineRules::QuantityEntry::Kind::nothing:
      break;
    case OrderLineRules::QuantityEntry::Kind::increment:
      // The amount is passed as a step, so it must be the difference from the present quantity and
      // not the typed total.
      if (s_.incrementLine) s_.incrementLine(line.id, entry.amount);
      break;
    case OrderLineRules::QuantityEntry::Kind::decrement:
      if (s_.toOrder) s_.toOrder(OrderEventTOrderDecremented{line, entry.amount, QStringLiteral("Remove item")});
      break;
    case OrderLineRules::QuantityEntry::Kind::askRemove:
      // The entry alone deletes nothing; the user still has to confirm.
      askDelete(line);
      break;
  }
}

void OrderLineTools::discountKey(const QString& lineId) {
  const std::optional<TOrder> line = lineOf(lineId);
  if (!line) return;
  // The copy belongs to the closure, because the local optional ends with this method while the
  // PIN dialog may still be open.
  spawn([this, line = *line, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
    if (!alive.expired()) co_await tapDiscount(line);
  }, "discountKey");
}

// The PIN comes before the checks on the line, so only someone with the right gets to see why a
// line takes no discount.
QCoro::Task<> OrderLineTools::tapDiscount(TOrder line) {
  std::weak_ptr<bool> alive = alive_;
  std::shared_ptr<AccessPinPort> pin = s_.accessPin;
  if (!pin) co_return;
  const bool granted = co_await pin->showAccessToFeatureDialog({&ApplicationRights::posOrderAllowChangeDiscount});
  if (alive.expired() || !granted) co_return;
  switch (OrderLineRules::discountStart(line)) {
    case OrderLineRules::DiscountStart::zeroPrice:
      // The text goes in as the title and the message stays empty.
      inform(QStringLiteral("tableServiceApplyDiscountForItemWithZeroPrice"), QString());
      co_return;
    case OrderLineRules::DiscountStart::notDiscountable:
      inform(QStringLiteral("tableServiceApplyDiscountForItem"), QString());
      co_return;
    case OrderLineRules::DiscountStart::dialog:
      break;
  }
  if (!s_.lineDiscounts) {
    qCInfo(lcDisplayOrder) << "the line discounts dialog is not there yet; line" << line.id;
    co_return;
  }
  // Apply and Remove may be called long after this coroutine has ended, so they hold their own
  // copies of the event function and the line's id.
  std::function<void(OrderEvent)> toOrder = s_.toOrder;
  LineDiscount request;
  request.most = line.sumWithModifiers;
  request.title = orderLineToolsText(u"orderOrderScreenOrderItemSelectDiscount");
  request.apply = [toOrder, id = line.id](DiscountType type, double value, QString name) {
    if (toOrder) toOrder(EventTOrderDiscountAdded{id, value, type, std::move(name)});
  };
  request.remove = [toOrder, id = line.id] {
    if (toOrder) toOrder(EventTOrderDiscountRemoved{id});
  };
  // Moved last, because the sum and the id above are read from the same line and a moved-from line
  // no longer holds them reliably.
  request.line = std::move(line);
  s_.lineDiscounts(std::move(request));
}
