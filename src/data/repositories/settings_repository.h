#pragma once

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/async/async_mutex.h"
#include "data/models/c_base_config.h"
#include "data/models/settings_dto.h"
#include "data/models/settings_level.h"
#include "data/sources/socket/mes_socket.h"

class SettingsDataSourceImpl;
class SharedDB;

// The rows the store publishes: every row it writes and every row another
// workplace announced on the socket channel.
class SettingsStream : public QObject {
  Q_OBJECT
 Q_SIGNALS:
  void published(const CBaseConfig& row);
};

// The rows of one key published after it was made. They arrive through a
// queued connection, so a writer's own handler has finished before its row
// comes back to it.
class SettingsKeyWatch : public QObject {
  Q_OBJECT
 public:
  SettingsKeyWatch(SettingsStream& stream, QString keyName);
  const QString& keyName() const { return keyName_; }

 Q_SIGNALS:
  void changed(const CBaseConfig& row);

 private:
  QString keyName_;
};

// One setting at a time, resolved workplace first, then sales point, then
// account. Writes go to the back office first; the answered row is then
// stored locally and published.
class SettingsRepository {
 public:
  virtual ~SettingsRepository() = default;

  // Missing ids are this device's ("apid", "wpid"), else "0".
  virtual QCoro::Task<std::optional<CBaseConfig>> getSettingByKeyName(QString keyName,
                                                                      std::optional<QString> apId = std::nullopt,
                                                                      std::optional<QString> wpId = std::nullopt) = 0;
  virtual QCoro::Task<CBaseConfig> getSettingById(QString id) = 0;
  // Revives the deleted row of the key at the DTO's ids, else creates one.
  virtual QCoro::Task<CBaseConfig> createSetting(CreateSettingsDto dto) = 0;
  virtual QCoro::Task<CBaseConfig> updateSettings(QString id, UpdateSettingsDto dto) = 0;
  // Moves the value of row `id` to `level` and answers the row holding it.
  virtual QCoro::Task<CBaseConfig> changeSettingsLevel(QString id, QString keyName, SettingsLevel level) = 0;
  virtual std::unique_ptr<SettingsKeyWatch> watch(QString keyName) = 0;
  // Whether a key stored nowhere gets a venue row holding its default when
  // it is first read. A client of the venue's server holds the default in
  // memory instead: the server takes a venue row only from an employee with
  // the settings right, and a default is nobody's choice.
  virtual bool storesMissingDefaults() const { return true; }
};

class SettingsRepositoryImpl : public QObject, public SettingsRepository {
  Q_OBJECT
 public:
  // `pullSettings` pulls `c_base_config` from the back office (it logs its
  // own failures).
  SettingsRepositoryImpl(std::shared_ptr<SettingsDataSourceImpl> source, SharedDB& preferences,
                         std::function<QCoro::Task<>()> pullSettings);
  ~SettingsRepositoryImpl() override;

  QCoro::Task<std::optional<CBaseConfig>> getSettingByKeyName(QString keyName, std::optional<QString> apId,
                                                              std::optional<QString> wpId) override;
  QCoro::Task<CBaseConfig> getSettingById(QString id) override;
  QCoro::Task<CBaseConfig> createSetting(CreateSettingsDto dto) override;
  QCoro::Task<CBaseConfig> updateSettings(QString id, UpdateSettingsDto dto) override;
  QCoro::Task<CBaseConfig> changeSettingsLevel(QString id, QString keyName, SettingsLevel level) override;
  std::unique_ptr<SettingsKeyWatch> watch(QString keyName) override;
  // False while "is_client_on" is "true".
  bool storesMissingDefaults() const override;

  SettingsStream& stream() { return stream_; }

  // A message of the socket channel; the messages are handled one after
  // another. One of this workplace, or without "c_base_config" in its list
  // of tables, is ignored.
  void onSocketMessage(const MesSocket& message);
  // The same, awaited (the message waits for those before it).
  QCoro::Task<> handleSocketMessage(MesSocket message);

 private:
  QCoro::Task<CBaseConfig> storeAndPublish(CBaseConfig row);
  QCoro::Task<CBaseConfig> writeLocally(CBaseConfig row);

  std::shared_ptr<SettingsDataSourceImpl> source_;
  SharedDB& preferences_;
  std::function<QCoro::Task<>()> pullSettings_;
  QString ownWorkplaceId_;
  SettingsStream stream_;
  AsyncMutex socketTurn_;
};
