#pragma once

#include <array>
#include <vector>

#include "core/values/application_right_model.h"

// Rights as the guards and dialogs take them: the shared models themselves,
// so that a check reads the flags in force at that moment.
using RightRefs = std::vector<const ApplicationRightModel*>;

// The fixed list of the terminal's access rights. Each right is one shared
// model whose flags hold the signed-in employee's rights; screens and guards
// read them live. All flags are false until a load after a PIN sign-in.
class ApplicationRights {
 public:
  static constexpr int kCount = 58;

  static inline ApplicationRightModel deny{QStringLiteral("deny")};
  static inline ApplicationRightModel sEmployee{QStringLiteral("s_employee")};
  static inline ApplicationRightModel sItems{QStringLiteral("s_items")};
  static inline ApplicationRightModel sModifier{QStringLiteral("s_modifier")};
  static inline ApplicationRightModel sMenu{QStringLiteral("s_menu")};
  static inline ApplicationRightModel sTips{QStringLiteral("s_tips")};
  static inline ApplicationRightModel sAutomatedPoint{QStringLiteral("s_automated_point")};
  static inline ApplicationRightModel sRole{QStringLiteral("s_role")};
  static inline ApplicationRightModel sTypesOfPayment{QStringLiteral("s_types_of_payment")};
  static inline ApplicationRightModel sNdsType{QStringLiteral("s_nds_type")};
  static inline ApplicationRightModel sNote{QStringLiteral("s_note")};
  static inline ApplicationRightModel posEmployeeAllowChangePinThemself{
      QStringLiteral("pos.employee.allow_change_pin_themself")};
  static inline ApplicationRightModel posInterfaceAreaConstruction{
      QStringLiteral("pos.interface.area_construction")};
  static inline ApplicationRightModel posInterfaceAiAssistant{QStringLiteral("pos.interface.ai_assistant")};
  static inline ApplicationRightModel posInterfaceClocktime{QStringLiteral("pos.interface.clocktime")};
  static inline ApplicationRightModel posInterfaceDelivery{QStringLiteral("pos.interface.delivery")};
  static inline ApplicationRightModel posInterfaceInventoryTerminal{
      QStringLiteral("pos.interface.inventory_terminal")};
  static inline ApplicationRightModel posInterfaceKds{QStringLiteral("pos.interface.kds")};
  static inline ApplicationRightModel posInterfaceOrderList{QStringLiteral("pos.interface.order_list")};
  static inline ApplicationRightModel posInterfaceOrderReadyScreen{
      QStringLiteral("pos.interface.order_ready_screen")};
  static inline ApplicationRightModel posInterfaceQuickOrder{QStringLiteral("pos.interface.quick_order")};
  static inline ApplicationRightModel posInterfaceToGoOrder{QStringLiteral("pos.interface.to_go_order")};
  static inline ApplicationRightModel posInterfaceReports{QStringLiteral("pos.interface.reports")};
  static inline ApplicationRightModel posInterfaceServerSettings{
      QStringLiteral("pos.interface.server_settings")};
  static inline ApplicationRightModel posInterfaceSettings{QStringLiteral("pos.interface.settings")};
  static inline ApplicationRightModel posInterfaceTableService{QStringLiteral("pos.interface.table_service")};
  static inline ApplicationRightModel posHardwareOpenCashDraw{QStringLiteral("pos.hardware.open_cash_draw")};
  static inline ApplicationRightModel posOrderAdjustTips{QStringLiteral("pos.order.adjust_tips")};
  static inline ApplicationRightModel posOrderAllowCancelItems{
      QStringLiteral("pos.order.allow_cancel_items")};
  static inline ApplicationRightModel posOrderAllowChangeDiscount{
      QStringLiteral("pos.order.allow_change_discount")};
  static inline ApplicationRightModel posOrderAllowChangePriceItem{
      QStringLiteral("pos.order.allow_change_price_item")};
  static inline ApplicationRightModel posOrderAllowChangeTips{QStringLiteral("pos.order.allow_change_tips")};
  static inline ApplicationRightModel posOrdersAllowEditOtherEmployeesOrders{
      QStringLiteral("pos.orders.allow_edit_other_employees_orders")};
  static inline ApplicationRightModel posOrderAllowRemoveItems{
      QStringLiteral("pos.order.allow_remove_items")};
  static inline ApplicationRightModel posOrderAllowRemoveAllItems{
      QStringLiteral("pos.order.allow_remove_all_items")};
  static inline ApplicationRightModel posOrderAllowRemoveAllItemsWithoutPay{
      QStringLiteral("pos.order.allow_remove_all_items_without_pay")};
  static inline ApplicationRightModel posOrderAutoGratuity{QStringLiteral("pos.order.auto_gratuity")};
  static inline ApplicationRightModel posOrderChangeEmployee{QStringLiteral("pos.order.change_employee")};
  static inline ApplicationRightModel posOrderChangeGratuity{QStringLiteral("pos.order.change_gratuity")};
  static inline ApplicationRightModel posOrderChangeTable{QStringLiteral("pos.order.change_table")};
  static inline ApplicationRightModel posOrderCustomItem{QStringLiteral("pos.order.custom_item")};
  static inline ApplicationRightModel posOrderMoveItems{QStringLiteral("pos.order.move_items")};
  static inline ApplicationRightModel posOrderRefundPayment{QStringLiteral("pos.order.refund_payment")};
  static inline ApplicationRightModel posOrderStopList{QStringLiteral("pos.order.stop_list")};
  static inline ApplicationRightModel posOrderTaxExempt{QStringLiteral("pos.order.tax_exempt")};
  static inline ApplicationRightModel posOrderVoidPayment{QStringLiteral("pos.order.void_payment")};
  static inline ApplicationRightModel posOrdersAllowClearMarkDeletedOrders{
      QStringLiteral("pos.orders.allow_clear_mark_deleted_orders")};
  static inline ApplicationRightModel posOrdersAllowCloseBatchWithPendingTips{
      QStringLiteral("pos.orders.allow_close_batch_with_pending_tips")};
  static inline ApplicationRightModel posOrderReopen{QStringLiteral("pos.order.reopen")};
  static inline ApplicationRightModel posOrderChangeClient{QStringLiteral("pos.order.change_client")};
  static inline ApplicationRightModel posOrderChangeType{QStringLiteral("pos.order.change_type")};
  static inline ApplicationRightModel posOrderNote{QStringLiteral("pos.order.note")};
  static inline ApplicationRightModel posLogOperations{QStringLiteral("pos.log_operations")};
  static inline ApplicationRightModel posOrderChangeItemsSeats{
      QStringLiteral("pos.order.change_items_seats")};
  static inline ApplicationRightModel posOrderReorder{QStringLiteral("pos.order.reorder")};
  static inline ApplicationRightModel posKioskExit{QStringLiteral("pos.kiosk.exit")};
  static inline ApplicationRightModel posOrderCookingPriority{QStringLiteral("pos.order.cooking_priority")};
  static inline ApplicationRightModel posInterfaceAppstore{QStringLiteral("pos.interface.appstore")};

  // The rights in their fixed order (the order of the rights query).
  static const std::array<ApplicationRightModel*, kCount>& values();
  // Every flag of every right to false.
  static void resetRights();
  // True when every right of the list has `edit` (an empty list passes).
  static bool allEdit(const RightRefs& rights);
  // Every right holds `flag` for the signed-in employee.
  static bool allGrant(const RightRefs& rights, RightFlag flag);

  // What closing a card terminal's batch asks for, whichever screen starts
  // it. None of the rights above is the batch close's own, so it is the
  // settings right, whose access PIN the account's settings password also
  // answers.
  static RightRefs closeBatchRights();
};
