#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The greeting after a clock in on the Yorv home: the employee and the
// clock-in time, with an "OK" that closes it.
//
// Lives while it is open.
class DravonWelcomeDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the Yorv home")
  Q_PROPERTY(QString employeeName READ employeeName CONSTANT)
  Q_PROPERTY(QString clockInTime READ clockInTime CONSTANT)

 public:
  DravonWelcomeDialog(QString employeeName, QString clockInTime, QObject* parent = nullptr)
      : KitOverlayDialog(parent),
        employeeName_(std::move(employeeName)),
        clockInTime_(std::move(clockInTime)) {}

  QUrl source() const override {
    return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Drawer/dravon_home/DravonWelcomePanel.qml"));
  }
  void dismiss() override { close(); }

  QString employeeName() const { return employeeName_; }
  QString clockInTime() const { return clockInTime_; }

 private:
  QString employeeName_;
  QString clockInTime_;
};
