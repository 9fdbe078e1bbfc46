#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "data/db/local_db.h"
#include "support/temp_profile.h"

// A terminal signed in to account "bistro" (sales point 7, workplace 12,
// a token stored) with its local database open and the tables the error
// log and the setting holders read: c_base_config, z_logs, api_request and
// s_addresses. The service registry holds the registered services.
class SignedInTerminal : public TempProfile {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes preferences and refreshes the preference cache.
  void setPreference(const QString& key, const QString& value);
  void removePreference(const QString& key);

  // One c_base_config row (mark_deleted "0").
  void addSetting(const QString& key, const QString& value, const QString& apId = QStringLiteral("7"),
                  const QString& wpId = QStringLiteral("12"));
  Rows rows(const QString& table);
  int count(const QString& table);

  static int nextSettingId;
};
