/*
 * Shows one print job's picture by reusing the print queue's controller, which is a child of the
 * dialog and closes it through the callback.
 */
#include "display/printouts/printout_picture_dialog.h"

PrintoutPictureDialog::PrintoutPictureDialog(std::shared_ptr<PrintoutsBloc> machine, const QString& jobId,
                                             QObject* parent)
    : KitOverlayDialog(parent), machine_(std::move(machine)) {
  picture_ = new PrintoutsController(
      machine_, nullptr, [this] { close(); }, this);
  picture_->view(jobId);
}

QUrl PrintoutPictureDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Printouts/PrintoutPicturePanel.qml"));
}
