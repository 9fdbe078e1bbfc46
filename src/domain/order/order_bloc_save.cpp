// Save, print and submit: the order on the screen is completed, recalculated
// and stored, and the kitchen gets its ticket.

#include <QSet>

#include <algorithm>

#include "core/async/guarded.h"
#include "core/errors/logged.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "domain/order/kept_order_lines.h"
#include "domain/order/line_list_operations.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_bloc_support.h"
#include "domain/order/order_math.h"
#include "domain/order/payment_fee_rows.h"
#include "domain/order/tax_exempt_policy.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/sync/sync_table.h"

using order_bloc::kClass;

// The three handlers pack their event into this request and hand it to store(), one coroutine in
// which kind picks the branches. store() fills in the header, marks lines for the kitchen, gives
// voids new ids, recalculates, uploads by update or create, then prints and queues the next event.
// It works directly on the bloc's shared state (dOrder, tabs, operationType), so after each await
// it checks out.isActive() and stops when that is false. A failed upload puts the marks back and
// goes through keepUnsent(); a successful one goes through noteKitchenState() and forgetKept(),
// and the next update compares against what was noted.
struct OrderBloc::StoreRequest {
  Store kind = Store::submit;
  QString tableId;
  DOrderType orderType = DOrderType::tableService;
  bool close = false;
  bool createNewQuickOrder = false;
  std::optional<NavigateTo> navigateTo;
  QString note;
  std::optional<std::vector<TOrder>> rejectedOrders;
  bool savingOrderWithoutSending = false;
  bool printBill = false;
  std::vector<OrderReasonCreateRTableDetail> auditRows;

  // The name under which guarded() runs the request. Submit leaves the switch, so the last return
  // serves it and the function has a result on every path.
  QString method() const {
    switch (kind) {
      case Store::print: return QStringLiteral("_print");
      case Store::save: return QStringLiteral("_save");
      case Store::submit: break;
    }
    return QStringLiteral("_onSubmitted");
  }
  // An empty list counts as no voids here, while store() elsewhere tests only whether a list was
  // handed over at all.
  bool hasVoids() const { return rejectedOrders && !rejectedOrders->empty(); }
};

namespace {

// Goes out as text in the date fields; no clock time of the device is put there.
const QString kOrderBlocSaveNow = QStringLiteral("now()");

// These two types carry no table id and need a delivery record; store() asks this for both.
bool isDeliveryOrPickUp(DOrderType type) { return type == DOrderType::delivery || type == DOrderType::pickUp; }

// Each row once, modifiers as rows of their own: the create body takes no
// nested modifiers and the update adds none for a line without them.
class UploadLines {
 public:
  // The modifiers are taken off before the line is pushed, so the pushed row carries none. A line
  // with two modifiers becomes three rows: the line, then its modifiers in order.
  void add(TOrder line) {
    std::vector<TOrder> modifiers = std::move(line.modifiers);
    line.modifiers.clear();
    push(std::move(line));
    for (TOrder& modifier : modifiers) push(std::move(modifier));
  }
  bool contains(const QString& id) const { return ids_.contains(id); }
  std::vector<TOrder>& lines() { return lines_; }

 private:
  // The first row with an id wins and later ones are dropped. store() relies on this when it adds
  // the voids first and then every line, voids among them.
  void push(TOrder row) {
    if (ids_.contains(row.id)) return;
    ids_.insert(row.id);
    lines_.push_back(std::move(row));
  }
  QSet<QString> ids_;
  std::vector<TOrder> lines_;
};

}  // namespace

// Ids of the rows whose printed or print_priority differs from the pair last noted, or that were
// never noted. Noted {0, 0} and now {1, 0} gives the id; an equal pair does not. Only the rows
// themselves are compared, not modifiers nested in them, so the caller passes the flattened upload
// list.
QSet<QString> OrderBloc::changedKitchenState(const std::vector<TOrder>& rows) const {
  QSet<QString> changed;
  for (const TOrder& row : rows) {
    const auto known = storedKitchenState_.constFind(row.id);
    if (known == storedKitchenState_.constEnd() || *known != std::pair{row.printed, row.print_priority}) {
      changed.insert(row.id);
    }
  }
  return changed;
}

