/*
 * Each function here computes its result from the order, payments or checkout state passed in and
 * keeps nothing between calls; the texts come from the localizations instance. Two answers steer
 * most of the others: isVoided judges a whole order, and remaining judges one payment together
 * with the reversals that name it as parent. The type that listType derives from a loaded order
 * has the form columnActions and bar take, and both ask dravonRefundable, so landscape and
 * portrait share one refund rule. Sorting and grouping hand back positions in the caller's vector,
 * so they hold only while that vector is unchanged.
 */
#include "domain/order_list/dravon_order_rules.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "domain/order_list/order_list_time.h"
#include "domain/order/order_math.h"

namespace {

QString dravonText(const char16_t* key) { return AppLocalizations::instance().text(key); }

QString dravonFormat(const char16_t* key, const QVariantMap& args) {
  return AppLocalizations::instance().format(key, args);
}

// The kind's code as the Dravon layout spells it ("table_service").
QString dravonKindCode(DOrderType type) {
  switch (type) {
    case DOrderType::allTypes: return QStringLiteral("all_types");
    case DOrderType::tableService: return QStringLiteral("table_service");
    case DOrderType::togo: return QStringLiteral("togo");
    case DOrderType::delivery: return QStringLiteral("delivery");
    case DOrderType::pickUp: return QStringLiteral("pick_up");
    case DOrderType::quickOrder: return QStringLiteral("quick_order");
    case DOrderType::kiosk: return QStringLiteral("kiosk");
  }
  // Reached only by a value outside the enum; row tests for this empty code before it capitalises.
  return {};
}

// A payment without a sum counts as 0 and so is not a reversal. The sum is compared unrounded.
bool dravonIsReversal(const TOrderPriceType& payment) { return payment.sum.value_or(0) < 0; }

}  // namespace

QString DravonOrderRules::kindCode(DOrderType type) { return dravonKindCode(type); }

bool DravonOrderRules::isVoided(const DOrder& header) {
  // The total is rounded before the test, so a leftover such as 0.001 at two digits still counts
  // as 0. An open order with a zero total is not voided.
  return header.closed == u"1" && DecimalExtension::correct(header.totalsum) == 0;
}

DravonOrderRules::Status DravonOrderRules::status(const SOrderList& entry) {
  // This test has to come first: a voided order is also a closed one and would otherwise get its
  // ordinary status label and the settled tone.
  if (isVoided(entry.aOrder.dOrder)) return {dravonText(u"voidedStatus").toUpper(), Tone::voided};
  const Tone tone = entry.status == OrderStatusType::open ? Tone::open : Tone::settled;
  return {OrderListTypes::label(entry.status).toUpper(), tone};
}

QDateTime DravonOrderRules::created(const DOrder& header) { return OrderListTime::parse(header.creationdt); }

DravonOrderRules::Row DravonOrderRules::row(const SOrderList& entry, const VenueDateTimeFormat& format,
                                            const std::function<QString(double)>& formatPrice) {
  const DOrder& header = entry.aOrder.dOrder;
  Row r;
  const QDateTime at = created(header);
  r.time = format.time(at);
  r.date = format.date(at);
  // An order without an outer number still gets the "#", followed by the blank and the table name.
  r.number = QStringLiteral("#") + header.idout.value_or(QString()) + QLatin1Char(' ') + entry.tableName;
  // "table_service" becomes "table service" here and "Table service" after the next step.
  QString source = dravonKindCode(header.order_type).replace(u'_', u' ');
  // An empty string has no first character to write to, hence the guard.
  if (!source.isEmpty()) source[0] = source[0].toUpper();
  r.source = source;
  // Calling an empty std::function throws, so the fallback formats the amount when the caller
  // passes none.
  r.amount = formatPrice ? formatPrice(header.totalsum) : DecimalExtension::correctWithMark(header.totalsum);
  r.status = status(entry);
  r.employee = entry.employee.fio;
  return r;
}

QString DravonOrderRules::detailDateTime(const Row& row) {
  return row.date + QStringLiteral(" \u2022 ") + row.time + QLatin1Char(' ');
}

std::vector<size_t> DravonOrderRules::sorted(const std::vector<SOrderList>& entries, OrderListSortField field,
                                             OrderListSortDirection direction) {
  // The keys are read once: parsing a date-time in every comparison costs
  // more than the sort itself.
  std::vector<qint64> keys(entries.size());
  std::vector<double> totals(entries.size());
  // Only the vector of the chosen field is filled; the other stays at zeros, and the comparison
  // below must read the same one.
  for (size_t i = 0; i < entries.size(); ++i) {
    const DOrder& header = entries[i].aOrder.dOrder;
    if (field == OrderListSortField::total) {
      totals[i] = header.totalsum;
    } else {
      keys[i] = OrderListTime::sortKey(header.creationdt);
    }
  }
  std::vector<size_t> order(entries.size());
  std::iota(order.begin(), order.end(), size_t{0});
  const bool ascending = direction == OrderListSortDirection::asc;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    // Swapping the operands, not negating the result, keeps the comparison strict, so ties hold
    // their order both ways: totals 5, 9, 5 give positions 0, 2, 1 ascending and 1, 0, 2
    // descending.
    if (!ascending) std::swap(a, b);
    return field == OrderListSortField::total ? totals[a] < totals[b] : keys[a] < keys[b];
  });
  return order;
}

