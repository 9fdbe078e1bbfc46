#include "display/access_pin/access_pin_screens.h"

#include "display/access_pin/overlay_access_pin_dialog.h"

std::shared_ptr<AccessPinDialog> makeAccessPinDialog(KitDialogHostLookup host, std::shared_ptr<Clock> clock) {
  return std::make_shared<OverlayAccessPinDialog>(std::move(host), std::move(clock));
}
