/*
 * Turns the lines of an order into the item rows of a payment receipt. `localItems` nests
 * modifiers under their parents, filters by split check and drops voided lines; `groupingItems`
 * merges equal lines; `itemRows` renders the titles and amounts. Voids are matched by line id and
 * a merged line has none, so voids have to be removed before lines are grouped. The rendering step
 * also reads the print switches in `context.lines` and the compliment details of `order`.
 */
#include <QStringList>

#include <algorithm>
#include <set>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "hardware/printing/receipts/payment_receipt_data.h"
#include "hardware/printing/receipts/receipt_rate_text.h"

namespace {

// A void row names the line it cancels in `refuse_id`; both an empty value and "0" mean an
// ordinary line.
bool isVoidRow(const TOrder& line) { return !line.refuse_id.isEmpty() && line.refuse_id != QLatin1String("0"); }

// Both sides are rounded first, so floating point noise from sums and divisions does not make
// equal amounts differ.
bool sameAmount(double a, double b) { return DecimalExtension::correct(a) == DecimalExtension::correct(b); }

// Sorted, so two lines with the same modifiers added in a different order still compare equal.
// Name and price play no part in the comparison.
std::vector<std::pair<QString, double>> modifierPairs(const TOrder& line) {
  std::vector<std::pair<QString, double>> pairs;
  for (const TOrder& modifier : line.modifiers) pairs.emplace_back(modifier.itemid, modifier.quantity);
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

bool sameModifiers(const TOrder& a, const TOrder& b) { return modifierPairs(a) == modifierPairs(b); }

// The unit figure of a held (possibly merged) line; none for a line of no quantity.
std::optional<double> perUnit(double amount, double quantity) {
  // Avoids dividing by zero; `groupingItems` takes the missing figure as "not equal" and keeps the
  // lines apart.
  if (quantity == 0) return std::nullopt;
  return DecimalExtension::correct(amount / quantity);
}

// Starts from a default `TOrder`, so a field not assigned here is not carried over from either
// line. Amounts are added up, but the modifiers are taken from the new line as they are, which
// lets `sameModifiers` match again when a third equal line arrives.
TOrder mergedPaymentReceiptLines(const TOrder& held, const TOrder& line) {
  TOrder m;
  m.name = line.name;
  m.itemid = line.itemid;
  m.label = line.label;
  m.price = line.price;
  m.note = line.note;
  m.cooking_priority = line.cooking_priority;
  m.print_priority = line.print_priority;
  m.employeeid = line.employeeid;
  m.t_order_tax = line.t_order_tax;
  m.modifiers = line.modifiers;
  m.quantity = held.quantity + line.quantity;
  m.sum = held.sum + line.sum;
  m.servicesum = held.servicesum + line.servicesum;
  m.salesum = held.salesum + line.salesum;
  m.discountsum = held.discountsum + line.discountsum;
  m.sumWithModifiers = line.modifiers.empty() ? 0 : held.sumWithModifiers + line.sumWithModifiers;
  // The merged row stands for several order lines, so it keeps no id. The "0" values below make it
  // a top-level row that voids nothing.
  m.id = QString();
  m.parentid = QStringLiteral("0");
  m.refuse_id = QStringLiteral("0");
  m.unit_quantity = 1;
  m.printed = 0;
  m.mark_deleted = 0;
  return m;
}

QString moneyPaymentReceiptLines(double amount) {
  return DecimalExtension::correctWithMark(amount);
}

}  // namespace

std::vector<TOrder>& PaymentReceiptData::removeRefusedItems(std::vector<TOrder>& lines) {
  std::set<QString> voided;
  for (const TOrder& row : lines) {
    // A void row carries a negative quantity: a line of 2 with a void row of -2 sums to 0 and is
    // marked, while a void row of -1 leaves 1 and marks nothing. Ids are only collected here,
    // because erasing would break the running loop.
    if (!isVoidRow(row)) continue;
    const auto target = std::find_if(lines.begin(), lines.end(), [&](const TOrder& l) { return l.id == row.refuse_id; });
    if (target != lines.end() && sameAmount(target->quantity + row.quantity, 0)) voided.insert(target->id);
  }
  if (voided.empty()) return lines;
  // `voided` can hold neither an empty id nor "0", so the `refuse_id` test catches void rows only
  // and never an ordinary line.
  std::erase_if(lines, [&](const TOrder& l) { return voided.contains(l.id) || voided.contains(l.refuse_id); });
  return lines;
}

std::vector<TOrder> PaymentReceiptData::localItems(const std::vector<TOrder>& lines,
                                                   const std::optional<PaymentSplitData>& split) const {
  std::vector<TOrder> list = lines;
  for (const TOrder& line : lines) {
    // Reads from `lines` and writes to `list`, which keeps its size during the loop, so the
    // `parent` iterator stays valid.
    if (line.parentid == QLatin1String("0")) continue;
    const auto parent = std::find_if(list.begin(), list.end(), [&](const TOrder& l) { return l.id == line.parentid; });
    if (parent == list.end()) continue;
    // The parent may already carry this modifier; adding it again would print it twice.
    const bool present = std::any_of(parent->modifiers.begin(), parent->modifiers.end(),
                                     [&](const TOrder& m) { return m.id == line.id; });
    if (!present) parent->modifiers.push_back(line);
  }
  // Has to follow the loop above, which finds parents in `list`. A child whose parent is not among
  // the lines is dropped here too.
  std::erase_if(list, [](const TOrder& l) { return l.parentid != QLatin1String("0"); });
  // For the type "Split" every line stays except those labelled "center". Any other type keeps
  // only the lines whose label equals the check's current number.
  if (split && split->splitType != QLatin1String("Split")) {
    std::erase_if(list, [&](const TOrder& l) { return l.label != split->currentNumber; });
  } else if (split) {
    std::erase_if(list, [](const TOrder& l) { return l.label == QLatin1String("center"); });
  }
  removeRefusedItems(list);
  return list;
}

std::vector<TOrder> PaymentReceiptData::groupingItems(const std::vector<TOrder>& lines) const {
  // A vector rather than a map, so rows keep the order in which their keys first appeared.
  std::vector<std::pair<QString, TOrder>> byKey;
  auto find = [&](const QString& key) {
    return std::find_if(byKey.begin(), byKey.end(), [&](const auto& entry) { return entry.first == key; });
  };
  for (const TOrder& line : lines) {
    const bool discounted = line.discountpercent != 0 || line.discountamount != 0;
    // A discounted line is keyed by its own id and never merged, since `itemRows` finds its
    // discount through that id.
    QString key = discounted ? line.id
                             : line.itemid + QLatin1Char('&') + line.cooking_priority + QLatin1Char('&') + line.note;
    TOrder stored = line;
    if (auto held = find(key); !discounted && held != byKey.end()) {
      const TOrder& h = held->second;
      const bool withModifiers = !line.modifiers.empty();
      // The held row may already be a merge, so its total is brought back to one unit. Two merged
      // pieces with a `salesum` of 10 give 5; a further single piece at 5 matches, and the row
      // becomes 3 pieces at 15.
      const std::optional<double> unit = withModifiers ? perUnit(h.sumWithModifiers, h.quantity)
                                                       : perUnit(h.salesum, h.quantity);
      const double own = withModifiers ? line.sumWithModifiers : line.salesum;
      const bool equal = unit && sameAmount(own, *unit) && (!withModifiers || sameModifiers(line, h));
      if (equal) {
        stored = mergedPaymentReceiptLines(h, line);
      } else {
        // Same item but a different price or modifiers: the line gets a row of its own.
        key = line.id;
      }
    }
    if (auto existing = find(key); existing != byKey.end()) {
      existing->second = stored;
    } else {
      byKey.emplace_back(key, stored);
    }
  }
  std::vector<TOrder> result;
  for (auto& [key, line] : byKey) result.push_back(std::move(line));
  return result;
}

Json PaymentReceiptData::itemsToJson(std::vector<TOrder> lines) const {
  return itemRows(std::move(lines)).listed;
}

PaymentReceiptData::ItemRows PaymentReceiptData::itemRows(std::vector<TOrder> lines) const {
  const ReceiptLineOptions& o = context.lines;
  AppLocalizations& l10n = AppLocalizations::instance();
  // Works on the by-value copy, so the caller's lines stay untouched.
  removeRefusedItems(lines);
  ItemRows out{Json::array(), Json::array(), {}};
  // Feeds both lists alike; only discount rows differ between `listed` and `items`.
  auto add = [&](const QString& title, const QString& value) {
    const Json row{{"title", json::utf8(title)}, {"value", json::utf8(value)}};
    out.listed.push_back(row);
    out.items.push_back(row);
  };
  for (const TOrder& line : lines) {
    const bool child = line.parentid != QLatin1String("0");
    const QString name = line.quantity != 1 || o.printItemCount
                             ? DecimalExtension::formatQuantityInt(line.quantity) + QLatin1Char(' ') + line.name
                             : line.name;
    QString title = (child ? QStringLiteral("    ") : QString()) + name;
    if (!line.note.isEmpty() && line.note != QLatin1String("null") && o.printNotesItems)
      title += QStringLiteral(" \n  ") + line.note;
    // Skips the whole line, including its modifiers, compliment and discount rows.
    if (line.quantity == 0) continue;
    if (child && line.price <= 0 && !o.printZeroModifiers) continue;
    add(title, moneyPaymentReceiptLines(line.sum));

    for (const TOrder& modifier : line.modifiers) {
      if (modifier.price <= 0 && !o.printZeroModifiers) continue;
      const QString modifierTitle =
          modifier.quantity != 1 || o.printModifierCount
              ? QStringLiteral("    X") + DecimalExtension::formatQuantityInt(modifier.quantity) + QLatin1Char(' ') +
                    modifier.name
              : QStringLiteral("    ") + modifier.name;
      // A modifier with a zero sum prints its name with no amount.
      add(modifierTitle, modifier.sum != 0 ? moneyPaymentReceiptLines(modifier.sum) : QString());
    }

    const auto compliment = std::find_if(order.rTableDetails.begin(), order.rTableDetails.end(), [&](const RTableDetail& d) {
      return d.key_name == QLatin1String("compliment") && d.table_row_id == line.id &&
             d.mark_deleted == QLatin1String("0");
    });
    if (compliment != order.rTableDetails.end() && !compliment->key_value.isEmpty() && line.price == 0) {
      const Json value = json::parseOrNull(compliment->key_value);
      // A stored value that is not a JSON object, or has no reason, still prints the compliment
      // title with an empty value.
      const QString reason = value.is_object() && value.contains("reason") ? json::text(value, "reason") : QString();
      add(l10n.text(u"printingPaymentReceiptComplimentTitle"), reason);
    }

    if (line.t_order_discount) {
      for (const TOrderDiscounts& discount : *line.t_order_discount) {
        if (discount.t_order_id != line.id || discount.t_order_id == QLatin1String("0") ||
            discount.mark_deleted != QLatin1String("0"))
          continue;
        QString discountTitle = l10n.text(u"printingPaymentReceiptDiscountTitle") + QLatin1Char(' ') + discount.comment;
        if (discount.discount_percent > 0)
          discountTitle += QLatin1Char(' ') + receiptRateText(discount.discount_percent);
        // Printed as what it takes off the line, as the order's discount is.
        const QString amount = moneyPaymentReceiptLines(discount.discount_amount);
        // An amount of 2.5 is listed with a leading minus but goes into `discounts` as positive
        // 2.5. Zero or negative amounts get no extra sign.
        out.listed.push_back(Json{{"title", json::utf8(discountTitle)},
                                  {"value", json::utf8(discount.discount_amount > 0 ? QStringLiteral("-") + amount
                                                                                     : amount)}});
        out.discounts.push_back(LineDiscountRow{discountTitle, DecimalExtension::correct(discount.discount_amount)});
        // At most one discount row per line: the first one that matches and is not deleted.
        break;
      }
    }
  }
  return out;
}
