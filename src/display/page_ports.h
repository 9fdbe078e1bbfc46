#pragma once

#include <functional>
#include <memory>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

class AccessPinPort;
class Navigator;
class ScreenPorts;

// What a back-office page borrows of the shell: the navigator, the access
// PIN check and the dialog host. The services of the pages that ask for
// rights or ask questions derive from it.
struct PagePorts {
  Navigator* navigator = nullptr;
  std::shared_ptr<AccessPinPort> accessPin;
  KitDialogHostLookup dialogs;
};

// The shell's part: its access PIN check outlives every page, which only
// borrows it.
PagePorts pagePortsOf(ScreenPorts& ports);

// Opens the shell's side drawer, where the shell shows one when asked.
std::function<void()> sideDrawerOpener(ScreenPorts& ports);
