#include "data/repositories/employee_inventory_repository.h"

#include "core/l10n/app_localizations.h"

QString UsernameTakenError::localize(const AppLocalizations& l10n) const { return l10n.text(u"usernameAlreadyTakem"); }

QString PincodeTakenError::localize(const AppLocalizations& l10n) const { return l10n.text(u"pincodeAlreadyTaken"); }
