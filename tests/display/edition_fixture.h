#pragma once

#include "app/gui/edition_registration.h"

// The description the shell registers for `id`, for tests that go through
// the editions by their stored value.
inline const Edition& editionFor(AppInterface id) {
  static const EditionCatalog catalog = [] {
    EditionCatalog c;
    registerEditions(c);
    return c;
  }();
  return catalog.of(id);
}
