#include "domain/order/order_math.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "data/models/order_utils.h"
#include "data/models/s_nds_type.h"
#include "data/models/s_picture.h"
#include "data/models/t_links.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/settings/get_local_settings.h"

namespace {

const QString kIncluded = QStringLiteral("Included: ");

// A one-character flag compared in place: the rows' flags are read a few
// times per row, thousands of times per large order.
bool isFlag(const QString& text, char16_t flag) {
  return text.size() == 1 && text.front() == flag;
}

// Order-level rows and deleted rows are not the line's to charge.
bool countsInTotals(const TOrderTax& row) {
  return !isFlag(row.t_order_id, u'0') && !isFlag(row.mark_deleted, u'1');
}

bool isRemoved(const TOrder& line) {
  for (const RTableDetail& detail : line.rTableDetails) {
    if (detail.key_name == QLatin1String("remove_item") && detail.mark_deleted == QLatin1String("0"))
      return true;
  }
  return false;
}

// A member of a decoded JSON object as text; absent or null gives `fallback`.
QString memberText(const Json& object, const char* key, const QString& fallback) {
  if (!object.is_object()) return fallback;
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return fallback;
  return json::textForm(*it);
}

Json decodeOrThrow(const QString& text, const char* what) {
  const Json decoded = json::parseOrNull(text);
  if (decoded.is_null() && text.trimmed() != QLatin1String("null")) {
    throw std::runtime_error(std::string(what) + " is not valid JSON");
  }
  return decoded;
}

}  // namespace

// The working values of one calculation: the running discount totals, the
// label maps, and the type reads, each type read once per calculation.
class OrderMath::Run {
 public:
  Run(const OrderMathReads& reads, DOrder& header, CalcArgs& args) : reads_(reads), h_(header), args_(args) {
    if (args.tOrders) {
      groups_.push_back(args.tOrders);
    } else if (args.tOrdersWithGuests) {
      for (auto& [seat, lines] : *args.tOrdersWithGuests) groups_.push_back(&lines);
    }
    if (!groups_.empty() && !groups_.back()->empty()) lastLine_ = &groups_.back()->back();
  }

  QCoro::Task<CalculateOrderModel> calculate();
  // Whether the cash figure needs the cash road's own run: the cash
  // discount changes what the added taxes, fees and service are worked out
  // on, so the cash total is no plain difference then.
  bool cashNeedsItsOwnRun() const {
    return !args_.applyCashDiscount && cashChange() != 0 &&
           (T_ != 0 || F_ != 0 || P_ != 0 || A_ != 0 || h_.servicesum != 0);
  }

 private:
  // What applying the cash discount would change the order's discount by.
  double cashChange() const { return cashWorked_ ? r(cashToApply_ - h_.cashDiscountApplied) : 0; }
  // The digits are read again after every wait on the database: between two
  // waits nothing else runs, so the setting cannot change there, and a large
  // order rounds thousands of times.
  void refreshDigits() { digits_ = reads_.digits(); }
  double r(double v) const { return DecimalExtension::correctTo(v, digits_); }
  double r1(double v) const { return DecimalExtension::correctTo(v, digits_ + 1); }
  // A tax or fee included in the price is the part of the price it makes up:
  // 10 % included in 11.00 is 1.00 (what the stored row carries), not 1.10.
  double includedShare(double price, double percent) const {
    return OrderMath::includedShare(price, percent, digits_);
  }

