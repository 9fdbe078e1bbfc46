/*
 * Raises the dialogs behind the order actions and turns their results into engine events, port
 * calls or audit rows. actions() maps each menu entry to a flow; a flow works on the OrderLoaded
 * it was handed, usually ends once its dialog is raised, and leaves the rest to the dialog's
 * callbacks. Those callbacks therefore hold copies of the ports and of the order data they need.
 * OrderEngineAnswer serves the changes whose caller must know whether the engine took them, while
 * orderFlowsSend sends an event without waiting.
 */
#include "display/order/order_actions_flows.h"

#include <algorithm>

#include <qcoro/qcorosignal.h>

#include "core/async/guarded.h"
#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "display/order/employee_picker_bloc.h"
#include "display/order/order_actions_dialogs.h"
#include "display/order/order_line_dialogs.h"
#include "display/order/order_logging.h"
#include "display/order/order_price_change.h"
#include "display/tax_exempt_flow.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_reasons_writer.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

// Subscribes first, adds the event second, then waits only if nothing has settled yet. The first
// OrderLoaded or OrderFailure after subscribing decides, and other states pass by. Without an
// engine the answer is false at once.
QCoro::Task<bool> OrderEngineAnswer::after(std::shared_ptr<OrderBloc> engine, OrderEvent event) {
  if (!engine) co_return false;
  auto answer = std::make_unique<OrderEngineAnswer>();
  OrderEngineAnswer* waiting = answer.get();
  // The engine may answer before the wait begins.
  auto result = std::make_shared<std::optional<bool>>();
  // Only the first answer counts: a loaded state followed by a failure still returns true. The
  // result is stored before the signal goes out, because a signal emitted before the co_await
  // below reaches nobody.
  const auto settle = [waiting, result](bool taken) {
    if (*result) return;
    *result = taken;
    emit waiting->answered(taken);
  };
  Subscription states = engine->onState([settle](const OrderState& state) {
    if (state.as<OrderLoaded>()) settle(true);
    else if (state.as<OrderFailure>()) settle(false);
  });
  // `waiting` is the context object, so this connection ends with the coroutine's own answer
  // object and cannot call into a dead one.
  QObject::connect(engine.get(), &QObject::destroyed, waiting, [settle] { settle(false); });
  engine->add(std::move(event));
  // Drops this coroutine's reference. If it were kept, the wait itself would hold the engine alive
  // and `destroyed` could not end it.
  engine.reset();
  // Awaiting a signal that was already emitted would leave the coroutine suspended, hence the look
  // at the stored result.
  if (!*result) co_await qCoro(waiting, &OrderEngineAnswer::answered);
  states.cancel();
  co_return result->value_or(false);
}

