#pragma once

#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

#include "data/models/c_base_config.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The till's side of the pairing: which customer display this workplace
// feeds, and "Unlink", which empties the display's "connections". Without a
// display, or once its row turns out to be missing, it says "No customer
// screen connected" and offers only Cancel.
class CustomerScreenUnlinkDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  // The display's workplace name; empty when none is connected.
  Q_PROPERTY(QString displayName READ displayName NOTIFY displayChanged)

 public:
  CustomerScreenUnlinkDialog(QString displayName, std::optional<CBaseConfig> displayRow,
                             std::function<void(CBaseConfig row)> unlinked, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString displayName() const { return displayName_; }

  // False (and open, now saying no display is connected) when the display
  // has no row to unlink.
  Q_INVOKABLE bool unlink();
  Q_INVOKABLE void cancel() { close(); }

 signals:
  void displayChanged();

 private:
  QString displayName_;
  std::optional<CBaseConfig> row_;
  std::function<void(CBaseConfig)> unlinked_;
};
