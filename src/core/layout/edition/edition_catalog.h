#pragma once

#include <map>

#include "core/layout/edition/edition.h"

// The editions the shell registered, by their stored value. Each edition
// adds itself from its own folder (`registerVelmarEdition` and the rest).
class EditionCatalog {
 public:
  void add(const Edition& edition) { editions_.insert_or_assign(edition.id, edition); }
  // The registered description of `id`; the main edition when none is.
  // The reference lives as long as the catalog.
  const Edition& of(AppInterface id) const;

 private:
  std::map<AppInterface, Edition> editions_;
};
