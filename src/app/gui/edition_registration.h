#pragma once

#include "core/layout/edition/edition_catalog.h"

// Adds every edition's description; one line per edition.
void registerEditions(EditionCatalog& catalog);
