#include "display/order/order_line_rows_model.h"

#include <QMetaProperty>

#include <array>
#include <utility>

namespace {

using OrderLineFieldDiffers = bool (*)(const OrderLineRow&, const OrderLineRow&);

#define ORDER_LINE_FIELD(field)                                                             \
  std::pair<const char*, OrderLineFieldDiffers> {                                           \
#field, [](const OrderLineRow& a, const OrderLineRow& b) { return a.field != b.field; } \
  }

// Every field a row shows, compared as it is held rather than read through
// the meta-object into variants.
const std::array kOrderLineFields = {
    ORDER_LINE_FIELD(kind),           ORDER_LINE_FIELD(text),
    ORDER_LINE_FIELD(lineId),         ORDER_LINE_FIELD(quantity),
    ORDER_LINE_FIELD(amount),         ORDER_LINE_FIELD(expanded),
    ORDER_LINE_FIELD(stored),         ORDER_LINE_FIELD(plusKey),
    ORDER_LINE_FIELD(removeKey),      ORDER_LINE_FIELD(removeIsTrash),
    ORDER_LINE_FIELD(noteKey),        ORDER_LINE_FIELD(modifyKey),
    ORDER_LINE_FIELD(priorityKeys),   ORDER_LINE_FIELD(priority),
    ORDER_LINE_FIELD(delayText),      ORDER_LINE_FIELD(quantityEditable),
    ORDER_LINE_FIELD(printed),        ORDER_LINE_FIELD(discountKey),
    ORDER_LINE_FIELD(weighed),        ORDER_LINE_FIELD(title),
    ORDER_LINE_FIELD(editMark),       ORDER_LINE_FIELD(modifierChips),
    ORDER_LINE_FIELD(modifierPrices), ORDER_LINE_FIELD(taxChips),
    ORDER_LINE_FIELD(kept),
};

#undef ORDER_LINE_FIELD

struct OrderLineRoleCheck {
  quint64 bit;
  OrderLineFieldDiffers differs;
};

// The checks by role bit; empty when a property of the record has no check
// here (a field added later), and then the meta-object compares.
const std::vector<OrderLineRoleCheck>& orderLineRoleChecks() {
  static const std::vector<OrderLineRoleCheck> checks = [] {
    const QMetaObject& meta = OrderLineRow::staticMetaObject;
    const int offset = meta.propertyOffset();
    const int count = meta.propertyCount() - offset;
    std::vector<OrderLineRoleCheck> found;
    if (count != static_cast<int>(kOrderLineFields.size()) || count > 64) return found;
    for (const auto& [name, differs] : kOrderLineFields) {
      const int index = meta.indexOfProperty(name) - offset;
      if (index < 0) return std::vector<OrderLineRoleCheck>{};
      found.push_back({quint64(1) << index, differs});
    }
    return found;
  }();
  return checks;
}

quint64 orderLineRolesByMeta(const OrderLineRow& before, const OrderLineRow& after) {
  const QMetaObject& meta = OrderLineRow::staticMetaObject;
  const int offset = meta.propertyOffset();
  quint64 bits = 0;
  for (int i = 0; i < meta.propertyCount() - offset && i < 64; ++i) {
    const QMetaProperty field = meta.property(offset + i);
    if (field.readOnGadget(&before) != field.readOnGadget(&after)) bits |= quint64(1) << i;
  }
  return bits;
}

}  // namespace

OrderLineRowsModel::OrderLineRowsModel(QObject* parent)
    : RecordListModelBase(OrderLineRow::staticMetaObject, parent) {}

quint64 OrderLineRowsModel::changedRoles(const OrderLineRow& before, const OrderLineRow& after) {
  const std::vector<OrderLineRoleCheck>& checks = orderLineRoleChecks();
  if (checks.empty()) return orderLineRolesByMeta(before, after);
  quint64 bits = 0;
  for (const OrderLineRoleCheck& check : checks) {
    if (check.differs(before, after)) bits |= check.bit;
  }
  return bits;
}

void OrderLineRowsModel::updateRecords(std::vector<OrderLineRow> records) {
  const int common = static_cast<int>(std::min(records.size(), records_.size()));
  // Runs of neighbouring rows changed in the same fields, announced once
  // every row holds its new record.
  struct Run {
    int first;
    int last;
    ChangedFields fields;
  };
  std::vector<Run> runs;
  for (int row = 0; row < common; ++row) {
    const auto at = static_cast<std::size_t>(row);
    if (records_[at] == records[at]) continue;
    const quint64 bits = changedRoles(records_[at], records[at]);
    if (runs.empty() || runs.back().last != row - 1 || runs.back().fields.bits != bits) {
      runs.push_back({row, row, {}});
      runs.back().fields.bits = bits;
    }
    runs.back().last = row;
    records_[at] = std::move(records[at]);
  }
  for (const Run& run : runs) changedRows(run.first, run.last, run.fields);
  const int wanted = static_cast<int>(records.size());
  const int held = static_cast<int>(records_.size());
  if (wanted > held) {
    beginAppend(held, wanted - 1);
    for (int row = held; row < wanted; ++row)
      records_.push_back(std::move(records[static_cast<std::size_t>(row)]));
    endAppend();
  } else if (wanted < held) {
    beginDropTail(wanted, held - 1);
    records_.resize(records.size());
    endDropTail();
  }
}
