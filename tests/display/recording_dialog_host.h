#pragma once

#include <memory>
#include <vector>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// A window that keeps every dialog raised over it, in turn, and shows none.
class RecordingDialogHost : public KitDialogHost {
 public:
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    raised.push_back(std::move(dialog));
    return true;
  }
  // The last dialog raised as `Dialog`, or null when it is another kind.
  template <typename Dialog>
  Dialog* last() const {
    return raised.empty() ? nullptr : qobject_cast<Dialog*>(raised.back().get());
  }

  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};
