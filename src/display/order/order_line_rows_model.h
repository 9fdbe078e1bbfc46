#pragma once

#include <vector>

#include "display/order/order_screen_rows.h"
#include "ui_kit/record_list_model.h"

// The order panel's rows, replaced row by row as the list model of every
// screen does, but each changed row names only its own changed fields. A tap
// adds its line among the others, so every row after it changes; a change
// named for the whole run at once would carry the new line's many changed
// fields to every live delegate after it, and each would re-read the
// bindings on all of them.
class OrderLineRowsModel : public RecordListModelBase {
 public:
  explicit OrderLineRowsModel(QObject* parent = nullptr);

  const std::vector<OrderLineRow>& records() const { return records_; }
  void updateRecords(std::vector<OrderLineRow> records);

  // The roles (one bit per field, in the record's property order) in which
  // two rows differ.
  static quint64 changedRoles(const OrderLineRow& before, const OrderLineRow& after);

 protected:
  int size() const override { return static_cast<int>(records_.size()); }
  const void* recordAt(int row) const override { return &records_[static_cast<std::size_t>(row)]; }

 private:
  std::vector<OrderLineRow> records_;
};
