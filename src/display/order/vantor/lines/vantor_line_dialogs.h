#pragma once

// The Vantor line actions' dialogs, raised through the dialog host, and the
// prompts of the modifier panel made of them.

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <optional>

#include "display/order/vantor/lines/vantor_modify_panel.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// One line of text: the void's reason or a line's special request. The
// confirm key refuses a text of blanks with its message and keeps the
// dialog; cancel closes it with no answer.
class VantorTextDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the Vantor line actions")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString hint READ hint CONSTANT)
  Q_PROPERTY(QString confirmText READ confirmText CONSTANT)
  Q_PROPERTY(QString error READ error NOTIFY changed)

 public:
  VantorTextDialog(QString title, QString hint, QString confirmText, QString emptyError,
                   QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { cancel(); }
  QString title() const { return title_; }
  QString hint() const { return hint_; }
  QString confirmText() const { return confirmText_; }
  QString error() const { return error_; }
  const std::optional<QString>& answer() const { return answer_; }

  Q_INVOKABLE void confirm(const QString& text);
  Q_INVOKABLE void cancel() { close(); }
  // A new text takes back the refusal of the last one.
  Q_INVOKABLE void edited();

 signals:
  void changed();

 private:
  QString title_;
  QString hint_;
  QString confirmText_;
  QString emptyError_;
  QString error_;
  std::optional<QString> answer_;
};

// A line's picture and description, with "Close".
class VantorLineDetailsDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the Vantor line actions")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString picture READ picture CONSTANT)
  Q_PROPERTY(QString description READ description CONSTANT)

 public:
  VantorLineDetailsDialog(QString title, QString picture, QString description, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }
  QString title() const { return title_; }
  QString picture() const { return picture_; }
  QString description() const { return description_; }

 private:
  QString title_;
  QString picture_;
  QString description_;
};

// The panel's prompts as dialogs of the dialog host.
class VantorDialogPrompts : public VantorLinePrompts {
 public:
  explicit VantorDialogPrompts(KitDialogHostLookup host) : host_(std::move(host)) {}

  QCoro::Task<std::optional<double>> voidCount(double quantity) override;
  QCoro::Task<std::optional<QString>> voidReason(QString title, QString message, QString confirm) override;
  QCoro::Task<std::optional<QString>> request() override;
  void details(QString title, QString picture, QString description) override;

 private:
  // False when there is no window to show it in.
  QCoro::Task<bool> shown(std::shared_ptr<KitOverlayDialog> dialog);

  KitDialogHostLookup host_;
};
