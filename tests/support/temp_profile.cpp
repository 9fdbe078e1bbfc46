#include "support/temp_profile.h"

#include <QDir>

#include "app/state/employee_session.h"
#include "app/state/work_loop.h"
#include "core/clock.h"
#include "core/paths.h"
#include "core/storage/preference_store.h"
#include "core/utils/old_utils.h"
#include "data/db/local_db.h"
#include "data/db/server_pinger.h"
#include "data/db/shared_db.h"

void TempProfile::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  QDir().mkpath(documentsDir());
  QDir().mkpath(appDataDir());
  Paths::setDocumentsDirOverride(documentsDir());
  Paths::setAppDataDirOverride(appDataDir());
  LocalDB::instance().closeForTests();
  OldUtils::resetUniqueIdForTests();
  PreferenceStore::instance().open(PreferenceStore::defaultPath());
  SharedDB::instance().resetForTests();
}

void TempProfile::TearDown() {
  // A start-up run by the test leaves the employee's work loop listening.
  EmployeeSession::setListeners(EmployeeSession::Listeners());
  WorkLoop::instance().resetForTests();
  // A sign-in run by the test leaves the pinger reading the server: its next
  // reading would start when the test's clock goes, after the test.
  ServerPinger::instance().resetForTests();
  SharedDB::instance().resetForTests();
  LocalDB::instance().closeForTests();
  PreferenceStore::instance().closeForTests();
  OldUtils::resetUniqueIdForTests();
  Clock::install(nullptr);
  Paths::clearOverrides();
}

QString TempProfile::documentsDir() const { return dir_.path() + QStringLiteral("/Documents"); }

QString TempProfile::appDataDir() const { return dir_.path() + QStringLiteral("/AppData"); }

QString TempProfile::path(const QString& relative) const { return dir_.path() + QLatin1Char('/') + relative; }

void TempProfile::restart() {
  LocalDB::instance().closeForTests();
  SharedDB::instance().resetForTests();
  OldUtils::resetUniqueIdForTests();
  PreferenceStore::instance().open(PreferenceStore::defaultPath());
}
