/*
 * Turns one stored order into the complete checkout state and connects the checkout events to
 * their handlers. A load reads the order, sorts its detail rows newest first, sums its payments,
 * runs the order calculation, rebuilds or keeps the split checks and emits a single finished state
 * at the end. Handlers that change the stored order do not patch that state; they queue another
 * load through reloadOrder, so the figures shown come from one path. Waits let other handlers run,
 * so the load looks at the emitter again after them and takes a fresh view of the state before it
 * builds the result.
 */
#include "domain/order/split_figures.h"
#include "domain/checkout/new_order_checkout_bloc.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "domain/checkout/checkout_functions.h"
#include "domain/checkout/checkout_rows.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/order/line_list_operations.h"
#include "domain/order/order_math.h"
#include "domain/order/seat_tabs.h"
#include "domain/order/tax_exempt_policy.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/rooms_and_tables.h"

namespace {

const QString kCheckoutBlocClass = QStringLiteral("NewOrderCheckoutBloc");

double r(double amount) {
  return DecimalExtension::correct(amount);
}

// A seat split travels with count 0, because its number of checks comes from the header's
// guestcount; a guests split carries its own count.
enum class NeedSplit { none, needSeatSplit, needGuestsSplit };

// Two text forms are tried in turn. A stamp that fits neither, an empty one included, counts as
// the present moment, so its row sorts ahead of rows with a past date.
QDateTime editTime(const RTableDetail& detail) {
  QDateTime time = QDateTime::fromString(detail.dtedit, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!time.isValid()) time = QDateTime::fromString(detail.dtedit, Qt::ISODateWithMs);
  return time.isValid() ? time : QDateTime::currentDateTime();
}

// The count kept by an equal-split row: the whole value, or its "reason".
int splitCount(const RTableDetail& detail) {
  // A plain "3" gives 3 at once, and {"reason":"3"} gives 3 through the JSON path. An object whose
  // reason is not a number gives 0, while text that is neither a number nor an object throws and
  // ends the load with showError.
  bool ok = false;
  const int count = detail.key_value.trimmed().toInt(&ok);
  if (ok) return count;
  const Json value = json::parseOrNull(detail.key_value);
  if (!value.is_object()) throw std::invalid_argument("The split row's value is neither a number nor JSON");
  const int reason = json::text(value, "reason").trimmed().toInt(&ok);
  return ok ? reason : 0;
}

// Throws instead of falling back to a default, so a tip is not booked on a check the label did not
// name. " 2 " gives 2; "2a" and an empty text throw, with `what` naming the bad part in the
// message.
int wholeNumber(const QString& text, const char* what) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok) throw std::invalid_argument(std::string("The split label's ") + what + " is not a whole number");
  return value;
}

// The split the newest live split row asks for, with its count.
std::pair<NeedSplit, int> splitKindOf(const std::vector<RTableDetail>& newestFirst) {
  // The first live match wins, so the rows must already be sorted newest first. A deleted row is
  // passed over and lets an older live one decide.
  for (const RTableDetail& detail : newestFirst) {
    if (!detail.key_name.contains(QLatin1String("split_order")) ||
        detail.mark_deleted == QStringLiteral("1")) {
      continue;
    }
    // The seat key also contains "split_order", so it has to be told apart here; any other key
    // with that text counts as a guests split and must hold a readable count.
    if (detail.key_name == QStringLiteral("split_order_by_seats")) return {NeedSplit::needSeatSplit, 0};
    return {NeedSplit::needGuestsSplit, splitCount(detail)};
  }
  return {NeedSplit::none, 0};
}

// paid equals cashPaid plus otherPaid. The first entry of tips serves both as the tip of an
// unsplit order and as the tip of check 1.
struct PaymentPass {
  double paid = 0;
  double cashPaid = 0;
  double otherPaid = 0;
  std::vector<double> tips;  // per check of a split, else one for the order
};

