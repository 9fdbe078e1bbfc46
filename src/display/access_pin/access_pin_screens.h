#pragma once

#include <memory>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

class AccessPinDialog;
class Clock;

// The on-screen access-PIN dialog for the root view to install; refusals
// are timed on `clock` (the process clock without one).
std::shared_ptr<AccessPinDialog> makeAccessPinDialog(KitDialogHostLookup host,
                                                     std::shared_ptr<Clock> clock = {});
