/*
 * Turns a loaded order and the menu context into the menu's entries, and decides whether a tapped
 * entry may go on. The functions keep no state of their own: they read the order passed in and
 * take their texts from the app's localizations. Whether an entry is listed depends on its view
 * right, the order's kind and its contents. A tap is judged by refusalBeforeAccess and, once the
 * right was granted, by refusalAfterAccess. For a move, moveCandidates gives the lines on offer,
 * moveList expands the picked ones and movesWholeOrder compares the result with the order.
 */
#include "display/order/order_actions_rules.h"

#include <QStringList>

#include <algorithm>

#include "core/json/json.h"
#include "core/layout/ui_test_keys.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "domain/order/order_operations.h"

namespace OrderActionsRules {

namespace {

QString orderActionsText(QStringView key) { return AppLocalizations::instance().text(key); }

QString orderActionsKey(const char* name) {
  return UiTestKeys::getKey(QStringLiteral("keys.order.options_alert.") + QLatin1String(name));
}

bool orderActionsMayView(const MenuContext& context, const ApplicationRightModel& right) {
  return context.mayView ? context.mayView(right) : right.view;
}

Refusal orderActionsSaveFirst() {
  return Refusal{RefusalForm::alert, QString(), orderActionsText(u"orderActionsSaveBeforeProcessing"), 0};
}

// The stored number of an order kind, as the auto-gratuity setting lists them.
int orderActionsKindNumber(DOrderType type) {
  // The switch has no default, so a compiler that checks enum switches can point at a new kind
  // missing here. allTypes ends at 0, a number that no real kind carries.
  switch (type) {
    case DOrderType::tableService: return 1;
    case DOrderType::quickOrder: return 2;
    case DOrderType::togo: return 3;
    case DOrderType::pickUp: return 4;
    case DOrderType::delivery: return 5;
    case DOrderType::kiosk: return 6;
    case DOrderType::allTypes: break;
  }
  return 0;
}

// A row counts as live only when mark_deleted is exactly "0". The first such row wins and is
// returned as a copy, so it does not depend on the order staying loaded.
std::optional<RTableDetail> orderActionsActiveAutoGratuity(const OrderLoaded& state) {
  for (const RTableDetail& row : state.rTableDetails) {
    if (row.key_name == QLatin1String("change_autogratuity_tax") && row.mark_deleted == QLatin1String("0"))
      return row;
  }
  return std::nullopt;
}

}  // namespace

const ApplicationRightModel& accessRight(OrderAction action) {
  switch (action) {
    case OrderAction::note: return ApplicationRights::posOrderNote;
    case OrderAction::discount: return ApplicationRights::posOrderAllowChangeDiscount;
    case OrderAction::customItems: return ApplicationRights::posOrderCustomItem;
    case OrderAction::split: return ApplicationRights::posOrderChangeItemsSeats;
    case OrderAction::voidAll: return ApplicationRights::posOrderAllowRemoveAllItems;
    case OrderAction::move: return ApplicationRights::posOrderMoveItems;
    case OrderAction::changeTable: return ApplicationRights::posOrderChangeTable;
    case OrderAction::changeEmployee: return ApplicationRights::posOrderChangeEmployee;
    case OrderAction::changeClient: return ApplicationRights::posOrderChangeClient;
    case OrderAction::changeOrderType: return ApplicationRights::posOrderChangeType;
    case OrderAction::taxExempt: return ApplicationRights::posOrderTaxExempt;
    case OrderAction::autoGratuity: return ApplicationRights::posOrderAutoGratuity;
    case OrderAction::logOperations: return ApplicationRights::posLogOperations;
  }
  return ApplicationRights::posOrderNote;
}

double paidTotal(const std::vector<TOrderPriceType>& payments) {
  double total = 0;
  for (const TOrderPriceType& payment : payments) total = DecimalExtension::correct(total + payment.sum.value_or(0));
  return total;
}

bool hasPayments(const OrderLoaded& state) { return paidTotal(state.tOrderPriceTypes) != 0; }

// Voided lines count here, unlike in liveLineCount: an order whose lines are all voided can still
// list the move entry but not the one that removes all lines.
bool hasLines(const OrderLoaded& state) {
  return std::any_of(state.tabOrders.begin(), state.tabOrders.end(),
                     [](const auto& tab) { return !tab.second.empty(); });
}

int liveLineCount(const OrderLoaded& state) {
  int count = 0;
  for (const auto& [tab, lines] : state.tabOrders)
    count += static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const TOrder& l) { return !l.isVoided; }));
  return count;
}

