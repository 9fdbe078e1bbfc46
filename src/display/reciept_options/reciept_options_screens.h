#pragma once

#include <functional>
#include <memory>

#include "core/json/json.h"
#include "display/reciept_options/reciept_options_controller.h"
#include "domain/navigation/screen_routes.h"

class RecieptOptionsBloc;

// What the receipt step is built from; the shell fills it once.
struct RecieptOptionsScreenServices {
  // The receipt step's state machine (the employee's; it outlives the page).
  std::function<std::shared_ptr<RecieptOptionsBloc>()> bloc;
  // The shell's side of one opening: printing, the customer display and the
  // way out, for the order as the route carried it (`order`).
  std::function<std::shared_ptr<RecieptOptionsScreenPorts>(const RecieptOptionsScreenArgs& args, const Json& order,
                                                           std::weak_ptr<RecieptOptionsBloc> bloc)>
      ports;
  std::function<RecieptOptionsController::Options()> options;
};

void registerRecieptOptionsScreens(ScreenRoutes& routes, RecieptOptionsScreenServices services);