  QCoro::Task<std::optional<SNDSType>> type(const QString& id);
  void lineSums(const std::vector<SUnitMeasurement>& units);
  // `priceFactor`: what the menu's prices were raised by for card.
  void cashDiscount(const std::optional<CBaseConfig>& row, double priceFactor);
  // The fixed order discount of the order's own: `discountamount` less the
  // cash discounts it holds. The percent discount is worked out after it,
  // never after a cash discount.
  double ownDiscountAmount() const {
    const double cash = h_.cashDiscountApplied + h_.cashDiscountGiven;
    // A header whose discount was set anew no longer holds the cash part.
    return cash == 0 ? h_.discountamount : std::max(0.0, h_.discountamount - cash);
  }
  // The order discount's percent part, on what the lines' and the order's
  // own fixed discounts leave; not rounded.
  double percentPart() const { return (h_.subtotal - ownDiscountAmount() - L_) * h_.discountpercent / 100; }
  // A line's own discount, as the spread takes it off.
  double ownOf(const TOrder& x) const {
    if (!(x.sum > 0) || isRemoved(x)) return 0;
    return r((x.sum - x.discountamount) * x.discountpercent / 100 + x.discountamount);
  }
  // The cash discounts that checks owning lines took, shared out over those
  // lines before the spread, each to the cent.
  void allotCashOfChecks();
  // What of those a line or modifier carries; 0 for one no check owns.
  double cashOfCheck(const TOrder& x) const {
    if (cashOfChecks_.empty()) return 0;
    const auto found = cashOfChecks_.find(&x);
    return found == cashOfChecks_.end() ? 0 : found->second;
  }
  void spread();
  std::pair<double, double> discountParts(TOrder& x, bool isLast, TOrder* line);
  void giveRemainder(TOrder& x, double own, double& share, TOrder* line);
  // A type read for the lines' rows, with the slots of its two labels.
  struct RowType {
    std::optional<SNDSType> type;
    int plainSlot = 0;
    int includedSlot = 0;
    double feeSum = 0;
    bool hasFee = false;
  };
  struct LabelSum {
    QString label;
    double amount = 0;
    bool used = false;
  };

  QCoro::Task<> loadLineTypes();
  void lineTaxes(CalculateOrderModel& model);
  void fileRow(const TOrder& x, const TOrderTax& row, RowType& entry);
  QCoro::Task<> paymentFee(CalculateOrderModel& model);
  QCoro::Task<> autoGratuity(CalculateOrderModel& model);
  QCoro::Task<> taxesOnFees(CalculateOrderModel& model);

  const OrderMathReads& reads_;
  DOrder& h_;
  CalcArgs& args_;
  std::vector<std::vector<TOrder>*> groups_;
  TOrder* lastLine_ = nullptr;
  std::map<QString, std::optional<SNDSType>> types_;
  std::vector<RowType> rowTypes_;
  std::vector<int> rowEntries_;  // per filed row, in filing order
  std::vector<LabelSum> taxSums_;
  std::vector<LabelSum> feeSums_;
  GroupFigures* group_ = nullptr;  // the group whose rows are being filed, when asked for
  std::vector<double> ownByGroup_;  // per group, the lines' own discounts the spread gave
  std::unordered_map<const TOrder*, double> cashOfChecks_;  // per line or modifier, its checks' cash discounts
  double cashOfChecksSum_ = 0;  // the part of the order discount given out by check

  int digits_ = 2;
  double L_ = 0;  // the lines' own discounts
  double R_ = 0;  // the discount still to hand out
  double T_ = 0;  // added taxes
  double F_ = 0;  // added fees
  double P_ = 0;  // payment fee
  double S_ = 0;  // its cash share
  double A_ = 0;  // auto-gratuity
  double cashToApply_ = 0;  // the cash discount the cash road puts into the discount
  bool cashWorked_ = false;  // whether a cash discount was worked out at all
  std::map<QString, double> taxesByLabel_;
  std::map<QString, double> feesByLabel_;
  std::map<QString, double> feesById_;
};

QCoro::Task<std::optional<SNDSType>> OrderMath::Run::type(const QString& id) {
  const auto it = types_.find(id);
  // A copy: QCoro moves from any lvalue handed to co_return, which would
  // empty the cached type.
  if (it != types_.end()) co_return std::optional<SNDSType>(it->second);
  std::optional<SNDSType> found = co_await reads_.taxesAndFees->getNDSTypeByTaxID(id);
  types_.emplace(id, found);
  co_return found;
}

void OrderMath::Run::lineSums(const std::vector<SUnitMeasurement>& units) {
  for (auto* group : groups_) {
    for (TOrder& line : *group) {
      line.sum = r(line.price * line.quantity);
      line.sumWithModifiers = line.sum;
      L_ = r(L_ + (line.sum - line.discountamount) * line.discountpercent / 100 + line.discountamount);
      h_.subtotal = r(h_.subtotal + line.sum);
      for (TOrder& m : line.modifiers) {
        m.sum = r(m.price * m.quantity);
        line.sumWithModifiers += m.sum;
        L_ = r(L_ + r((m.sum - m.discountamount) * m.discountpercent / 100));
        L_ = r(L_ + m.discountamount);
        h_.subtotal = r(h_.subtotal + m.sum);
      }
      if (units.empty()) continue;
      line.measurementName.reset();
      for (const SUnitMeasurement& unit : units) {
        if (line.measure_id && unit.id == *line.measure_id) {
          line.measurementName = unit.name;
          break;
        }
      }
    }
  }
  if (L_ > h_.subtotal && h_.subtotal == 0) L_ = 0;
}

