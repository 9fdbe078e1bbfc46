/*
 * Puts the terminal's shared singletons into a known state, starts the simulated server and points
 * the preferences at it, then resets the singletons after the test. Preferences pass through
 * SharedDB, so nothing can be written before SetUp has initialised it. Signing in, opening the
 * local database and creating its schema are separate steps that a test adds as it needs them.
 */
#include "support/back_office_fixture.h"

#include "app/registry/app_settings.h"
#include "core/errors/exception_utils.h"
#include "core/status/bottom_status_bar_stream.h"
#include "core/utils/employee_utils.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/back_office_link.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/session_reset.h"
#include "domain/settings/customer_screen_utils.h"

void BackOfficeFixture::SetUp() {
  TempProfile::SetUp();
  clock = std::make_shared<FakeClock>();
  // Installed before the stores are opened, so setup code that asks Clock already gets the fake
  // time.
  Clock::install(clock);
  SharedDB::instance().resetForTests();
  run(SharedDB::instance().init());
  RemoteDB::resetForTests();
  BackOfficeLink::instance().resetForTests();
  SessionReset::instance().resetForTests();
  EmployeeUtils::instance().reset();
  BottomStatusBarStream::instance().resetForTests();
  BottomStatusBarStream::instance().open();
  // A failed start leaves SetUp here, with account still null and no address stored.
  ASSERT_TRUE(server.start());
  // The server owns the account; this pointer is good only as long as the server lives.
  account = &server.serveAccount();
  setPref(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
  setPref(QStringLiteral("port"), QString::number(server.port()));
  setPref(QStringLiteral("hostDBType"), QStringLiteral("sqlite"));
}

void BackOfficeFixture::TearDown() {
  RemoteDB::resetForTests();
  SessionReset::instance().resetForTests();
  BottomStatusBarStream::instance().resetForTests();
  ExceptionUtils::setSink(nullptr);
  EmployeeUtils::instance().reset();
  SharedDB::instance().resetForTests();
  AppSettings::customerScreen().resetForTests();
  // The base goes last, in reverse of SetUp, so the stores are reset while the temporary profile
  // still stands.
  TempProfile::TearDown();
}

void BackOfficeFixture::setPref(const QString& key, const QString& value) { run(SharedDB::instance().write(key, value)); }

// A missing preference and an empty one read alike here; hasPref tells them apart.
QString BackOfficeFixture::pref(const QString& key) const {
  return SharedDB::instance().read(key).value_or(QString());
}

bool BackOfficeFixture::hasPref(const QString& key) const { return SharedDB::instance().read(key).has_value(); }

void BackOfficeFixture::signInDirectly() {
  setPref(QStringLiteral("token"), account->issueToken());
  setPref(QStringLiteral("accid"), QStringLiteral("1"));
  setPref(QStringLiteral("apid"), QStringLiteral("1"));
  setPref(QStringLiteral("wpid"), QStringLiteral("1"));
  // Done last, so the next client is made when all four values are stored.
  RemoteDB::resetForTests();
}

void BackOfficeFixture::openLocalDb(const QString& login) { run(LocalDB::instance().init(login)); }

namespace {
// The schema is taken by value so that the coroutine's frame owns it and cannot outlive a borrowed
// one.
QCoro::Task<> runStatements(LocalTransaction& txn, Json schema) {
  for (const Json& statement : schema) txn.rawUpdate(QString::fromStdString(statement["request"].get<std::string>()));
  co_return;
}
}  // namespace

void BackOfficeFixture::createLocalSchema() {
  run(LocalDB::instance().execute());
  const Json schema = account->schema();
  run(LocalDB::instance().transaction<void>([schema](LocalTransaction& txn) { return runStatements(txn, schema); }));
}
