#include "display/checkout/vantor/vantor_checkout_rules.h"

#include <QChar>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/money/decimal_extension.h"
#include "core/money/price_format.h"
#include "core/utils/old_utils.h"
#include "domain/checkout/new_order_checkout_state.h"

namespace VantorCheckoutRules {

namespace {

const DOrder* vantorHeaderOf(const NewOrderCheckoutState& state) {
  if (state.aOrderReference) return &state.aOrderReference->dOrder;
  if (state.dOrder) return &*state.dOrder;
  return nullptr;
}

bool vantorIsDigits(const QString& key) {
  if (key.isEmpty()) return false;
  return std::all_of(key.begin(), key.end(), [](QChar c) { return c.isDigit(); });
}

std::optional<double> vantorNumberOf(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || std::isnan(value)) return std::nullopt;
  return value;
}

QString vantorWhole(double value) {
  return QString::number(value, 'f', 0);
}

// The taxes of one line: its own rows, or the order's rows that name it.
std::vector<TOrderTax> vantorTaxesOf(const TOrder& line, const AOrder& order) {
  if (!line.t_order_tax.empty()) return line.t_order_tax;
  std::vector<TOrderTax> rows;
  for (const TOrderTax& tax : order.tOrderTaxes) {
    if (!line.id.isEmpty() && tax.t_order_id == line.id) rows.push_back(tax);
  }
  return rows;
}

// The modifiers of a top-level line: the flat rows under it, else the
// working list the engine attached.
std::vector<TOrder> vantorModifiersOf(const TOrder& line, const AOrder& order) {
  std::vector<TOrder> found;
  for (const TOrder& row : order.tOrders) {
    if (row.parentid != QStringLiteral("0") && row.parentid == line.id) found.push_back(row);
  }
  return found.empty() ? line.modifiers : found;
}

}  // namespace

Figures figuresOf(const NewOrderCheckoutState& state) {
  Figures f;
  f.paid = state.paidSum.value_or(0);
  f.totalDue = state.totalDueSum;
  f.taxExempt = !state.taxExemptId.isEmpty();
  const DOrder* header = vantorHeaderOf(state);
  if (!header) return f;
  f.total = header->totalsum;
  f.fullyPaid = f.paid >= f.total;
  f.closed = header->closed == QStringLiteral("1");
  const double balance = f.total - f.paid - header->cashDiscountSum;
  f.balanceDue = balance < 0 ? 0 : balance;
  return f;
}

double tenderedValue(const QString& text) {
  return vantorNumberOf(text).value_or(0);
}

QString enterKey(const QString& text, const QString& key, int digits, bool& first) {
  if (key == QStringLiteral("C")) return QString();
  if (key == QStringLiteral("⌫")) return text.isEmpty() ? text : text.chopped(1);
  if (!vantorIsDigits(key)) return text;
  const int d = std::max(0, digits);
  if (first) {
    first = false;
    if (d == 0) return vantorWhole(key.toDouble());
    return QStringLiteral("0.") + key.rightJustified(d, QLatin1Char('0'));
  }
  if (key == QStringLiteral("0") || key == QStringLiteral("00")) {
    const std::optional<double> v = vantorNumberOf(text);
    if (!v) return text;
    const double x = OldUtils::decimalMultiplyDivisionFunction(*v, key == QStringLiteral("0") ? 10 : 100);
    return QString::number(x, 'f', d);
  }
  const double v = vantorNumberOf(text).value_or(0);
  const double scale = std::pow(10.0, d);
  const double x = OldUtils::decimalAddSubtractFunction(
      OldUtils::decimalMultiplyDivisionFunction(v, 10),
      OldUtils::decimalMultiplyDivisionFunction(key.toDouble(), scale, false));
  if (d == 0) return vantorWhole(x);
  return PriceFormat::roundDoubleToString(d, x);
}

