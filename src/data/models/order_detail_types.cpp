#include "data/models/order_detail_types.h"

#include <array>

namespace {

// Key names in declaration order of RTableDetailType.
constexpr std::array<const char*, 31> kDetailKeys = {
    "all", "remove_item", "compliment", "custom_price", "remove_all_items", "void_transaction",
    "change_employee", "order_reopen", "order_reorder", "change_order_type", "discount_order", "discount_item",
    "split_order_by_count", "split_order_by_seats", "tax_exempt", "remove_compliment", "remove_tax_exempt",
    "change_autogratuity_tax", "update_tax_exempt", "change_table", "move_item", "remove_item_discount",
    "remove_order_discount", "change_access_pin", "close_batch", "employee_edited", "item_edited",
    "sales_point_edited", "workplace_edited", "room_edited", "table_edited"};

// Keys in declaration order of OperationReason.
constexpr std::array<const char*, 32> kReasonKeys = {
    "remove_item", "compliment", "custom_price", "remove_all_items", "void_transaction", "change_employee",
    "order_reopen", "order_reorder", "change_order_type", "discount_order", "discount_item",
    "split_order_by_count", "split_order_by_seats", "tax_exempt", "remove_compliment", "remove_tax_exempt",
    "change_autogratuity_tax", "update_tax_exempt", "change_table", "move_item", "remove_item_discount",
    "remove_order_discount", "change_access_pin", "close_batch", "close_batch_error", "employee_edited",
    "item_edited", "sales_point_edited", "workplace_edited", "room_edited", "table_edited", "unknown"};

}  // namespace

QString RTableDetailTypes::keyName(RTableDetailType type) {
  return QString::fromLatin1(kDetailKeys.at(static_cast<size_t>(type)));
}

QString OperationReasons::key(OperationReason reason) {
  return QString::fromLatin1(kReasonKeys.at(static_cast<size_t>(reason)));
}

OperationReason OperationReasons::byKey(const QString& key) {
  for (size_t i = 0; i < kReasonKeys.size(); ++i) {
    if (key == QLatin1String(kReasonKeys[i])) return static_cast<OperationReason>(i);
  }
  return OperationReason::unknown;
}
