/*
 * Carries out changes to the preference store and words the error for a stored value of the wrong
 * type. The coroutines call the store directly and await nothing, so a change has reached the file
 * before their task completes, and a failed write surfaces as the store's exception through the
 * task.
 */
#include "core/storage/typed_entry.h"

QString SharedPreferencesStorage::jsonTypeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string: return QStringLiteral("String");
    case Json::value_t::boolean: return QStringLiteral("bool");
    // A parsed non-negative integer is held as unsigned and a negative one as signed, so both must
    // map to "int".
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return QStringLiteral("int");
    case Json::value_t::number_float: return QStringLiteral("double");
    case Json::value_t::array: return QStringLiteral("List<Object?>");
    case Json::value_t::object: return QStringLiteral("Map<String, Object?>");
    default: return QStringLiteral("Null");
  }
}

void SharedPreferencesStorage::invalidType(const QString& key, const char* expected, const Json& value) {
  const QString message = QStringLiteral("Read value by key \"") + key +
                          QStringLiteral("\" has invalid type, expected \"") + QLatin1String(expected) +
                          QStringLiteral("\", received \"") + jsonTypeName(value) + QStringLiteral("\"");
  throw std::runtime_error(message.toStdString());
}

QCoro::Task<> SharedPreferencesStorage::write(QString key, QString value) {
  store_->set(key, json::utf8(value));
  co_return;
}

QCoro::Task<> SharedPreferencesStorage::remove(QString key) {
  store_->remove(key);
  co_return;
}

QCoro::Task<> SharedPreferencesStorage::reloadCache() {
  store_->reload();
  co_return;
}
