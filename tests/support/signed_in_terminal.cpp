/*
 * Prepares a terminal that counts as signed in purely through stored preferences, with sales point
 * 7 and workplace 12. Setup goes from the temporary profile to services, preferences and
 * databases, then creates the few tables listed here instead of the full schema. The helpers block
 * on the asynchronous database calls through `run()`, so a test can use their results directly.
 */
#include "support/signed_in_terminal.h"

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "core/storage/preference_store.h"
#include "data/db/shared_db.h"

// Shared by all cases of the program and not reset, so ids keep rising; a test should not expect
// its first setting to have id 1.
int SignedInTerminal::nextSettingId = 1;

namespace {

// Plain CREATE TABLE statements without IF NOT EXISTS, so they need a database that lacks these
// tables. "desc" is quoted because it is an SQL keyword.
const char* kTables[] = {
    "CREATE TABLE c_base_config (id TEXT PRIMARY KEY, key_name TEXT, key_value TEXT, ap_id TEXT, wp_id TEXT, "
    "dtedit TEXT, input_type TEXT, name TEXT, mark_deleted TEXT)",
    "CREATE TABLE z_logs (id TEXT PRIMARY KEY, \"desc\" TEXT, ip TEXT, userid TEXT, usertype TEXT, idlink "
    "TEXT, "
    "mark_deleted TEXT, date TEXT)",
    "CREATE TABLE api_request (id TEXT PRIMARY KEY, ip_address TEXT, method TEXT, uri TEXT, api_name TEXT, "
    "function TEXT, request TEXT, response TEXT, status TEXT, ap_id TEXT, order_id TEXT, create_dt TEXT, "
    "idlink TEXT, content_type TEXT)",
    "CREATE TABLE s_addresses (id TEXT PRIMARY KEY, table_name TEXT, table_row_id TEXT, name TEXT, city "
    "TEXT, "
    "postal_zip_code TEXT, state TEXT, unit TEXT, building TEXT, floor TEXT, country TEXT, full_address "
    "TEXT, "
    "street TEXT, entry_code TEXT, dtedit TEXT, mark_deleted TEXT)",
};

}  // namespace

void SignedInTerminal::SetUp() {
  TempProfile::SetUp();
  ServiceRegistry::instance().resetForTests();
  registerServices();
  PreferenceStore& prefs = PreferenceStore::instance();
  prefs.set("token", "tkn");
  prefs.set("login", "bistro");
  prefs.set("apid", "7");
  prefs.set("wpid", "12");
  run(SharedDB::instance().init());
  run(LocalDB::instance().init(QStringLiteral("bistro")));
  for (const char* sql : kTables) run(LocalDB::instance().rawUpdate(QString::fromLatin1(sql)));
}

void SignedInTerminal::TearDown() {
  // Services are dropped while the profile they were registered under still exists.
  ServiceRegistry::instance().resetForTests();
  TempProfile::TearDown();
}

void SignedInTerminal::setPreference(const QString& key, const QString& value) {
  run(SharedDB::instance().write(key, value));
}

void SignedInTerminal::removePreference(const QString& key) {
  run(SharedDB::instance().remove(key));
}

// Inserts into the local table only, as a text row that is not marked deleted.
void SignedInTerminal::addSetting(const QString& key, const QString& value, const QString& apId,
                                  const QString& wpId) {
  Row row = Json::object();
  row["id"] = std::to_string(nextSettingId++);
  row["key_name"] = json::utf8(key);
  row["key_value"] = json::utf8(value);
  row["ap_id"] = json::utf8(apId);
  row["wp_id"] = json::utf8(wpId);
  row["dtedit"] = "2026-01-01 10:00:00";
  row["input_type"] = "text";
  row["name"] = json::utf8(key);
  row["mark_deleted"] = "0";
  run(LocalDB::instance().insert(QStringLiteral("c_base_config"), row));
}

Rows SignedInTerminal::rows(const QString& table) {
  // The table name becomes part of the SQL text, since a bound parameter cannot stand for an
  // identifier.
  return run(LocalDB::instance().rawQuery(QStringLiteral("SELECT * FROM ") + table));
}

// Counts rows marked deleted too, because `rows()` does not filter.
int SignedInTerminal::count(const QString& table) {
  return static_cast<int>(rows(table).size());
}