std::vector<DravonOrderRules::GuestGroup> DravonOrderRules::guestGroups(const std::vector<TOrder>& lines) {
  std::vector<GuestGroup> groups;
  for (size_t i = 0; i < lines.size(); ++i) {
    const QString& label = lines[i].label;
    auto found = std::find_if(groups.begin(), groups.end(), [&](const GuestGroup& g) { return g.label == label; });
    if (found == groups.end()) {
      groups.push_back({label, label == u"center", {}});
      // push_back can move the groups in memory, so the iterator is taken anew.
      found = groups.end() - 1;
    }
    found->lines.push_back(i);
  }
  // The lowest possible rank keeps the whole table ahead even of a negative number. A label that
  // is not a number ranks 0, before guest "1"; equal ranks keep their order of first appearance.
  const auto rank = [](const GuestGroup& g) -> qint64 {
    if (g.wholeTable) return std::numeric_limits<qint64>::min();
    bool ok = false;
    const qint64 n = g.label.toLongLong(&ok);
    return ok ? n : 0;
  };
  std::stable_sort(groups.begin(), groups.end(),
                   [&](const GuestGroup& a, const GuestGroup& b) { return rank(a) < rank(b); });
  return groups;
}

QString DravonOrderRules::guestTitle(const GuestGroup& group) {
  if (group.wholeTable) return dravonText(u"dravonWholeTable");
  return dravonFormat(u"dravonGuest", {{QStringLiteral("label"), group.label}});
}

QString DravonOrderRules::itemCount(size_t count) {
  // Zero takes the plural text.
  return dravonFormat(count == 1 ? u"dravonItemOne" : u"dravonItemMany",
                      {{QStringLiteral("n"), static_cast<qulonglong>(count)}});
}

// Without an order header the block still has a subtotal of 0 and the taxes and fees, but no
// discount, total or amount left.
std::vector<DravonOrderRules::TotalRow> DravonOrderRules::totals(const NewOrderCheckoutState& state) {
  std::vector<TotalRow> rows;
  const std::optional<DOrder>& header = state.dOrder;
  rows.push_back({TotalRow::Kind::subtotal, dravonText(u"orderOrderCheckoutScreenSubtotal"),
                  header ? header->subtotal : 0});
  for (const auto& [name, amount] : state.includedTaxes) {
    // Taxes, like the fees below, get a row only when above 0.
    if (amount > 0) rows.push_back({TotalRow::Kind::tax, OrderMath::shownLabel(name), amount});
  }
  for (const auto& [name, amount] : state.includedFees) {
    if (amount > 0) rows.push_back({TotalRow::Kind::fee, OrderMath::shownLabel(name), amount});
  }
  if (!header) return rows;
  // The discount shows whenever the order carries one, so that the rows add
  // up to the total also when only some lines were discounted.
  if (DecimalExtension::correct(header->discountsum) != 0) {
    rows.push_back({TotalRow::Kind::discount, dravonText(u"dravonDiscount"), header->discountsum});
  }
  rows.push_back({TotalRow::Kind::total, dravonText(u"dravonTotal"), header->totalsum});
  const double paid = state.paidSum.value_or(0);
  // Both sides are rounded before comparing, so a tiny remainder adds no row. A total of 20 with
  // 12.50 paid leaves 7.50; a paid or overpaid order gets no such row.
  if (DecimalExtension::correct(header->totalsum) > DecimalExtension::correct(paid)) {
    rows.push_back({TotalRow::Kind::amountLeft, dravonText(u"dravonAmountLeft"),
                    DecimalExtension::correct(header->totalsum - paid)});
  }
  return rows;
}

// Reversals carry negative sums, so adding them lowers what is left: 50 with reversals of -20 and
// -30 leaves 0. Rounding after each addition keeps floating-point residue from building up.
double DravonOrderRules::remaining(const AOrder& order, const TOrderPriceType& payment) {
  double left = payment.sum.value_or(0);
  // No row can name a payment without an id as its parent, so its own sum is the answer.
  if (!payment.id) return DecimalExtension::correct(left);
  for (const TOrderPriceType& other : order.tOrderPriceTypes) {
    if (other.parentid && *other.parentid == *payment.id) left = DecimalExtension::correct(left + other.sum.value_or(0));
  }
  return DecimalExtension::correct(left);
}

std::vector<DravonOrderRules::PaymentRow> DravonOrderRules::paymentRows(const AOrder& order, bool portrait) {
  std::vector<PaymentRow> rows;
  for (size_t i = 0; i < order.tOrderPriceTypes.size(); ++i) {
    const TOrderPriceType& payment = order.tOrderPriceTypes[i];
    const bool negative = dravonIsReversal(payment);
    // Reversal rows are exempt, so they stay listed in landscape after the payment they settled is
    // hidden. The stored position is the index in the order, not in the filtered result.
    if (!portrait && !negative && remaining(order, payment) <= 0) continue;
    rows.push_back({i, payment, negative});
  }
  return rows;
}

