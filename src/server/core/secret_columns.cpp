/*
 * Decides by table and column name which values are secret, and strips them from rows in both
 * directions. withoutSecrets blanks them in a row, and dropNullSecrets takes such nulls out again.
 * Both ask isSecret, so a column added to its checks is covered both ways. A secret setting is
 * matched by its row's key name instead.
 */
#include "server/core/secret_columns.h"

#include <sqlite3.h>

#include "core/json/json.h"

namespace {

// kSettingsKeep spells this name again, so change both together, or the SQL filter and
// withoutSecrets would hide different rows.
constexpr const char* kSettingsPasswordKey = "settings_password";
// Null key names are kept: they are no secret setting.
constexpr const char* kSettingsKeep = "key_name IS NOT 'settings_password'";

bool secretToken(const char* table, const char* column) {
  if (sqlite3_stricmp(column, "smartpay_token") == 0 || sqlite3_stricmp(column, "firebase_token") == 0)
    return true;
  return sqlite3_stricmp(column, "cookie_key") == 0 &&
         (sqlite3_stricmp(table, "s_employee") == 0 || sqlite3_stricmp(table, "t_workplace") == 0 ||
          sqlite3_stricmp(table, "s_automated_point") == 0);
}

bool secretHash(const char* table, const char* column) {
  if (sqlite3_stricmp(table, "s_employee") == 0 || sqlite3_stricmp(table, "t_workplace") == 0)
    return sqlite3_stricmp(column, "password") == 0;
  if (sqlite3_stricmp(table, "s_automated_point") != 0) return false;
  // Compares only the first three letters, so for s_automated_point "pwd", "PWD2" and "pwd_x" all
  // count.
  return sqlite3_stricmp(column, "password") == 0 || sqlite3_strnicmp(column, "pwd", 3) == 0;
}

}  // namespace

namespace SecretColumns {

bool isSecret(const char* table, const char* column) {
  if (!table || !column) return false;
  return secretToken(table, column) || secretHash(table, column);
}

bool isSecretSetting(const QString& keyName) {
  return keyName == QLatin1String(kSettingsPasswordKey);
}

const std::vector<SecretRows>& secretRows() {
  static const std::vector<SecretRows> rows = {{"c_base_config", kSettingsKeep}};
  return rows;
}

Row withoutSecrets(const QString& table, Row row) {
  if (!row.is_object()) return row;
  const QByteArray name = table.toUtf8();
  for (auto it = row.begin(); it != row.end(); ++it) {
    if (isSecret(name.constData(), it.key().c_str())) *it = nullptr;
  }
  if (table.compare(QLatin1String("c_base_config"), Qt::CaseInsensitive) == 0 && row.contains("key_value") &&
      isSecretSetting(json::text(row, "key_name"))) {
    row["key_value"] = nullptr;
  }
  return row;
}

void dropNullSecrets(const QString& table, Row& row) {
  if (!row.is_object()) return;
  const QByteArray name = table.toUtf8();
  for (auto it = row.begin(); it != row.end();) {
    if (it->is_null() && isSecret(name.constData(), it.key().c_str())) {
      // erase returns the entry after the removed one, so only the other branch advances. A secret
      // with a value stays in the row.
      it = row.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace SecretColumns
