#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "display/terminal/terminal_screen_request.h"
#include "display/terminal/terminal_screen_shell.h"
#include "domain/navigation/screen_routes.h"

class TerminalBloc;

// What the terminal payment screen is built from; the shell fills it once.
struct TerminalScreenServices {
  // The payment engine of this device (it outlives the screens).
  std::function<std::shared_ptr<TerminalBloc>()> bloc;
  // The request the terminal route was opened with, handed over once.
  std::function<std::optional<TerminalScreenRequest>()> takeRequest;
  // The ways out of one terminal screen.
  std::function<std::shared_ptr<TerminalScreenShell>()> shell;
  std::function<TerminalScreenSettings()> settings;
};

void registerTerminalScreens(ScreenRoutes& routes, TerminalScreenServices services);
