#pragma once

#include <QtQml/qqmlregistration.h>
#include <QStringList>

#include <functional>
#include <vector>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The wheel of a line's print priorities: it opens on `start`; "Confirm"
// hands the priority at the wheel's position on and closes it, "Cancel" or
// a tap beside it closes it and hands nothing on.
class QuendaPriorityWheelDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the line list")
  Q_PROPERTY(QStringList labels READ labels CONSTANT)
  // The choices shown in orange (fire).
  Q_PROPERTY(QList<bool> orange READ orange CONSTANT)
  Q_PROPERTY(int start READ start CONSTANT)

 public:
  QuendaPriorityWheelDialog(std::vector<qint64> choices, int start, std::function<void(qint64)> confirmed,
                            QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }
  QStringList labels() const;
  QList<bool> orange() const;
  int start() const { return start_; }

  Q_INVOKABLE void confirm(int index);

 private:
  std::vector<qint64> choices_;
  int start_ = 0;
  std::function<void(qint64)> confirmed_;
};
