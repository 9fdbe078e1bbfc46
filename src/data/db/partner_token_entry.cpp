/*
 * Reads and writes one preference entry under a shared key: reads go through a TypedEntry that
 * reloads the store, while writes go through SharedDB.
 */
#include "data/db/partner_token_entry.h"

#include "core/storage/typed_entry.h"
#include "data/db/shared_db.h"

const QString& PartnerTokenEntry::key() {
  static const QString name = QStringLiteral("authentication.partner.token");
  return name;
}

QCoro::Task<std::optional<QString>> PartnerTokenEntry::readReloaded() const {
  TypedEntry<QString> entry(SharedPreferencesStorage(PreferenceStore::instance()), key());
  co_return co_await entry.readReloaded();
}

QCoro::Task<> PartnerTokenEntry::write(QString token) const {
  co_await SharedDB::instance().write(key(), std::move(token));
}
