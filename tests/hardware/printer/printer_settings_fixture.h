/*
 * Gives printer tests a terminal whose local settings sit in a real database table that the tests
 * fill row by row. SetUp opens the local database and creates the table, then writes the
 * terminal's identity to the preferences and starts the shared database. Rows added by setting are
 * what the use case in settings reads, through its repository and local source.
 */
#pragma once

#include "core/storage/preference_store.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/repositories/local_settings_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "support/registered_terminal.h"
#include "support/temp_profile.h"

// Readable failures: one text line per printed line.
inline std::string shown(const QStringList& lines) {
  // The bars make leading and trailing spaces visible, and an empty line shows as ||.
  std::string text;
  for (const QString& line : lines) text += "|" + line.toStdString() + "|\n";
  return text;
}

// A terminal of sales point 1, workplace 1, with a real local settings table.
class PrinterSettingsFixture : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    ExceptionUtils::setSink(log);
    run(LocalDB::instance().init(QStringLiteral("bistro")));
    run(LocalDB::instance().rawUpdate(QStringLiteral(
        "CREATE TABLE c_base_config (id TEXT PRIMARY KEY, key_name TEXT, key_value TEXT, ap_id TEXT, "
        "wp_id TEXT, dtedit TEXT, input_type TEXT, name TEXT, mark_deleted TEXT)")));
    PreferenceStore::instance().set("apid", "1");
    PreferenceStore::instance().set("wpid", "1");
    SharedDB::instance().resetForTests();
    run(SharedDB::instance().init());
  }
  void TearDown() override {
    // The sink is static state that outlives the fixture, so it is taken away before the recorder
    // goes.
    ExceptionUtils::setSink(nullptr);
    TempProfile::TearDown();
  }

  // The id is the primary key, so two rows need different ids even if they share a key. Another wp
  // stores the row for a workplace other than this terminal's.
  void setting(const QString& id, const QString& key, const QString& value, const char* wp = "1",
               const char* deleted = "0") {
    Json row{{"id", json::utf8(id)},
             {"key_name", json::utf8(key)},
             {"key_value", json::utf8(value)},
             {"ap_id", "1"},
             {"wp_id", wp},
             {"dtedit", "2026-01-01 10:00:00"},
             {"input_type", "text"},
             {"name", json::utf8(key)},
             {"mark_deleted", deleted}};
    run(LocalDB::instance().insertManyBatch("c_base_config", Rows{row}));
  }

  std::shared_ptr<ReportRecorder> log = std::make_shared<ReportRecorder>();
  std::shared_ptr<GetLocalSettings> settings = std::make_shared<GetLocalSettings>(
      std::make_shared<LocalSettingsRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), nullptr));
};