void OrderMath::Run::cashDiscount(const std::optional<CBaseConfig>& row, double priceFactor) {
  if (!args_.calcCashDiscount) return;
  double percent = row ? json::toDouble(row->keyValue) : 0;
  // The menu's prices carry the sales point's increase for card: without a
  // cash discount of its own, cash pays the prices before that increase.
  if (!(percent > 0) && std::isfinite(priceFactor) && priceFactor > 1) percent = (1 - 1 / priceFactor) * 100;
  if (!row && !(percent > 0)) return;
  h_.cashDiscountPercent = percent;
  // Cash takes its discount off what the card price asks once the lines'
  // and the order's own discounts are taken off; the cash total is then
  // what the calculation gives with it taken off the prices.
  const double orderDiscount = r(ownDiscountAmount() + percentPart());
  const double c = r((h_.subtotal - L_ - orderDiscount) * percent / 100);
  h_.cashDiscountSum = c;
  double a = c;
  // An order without amounts has no cash discount. The order's own subtotal
  // decides this, not whether it was calculated before, so the first run of
  // a new order gives what every later run gives.
  if (h_.subtotal == 0) {
    h_.cashDiscountSum = 0;
    a = 0;
  } else if (args_.cashFromClient && args_.totalCashSum) {
    // A part paid in cash settles its share of what the card would ask: its
    // cash discount is that card price, rounded as a price is, less the
    // cash, as a check's is its card price less its cash price.
    const double cash = *args_.cashFromClient;
    double s = *args_.totalCashSum == 0 ? 0 : r(r(cash / *args_.totalCashSum * r(*args_.totalCashSum + c)) - cash);
    if (args_.seatCashDiscount && s > *args_.seatCashDiscount) s = *args_.seatCashDiscount;
    h_.cashDiscountSum = s;
    a = s;
    if (args_.allCashFromClient && *args_.allCashFromClient == *args_.totalCashSum) {
      a = r(c - args_.totalDiscount.value_or(0));
      h_.cashDiscountSum = a;
    }
  }
  if (h_.subtotal != 0 && args_.cashDiscountTaken) {
    a = r(*args_.cashDiscountTaken);
    h_.cashDiscountSum = a;
  }
  cashToApply_ = r(a - args_.cashDiscountPaid.value_or(0));
  cashWorked_ = true;
  if (!args_.applyCashDiscount) return;
  const double applied = cashToApply_;
  h_.discountamount = r(h_.discountamount - h_.cashDiscountApplied + applied);
  h_.cashDiscountApplied = applied;
}

void OrderMath::Run::allotCashOfChecks() {
  cashOfChecks_.clear();
  cashOfChecksSum_ = 0;
  std::vector<std::pair<double, const std::map<QString, double>*>> owners;
  for (const LinesCashDiscount& taken : h_.cashDiscountsOnLines) owners.emplace_back(taken.amount, &taken.partOfLine);
  if (args_.cashDiscountLines && h_.cashDiscountApplied != 0)
    owners.emplace_back(h_.cashDiscountApplied, &*args_.cashDiscountLines);
  if (owners.empty()) return;
  // Only cash discounts the header's discount holds are given out by check;
  // a discount set anew without them leaves them to no one.
  double asked = 0;
  for (const auto& owner : owners) asked = r(asked + owner.first);
  const double held = r(h_.discountamount - ownDiscountAmount());
  if (!(asked > 0) || asked > held) return;
  // The order discount the lines share by their prices leaves the checks' own.
  cashOfChecksSum_ = asked;
  struct Part {
    const TOrder* x;
    double weight;
  };
  for (const auto& [amount, partOfLine] : owners) {
    std::vector<Part> parts;
    double whole = 0;
    for (auto* group : groups_) {
      for (const TOrder& line : *group) {
        const auto mine = partOfLine->find(line.id);
        if (mine == partOfLine->end() || !(mine->second > 0)) continue;
        const auto note = [&](const TOrder& x) {
          const double base = x.sum - ownOf(x);
          if (!(base > 0) || isRemoved(x)) return;
          parts.push_back(Part{&x, mine->second * base});
          whole += mine->second * base;
        };
        note(line);
        for (const TOrder& m : line.modifiers) note(m);
      }
    }
    if (!(whole > 0)) {
      cashOfChecksSum_ = r(cashOfChecksSum_ - amount);
      continue;
    }
    // Each part rounded, the last what the others leave.
    double left = amount;
    for (size_t i = 0; i < parts.size(); ++i) {
      const double part = i + 1 == parts.size() ? r(left) : r(amount * parts[i].weight / whole);
      left = r(left - part);
      cashOfChecks_[parts[i].x] += part;
    }
  }
}

