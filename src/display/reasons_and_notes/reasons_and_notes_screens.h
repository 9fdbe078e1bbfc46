#pragma once

#include <functional>

#include "display/reasons_and_notes/reasons_and_notes_controller.h"
#include "display/reasons_and_notes/reasons_and_notes_routes.h"
#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// What the reasons and notes are built from; the shell fills it once and
// asks for the services of the moment each time the page opens.
struct ReasonsAndNotesScreens {
  std::function<ReasonsAndNotesScreenServices()> services;
};

// The reasons and notes ("/reasons-and-notes"), shown in the route table's
// row with its nested pages.
void registerReasonsAndNotesScreens(ScreenRoutes& routes, ReasonsAndNotesScreens screens);

// The reasons and notes in the terminal, filled from the shell's `ports`:
// `repository` is the one of the run (every page of the section reads the
// same database), `wide` whether the window's layout is expanded or wider.
void registerReasonsAndNotesScreens(ScreenRoutes& routes, ScreenPorts& ports,
                                    std::shared_ptr<ReasonsAndNotesRepository> repository,
                                    std::function<bool()> wide);
