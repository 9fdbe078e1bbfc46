#pragma once

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class DBRepository;
class SettingsRepositoryDeprecated;

// Creates or updates the setting of one scope on the back office; the row
// comes home with the next pull of `c_base_config`.
class CreateRemoteSetting {
 public:
  CreateRemoteSetting(std::shared_ptr<SettingsRepositoryDeprecated> settings, std::shared_ptr<DBRepository> repository);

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
};
