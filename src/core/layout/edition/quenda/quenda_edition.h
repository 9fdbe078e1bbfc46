#pragma once

#include "core/layout/edition/edition_catalog.h"

// The second edition: its own layouts, dark, the tables after the PIN and no
// clock-time screen.
const Edition& quendaEdition();
void registerQuendaEdition(EditionCatalog& catalog);
