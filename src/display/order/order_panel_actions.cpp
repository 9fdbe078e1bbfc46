/*
 * Puts the order page's seat-removal alerts and its choice of other quick orders on the window's
 * dialog host. The host is looked up afresh at each call, so with no window the alert is dropped
 * and the question counts as a no. The quick-order helpers sort the headers and make one text per
 * header; the sheet answers with an index into those texts, so its caller must keep the orders in
 * the same sequence.
 */
#include "display/order/order_panel_actions.h"

#include <qcoro/qcorosignal.h>

#include <algorithm>

#include "core/l10n/app_localizations.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

void OrderSeatRemovalDialogs::showErrorAlert(QString title, QString message) {
  KitDialogHost* host = host_ ? host_() : nullptr;
  if (!host) return;
  host->raise(std::make_shared<KitAlertDialog>(std::move(title), std::move(message),
                                               AppLocalizations::instance().text(u"orderScreenOk"), true));
}

QCoro::Task<bool> OrderSeatRemovalDialogs::confirm(QString question, QString accept, QString deny) {
  KitDialogHost* host = host_ ? host_() : nullptr;
  if (!host) co_return false;
  auto dialog = std::make_shared<KitConfirmDialog>(std::move(question), QString(), std::move(accept), std::move(deny));
  if (!host->raise(dialog)) co_return false;
  // Waiting is only for a dialog still open: once it has closed, the signal has already gone by
  // and the wait would not end.
  if (dialog->isOpen()) co_await qCoro(static_cast<KitOverlayDialog*>(dialog.get()), &KitOverlayDialog::closed);
  co_return dialog->confirmed();
}

namespace {

QDateTime quickOrderCreated(const DOrder& order, const QDateTime& now) {
  for (const QString& pattern : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")}) {
    // Only the first 19 characters count, so "2024-05-01T10:20:30.250" fails the first pattern,
    // fits the second and loses its fraction.
    const QDateTime time = QDateTime::fromString(order.creationdt.left(19), pattern);
    if (time.isValid()) return time;
  }
  return now;
}

}  // namespace

std::vector<DOrder> OrderQuickOrders::newestFirst(std::vector<DOrder> orders, const QDateTime& now) {
  std::stable_sort(orders.begin(), orders.end(), [&now](const DOrder& a, const DOrder& b) {
    return quickOrderCreated(a, now) > quickOrderCreated(b, now);
  });
  return orders;
}

QString OrderQuickOrders::rowText(const DOrder& order, const std::function<QString(const QDateTime&)>& formatTime) {
  const QDateTime created = quickOrderCreated(order, QDateTime::currentDateTime());
  QString text = AppLocalizations::instance().format(
      u"orderQuickOrdersRow", {{QStringLiteral("number"), order.idout.value_or(QString())},
                               {QStringLiteral("time"), formatTime ? formatTime(created) : created.toString()}});
  if (!order.note.isEmpty()) text += QLatin1Char('\n') + order.note;
  return text;
}

OrderQuickOrdersDialog::OrderQuickOrdersDialog(QString title, QStringList rows, std::function<void(int)> picked,
                                               QObject* parent)
    : KitOverlayDialog(parent), title_(std::move(title)), rows_(std::move(rows)), picked_(std::move(picked)) {}

QUrl OrderQuickOrdersDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/velmar/OrderQuickOrdersSheet.qml"));
}

void OrderQuickOrdersDialog::pick(int index) {
  if (!isOpen()) return;
  // The callback is copied and runs after the close, so whatever it raises comes once this sheet
  // is shut. An index outside the rows closes the sheet and picks nothing.
  const std::function<void(int)> picked = picked_;
  close();
  if (picked && index >= 0 && index < rows_.size()) picked(index);
}
