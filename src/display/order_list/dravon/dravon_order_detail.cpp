/*
 * Drives the order detail page from two sources: the list entry it was opened with, which fixes
 * the facts and item lines for the page's life, and the checkout engine, whose state fills the
 * totals, payments, refunds and buttons. The constructor builds the lines and calls refresh()
 * once; start() then asks the engine to load the order. User actions enter through run(), which
 * spawns runAction(), and that checks rights before opening the checkout, the order screen, the
 * refund list or the void dialog. Because these flows suspend, they keep a QPointer to the
 * controller and copies of what they use.
 */
#include "display/order_list/dravon/dravon_order_detail.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/order_list/order_functions.h"
#include "display/order_list/order_list_actions.h"
#include "display/order_list/order_list_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/order/yorv_shared_functions.h"
#include "domain/order_list/order_void_sequence.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/kit_void_reason_dialog.h"

namespace {

QString detailText(const char16_t* key) { return AppLocalizations::instance().text(key); }

}  // namespace

// Asks the services for the engine once and hands it to the private constructor. The services are
// passed on as a copy, not moved, because arguments are evaluated in no fixed order and
// services.engine() must still find them intact. The engine function has to be set, since calling
// an empty std::function throws.
DravonOrderDetailController::DravonOrderDetailController(DravonOrderDetailServices services,
                                                         YorvDetailOrderRouteArgs args, QObject* parent)
    : DravonOrderDetailController(services, std::move(args), services.engine(), parent) {}

// The engine must not be null, as the base class is built from *engine. Bases are initialised
// before members, so that read is over by the time the pointer is moved into engine_.
DravonOrderDetailController::DravonOrderDetailController(DravonOrderDetailServices services,
                                                         YorvDetailOrderRouteArgs args,
                                                         std::shared_ptr<NewOrderCheckoutBloc> engine,
                                                         QObject* parent)
    : BlocController(*engine, parent), s_(std::move(services)), args_(std::move(args)), engine_(std::move(engine)) {
  // From here on the entry is present, which is what lets header() and the getters dereference
  // args_.orderList without a check.
  if (!args_.orderList) args_.orderList = SOrderList{};
  status_ = DravonOrderRules::status(*args_.orderList);
  // The facts and the lines come from the list's entry and do not change.
  const SOrderList& entry = *args_.orderList;
  const std::vector<TOrder>& shown = entry.tOrdersToDisplay;
  std::vector<DravonDetailLineRow> rows;
  const auto money = [this](double sum) {
    return s_.formatPrice ? s_.formatPrice(sum) : DecimalExtension::correctWithMark(sum);
  };
  // A line and its modifiers, each with its price, so that the rows add up
  // to the subtotal.
  auto addLine = [&rows, money](const TOrder& line) {
    DravonDetailLineRow row;
    row.text = line.name;
    row.detail = QString::number(line.quantity);
    row.amount = money(line.sum);
    row.voided = line.isVoided;
    rows.push_back(std::move(row));
    // A modifier follows the void mark of its line, and its amount is price times quantity: a
    // price of 1.50 taken twice is shown as 3.00.
    for (const TOrder& modifier : line.modifiers) {
      DravonDetailLineRow extra;
      extra.modifier = true;
      extra.text = modifier.name;
      extra.detail = QString::number(modifier.quantity);
      extra.amount = money(DecimalExtension::correct(modifier.price * modifier.quantity));
      extra.voided = line.isVoided;
      rows.push_back(std::move(extra));
    }
  };
  // An entry without a table gives a flat list. With a table the lines are grouped, each group led
  // by a header row; group.lines holds positions in `shown`, not the lines themselves, so both
  // must come from the same vector.
  if (entry.tableName.isEmpty()) {
    for (const TOrder& line : shown) addLine(line);
  } else {
    for (const DravonOrderRules::GuestGroup& group : DravonOrderRules::guestGroups(shown)) {
      DravonDetailLineRow head;
      head.header = true;
      head.wholeTable = group.wholeTable;
      head.text = DravonOrderRules::guestTitle(group);
      head.detail = DravonOrderRules::itemCount(group.lines.size());
      rows.push_back(head);
      for (size_t i : group.lines) addLine(shown[i]);
    }
  }
  lines_.setRecords(std::move(rows));
  // Fills the models from whatever the engine holds at this moment, before start() has asked for
  // the order.
  refresh();
}