// Sums the payments by kind and spreads the tips in one pass. An unlabelled tip of 2 gives [2]; a
// following tip of 1 labelled check 2 of 3 first widens the list to [2, 0, 0] and then makes it
// [2, 1, 0]. A null sum or tip counts as 0.
PaymentPass passPayments(const std::vector<TOrderPriceType>& payments, const QString& cashId) {
  PaymentPass pass;
  std::vector<double>& tips = pass.tips;
  for (const TOrderPriceType& payment : payments) {
    const double sum = payment.sum.value_or(0);
    const double tip = payment.tip_amount.value_or(0);
    pass.paid += sum;
    (payment.pricetypeid.value_or(QString()) == cashId ? pass.cashPaid : pass.otherPaid) += sum;
    // A test on the raw text: a label without this quoted key is not parsed at all, and its tip
    // goes to the first entry.
    const bool split = payment.label && payment.label->contains(QLatin1String("\"split_current_number\""));
    if (!split) {
      if (tips.empty()) {
        tips.push_back(tip);
      } else {
        tips.front() += tip;
      }
      continue;
    }
    const SplitLabel label = SplitCheck::encodeLabel(payment.label).value_or(SplitLabel{});
    // A label without a count leaves the list as long as it is, so its check number must fit the
    // entries earlier payments made.
    const int checks = label.maxNumber.isEmpty() ? 0 : wholeNumber(label.maxNumber, "count");
    // The tips gathered so far stay: extending the list must not lose them.
    if (static_cast<int>(tips.size()) < checks) tips.resize(static_cast<size_t>(checks), 0.0);
    // Check numbers start at 1 and list positions at 0, hence the range test here and the minus
    // one below.
    const int number = wholeNumber(label.currentNumber, "check number");
    if (number < 1 || number > static_cast<int>(tips.size())) {
      throw std::out_of_range("The split label names a check outside the split");
    }
    tips[static_cast<size_t>(number - 1)] += tip;
  }
  return pass;
}

}  // namespace

NewOrderCheckoutBloc::NewOrderCheckoutBloc(NewOrderCheckoutDependencies dependencies)
    : Bloc(NewOrderCheckoutState{}), d_(std::move(dependencies)) {
  // Loads wait for each other. Were they to overlap, an older read of the order could finish last
  // and replace the state of a newer one.
  on<LoadEvent>(&NewOrderCheckoutBloc::onLoad, sequential());
  on<ReloadEvent>(&NewOrderCheckoutBloc::onReload);
  on<UpdateServiceEvent>(&NewOrderCheckoutBloc::onUpdateService);
  on<UpdateDiscountForDOrderEvent>(&NewOrderCheckoutBloc::onUpdateDiscountForDOrder);
  on<UpdateDiscountForTOrdersEvent>(&NewOrderCheckoutBloc::onUpdateDiscountForTOrders);
  on<RemoveAllDiscountsEvent>(&NewOrderCheckoutBloc::onRemoveAllDiscounts);
  on<RemoveOrderDiscount>(&NewOrderCheckoutBloc::onRemoveOrderDiscount);
  on<RemoveTOrdersDiscount>(&NewOrderCheckoutBloc::onRemoveTOrdersDiscount);
  on<ComplimentEvent>(&NewOrderCheckoutBloc::onCompliment);
  on<RemoveComplimentEvent>(&NewOrderCheckoutBloc::onRemoveCompliment);
  on<VoidDorderEvent>(&NewOrderCheckoutBloc::onVoidDOrder);
  on<VoidTOrdersEvent>(&NewOrderCheckoutBloc::onVoidTOrders);
  on<TaxExemptEvent>(&NewOrderCheckoutBloc::onTaxExempt);
  on<RemoveTaxExemptEvent>(&NewOrderCheckoutBloc::onRemoveTaxExempt);
  on<UpdateTaxExemptEvent>(&NewOrderCheckoutBloc::onUpdateTaxExempt);
  on<ApplyChangeAutogratuityEvent>(&NewOrderCheckoutBloc::onApplyChangeAutogratuity);
  on<SelectAllTOrdersEvent>(&NewOrderCheckoutBloc::onSelectAllTOrders);
  on<SelectTOrderEvent>(&NewOrderCheckoutBloc::onSelectTOrder);
  on<ChangeOrderTypeEvent>(&NewOrderCheckoutBloc::onChangeOrderType);
  on<StartToSelectTOrdersEvent>(&NewOrderCheckoutBloc::onStartToSelectTOrders);
  on<CancelSelectingTOrdersEvent>(&NewOrderCheckoutBloc::onCancelSelectingTOrders);
  on<MarkComplimentedTOrdersEvent>(&NewOrderCheckoutBloc::onMarkComplimented);
  on<PrintCheck>(&NewOrderCheckoutBloc::onPrintCheck);
  on<CloseEvent>(&NewOrderCheckoutBloc::onClose);
  on<SplitCheckEvent>(&NewOrderCheckoutBloc::onSplitCheck);
  on<SplitCheckBySeatEvent>(&NewOrderCheckoutBloc::onSplitCheckBySeats);
  on<UpdateCurrentCheckEvent>(&NewOrderCheckoutBloc::onUpdateCurrentCheck);
  on<DisposeEvent>(&NewOrderCheckoutBloc::onDispose);
}