std::pair<double, double> OrderMath::Run::discountParts(TOrder& x, bool isLast, TOrder* line) {
  const bool removed = isRemoved(x);
  double own = ownOf(x);
  double share = 0;
  const double base = h_.subtotal - L_;
  if (h_.subtotal != 0 && base != 0 && x.sum - own > 0 && !removed) {
    // The order's discount is shared by all lines by their prices; what a
    // check that owns lines took in cash, by that check's lines alone.
    const double orderDiscount = percentPart() + h_.discountamount - cashOfChecksSum_;
    share = r(orderDiscount / base * (x.sum - own));
    if (const double ofChecks = cashOfCheck(x); ofChecks != 0) share = r(share + ofChecks);
  }
  if (R_ < own + share) {
    share = R_ >= 0 ? r(R_) : 0;
    own = 0;
  }
  R_ = R_ - share - own;
  if (isLast) giveRemainder(x, own, share, line);
  return {own, share};
}

// The last line (or its last modifier with a sum) takes what rounding left
// over, so that the lines' discounts add up to the order's. When it is too
// small, the first line that can carry it does. The remainder is handed out
// once.
void OrderMath::Run::giveRemainder(TOrder& x, double own, double& share, TOrder* line) {
  R_ = r(R_);
  if (R_ == 0) return;
  if (x.sum - r(own + share) - R_ > 0) {
    share = r(share + R_);
    R_ = 0;
    return;
  }
  for (auto* group : groups_) {
    for (TOrder& y : *group) {
      if (&y == line && line == &x) {
        // The line being worked on: its sale sum is the one it is about to get.
        const double discount = r1(own + share);
        const double service = r((x.sum - discount) * x.servicepercent / 100);
        if (r(x.sum - discount + service) - R_ <= 0) continue;
        share = r(share + R_);
        R_ = 0;
        return;
      }
      if (y.salesum - R_ <= 0) continue;
      y.discountsum = r1(y.discountsum + R_);
      y.discountSumWithModifiers = r(y.discountSumWithModifiers + R_);
      const double service = y.servicepercent / 100 * (y.sum - y.discountsum);
      h_.servicesum = h_.servicesum - y.servicesum + service;
      y.servicesum = service;
      y.salesum = r(y.sum - y.discountsum + service);
      R_ = 0;
      return;
    }
  }
}

void OrderMath::Run::spread() {
  const double orderDiscount = r(h_.discountamount + percentPart());
  R_ = r(orderDiscount + L_);
  ownByGroup_.assign(groups_.size(), 0);
  for (size_t g = 0; g < groups_.size(); ++g) {
    double& ownOfGroup = ownByGroup_[g];
    for (TOrder& line : *groups_[g]) {
      line.discountAmountWithModifiers = line.discountamount;
      const double modifierSums = r(line.sumWithModifiers - line.sum);
      const bool lineIsLast = &line == lastLine_;
      auto [own, share] = discountParts(line, lineIsLast && modifierSums == 0, &line);
      ownOfGroup += own;
      line.discountsum = line.discountSumWithModifiers = r1(own + share);
      line.servicesum = r((line.sum - line.discountsum) * line.servicepercent / 100);
      h_.servicesum += line.servicesum;
      line.salesum = r(line.sum - line.discountsum + line.servicesum);
      double running = 0;
      for (TOrder& m : line.modifiers) {
        line.discountAmountWithModifiers += m.discountamount;
        running = r(running + m.sum);
        auto [mOwn, mShare] = discountParts(m, lineIsLast && running == modifierSums, &line);
        ownOfGroup += mOwn;
        m.discountsum = mOwn + mShare;
        line.discountSumWithModifiers += m.discountsum;
        m.servicesum = r((m.sum - m.discountsum) * m.servicepercent / 100);
        h_.servicesum += m.servicesum;
        m.salesum = r(m.sum - m.discountsum + m.servicesum);
      }
    }
  }
}

