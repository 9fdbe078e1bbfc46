#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/c_base_config.h"
#include "data/models/s_automated_point.h"

class LocalSettingsRepository;

// Reads settings rows of one scope from the local copy of `c_base_config`.
// Combining the workplace, sales-point and account rows of a key is the
// settings store's job, not this one's.
class GetLocalSettings {
 public:
  explicit GetLocalSettings(std::shared_ptr<LocalSettingsRepository> repository);

  // Every row, deleted ones included.
  QCoro::Task<CBaseConfigs> handle();
  // The value of this workplace's first row of `key`, or "" when there is none.
  QCoro::Task<QString> getSettingByName(QString key);
  QCoro::Task<std::optional<CBaseConfig>> getSettingByNameConfig(QString key, std::optional<QString> wpId = {});
  // The first row of the sales point, whatever its workplace.
  QCoro::Task<std::optional<CBaseConfig>> getSettingByNameConfigWithoutWpId(QString key,
                                                                            std::optional<QString> apid = {});
  // The first row of exactly that pair ("0", "0" reads the account level).
  QCoro::Task<std::optional<CBaseConfig>> getSettingByApidAndNameConfig(QString wpId, QString key, QString apid);
  // The values of every live "interface.customer_screen" row, or `fallback`.
  QCoro::Task<QStringList> getAllLocalSettingsByName(QStringList fallback);
  // The first stored sales point (this terminal keeps its own), or none.
  QCoro::Task<std::optional<SAutomatedPoint>> getAP();

 private:
  std::shared_ptr<LocalSettingsRepository> repository_;
};