// For "1, 3,x,9" the parts 1 and 3 give tableService and togo, "x" fails the conversion and 9
// matches no kind. The set drops repeated numbers.
std::set<DOrderType> autoGratuityKinds(const QString& storedKinds) {
  std::set<DOrderType> kinds;
  for (const QString& part : storedKinds.split(QLatin1Char(','))) {
    bool ok = false;
    const int number = part.trimmed().toInt(&ok);
    if (!ok) continue;
    for (DOrderType type : {DOrderType::tableService, DOrderType::quickOrder, DOrderType::togo, DOrderType::pickUp,
                            DOrderType::delivery, DOrderType::kiosk}) {
      if (orderActionsKindNumber(type) == number) kinds.insert(type);
    }
  }
  return kinds;
}

// An amount wins over a percent when both are set: 5 and 10 with "$" give " (5.0$)". The leading
// space lets the caller append the result straight to the title.
QString discountSuffix(const DOrder& header, const QString& currencySymbol) {
  if (header.discountamount > 0)
    return QStringLiteral(" (") + json::doubleText(header.discountamount) + currencySymbol + QLatin1Char(')');
  if (header.discountpercent > 0) return QStringLiteral(" (") + json::doubleText(header.discountpercent) + QStringLiteral("%)");
  return QString();
}

// The sources are tried in order: the fee percent of the order's own tax row for this type, then
// the live change row. A deleted type skips the tax rows, so only a change can still name its
// value, and without one it reads as disabled.
QString autoGratuityText(const OrderLoaded& state, const std::function<QString(double)>& formatPrice) {
  if (!state.autoGratuity) return QString();
  const SNDSType& type = *state.autoGratuity;
  const std::optional<RTableDetail> change = orderActionsActiveAutoGratuity(state);
  const bool deleted = type.markDeleted.value_or(QStringLiteral("0")) == QLatin1String("1");
  if (deleted && !change) return orderActionsText(u"orderOrderScreenActionsAutoGratuityDisabled");
  if (!deleted) {
    for (const TOrderTax& tax : state.dOrderTaxes) {
      if (tax.tax_id == type.id && tax.fee_percent) return json::doubleText(*tax.fee_percent) + QStringLiteral(" %");
    }
  }
  if (!change) return QString();
  // A change whose key_value is not a JSON object yields no text. Otherwise isPercent picks the
  // form: a value of 15 reads "15 %" when it is true, and is formatted as a price when it is not.
  const Json value = json::parseOrNull(change->key_value);
  if (!value.is_object()) return QString();
  if (json::text(value, "isPercent") == QLatin1String("true")) return json::text(value, "value") + QStringLiteral(" %");
  const double amount = json::toDouble(json::text(value, "value"));
  return formatPrice ? formatPrice(amount) : DecimalExtension::correctWithString(amount);
}

