#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

class KitDialogHost;

// The portal's question before something is deleted: the message, "Delete"
// in the danger role and "Cancel", 454 wide on wide windows and 280 on
// narrow ones. True for "Delete", false for "Cancel", none when it was
// closed by a tap beside it or could not be shown; callers take only true
// as consent.
class DeleteConfirmationDialog {
 public:
  static QCoro::Task<std::optional<bool>> show(KitDialogHost* host, QString message, qreal windowWidth);
};
