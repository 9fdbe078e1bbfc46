/*
 * Checks that repeated lookups give the same exchange container and that the export repository
 * found on its own is the one inside it.
 */
#include <gtest/gtest.h>

#include "app/registry/service_registry.h"
#include "data/repositories/inventory_exchange_container.h"
#include "data/repositories/inventory_export_repository.h"
#include "support/signed_in_terminal.h"

namespace {

using ExchangeServicesWiringTest = SignedInTerminal;

// Every screen of the run reaches the one exchange container and its export.
TEST_F(ExchangeServicesWiringTest, OneContainerServesTheRun) {
  const std::shared_ptr<InventoryExchangeContainer> first = sl<InventoryExchangeContainer>();
  ASSERT_TRUE(first);
  EXPECT_EQ(sl<InventoryExchangeContainer>(), first);
  ASSERT_TRUE(first->exportRepository);
  EXPECT_EQ(sl<InventoryExportRepository>(), first->exportRepository);
  // The import template is optional, so its path is compared only when the spec has one.
  if (first->spec.importTemplate) {
    EXPECT_EQ(first->spec.importTemplate->path(), InventoryExchangeSpec::kTemplatePath);
  }
}

}  // namespace
