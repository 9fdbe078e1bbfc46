#include "display/order/order_line_rows_model.h"

#include <QMetaProperty>

#include <algorithm>
#include <array>
#include <iterator>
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

bool OrderLineRowsModel::sameRow(const OrderLineRow& a, const OrderLineRow& b) {
  if (a.kind != b.kind || a.lineId != b.lineId) return false;
  // A seat's band names no line: its text is the seat.
  return a.kind != OrderLineRowKind::SeatHeader || a.text == b.text;
}

void OrderLineRowsModel::updateRecords(std::vector<OrderLineRow> records) {
  const int held = static_cast<int>(records_.size());
  const int wanted = static_cast<int>(records.size());
  const int common = std::min(held, wanted);
  // The rows before and after the place where rows came or went are the
  // same rows, matched by what they show: a line added among the others is
  // inserted there, so the rows after it keep their delegates instead of
  // each being told it now shows its neighbour.
  int head = 0;
  while (head < common && sameRow(records_[static_cast<std::size_t>(head)], records[static_cast<std::size_t>(head)]))
    ++head;
  int tail = 0;
  while (tail < common - head &&
         sameRow(records_[static_cast<std::size_t>(held - 1 - tail)], records[static_cast<std::size_t>(wanted - 1 - tail)]))
    ++tail;
  // Between them the rows are paired by place; the rest come or go there.
  const int paired = std::min(held, wanted) - head - tail;
  const int shift = wanted - held;
  // Runs of neighbouring rows changed in the same fields, announced once
  // every row holds its new record, at the places they hold before rows
  // come or go.
  struct Run {
    int first;
    int last;
    ChangedFields fields;
  };
  std::vector<Run> runs;
  const auto update = [&](int heldRow, int wantedRow) {
    OrderLineRow& shown = records_[static_cast<std::size_t>(heldRow)];
    OrderLineRow& next = records[static_cast<std::size_t>(wantedRow)];
    if (shown == next) return;
    const quint64 bits = changedRoles(shown, next);
    if (runs.empty() || runs.back().last != heldRow - 1 || runs.back().fields.bits != bits) {
      runs.push_back({heldRow, heldRow, {}});
      runs.back().fields.bits = bits;
    }
    runs.back().last = heldRow;
    shown = std::move(next);
  };
  for (int row = 0; row < head + paired; ++row) update(row, row);
  for (int row = held - tail; row < held; ++row) update(row, row + shift);
  for (const Run& run : runs) changedRows(run.first, run.last, run.fields);
  const int at = head + paired;
  if (shift > 0) {
    beginInsertRows(QModelIndex(), at, at + shift - 1);
    records_.insert(records_.begin() + at, std::make_move_iterator(records.begin() + at),
                    std::make_move_iterator(records.begin() + at + shift));
    endInsertRows();
    emit countChanged();
  } else if (shift < 0) {
    beginRemoveRows(QModelIndex(), at, at - shift - 1);
    records_.erase(records_.begin() + at, records_.begin() + at - shift);
    endRemoveRows();
    emit countChanged();
  }
}