// Every type that the lines' rows name is read, and its labels given a sum,
// before the rows are filed, so that filing neither waits on the database
// nor looks a label up once per row.
QCoro::Task<> OrderMath::Run::loadLineTypes() {
  if (!args_.calcTax) co_return;
  QHash<QString, int> entryOfId;
  const auto slotOf = [](std::vector<LabelSum>& sums, QHash<QString, int>& slotTable, const QString& label) {
    const auto it = slotTable.constFind(label);
    if (it != slotTable.constEnd()) return it.value();
    sums.push_back(LabelSum{label, 0, false});
    slotTable.insert(label, static_cast<int>(sums.size() - 1));
    return static_cast<int>(sums.size() - 1);
  };
  QHash<QString, int> taxSlots;
  QHash<QString, int> feeSlots;
  const auto note = [&](const TOrderTax& row) -> QCoro::Task<> {
    if (!countsInTotals(row)) co_return;
    auto it = entryOfId.constFind(row.tax_id);
    if (it == entryOfId.constEnd()) {
      RowType entry;
      entry.type = co_await type(row.tax_id);
      if (entry.type) {
        const QString plain = typeLabel(entry.type->name, entry.type->value);
        auto& sums = entry.type->type == NdsType::tax ? taxSums_ : feeSums_;
        auto& table = entry.type->type == NdsType::tax ? taxSlots : feeSlots;
        entry.plainSlot = slotOf(sums, table, plain);
        entry.includedSlot = slotOf(sums, table, kIncluded + plain);
      }
      rowTypes_.push_back(std::move(entry));
      it = entryOfId.insert(row.tax_id, static_cast<int>(rowTypes_.size() - 1));
    }
    rowEntries_.push_back(it.value());
  };
  for (auto* group : groups_) {
    for (const TOrder& line : *group) {
      for (const TOrderTax& row : line.t_order_tax) co_await note(row);
      for (const TOrder& m : line.modifiers) {
        for (const TOrderTax& row : m.t_order_tax) co_await note(row);
      }
    }
  }
}

void OrderMath::Run::fileRow(const TOrder& x, const TOrderTax& row, RowType& entry) {
  if (!entry.type) return;
  const bool included = isFlag(row.included, u'1');
  const int slot = included ? entry.includedSlot : entry.plainSlot;
  if (entry.type->type == NdsType::tax) {
    LabelSum& sum = taxSums_[slot];
    const double amount = included ? includedShare(x.salesum, row.tax_percent) : row.tax_amount;
    sum.amount += amount;
    sum.used = true;
    if (group_) group_->taxes[sum.label] += amount;
    return;
  }
  const double amount = included ? includedShare(x.salesum, row.fee_percent.value_or(0)) : row.fee_amount;
  LabelSum& sum = feeSums_[slot];
  sum.amount += amount;
  sum.used = true;
  if (group_) group_->fees[sum.label] += amount;
  entry.feeSum += amount;
  entry.hasFee = true;
}

