#pragma once

#include <functional>
#include <memory>

#include "domain/navigation/screen_routes.h"

class GetLocalZLogs;
class Navigator;

// What the log screens are built from; the shell fills it once.
struct LogsScreenServices {
  Navigator* navigator = nullptr;
  std::function<std::shared_ptr<GetLocalZLogs>()> zLogs;
};

// The list of stored errors and one error's details.
void registerLogsScreens(ScreenRoutes& routes, LogsScreenServices services);
