#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// A refusal or failure of the clock-time screen: a title, the message and
// one or two actions. With `confirmText` empty only `cancelText` is offered.
// "confirm" answers true, the other action or a tap beside it false.
class ClockTimeNoticeDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the clock-time screen")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString message READ message CONSTANT)
  Q_PROPERTY(QString confirmText READ confirmText CONSTANT)
  Q_PROPERTY(QString cancelText READ cancelText CONSTANT)

 public:
  ClockTimeNoticeDialog(QString title, QString message, QString confirmText, QString cancelText,
                        QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { cancel(); }

  QString title() const { return title_; }
  QString message() const { return message_; }
  QString confirmText() const { return confirmText_; }
  QString cancelText() const { return cancelText_; }
  bool confirmed() const { return confirmed_; }

  Q_INVOKABLE void confirm();
  Q_INVOKABLE void cancel();

 private:
  QString title_;
  QString message_;
  QString confirmText_;
  QString cancelText_;
  bool confirmed_ = false;
};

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