QString DravonOrderRules::refundMark(const TOrderPriceType& payment) {
  if (!dravonIsReversal(payment)) return dravonText(u"dravonPaymentMark");
  // A missing, empty or "null" note makes the reversal a refund.
  // YorvSharedFunctions::getIsTransactionVoided differs here: it accepts a row without a note as
  // voided.
  const bool voided = payment.note && !payment.note->isEmpty() && *payment.note != u"null";
  return dravonText(voided ? u"dravonVoidedMark" : u"dravonRefundedMark");
}

OrderListType DravonOrderRules::listType(const std::optional<AOrder>& loaded, bool tipsInUse, bool hasPendingTips) {
  // An order that is not loaded is treated as open.
  if (!loaded || loaded->dOrder.closed != u"1") return OrderListType::open;
  return tipsInUse && hasPendingTips ? OrderListType::pendingTips : OrderListType::closed;
}

namespace {

// Pending tips allow a refund whatever the header says. A closed order allows it unless its loaded
// header shows it voided; with no header loaded it counts as refundable.
bool dravonRefundable(OrderListType type, const std::optional<DOrder>& loadedHeader) {
  if (type == OrderListType::pendingTips) return true;
  if (type != OrderListType::closed) return false;
  return !(loadedHeader && DravonOrderRules::isVoided(*loadedHeader));
}

}  // namespace

// The order of insertion is the order on screen. An open order gets addPayment, reopen,
// reissueReceipt, cancelOrder; a closed one exchangeRefund and reissueReceipt; a voided one
// reissueReceipt alone.
std::vector<DravonOrderRules::Action> DravonOrderRules::columnActions(OrderListType type,
                                                                      const std::optional<DOrder>& loadedHeader) {
  std::vector<Action> actions;
  const bool open = type == OrderListType::open;
  if (open) actions.insert(actions.end(), {Action::addPayment, Action::reopen});
  if (dravonRefundable(type, loadedHeader)) actions.push_back(Action::exchangeRefund);
  actions.push_back(Action::reissueReceipt);
  if (open) actions.push_back(Action::cancelOrder);
  return actions;
}

DravonOrderRules::Bar DravonOrderRules::bar(OrderListType type, const std::optional<AOrder>& loaded,
                                            const DOrder& entryHeader) {
  Bar b;
  const bool open = type == OrderListType::open;
  bool partlyRefunded = false;
  if (loaded) {
    double paid = 0;
    bool anyReversal = false;
    for (const TOrderPriceType& p : loaded->tOrderPriceTypes) {
      paid = DecimalExtension::correct(paid + p.sum.value_or(0));
      anyReversal = anyReversal || dravonIsReversal(p);
    }
    // Reversals are part of the paid sum: a total of 30 with a payment of 30 and a refund of -10
    // leaves 20 paid, so addPayment is offered again. Without a reversal, a closed order that was
    // paid short does not qualify. The total is the list entry's, the payments are the loaded
    // order's.
    partlyRefunded = anyReversal && paid < DecimalExtension::correct(entryHeader.totalsum);
  }
  const std::optional<DOrder> loadedHeader = loaded ? std::optional<DOrder>(loaded->dOrder) : std::nullopt;
  if (open || partlyRefunded) {
    b.main = Action::addPayment;
  } else if (dravonRefundable(type, loadedHeader)) {
    // When neither branch applies, as for a voided closed order, main stays empty.
    b.main = Action::exchangeRefund;
  }
  b.reopen = open;
  b.plainReceipt = loadedHeader && isVoided(*loadedHeader);
  // The plain button and the menu exclude each other, so a voided order leaves the menu empty.
  if (!b.plainReceipt) {
    b.menu.push_back(Action::reissueReceipt);
    if (open) b.menu.push_back(Action::voidOrder);
  }
  return b;
}

QString DravonOrderRules::actionLabel(Action action) {
  switch (action) {
    case Action::addPayment: return dravonText(u"dravonAddPayment");
    case Action::reopen: return dravonText(u"dravonReopen");
    case Action::exchangeRefund: return dravonText(u"dravonExchangeRefund");
    case Action::reissueReceipt: return dravonText(u"dravonReissueReceipt");
    case Action::cancelOrder: return dravonText(u"kioskButtonsCancelOrder");
    case Action::voidOrder: return dravonText(u"dravonVoidOrder");
  }
  return {};
}

std::vector<TOrderPriceType> DravonOrderRules::paymentsToVoid(const AOrder& order) {
  std::vector<TOrderPriceType> out;
  for (const TOrderPriceType& p : order.tOrderPriceTypes) {
    if (dravonIsReversal(p) || DecimalExtension::correct(p.sum.value_or(0)) == 0) continue;
    // A partly reversed payment is included with its original sum: 50 with a reversal of -20 comes
    // back as 50, and a caller needing the 30 must ask remaining.
    if (remaining(order, p) > 0) out.push_back(p);
  }
  return out;
}
