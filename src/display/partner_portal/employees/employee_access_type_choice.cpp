/*
 * Keeps the access types on offer and the chosen one, which is held as a value of its own and
 * matched by id. The choice can therefore be set before the list arrives; setTypes then keeps it
 * if its id is listed and otherwise takes the first type, or the placeholder when the list is
 * empty.
 */
#include "display/partner_portal/employees/employee_access_type_choice.h"

#include <algorithm>

#include "core/l10n/app_localizations.h"

QStringList PartnerEmployeeAccessTypeChoice::names() const {
  QStringList names;
  names.reserve(static_cast<qsizetype>(types_.size()));
  for (const PartnerAccessType& type : types_) names << type.name;
  return names;
}

int PartnerEmployeeAccessTypeChoice::chosenIndex() const {
  for (size_t i = 0; i < types_.size(); ++i) {
    if (types_[i].id == chosen_.id) return static_cast<int>(i);
  }
  // Possible after setChosen, which does not check its type against the list.
  return -1;
}

QString PartnerEmployeeAccessTypeChoice::error() const {
  if (!touched_ || hasTypes()) return {};
  return AppLocalizations::instance().text(u"partnerPortalEmployeeNeedsAccessType");
}

void PartnerEmployeeAccessTypeChoice::setTypes(std::vector<PartnerAccessType> types) {
  types_ = std::move(types);
  const bool listed = std::any_of(types_.begin(), types_.end(),
                                  [this](const PartnerAccessType& type) { return type.id == chosen_.id; });
  if (!listed) chosen_ = types_.empty() ? placeholder() : types_.front();
  Q_EMIT changed();
}

void PartnerEmployeeAccessTypeChoice::setChosen(PartnerAccessType type) {
  chosen_ = std::move(type);
  Q_EMIT changed();
}

void PartnerEmployeeAccessTypeChoice::choose(int index) {
  if (index < 0 || index >= static_cast<int>(types_.size())) return;
  const PartnerAccessType& type = types_[static_cast<size_t>(index)];
  // The name counts too: a choice kept by setTypes may bear another name than the listed type with
  // its id, and choosing that type then takes the listed name.
  if (type.id == chosen_.id && type.name == chosen_.name) return;
  chosen_ = type;
  Q_EMIT changed();
}

void PartnerEmployeeAccessTypeChoice::touch() {
  if (touched_) return;
  touched_ = true;
  Q_EMIT changed();
}