void OrderMath::Run::lineTaxes(CalculateOrderModel& model) {
  size_t next = 0;
  if (args_.figuresByGroup) model.groupFigures.resize(groups_.size());
  for (size_t g = 0; g < groups_.size(); ++g) {
    auto* group = groups_[g];
    group_ = args_.figuresByGroup ? &model.groupFigures[g] : nullptr;
    double groupTotal = 0;
    for (TOrder& line : *group) {
      const auto taxesOf = [&](TOrder& x) {
        groupTotal += x.salesum;
        if (group_) {
          group_->subtotal = r(group_->subtotal + x.sum);
          group_->service += x.servicesum;
        }
        for (TOrderTax& row : x.t_order_tax) {
          if (!countsInTotals(row)) continue;
          row.t_order_id = x.id;
          if (isFlag(row.included, u'0')) {
            // A check's cash discount is all its cash figure takes off its
            // card figure, the taxes and fees added to its lines too: they
            // stay those of the price before it, as the check's paper has them.
            double base = x.salesum;
            if (const double ofChecks = cashOfCheck(x); ofChecks != 0) base = r(x.salesum + ofChecks);
            row.tax_amount = r(base * row.tax_percent / 100);
            row.fee_amount = r(base * row.fee_percent.value_or(0) / 100);
            T_ += row.tax_amount;
            F_ += row.fee_amount;
            if (group_) {
              group_->addedTaxes += row.tax_amount;
              group_->addedFees += row.fee_amount;
            }
          } else if (isFlag(row.included, u'1')) {
            // The stored row carries the part of the price it makes up, so the
            // back office and the tax reports see the tax the receipt prints;
            // it stays out of T and F, since the price holds it already.
            row.tax_amount = includedShare(x.salesum, row.tax_percent);
            row.fee_amount = includedShare(x.salesum, row.fee_percent.value_or(0));
          }
          if (args_.calcTax) fileRow(x, row, rowTypes_[rowEntries_[next++]]);
        }
      };
      taxesOf(line);
      for (TOrder& m : line.modifiers) taxesOf(m);
    }
    model.guestTotals.push_back(groupTotal);
    if (group_) {
      // What the group's sale sums leave of its prices and service is its discount.
      group_->service = r(group_->service);
      group_->discount = r(group_->subtotal + group_->service - groupTotal);
      group_->lineDiscount = g < ownByGroup_.size() ? r(ownByGroup_[g]) : 0;
      group_->addedTaxes = r(group_->addedTaxes);
      group_->addedFees = r(group_->addedFees);
    }
  }
  group_ = nullptr;
  for (const LabelSum& sum : taxSums_) {
    if (sum.used) taxesByLabel_[sum.label] += sum.amount;
  }
  for (const LabelSum& sum : feeSums_) {
    if (sum.used) feesByLabel_[sum.label] += sum.amount;
  }
  for (const RowType& entry : rowTypes_) {
    if (entry.hasFee) feesById_[entry.type->id] += entry.feeSum;
  }
}

QCoro::Task<> OrderMath::Run::paymentFee(CalculateOrderModel& model) {
  const QString text = co_await reads_.settings->getSettingByName(QStringLiteral("checkout.taxesandfees"));
  if (text.isEmpty()) co_return;
  const Json list = decodeOrThrow(text, "checkout.taxesandfees");
  if (!list.is_array() || list.empty()) co_return;
  const Json& entry = list.front();
  std::optional<QString> feeId;
  if (entry.is_object() && entry.contains("taxesandfeesid") && !entry["taxesandfeesid"].is_null()) {
    feeId = json::textForm(entry["taxesandfeesid"]);
  }
  std::optional<SNDSType> f;
  if (feeId) f = co_await type(*feeId);
  refreshDigits();
  const double percent = f ? f->value : 0;
  const double base = r(h_.subtotal - h_.discountsum + h_.servicesum + T_ + F_ + args_.tips.value_or(0));
  P_ = r(percent / 100 * base);
  const double cash = args_.allCashFromClient ? *args_.allCashFromClient : args_.cashFromClient.value_or(0);
  S_ = r(cash / base * P_);
  if (!std::isfinite(S_)) S_ = 0;
  h_.feeSumTitle = f ? f->name : QStringLiteral("fee");
  h_.serviceFeeSum = P_;
  h_.taxesandfeesid = feeId;
  h_.serviceFeePercent = percent;
  model.feeSumTitle = *h_.feeSumTitle;
  model.paymentFeePercent = r(percent);
}

