#pragma once

#include "core/layout/edition/quenda/quenda_edition.h"
#include "core/layout/edition/tovel/tovel_edition.h"
#include "core/layout/edition/velmar/velmar_edition.h"
#include "core/layout/edition/yorv/yorv_edition.h"

// The description of `id`, for tests that go through the editions by their
// stored value. Registered here as the shell does, without linking the
// shell (the benchmarks share these fixtures).
inline const Edition& editionFor(AppInterface id) {
  static const EditionCatalog catalog = [] {
    EditionCatalog c;
    registerVelmarEdition(c);
    registerQuendaEdition(c);
    registerTovelEdition(c);
    registerYorvEdition(c);
    return c;
  }();
  return catalog.of(id);
}
