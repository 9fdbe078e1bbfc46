/*
 * Builds the table of the shared right models and runs the operations that go over them: clearing
 * the flags and testing a list for a flag. The table and the lists of rights hold pointers to the
 * same static models, so a cleared or newly set flag shows at once in every list already handed
 * out. The tests here speak for the signed-in employee, since those are the flags the models
 * carry.
 */
#include "domain/rights/application_rights.h"

#include <algorithm>

// The array is built on the first call and shared by later ones; its pointers are non-const so
// that callers such as `resetRights` can change the models through it. A new right needs its
// model, its entry here and a higher `kCount` together. With `kCount` at 59 and still 58 entries
// the code would compile, but the last element would be null and `resetRights` would dereference
// it; 59 entries with `kCount` at 58 do not compile.
const std::array<ApplicationRightModel*, ApplicationRights::kCount>& ApplicationRights::values() {
  static const std::array<ApplicationRightModel*, kCount> all = {&deny,
                                                                 &sEmployee,
                                                                 &sItems,
                                                                 &sModifier,
                                                                 &sMenu,
                                                                 &sTips,
                                                                 &sAutomatedPoint,
                                                                 &sRole,
                                                                 &sTypesOfPayment,
                                                                 &sNdsType,
                                                                 &sNote,
                                                                 &posEmployeeAllowChangePinThemself,
                                                                 &posInterfaceAreaConstruction,
                                                                 &posInterfaceAiAssistant,
                                                                 &posInterfaceClocktime,
                                                                 &posInterfaceDelivery,
                                                                 &posInterfaceInventoryTerminal,
                                                                 &posInterfaceKds,
                                                                 &posInterfaceOrderList,
                                                                 &posInterfaceOrderReadyScreen,
                                                                 &posInterfaceQuickOrder,
                                                                 &posInterfaceToGoOrder,
                                                                 &posInterfaceReports,
                                                                 &posInterfaceServerSettings,
                                                                 &posInterfaceSettings,
                                                                 &posInterfaceTableService,
                                                                 &posHardwareOpenCashDraw,
                                                                 &posOrderAdjustTips,
                                                                 &posOrderAllowCancelItems,
                                                                 &posOrderAllowChangeDiscount,
                                                                 &posOrderAllowChangePriceItem,
                                                                 &posOrderAllowChangeTips,
                                                                 &posOrdersAllowEditOtherEmployeesOrders,
                                                                 &posOrderAllowRemoveItems,
                                                                 &posOrderAllowRemoveAllItems,
                                                                 &posOrderAllowRemoveAllItemsWithoutPay,
                                                                 &posOrderAutoGratuity,
                                                                 &posOrderChangeEmployee,
                                                                 &posOrderChangeGratuity,
                                                                 &posOrderChangeTable,
                                                                 &posOrderCustomItem,
                                                                 &posOrderMoveItems,
                                                                 &posOrderRefundPayment,
                                                                 &posOrderStopList,
                                                                 &posOrderTaxExempt,
                                                                 &posOrderVoidPayment,
                                                                 &posOrdersAllowClearMarkDeletedOrders,
                                                                 &posOrdersAllowCloseBatchWithPendingTips,
                                                                 &posOrderReopen,
                                                                 &posOrderChangeClient,
                                                                 &posOrderChangeType,
                                                                 &posOrderNote,
                                                                 &posLogOperations,
                                                                 &posOrderChangeItemsSeats,
                                                                 &posOrderReorder,
                                                                 &posKioskExit,
                                                                 &posOrderCookingPriority,
                                                                 &posInterfaceAppstore};
  return all;
}

// Clears the models in place and does not replace them, so pointers held in a `RightRefs` stay
// valid and read false from then on. A right left out of `values()` would keep the flags of the
// previous employee.
void ApplicationRights::resetRights() {
  for (ApplicationRightModel* right : values()) right->clearFlags();
}

// Gives a new list on each call, holding a pointer to the shared model and not a copy of its
// flags; a list kept for later is therefore tested against the flags in force at that time. It is
// never empty, which matters because `AccessPinCheck` refuses an empty list for an employee's PIN.
RightRefs ApplicationRights::closeBatchRights() {
  return RightRefs{&posInterfaceSettings};
}

// Passes for an empty list, unlike `AccessPinCheck`, which refuses one for an employee's PIN. With
// two rights of which only the first grants `flag`, the answer is false: one missing right is
// enough to fail the list.
bool ApplicationRights::allGrant(const RightRefs& rights, RightFlag flag) {
  return std::all_of(rights.begin(), rights.end(), [flag](const ApplicationRightModel* r) { return r->grants(flag); });
}

// Reads the `edit` field directly, so it answers for that flag alone; an action that needs another
// one, such as a delete, has to go through `allGrant`.
bool ApplicationRights::allEdit(const RightRefs& rights) {
  return std::all_of(rights.begin(), rights.end(), [](const ApplicationRightModel* r) { return r->edit; });
}
