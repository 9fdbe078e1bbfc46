#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QUrl>

#include <memory>

#include "display/printouts/printouts_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// One print job's stored picture (or, without one, its text lines) over the
// window, for a "View" that comes from elsewhere than the print queue
// screen: the tables' notifications. It asks the print jobs' machine for the
// job's picture as it opens and shows what the machine then holds.
//
// Lives while it is open; the machine outlives it.
class PrintoutPictureDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised for the View of a print job")
  // The viewed job as the print queue screen shows it: status, picture, lines.
  Q_PROPERTY(PrintoutsController* picture READ picture CONSTANT)

 public:
  PrintoutPictureDialog(std::shared_ptr<PrintoutsBloc> machine, const QString& jobId,
                        QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  PrintoutsController* picture() { return picture_; }

 private:
  std::shared_ptr<PrintoutsBloc> machine_;
  PrintoutsController* picture_ = nullptr;  // a child
};
