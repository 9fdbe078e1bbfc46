/*
 * Looks up without inserting; the fallback works even before anything is registered.
 */
#include "core/layout/edition/edition_catalog.h"

const Edition& EditionCatalog::of(AppInterface id) const {
  const auto found = editions_.find(id);
  return found == editions_.end() ? mainEdition() : found->second;
}