std::vector<MenuEntry> entries(const OrderLoaded& state, const MenuContext& context) {
  const DOrder& header = state.dOrder;
  const DOrderType kind = header.order_type;
  std::vector<MenuEntry> out;
  const auto add = [&](OrderAction action, QString label, QString key, bool enabled = true) {
    out.push_back(MenuEntry{action, std::move(label), std::move(key), enabled});
  };
  // The view check uses the same right that accessRight names for the access request, so listing
  // and access cannot drift apart.
  const auto may = [&](OrderAction action) { return orderActionsMayView(context, accessRight(action)); };
  const auto withPart = [](QString title, const QString& part) {
    return part.isEmpty() ? title : title + QStringLiteral(" (") + part + QLatin1Char(')');
  };

  if (may(OrderAction::note))
    add(OrderAction::note, withPart(orderActionsText(u"orderOrderScreenActionsNoteTitle"), header.note),
        orderActionsKey("note"));
  if (may(OrderAction::discount))
    add(OrderAction::discount,
        orderActionsText(u"orderOrderScreenActionsDiscountTitle") + discountSuffix(header, context.currencySymbol),
        orderActionsKey("discount"));
  if (may(OrderAction::customItems))
    add(OrderAction::customItems, orderActionsText(u"orderOrderScreenActionsCustomItemsTitle"),
        orderActionsKey("custom_items"));
  if (may(OrderAction::split) && kind != DOrderType::quickOrder && kind != DOrderType::togo)
    add(OrderAction::split, orderActionsText(u"orderOrderScreenActionsSplitTitle"), orderActionsKey("split"));
  if (may(OrderAction::voidAll) && liveLineCount(state) > 0)
    add(OrderAction::voidAll, orderActionsText(u"orderListButtonsRemoveAll"), orderActionsKey("void_all"));
  if (hasLines(state) && kind != DOrderType::quickOrder && may(OrderAction::move))
    add(OrderAction::move, orderActionsText(u"orderOrderScreenActionsMoveTitle"), orderActionsKey("move"));
  if (may(OrderAction::changeTable) && kind != DOrderType::quickOrder)
    add(OrderAction::changeTable, withPart(orderActionsText(u"orderOrderScreenActionsChangeTableTitle"), state.tableName),
        orderActionsKey("change_table"));
  if (may(OrderAction::changeEmployee))
    add(OrderAction::changeEmployee,
        withPart(orderActionsText(u"orderOrderScreenActionsChangeEmployeeTitle"), context.employeeName.value_or(QString())),
        orderActionsKey("change_employee"));
  if (kind != DOrderType::delivery && kind != DOrderType::pickUp && may(OrderAction::changeClient))
    add(OrderAction::changeClient,
        withPart(orderActionsText(u"orderOrderScreenActionsChangeClientTitle"), context.clientName.value_or(QString())),
        UiTestKeys::getKey(QStringLiteral("keys.order.to_add_client")));
  if (may(OrderAction::changeOrderType) &&
      (kind == DOrderType::tableService || kind == DOrderType::togo || kind == DOrderType::quickOrder))
    add(OrderAction::changeOrderType,
        withPart(orderActionsText(u"orderOrderScreenActionsChangeOrderTypeTitle"), OrderOperations::typeName(kind)),
        orderActionsKey("change_order_type"));
  // This is the only entry that can be listed but disabled: without default tax types it stays in
  // the menu with its enabled flag false.
  if (may(OrderAction::taxExempt)) {
    const QString applied = state.taxExemptId.isEmpty() ? QString() : orderActionsText(u"printingPaymentReceiptTaxExemptApplied");
    add(OrderAction::taxExempt, withPart(orderActionsText(u"orderOrderScreenActionsTaxExempt"), applied),
        orderActionsKey("tax_exempt"), context.hasDefaultTaxTypes);
  }
  // Three things must hold: the order carries an auto-gratuity type, the employee may view the
  // right, and the order's kind is among the stored kind numbers. For the stored text "1,4" a
  // delivery order, number 5, gets no entry.
  if (state.autoGratuity && may(OrderAction::autoGratuity) &&
      autoGratuityKinds(state.autoGratuityOrderTypes).count(kind) > 0)
    add(OrderAction::autoGratuity,
        orderActionsText(u"orderOrderScreenActionsAutoGratuityTitle") + QStringLiteral(" (") +
            autoGratuityText(state, context.formatPrice) + QLatin1Char(')'),
        orderActionsKey("auto_gratuity"));
  if (may(OrderAction::logOperations))
    add(OrderAction::logOperations, orderActionsText(u"reportsContentLogOperations"), orderActionsKey("log_operations"));
  return out;
}

// No value means the tap goes on to the access check. A refusal here spares the employee a PIN
// request for something the order's state already rules out.
std::optional<Refusal> refusalBeforeAccess(OrderAction action, const OrderLoaded& state) {
  switch (action) {
    case OrderAction::changeTable:
      // An order without lines is told so even when it also has unsaved changes, because this
      // check comes first.
      if (!hasLines(state)) return Refusal{RefusalForm::alert, QString(), orderActionsText(u"tableServiceChangeTableEmpty"), 0};
      if (state.isChanged) return orderActionsSaveFirst();
      break;
    case OrderAction::changeEmployee:
      if (state.isChanged || state.tOrders.empty()) return orderActionsSaveFirst();
      break;
    case OrderAction::changeOrderType:
      if (state.isChanged) return orderActionsSaveFirst();
      break;
    case OrderAction::taxExempt:
      if (hasPayments(state))
        return Refusal{RefusalForm::alert, QString(), orderActionsText(u"orderOrderScreenActionsVoidAllForTaxExempt"), 0};
      break;
    case OrderAction::autoGratuity:
      if (state.orderType == OrderType::local)
        return Refusal{RefusalForm::dialog, orderActionsText(u"orderActionsAutoGratuityRefusedTitle"),
                       orderActionsText(u"orderActionsAutoGratuitySaveFirst"), 0};
      break;
    default:
      break;
  }
  return std::nullopt;
}

