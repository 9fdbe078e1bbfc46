#include "app/gui/edition_registration.h"

#include "core/layout/edition/quenda/quenda_edition.h"
#include "core/layout/edition/tovel/tovel_edition.h"
#include "core/layout/edition/velmar/velmar_edition.h"
#include "core/layout/edition/yorv/yorv_edition.h"

void registerEditions(EditionCatalog& catalog) {
  registerVelmarEdition(catalog);
  registerQuendaEdition(catalog);
  registerTovelEdition(catalog);
  registerYorvEdition(catalog);
}
