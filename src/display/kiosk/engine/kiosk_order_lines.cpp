/*
 * Turns catalogue rows into what a kiosk order and its modifier card need: order lines, their tax
 * rows, category rows, and grouped, sorted and preselected modifiers. The functions keep no state;
 * ids come from the caller, and numeric texts go through the small parsers here. For the card,
 * groupByName builds the groups, sortModifiers arranges them and preselectedModifiers reads them.
 * That order matters, because the last two look at the first modifier of a group to learn the
 * group's limits.
 */
#include "display/kiosk/engine/kiosk_order_lines.h"

#include <algorithm>
#include <stdexcept>

#include "core/json/json.h"

namespace KioskBlocUtils {

namespace {

// Plain text that is copied into the date fields as it stands; no clock is read here.
const QString kKioskNowText = QStringLiteral("now()");

// Under the itemOwn and defaults rules, a type of another kind is booked as a fee.
bool isTaxKind(const SNDSType& type) {
  return type.type == NdsType::tax;
}

}  // namespace

// Gives one row per type, in the order of the types. `newId` must be callable unless `types` is
// empty, and `modifierPrice` matters to the modifier rule alone.
std::vector<TOrderTax> taxRows(const std::vector<SNDSType>& types, TaxRule rule, const QString& lineId,
                               const QString& orderId, const std::function<QString()>& newId,
                               double modifierPrice) {
  std::vector<TOrderTax> rows;
  rows.reserve(types.size());
  for (const SNDSType& type : types) {
    TOrderTax row;
    row.id = newId();
    row.idlink = QStringLiteral("0");
    row.d_order_id = orderId;
    row.t_order_id = lineId;
    row.tax_id = type.id;
    row.name = type.name;
    row.included = type.included;
    row.dt = type.dtedit.value_or(kKioskNowText);
    row.mark_deleted = type.markDeleted.value_or(QStringLiteral("0"));
    row.showTax = true;
    row.isDefault = false;
    switch (rule) {
      // Percentages only, with amounts at 0: a tax of 8 gives tax_percent 8 and fee_percent 0, a
      // fee of 5 the reverse with 5.
      case TaxRule::itemOwn:
        row.tax_amount = 0;
        row.tax_percent = isTaxKind(type) ? type.value : 0;
        row.fee_amount = 0;
        row.fee_percent = isTaxKind(type) ? 0 : type.value;
        break;
      // The amount starts as the bare value: a tax of 8 gives both tax_amount 8 and tax_percent 8.
      // A tax row leaves fee_percent at the model's own default.
      case TaxRule::defaults:
        row.tax_amount = isTaxKind(type) ? type.value : 0;
        row.tax_percent = isTaxKind(type) ? type.value : 0;
        row.fee_amount = isTaxKind(type) ? 0 : type.value;
        if (!isTaxKind(type)) row.fee_percent = type.value;
        break;
      case TaxRule::recommendedOwn:
        row.tax_amount = type.value;
        row.tax_percent = type.value;
        row.fee_amount = 0;
        break;
      // A modifier priced 2.50 with a value of 8 starts with a tax_amount of 2.50 x 8 / 100 =
      // 0.20.
      case TaxRule::modifier:
        row.tax_amount = modifierPrice * type.value / 100;
        row.tax_percent = type.value;
        row.fee_amount = 0;
        break;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The tax rows are moved in unchanged, so the caller must have built them with the same line and
// order ids as `args` carries.
TOrder itemLine(const SItem& item, ItemLineArgs args) {
  TOrder line;
  line.id = args.id;
  line.itemid = item.id;
  line.name = item.name;
  line.idlink = item.idlink;
  line.quantity = args.quantity;
  line.unit_quantity = 1;
  line.label = QStringLiteral("1");
  line.price = item.price;
  // The price of one unit whatever the quantity: three of an item at 4.00 still start with a sum
  // of 4.00.
  line.sum = item.price;
  line.salesum = item.price;
  line.employeeid = QString();
  line.orderid = args.orderId;
  // "0" marks a line that stands on its own; the receipt code tells such lines from modifier lines
  // by this value.
  line.parentid = QStringLiteral("0");
  line.refuse_id = QStringLiteral("0");
  line.cooking_priority = QStringLiteral("0");
  line.isgroup = QStringLiteral("0");
  line.note = args.note;
  line.dt = kKioskNowText;
  line.printerid = item.i_printer;
  line.parentItemId = item.parentid;
  line.picture = item.picture;
  line.modifiers = std::move(args.modifiers);
  line.modifierId = std::move(args.modifierId);
  line.t_order_tax = std::move(args.taxes);
  return line;
}

TOrder modifierLine(const SModifier& modifier, const QString& id, std::vector<TOrderTax> taxes) {
  TOrder line;
  line.id = id;
  line.name = modifier.name;
  line.itemid = modifier.modifier_id;
  line.idlink = modifier.idlink;
  line.isgroup = modifier.groupid;
  line.quantity = 1;
  line.unit_quantity = 1;
  line.label = QStringLiteral("1");
  // A modifier at 1.50 in a group priced "0.50" costs 2.00; a group price that is empty or no
  // number adds 0.
  const double price = modifier.price + number(modifier.groupprice).value_or(0);
  line.price = price;
  line.sum = price;
  line.salesum = price;
  line.employeeid = QString();
  line.orderid = QString();
  line.note = QString();
  line.parentid = QStringLiteral("0");
  line.refuse_id = QStringLiteral("0");
  line.cooking_priority = QStringLiteral("0");
  line.printerid = QStringLiteral("0");
  line.dt = kKioskNowText;
  line.t_order_tax = std::move(taxes);
  // Restamps the rows with this line's ids, so they may have been built with others. The order id
  // becomes empty, as the line has none yet.
  for (TOrderTax& tax : line.t_order_tax) {
    tax.t_order_id = line.id;
    tax.d_order_id = line.orderid;
  }
  return line;
}

// Depends on the order of the lines: item "12" once and then item "7" twice gives "121.072.0", and
// the reverse order gives a different text. No lines give an empty text.
QString modifierSignature(const std::vector<TOrder>& modifierLines) {
  QString signature;
  for (const TOrder& line : modifierLines) {
    signature += line.itemid + json::doubleText(line.quantity);
  }
  return signature;
}

SItem menuCategory(const SMenu& menu) {
  SItem row;
  row.id = menu.id;
  row.name = menu.name;
  row.description = QStringLiteral("menu");
  row.isgroup = QStringLiteral("1");
  row.idout = QStringLiteral("0");
  row.mark_deleted = QStringLiteral("0");
  row.price = 0;
  row.cost_price = 0;
  row.weight = false;
  return row;
}

// Each missing piece means "not sold out": no stop-list id, a row marked deleted, or no stock
// figure. The text "null" counts as absent in both the id and the mark. A stock of 0.5 is sold
// out, a stock of 1 is not.
bool isSoldOut(const SItem& item) {
  if (!item.s_stop_list_id || item.s_stop_list_id->isEmpty() ||
      *item.s_stop_list_id == QLatin1String("null")) {
    return false;
  }
  const QString& deleted = item.s_stop_list_mark_deleted;
  if (!(deleted.isEmpty() || deleted == QLatin1String("0") || deleted == QLatin1String("null"))) return false;
  return item.stock_quantity && *item.stock_quantity < 1;
}

// Surrounding blanks are ignored, so " 3 " gives 3, while "1.5" or a value too large for an int
// gives 0.
int sortIndex(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

std::optional<double> number(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}

int wholeNumber(const QString& text) {
  return sortIndex(text);
}

// The linear search keeps the groups in order of first appearance, which a sorted map would lose:
// modifiers of groups B, A, B give B with two and A with one.
GroupedModifiers groupByName(const std::vector<SModifier>& modifiers) {
  GroupedModifiers grouped;
  for (const SModifier& modifier : modifiers) {
    if (modifier.groupname.isEmpty()) continue;
    auto it = std::find_if(grouped.begin(), grouped.end(),
                           [&](const auto& group) { return group.first == modifier.groupname; });
    if (it == grouped.end()) {
      grouped.emplace_back(modifier.groupname, std::vector<SModifier>{modifier});
    } else {
      it->second.push_back(modifier);
    }
  }
  return grouped;
}

// Runs in three stable steps whose order matters. The index sort comes last and so decides; the
// partition before it settles ties. An optional group with index 1 therefore precedes a required
// one with index 2, but at equal indices the required one leads.
GroupedModifiers sortModifiers(GroupedModifiers grouped, const std::vector<SModifier>& groupRows) {
  const auto numberOrZero = [](const QString& text) { return number(text).value_or(0); };
  for (auto& [name, list] : grouped) {
    std::stable_sort(list.begin(), list.end(), [&](const SModifier& a, const SModifier& b) {
      return numberOrZero(a.sortindex) < numberOrZero(b.sortindex);
    });
  }
  // A group's minimum is read from its first modifier, here the one with the lowest sort index.
  const auto required = [&](const auto& group) {
    return !group.second.empty() && numberOrZero(group.second.front().groupmin) > 0;
  };
  std::stable_partition(grouped.begin(), grouped.end(), required);
  // The first row with the name counts; a group without a row sorts as 0.
  const auto groupIndex = [&](const QString& name) {
    for (const SModifier& row : groupRows) {
      if (row.name == name) return numberOrZero(row.sortindex);
    }
    return 0.0;
  };
  std::stable_sort(grouped.begin(), grouped.end(),
                   [&](const auto& a, const auto& b) { return groupIndex(a.first) < groupIndex(b.first); });
  return grouped;
}

std::vector<SModifier> preselectedModifiers(const GroupedModifiers& grouped) {
  std::vector<SModifier> chosen;
  for (const auto& [name, list] : grouped) {
    if (list.empty()) continue;
    // The comparison is with the exact text "1.0". Such a lone modifier is chosen without being
    // marked as default.
    if (list.front().groupmax == QLatin1String("1.0") && list.size() == 1) {
      chosen.push_back(list.front());
      continue;
    }
    int taken = 0;
    for (const SModifier& modifier : list) {
      if (modifier.is_default.value_or(QString()) != QLatin1String("1")) continue;
      // An empty maximum reads as zero, so none of that group's defaults is taken.
      const QString maxText = modifier.groupmax.isEmpty() ? QStringLiteral("0.000") : modifier.groupmax;
      const std::optional<double> max = number(maxText);
      if (!max) {
        throw std::invalid_argument(
            QStringLiteral("Invalid group maximum \"%1\" of %2").arg(maxText, modifier.name).toStdString());
      }
      // With a maximum of "2.0" and three defaults, the first two in list order are taken.
      if (taken < *max) {
        chosen.push_back(modifier);
        ++taken;
      }
    }
  }
  // A second pass adds the lone modifier of a group that demands a choice. It does not look at
  // what the first pass took, which is how a modifier can come twice.
  for (const auto& [name, list] : grouped) {
    if (list.size() != 1) continue;
    const SModifier& first = list.front();
    const int mincount = wholeNumber(first.mincount);
    // The modifier's own minimum wins when it is at least 1, otherwise the group's applies:
    // mincount "0" with groupmin "1" gives 1.
    const int least = mincount >= 1 ? mincount : wholeNumber(first.groupmin);
    if (least >= 1) chosen.push_back(first);
  }
  return chosen;
}

}  // namespace KioskBlocUtils
