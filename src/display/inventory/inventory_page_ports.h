#pragma once

#include <memory>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

class AccessPinPort;
class Navigator;

// What an inventory page borrows of the shell: the navigator, the access
// PIN check and the dialog host. The services of the pages that ask for
// rights or ask questions derive from it; the inventory's screens fill it.
struct InventoryPagePorts {
  Navigator* navigator = nullptr;
  std::shared_ptr<AccessPinPort> accessPin;
  KitDialogHostLookup dialogs;
};