QCoro::Task<> OrderMath::Run::autoGratuity(CalculateOrderModel& model) {
  const std::optional<SNDSType> g = co_await reads_.autoGratuity->getAutoGratuity();
  if (!g) co_return;
  model.autoGratuityTaxId = g->id;
  const std::optional<SNDSType> g2 = co_await type(g->id);
  refreshDigits();
  std::optional<Json> details;
  if (args_.autogratuityDetails) {
    Json decoded = decodeOrThrow(args_.autogratuityDetails->key_value, "the auto-gratuity details");
    if (decoded.is_object()) details = std::move(decoded);
  }
  if (!g2) co_return;
  if (g2->markDeleted.value_or(QStringLiteral("0")) != QLatin1String("0") && !details) co_return;
  const QString extraText = g2->extra.value_or(QString());
  if (!details && !args_.forceTaxAutoGratuity && !extraText.isEmpty()) {
    const Json extra = decodeOrThrow(extraText, "the auto-gratuity conditions");
    const QString orderTypes = memberText(extra, "ordertypes", QString());
    if (!orderTypes.contains(QString::number(DOrderTypes::code(h_.order_type)))) co_return;
    const auto minimum = static_cast<qint64>(json::toDouble(memberText(extra, "minimum_party_size", "0")));
    if (minimum > 0 && h_.guestcount < minimum) co_return;
  }
  std::optional<double> percent;
  if (!details) {
    percent = g2->value;
  } else if (memberText(*details, "isPercent", QString()) == QLatin1String("true")) {
    percent = json::toDouble(memberText(*details, "value", QString()));
  }
  A_ = percent ? r((h_.subtotal - h_.discountsum) * *percent / 100)
               : r(json::toDouble(memberText(*details, "value", QString())));
  TOrderTax row;
  row.d_order_id = h_.id;
  row.dt = QStringLiteral("now()");
  row.id = reads_.newId();
  row.included = QStringLiteral("0");
  row.t_order_id = QStringLiteral("0");
  row.mark_deleted = QStringLiteral("0");
  row.tax_id = g->id;
  row.name = g2->name;
  row.fee_amount = A_;
  row.fee_percent = percent;
  model.autoGratuity = row;
  const QString label =
      g2->name + QLatin1Char(' ') +
      (percent ? QStringLiteral("(") + json::doubleText(*percent) + QStringLiteral("%)") : QString());
  feesByLabel_[label] += A_;
}

QCoro::Task<> OrderMath::Run::taxesOnFees(CalculateOrderModel& model) {
  const std::vector<SNDSType> all = co_await reads_.taxesAndFees->getAllNDSTypes();
  for (const SNDSType& fee : all) {
    if (fee.type == NdsType::tax) continue;
    const std::vector<TTaxRelations> relations = co_await reads_.taxRelations->getLocal(fee.id);
    for (const TTaxRelations& relation : relations) {
      const auto charged = feesById_.find(relation.srcTaxFeeId);
      if (charged == feesById_.end()) continue;
      const std::optional<SNDSType> t = co_await type(relation.appliedTaxId);
      refreshDigits();
      if (!t || t->markDeleted == QStringLiteral("1")) continue;
      // A tax the fee already holds is recorded as the part of the fee it
      // makes up, as a line's included tax is, and adds nothing to the total.
      const bool included = t->included != QLatin1String("0");
      const double amount =
          included ? includedShare(charged->second, t->value) : r(charged->second * t->value / 100);
      if (!included) T_ = r(T_ + amount);
      taxesByLabel_[included ? kIncluded + typeLabel(t->name, t->value) : typeLabel(t->name, t->value)] +=
          amount;
      TOrderTax row;
      row.d_order_id = h_.id;
      row.t_order_id = QStringLiteral("0");
      row.tax_id = relation.appliedTaxId;
      row.tax_amount = amount;
      row.tax_percent = t->value;
      row.included = included ? QStringLiteral("1") : QStringLiteral("0");
      row.dt = QStringLiteral("now()");
      row.mark_deleted = QStringLiteral("0");
      row.name = t->name;
      row.src_tax_fee_id = relation.srcTaxFeeId;
      row.id = reads_.newId();
      row.fee_amount = 0;
      row.fee_percent = 0;
      model.taxesOnFees.push_back(std::move(row));
    }
  }
}

