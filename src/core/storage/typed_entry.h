#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include <qcoro/qcorotask.h>

#include "core/json/json_fwd.h"
#include "core/storage/preference_store.h"

// Typed access to single keys of the device preference store. A read checks
// that the stored value has the expected type.
class SharedPreferencesStorage {
 public:
  explicit SharedPreferencesStorage(PreferenceStore& store = PreferenceStore::instance())
      : store_(&store) {}

  // The value under `key` as T (QString, bool, qint64, double or QStringList),
  // std::nullopt when absent; a value of another type throws
  // std::runtime_error: Read value by key "<key>" has invalid type,
  // expected "<T>", received "<stored type>".
  template <typename T>
  std::optional<T> read(const QString& key) const;

  QCoro::Task<> write(QString key, QString value);
  QCoro::Task<> remove(QString key);
  QCoro::Task<> reloadCache();

  PreferenceStore& store() const { return *store_; }

  static QString jsonTypeName(const Json& value);

 private:
  [[noreturn]] static void invalidType(const QString& key, const char* expected, const Json& value);
  PreferenceStore* store_;
};

template <typename T>
std::optional<T> SharedPreferencesStorage::read(const QString& key) const {
  auto value = store_->value(key);
  if (!value || value->is_null()) return std::nullopt;
  if constexpr (std::is_same_v<T, QString>) {
    if (!value->is_string()) invalidType(key, "String", *value);
    return QString::fromStdString(value->template get<std::string>());
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!value->is_boolean()) invalidType(key, "bool", *value);
    return value->template get<bool>();
  } else if constexpr (std::is_same_v<T, qint64>) {
    if (!value->is_number_integer()) invalidType(key, "int", *value);
    return value->template get<qint64>();
  } else if constexpr (std::is_same_v<T, double>) {
    if (!value->is_number_float()) invalidType(key, "double", *value);
    return value->template get<double>();
  } else if constexpr (std::is_same_v<T, QStringList>) {
    if (!value->is_array()) invalidType(key, "Iterable<String>", *value);
    QStringList list;
    for (const Json& item : *value) {
      if (!item.is_string()) invalidType(key, "Iterable<String>", *value);
      list << QString::fromStdString(item.template get<std::string>());
    }
    return list;
  } else {
    static_assert(sizeof(T) == 0, "unsupported preference type");
  }
}

// Read, write and reload of one key.
template <typename T>
class TypedEntry {
 public:
  TypedEntry(SharedPreferencesStorage storage, QString key) : storage_(storage), key_(std::move(key)) {}

  std::optional<T> read() const { return storage_.read<T>(key_); }
  QCoro::Task<> write(T value) { co_await storage_.write(key_, toText(value)); }
  QCoro::Task<> reloadCache() { co_await storage_.reloadCache(); }
  QCoro::Task<std::optional<T>> readReloaded() {
    co_await storage_.reloadCache();
    co_return read();
  }
  const QString& key() const { return key_; }

 private:
  static QString toText(const T& value) {
    if constexpr (std::is_same_v<T, QString>) return value;
    else return QVariant::fromValue(value).toString();
  }
  SharedPreferencesStorage storage_;
  QString key_;
};

// An entry seen through a codec: stored as S, used as T.
template <typename T, typename S>
class ConvertableEntry {
 public:
  ConvertableEntry(TypedEntry<S> entry, std::function<S(const T&)> encode, std::function<T(const S&)> decode)
      : entry_(std::move(entry)), encode_(std::move(encode)), decode_(std::move(decode)) {}

  std::optional<T> read() const {
    auto stored = entry_.read();
    if (!stored) return std::nullopt;
    return decode_(*stored);
  }
  QCoro::Task<> write(T value) { co_await entry_.write(encode_(value)); }
  QCoro::Task<std::optional<T>> readReloaded() {
    co_await entry_.reloadCache();
    co_return read();
  }

 private:
  TypedEntry<S> entry_;
  std::function<S(const T&)> encode_;
  std::function<T(const S&)> decode_;
};