// Call this only once a store has gone through: a pair noted too early would make
// changedKitchenState() leave out a change that the server never received. The flattened rows from
// store() have no modifiers left to visit; nested rows get theirs noted as well.
void OrderBloc::noteKitchenState(const std::vector<TOrder>& rows) {
  for (const TOrder& row : rows) {
    storedKitchenState_.insert(row.id, {row.printed, row.print_priority});
    for (const TOrder& modifier : row.modifiers) storedKitchenState_.insert(modifier.id, {modifier.printed, modifier.print_priority});
  }
}

// The only handler that passes a note, voids and audit rows. The lambda may hold request by
// reference because the coroutine waits for guarded() and so keeps its locals alive until then.
QCoro::Task<> OrderBloc::onSubmitted(const OrderEventSubmitted& event, Emit& out) {
  StoreRequest request;
  request.kind = Store::submit;
  request.tableId = event.tableId;
  request.orderType = event.orderType;
  request.close = event.close;
  request.createNewQuickOrder = event.createNewQuickOrder;
  request.navigateTo = event.navigateTo;
  request.note = event.note;
  request.rejectedOrders = event.rejectedOrders;
  request.savingOrderWithoutSending = event.savingOrderWithoutSending;
  request.auditRows = event.auditRows;
  co_await guarded(request.method(), out, [&]() -> QCoro::Task<> { co_await store(request, out); });
}

// Note, voids and audit rows keep their empty defaults, so printing leaves the order's note alone
// and marks the lines that were not sent yet.
QCoro::Task<> OrderBloc::onPrint(const OrderEventPrint& event, Emit& out) {
  StoreRequest request;
  request.kind = Store::print;
  request.tableId = event.tableId;
  request.orderType = event.orderType;
  request.close = event.close;
  request.navigateTo = event.navigateTo;
  request.printBill = event.printBill;
  co_await guarded(request.method(), out, [&]() -> QCoro::Task<> { co_await store(request, out); });
}

// Stores without marking a line for the kitchen: store() skips the marking step for this kind, so
// unsent lines keep printed 0.
QCoro::Task<> OrderBloc::onSave(const OrderSaveEvent& event, Emit& out) {
  StoreRequest request;
  request.kind = Store::save;
  request.tableId = event.tableId;
  request.orderType = event.orderType;
  request.close = event.close;
  request.navigateTo = event.navigateTo;
  co_await guarded(request.method(), out, [&]() -> QCoro::Task<> { co_await store(request, out); });
}