QStringList quickCashLabels(const std::vector<double>& amounts, int digits) {
  QStringList labels;
  for (size_t i = 0; i < 3; ++i) {
    labels << (i < amounts.size()
                   ? QStringLiteral("$") + QString::number(amounts[i], 'f', std::max(0, digits))
                   : QStringLiteral("$0"));
  }
  return labels;
}

QString quickCashEntry(const QString& label) {
  if (!label.startsWith(QLatin1Char('$')) || label == QStringLiteral("$0")) return QString();
  return label.mid(1);
}

double computedTotal(const AOrder& order, bool taxExempt) {
  double total = 0;
  for (const TOrder& line : order.tOrders) {
    total += line.quantity * line.price;
    if (taxExempt) continue;
    for (const TOrderTax& tax : vantorTaxesOf(line, order)) {
      if (tax.included != QStringLiteral("1")) total += tax.tax_amount;
    }
  }
  return total - order.dOrder.discountsum - order.dOrder.cashDiscountSum;
}

bool veiled(const AOrder& order, const QString& slipId) {
  if (order.dOrder.closed != QStringLiteral("1")) return false;
  for (const TOrderPriceType& row : order.tOrderPriceTypes) {
    if (!slipId.isEmpty() && row.pricetypeid == slipId && row.tip_id == QStringLiteral("0")) return false;
  }
  return true;
}

double splitShare(double due, int parts, int digits) {
  if (parts <= 0) return 0;
  const double share = OldUtils::decimalMultiplyDivisionFunction(due, parts, false);
  return QString::number(share, 'f', std::max(0, digits)).toDouble();
}

CashStep cashStep(double tendered, double due) {
  CashStep step;
  step.total = due;
  if (tendered >= due) {
    step.tendered = tendered;
    step.remaining = std::max(0.0, due - tendered);
    return step;
  }
  step.tendered = tendered == 0 ? due : tendered;
  step.remaining = DecimalExtension::correct(due - step.tendered);
  return step;
}

std::vector<PaymentTypeButton> paymentTypeButtons(const NewOrderCheckoutState& state) {
  std::vector<PaymentTypeButton> buttons;
  for (const STypesPayment& type : state.payments) {
    if (type.name.toLower() == QStringLiteral("card")) continue;
    PaymentTypeButton button;
    button.id = type.id;
    button.name = type.name;
    button.left = buttons.size() % 2 == 0;
    buttons.push_back(std::move(button));
  }
  if (buttons.size() % 2 == 1) buttons.back().wide = true;
  return buttons;
}

Section sectionOf(const AOrder& order, double paid, const QString& cashId) {
  return sectionOf(order, sectionSums(order), paid, cashId);
}

Section sectionSums(const AOrder& order) {
  Section s;
  const auto takeTaxes = [&](const TOrder& line) {
    for (const TOrderTax& tax : vantorTaxesOf(line, order)) {
      if (tax.included == QStringLiteral("1")) continue;
      s.tax += tax.tax_amount;
      if (tax.mark_deleted == QStringLiteral("1")) s.removedTax += tax.tax_amount;
    }
  };
  for (const TOrder& line : order.tOrders) {
    if (line.parentid != QStringLiteral("0")) continue;
    s.subtotal += line.quantity * line.price;
    for (const TOrder& modifier : vantorModifiersOf(line, order)) {
      s.subtotal += modifier.quantity * modifier.price;
      takeTaxes(modifier);
    }
    takeTaxes(line);
  }
  return s;
}

Section sectionSums(const NewOrderCheckoutState& state) {
  if (!state.aOrderReference) return {};
  if (state.itemsWithTaxes.empty()) return sectionSums(*state.aOrderReference);
  AOrder worked;
  worked.tOrderTaxes = state.aOrderReference->tOrderTaxes;
  // The worked lines carry their modifiers with them.
  for (const TOrder& line : state.itemsWithTaxes) {
    if (line.parentid == QStringLiteral("0")) worked.tOrders.push_back(line);
  }
  return sectionSums(worked);
}