namespace OrderActionsFlows {

namespace {

using OrderActionsRules::OrderAction;

QString orderFlowsText(const char16_t* key) { return AppLocalizations::instance().text(key); }

// False when there is no host or the host does not take the dialog. Only the discount flow passes
// this answer on; for the others the warning is the only trace.
bool orderFlowsRaise(const Ports& ports, std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* host = ports.dialogHost ? ports.dialogHost() : nullptr;
  if (host && host->raise(std::move(dialog))) return true;
  qCWarning(lcDisplayOrder) << "no window for an order action's dialog";
  return false;
}

void orderFlowsSend(const Ports& ports, OrderEvent event) {
  if (ports.order) ports.order->add(std::move(event));
}

// Lets a plain dialog callback start a coroutine. The function is handed on, not just its task: a
// coroutine lambda reads its captures from the closure, which must live until the task ends.
void orderFlowsSpawn(std::function<QCoro::Task<>()> work, const char* method) {
  spawnGuarded(std::move(work), lcDisplayOrder(), QStringLiteral("VelmarOrderActions"), QLatin1String(method));
}

// Without a line the dialog is set up for the whole order, with a line for that line alone. The
// setup takes copies, so the dialog does not depend on the caller's state or line.
bool orderFlowsDiscounts(const Ports& ports, const OrderLoaded& state, const std::optional<TOrder>& line) {
  OrderDiscountsState::Setup setup;
  setup.orderMode = !line;
  setup.offered = state.discounts;
  if (line) {
    setup.line = *line;
    setup.maximumAmount = line->sumWithModifiers;
  } else {
    setup.order = state.dOrder;
    setup.orderDiscounts = state.tOrderDiscounts;
    // The upper bound for an order never drops below zero: a total of -2.5 gives 0, a total of 40
    // stays 40.
    setup.maximumAmount = std::max(0.0, state.totalAfterDiscount);
  }
  OrderDiscountsDialog::Actions actions;
  actions.dialogHost = ports.dialogHost;
  std::shared_ptr<OrderBloc> engine = ports.order;
  // An empty id means the whole order in both callbacks below, so a line has to come with a
  // non-empty id to be discounted as a line.
  const QString lineId = line ? line->id : QString();
  actions.apply = [engine, lineId](DiscountType type, double value, QString reason) -> QCoro::Task<bool> {
    // Both events take the value before the type, the reverse of this callback's parameters.
    if (lineId.isEmpty()) co_return co_await OrderEngineAnswer::after(engine, EventDOrderDiscountAdded{value, type, reason});
    co_return co_await OrderEngineAnswer::after(engine, EventTOrderDiscountAdded{lineId, value, type, reason});
  };
  // Removal is sent without waiting for the engine's answer, unlike apply, whose result goes back
  // to the dialog.
  actions.remove = [engine, lineId] {
    if (!engine) return;
    if (lineId.isEmpty()) engine->add(EventDOrderDiscountRemoved{});
    else engine->add(EventTOrderDiscountRemoved{lineId});
  };
  const QString title = line ? orderFlowsText(u"orderOrderScreenOrderItemSelectDiscount")
                             : orderFlowsText(u"orderOrderScreenActionsDiscountApplyAll");
  return orderFlowsRaise(ports, std::make_shared<OrderDiscountsDialog>(
                                    title, std::move(setup),
                                    ports.currencySymbol ? ports.currencySymbol() : QStringLiteral("$"),
                                    std::move(actions), ports.reasons));
}

// Picks a reason of `kind`, then hands it on.
void orderFlowsReason(const Ports& ports, ReasonType kind, QString title, std::function<void(QString)> chosen) {
  const std::vector<SNote> notes = ports.reasonNotes ? ports.reasonNotes() : std::vector<SNote>{};
  orderFlowsRaise(ports, std::make_shared<OrderReasonDialog>(kind, std::move(title), notes, std::move(chosen)));
}

// The steps are written in reverse: the confirm dialog comes first and is given `reason`, which
// raises the note dialog, and only the text from there sends the removal.
QCoro::Task<> orderFlowsVoidAll(Ports ports, OrderLoaded) {
  auto reason = [ports] {
    orderFlowsRaise(ports, std::make_shared<OrderLineNoteDialog>(QString(), [ports](QString text) {
      orderFlowsSend(ports, OrderEventRemoveAll{std::move(text)});
    }));
  };
  orderFlowsRaise(ports, std::make_shared<KitConfirmDialog>(
                             OrderActionsRules::voidAllTitle(), OrderActionsRules::voidAllConfirmText(),
                             orderFlowsText(u"orderListHintsApply"), orderFlowsText(u"orderListHintsCancel"), reason));
  // Nothing is awaited in this flow; the co_return is what makes the function a coroutine, as its
  // Task<> result requires.
  co_return;
}

// Moves the lines ticked on the sheet, once the tables gave the destination.
QCoro::Task<> orderFlowsMovePicked(Ports ports, OrderLoaded state, std::vector<TOrder> candidates,
                                   std::set<QString> picked) {
  std::vector<TOrder> moved = OrderActionsRules::moveList(candidates, picked, state.tOrders);
  // Decided from the list that moveList returns, not from the ticks themselves. Payments block
  // only a move of the whole order, and they do so before the tables open; a partial move goes on.
  const bool whole = OrderActionsRules::movesWholeOrder(moved, state.tOrders);
  if (whole && OrderActionsRules::hasPayments(state)) {
    const OrderActionsRules::Refusal refusal = OrderActionsRules::transferWithPayments();
    if (ports.snack) ports.snack(refusal.message, refusal.ms);
    co_return;
  }
  if (!ports.pickTable || !ports.move) co_return;
  // A whole order moves by its header, a part by its lines. The lambda owns copies, since a table
  // may be picked long after this coroutine has ended.
  ports.pickTable(true, [move = ports.move, whole, header = state.dOrder, moved](const SObjectWithOrderId& table) {
    if (whole) move(MoveDOrderEvent{table, header});
    else move(MoveTOrderEvent{table, moved});
  });
}

QCoro::Task<> orderFlowsMove(Ports ports, OrderLoaded state) {
  std::vector<TOrder> candidates = OrderActionsRules::moveCandidates(state);
  orderFlowsRaise(ports, std::make_shared<OrderMoveSheet>(candidates, [ports, state, candidates](std::set<QString> picked) {
    // The ticked ids are resolved against the same candidates the sheet showed. All arguments are
    // taken by value, so the started coroutine keeps its own copies when the sheet is gone.
    orderFlowsSpawn([ports, state, candidates, picked]() { return orderFlowsMovePicked(ports, state, candidates, picked); },
                    "move");
  }));
  co_return;
}

QCoro::Task<> orderFlowsChangeTable(Ports ports, OrderLoaded state) {
  // Checked here because the callback below calls ports.move without a further test.
  if (!ports.pickTable || !ports.move) co_return;
  const bool paid = OrderActionsRules::hasPayments(state);
  ports.pickTable(false, [ports, paid, header = state.dOrder](const SObjectWithOrderId& table) {
    // Here the payments refusal comes only after a table was picked, whereas orderFlowsMovePicked
    // refuses before opening the tables.
    if (paid) {
      const OrderActionsRules::Refusal refusal = OrderActionsRules::transferWithPayments();
      if (ports.snack) ports.snack(refusal.message, refusal.ms);
      return;
    }
    ports.move(MoveDOrderEvent{table, header});
  });
  co_return;
}

OrderEventLoaded orderFlowsReloadOf(const DOrder& header) {
  OrderEventLoaded reload;
  reload.orderId = header.id;
  reload.dOrderType = header.order_type;
  // At least one guest is sent: a guestcount of 0 becomes 1, and 4 stays 4.
  reload.numberOfGuests = static_cast<int>(std::max<qint64>(1, header.guestcount));
  reload.objectId = header.objectid;
  return reload;
}

// Chooses between two pickers by edition; without an edition port the plain sheet is used. They
// differ in when the order is reloaded: the plain sheet does it with the change, the dialog on
// every close.
QCoro::Task<> orderFlowsEmployee(Ports ports, OrderLoaded state) {
  std::shared_ptr<EmployeePickerBloc> picker = ports.employeePicker ? ports.employeePicker() : nullptr;
  if (!picker) co_return;
  EmployeePickerSheet::Actions actions;
  actions.showError = [ports](const QString& text) {
    if (ports.snack) ports.snack(text, 3000);
  };
  const bool dravon =
      ports.edition && ports.edition().order.waiterPicker == EditionWaiterPicker::dravonDialog;
  if (!dravon) {
    actions.changed = [ports, header = state.dOrder] {
      orderFlowsSend(ports, orderFlowsReloadOf(header));
      if (ports.reloadTables) ports.reloadTables();
    };
    orderFlowsRaise(ports,
                    std::make_shared<EmployeePickerSheet>(picker, state.dOrder, false, std::move(actions)));
    co_return;
  }
  // However the dialog closes, the order is read again; a change also
  // reloads the tables.
  actions.changed = [ports] {
    if (ports.reloadTables) ports.reloadTables();
  };
  auto dialog =
      std::make_shared<YorvEmployeePickerDialog>(picker, state.dOrder, state.tableName, std::move(actions));
  // Connected before the raise so that an early close is not missed. The lambda must not capture
  // the dialog's shared_ptr, or the connection would keep its own sender alive.
  QObject::connect(dialog.get(), &KitOverlayDialog::closed, dialog.get(),
                   [ports, header = state.dOrder] { orderFlowsSend(ports, orderFlowsReloadOf(header)); });
  orderFlowsRaise(ports, std::move(dialog));
}

QCoro::Task<> orderFlowsTaxExempt(Ports ports, OrderLoaded state) {
  const std::optional<TaxExemptPolicy::Exemption> live = TaxExemptPolicy::live(state.rTableDetails);
  // Empty when no exemption is live. Edit and remove name their row by this id, and the sheet
  // learns from has_value() whether there is one.
  const QString liveId = live ? live->row.id : QString();
  TaxExemptFlow flow;
  flow.apply = [ports](QString reason) { orderFlowsSend(ports, OrderTaxExemptApplied{std::move(reason)}); };
  flow.edit = [ports, liveId](QString reason) {
    orderFlowsSend(ports, OrderTaxExemptUpdated{liveId, std::move(reason)});
  };
  flow.remove = [ports, liveId] { orderFlowsSend(ports, OrderTaxExemptRemoved{liveId}); };
  orderFlowsRaise(ports, taxExemptSheet(std::move(flow), live.has_value()));
  co_return;
}

QCoro::Task<> orderFlowsAutoGratuity(Ports ports, OrderLoaded state) {
  if (!state.autoGratuity) co_return;
  const QString orderId = state.dOrder.id;
  const std::optional<QString> changeId = OrderActionsRules::autoGratuityAuditId(state);
  // The calculator stays under the reason picker until a reason is chosen.
  auto shown = std::make_shared<std::weak_ptr<OrderCalculatorDialog>>();
  // The callback reaches its own dialog through a weak pointer filled in after construction. A
  // shared_ptr there would form a cycle, the calculator owning the callback and the callback the
  // calculator.
  auto calculator = std::make_shared<OrderCalculatorDialog>(
      orderFlowsText(u"orderOrderScreenActionsAutoGratuityTitle"),
      json::doubleText(state.autoGratuity->value) + QLatin1Char('%'), true,
      [ports, orderId, changeId, shown](QString text, bool percent) {
    orderFlowsReason(ports, ReasonType::surcharge, orderFlowsText(u"orderActionsAutoGratuityCause"),
                     [ports, orderId, changeId, shown, text, percent](QString reason) {
      if (auto dialog = shown->lock()) dialog->close();
      OrderReasonCreateRTableDetail audit = autoGratuityChange(orderId, changeId, reason, text, percent);
      orderFlowsSpawn([ports, audit]() -> QCoro::Task<> {
        // Without a writer no row can be written, so the event is not sent either.
        if (!ports.reasons) co_return;
        // The engine reads the change back from its row: the row first.
        const std::optional<QString> failed = co_await ports.reasons->createRTableRecord(audit);
        // A returned text means the write failed: it is shown, and the engine is not told to read
        // a change that was not stored.
        if (failed) {
          if (ports.snack) ports.snack(*failed, 3000);
          co_return;
        }
        orderFlowsSend(ports, ChangeAutoGratuityTax{});
      }, "autoGratuity");
    });
  });
  *shown = calculator;
  orderFlowsRaise(ports, calculator);
  co_return;
}

}  // namespace

// Note, split and the operations log are entered only when their port is set. The other entries
// are always present and test their ports when they run.
std::map<OrderAction, Action> actions(Ports ports) {
  std::map<OrderAction, Action> out;
  if (ports.setOrderNote) {
    out[OrderAction::note] = [ports](OrderLoaded state) -> QCoro::Task<> {
      orderFlowsRaise(ports, std::make_shared<OrderLineNoteDialog>(state.dOrder.note, ports.setOrderNote));
      co_return;
    };
  }
  out[OrderAction::discount] = [ports](OrderLoaded state) -> QCoro::Task<> {
    openOrderDiscounts(ports, state);
    co_return;
  };
  if (ports.openSplit) {
    out[OrderAction::split] = [ports](OrderLoaded state) -> QCoro::Task<> {
      OrderSplitRouteArgs args;
      args.orderItems = state.tabOrders;
      args.tabTexts = state.seatLabels;
      // Read before the next line moves dOrder out of the state.
      args.objectID = state.dOrder.objectid;
      args.dOrder = std::move(state.dOrder);
      ports.openSplit(std::move(args));
      co_return;
    };
  }
  out[OrderAction::voidAll] = [ports](OrderLoaded state) { return orderFlowsVoidAll(ports, std::move(state)); };
  out[OrderAction::move] = [ports](OrderLoaded state) { return orderFlowsMove(ports, std::move(state)); };
  out[OrderAction::changeTable] = [ports](OrderLoaded state) { return orderFlowsChangeTable(ports, std::move(state)); };
  out[OrderAction::changeEmployee] = [ports](OrderLoaded state) { return orderFlowsEmployee(ports, std::move(state)); };
  out[OrderAction::taxExempt] = [ports](OrderLoaded state) { return orderFlowsTaxExempt(ports, std::move(state)); };
  out[OrderAction::autoGratuity] = [ports](OrderLoaded state) { return orderFlowsAutoGratuity(ports, std::move(state)); };
  if (ports.logOperations) {
    out[OrderAction::logOperations] = [ports](OrderLoaded state) -> QCoro::Task<> {
      ports.logOperations(state.dOrder.id);
      co_return;
    };
  }
  return out;
}

OrderReasonCreateRTableDetail autoGratuityChange(QString orderId, std::optional<QString> changeId, QString reason,
                                                 QString text, bool percent) {
  OrderReasonCreateRTableDetail audit;
  audit.type = RTableDetailType::changeAutogratuity;
  audit.rowId = std::move(orderId);
  audit.reason = std::move(reason);
  audit.isPercent = percent;
  // Each "%" goes first and the outer spaces after it, so "18 %" becomes "18 " and then "18". The
  // unit is kept in isPercent alone.
  audit.autoGratuityValue = text.remove(QLatin1Char('%')).trimmed();
  audit.rTableDetailsId = std::move(changeId);
  return audit;
}

bool openOrderDiscounts(const Ports& ports, const OrderLoaded& state) {
  return orderFlowsDiscounts(ports, state, std::nullopt);
}

bool openLineDiscounts(const Ports& ports, const OrderLoaded& state, const TOrder& line) {
  return orderFlowsDiscounts(ports, state, line);
}

// The parameters are taken by value because the coroutine suspends at the access question, when a
// caller's references might already be gone.
QCoro::Task<> changePrice(Ports ports, TOrder line) {
  if (!co_await OrderPriceChange::askAccess(ports.accessPin)) co_return;
  std::shared_ptr<OrderBloc> engine = ports.order;
  // Shared with the callbacks, since the price is applied after this coroutine has ended.
  auto change = std::make_shared<OrderPriceChange>(
      line,
      [engine](QString lineId, QString price) -> QCoro::Task<bool> {
        co_return co_await OrderEngineAnswer::after(engine, OrderEventTOrderPriceChanged{lineId, price});
      },
      ports.reasons);
  auto shown = std::make_shared<std::weak_ptr<OrderCalculatorDialog>>();
  // The percent switch is off, so the callback ignores its second argument.
  auto calculator = std::make_shared<OrderCalculatorDialog>(
      orderFlowsText(u"orderOrderScreenOrderItemChangePricePrice"), change->calculatorStart(), false,
      [ports, change, shown](QString price, bool) {
    orderFlowsReason(ports, ReasonType::priceAdjustment, orderFlowsText(u"orderOrderScreenOrderItemChangePriceCause"),
                     [change, shown, price](QString reason) {
      if (auto dialog = shown->lock()) dialog->close();
      orderFlowsSpawn([change, price, reason]() -> QCoro::Task<> { co_await change->apply(price, reason); },
                      "changePrice");
    });
  });
  *shown = calculator;
  orderFlowsRaise(ports, calculator);
}

}  // namespace OrderActionsFlows
