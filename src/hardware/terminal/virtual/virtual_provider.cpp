#include "hardware/terminal/virtual/virtual_provider.h"

#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/virtual/virtual_request.h"

namespace {

std::unique_ptr<TerminalSource> makeVirtualSource(TerminalData& data) { return std::make_unique<VirtualRequest>(data); }

}  // namespace

void registerVirtualProvider(PaymentProviderCatalogue& catalogue) {
  PaymentProviderDescription d;
  d.id = AppTerminalTypeProvider::virtualTerminal;
  d.cardTypedOnScreen = true;
  d.ownSource = makeVirtualSource;
  catalogue.add(std::move(d));
}
