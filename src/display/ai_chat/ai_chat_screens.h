#pragma once

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// The assistant chat ("/ai-chat"), behind "pos.interface.ai_assistant"; the
// chat is kept for the whole run.
void registerAiChatScreens(ScreenRoutes& routes, ScreenPorts& ports);
