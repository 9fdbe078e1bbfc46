/*
 * Turns taps in the order list's pop-ups into one result for the code that raised them. The void
 * dialog hands its note to a callback whose answer decides whether it closes. The menu stores a
 * choice that its raiser reads once it has closed. The confirmation only supplies texts and looks
 * to KitConfirmDialog.
 */
#include "display/order_list/order_list_dialogs.h"

#include "core/l10n/app_localizations.h"

OrderListVoidDialog::OrderListVoidDialog(std::function<bool(QString note)> apply, QObject* parent, QString emptyKey)
    : KitOverlayDialog(parent), apply_(std::move(apply)), emptyKey_(std::move(emptyKey)) {}

QUrl OrderListVoidDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/OrderList/OrderListVoidPanel.qml"));
}

void OrderListVoidDialog::setNote(const QString& note) {
  if (note == note_) return;
  note_ = note;
  // A refusal shown for an empty note goes as soon as the text changes.
  message_.clear();
  emit changed();
}

void OrderListVoidDialog::apply() {
  if (note_.isEmpty()) {
    message_ = AppLocalizations::instance().text(emptyKey_);
    emit changed();
    return;
  }
  if (applied_ || !isOpen()) return;
  // Set before the callback runs, so a second tap returns above; the signal also lets canApply()
  // turn false.
  applied_ = true;
  emit changed();
  const bool closes = apply_ ? apply_(note_) : true;
  if (closes) close();
}

QUrl OrderListDeletionMenuDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/OrderList/OrderListDeletionMenu.qml"));
}

void OrderListDeletionMenuDialog::markOrders() {
  // Set before close(), because the closed handler reads choice().
  choice_ = Choice::markOrders;
  close();
}

void OrderListDeletionMenuDialog::deleteOrders() {
  choice_ = Choice::deleteOrders;
  close();
}

OrderListDeletionConfirmDialog::OrderListDeletionConfirmDialog(bool markDeleted, QObject* parent)
    : KitConfirmDialog(
          AppLocalizations::instance().text(markDeleted ? u"confirmOrdersMarkDeleted" : u"confirmOrdersDeletion"),
          QString(), AppLocalizations::instance().text(u"orderListButtonsYes"),
          AppLocalizations::instance().text(u"kioskButtonsNo"),
          Look{.emphasis = Emphasis::Danger, .cancelFirst = true, .beside = Beside::Ignored, .cardWidth = 300},
          {}, parent) {}