void DravonOrderDetailController::start() { load(); }

void DravonOrderDetailController::load() {
  // The id comes from the list entry, not from the engine, so a reload works even when the engine
  // is empty. An entry without an id sends no event.
  if (!header().id.isEmpty()) engine_->add(LoadEvent{header().id, true, false, false});
}

bool DravonOrderDetailController::loading() const {
  return engine_->state().listener == NewOrderCheckoutListener::showLoading;
}

QString DravonOrderDetailController::orderType() const {
  QString text;
  // Only the source of the row is wanted, so the default date format passed here has no bearing on
  // the result. Each word is then recased and extra spaces dropped: "QUICK  ORDER" would become
  // "Quick Order".
  const QString code = DravonOrderRules::row(*args_.orderList, VenueDateTimeFormat(), nullptr).source;
  for (const QString& word : code.split(u' ', Qt::SkipEmptyParts)) {
    if (!text.isEmpty()) text += u' ';
    text += word.left(1).toUpper() + word.mid(1).toLower();
  }
  return text;
}

// The employee who took the order, not whoever is signed in.
QString DravonOrderDetailController::employee() const { return args_.orderList->employee.fio; }

// An absent or empty idout falls back to the order's id. With idout "17" and table "T4" the text
// is "# 17 T4".
QString DravonOrderDetailController::orderNumber() const {
  const QString idout = header().idout.value_or(QString());
  return QStringLiteral("# ") + (idout.isEmpty() ? header().id : idout) + u' ' + args_.orderList->tableName;
}

// Counts entries, not quantities: a line with quantity 3 adds one, and modifiers add nothing.
QString DravonOrderDetailController::itemsTitle() const {
  return AppLocalizations::instance().format(
      u"dravonOrderItems", {{QStringLiteral("n"), static_cast<qulonglong>(args_.orderList->tOrdersToDisplay.size())}});
}

// True only once the order is loaded and has no payments, so the page does not claim "no
// transactions" while a load is still running.
bool DravonOrderDetailController::noTransactions() const {
  const NewOrderCheckoutState& st = engine_->state();
  return st.builder == NewOrderCheckoutBuilder::loaded && st.aOrderReference &&
         st.aOrderReference->tOrderPriceTypes.empty();
}

// Mixes both sources: the order is the engine's, the pending tips flag is the list entry's.
// Without a tipsInUse function tips count as not in use.
OrderListType DravonOrderDetailController::listType() const {
  const bool tips = s_.tipsInUse && s_.tipsInUse();
  return DravonOrderRules::listType(engine_->state().aOrderReference, tips, args_.orderList->hasPendingTips);
}

VenueDateTimeFormat DravonOrderDetailController::dateTimeFormat() const {
  return VenueDateTimeFormat(s_.datePattern ? s_.datePattern() : QString(),
                             s_.timePattern ? s_.timePattern() : QString(),
                             s_.locale ? s_.locale() : QStringLiteral("en"));
}

// A payment without a sum counts as 0, and 0 is not red; only a sum below zero is, and only when
// `negativeRed` is set.
DravonPaymentRowItem DravonOrderDetailController::paymentItem(const TOrderPriceType& payment,
                                                              bool negativeRed) const {
  const NewOrderCheckoutState& st = engine_->state();
  DravonPaymentRowItem item;
  const QDateTime at = payment.dt.value_or(QDateTime::currentDateTime());
  const VenueDateTimeFormat format = dateTimeFormat();
  item.time = format.time(at);
  item.date = format.date(at);
  // A type that is not in the list goes unnamed: calling it "Cash" would
  // tell the operator a card payment was taken in cash.
  item.typeName = YorvSharedFunctions::paymentTypeName(payment, st.payments);
  const double sum = payment.sum.value_or(0);
  item.amount = s_.formatPrice ? s_.formatPrice(sum) : DecimalExtension::correctWithMark(sum);
  item.red = negativeRed && sum < 0;
  item.orderId = payment.orderid.value_or(QString());
  return item;
}

