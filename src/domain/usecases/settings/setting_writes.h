#pragma once

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json_fwd.h"

class DBRepository;
class SettingsRepositoryDeprecated;
class TableRows;

// Creates or updates the setting of one scope on the back office; the row
// comes home with the next pull of `c_base_config`.
class ScopedSettingWrite {
 public:
  ScopedSettingWrite(std::shared_ptr<SettingsRepositoryDeprecated> settings, std::shared_ptr<DBRepository> repository);

  // For this terminal's sales point and workplace.
  QCoro::Task<> handle(QString key, QString value);
  // An absent id is this terminal's ("apid", "wpid"); without either the
  // call does nothing. The scope's row is updated (and revived when it was
  // deleted) or created. Failures of the read and of the update reach the
  // caller, and so does a key or id that cannot be used in the back office's
  // condition.
  QCoro::Task<> handle(QString key, QString value, std::optional<QString> apid, std::optional<QString> wpid);

 private:
  std::shared_ptr<SettingsRepositoryDeprecated> settings_;
  std::shared_ptr<DBRepository> repository_;
  std::shared_ptr<const TableRows> rows_;
};

// Updates one setting row on the back office by its id.
class SettingRowChange {
 public:
  explicit SettingRowChange(std::shared_ptr<DBRepository> repository);

  // `columns` (its "key_name" and "key_value") with "mark_deleted" "0" and
  // "dtedit" "now()" set over whatever it held. Failures reach the caller.
  QCoro::Task<> handle(Json columns, QString id);

 private:
  std::shared_ptr<const TableRows> rows_;
};
