#include "hardware/terminal/halyk_qr/halyk_qr_provider.h"

#include "hardware/terminal/halyk_qr/halyk_qr_request.h"
#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/terminal_contexts.h"

namespace {

std::unique_ptr<TerminalSource> makeHalykQrSource(TerminalData& data, const TerminalContexts& contexts) {
  return std::make_unique<HalykQrRequest>(data, contexts.gateway, contexts.qrDialog);
}

}  // namespace

void registerHalykQrProvider(PaymentProviderCatalogue& catalogue) {
  using S = ProviderSetting;
  PaymentProviderDescription d;
  d.id = AppTerminalTypeProvider::halykQr;
  d.settings = {S::qrMode, S::clientId, S::clientSecret, S::terminalId, S::pointOfSale, S::merchantName};
  d.credentials = {{"qrMode", S::qrMode},           {"clientId", S::clientId},
                   {"clientSecret", S::clientSecret}, {"terminalId", S::terminalId},
                   {"pointOfSale", S::pointOfSale},   {"merchantName", S::merchantName}};
  d.logName = QStringLiteral("halykQr");
  d.makeSource = makeHalykQrSource;
  catalogue.add(std::move(d));
}