QCoro::Task<CalculateOrderModel> OrderMath::Run::calculate() {
  h_.totalsum = 0;
  h_.subtotal = 0;
  h_.servicesum = 0;
  h_.discountsum = 0;
  h_.cashDiscountSum = 0;
  const std::optional<CBaseConfig> cashRow =
      co_await reads_.settings->getSettingByNameConfigWithoutWpId(QStringLiteral("cash_discount_percent"));
  const std::vector<SUnitMeasurement> units = co_await reads_.units->handle();
  refreshDigits();

  lineSums(units);
  cashDiscount(cashRow, OrderUtils::priceIncreaseFactor());
  allotCashOfChecks();
  spread();

  CalculateOrderModel model;
  const double percent = percentPart();
  h_.discountsum = r(r(h_.discountamount + percent) + L_);
  h_.lineDiscountSum = L_;
  model.orderDiscountPercentSum = r(percent);

  co_await loadLineTypes();
  refreshDigits();
  lineTaxes(model);
  co_await paymentFee(model);
  co_await autoGratuity(model);
  if (args_.calcTax) co_await taxesOnFees(model);
  refreshDigits();

  h_.totalsum = r(h_.subtotal - h_.discountsum + h_.servicesum + T_ + F_ + P_ + A_ - S_);
  h_.includedTaxes = taxesByLabel_;
  // Without anything worked out on the discounted prices, cash pays the
  // total less the discount it takes; otherwise the caller runs the cash road.
  h_.cashTotalSum = args_.applyCashDiscount ? h_.totalsum : r(h_.totalsum - cashChange());

  model.dOrder = h_;
  model.includedTaxes = std::move(taxesByLabel_);
  model.includedFees = std::move(feesByLabel_);
  model.tOrdersWithGuests = args_.tOrdersWithGuests;
  model.tOrders = args_.tOrders;
  model.taxSum = r(T_);
  model.lineFeesSum = r(F_);
  model.paymentFeeSum = r(P_);
  model.paymentFeeCashShare = S_;
  co_return model;
}

OrderMath::OrderMath(OrderMathReads reads) : reads_(std::move(reads)) {
  if (!reads_.digits) reads_.digits = [] { return 2; };
}

QCoro::Task<CalculateOrderModel> OrderMath::calc(DOrder& dOrder, CalcArgs args) {
  const CalcArgs asked = args;
  Run run(reads_, dOrder, args);
  CalculateOrderModel model = co_await run.calculate();
  if (!run.cashNeedsItsOwnRun()) co_return model;
  const double cash = co_await cashRoadTotal(dOrder, asked);
  dOrder.cashTotalSum = cash;
  model.dOrder.cashTotalSum = cash;
  co_return model;
}

QCoro::Task<double> OrderMath::cashRoadTotal(const DOrder& calculated, CalcArgs args) const {
  // The same calculation with the cash discount put into the discount, as a
  // cash payment stores it, on copies: the caller's order keeps its card
  // figures, and the rows made on the way get no ids of the caller's.
  DOrder header = calculated;
  std::vector<TOrder> lines;
  SeatGroups groups;
  if (args.tOrders) {
    lines = *args.tOrders;
    args.tOrders = &lines;
    args.tOrdersWithGuests = nullptr;
  } else if (args.tOrdersWithGuests) {
    groups = *args.tOrdersWithGuests;
    args.tOrdersWithGuests = &groups;
  }
  args.applyCashDiscount = true;
  args.figuresByGroup = false;
  OrderMathReads reads = reads_;
  reads.newId = [] { return QString(); };
  Run run(reads, header, args);
  co_await run.calculate();
  co_return header.totalsum;
}

double OrderMath::round(double amount, bool plusOne) const {
  return DecimalExtension::correctTo(amount, reads_.digits() + (plusOne ? 1 : 0));
}

double OrderMath::calcProportionalAmount(double part, double whole, double amount, int digits) {
  if (whole <= 0 || amount <= 0) return 0;
  return DecimalExtension::correctTo(part / whole * amount, digits);
}

bool OrderMath::getClosed(const DOrder& dOrder, const std::vector<TOrderPriceType>& payments, int digits) {
  double paid = 0;
  for (const TOrderPriceType& payment : payments) paid += payment.sum.value_or(0);
  return DecimalExtension::correctTo(paid, digits) >= DecimalExtension::correctTo(dOrder.totalsum, digits);
}

double OrderMath::includedShare(double price, double percent, int digits) {
  return percent <= -100 ? 0 : DecimalExtension::correctTo(price * percent / (100 + percent), digits);
}

QString OrderMath::typeLabel(const QString& name, double percent) {
  return name + QStringLiteral(" (") + json::doubleText(percent) + QStringLiteral("%)");
}

bool OrderMath::isIncludedLabel(const QString& label) {
  return label.startsWith(kIncluded);
}

QString OrderMath::shownLabel(const QString& label) {
  if (!label.startsWith(kIncluded)) return label;
  return AppLocalizations::instance().format(u"orderTaxIncluded",
                                             {{QStringLiteral("label"), label.mid(kIncluded.size())}});
}
