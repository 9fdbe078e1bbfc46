/*
 * Ties a location machine to the interface language for as long as a form needs it. The
 * constructor starts the first load and then passes language changes on as events, until `close`
 * cuts the connection.
 */
#include "domain/location/location_scope.h"

#include <QObject>

#include "core/l10n/app_localizations.h"
#include "domain/location/location_bloc.h"

QString LocationScope::interfaceLanguage() {
  const QString language = AppLocalizations::instance().language();
  return language.isEmpty() ? QStringLiteral("en") : language;
}

LocationScope::LocationScope(std::shared_ptr<LocationRepository> repository, qint64 countryId,
                             std::optional<qint64> regionId, std::optional<qint64> cityId)
    : bloc_(std::make_shared<LocationBloc>(interfaceLanguage(), countryId, regionId, cityId,
                                           std::move(repository))),
      listener_(std::make_unique<QObject>()) {
  bloc_->add(LocationEvent::reload());
  QObject::connect(&AppLocalizations::instance(), &AppLocalizations::tableChanged, listener_.get(),
                   [bloc = std::weak_ptr<LocationBloc>(bloc_), last = interfaceLanguage()]() mutable {
                     const QString language = interfaceLanguage();
                     // The signal can arrive without a change of language, so only a code other
                     // than the last one is forwarded.
                     if (language == last) return;
                     last = language;
                     // The weak pointer keeps this connection from prolonging the machine's life.
                     if (const auto machine = bloc.lock())
                       machine->add(LocationEvent::updateLocale(language));
                   });
}

LocationScope::~LocationScope() {
  close();
}

void LocationScope::close() {
  // Deleting the context object disconnects the signal first, so no language change reaches a
  // machine that is being closed.
  listener_.reset();
  if (bloc_) bloc_->close();
}
