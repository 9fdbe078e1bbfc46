#pragma once

#include "core/layout/edition/edition_catalog.h"

// The Tovel edition: the Vantor layout and its employee menu.
const Edition& tovelEdition();
void registerTovelEdition(EditionCatalog& catalog);
