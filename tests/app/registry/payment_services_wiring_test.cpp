#include <gtest/gtest.h>

#include <set>

#include "app/registry/service_registry.h"
#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/terminal_source.h"
#include "support/signed_in_terminal.h"

namespace {

using PaymentServicesWiringTest = SignedInTerminal;

// A provider whose description makes requests but that the shell left
// without a factory would answer "terminal is inaccessible" at the till.
TEST_F(PaymentServicesWiringTest, EveryProviderThatMakesRequestsGetsItsFactory) {
  const std::shared_ptr<TerminalProviders> providers = sl<TerminalProviders>();
  ASSERT_TRUE(providers);
  std::set<AppTerminalTypeProvider> made;
  for (const PaymentProviderDescription& d : paymentProviders().all()) {
    if (d.makeSource) made.insert(d.id);
  }
  std::set<AppTerminalTypeProvider> wired;
  for (const auto& [id, factory] : providers->sources) {
    EXPECT_TRUE(factory);
    wired.insert(id);
  }
  EXPECT_EQ(wired, made);
  // The network terminals and the gateway providers are among them.
  for (AppTerminalTypeProvider id : {AppTerminalTypeProvider::kaspi, AppTerminalTypeProvider::halykHttp,
                                     AppTerminalTypeProvider::netevia, AppTerminalTypeProvider::halykQr}) {
    EXPECT_EQ(wired.count(id), 1u) << providerKey(id).toStdString();
  }
}

}  // namespace
