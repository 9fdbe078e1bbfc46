/*
 * Turns each question of the modifier panel into a dialog raised on the host, and the dialog's
 * outcome into an optional value. The prompts that wait for an answer go through shown(), which
 * suspends until the dialog closes; the caller then reads the answer from the dialog or from a
 * value shared with its callback. An empty optional stands both for a cancelled dialog and for a
 * missing window, so a caller can't tell the two apart.
 */
#include "display/order/vantor/lines/vantor_line_dialogs.h"

#include <qcoro/qcorosignal.h>

#include <cmath>

#include "core/l10n/app_localizations.h"
#include "display/order/order_line_dialogs.h"
#include "display/order/vantor/data/vantor_calculator_dialog.h"
#include "display/order/vantor/lines/vantor_modify_rules.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

QString vantorDialogText(const char16_t* key) {
  return AppLocalizations::instance().text(key);
}

}  // namespace

VantorTextDialog::VantorTextDialog(QString title, QString hint, QString confirmText, QString emptyError,
                                   QObject* parent)
    : KitOverlayDialog(parent),
      title_(std::move(title)),
      hint_(std::move(hint)),
      confirmText_(std::move(confirmText)),
      emptyError_(std::move(emptyError)) {}

QUrl VantorTextDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/vantor/lines/VantorTextDialogPanel.qml"));
}

void VantorTextDialog::confirm(const QString& text) {
  // A confirm that arrives after the dialog has closed must not replace the answer already given.
  if (!isOpen()) return;
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) {
    error_ = emptyError_;
    emit changed();
    return;
  }
  // The answer is stored before close(), because the prompt waiting on the closed signal reads it
  // when it resumes.
  answer_ = trimmed;
  close();
}

void VantorTextDialog::edited() {
  // Typing without a refusal on show changes nothing, so no signal goes out for each keystroke.
  if (error_.isEmpty()) return;
  error_.clear();
  emit changed();
}

VantorLineDetailsDialog::VantorLineDetailsDialog(QString title, QString picture, QString description,
                                                 QObject* parent)
    : KitOverlayDialog(parent),
      title_(std::move(title)),
      picture_(std::move(picture)),
      description_(std::move(description)) {}

QUrl VantorLineDetailsDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/vantor/lines/VantorLineDetailsPanel.qml"));
}

// The dialog is taken by value so that the suspended coroutine keeps it alive. True means that it
// was shown and has closed, not that it was confirmed.
QCoro::Task<bool> VantorDialogPrompts::shown(std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* host = host_ ? host_() : nullptr;
  if (!host || !host->raise(dialog)) co_return false;
  // A dialog already closed by now would not emit closed again, and waiting for it would hang the
  // caller.
  if (dialog->isOpen()) co_await qCoro(dialog.get(), &KitOverlayDialog::closed);
  co_return true;
}

QCoro::Task<std::optional<double>> VantorDialogPrompts::voidCount(double quantity) {
  // Shared between this coroutine and the dialog's callback; it stays empty if the dialog closes
  // without a count.
  auto count = std::make_shared<std::optional<double>>();
  // A quantity of 3 equals its floor and takes the whole-number dialog; 0.75 does not and goes to
  // the pad below.
  if (quantity == std::floor(quantity)) {
    auto dialog = std::make_shared<OrderVoidCountDialog>(quantity, [count](int typed) { *count = typed; });
    if (!co_await shown(dialog)) co_return std::nullopt;
    co_return *count;
  }
  // A line sold by weight: the pad takes a point, and a count beyond the
  // line keeps the pad open.
  auto pad = std::make_shared<VantorCalculatorDialog>(
      vantorDialogText(u"orderOrderScreenOrderItemNumber"),
      [count, quantity](VantorCalculatorDialog& shown) {
        if (const std::optional<double> typed = VantorModifyRules::voidCountOf(shown.text(), quantity)) {
          *count = typed;
          shown.close();
        }
      },
      false);
  pad->setDecimalPoint(true);
  if (!co_await shown(pad)) co_return std::nullopt;
  co_return *count;
}

QCoro::Task<std::optional<QString>> VantorDialogPrompts::voidReason(QString title, QString message,
                                                                    QString confirm) {
  auto warning =
      std::make_shared<KitConfirmDialog>(title, message, confirm, vantorDialogText(u"vantorLinesCancel"));
  // Cancelling the warning ends here, before a reason is asked for.
  if (!co_await shown(warning) || !warning->confirmed()) co_return std::nullopt;
  auto reason = std::make_shared<VantorTextDialog>(
      vantorDialogText(u"vantorLinesVoidReason"), vantorDialogText(u"vantorLinesVoidReasonHint"),
      vantorDialogText(u"vantorLinesVoid"), vantorDialogText(u"voidReasonCannotBeEmpty"));
  if (!co_await shown(reason)) co_return std::nullopt;
  co_return reason->answer();
}

QCoro::Task<std::optional<QString>> VantorDialogPrompts::request() {
  auto dialog = std::make_shared<VantorTextDialog>(vantorDialogText(u"vantorLinesNewRequest"), QString(),
                                                   vantorDialogText(u"vantorLinesAddRequest"),
                                                   vantorDialogText(u"vantorLinesFieldRequired"));
  if (!co_await shown(dialog)) co_return std::nullopt;
  co_return dialog->answer();
}

// Nothing waits for this dialog, since it brings back no answer.
void VantorDialogPrompts::details(QString title, QString picture, QString description) {
  KitDialogHost* host = host_ ? host_() : nullptr;
  if (host) host->raise(std::make_shared<VantorLineDetailsDialog>(title, picture, description));
}
