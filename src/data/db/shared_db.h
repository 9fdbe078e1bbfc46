#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

class PreferenceStore;

// The device's string key/value store ("token", "login", "accid", "apid",
// "wpid", "host", "port", "is_server_on", ...). Reads answer from an
// in-memory copy and never wait; writes go through to the preference store.
class SharedDB {
 public:
  static SharedDB& instance();

  // Opens the platform store (its default file unless one is open already)
  // and copies every key into the cache as text.
  QCoro::Task<> init();

  std::optional<QString> read(const QString& key) const;
  // Every key held, in alphabetical order.
  QStringList keys() const;
  // A missing value changes nothing; the value already cached is not written again.
  QCoro::Task<> write(QString key, std::optional<QString> value);
  QCoro::Task<> remove(QString key);
  QCoro::Task<> deleteAll();

  // The one list-valued entry, "dravon_buttons", kept only in the platform store.
  QCoro::Task<> writeStringList(QStringList values);
  std::optional<QStringList> readStringList() const;

  // Forgets the cache and the store handle, as a restart does (tests).
  void resetForTests();

 private:
  SharedDB() = default;
  void makeEqual();

  PreferenceStore* store_ = nullptr;
  QHash<QString, QString> cache_;
};
