#include "domain/navigation/route_types.h"

const char* enumText(NavigateTo value) {
  switch (value) {
    case NavigateTo::checkout:
      return "NavigateTo.checkout";
    case NavigateTo::closedOrder:
      return "NavigateTo.closedOrder";
    case NavigateTo::customerScreen:
      return "NavigateTo.customerScreen";
    case NavigateTo::delivery:
      return "NavigateTo.delivery";
    case NavigateTo::endOfDay:
      return "NavigateTo.endOfDay";
    case NavigateTo::order:
      return "NavigateTo.order";
    case NavigateTo::orderList:
      return "NavigateTo.orderList";
    case NavigateTo::reports:
      return "NavigateTo.reports";
    case NavigateTo::tables:
      return "NavigateTo.tables";
    case NavigateTo::transactions:
      return "NavigateTo.transactions";
  }
  return "NavigateTo.?";
}

const char* enumText(DOrderType value) {
  switch (value) {
    case DOrderType::allTypes:
      return "DOrderType.allTypes";
    case DOrderType::tableService:
      return "DOrderType.tableService";
    case DOrderType::togo:
      return "DOrderType.togo";
    case DOrderType::delivery:
      return "DOrderType.delivery";
    case DOrderType::pickUp:
      return "DOrderType.pickUp";
    case DOrderType::quickOrder:
      return "DOrderType.quickOrder";
    case DOrderType::kiosk:
      return "DOrderType.kiosk";
  }
  return "DOrderType.?";
}

const char* enumText(OrderListType value) {
  switch (value) {
    case OrderListType::all:
      return "OrderListType.all";
    case OrderListType::open:
      return "OrderListType.open";
    case OrderListType::closed:
      return "OrderListType.closed";
    case OrderListType::pendingTips:
      return "OrderListType.pendingTips";
  }
  return "OrderListType.?";
}

const char* enumText(TipsFilterType value) {
  switch (value) {
    case TipsFilterType::all:
      return "TipsFilterType.all";
    case TipsFilterType::hasTips:
      return "TipsFilterType.hasTips";
    case TipsFilterType::noTips:
      return "TipsFilterType.noTips";
  }
  return "TipsFilterType.?";
}

const char* enumText(CustomStatusType value) {
  switch (value) {
    case CustomStatusType::inProgress:
      return "CustomStatusType.inProgress";
    case CustomStatusType::warning:
      return "CustomStatusType.warning";
    case CustomStatusType::failure:
      return "CustomStatusType.failure";
  }
  return "CustomStatusType.?";
}
