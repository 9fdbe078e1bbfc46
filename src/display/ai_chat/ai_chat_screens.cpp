#include "display/ai_chat/ai_chat_screens.h"

#include "domain/navigation/work_routes.h"
#include "domain/rights/application_rights.h"

void registerAiChatScreens(ScreenRoutes& routes, AiChatScreens screens) {
  routes.add(screenRoute<AiChatPage>(
      "qrc:/qt/qml/Velmar/Display/AiChat/AiChatScreen.qml", RecordRule::required,
      {&ApplicationRights::posInterfaceAiAssistant}, [screens] {
        AiChatScreenServices services;
        services.bloc = [screens] {
          return screens.hold([screens] { return std::make_shared<AiChatBloc>(screens.repository()); });
        };
        services.drawer = screens.drawer;
        return std::make_unique<AiChatScreenController>(std::move(services));
      }));
}
