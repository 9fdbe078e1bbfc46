#include "hardware/terminal/terminal_provider_answers.h"

#include "hardware/terminal/provider_description.h"

TerminalProviderFacts terminalProviderFacts() {
  TerminalProviderFacts facts;
  facts.refusedAfterClose = [](const QString& key) {
    const PaymentProviderDescription* d = paymentProviders().find(key);
    return d && d->refusedAfterClose;
  };
  facts.auditOmitsTransactions = [](const QString& key) {
    const PaymentProviderDescription* d = paymentProviders().find(key);
    return d && d->auditOmitsTransactions;
  };
  return facts;
}
