/*
 * Decides whether a sales point form carries an address and turns sales point errors into
 * localized text.
 */
#include "data/repositories/sales_point_inventory_repository.h"

#include <QVariantMap>

#include "core/l10n/app_localizations.h"

bool SalesPointForm::hasAddress() const {
  // Only emptiness is tested: a single space in `floor` already counts as an address.
  for (const QString* part : {&floor, &unit, &street, &city, &state, &zipCode, &building, &entryCode}) {
    if (!part->isEmpty()) return true;
  }
  return false;
}

QString SAutomatedPointsNotFound::localize(const AppLocalizations& l10n) const {
  return l10n.text(u"salesPointNotFound");
}

// The base is initialised before `error_`, so the message is built while `error` still holds its
// text.
RemoteImageNotFoundException::RemoteImageNotFoundException(QString error)
    : BaseSAutomatedPointsException(
          QStringLiteral("Error adding image: %1. Please try again").arg(error).toStdString()),
      error_(std::move(error)) {}

QString RemoteImageNotFoundException::localize(const AppLocalizations& l10n) const {
  return l10n.format(u"errorAddingImage", QVariantMap{{QStringLiteral("error"), error_}});
}
