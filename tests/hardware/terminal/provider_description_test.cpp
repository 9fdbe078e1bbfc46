#include <gtest/gtest.h>

#include <set>

#include "hardware/terminal/provider_description.h"

namespace {

using ProviderId = AppTerminalTypeProvider;

// A provider left out of the registration list would be unknown to the
// settings, the receipts and the terminal alike: every stored provider but
// none is described, once, under its stored name.
TEST(PaymentProviderCatalogueTest, EveryStoredProviderIsDescribedOnceUnderItsStoredName) {
  const PaymentProviderCatalogue& catalogue = paymentProviders();
  std::set<QString> keys;
  for (int i = static_cast<int>(ProviderId::none) + 1; i <= static_cast<int>(ProviderId::virtualTerminal); ++i) {
    const auto id = static_cast<ProviderId>(i);
    SCOPED_TRACE(providerKey(id).toStdString());
    const PaymentProviderDescription* byId = catalogue.find(id);
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(catalogue.find(providerKey(id)), byId);
    EXPECT_TRUE(keys.insert(byId->key()).second);
  }
  EXPECT_EQ(catalogue.all().size(), keys.size());
  EXPECT_EQ(catalogue.find(ProviderId::none), nullptr);
  for (const char* unknown : {"none", "", "Kaspi", "no such provider"}) {
    SCOPED_TRACE(unknown);
    EXPECT_EQ(catalogue.find(QString::fromLatin1(unknown)), nullptr);
  }
}

// The settings offer the providers in the catalogue's order, which must be
// the stored order whatever order the providers register in; registering a
// provider again replaces its description.
TEST(PaymentProviderCatalogueTest, KeepsTheStoredOrderAndOneDescriptionPerProvider) {
  PaymentProviderCatalogue catalogue;
  for (ProviderId id : {ProviderId::virtualTerminal, ProviderId::kaspi, ProviderId::noDevice, ProviderId::halykHttp, ProviderId::kaspi}) {
    PaymentProviderDescription d;
    d.id = id;
    d.logName = providerKey(id) + QStringLiteral("-log");
    catalogue.add(std::move(d));
  }
  PaymentProviderDescription again;
  again.id = ProviderId::kaspi;
  again.logName = QStringLiteral("replaced");
  catalogue.add(std::move(again));
  std::vector<ProviderId> order;
  for (const PaymentProviderDescription& d : catalogue.all()) order.push_back(d.id);
  EXPECT_EQ(order, (std::vector<ProviderId>{ProviderId::noDevice, ProviderId::kaspi, ProviderId::halykHttp, ProviderId::virtualTerminal}));
  EXPECT_EQ(catalogue.find(ProviderId::kaspi)->logName, "replaced");
}

TEST(PaymentProviderCatalogueTest, AProviderRunsOnlyOnItsKindOfMachine) {
  const struct {
    ProviderMachine machine;
    bool sunmi, pax, valor;
    bool runs;
  } cases[] = {
      {ProviderMachine::any, false, false, false, true},  {ProviderMachine::sunmi, true, false, false, true},
      {ProviderMachine::sunmi, false, true, true, false}, {ProviderMachine::pax, false, true, false, true},
      {ProviderMachine::pax, true, false, true, false},   {ProviderMachine::valor, false, false, true, true},
      {ProviderMachine::valor, true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.machine));
    EXPECT_EQ(PaymentProviderDescription::runsOn(c.machine, c.sunmi, c.pax, c.valor), c.runs);
  }
}

}  // namespace
