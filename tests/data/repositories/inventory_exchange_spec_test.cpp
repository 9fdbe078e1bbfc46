#include <gtest/gtest.h>

#include "data/repositories/inventory_exchange_container.h"

namespace {

// The import template is offered only from an https host the venue set;
// there is no built-in host.
TEST(InventoryExchangeSpec, TheTemplateLivesAtItsPathOnTheSetHost) {
  struct Case {
    const char* host;
    const char* address;  // nullptr: no template
  };
  const Case cases[] = {
      {"https://files.velmar.test", "https://files.velmar.test/templates/import-template.xlsx"},
      {" https://files.velmar.test:8443/ ", "https://files.velmar.test:8443/templates/import-template.xlsx"},
      {"", nullptr},
      {"http://files.velmar.test", nullptr},
      {"files.velmar.test", nullptr},
      {"https://files.velmar.test/other/place", nullptr},
      {"https://files.velmar.test?next=evil", nullptr},
      {"https://user:secret@files.velmar.test", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<QUrl> address = InventoryExchangeSpec::templateOn(QString::fromUtf8(c.host));
    if (!c.address) {
      EXPECT_FALSE(address.has_value()) << c.host;
      continue;
    }
    ASSERT_TRUE(address.has_value()) << c.host;
    EXPECT_EQ(address->toString(), QString::fromUtf8(c.address)) << c.host;
  }
}

}  // namespace