// The session, the order maths, the two remote order use cases and the table sync must be set, as
// they are used without a test. The delivery board, stop list, kitchen receipt, reasons and kept
// lines may be null, and their steps are then skipped. The order of the steps matters: ids come
// before the rows that refer to them, voids before the recalculation, and the recalculation before
// the upload.
QCoro::Task<> OrderBloc::store(const StoreRequest& r, Emit& out) {
  OrderSession& session = *d_.session;
  const bool submit = r.kind == Store::submit;
  out(OrderInProgress{QStringLiteral("Submitting Order")});
  // A type changed on the order itself wins over the one in the request. The flag is read once
  // more for the table below and then cleared.
  if (!orderTypeChanged) dOrder.order_type = r.orderType;

  // Without a board the selection is empty, which makes handedOver false; the later call to
  // orderStored() depends on that and does not test the board again.
  const DeliverySelection selection = d_.deliveryBoard ? d_.deliveryBoard->selection() : DeliverySelection{};
  // A new delivery or pick-up order takes the client the editor handed over;
  // one stored before (opened again from the board) keeps its own client and
  // note, whatever another order left handed over.
  const bool handedOver = isDeliveryOrPickUp(dOrder.order_type) && !selection.clientId.isEmpty() &&
                          operationType == OrderOperationType::create;
  // What the note tells of the handed-over client also goes into the
  // delivery record, which the board's cards read.
  QString handedPhone;
  QString handedAddress;
  if (handedOver) {
    const auto client = std::find_if(clients.begin(), clients.end(),
                                     [&](const SClient& c) { return c.id == selection.clientId; });
    const bool known = client != clients.end();
    // The phone handed over comes first, then the one of the client found in the list, then an
    // empty text.
    const QString phone = !selection.phone.isEmpty() ? selection.phone : known ? client->phone : QString();
    const QString label = AppLocalizations::instance().text(u"deliveryClientsPhoneNumber");
    handedPhone = phone;
    // A pick-up needs no address, so its note holds the phone alone, and handedAddress stays
    // empty.
    if (dOrder.order_type == DOrderType::pickUp) {
      dOrder.note = label + QStringLiteral(": ") + phone;
    } else {
      QString address = known ? client->address : QString();
      // An address chosen by id replaces the client's own one in both the note and the delivery
      // record.
      if (!selection.addressId.isEmpty()) {
        address = co_await getClientAddress(selection.addressId);
        if (!out.isActive()) co_return;
      }
      dOrder.note = QStringLiteral("address: ") + address + QStringLiteral("; ") + label + QStringLiteral(": ") + phone;
      handedAddress = address;
    }
    dOrder.clientid = selection.clientId;
  }
  // Comes after the handed-over note, so a note typed for this submit replaces it; an empty one
  // leaves it standing.
  if (submit && !r.note.isEmpty()) dOrder.note = r.note;
  // Must happen before the lines, taxes and voids below take over dOrder.id. An order that has an
  // id keeps it, also when it is stored again after a failure.
  if (dOrder.id.isEmpty()) dOrder.id = session.newId();
  // One guid for every attempt: a retry after a failure is the same order.
  dOrder.ensureGuid();
  // An order without a table loses any table id it had. The others take the request's table only
  // when they have none and the type was not just changed, so an order keeps the table it sits at.
  if (isDeliveryOrPickUp(dOrder.order_type)) {
    dOrder.objectid.clear();
  } else if (!orderTypeChanged && dOrder.objectid.isEmpty()) {
    dOrder.objectid = r.tableId;
  }
  orderTypeChanged = false;

  // Point, workplace and shift ids are read anew for every store and become empty when unset. The
  // employee below is filled in only when missing, so the order stays with whoever it was first
  // assigned to.
  dOrder.idautomated_point = session.preference(QStringLiteral("apid")).value_or(QString());
  dOrder.wpid = session.preference(QStringLiteral("wpid")).value_or(QString());
  if (dOrder.employeeid.isEmpty()) {
    if (const std::optional<QString> employee = session.employeeId()) dOrder.employeeid = *employee;
  }
  dOrder.changeid = session.preference(QStringLiteral("changeid")).value_or(QString());
  // Runs after the handed-over client is set, so it fills only a gap: first the last client used,
  // then the cash client of the point, then \"1\". The text \"null\" counts as no cash client.
  if (dOrder.clientid.isEmpty()) {
    if (!lastClientId.isEmpty()) {
      dOrder.clientid = lastClientId;
    } else if (automatedPoint && !automatedPoint->cashclientid.isEmpty() &&
               automatedPoint->cashclientid != QStringLiteral("null")) {
      dOrder.clientid = automatedPoint->cashclientid;
    } else {
      dOrder.clientid = QStringLiteral("1");
    }
  }
  out(OrderInProgress{QStringLiteral("Additional conditions for labels")});
  const qint64 labels = tabs.seatLabels.size();
  // With more than one seat the labels also hold the center tab, which is no guest. Three labels
  // (center, 1, 2) give 2 guests; a single label gives 1.
  dOrder.guestcount = labels > 2 ? labels - 1 : labels;

  out(OrderInProgress{QStringLiteral("Executing getAllOrders()")});
  // The marks as they were, for a store that does not go through.
  std::map<QString, qint64> marks;
  for (TOrder* line : tabs.allOrderRefs()) {
    // Read before the mark may change below, as restoreMarks() has nothing else to go back to.
    marks[line->id] = line->printed;
    line->orderid = dOrder.id;
    for (TOrderTax& tax : line->t_order_tax) {
      tax.t_order_id = line->id;
      tax.d_order_id = dOrder.id;
    }
    for (TOrder& modifier : line->modifiers) {
      modifier.orderid = dOrder.id;
      for (TOrderTax& tax : modifier.t_order_tax) tax.d_order_id = dOrder.id;
    }
    // A request with voids marks no further lines, so lines still waiting are not sent along with
    // the void. Lines that carry a mark already keep it.
    if (r.hasVoids() || line->printed != 0 || r.kind == Store::save) continue;
    // Lines stored without a ticket stay unsent, so the next send prints them.
    if (submit && r.savingOrderWithoutSending) continue;
    // A quick order on its way to checkout keeps its lines unsent while the setting for a kitchen
    // receipt before payment is off. The kitchen start further down asks the same setting, so
    // marks and ticket agree.
    const bool holdForCheckout = submit && dOrder.order_type == DOrderType::quickOrder &&
                                 r.navigateTo == NavigateTo::checkout && !session.printKitchenReceiptBeforePay();
    if (!holdForCheckout) line->printed = 1;
  }
  // Finds lines by id, so it also works after lists were changed in between. A void that got a new
  // id since is not in the map and keeps its mark.
  auto restoreMarks = [&] {
    for (TOrder* line : tabs.allOrderRefs()) {
      const auto mark = marks.find(line->id);
      if (mark != marks.end()) line->printed = mark->second;
    }
  };

  std::vector<SStopList> stopRows;
  if (d_.stopList) {
    stopRows = co_await d_.stopList->onUpdateStopList(NewOrderCheckoutBlocInterface::getTOrdersAndModifiers(getAllOrders()));
    if (!out.isActive()) co_return;
  }

  QStringList voidIds;
  if (submit && r.rejectedOrders) {
    // Works on copies: the request's own list keeps the ids it came with, and the load event at
    // the end sends that list.
    for (TOrder made : *r.rejectedOrders) {
      // Kept to find the same void in the tabs once made has its new id.
      const QString before = made.id;
      made.id = session.newId();
      made.employeeid = dOrder.employeeid;
      // A non-zero mark becomes 1 and zero becomes 4. marked() below does not count 4, but with
      // voids the kitchen handler starts without asking it.
      made.printed = made.printed != 0 ? 1 : 4;
      made.dt = kOrderBlocSaveNow;
      made.orderid = dOrder.id;
      for (TOrderTax& tax : made.t_order_tax) {
        tax.id = session.newId();
        tax.t_order_id = made.id;
        tax.d_order_id = dOrder.id;
      }
      // Called after made has its new id and order id, as the modifier is built against that row.
      for (TOrder& modifier : made.modifiers) addVoidedModifier(modifier, made);
      voidIds << made.id;
      // The void in the tabs is the same void: it takes the same ids.
      for (TOrder* line : tabs.allOrderRefs()) {
        // A refuse_id of \"0\" means an ordinary line, which must not be overwritten by a void
        // even when the ids match.
        if (line->id == before && line->refuse_id != QStringLiteral("0")) {
          *line = made;
          break;
        }
      }
    }
  }

  std::optional<RTableDetail> changeRow = order_bloc::autoGratuityChange(rTableDetails);
  // Runs after the voids in the tabs were replaced, so the totals and the upload describe the same
  // lines. The model is needed again below for the payment fee.
  const CalculateOrderModel model =
      co_await recalculate(!TaxExemptPolicy::live(rTableDetails), changeRow);
  if (!out.isActive()) co_return;

  // Read from the tabs after the recalculation, so the rows carry its results. Voids lead the
  // list, and the second pass skips those already in it.
  UploadLines upload;
  if (r.hasVoids()) {
    for (const TOrder& line : getAllOrders()) {
      if (voidIds.contains(line.id)) upload.add(line);
    }
  }
  for (const TOrder& line : getAllOrders()) upload.add(line);

  if (submit) {
    // A trial run with the cash discount applied, done on copies of header and lines because
    // calc() writes into what it is given. With a total of 10.00 and a cash discount of 0.50,
    // totalCashSum is 9.50.
    DOrder shown = dOrder;
    DOrder copy = DOrder::fromJson(shown.toJson());
    std::vector<TOrder> copies;
    for (const TOrder& line : upload.lines()) copies.push_back(TOrder::copy(line));
    std::vector<TOrder> lines = NewOrderCheckoutBlocInterface::getTOrdersWithModifiers(copies);
    OrderMath::CalcArgs args;
    args.tOrders = &lines;
    args.calcCashDiscount = true;
    args.applyCashDiscount = true;
    args.cashDiscountPaid = 0;
    args.totalCashSum = DecimalExtension::correct(dOrder.totalsum - DecimalExtension::correct(dOrder.cashDiscountSum));
    co_await d_.orderMath->calc(copy, args);
    if (!out.isActive()) co_return;
    // Turned down before the order is uploaded. The marks go back so the lines still count as
    // unsent, and the reload refreshes the screen.
    if (copy.totalsum < 0) {
      restoreMarks();
      out(OrderFailure{AppLocalizations::instance().text(u"cashDiscountNegativeError"), CustomStatusType::failure});
      add(OrderEventReloaded{});
      co_return;
    }
  }

  std::vector<Json> auditMaps;
  for (const RTableDetail& detail : rTableDetails) auditMaps.push_back(detail.toJson());
  // Built once: a record that is already there, loaded or from an earlier attempt, is left as it
  // is.
  if (isDeliveryOrPickUp(dOrder.order_type) && !dOrderDelivery) {
    DOrderDelivery delivery;
    delivery.d_order_id = dOrder.id;
    delivery.client_id = dOrder.clientid;
    const auto client = std::find_if(clients.begin(), clients.end(),
                                     [&](const SClient& c) { return c.id == lastClientId; });
    if (client != clients.end()) {
      delivery.tel = client->phone;
      delivery.adress = client->address;
    }
    // What was handed over wins over the client list, but only when it holds something.
    if (!handedPhone.isEmpty()) delivery.tel = handedPhone;
    if (!handedAddress.isEmpty()) delivery.adress = handedAddress;
    delivery.create_ap_id = session.preference(QStringLiteral("apid")).value_or(QString());
    delivery.create_dt = kOrderBlocSaveNow;
    delivery.dt = kOrderBlocSaveNow;
    delivery.dtedit = kOrderBlocSaveNow;
    delivery.status_id = QStringLiteral("1");
    delivery.delivery_sum = QStringLiteral("0");
    delivery.is_payed = QStringLiteral("0");
    delivery.paymentid_order = QStringLiteral("0");
    delivery.paymentid_delivery = QStringLiteral("0");
    delivery.tip_amount = QStringLiteral("0");
    delivery.source_name = QStringLiteral("Velmar365");
    delivery.use_delivery = dOrder.order_type == DOrderType::delivery ? QStringLiteral("1") : QStringLiteral("0");
    dOrderDelivery = delivery;
  }

  std::optional<AOrder> stored;
  // operationType decides, not the id, which is set for new orders too by now. It turns to update
  // only after a successful create, so a retry of a failed create is a create again.
  if (!dOrder.id.isEmpty() && operationType == OrderOperationType::update) {
    dOrder.last_action_dt = r.close ? std::nullopt : std::optional<QString>(kOrderBlocSaveNow);
    // Must come before taxMaps is filled, or the fee row would be absent from the update body.
    OrderTaxRows::keepPaymentFee(tOrderTaxes, model, session.newId());
    // With nothing left to discount, the discounts on the whole order (t_order_id \"0\") are
    // marked deleted rather than dropped, so the server is told of it. Line discounts are zeroed
    // in the upload rows, not in the tabs.
    if (dOrder.subtotal == 0) {
      for (TOrderDiscounts& discount : tOrderDiscounts) {
        if (discount.d_order_id != QStringLiteral("0") && discount.t_order_id == QStringLiteral("0")) {
          discount.mark_deleted = QStringLiteral("1");
        }
      }
      // Each void names the line it cancels in refuse_id. That line is looked up in the current
      // seat tab, and add() ignores it when the upload holds it already.
      if (submit && r.rejectedOrders) {
        const auto current = tabs.seatOrders.find(currentTab);
        for (const TOrder& made : *r.rejectedOrders) {
          if (current == tabs.seatOrders.end()) break;
          for (const TOrder& line : current->second) {
            if (line.id == made.refuse_id) {
              upload.add(line);
              break;
            }
          }
        }
      }
      for (TOrder& line : upload.lines()) line.discountamount = 0;
    }
    std::vector<Json> taxMaps;
    for (const TOrderTax& row : tOrderTaxes) taxMaps.push_back(row.toJsonWithID());
    out(OrderInProgress{QStringLiteral("Executing updateRemoteOrder()")});
    // A part goes into the body only when it holds rows: an empty list
    // could read as "none left" on the server.
    UpdateOrderArgs args;
    args.dOrder = dOrder;
    args.tOrders = upload.lines();
    // Compared before sending and noted after success, so a failed update offers the same changes
    // again.
    args.kitchenStateOf = changedKitchenState(upload.lines());
    if (!stopRows.empty()) args.stopList = stopRows;
    if (!taxMaps.empty()) args.taxMaps = std::move(taxMaps);
    if (!tOrderDiscounts.empty()) args.tOrderDiscounts = tOrderDiscounts;
    args.dOrderDelivery = dOrderDelivery;
    if (!auditMaps.empty()) args.rTableDetails = auditMaps;
    Outcome<AOrder> updated = co_await d_.updateRemoteOrder->send(std::move(args));
    if (!out.isActive()) co_return;
    // A success without an order counts as a failure, since the steps below read the stored order.
    if (updated.isFailure() || !updated.value) {
      // The order stays on the screen as it is, to be stored again.
      restoreMarks();
      co_await keepUnsent();
      if (!out.isActive()) co_return;
      out(OrderFailure{UpdateRemoteOrder::failureText(updated), CustomStatusType::failure, true});
      co_return;
    }
    stored = std::move(updated.value);
    dOrder = stored->dOrder;
  } else {
    // Every row of a new order gets the same stamp; in the update branch dt is left alone.
    for (TOrder& line : upload.lines()) line.dt = kOrderBlocSaveNow;
    if (r.close) dOrder.last_action_dt.reset();
    if (model.paymentFeeSum > 0) tOrderTaxes.push_back(OrderTaxRows::paymentFeeRow(model, session.newId()));
    out(OrderInProgress{QStringLiteral("Executing createRemoteOrder()")});
    AddOrderArgs args;
    args.tOrders = upload.lines();
    args.dOrder = dOrder;
    args.stopList = stopRows;
    args.taxes = tOrderTaxes;
    args.dOrderDelivery = dOrderDelivery;
    args.tOrderDiscounts = tOrderDiscounts;
    args.changePriceCauseData = auditMaps;
    const Outcome<AOrder> created = co_await d_.createRemoteOrder->handle(std::move(args));
    if (!out.isActive()) co_return;
    if (created.isFailure() || !created.value) {
      restoreMarks();
      co_await keepUnsent();
      if (!out.isActive()) co_return;
      // The reason given by the failure is shown when there is one; blank text falls back to the
      // general message.
      const QString why = created.failure.value_or(QString()).trimmed();
      out(OrderFailure{why.isEmpty() ? AppLocalizations::instance().text(u"orderNotCreated") : why,
                       CustomStatusType::failure, true});
      co_return;
    }
    stored = created.value;
    dOrder = stored->dOrder;
    // From now on the order is updated, whether or not a load follows.
    operationType = OrderOperationType::update;
    orderType = OrderType::remote;
    if (submit) {
      // The order number is shown when there is a real one, otherwise the id. The text \"null\"
      // counts as no number.
      const QString idout = stored->dOrder.idout.value_or(QString());
      const bool numbered = !idout.isEmpty() && idout != QStringLiteral("null");
      out(OrderSubmittedSuccessfully{numbered ? idout : stored->dOrder.id, r.navigateTo});
    }
  }
  isChanged = false;
  noteKitchenState(upload.lines());
  co_await forgetKept();
  if (!out.isActive()) co_return;
  // Only after success, so a failed attempt can still read the selection when it is tried again.
  if (handedOver) d_.deliveryBoard->orderStored();
  if (d_.reasons) {
    for (const OrderReasonCreateRTableDetail& row : r.auditRows) postRTableRecord(d_.reasons, row);
  }
  releaseAuditRowsAfterSave();

  // Looks at the lines as the server returned them, not at the tabs: printed 1 or 3 means there is
  // something for the kitchen.
  const auto marked = [&] {
    return std::any_of(stored->tOrders.begin(), stored->tOrders.end(),
                       [](const TOrder& line) { return line.printed == 1 || line.printed == 3; });
  };
  // Print waits for the kitchen handler before going on; submit starts it on the side.
  if (d_.receiptKitchen && r.kind == Store::print && marked()) {
    co_await d_.receiptKitchen->handle(dOrder.id);
    if (!out.isActive()) co_return;
  }
  if (d_.receiptKitchen && submit && !r.savingOrderWithoutSending) {
    bool start = false;
    if (r.hasVoids()) {
      start = true;
    } else if (dOrder.order_type == DOrderType::quickOrder && r.navigateTo == NavigateTo::checkout) {
      start = session.printKitchenReceiptBeforePay();
    } else {
      start = marked();
    }
    if (start) {
      // Handler and id are captured by value because the task runs on after this coroutine has
      // moved on or ended.
      spawnGuarded([kitchen = d_.receiptKitchen, id = dOrder.id]() { return kitchen->handle(id); }, kClass,
                   QStringLiteral("ReceiptKitchen"));
    }
  }
  if (r.kind != Store::save) {
    co_await d_.syncTable->handle(QStringLiteral("s_stop_list"));
    if (!out.isActive()) co_return;
  }

  OrderEventLoaded load;
  load.orderId = dOrder.id;
  load.firstLoad = true;
  load.aOrder = stored;
  if (r.kind == Store::save) {
    load.close = r.close;
    load.navigateTo = r.navigateTo == NavigateTo::delivery ? NavigateTo::delivery : NavigateTo::tables;
    load.savingOrderWithoutSending = true;
    add(std::move(load));
    co_return;
  }
  if (r.kind == Store::print) {
    // A closing print navigates with the stored order at once and queues no load, unlike a print
    // that stays open.
    if (r.close) {
      if (r.navigateTo == NavigateTo::delivery) {
        out(OrderNavigateToDelivery{*stored, r.printBill});
      } else {
        out(OrderNavigateToTables{*stored, r.printBill});
      }
      co_return;
    }
    load.navigateTo = NavigateTo::tables;
    load.printBill = r.printBill;
    add(std::move(load));
    co_return;
  }
  // The order is important: the last action of the stored order is dealt with first, then the load
  // without an order id opens the next quick order.
  if (r.createNewQuickOrder) {
    add(OrderEventDOrderLastActionChanged{true});
    OrderEventLoaded fresh;
    fresh.firstLoad = true;
    fresh.navigateTo = r.navigateTo;
    fresh.dOrderType = r.orderType;
    fresh.createNewQuickOrder = true;
    add(std::move(fresh));
    co_return;
  }
  // Checkout gets a state with just the stored header and queues no reload.
  if (r.navigateTo == NavigateTo::checkout) {
    OrderLoaded loaded;
    loaded.dOrder = dOrder;
    loaded.navigateTo = NavigateTo::checkout;
    loaded.orderType = OrderType::remote;
    out(std::move(loaded));
    co_return;
  }
  load.close = r.close;
  load.navigateTo = NavigateTo::tables;
  load.savingOrderWithoutSending = r.savingOrderWithoutSending;
  // Tests for presence only, so an empty list is passed on as an empty list. The rows still carry
  // the ids from the event.
  if (r.rejectedOrders) {
    std::vector<Json> rejected;
    for (const TOrder& line : *r.rejectedOrders) rejected.push_back(line.toJsonWithID());
    load.rejectedOrders = std::move(rejected);
  }
  add(std::move(load));
}