// Rebuilds each model except lines_ from the engine's current state. Whole row sets are replaced,
// so rows of an earlier state do not linger when the engine has no order.
void DravonOrderDetailController::refresh() {
  const NewOrderCheckoutState& st = engine_->state();
  std::vector<DravonTotalRowItem> totals;
  using K = DravonOrderRules::TotalRow::Kind;
  for (const DravonOrderRules::TotalRow& row : DravonOrderRules::totals(st)) {
    const QString amount = s_.formatPrice ? s_.formatPrice(row.amount) : DecimalExtension::correctWithMark(row.amount);
    totals.push_back({row.label, amount, row.kind == K::discount || row.kind == K::total || row.kind == K::amountLeft});
  }
  totals_.setRecords(std::move(totals));

  std::vector<DravonPaymentRowItem> landscape, portrait, refunds;
  if (st.aOrderReference) {
    const AOrder& order = *st.aOrderReference;
    // One pass for each orientation: false fills the landscape list, true the portrait one, each
    // with the rows the rules select for it.
    for (bool port : {false, true}) {
      for (const DravonOrderRules::PaymentRow& row : DravonOrderRules::paymentRows(order, port)) {
        DravonPaymentRowItem item = paymentItem(row.payment, true);
        // A reversal reads as what it was: voided (with its reason) or refunded.
        item.mark = DravonOrderRules::refundMark(row.payment);
        item.position = static_cast<int>(row.position);
        (port ? portrait : landscape).push_back(item);
      }
    }
    // The name belongs to the order's employee, so all refund rows carry the same one; it stays
    // empty when there is no header or no match.
    QString employeeName;
    for (const SEmployee& e : st.employees) {
      if (st.dOrder && e.id == st.dOrder->employeeid) {
        employeeName = e.fio;
        break;
      }
    }
    for (size_t i = 0; i < order.tOrderPriceTypes.size(); ++i) {
      const TOrderPriceType& payment = order.tOrderPriceTypes[i];
      DravonPaymentRowItem item = paymentItem(payment, true);
      item.mark = DravonOrderRules::refundMark(payment);
      item.red = payment.sum.value_or(0) < 0;
      item.employee = employeeName;
      // The index into tOrderPriceTypes, which refundRow() uses to find the payment again.
      item.position = static_cast<int>(i);
      refunds.push_back(item);
    }
  }
  payments_.setRecords(std::move(landscape));
  allPayments_.setRecords(std::move(portrait));
  refundRows_.setRecords(std::move(refunds));

  const OrderListType type = listType();
  // The header inside the loaded order wins over the state's separate one; with neither, the rules
  // receive none. The bar below is given the list entry's header instead.
  const std::optional<DOrder> loadedHeader =
      st.aOrderReference ? std::optional<DOrder>(st.aOrderReference->dOrder) : st.dOrder;
  auto actionRow = [](DravonOrderRules::Action a) {
    using A = DravonOrderRules::Action;
    // Adding a payment is green and cancelling red; the rest, voidOrder included, stay plain.
    const int tone = a == A::addPayment ? 1 : a == A::cancelOrder ? 2 : 0;
    return DravonActionRow{DravonOrderRules::actionLabel(a), static_cast<int>(a), tone};
  };
  std::vector<DravonActionRow> column;
  for (DravonOrderRules::Action a : DravonOrderRules::columnActions(type, loadedHeader)) column.push_back(actionRow(a));
  columnActions_.setRecords(std::move(column));
  const DravonOrderRules::Bar bar = DravonOrderRules::bar(type, st.aOrderReference, header());
  std::vector<DravonActionRow> barRow, menu;
  // The order of these pushes is the order of the buttons: main action, reopen, receipt.
  if (bar.main) barRow.push_back(actionRow(*bar.main));
  if (bar.reopen) barRow.push_back(actionRow(DravonOrderRules::Action::reopen));
  if (bar.plainReceipt) barRow.push_back(actionRow(DravonOrderRules::Action::reissueReceipt));
  for (DravonOrderRules::Action a : bar.menu) menu.push_back(actionRow(a));
  barActions_.setRecords(std::move(barRow));
  barMenu_.setRecords(std::move(menu));

  // A void closed the order with nothing due: the detail has done its work
  // and tells the list so.
  if (!closed_ && st.listener == NewOrderCheckoutListener::showClosing && DecimalExtension::correct(st.totalDueSum) == 0) {
    // Set before popping so that a later refresh, with the engine still in its closing state,
    // cannot pop a second page. The route is compared because popping acts on the page on top,
    // which may not be this one.
    closed_ = true;
    if (s_.navigator && s_.navigator->currentName() == QLatin1String(YorvDetailOrderRouteArgs::kRoute)) {
      s_.navigator->popWithResult(true);
    }
  }
}

