#include "display/terminal/instant_funding_prompt.h"

#include <qcoro/qcorosignal.h>

InstantFundingPrompt::InstantFundingPrompt(QString title, QString content, QString acceptText,
                                           QString denyText, QObject* parent)
    : KitOverlayDialog(parent),
      title_(std::move(title)),
      content_(std::move(content)),
      acceptText_(std::move(acceptText)),
      denyText_(std::move(denyText)) {}

QUrl InstantFundingPrompt::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Terminal/InstantFundingAlert.qml"));
}

void InstantFundingPrompt::answer(bool accepted) {
  if (!isOpen()) return;
  accepted_ = accepted;
  close();
}

QCoro::Task<bool> OverlayInstantFundingDialog::ask(QString title, QString content, QString accept,
                                                   QString deny) {
  KitDialogHost* host = host_ ? host_() : nullptr;
  if (!host) co_return false;
  auto alert = std::make_shared<InstantFundingPrompt>(std::move(title), std::move(content), std::move(accept),
                                                      std::move(deny));
  if (!host->raise(alert)) co_return false;
  if (alert->isOpen()) {
    auto closed = qCoro(alert.get(), &KitOverlayDialog::closed);
    co_await closed;
  }
  co_return alert->accepted();
}
