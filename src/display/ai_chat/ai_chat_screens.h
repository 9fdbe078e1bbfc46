#pragma once

#include <functional>
#include <memory>

#include "display/ai_chat/ai_chat_controller.h"
#include "domain/navigation/screen_routes.h"

class AIChatRepository;

struct AiChatScreens {
  // Keeps the chat for the whole run.
  MachineHolder<AiChatBloc> hold;
  std::function<std::shared_ptr<AIChatRepository>()> repository;
  std::function<SideDrawer*()> drawer;
};

// The assistant chat ("/ai-chat"), behind "pos.interface.ai_assistant".
void registerAiChatScreens(ScreenRoutes& routes, AiChatScreens screens);