// Without an access port the answer is no. `right` is passed on by address, so it must live until
// the dialog has answered.
QCoro::Task<bool> DravonOrderDetailController::allowed(const ApplicationRightModel& right) {
  if (!s_.accessPin) co_return false;
  const bool granted = co_await s_.accessPin->showAccessToFeatureDialog(RightRefs{&right});
  co_return granted;
}

// `action` is the `kind` of a DravonActionRow, cast back to the enum. The page may be gone before
// the task runs, hence the check of `self`.
void DravonOrderDetailController::run(int action, bool portrait) {
  QPointer<DravonOrderDetailController> self(this);
  spawnGuarded(
      [self, action, portrait]() -> QCoro::Task<> {
        if (self) co_await self->runAction(static_cast<DravonOrderRules::Action>(action), portrait);
      },
      lcDisplayOrderList(), QStringLiteral("DravonOrderDetail"), QStringLiteral("run"));
}

QCoro::Task<> DravonOrderDetailController::runAction(DravonOrderRules::Action action, bool portrait) {
  using A = DravonOrderRules::Action;
  QPointer<DravonOrderDetailController> self(this);
  // State and order are copied before the first suspension, so the whole flow works on the order
  // as it was when the button was pressed. If the engine has no order, the list entry's copy is
  // used.
  const NewOrderCheckoutState st = engine_->state();
  const AOrder order = st.aOrderReference.value_or(args_.orderList->aOrder);
  Navigator* navigator = s_.navigator;
  switch (action) {
    case A::addPayment: {
      // One's own order needs no extra right. With no signed-in id `me` is empty, so an order of
      // employee "7" asks for it.
      const QString me = s_.signedInEmployeeId ? s_.signedInEmployeeId() : QString();
      if (order.dOrder.employeeid != me &&
          !co_await allowed(ApplicationRights::posOrdersAllowEditOtherEmployeesOrders)) {
        co_return;
      }
      if (!navigator) co_return;
      // A checkout that did not open ends the flow here, as there would be no closing to wait for.
      const bool opened = co_await navigator->open(routeTo(OrderListActions::checkout(order)));
      if (!opened) co_return;
      // The checkout empties the shared engine when it closes: the detail
      // loads its order again in either orientation, or it would show none.
      co_await navigator->closed(QString::fromLatin1(OrderCheckoutRouteArgs::kRoute));
      if (self) self->load();
      co_return;
    }
    case A::reopen: {
      if (!co_await allowed(ApplicationRights::posOrderReopen)) co_return;
      if (!self) co_return;
      if (s_.drawerOrderUpdated) s_.drawerOrderUpdated(header().totalsum);
      if (navigator) navigator->push(OrderListActions::orderScreen(order, false));
      co_return;
    }
    case A::exchangeRefund: {
      if (!co_await allowed(ApplicationRights::posOrderRefundPayment)) co_return;
      if (!self) co_return;
      // Only switches the page to the refund list; the refund itself starts in refundRow().
      refundSelection_ = true;
      emit stateChanged();
      co_return;
    }
    case A::reissueReceipt: {
      if (s_.reprint && !order.dOrder.id.isEmpty()) co_await s_.reprint(order.dOrder.id);
      co_return;
    }
    // Both actions share one flow. It ends once the dialog is raised; the void starts later, from
    // the dialog's callback, which holds a QPointer because the page may be gone by then.
    case A::cancelOrder:
    case A::voidOrder: {
      if (!co_await allowed(ApplicationRights::posOrderVoidPayment)) co_return;
      if (!self) co_return;
      auto dialog = std::make_shared<KitVoidReasonDialog>(portrait, [self](QString note) {
        if (!self) return;
        spawnGuarded([self, note]() -> QCoro::Task<> { if (self) co_await self->voidWithNote(note); },
                     lcDisplayOrderList(), QStringLiteral("DravonOrderDetail"), QStringLiteral("void"));
      });
      raise(dialog);
      co_return;
    }
  }
}

