#include "display/customer_screen/customer_screen_unlink_dialog.h"

CustomerScreenUnlinkDialog::CustomerScreenUnlinkDialog(QString displayName, std::optional<CBaseConfig> displayRow,
                                                       std::function<void(CBaseConfig)> unlinked, QObject* parent)
    : KitOverlayDialog(parent),
      displayName_(std::move(displayName)),
      row_(std::move(displayRow)),
      unlinked_(std::move(unlinked)) {}

QUrl CustomerScreenUnlinkDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/CustomerScreen/CustomerScreenUnlinkOverlay.qml"));
}

bool CustomerScreenUnlinkDialog::unlink() {
  if (!isOpen() || displayName_.isEmpty()) return false;
  if (!row_) {
    displayName_.clear();
    emit displayChanged();
    return false;
  }
  const auto unlinked = std::exchange(unlinked_, {});
  const CBaseConfig row = *row_;
  close();
  if (unlinked) unlinked(row);
  return true;
}
