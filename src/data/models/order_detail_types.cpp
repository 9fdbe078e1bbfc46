/*
 * Translates the two enums of detail kinds into their stored texts, using tables indexed by the
 * enum's numeric value. The order of each table is therefore part of its meaning and must follow
 * the enum's declaration. A value outside a table makes at() throw std::out_of_range, while a key
 * text that matches nothing becomes the unknown reason. The two enums number the same kind
 * differently, removeItem being 1 in one and 0 in the other, so a conversion between them has to
 * go through the key and not a cast.
 */
#include "data/models/order_detail_types.h"

#include <array>

namespace {

// What one kind is called in three places: its enumerator, the table it concerns and its stored
// key.
struct DetailKind {
  // Follows the enumerator's spelling and can differ from the key: reopen is stored as
  // "order_reopen".
  const char* name;
  const char* table;
  const char* key;
};

// In declaration order of RTableDetailType. `all` is a filter value only: it
// has no table.
constexpr std::array<DetailKind, 31> kDetailKinds = {{
    {"all", "", "all"},
    {"removeItem", "t_order", "remove_item"},
    {"compliment", "t_order", "compliment"},
    {"customPrice", "t_order", "custom_price"},
    {"removeAllItems", "d_order", "remove_all_items"},
    {"voidTransaction", "d_order", "void_transaction"},
    {"changeEmployee", "d_order", "change_employee"},
    {"reopen", "d_order", "order_reopen"},
    {"reorder", "d_order", "order_reorder"},
    {"changeOrderType", "d_order", "change_order_type"},
    {"discountOrder", "d_order", "discount_order"},
    {"discountItem", "t_order", "discount_item"},
    {"spltOrderByCount", "d_order", "split_order_by_count"},
    {"splitOrderBySeats", "d_order", "split_order_by_seats"},
    {"taxExempt", "d_order", "tax_exempt"},
    {"removeCompliment", "t_order", "remove_compliment"},
    {"removeTaxExempt", "d_order", "remove_tax_exempt"},
    {"changeAutogratuity", "d_order", "change_autogratuity_tax"},
    {"updateTaxExempt", "d_order", "update_tax_exempt"},
    {"changeTable", "d_order", "change_table"},
    {"moveItem", "t_order", "move_item"},
    {"removeItemDiscount", "t_order", "remove_item_discount"},
    {"removeOrderDiscount", "d_order", "remove_order_discount"},
    {"changeAccessPin", "s_employee", "change_access_pin"},
    {"closeBatch", "s_payment_devices", "close_batch"},
    {"employeeEdited", "s_employee", "employee_edited"},
    {"itemEdited", "s_items", "item_edited"},
    {"salesPointEdited", "s_automated_point", "sales_point_edited"},
    {"workplaceEdited", "t_workplace", "workplace_edited"},
    {"roomEdited", "s_location", "room_edited"},
    {"tableEdited", "s_object", "table_edited"},
}};

// Keys in declaration order of OperationReason.
constexpr std::array<const char*, 32> kReasonKeys = {
    "remove_item", "compliment", "custom_price", "remove_all_items", "void_transaction", "change_employee",
    "order_reopen", "order_reorder", "change_order_type", "discount_order", "discount_item",
    "split_order_by_count", "split_order_by_seats", "tax_exempt", "remove_compliment", "remove_tax_exempt",
    "change_autogratuity_tax", "update_tax_exempt", "change_table", "move_item", "remove_item_discount",
    "remove_order_discount", "change_access_pin", "close_batch", "close_batch_error", "employee_edited",
    "item_edited", "sales_point_edited", "workplace_edited", "room_edited", "table_edited", "unknown"};

// A new enumerator needs its row at the same position and a larger array size. With too few rows
// the array still compiles, and the rest hold null pointers.
const DetailKind& kindOf(RTableDetailType type) { return kDetailKinds.at(static_cast<size_t>(type)); }

}  // namespace

QString RTableDetailTypes::keyName(RTableDetailType type) { return QString::fromLatin1(kindOf(type).key); }

QString RTableDetailTypes::tableName(RTableDetailType type) { return QString::fromLatin1(kindOf(type).table); }

bool RTableDetailTypes::isRecorded(RTableDetailType type) { return type != RTableDetailType::all; }

// Uses the enumerator's spelling as it stands, so spltOrderByCount keeps it here while its key
// reads "split_order_by_count".
QString RTableDetailTypes::toString(RTableDetailType type) {
  return QStringLiteral("RTableDetailType.") + QString::fromLatin1(kindOf(type).name);
}

QString OperationReasons::key(OperationReason reason) {
  return QString::fromLatin1(kReasonKeys.at(static_cast<size_t>(reason)));
}

// The match is case-sensitive. The keys are distinct, so byKey(key(reason)) gives the same reason
// back; "all" is no reason's key and gives unknown.
OperationReason OperationReasons::byKey(const QString& key) {
  for (size_t i = 0; i < kReasonKeys.size(); ++i) {
    // The position found is the enumerator's value, which holds only while both stay in the same
    // order.
    if (key == QLatin1String(kReasonKeys[i])) return static_cast<OperationReason>(i);
  }
  return OperationReason::unknown;
}
