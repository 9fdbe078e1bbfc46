#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The order list's own dialogs, raised through the dialog host.

// The note asked before an order or its payment is voided. Apply with an
// empty note says so; otherwise it hands the note on once (a second tap
// does nothing).
class OrderListVoidDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order list")
  Q_PROPERTY(QString note READ note WRITE setNote NOTIFY changed)
  Q_PROPERTY(bool canApply READ canApply NOTIFY changed)
  Q_PROPERTY(QString message READ message NOTIFY changed)

 public:
  // `apply` gets the note as typed; it answers whether the dialog closes.
  // `emptyKey` names the text an empty note is refused with.
  explicit OrderListVoidDialog(std::function<bool(QString note)> apply, QObject* parent = nullptr,
                               QString emptyKey = QStringLiteral("orderOrderCheckoutScreenActionsTaxExemptEmpty"));

  QUrl source() const override;
  void dismiss() override { close(); }

  QString note() const { return note_; }
  void setNote(const QString& note);
  bool canApply() const { return !note_.isEmpty() && !applied_; }
  QString message() const { return message_; }

  Q_INVOKABLE void clear() { setNote(QString()); }
  Q_INVOKABLE void apply();

 signals:
  void changed();

 private:
  std::function<bool(QString)> apply_;
  QString note_;
  QString message_;
  QString emptyKey_;
  bool applied_ = false;
};

// The menu of the list's two clean-up tools.
class OrderListDeletionMenuDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order list")

 public:
  enum class Choice { none, markOrders, deleteOrders };

  explicit OrderListDeletionMenuDialog(QObject* parent = nullptr) : KitOverlayDialog(parent) {}

  QUrl source() const override;
  void dismiss() override { close(); }
  Choice choice() const { return choice_; }

  Q_INVOKABLE void markOrders();
  Q_INVOKABLE void deleteOrders();

 private:
  Choice choice_ = Choice::none;
};

// The question before orders are marked deleted or purged: the question
// alone, "No" (outlined) and "Yes" (red) side by side on a narrow card; a
// tap beside it changes nothing. "No" only closes, "Yes" closes and
// confirms.
class OrderListDeletionConfirmDialog : public KitConfirmDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order list's deletion screens")

 public:
  explicit OrderListDeletionConfirmDialog(bool markDeleted, QObject* parent = nullptr);

  QString question() const { return title(); }

  Q_INVOKABLE void yes() { confirm(); }
  Q_INVOKABLE void no() { cancel(); }
};
