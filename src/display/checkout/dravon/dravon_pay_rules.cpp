/*
 * Turns a checkout state or a loaded order into the amounts, rows and choices of the pay screen.
 * The functions take their input by const reference or pointer and return values, so nothing is
 * kept between calls and the caller decides when to compute again. One helper picks the active
 * split check; the quick-cash basis, the split check shown and the target of an other-type payment
 * depend on it. Amounts are resolved by fallback, with an optional figure taken when it is set and
 * a broader one otherwise. The tax exemption is decided in stages: whether the entry shows,
 * whether payments refuse it, then which step follows.
 */
#include "display/checkout/dravon/dravon_pay_rules.h"

#include <algorithm>
#include <cmath>

#include "core/l10n/app_localizations.h"
#include "core/layout/ui_test_keys.h"
#include "core/money/decimal_extension.h"
#include "domain/order/core_order_functions.h"
#include "domain/order/order_states.h"
#include "domain/payment/payment_requests.h"
#include "domain/order/tax_exempt_policy.h"

namespace DravonPayRules {

namespace {

QString dravonPayText(QStringView key) {
  return AppLocalizations::instance().text(key);
}

// The index is clamped, so an active index of 3 with two checks gives the last one. The empty test
// must come first: with no checks the upper bound would be -1, below the lower one, which
// std::clamp does not allow. The pointer leads into the given state and is valid only while its
// list stays unchanged.
const SplitCheck* dravonActiveCheck(const NewOrderCheckoutState& state) {
  if (state.splitChecks.empty()) return nullptr;
  const int index = std::clamp(state.activeSplitCheck, 0, state.splitChecks.size() - 1);
  return &state.splitChecks.at(index);
}

}  // namespace

// The items tab needs an order reference without any price type row; one such row removes the tab.
std::vector<Tab> tabs(const NewOrderCheckoutState& state) {
  std::vector<Tab> out{Tab::fullAmount, Tab::splitCustom};
  if (state.aOrderReference && state.aOrderReference->tOrderPriceTypes.empty())
    out.push_back(Tab::splitItems);
  return out;
}

// A fixed amount of 0 still counts as set and wins over the total due.
double payable(const NewOrderCheckoutState& state, const Fixed& fixed) {
  return fixed.amount.value_or(state.totalDueSum);
}

std::optional<SplitCheck> splitCheckFor(const NewOrderCheckoutState& state, bool fixedView) {
  const SplitCheck* check = dravonActiveCheck(state);
  if (!check || !fixedView) return std::nullopt;
  return *check;
}

// The fixed cash amount wins. Without split checks or a fixed amount the basis is the whole
// order's cash figure. On a split, the active check's cash total is used only if the order has a
// cash discount; otherwise the fixed amount holds for cash too.
double quickCashBase(const NewOrderCheckoutState& state, const Fixed& fixed) {
  if (fixed.cashAmount) return *fixed.cashAmount;
  if (state.splitChecks.empty() || !fixed.amount)
    return state.totalCashDisplaySum.value_or(state.totalDueSum);
  const double cashDiscount = state.dOrder ? state.dOrder->cashDiscountSum : 0;
  if (cashDiscount > 0) {
    if (const SplitCheck* check = dravonActiveCheck(state)) return check->cashTotal;
  }
  return *fixed.amount;
}

// Landscape shows at most four cards and portrait three: a count of 7 gives 4 or 3, a count of 2
// gives 2 in both.
int quickCashShown(int count, bool landscape) {
  if (landscape) return count >= 5 ? 4 : count;
  return std::min(count, 3);
}

// The display sum comes first in both views; the plain cash sum is consulted only in the fixed
// view.
double cashDue(const NewOrderCheckoutState& state, bool fixedView) {
  if (state.totalCashDisplaySum) return *state.totalCashDisplaySum;
  if (fixedView && state.totalCashSum) return *state.totalCashSum;
  return state.totalDueSum;
}

double cashTotal(const NewOrderCheckoutState& state) {
  if (state.totalCashSum) return *state.totalCashSum;
  return state.dOrder ? state.dOrder->totalsum : 0;
}

double cardDue(const NewOrderCheckoutState& state) {
  return state.totalCashDisplaySum.value_or(state.totalDueSum);
}

// Cash and Card are left out by exact, case-sensitive name, and types marked deleted by the flag
// "1". The state's order is kept.
std::vector<STypesPayment> otherTypes(const NewOrderCheckoutState& state) {
  std::vector<STypesPayment> out;
  for (const STypesPayment& type : state.payments) {
    if (type.markDeleted == QLatin1String("1")) continue;
    if (type.name == QLatin1String("Cash") || type.name == QLatin1String("Card")) continue;
    out.push_back(type);
  }
  return out;
}

TerminalPaymentInfo otherPayment(const NewOrderCheckoutState& state, const STypesPayment& type, double amount,
                                 NavigateTo screenTarget, bool fixedView) {
  (void)fixedView;
  PaymentRequests::For target;
  target.order = state.aOrderReference.value_or(AOrder{});
  if (const SplitCheck* check = dravonActiveCheck(state)) target.check = *check;
  const bool atTable = state.tableName && !state.tableName->isEmpty();
  // An order with a table name returns to the tables, except when the caller asked for the order
  // list, which is kept.
  target.navigateTo = atTable && screenTarget != NavigateTo::orderList ? NavigateTo::tables : screenTarget;
  return PaymentRequests::other(std::move(target), type.id, amount, state.totalDueSum);
}

// Selection 0 is the full amount, and a selection below kCustomSplit means one more part than its
// number: selection 1 is a split in 2.
QString splitCaption(int selection) {
  if (selection <= 0) return dravonPayText(u"payScreenCustomItemFullAmount");
  if (selection < kCustomSplit) {
    return AppLocalizations::instance().format(u"dravonPayWays", {{QStringLiteral("count"), selection + 1}});
  }
  return dravonPayText(u"dravonPayCustomAmount");
}

double itemsCash(const NewOrderCheckoutState& state, double itemsTotal) {
  const double card = state.totalDueSum;
  const double cash = state.totalCashDisplaySum.value_or(card);
  // Guards the division against a zero total, and caps the result at the full cash figure. Below
  // that the cash share is proportional: items of 25 from a due of 100 with a cash figure of 96
  // give 24.
  if (card <= 0 || itemsTotal >= card) return cash;
  return DecimalExtension::correct(itemsTotal * cash / card);
}

Division costDivision(int parts, double fixedTotal, double fixedCashTotal,
                      const NewOrderCheckoutState& state) {
  Division d;
  // Fewer than one part counts as one, so the division is always defined. Parts are not rounded
  // here: 100 in 3 stays 33.333...
  const double n = std::max(parts, 1);
  if (fixedTotal > 0) {
    d.part = fixedTotal / n;
    d.cashPart = fixedCashTotal / n;
    // False only when the active check is the last one: with three checks, index 2 gives false and
    // index 0 gives true.
    d.custom = state.splitChecks.size() != state.activeSplitCheck + 1;
  } else {
    d.part = state.totalDueSum / n;
    d.cashPart = state.totalCashDisplaySum.value_or(0) / n;
  }
  return d;
}

double customSplitLimit(const NewOrderCheckoutState& state) {
  return state.totalDueSum;
}

std::vector<ItemRow> itemRows(const NewOrderCheckoutState& state) {
  std::vector<ItemRow> rows;
  if (!state.aOrderReference) return rows;
  AOrder order = *state.aOrderReference;
  const std::map<QString, std::vector<TOrder>> modifiers = CoreOrderFunctions::getModList(order);
  const AmountsByName totals = CoreOrderFunctions::gettingItemsMapWithTaxAndModifier(modifiers, order);
  // The modifiers shown under a name: those of the last shown line of it.
  std::map<QString, std::vector<TOrder>> byName;
  for (const TOrder& line : state.tOrdersToShow) {
    if (const auto found = modifiers.find(line.id); found != modifiers.end())
      byName[line.name] = found->second;
  }
  for (const TOrder& line : order.tOrders) {
    const auto total = totals.find(line.name);
    if (total == totals.end()) continue;
    // One row per name, because the total is looked up by name. A line rejected by the next test
    // adds no row, so a later line of the same name can still supply it.
    if (std::any_of(rows.begin(), rows.end(), [&](const ItemRow& r) { return r.name == line.name; }))
      continue;
    if (line.isgroup != QLatin1String("0") || line.quantity <= 0 || line.parentid != QLatin1String("0"))
      continue;
    ItemRow row;
    row.name = line.name;
    row.total = total->second;
    if (const auto mods = byName.find(line.name); mods != byName.end()) {
      for (const TOrder& modifier : mods->second) {
        ItemModifier m;
        m.name = modifier.name;
        double price = modifier.salesum;
        for (const TOrderTax& tax : modifier.t_order_tax) {
          // Only taxes not flagged as included are added: a modifier of 2.00 with such a tax of
          // 0.16 shows 2.16. A result of zero or less leaves the price unset.
          if (tax.included != QLatin1String("1")) price += tax.tax_amount;
        }
        if (price > 0) m.price = price;
        row.modifiers.push_back(std::move(m));
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

QString itemsTotalText(double total) {
  return QString::number(total, 'f', 2);
}

QString panelTitle(const NewOrderCheckoutState& state) {
  const QString idout = state.dOrder ? state.dOrder->idout.value_or(QString()) : QString();
  return dravonPayText(u"payScreenPriceWidgetPayForThisOrder") + QStringLiteral(" #") + idout;
}

double tipAmount(const NewOrderCheckoutState& state) {
  double sum = 0;
  for (const TOrderPriceType& row : state.pricetypes) sum += row.tip_amount.value_or(0);
  return sum;
}

std::vector<PriceLine> priceLines(const NewOrderCheckoutState& state) {
  std::vector<PriceLine> lines;
  const std::optional<DOrder>& header = state.dOrder;
  lines.push_back({dravonPayText(u"payScreenPriceWidgetOrderSubtotal"), header ? header->subtotal : 0, false,
                   UiTestKeys::getKey(QStringLiteral("keys.yorv.pay_price_widget.subtotal")), false});
  for (const auto* map : {&state.includedTaxes, &state.includedFees}) {
    for (const auto& [name, amount] : *map) {
      if (amount > 0) lines.push_back({name, amount, false, QString(), false});
    }
  }
  // The order's own discounts; what a cash payment already took off is its
  // cash discount, a line of its own, as the paper of that payment prints it.
  const double cashTaken =
      header ? DecimalExtension::correct(header->cashDiscountGiven + header->cashDiscountApplied) : 0;
  // Taking the cash part out keeps it from being listed twice: a discount sum of 7 with 3 taken
  // for cash leaves 4 here and 3 on the cash line.
  const double ownDiscount = header ? DecimalExtension::correct(header->discountsum - cashTaken) : 0;
  if (ownDiscount != 0) {
    lines.push_back({dravonPayText(u"dravonPayDiscount"), ownDiscount, true,
                     UiTestKeys::getKey(QStringLiteral("keys.yorv.pay_price_widget.discount")), false});
  }
  if (cashTaken != 0) {
    lines.push_back({dravonPayText(u"orderOrderCheckoutScreenAmountCashDiscount"), cashTaken, true, QString(), false});
  }
  // Sorted in a copy, as the state is const. The sort must precede the test of the first row below
  // and the numbering of payments; being stable, it keeps the given order for equal times.
  std::vector<TOrderPriceType> rows = state.pricetypes;
  std::stable_sort(rows.begin(), rows.end(), [](const TOrderPriceType& a, const TOrderPriceType& b) {
    return a.dt.value_or(QDateTime()) < b.dt.value_or(QDateTime());
  });
  // Shown only while the order has a cash discount sum but no discount in its discount sum, and
  // either nothing is paid or the earliest payment is of the cash type.
  if (header && header->cashDiscountSum != 0 && header->discountsum == 0 &&
      (rows.empty() || rows.front().pricetypeid.value_or(QString()) == state.cashId)) {
    lines.push_back({dravonPayText(u"dravonPayTotalWithCashDiscount"), state.totalCashSum.value_or(0), false,
                     QString(), false});
  }
  lines.push_back({dravonPayText(u"dravonPayTotal"), header ? header->totalsum : 0, false,
                   UiTestKeys::getKey(QStringLiteral("keys.yorv.pay_price_widget.total")), true});
  const QString tips = dravonPayText(u"tips").toLower();
  const QString payment = dravonPayText(u"dravonPayPayment");
  for (size_t i = 0; i < rows.size(); ++i) {
    const TOrderPriceType& row = rows[i];
    // A single payment has no number; with two or more they count from 1 in time order.
    const QString number = rows.size() == 1 ? QString() : QStringLiteral(" ") + QString::number(i + 1);
    // The cash caption stands when the row has no type id or no known type matches it.
    QString typeName = dravonPayText(u"payScreenFullAmountTabCash");
    for (const STypesPayment& type : state.payments) {
      if (row.pricetypeid && type.id == *row.pricetypeid) typeName = type.name;
    }
    const QString key = UiTestKeys::getKey(QStringLiteral("keys.yorv.pay_price_widget.total_to_pay"));
    lines.push_back(
        {payment + number + QStringLiteral(": ") + typeName, row.sum.value_or(0), false, key, false});
    if (row.tip_amount && *row.tip_amount != 0) {
      lines.push_back(
          {payment + number + QStringLiteral(" ") + tips, *row.tip_amount, false, QString(), false});
    }
    // Set after the optional tip line, so the divider falls below the payment's last line,
    // whichever that is.
    lines.back().dividerAfter = true;
  }
  const double tip = tipAmount(state);
  if (!rows.empty() && tip > 0) {
    lines.push_back({dravonPayText(u"dravonPayTotalWord") + QStringLiteral(" ") + tips, tip, false,
                     UiTestKeys::getKey(QStringLiteral("keys.yorv.pay_price_widget.tips")), false});
    lines.push_back({dravonPayText(u"totalWithTips"), tip + (header ? header->totalsum : 0), false,
                     UiTestKeys::getKey(QStringLiteral("keys.yorv.pay_price_widget.total_with_tips")), true});
  }
  return lines;
}

// Without a loaded order, the right or a nonzero total the entry stays at its defaults. Without a
// taxed line it is shown but not enabled.
ExemptEntry exemptEntry(const OrderLoaded* loaded, bool viewRight, bool taxedLine) {
  ExemptEntry e;
  if (!loaded || !viewRight || loaded->total == 0) return e;
  e.shown = true;
  e.enabled = taxedLine;
  e.applied = !loaded->taxExemptId.isEmpty();
  return e;
}

bool exemptRefusedBeforePin(const OrderLoaded& loaded) {
  return TaxExemptPolicy::refusedForPayments(loaded.tOrderPriceTypes);
}

ExemptStep exemptStepAfterPin(const OrderLoaded& loaded) {
  size_t count = 0;
  for (const auto& [seat, lines] : loaded.tabOrders) count += lines.size();
  // Comes before the choice between apply and remove, so a changed order must be saved first even
  // when it already has an exemption. Lines are summed over all tabs, so tabs without lines count
  // as an empty order.
  if (loaded.isChanged || count == 0) return ExemptStep::saveFirst;
  return loaded.taxExemptId.isEmpty() ? ExemptStep::apply : ExemptStep::remove;
}

// The id comes from the live exemption found in the table details, not from taxExemptId, and is
// empty when none is live.
QString exemptAuditId(const OrderLoaded& loaded) {
  const std::optional<TaxExemptPolicy::Exemption> live = TaxExemptPolicy::live(loaded.rTableDetails);
  return live ? live->row.id : QString();
}

}  // namespace DravonPayRules
