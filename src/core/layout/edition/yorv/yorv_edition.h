#pragma once

#include "core/layout/edition/edition_catalog.h"

// The Yorv edition: the Dravon layout, its home launcher and register.
const Edition& yorvEdition();
void registerYorvEdition(EditionCatalog& catalog);
