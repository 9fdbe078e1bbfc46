#pragma once

#include <memory>

#include "domain/rights/access_pin_dialog.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class AccessPinPrompt;
class Clock;

// The access-PIN dialog the root view installs: one prompt over the window
// per guarded action, kept open across refused PINs. Without a window there
// is no prompt and no PIN.
// Lives as long as the root view that installed it.
class OverlayAccessPinDialog : public AccessPinDialog {
 public:
  OverlayAccessPinDialog(KitDialogHostLookup host, std::shared_ptr<Clock> clock);

  QCoro::Task<std::optional<QString>> askPin(Prompt prompt) override;
  void close() override;

  // The prompt on the screen, or null.
  std::shared_ptr<AccessPinPrompt> shown() const;

 private:
  KitDialogHostLookup host_;
  std::shared_ptr<Clock> clock_;
  std::shared_ptr<AccessPinPrompt> prompt_;
};