Section sectionOf(const AOrder& order, const Section& sums, double paid, const QString& cashId) {
  Section s;
  s.subtotal = sums.subtotal;
  s.tax = sums.tax;
  s.removedTax = sums.removedTax;
  s.taxStruck = s.removedTax != 0 && s.tax == s.removedTax;
  s.discount = order.dOrder.discountsum;
  s.cashDiscount = order.dOrder.cashDiscountSum;
  const double liveTax = std::max(0.0, s.tax - s.removedTax);
  s.total = s.subtotal + liveTax - s.discount - s.cashDiscount;
  s.balanceDue = DecimalExtension::correct(s.total - paid);
  for (const TOrderPriceType& row : order.tOrderPriceTypes) {
    if (!cashId.isEmpty() && row.pricetypeid == cashId) s.cashPayment += row.sum.value_or(0);
    s.tip += row.tip_amount.value_or(0);
  }
  return s;
}

std::vector<std::pair<QString, std::vector<TOrder>>> groupByPrintTime(const std::vector<TOrder>& lines) {
  std::vector<std::pair<QString, std::vector<TOrder>>> groups;
  for (const TOrder& line : lines) {
    if (line.printed == 0) continue;
    const qsizetype space = line.dt.lastIndexOf(QLatin1Char(' '));
    const QString key = space < 0 ? line.dt : line.dt.mid(space + 1);
    auto found = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
    if (found == groups.end()) {
      groups.emplace_back(key, std::vector<TOrder>{line});
    } else {
      found->second.push_back(line);
    }
  }
  return groups;
}

Footer footerOf(const NewOrderCheckoutState& state) {
  Footer f;
  const bool paid = figuresOf(state).fullyPaid && vantorHeaderOf(state) != nullptr;
  f.receipt = f.refund = f.adjust = f.closeCheck = paid;
  return f;
}

QString waiterName(const DOrder& header, const std::vector<SEmployee>& waiters, const QString& signedIn) {
  for (const SEmployee& waiter : waiters) {
    if (!header.employeeid.isEmpty() && waiter.id == header.employeeid) return waiter.fio;
  }
  return signedIn;
}

std::vector<ReviewLine> reviewLines(const std::vector<TOrder>& lines) {
  std::vector<ReviewLine> review;
  for (const TOrder& line : lines) {
    if (line.parentid != QStringLiteral("0")) continue;
    ReviewLine row;
    row.quantity = PriceFormat::formatQuantityInt(line.quantity);
    row.name = line.name;
    row.amount = OldUtils::decimalMultiplyDivisionFunction(line.price, line.quantity);
    for (const TOrder& modifier : line.modifiers) row.modifiers << modifier.name;
    for (const TOrder& flat : lines) {
      if (line.modifiers.empty() && flat.parentid == line.id && !line.id.isEmpty())
        row.modifiers << flat.name;
    }
    review.push_back(std::move(row));
  }
  return review;
}

double reviewTotal(const std::vector<ReviewLine>& lines) {
  double total = 0;
  for (const ReviewLine& line : lines) total = OldUtils::decimalAddSubtractFunction(total, line.amount);
  return total;
}

Partial partialOf(double total, double tendered, double remaining) {
  Partial p;
  p.remainingShown = remaining > 0;
  p.changeShown = total < tendered;
  p.change = p.changeShown ? DecimalExtension::correct(tendered - total) : 0;
  p.amount = tendered > total ? total : tendered;
  p.paidChange = p.change;
  return p;
}

DoneWay doneWayOf(DOrderType type) {
  switch (type) {
    case DOrderType::delivery:
    case DOrderType::pickUp:
      return DoneWay::delivery;
    case DOrderType::tableService:
      return DoneWay::tables;
    case DOrderType::quickOrder:
      return DoneWay::newQuickOrder;
    default:
      return DoneWay::tableService;
  }
}

}  // namespace VantorCheckoutRules