QString voidAllTitle() { return orderActionsText(u"orderListButtonsRemoveAll"); }
QString voidAllConfirmText() { return orderActionsText(u"orderOrderScreenActionsVoidAllConfirm"); }

// Tax exemption is split over both checks: payments refuse it before access, while unsaved changes
// or an empty tOrders refuse it only here.
std::optional<Refusal> refusalAfterAccess(OrderAction action, const OrderLoaded& state) {
  switch (action) {
    case OrderAction::discount:
      if (hasPayments(state))
        return Refusal{RefusalForm::alert, QString(), orderActionsText(u"orderOrderScreenActionsDiscountNotification"), 0};
      break;
    case OrderAction::voidAll:
      // Unsaved changes are checked before payments, so an order with both is refused for being
      // unsaved.
      if (state.isChanged)
        return Refusal{RefusalForm::dialog, voidAllTitle(), orderActionsText(u"orderOrderScreenActionsVoidAllNotSaved"), 0};
      if (hasPayments(state))
        return Refusal{RefusalForm::dialog, voidAllTitle(), orderActionsText(u"orderOrderScreenActionsVoidAllRefund"), 0};
      break;
    case OrderAction::move:
    case OrderAction::logOperations:
      if (state.isChanged) return orderActionsSaveFirst();
      break;
    case OrderAction::taxExempt:
      if (state.isChanged || state.tOrders.empty()) return orderActionsSaveFirst();
      break;
    default:
      break;
  }
  return std::nullopt;
}

Refusal transferWithPayments() {
  return Refusal{RefusalForm::snack, QString(), orderActionsText(u"tableServiceTransferWithPayments"), 5000};
}

std::vector<TOrder> moveCandidates(const OrderLoaded& state) {
  std::vector<TOrder> candidates;
  for (const auto& [tab, lines] : state.tabOrders) {
    for (const TOrder& line : lines) {
      if (line.isVoided) continue;
      TOrder candidate = line;
      candidate.isSelected = false;
      candidates.push_back(std::move(candidate));
    }
  }
  return candidates;
}

// The result follows the order of the candidates, not of the picks, and a picked id without a
// candidate is ignored. With candidates A and B, B picked, and order lines A, B and V whose
// refuse_id is B's id, the result is B marked as selected, then V.
std::vector<TOrder> moveList(const std::vector<TOrder>& candidates, const std::set<QString>& pickedIds,
                             const std::vector<TOrder>& everyLine) {
  std::vector<TOrder> moved;
  for (const TOrder& candidate : candidates) {
    if (pickedIds.count(candidate.id) == 0) continue;
    std::vector<const TOrder*> voids;
    for (const TOrder& line : everyLine)
      if (line.refuse_id == candidate.id) voids.push_back(&line);
    if (voids.empty()) {
      moved.push_back(candidate);
      moved.back().isSelected = true;
      continue;
    }
    // With void lines present, the line is taken from everyLine, so changes made to the candidate
    // copy are not carried over; the candidate serves only when its id is not found there.
    const auto own = std::find_if(everyLine.begin(), everyLine.end(), [&](const TOrder& l) { return l.id == candidate.id; });
    moved.push_back(own == everyLine.end() ? candidate : *own);
    moved.back().isSelected = true;
    // The void lines keep their own isSelected flag; only the line they refer to is marked.
    for (const TOrder* line : voids) moved.push_back(*line);
  }
  return moved;
}

// Only the counts are compared, so `moved` has to come from the same lines, each at most once. In
// the example at moveList, B and V are 2 of 3 lines and do not make a whole order; picking A as
// well gives 3 of 3.
bool movesWholeOrder(const std::vector<TOrder>& moved, const std::vector<TOrder>& everyLine) {
  return moved.size() == everyLine.size();
}

std::optional<QString> autoGratuityAuditId(const OrderLoaded& state) {
  const std::optional<RTableDetail> change = orderActionsActiveAutoGratuity(state);
  if (!change) return std::nullopt;
  return change->id;
}

}  // namespace OrderActionsRules
