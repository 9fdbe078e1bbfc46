/*
 * Carries the account page's crash-report switch and its device backups: each event handler asks
 * the use cases and turns the outcome into the next state. An export uploads the preferences as
 * text and the database file as Base64, two rows stamped with one moment; a listing groups rows by
 * that moment again; an import fetches both, checks them and writes them to the device. Helpers
 * throw on bad input, and the handler that called them catches, then shows and logs the error
 * through one shared path. Preferences are read from the process-wide SharedDB at the time of use.
 */
#include "display/settings/account/account_settings_bloc.h"

#include <QDateTime>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/old_utils.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

const QString kAccountSettingsClass = QStringLiteral("AccountSettingsBloc");
// These two tags are written into the rows on export and matched on import. A row with another tag
// is skipped on import, so changing either one would leave backups already uploaded unreadable.
const QString kSharedDbType = QStringLiteral("SharedDB");
const QString kSqliteType = QStringLiteral("SQLite");

QString accountText(const char* key) { return AppLocalizations::instance().text(QString::fromLatin1(key)); }

// The translated text travels inside the exception to the handler's catch, and from there to
// failed(), so a helper needs no emitter to report a refusal.
[[noreturn]] void accountFail(const char* key) { throw std::runtime_error(accountText(key).toStdString()); }

// A missing preference reads as an empty string, so callers can't tell it from one stored empty.
QString accountPref(const char* key) {
  return SharedDB::instance().read(QString::fromLatin1(key)).value_or(QString());
}

// The moment of a backup row; the back office may answer with a space for
// the "T" or with microseconds.
std::optional<QDateTime> backupMoment(QString text) {
  text = text.trimmed();
  // Index 10 is the place right after a ten-character date such as "2024-05-01"; the size check
  // keeps a bare date from being read past its end.
  if (text.size() > 10 && text.at(10) == QLatin1Char(' ')) text[10] = QLatin1Char('T');
  QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!at.isValid()) {
    // More than three digits of a second: keep the milliseconds.
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot > 0) {
      qsizetype end = dot + 1;
      while (end < text.size() && text.at(end).isDigit()) ++end;
      // With "10:20:30.123456Z" six digits follow the dot, so the text is cut after ".123" and the
      // "Z" is put back: "10:20:30.123Z". What follows the digits must stay, since it tells the
      // time zone.
      if (end - dot - 1 > 3) at = QDateTime::fromString(text.left(dot + 4) + text.mid(end), Qt::ISODateWithMs);
    }
  }
  if (!at.isValid()) return std::nullopt;
  return at;
}

}  // namespace

namespace AccountBackupText {

// Two entries, a = 1 and b = 2, become "{a: 1, b: 2}"; no entries become "{}". Nothing is escaped,
// so read() has to work out the borders of the entries from the separators alone.
QString write(const std::vector<std::pair<QString, QString>>& entries) {
  QStringList parts;
  parts.reserve(static_cast<qsizetype>(entries.size()));
  for (const auto& [key, value] : entries) parts << key + QStringLiteral(": ") + value;
  return QStringLiteral("{") + parts.join(QStringLiteral(", ")) + QStringLiteral("}");
}

std::vector<std::pair<QString, QString>> read(const QString& text) {
  const QString braced = text.trimmed();
  if (!braced.startsWith(QLatin1Char('{')) || !braced.endsWith(QLatin1Char('}'))) {
    accountFail("accountSettingsUnreadablePreferences");
  }
  const QString body = braced.mid(1, braced.size() - 2);
  std::vector<std::pair<QString, QString>> entries;
  if (body.trimmed().isEmpty()) return entries;
  const QString separator = QStringLiteral(": ");
  // "{a: 1,2, t: 10:30}" splits into "a: 1", "2" and " t: 10:30". The second piece has no ": ", so
  // it goes back onto the first value as "1,2"; the third is cut at its first ": " and keeps
  // "10:30".
  for (const QString& piece : body.split(QLatin1Char(','))) {
    const qsizetype at = piece.indexOf(separator);
    if (at < 0) {
      if (entries.empty()) accountFail("accountSettingsUnreadablePreferences");
      entries.back().second += QStringLiteral(",") + piece;
      continue;
    }
    // The key is trimmed because every piece after the first starts with the space of the ", "
    // joint. The value is left untrimmed, so its own spaces come back.
    const QString key = piece.left(at).trimmed();
    if (key.isEmpty()) accountFail("accountSettingsUnreadablePreferences");
    entries.emplace_back(key, piece.mid(at + separator.size()));
  }
  return entries;
}

}  // namespace AccountBackupText

