#include "domain/order/line_list_operations.h"

#include <QHash>

#include "core/utils/old_utils.h"

namespace {

// A map from line id to line that keeps the order of first insertion, as the
// netting needs: a later line under a known id replaces the value in place.
class OrderedLines {
 public:
  TOrder* find(const QString& id) {
    const auto it = index_.constFind(id);
    return it == index_.constEnd() ? nullptr : &lines_[*it];
  }
  void put(TOrder line) {
    if (TOrder* existing = find(line.id)) {
      *existing = std::move(line);
      return;
    }
    index_.insert(line.id, lines_.size());
    lines_.push_back(std::move(line));
  }
  std::vector<TOrder>& lines() { return lines_; }

 private:
  std::vector<TOrder> lines_;
  QHash<QString, size_t> index_;
};

bool cancelsNothing(const TOrder& line, OrderedLines& map) {
  return line.refuse_id == QLatin1String("0") || !map.find(line.refuse_id);
}

void addAmounts(TOrder& target, const TOrder& cancel) {
  target.sum += cancel.sum;
  target.quantity += cancel.quantity;
  target.discountsum += cancel.discountsum;
  target.discountamount += cancel.discountamount;
  target.discountAmountCalc += cancel.discountAmountCalc;
  target.salesum += cancel.salesum;
}

void netModifier(TOrder modifier, OrderedLines& modifiers) {
  if (cancelsNothing(modifier, modifiers)) {
    modifiers.put(std::move(modifier));
    return;
  }
  TOrder& target = *modifiers.find(modifier.refuse_id);
  if (target.sum < 0 || target.quantity <= 0) return;
  addAmounts(target, modifier);
}

void netLine(TOrder line, OrderedLines& lines) {
  if (cancelsNothing(line, lines)) {
    lines.put(std::move(line));
    return;
  }
  TOrder& target = *lines.find(line.refuse_id);
  if (target.sum < 0 || target.quantity <= 0 || target.sumWithModifiers < 0) return;
  addAmounts(target, line);
  target.sumWithModifiers += line.sumWithModifiers;
  target.discountAmountWithModifiers += line.discountAmountWithModifiers;
  target.isOriginalPrice = false;
}

void negateTaxes(std::vector<TOrderTax>& taxes, const QString& lineId,
                 const std::function<QString()>& newId) {
  for (TOrderTax& tax : taxes) {
    tax.id = newId();
    tax.t_order_id = lineId;
    tax.tax_amount = -tax.tax_amount;
    tax.fee_amount = -tax.fee_amount;
  }
}

// Rows are stored by id: a copied discount or cooking row under its old id
// would overwrite the original line's row when the void is stored.
void ownRows(TOrder& row, const std::function<QString()>& newId) {
  if (row.t_order_discount) {
    for (TOrderDiscounts& discount : *row.t_order_discount) {
      discount.id = newId();
      discount.guid.clear();
      discount.t_order_id = row.id;
    }
  }
  if (row.t_order_cookingtime) {
    for (TOrderCookingTime& cooking : *row.t_order_cookingtime) {
      cooking.id = newId();
      cooking.t_order_id = row.id;
    }
  }
}

// The row becomes the void of itself: a new id, the old one as `refuse_id`,
// the amounts and its tax rows negated, its other rows its own.
void makeVoid(TOrder& row, const std::function<QString()>& newId) {
  row.refuse_id = row.id;
  row.id = newId();
  row.quantity = -row.quantity;
  row.sum = -row.sum;
  row.salesum = -row.salesum;
  row.sumWithModifiers = -row.sumWithModifiers;
  row.discountsum = -row.discountsum;
  row.discountamount = -row.discountamount;
  negateTaxes(row.t_order_tax, row.id, newId);
  ownRows(row, newId);
}

}  // namespace

std::vector<TOrder> NewOrderCheckoutBlocInterface::getTOrdersWithModifiers(const std::vector<TOrder>& lines) {
  std::vector<TOrder> result;
  for (const TOrder& line : lines) {
    if (line.parentid != QLatin1String("0")) continue;
    TOrder top = line;
    top.modifiers.clear();
    result.push_back(std::move(top));
  }
  for (TOrder& top : result) {
    for (const TOrder& line : lines) {
      if (line.parentid != top.id || line.id == top.id) continue;
      TOrder modifier = line;
      modifier.modifiers.clear();
      top.modifiers.push_back(std::move(modifier));
    }
  }
  return result;
}

std::vector<TOrder> NewOrderCheckoutBlocInterface::getTOrdersAndModifiers(const std::vector<TOrder>& lines) {
  std::vector<TOrder> flat;
  for (const TOrder& line : lines) {
    flat.push_back(line);
    flat.insert(flat.end(), line.modifiers.begin(), line.modifiers.end());
  }
  return flat;
}

std::vector<TOrder> NewOrderCheckoutBlocInterface::handleByRefuseId(const std::vector<TOrder>& lines) {
  OrderedLines tops;
  OrderedLines modifiers;
  for (const TOrder& line : lines) {
    TOrder copy = TOrder::copy(line);
    for (TOrder& modifier : copy.modifiers) netModifier(std::move(modifier), modifiers);
    copy.modifiers.clear();
    netLine(std::move(copy), tops);
  }
  std::vector<TOrder> result = std::move(tops.lines());
  for (TOrder& top : result) {
    for (const TOrder& modifier : modifiers.lines()) {
      if (modifier.parentid == top.id) top.modifiers.push_back(modifier);
    }
  }
  return result;
}

std::vector<TOrder> NewOrderCheckoutBlocInterface::handleVoid(const std::vector<TOrder>& lines,
                                                              const QString& reason,
                                                              const std::function<QString()>& newId) {
  std::vector<TOrder> voids;
  for (const TOrder& line : lines) {
    if (!line.isSelected || line.quantity <= 0) continue;
    TOrder::CopyArgs now;
    now.dt = QStringLiteral("now()");
    TOrder v = TOrder::copy(line, now);
    makeVoid(v, newId);
    v.discountAmountWithModifiers = -v.discountAmountWithModifiers;
    v.discountSumWithModifiers = -v.discountSumWithModifiers;
    v.printed = line.printed != 0 ? 1 : 4;
    v.note = reason;
    for (TOrder& modifier : v.modifiers) {
      makeVoid(modifier, newId);
      modifier.parentid = v.id;
    }
    voids.push_back(std::move(v));
  }
  return voids;
}

std::vector<TOrder> NewOrderCheckoutBlocInterface::handleVoid(const std::vector<TOrder>& lines,
                                                              const QString& reason) {
  return handleVoid(lines, reason, [] { return OldUtils::getUniqueID(); });
}
