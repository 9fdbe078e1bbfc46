#pragma once

#include "display/order_list/dravon/dravon_order_detail.h"

// What the shell makes of the order list: its page ("/order-list") and the
// pages of its deletion menu ("/order-list/remove", "/order-list/delete").
#include <functional>

#include "display/order_list/order_list_deletion_screens.h"
#include "display/order_list/order_list_screen_controller.h"
#include "domain/navigation/screen_routes.h"

// What the order list's pages are built from; the shell fills it once.
struct OrderListScreensServices {
  // The list page's services of the moment, asked for each time it opens.
  std::function<OrderListScreenServices()> listScreen;
  std::function<OrderListDeletionServices()> deletion;
  // The Dravon order detail's services, asked for each time it opens.
  std::function<DravonOrderDetailServices()> detail;
};

void registerOrderListScreens(ScreenRoutes& routes, OrderListScreensServices services);
