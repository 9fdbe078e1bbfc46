#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "support/temp_profile.h"

class GetLocalZLogs;

// A fresh device whose local database holds an empty `z_logs` table, in a
// real SQLite file.
class ZLogsFixture : public TempProfile {
 protected:
  void SetUp() override;

  // Stores one error-log row as the error log writes it.
  void addLog(const QString& id, const std::optional<QString>& date, const QString& idlink,
              const QString& desc = QStringLiteral("{}"));
  void dropTable();
  std::shared_ptr<GetLocalZLogs> getLocalZLogs() const;
};
