#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/c_base_config.h"

class GetLocalSettings;

// One key read at the three levels a workplace answers to: its own row, the
// row of its sales point and workplace pair, and the account-wide row (sales
// point "0", workplace "0"). Each level may be missing.
struct LayeredSetting {
  std::optional<CBaseConfig> workplace;
  std::optional<CBaseConfig> salesPointAndWorkplace;
  std::optional<CBaseConfig> account;

  // The value of the first level whose row holds a non-empty one.
  std::optional<QString> firstValue() const;

  static QCoro::Task<LayeredSetting> read(GetLocalSettings& settings, QString key, QString apid, QString wpid);
};

// The code-push switch: the workplace and pair levels decide when one of
// them holds something other than "0" (the workplace's "1", or without a
// workplace row the pair's "1"); otherwise only an account-wide "1" turns
// the check on.
bool codePushSwitchOn(const LayeredSetting& setting);