const QStringList& AccountSettingsBloc::secretKeys() {
  static const QStringList keys{QStringLiteral("token"), QStringLiteral("tokenSync"),
                                QStringLiteral("authentication.partner.token"), QStringLiteral("firebaseToken")};
  return keys;
}

// Built on secretKeys(), so a key added there is left out of exports and also ignored by imports,
// even when a backup carries it.
const QStringList& AccountSettingsBloc::keptKeys() {
  static const QStringList keys = secretKeys() + QStringList{QStringLiteral("host"), QStringLiteral("port")};
  return keys;
}

AccountSettingsBloc::AccountSettingsBloc(Services services, QObject* parent)
    : Bloc(AccountSettingsState{}, parent), services_(std::move(services)) {
  on<AccountSettingsInitializeSentry>(&AccountSettingsBloc::initializeSentry);
  on<AccountSettingsUpdateSentryConfig>(&AccountSettingsBloc::updateSentryConfig);
  on<AccountSettingsExportData>(&AccountSettingsBloc::exportData);
  on<AccountSettingsGetData>(&AccountSettingsBloc::getData);
  on<AccountSettingsImportData>(&AccountSettingsBloc::importData);
}

// Clears the effect along with setting the builder: the new state is copied from the last one, and
// an old listener left in it would reach the page a second time. An emitter no longer active is
// left alone.
void AccountSettingsBloc::emitBuilder(Emit& emitter, AccountSettingsBuilder builder) {
  if (!emitter.isActive()) return;
  AccountSettingsState next = emitter.state();
  next.builder = builder;
  next.listener.reset();
  emitter(std::move(next));
}

void AccountSettingsBloc::emitLoaded(Emit& emitter, AccountSettingsListener listener, QString message) {
  if (!emitter.isActive()) return;
  AccountSettingsState next = emitter.state();
  next.builder = AccountSettingsBuilder::loaded;
  next.listener = listener;
  next.message = std::move(message);
  emitter(std::move(next));
}

// The page gets its failure before the log is awaited, so slow logging doesn't hold the spinner.
// The exception comes as a pointer because C++ forbids co_await inside a catch block; the handlers
// store it there and call this afterwards.
QCoro::Task<> AccountSettingsBloc::failed(Emit& emitter, std::exception_ptr error, QString method) {
  emitLoaded(emitter, AccountSettingsListener::showFailure, ExceptionUtils::describe(error));
  co_await ExceptionUtils::logRuntime(error, QString(), kAccountSettingsClass, method);
}

LocalDB& AccountSettingsBloc::localDb() const {
  if (!services_.database) throw std::logic_error("the account settings were given no database");
  return *services_.database;
}

