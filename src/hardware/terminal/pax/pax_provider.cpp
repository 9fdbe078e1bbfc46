/*
 * Adds the Pax provider to the payment catalogue. The description names its id and log name and a
 * factory that builds one PaxRequst per payment on the shared SDK context.
 */
#include "hardware/terminal/pax/pax_provider.h"

#include "hardware/terminal/pax/pax_request.h"
#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/terminal_contexts.h"

namespace {

std::unique_ptr<TerminalSource> makePaxSource(TerminalData& data, const TerminalContexts& contexts) {
  return std::make_unique<PaxRequst>(data, contexts.sdk);
}

}  // namespace

void registerPaxProvider(PaymentProviderCatalogue& catalogue) {
  PaymentProviderDescription d;
  d.id = AppTerminalTypeProvider::pax;
  d.logName = QStringLiteral("pax");
  d.makeSource = makePaxSource;
  catalogue.add(std::move(d));
}