// Call restoreMarks() first. Lines with a non-zero mark are skipped, so lines marked for the
// failed attempt would otherwise pass for sent and not be kept.
QCoro::Task<> OrderBloc::keepUnsent() {
  if (!d_.keptLines) co_return;
  KeptOrder kept;
  kept.header = dOrder;
  // Tells whether the server knew this order before the failed attempt, which holds for an update
  // but not for a create.
  kept.stored = operationType == OrderOperationType::update;
  kept.seatLabels = tabs.seatLabels;
  for (TOrder* line : tabs.allOrderRefs()) {
    // A stored line (sent or saved) is the back office's already.
    if (line->isDisabled || line->printed != 0 || line->mark_deleted != 0) continue;
    keptLineIds_.insert(line->id);
    kept.lines.push_back(*line);
  }
  co_await logged(kClass, QStringLiteral("keepUnsent"),
                  [&]() { return d_.keptLines->keep(std::move(kept)); });
}

// The ids are cleared even when there is no store for kept lines. The caller has put the server's
// header into dOrder by now, so the entry is dropped under that id.
QCoro::Task<> OrderBloc::forgetKept() {
  keptLineIds_.clear();
  if (!d_.keptLines) co_return;
  const QString orderId = dOrder.id;
  co_await logged(kClass, QStringLiteral("forgetKept"), [&]() { return d_.keptLines->drop(orderId); });
}