// The failure is kept in an exception_ptr because C++ does not allow co_await inside a catch
// block, and the logging has to wait. `body` is taken by value, so the closure lives in this
// coroutine's frame until the body ends; what it captures by reference stays alive because the
// callers await this task.
QCoro::Task<> NewOrderCheckoutBloc::guarded(QString method, Emit& out, std::function<QCoro::Task<>()> body) {
  std::exception_ptr error;
  try {
    co_await body();
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  co_await ExceptionUtils::logRuntime(error, QString(), kCheckoutBlocClass, method);
  fail(out, ExceptionUtils::operatorText(error));
}

// Only the listener and the message are set here; the new state is otherwise derived from the
// current one, so the loaded order stays on screen behind the error.
void NewOrderCheckoutBloc::fail(Emit& out, const QString& message) {
  out(out.state().next(NewOrderCheckoutListener::showError, message));
}

// False has two meanings: the emitter is no longer active, and nothing was emitted, or the right
// was refused, and the error is already out. In both cases the caller just returns.
QCoro::Task<bool> NewOrderCheckoutBloc::permitted(const ApplicationRightModel& right, Emit& out) {
  const bool allowed = co_await d_.rights->allows(right);
  if (!out.isActive()) co_return false;
  if (!allowed) fail(out, AppLocalizations::instance().text(u"checkoutNoRight"));
  co_return allowed;
}

// Only queues the event and returns before the load has run, so a caller must not expect fresh
// state on the next line. Split checks are not kept as they are but worked out again from the
// stored order.
void NewOrderCheckoutBloc::reloadOrder(const QString& orderId, bool closing) {
  add(LoadEvent{orderId, false, closing, false});
}

// --- load ---

QCoro::Task<> NewOrderCheckoutBloc::onLoad(const LoadEvent& event, Emit& out) {
  co_await guarded(QStringLiteral("_onLoad"), out,
                   [&]() -> QCoro::Task<> { co_await loadOrder(event, out); });
}

QCoro::Task<> NewOrderCheckoutBloc::loadOrder(const LoadEvent& event, Emit& out) {
  if (event.showLoading) out(out.state().next(NewOrderCheckoutListener::showLoading));
  CheckoutSession& session = *d_.session;

  std::vector<STypesPayment> paymentTypes =
      co_await d_.typesOfPaymentsOperations->getLocalTypesOfPayments(QStringLiteral("mark_deleted = 0"));
  if (!out.isActive()) co_return;
  RemoteOrderRead read = co_await d_.getRemoteOrder->handle(event.orderId);
  if (!out.isActive()) co_return;
  // A failed read throws and is therefore logged by guarded; an order that simply is not there is
  // only reported to the operator.
  if (read.failed()) throw std::runtime_error(read.failure->toStdString());
  if (!read.order) {
    fail(out, AppLocalizations::instance().text(u"checkoutOrderNotFound"));
    co_return;
  }
  AOrder order = std::move(*read.order);

  // Remembers each tax type for the length of this load. A lookup that found nothing is remembered
  // too, so an unknown id shared by many lines is asked for once.
  QHash<QString, std::optional<SNDSType>> types;
  auto typeOf = [&](const QString& taxId) -> QCoro::Task<std::optional<SNDSType>> {
    if (!types.contains(taxId))
      types.insert(taxId, co_await d_.taxesAndFeesOperations->getNDSTypeByTaxID(taxId));
    co_return std::optional<SNDSType>(types.value(taxId));
  };
  for (TOrder& line : order.tOrders) {
    for (TOrderTax& tax : line.t_order_tax) {
      const std::optional<SNDSType> type = co_await typeOf(tax.tax_id);
      tax.isDefault = type && type->isDefault == QStringLiteral("1");
    }
  }
  for (TOrderTax& tax : order.tOrderTaxes) {
    const std::optional<SNDSType> type = co_await typeOf(tax.tax_id);
    // The name stored on the row gives way to the tax type's name, and is cleared when the type is
    // unknown.
    tax.name = type ? std::optional<QString>(type->name) : std::nullopt;
  }
  if (!out.isActive()) co_return;
  // splitKindOf relies on this order. The sort is stable, so rows with the same edit time keep the
  // order they were read in.
  std::stable_sort(order.rTableDetails.begin(), order.rTableDetails.end(),
                   [](const RTableDetail& a, const RTableDetail& b) { return editTime(a) > editTime(b); });

  const auto [needSplit, splitOf] = splitKindOf(order.rTableDetails);

  const QString cashId = session.preference(QStringLiteral("cashid")).value_or(QString());
  const QString slipId = session.preference(QStringLiteral("slipid")).value_or(QString());
  PaymentPass payments = passPayments(order.tOrderPriceTypes, cashId);
  const double paid = payments.paid;
  const double cashPaid = payments.cashPaid;
  const double otherPaid = payments.otherPaid;

  // Rows with discount id -1 are the cash discounts. They are summed here for the cash-priced
  // total and taken back out of the order discount further down.
  double cashDiscountGiven = 0;
  for (const TOrderDiscounts& row : order.tOrderDiscounts) {
    if (row.discount_id == QStringLiteral("-1")) cashDiscountGiven += r(row.discount_amount);
  }
  // An empty taxExemptId stands for "not exempt" from here on: the split inputs calculate tax only
  // while it is empty.
  const std::optional<TaxExemptPolicy::Exemption> exemption = TaxExemptPolicy::live(order.rTableDetails);
  const QString taxExemptId = exemption ? exemption->reason : QString();
  const QString rTableDetailsId = exemption ? exemption->row.id : QString();

  std::optional<SNDSType> autoGratuity;
  QString autoGratuityOrderTypes;
  bool calcAutoGratuity = true;
  const std::optional<SNDSType> gratuityType = co_await d_.autoGratuityOperations->getAutoGratuity();
  if (!out.isActive()) co_return;
  if (gratuityType) {
    autoGratuity = co_await d_.taxesAndFeesOperations->getNDSTypeByTaxID(gratuityType->id);
    if (!out.isActive()) co_return;
    if (autoGratuity && autoGratuity->extra && !autoGratuity->extra->isEmpty()) {
      const Json extra = json::parseOrNull(*autoGratuity->extra);
      if (extra.is_object() && extra.contains("ordertypes"))
        autoGratuityOrderTypes = json::textForm(extra["ordertypes"]);
    }
    // A deleted gratuity row on the order means the gratuity was taken off, so the flag tells the
    // screen not to apply it again.
    for (const TOrderTax& tax : order.tOrderTaxes) {
      if (tax.tax_id == gratuityType->id && tax.mark_deleted == QStringLiteral("1")) calcAutoGratuity = false;
    }
  }
  std::vector<SDiscount> discounts = co_await d_.getLocalDiscounts->handle();
  if (!out.isActive()) co_return;

  const std::optional<RTableDetail> agRow =
      CheckoutRows::live(order.rTableDetails, CheckoutRows::kAutoGratuityChange);
  std::vector<TOrder> lines =
      SeatTabs::inTabOrder(NewOrderCheckoutBlocInterface::getTOrdersWithModifiers(order.tOrders));
  // Comes before the calculation, which works on this header; the discount sums below read the
  // header's cash discount fields as well.
  SplitShares::noteCashDiscountsGiven(order, order.dOrder);
  // The calculation gets the header by reference and the lines by pointer and writes its results
  // into them. The totals and the line sums with modifiers used below are valid only once it has
  // run.
  OrderMath::CalcArgs first;
  first.tOrders = &lines;
  first.calcCashDiscount = true;
  // Left unset when no cash was paid, so the calculation can tell "no cash" from an amount.
  if (cashPaid > 0) first.cashFromClient = cashPaid;
  first.autogratuityDetails = agRow;
  const CalculateOrderModel r1 = co_await d_.orderMath->calc(order.dOrder, first);
  if (!out.isActive()) co_return;
  const double t1 = order.dOrder.totalsum;
  // The gratuity joins the fee taxes before the merge, so the order's tax rows are current when
  // the split inputs are filled from them.
  std::vector<TOrderTax> calculated = r1.taxesOnFees;
  if (r1.autoGratuity) calculated.push_back(*r1.autoGratuity);
  CheckoutRows::mergeTaxRows(order.tOrderTaxes, calculated);

  // t1 is the order's total at card prices and t2 the same order at cash prices; the two feed
  // separate totals in the state and in the split.
  const double t2 = co_await CheckoutFunctions::cashPricedTotal(*d_.orderMath, order.dOrder, r1, order.tOrders,
                                                                cashDiscountGiven, otherPaid, agRow);
  if (!out.isActive()) co_return;

  d_.customerScreen->send({QStringLiteral("customer_screen"), QStringLiteral("update_order_info")},
                          QStringLiteral("for_customer_screen"),
                          Json{{"aOrderReferenceId", json::utf8(event.orderId)}});

  // Leaves only the discount that is not a cash discount: a header amount of 15 with one -1 row of
  // 5 gives 10. The split gets this figure, or no value at all when it is 0.
  double orderDiscount = order.dOrder.discountamount;
  for (const TOrderDiscounts& row : order.tOrderDiscounts) {
    if (row.discount_id == QStringLiteral("-1")) orderDiscount = r(orderDiscount - row.discount_amount);
  }

  SplitChecks splitChecks;
  int activeSplitCheck = out.state().activeSplitCheck;
  // Checks of lines are made again from the lines as they are stored now, so
  // a load that was asked for before the split came, or the one after a
  // payment, still shows each check with its own lines and what it paid.
  std::map<QString, int> checksOfLines;
  int checksOfLinesCount = 0;
  // Checks of lines are taken over only when there are at least two of them and they were made for
  // this very order; otherwise the map stays empty and the split rows decide.
  if (const NewOrderCheckoutState& held = out.state();
      held.checksOfLinesCount > 1 && held.checksOfLinesOrder == order.dOrder.id) {
    checksOfLines = held.checksOfLines;
    checksOfLinesCount = held.checksOfLinesCount;
  }
  // Keeping the shown split is possible only without checks of lines, since those are always
  // rebuilt.
  if (event.keepSplitChecks && checksOfLines.empty()) {
    splitChecks = out.state().splitChecks;
  } else {
    SplitInputs in;
    in.orderDiscount = orderDiscount != 0 ? std::optional<double>(orderDiscount) : std::nullopt;
    // Looks at the merged tax rows, so a gratuity the calculation above has just produced counts
    // as well as a stored one.
    in.forceTaxAutoGratuity =
        gratuityType &&
        std::any_of(order.tOrderTaxes.begin(), order.tOrderTaxes.end(), [&](const TOrderTax& tax) {
          return tax.tax_id == gratuityType->id && tax.fee_amount > 0;
        });
    in.autoGratuityDetail = agRow;
    in.calcTax = taxExemptId.isEmpty();
    in.discountRows = order.tOrderDiscounts;
    // Payments without a check label belong to no single check, so their sum is handed over
    // separately from the labelled rows.
    for (const TOrderPriceType& payment : order.tOrderPriceTypes) {
      if (CheckoutRows::unlabelled(payment)) in.unlabelledPayments += payment.sum.value_or(0);
    }
    in.orderCashTotal = t2;
    in.orderCardTotal = t1;
    in.paymentRows = order.tOrderPriceTypes;
    in.lines = order.tOrders;
    in.taxRows = order.tOrderTaxes;
    in.cashTypeId = cashId;
    in.cardTypeId = slipId;
    const bool byLines = !checksOfLines.empty();
    // Checks of lines go through the seat split too, with the check number as the label in place
    // of the seat. A seat split for a single guest matches no branch below and leaves the order
    // unsplit.
    const bool bySeats = byLines || (needSplit == NeedSplit::needSeatSplit && order.dOrder.guestcount > 1);
    if (byLines) {
      NewOrderCheckoutBlocInterface::labelByCheckOfLine(in.lines, checksOfLines);
      in.count = checksOfLinesCount;
      // The JSON round trip gives the split a header of its own, so dividing it cannot change the
      // figures of the whole order, which are still read further down.
      in.header = DOrder::fromJson(DOrder(order.dOrder).toJson());
      splitChecks = co_await NewOrderCheckoutBlocInterface::splitBySeats(*d_.orderMath, std::move(in));
      for (auto& [name, check] : splitChecks) check.checkOfLine = checksOfLines;
    } else if (bySeats) {
      in.count = static_cast<int>(order.dOrder.guestcount);
      // As the split made them: the seats' parts of the order's own figures.
      in.header = DOrder::fromJson(DOrder(order.dOrder).toJson());
      splitChecks = co_await NewOrderCheckoutBlocInterface::splitBySeats(*d_.orderMath, std::move(in));
    } else if (needSplit == NeedSplit::needGuestsSplit) {
      in.count = splitOf;
      in.header = DOrder::fromJson(DOrder(order.dOrder).toJson());
      splitChecks = co_await NewOrderCheckoutBlocInterface::fullSplitChecks(*d_.orderMath, std::move(in));
    }
    if (!out.isActive()) co_return;
    if (!splitChecks.empty()) {
      const std::optional<int> open = NewOrderCheckoutBlocInterface::spreadPayments(
          splitChecks, order.tOrderPriceTypes, bySeats, order.dOrder.guestcount);
      // The active check stays while it still has something to pay. Otherwise the open check that
      // spreadPayments names takes over: with check 0 paid and 1 open, 1 becomes active. With none
      // open the old position stays, but it must lie inside the split, because quickBase below
      // reads that check.
      const bool keeps = activeSplitCheck >= 0 && activeSplitCheck < splitChecks.size() &&
                         splitChecks.at(activeSplitCheck).remaining > 0;
      if (!keeps && open) activeSplitCheck = *open;
      if (!keeps && !open && (activeSplitCheck < 0 || activeSplitCheck >= splitChecks.size())) {
        throw std::out_of_range("The active check names no check of the split");
      }
    }
  }

  CheckoutDiscountSums sums;
  for (TOrder& line : lines) {
    // The percent applies to what the fixed amount leaves. A line of 50 with modifiers, 5 off and
    // then 10 percent gives 5 plus 4.5, together 9.5.
    const double amount = line.discountAmountWithModifiers;
    const double percent = (line.sumWithModifiers - amount) * line.discountpercent / 100;
    sums.itemsAmountDiscountSum += amount;
    sums.itemsPercentDiscountSum += r(percent);
    sums.itemsDiscountSum += r(amount + percent);
    const std::optional<SItem> item = co_await d_.sItemOperations->getItemById(line.itemid);
    if (!out.isActive()) co_return;
    // An item that is not found locally counts as not sold by weight and has no measure.
    line.isWeight = item && item->weight;
    line.measure_id = item ? std::optional<QString>(item->measurement) : std::nullopt;
  }
  const DOrder& header = order.dOrder;
  // The percent is worked out on what the lines' and the order's own fixed
  // discounts leave: the cash discounts the payments took are no part of it.
  const double cashInDiscount = header.cashDiscountGiven + header.cashDiscountApplied;
  const double ownAmount =
      cashInDiscount == 0 ? header.discountamount : std::max(0.0, r(header.discountamount - cashInDiscount));
  // With a subtotal of 100, line discounts of 9.5, a header amount of 8 of which 3 is cash
  // discount, and 10 percent, ownAmount is 5, the percent part is 8.55 and the order's discount is
  // 13.55.
  const double orderPercent = header.discountpercent / 100 * (header.subtotal - sums.itemsDiscountSum - ownAmount);
  sums.orderAmountDiscountSum = r(ownAmount);
  sums.orderPercentDiscountSum = r(orderPercent);
  sums.orderDiscountSum = r(orderPercent + ownAmount);

  std::optional<QString> tableName;
  if (!header.objectid.trimmed().isEmpty()) {
    const std::optional<SObject> table = co_await d_.getLocalObjects->getTableByObjectId(header.objectid);
    if (!out.isActive()) co_return;
    if (table) tableName = table->name;
  }

  std::vector<TOrder> shown = NewOrderCheckoutBlocInterface::handleByRefuseId(lines);
  if (!checksOfLines.empty()) {
    NewOrderCheckoutBlocInterface::labelShownByCheckOfLine(shown, checksOfLines);
  } else if (event.keepSplitChecks && !splitChecks.empty()) {
    // A kept split keeps the checks its lines were put on.
    std::map<QString, QString> checkOf;
    // Modifiers are noted under their own ids, as each carries its own label. A line that was not
    // shown before is absent from the map and keeps the label it came with.
    for (const TOrder& line : out.state().tOrdersToShow) {
      checkOf[line.id] = line.label;
      for (const TOrder& modifier : line.modifiers) checkOf[modifier.id] = modifier.label;
    }
    const auto keep = [&](TOrder& line) {
      const auto held = checkOf.find(line.id);
      if (held != checkOf.end()) line.label = held->second;
    };
    for (TOrder& line : shown) {
      keep(line);
      for (TOrder& modifier : line.modifiers) keep(modifier);
    }
  }
  // Default taxes are hidden on the shown lines only; `lines` is a separate copy and keeps its
  // flags for itemsWithTaxes.
  for (TOrder& line : shown) {
    for (TOrderTax& tax : line.t_order_tax) {
      if (tax.isDefault) tax.showTax = false;
    }
  }
  // The quick cash buttons start from what is due in cash: for the whole order the cash total less
  // the payments, in a split the active check's own cash total.
  const double quickBase = splitChecks.empty() ? r(t2 - paid) : splitChecks.at(activeSplitCheck).cashTotal;
  std::vector<double> quickCash =
      co_await CheckoutFunctions::getQuickCashList(*d_.getLocalSettings, quickBase);
  if (!out.isActive()) co_return;
  std::vector<SEmployee> employees = co_await d_.getLocalEmployees->handle();
  if (!out.isActive()) co_return;

  // Read again after the waits, so fields this load does not set carry over whatever other
  // handlers emitted meanwhile.
  const NewOrderCheckoutState& current = out.state();
  NewOrderCheckoutState loaded = current.next(NewOrderCheckoutListener::none);
  loaded.builder = NewOrderCheckoutBuilder::loaded;
  // Closing outranks the rest. hideLoading is sent only when a loading or error notice is still
  // the latest one, so a quiet reload does not disturb the screen.
  if (event.closing) {
    loaded.listener = NewOrderCheckoutListener::showClosing;
  } else if (current.listener == NewOrderCheckoutListener::showLoading ||
             current.listener == NewOrderCheckoutListener::showError) {
    loaded.listener = NewOrderCheckoutListener::hideLoading;
  } else {
    loaded.listener = NewOrderCheckoutListener::none;
  }
  // Checks of lines belong to their order alone.
  if (current.checksOfLinesOrder != order.dOrder.id) {
    loaded.checksOfLinesOrder.clear();
    loaded.checksOfLines.clear();
    loaded.checksOfLinesCount = 0;
  }
  loaded.dOrder = order.dOrder;
  loaded.originalTOrders = NewOrderCheckoutBlocInterface::getTOrdersAndModifiers(lines);
  loaded.tOrdersToShow = std::move(shown);
  // With t1 at 108, t2 at 100 and 40 paid, 68 is due by card and 60 in cash, while totalCashSum
  // stays at the full 100.
  loaded.totalDueSum = r(t1 - paid);
  loaded.totalCardSum = loaded.totalDueSum;
  loaded.totalCashSum = r(t2);
  loaded.totalCashDisplaySum = r(t2 - paid);
  loaded.paidSum = paid;
  loaded.tipsSum = std::move(payments.tips);
  loaded.taxAmount = r1.taxSum;
  loaded.feeAmount = r1.lineFeesSum;
  loaded.splitChecks = std::move(splitChecks);
  loaded.activeSplitCheck = activeSplitCheck;
  loaded.rTableDetailsId = rTableDetailsId;
  loaded.taxExemptId = taxExemptId;
  loaded.autoGratuity = autoGratuity;
  loaded.calcAutoGratuity = calcAutoGratuity;
  loaded.autoGratuityOrderTypes = autoGratuityOrderTypes;
  loaded.rTableDetails = order.rTableDetails;
  loaded.pricetypes = order.tOrderPriceTypes;
  loaded.payments = std::move(paymentTypes);
  loaded.discounts = std::move(discounts);
  loaded.includedTaxes = r1.includedTaxes;
  loaded.includedFees = r1.includedFees;
  loaded.itemsWithTaxes = lines;
  loaded.cashId = cashId;
  loaded.slipId = slipId;
  loaded.isTipUse = session.tipUse();
  loaded.employees = std::move(employees);
  loaded.quickCash = std::move(quickCash);
  loaded.tableName = tableName;
  loaded.discountSums = sums;
  // The move comes last because the lines above still copy from `order`, and `header` refers into
  // it.
  loaded.aOrderReference = std::move(order);
  out(std::move(loaded));
}

// Does nothing while no order is loaded.
QCoro::Task<> NewOrderCheckoutBloc::onReload(const ReloadEvent&, Emit& out) {
  co_await guarded(QStringLiteral("_reload"), out, [&]() -> QCoro::Task<> {
    if (out.state().aOrderReference) reloadOrder(out.state().aOrderReference->dOrder.id);
    co_return;
  });
}

QCoro::Task<> NewOrderCheckoutBloc::onUpdateCurrentCheck(const UpdateCurrentCheckEvent& event, Emit& out) {
  co_await guarded(QStringLiteral("_onUpdateCurrentCheckEvent"), out, [&]() -> QCoro::Task<> {
    const NewOrderCheckoutState& state = out.state();
    double amount = 0;
    // The position is checked only against an existing split; without one the amount is what the
    // whole order still owes in cash, or 0 if that is not known yet.
    if (state.splitChecks.empty()) {
      amount = state.totalCashDisplaySum ? r(*state.totalCashDisplaySum) : 0;
    } else {
      if (event.index < 0 || event.index >= state.splitChecks.size()) {
        throw std::out_of_range("No split check at that position");
      }
      amount = state.splitChecks.at(event.index).cashTotal;
    }
    std::vector<double> quickCash =
        co_await CheckoutFunctions::getQuickCashList(*d_.getLocalSettings, amount);
    if (!out.isActive()) co_return;
    // Starts from the state as it is after the wait; building on the one read above would undo
    // what other handlers emitted in between.
    NewOrderCheckoutState next =
        out.state().next(NewOrderCheckoutBuilder::loaded, NewOrderCheckoutListener::none);
    next.activeSplitCheck = event.index;
    next.quickCash = std::move(quickCash);
    out(std::move(next));
  });
}

// Resets everything but the checks of lines, which the next load needs to rebuild them. If that
// load is for another order, it drops them itself.
QCoro::Task<> NewOrderCheckoutBloc::onDispose(const DisposeEvent&, Emit& out) {
  NewOrderCheckoutState fresh;
  fresh.checksOfLinesOrder = out.state().checksOfLinesOrder;
  fresh.checksOfLines = out.state().checksOfLines;
  fresh.checksOfLinesCount = out.state().checksOfLinesCount;
  out(std::move(fresh));
  co_return;
}