QCoro::Task<> AccountSettingsBloc::initializeSentry(const AccountSettingsInitializeSentry&, Emit& emitter) {
  emitBuilder(emitter, AccountSettingsBuilder::loading);
  std::exception_ptr error;
  bool enabled = false;
  try {
    // The setting's table is checked first, so a database without it shows the switch as off
    // instead of failing. A missing row, or any value other than "1", reads as off too.
    if (co_await localDb().checkTableIsExist(QStringLiteral("c_base_config"))) {
      const std::optional<CBaseConfig> row =
          co_await services_.settings->getSettingByNameConfig(QString::fromLatin1(kSentryKey), accountPref("wpid"));
      enabled = row && row->keyValue == QLatin1String("1");
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await failed(emitter, error, QStringLiteral("_initializeSentry"));
    co_return;
  }
  if (!emitter.isActive()) co_return;
  AccountSettingsState next = emitter.state();
  next.builder = AccountSettingsBuilder::loaded;
  next.listener.reset();
  next.sentryEnabled = enabled;
  emitter(std::move(next));
}

QCoro::Task<> AccountSettingsBloc::updateSentryConfig(const AccountSettingsUpdateSentryConfig& event, Emit& emitter) {
  std::exception_ptr error;
  try {
    const QString key = QString::fromLatin1(kSentryKey);
    const QString value = event.enabled ? QStringLiteral("1") : QStringLiteral("0");
    const std::optional<CBaseConfig> row = co_await services_.settings->getSettingByNameConfig(key, accountPref("wpid"));
    // An existing row is changed by its id, otherwise one is created; the changed table is synced
    // after either. The local "is_logging" flag is written last, so an error in an earlier step
    // leaves it as it was.
    if (row) {
      co_await services_.update->handle(Json{{"key_name", json::utf8(key)}, {"key_value", json::utf8(value)}}, row->id);
    } else {
      co_await services_.create->handle(key, value, accountPref("apid"), accountPref("wpid"));
    }
    co_await services_.sync->handle(QString::fromLatin1(CBaseConfig::table));
    co_await SharedDB::instance().write(QStringLiteral("is_logging"),
                                        event.enabled ? QStringLiteral("true") : QStringLiteral("false"));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await failed(emitter, error, QStringLiteral("_updateSentryConfig"));
    co_return;
  }
  // The new switch position isn't emitted here. Reading the stored row again makes the page show
  // what was really saved.
  if (emitter.isActive()) add(AccountSettingsInitializeSentry{});
}

QCoro::Task<> AccountSettingsBloc::exportData(const AccountSettingsExportData&, Emit& emitter) {
  emitBuilder(emitter, AccountSettingsBuilder::loading);
  std::exception_ptr error;
  try {
    co_await exportNow();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await failed(emitter, error, QStringLiteral("_exportData"));
    co_return;
  }
  emitLoaded(emitter, AccountSettingsListener::showSuccess, accountText("accountSettingsExportSuccess"));
}

QCoro::Task<> AccountSettingsBloc::exportNow() {
  // Read under the database's lock, between statements: the file is whole.
  const std::optional<QByteArray> bytes = co_await localDb().sqliteDataBytes();
  // Both this check and the one for empty preferences come before the first upload, so a refused
  // export sends no row at all.
  if (!bytes || bytes->isEmpty()) accountFail("accountSettingsDatabaseEmpty");
  const QString base64 = QString::fromLatin1(bytes->toBase64());
  SharedDB& prefs = SharedDB::instance();
  std::vector<std::pair<QString, QString>> entries;
  for (const QString& key : prefs.keys()) {
    if (secretKeys().contains(key)) continue;
    entries.emplace_back(key, prefs.read(key).value_or(QString()));
  }
  // Nothing uploaded is no backup.
  if (entries.empty()) accountFail("accountSettingsOneDatabaseEmpty");
  // Taken once for both rows: group() pairs them by equal moments, and two separate readings of
  // the clock could split one backup in two.
  const QString dt = OldUtils::getDateTimeNow();
  for (const auto& [type, data] :
       std::vector<std::pair<QString, QString>>{{kSharedDbType, AccountBackupText::write(entries)}, {kSqliteType, base64}}) {
    SDeviceData row;
    row.id = OldUtils::getUniqueID();
    row.dt = dt;
    row.deviceId = OldUtils::getUniqueID();
    row.typeData = type;
    row.data = data;
    co_await services_.addDump->handle(std::move(row));
  }
}

std::vector<AccountBackup> AccountSettingsBloc::group(const std::vector<SDeviceData>& rows) {
  // The map sorts by moment and collects the rows of equal ones, and walking it backwards gives
  // the newest first. Each list got a row when it was made, so front() below always has one.
  std::map<QDateTime, std::vector<SDeviceData>> moments;
  for (const SDeviceData& row : rows) {
    const std::optional<QDateTime> at = backupMoment(row.dt);
    if (!at) throw std::runtime_error(("Invalid date format: " + row.dt).toStdString());
    moments[*at].push_back(row);
  }
  std::vector<AccountBackup> backups;
  for (auto it = moments.rbegin(); it != moments.rend(); ++it) {
    // A reference "a-b-c-d" gives "c" as the start of the label. With fewer than three parts the
    // label starts at " at ".
    const QStringList parts = it->second.front().data.split(QLatin1Char('-'));
    const QDateTime shown = it->first.timeSpec() == Qt::LocalTime ? it->first : it->first.toLocalTime();
    AccountBackup backup;
    backup.label = (parts.size() >= 3 ? parts.at(2) : QString()) + QStringLiteral(" at ") +
                   shown.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    backup.rows = it->second;
    backups.push_back(std::move(backup));
  }
  return backups;
}

QCoro::Task<> AccountSettingsBloc::getData(const AccountSettingsGetData&, Emit& emitter) {
  emitBuilder(emitter, AccountSettingsBuilder::loading);
  std::exception_ptr error;
  std::vector<AccountBackup> backups;
  try {
    std::vector<SDeviceData> rows;
    // Without a token the back office isn't asked; the page still gets the effect, with an empty
    // list.
    if (!accountPref("token").isEmpty()) rows = co_await services_.dumpList->handle();
    backups = group(rows);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await failed(emitter, error, QStringLiteral("_onGetData"));
    co_return;
  }
  if (!emitter.isActive()) co_return;
  AccountSettingsState next = emitter.state();
  next.builder = AccountSettingsBuilder::loaded;
  next.listener = AccountSettingsListener::showDumps;
  next.dumps = std::move(backups);
  emitter(std::move(next));
}

QCoro::Task<> AccountSettingsBloc::importData(const AccountSettingsImportData& event, Emit& emitter) {
  emitBuilder(emitter, AccountSettingsBuilder::loading);
  std::exception_ptr error;
  try {
    co_await importNow(event.rows, emitter);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await failed(emitter, error, QStringLiteral("_importData"));
    co_return;
  }
  // Reached only when importNow() didn't throw. The stored sign-in is checked again because an
  // import can replace both the database and the preferences it rests on.
  if (services_.verifySignIn) services_.verifySignIn();
}

// The rows are taken by value so that the coroutine owns them across its suspensions. Nothing on
// the device changes until both parts have been fetched, decoded and checked.
QCoro::Task<> AccountSettingsBloc::importNow(std::vector<SDeviceData> rows, Emit& emitter) {
  std::vector<std::pair<QString, QString>> entries;
  QByteArray database;
  for (const SDeviceData& row : rows) {
    if (row.typeData == kSharedDbType) {
      // A listed row's data is the reference the dump is fetched by; the content itself comes back
      // in dump.data.
      const Dump dump = co_await services_.getDump->handle(row.data);
      // A repeated key takes the later value.
      for (const std::pair<QString, QString>& entry : AccountBackupText::read(dump.data)) {
        const auto same =
            std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == entry.first; });
        if (same != entries.end()) same->second = entry.second;
        else entries.push_back(entry);
      }
    } else if (row.typeData == kSqliteType) {
      const Dump dump = co_await services_.getDump->handle(row.data);
      const auto decoded =
          QByteArray::fromBase64Encoding(dump.data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
      // Decoding stops at the first invalid character, so damaged text is refused rather than
      // turned into a shorter file.
      if (!decoded) accountFail("accountSettingsBackupNotDecoded");
      database = *decoded;
    }
  }
  if (entries.empty() || database.isEmpty()) {
    emitLoaded(emitter, AccountSettingsListener::showFailure, accountText("accountSettingsOneDatabaseEmpty"));
    co_return;
  }
  // Both rows are checked before anything is written: a backup that cannot
  // be applied whole leaves the device as it was.
  static const QByteArray header("SQLite format 3\0", 16);
  // The header is given with its length of 16 because its last byte is a zero, which a plain C
  // string would drop.
  if (!database.startsWith(header)) accountFail("accountSettingsNotADatabase");
  // The database file is named after the backup's login; this device's own is used only when the
  // backup has none.
  QString login = accountPref("login");
  for (const auto& [key, value] : entries) {
    if (key == QLatin1String("login")) login = value;
  }
  (void)LocalDB::fileNameForLogin(login);  // throws for a login that would leave the data folder

  // The database comes before the preferences: if creating it throws, the preferences still hold
  // their old values.
  co_await localDb().createDbFromBytes(database, login);
  SharedDB& prefs = SharedDB::instance();
  for (const auto& [key, value] : entries) {
    if (keptKeys().contains(key)) continue;
    co_await prefs.remove(key);
    co_await prefs.write(key, value);
  }
  emitLoaded(emitter, AccountSettingsListener::showSuccessfulImport, accountText("accountSettingsImportSuccess"));
}
