#include "display/terminal/terminal_qr_dialog.h"

#include <stdexcept>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"

TerminalQrDialog::TerminalQrDialog(const QByteArray& png, double amount, std::function<void()> cancel,
                                   QObject* parent)
    : KitOverlayDialog(parent),
      qrSource_(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64())),
      amountText_(DecimalExtension::correctWithMark(amount)),
      cancel_(std::move(cancel)) {}

QUrl TerminalQrDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Terminal/TerminalScreenDialogQr.qml"));
}

void TerminalQrDialog::cancel() {
  if (!isOpen()) return;
  if (cancel_) cancel_();
  close();
}

QCoro::Task<> OverlayQrPaymentDialog::show(PrintImage qr, std::function<QCoro::Task<>()> status,
                                           std::function<void()> cancel, const TerminalData& data) {
  KitDialogHost* host = host_ ? host_() : nullptr;
  auto dialog = std::make_shared<TerminalQrDialog>(qr.encodePng(), data.mainAmt, std::move(cancel));
  if (!host || !host->raise(dialog))
    throw std::runtime_error(AppLocalizations::instance().text(u"terminalScreenQrNoWindow").toStdString());
  try {
    co_await status();
  } catch (...) {
    // The check has put its failure into the payment's result already,
    // which is what the operator is shown.
  }
  dialog->close();
}
