/*
 * Keeps provider descriptions sorted by the numeric value of their id, with at most one per id,
 * and looks them up by id or stored name.
 */
#include "hardware/terminal/provider_description.h"

#include <algorithm>

// A machine-specific kind is decided by its own flag alone, and `any` ignores all three.
bool PaymentProviderDescription::runsOn(ProviderMachine machine, bool sunmi, bool pax, bool valor) {
  switch (machine) {
    case ProviderMachine::any: return true;
    case ProviderMachine::sunmi: return sunmi;
    case ProviderMachine::pax: return pax;
    case ProviderMachine::valor: return valor;
  }
  return true;
}

void PaymentProviderCatalogue::add(PaymentProviderDescription description) {
  // Kept in the stored order, whatever order the providers register in: the
  // settings offer them so.
  const auto place = std::find_if(descriptions_.begin(), descriptions_.end(), [&](const auto& d) {
    // Finds the first entry whose id is not smaller. With ids 2 and 5 stored, adding 3 stops at 5
    // and is inserted before it, while adding 5 stops at the same entry and replaces it.
    return static_cast<int>(d.id) >= static_cast<int>(description.id);
  });
  // The end check must come first, since `place` cannot be dereferenced there.
  if (place != descriptions_.end() && place->id == description.id) {
    *place = std::move(description);
    return;
  }
  descriptions_.insert(place, std::move(description));
}

// The pointer refers into the vector, so a later add() on the same catalogue can invalidate it.
const PaymentProviderDescription* PaymentProviderCatalogue::find(AppTerminalTypeProvider id) const {
  for (const PaymentProviderDescription& d : descriptions_) {
    if (d.id == id) return &d;
  }
  return nullptr;
}

const PaymentProviderDescription* PaymentProviderCatalogue::find(const QString& key) const {
  for (const PaymentProviderDescription& d : descriptions_) {
    if (d.key() == key) return &d;
  }
  return nullptr;
}
