#pragma once

#include <vector>

#include "display/order/order_screen_rows.h"
#include "ui_kit/record_list_model.h"

// The order panel's rows. A tap adds its line among the others: the rows
// before and after it are matched by the line (or band) they show, the new
// row is inserted between them, and only rows whose own fields changed are
// announced, each with those fields. Replaced by place, every row after the
// new line would change, and each live delegate would re-read its bindings.
class OrderLineRowsModel : public RecordListModelBase {
 public:
  explicit OrderLineRowsModel(QObject* parent = nullptr);

  const std::vector<OrderLineRow>& records() const { return records_; }
  void updateRecords(std::vector<OrderLineRow> records);

  // The roles (one bit per field, in the record's property order) in which
  // two rows differ.
  static quint64 changedRoles(const OrderLineRow& before, const OrderLineRow& after);
  // Whether two rows show the same line or band, whatever else changed.
  static bool sameRow(const OrderLineRow& a, const OrderLineRow& b);

 protected:
  int size() const override { return static_cast<int>(records_.size()); }
  const void* recordAt(int row) const override { return &records_[static_cast<std::size_t>(row)]; }

 private:
  std::vector<OrderLineRow> records_;
};
