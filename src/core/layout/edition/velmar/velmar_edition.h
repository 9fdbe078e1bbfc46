#pragma once

#include "core/layout/edition/edition_catalog.h"

// The main edition: its own layouts, the side drawer, the last work mode
// after the PIN.
const Edition& velmarEdition();
void registerVelmarEdition(EditionCatalog& catalog);
