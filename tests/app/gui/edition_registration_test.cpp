/*
 * Checks that registration gives each of four editions its own description, that a missing one
 * falls back to the main edition, and that the interface state follows the edition set.
 */
#include <gtest/gtest.h>

#include "app/gui/edition_registration.h"
#include "app/gui/interface_state.h"

namespace {

// The names in the first test are matched to this list by index, so the two must keep the same
// order.
constexpr AppInterface kEditions[] = {AppInterface::velmarpos, AppInterface::quenda, AppInterface::tovel,
                                      AppInterface::yorv};

TEST(EditionRegistrationTest, EveryEditionHasItsOwnDescription) {
  EditionCatalog catalog;
  registerEditions(catalog);
  for (AppInterface id : kEditions) {
    SCOPED_TRACE(static_cast<int>(id));
    EXPECT_EQ(catalog.of(id).id, id);
  }
  const char* names[] = {"velmarpos", "quenda", "tovel", "yorv"};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(catalog.of(kEditions[i]).name, names[i]);
}

TEST(EditionRegistrationTest, AnEditionNotRegisteredTakesTheMainOne) {
  const EditionCatalog empty;
  // Compares addresses: the fallback is the shared main description itself, not a copy.
  EXPECT_EQ(&empty.of(AppInterface::yorv), &mainEdition());
  EXPECT_EQ(mainEdition().id, AppInterface::velmarpos);
}

TEST(EditionRegistrationTest, TheInterfaceStateDescribesTheShownEdition) {
  InterfaceState& state = InterfaceState::instance();
  // The state is one object for the whole process, so an edition set elsewhere is cleared first.
  state.resetForTests();
  for (AppInterface id : kEditions) {
    state.setEdition(id);
    EXPECT_EQ(state.description().id, id);
  }
  state.resetForTests();
  EXPECT_EQ(state.description().id, AppInterface::velmarpos);
}

}  // namespace
