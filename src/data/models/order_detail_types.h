#pragma once

#include <QString>

// The kinds of detail-register rows, in declaration order.
enum class RTableDetailType {
  all, removeItem, compliment, customPrice, removeAllItems, voidTransaction, changeEmployee, reopen, reorder,
  changeOrderType, discountOrder, discountItem, spltOrderByCount, splitOrderBySeats, taxExempt, removeCompliment,
  removeTaxExempt, changeAutogratuity, updateTaxExempt, changeTable, moveItem, removeItemDiscount,
  removeOrderDiscount, changeAccessPin, closeBatch, employeeEdited, itemEdited, salesPointEdited,
  workplaceEdited, roomEdited, tableEdited
};

// The same kinds as the operations log gives them back.
enum class OperationReason {
  removeItem, compliment, customPrice, removeAllItems, voidTransaction, changeEmployee, orderReopen,
  orderReorder, changeOrderType, discountOrder, discountItem, splitOrderByCount, splitOrderBySeats, taxExempt,
  removeCompliment, removeTaxExempt, changeAutogratuityTax, updateTaxExempt, changeTable, moveItem,
  removeItemDiscount, removeOrderDiscount, changeAccessPin, closeBatch, closeBatchError, employeeEdited,
  itemEdited, salesPointEdited, workplaceEdited, roomEdited, tableEdited, unknown
};

namespace RTableDetailTypes {
// The stored `key_name` ("remove_item", "order_reopen", ...).
QString keyName(RTableDetailType type);
// The table whose row the audit row is about ("t_order", "d_order", ...);
// empty for `all`, which only stands for "no filter" and is never recorded.
QString tableName(RTableDetailType type);
bool isRecorded(RTableDetailType type);
// "RTableDetailType." followed by the value's name.
QString toString(RTableDetailType type);
}  // namespace RTableDetailTypes

namespace OperationReasons {
QString key(OperationReason reason);
// Exact match on the key; unknown when none matches.
OperationReason byKey(const QString& key);
}  // namespace OperationReasons
