#pragma once

#include <QString>

#include <functional>

// What the payment flow asks of a device's provider, by the provider's
// stored name. The shell answers from the providers' descriptions; an
// absent answer is no.
struct TerminalProviderFacts {
  // A tip change or a void on the terminal is refused once the shift or the
  // batch has closed.
  std::function<bool(const QString& provider)> refusedAfterClose;
  // The audit of its batch close leaves out the transaction list, which the
  // request log keeps.
  std::function<bool(const QString& provider)> auditOmitsTransactions;

  static bool holds(const std::function<bool(const QString&)>& fact, const QString& provider) {
    return fact && fact(provider);
  }
};
