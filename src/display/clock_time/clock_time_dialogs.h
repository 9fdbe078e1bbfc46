#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The report of one worked interval of the shown employee: who, the day,
// from when to when and the hours. It stands in for the waiter report of
// the reports, which this terminal does not have yet.
class ClockTimeReportDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the clock-time screen")
  Q_PROPERTY(QString employeeName READ employeeName CONSTANT)
  Q_PROPERTY(QString date READ date CONSTANT)
  Q_PROPERTY(QString timeRange READ timeRange CONSTANT)
  Q_PROPERTY(QString hours READ hours CONSTANT)

 public:
  ClockTimeReportDialog(QString employeeName, QString date, QString timeRange, QString hours,
                        QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString employeeName() const { return employeeName_; }
  QString date() const { return date_; }
  QString timeRange() const { return timeRange_; }
  QString hours() const { return hours_; }

 private:
  QString employeeName_;
  QString date_;
  QString timeRange_;
  QString hours_;
};
