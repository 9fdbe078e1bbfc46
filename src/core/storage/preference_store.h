#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "core/json/json.h"

// The device's persistent preference store: one JSON object of typed values
// in a file of the application's data folder, readable only by its owner.
// Every change replaces the whole file atomically, so a crash mid-write
// leaves either the old or the new store, never a torn one.
class PreferenceStore {
 public:
  // The process-wide store. It is not backed by a file until open().
  static PreferenceStore& instance();

  // Opens (and loads) the store at `path`; a missing file is an empty store.
  // An unreadable, corrupt or absurdly nested file is kept aside as
  // "<path>.corrupt" (with a warning in the log) and the store starts empty,
  // so one bad write can never stop the terminal.
  void open(const QString& path);
  // Default location: <app data>/preferences.json.
  static QString defaultPath();
  bool isOpen() const { return !path_.isEmpty(); }
  const QString& path() const { return path_; }

  std::optional<Json> value(const QString& key) const;
  // Text form of the value ("" when absent).
  QString text(const QString& key) const;
  QStringList keys() const;
  const Json& all() const { return values_; }

  // Each change is written to disk before it returns; throws a
  // std::runtime_error when the file cannot be written.
  void set(const QString& key, const Json& value);
  void remove(const QString& key);
  void clear();
  // Re-reads the file, picking up changes of another writer.
  void reload();
  // Forgets the file and every value (tests).
  void closeForTests();

 private:
  void load();
  void setAside() const;
  void save() const;

  QString path_;
  Json values_ = Json::object();
};