QCoro::Task<> DravonOrderDetailController::voidWithNote(QString note) {
  QPointer<DravonOrderDetailController> self(this);
  // Services, engine and order are copied so that a void already under way can finish after the
  // page is destroyed; only done() touches the controller, and it checks first.
  const DravonOrderDetailServices s = s_;
  std::shared_ptr<NewOrderCheckoutBloc> engine = engine_;
  const std::optional<AOrder> loaded = engine->state().aOrderReference;
  if (!loaded) co_return;
  const QString reason = note.trimmed();
  // Set after the early return, so that both exits below clear it through done().
  busy_ = true;
  emit stateChanged();
  auto done = [self] {
    if (!self) return;
    self->busy_ = false;
    emit self->stateChanged();
  };
  const bool voided = co_await OrderVoidSequence::voidPayments(*loaded, reason, {s.voidPayment, s.readOrder});
  if (!voided) {
    if (s.snack) s.snack(detailText(u"dravonVoidStopped"));
    // Some payments may already be voided when the sequence stops, so the order is loaded again to
    // show what is left.
    engine->add(LoadEvent{loaded->dOrder.id, true, false, false});
    done();
    co_return;
  }
  // Reached only when the payments are voided. The page is not closed here: refresh() does that
  // when the engine reports closing with nothing due.
  engine->add(VoidDorderEvent{reason});
  done();
}

void DravonOrderDetailController::reload() { load(); }

// The load goes to the shared engine, which outlives the page, so it is not lost when the page is
// popped.
void DravonOrderDetailController::back() {
  load();
  if (s_.navigator) s_.navigator->pop();
}

void DravonOrderDetailController::closeRefundSelection() {
  refundSelection_ = false;
  load();
  emit stateChanged();
}

// Rows outside the list are ignored: with three rows, 0 to 2 pass and 3 returns. The stored
// position is valid for the order because refresh() built both from the same engine state. The
// task holds its own `functions`, order and payment, and the callback reloads only if the page
// still exists.
void DravonOrderDetailController::refundRow(int row) {
  const NewOrderCheckoutState st = engine_->state();
  if (!st.aOrderReference || row < 0 || row >= refundRows_.rowCount()) return;
  const int position = refundRows_.records().at(static_cast<size_t>(row)).position;
  const std::shared_ptr<OrderFunctions> functions = s_.functions ? s_.functions() : nullptr;
  if (!functions) return;
  const AOrder order = *st.aOrderReference;
  const TOrderPriceType payment = order.tOrderPriceTypes.at(static_cast<size_t>(position));
  QPointer<DravonOrderDetailController> self(this);
  spawnGuarded(
      [functions, order, payment, self]() -> QCoro::Task<> {
        co_await functions->quendaShowRefundDialog(order, NavigateTo::orderList, [self] {
          if (self) self->load();
        }, payment);
      },
      lcDisplayOrderList(), QStringLiteral("DravonOrderDetail"), QStringLiteral("refundRow"));
}

// Without a host the dialog is simply dropped and nothing is shown.
void DravonOrderDetailController::raise(std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  if (host) host->raise(std::move(dialog));
}
