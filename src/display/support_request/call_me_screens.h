#pragma once

#include "display/support_request/call_me_controller.h"
#include "domain/navigation/screen_routes.h"

// The call-back page ("/call-me"), open before any sign-in.
void registerCallMeScreens(ScreenRoutes& routes, CallMeScreenServices services);
