/*
 * Builds one masked row per error and offers it to two outlets, the local `z_logs` table and the
 * crash-report client. log() awaits the table first and the report second, and each outlet catches
 * its own failures, so a failed insert does not stop the report. Rows that find no table wait in a
 * queue in the shared state, and the next row that can be stored writes them out before itself.
 * API requests take a separate path: they are masked and inserted directly, without the queue or a
 * crash report.
 */
#include "app/logging/logging_methods.h"

#include <QDebug>
#include <QStringList>
#include <QSysInfo>

#include <deque>

#include "app/logging/crash_report_client.h"
#include "core/errors/secret_masker.h"
#include "core/build/build_utils.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/utils/old_utils.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/models/api_request.h"
#include "data/models/z_log.h"
#include "domain/settings/setting_access.h"
#include "domain/usecases/settings/get_local_settings.h"

namespace {

const QString kNotAuthorized = QStringLiteral("notAuthorized");

// What outlives a single log call: the signed-in workplace and the rows waiting for their table,
// oldest first.
struct LogState {
  std::optional<LoggingMethods::Workplace> workplace;
  std::deque<ZLog> pending;
};

LogState& logState() {
  static LogState s;
  return s;
}

QString pref(const char* key) {
  return SharedDB::instance().read(QString::fromLatin1(key)).value_or(QString());
}

// Only a missing value becomes the marker. A stored empty text is written as it is, whereas pref()
// gives "" in both cases.
QString prefOrNotAuthorized(const char* key) {
  const std::optional<QString> value = SharedDB::instance().read(QString::fromLatin1(key));
  return value ? *value : kNotAuthorized;
}

Json nullable(const std::optional<QString>& value) {
  return value ? Json(json::utf8(*value)) : Json();
}

// An absent text stays absent, so that nullable() still writes null for it and not "".
std::optional<QString> masked(const std::optional<QString>& value) {
  if (!value) return value;
  return SecretMasker::maskText(*value);
}

// A row id even when the workplace preference is unusable: the log must
// still be written.
QString newRowId() {
  try {
    return OldUtils::getUniqueID();
  } catch (const std::exception& e) {
    qWarning().noquote() << "error log: no unique id:" << e.what();
    return QString::number(Clock::instance().nowMicros());
  }
}

// The newest rows win: with 100 waiting, one more pushes out the oldest.
void keepPending(ZLog row) {
  auto& pending = logState().pending;
  pending.push_back(std::move(row));
  while (pending.size() > static_cast<size_t>(LoggingMethods::kPendingLimit)) pending.pop_front();
}

// A closed database counts as a missing table, so the caller keeps its row instead of failing on
// the query.
QCoro::Task<bool> zLogsTableReady() {
  LocalDB& db = LocalDB::instance();
  if (!db.isOpen()) co_return false;
  co_return co_await db.checkTableIsExist(QString::fromLatin1(ZLog::table));
}

// Gives "" while the settings are not available, which the comparison with "1" in _logSentry()
// takes as not enabled.
QCoro::Task<QString> sentrySetting() {
  const std::shared_ptr<GetLocalSettings> settings = SettingAccess::localSettingsIfAny();
  if (!settings) co_return QString();
  co_return co_await settings->getSettingByName(QStringLiteral("log.sentry.enabled"));
}

}  // namespace

// Both texts are copied out here, so the coroutines that follow do not need the exception itself.
LoggedError LoggedError::of(const AppException& exception) {
  return LoggedError{exception.toString(), exception.typeName()};
}

void LoggingMethods::setCurrentWorkplace(std::optional<Workplace> workplace) {
  logState().workplace = std::move(workplace);
}

// Bytes that are not valid UTF-8 are written as the replacement character. The default handler
// would throw, and the whole entry would be lost over one bad text. Only a top-level "totalsum" is
// zeroed: {"a": {"totalsum": 5}} keeps its 5.
QString LoggingMethods::prettyJson(const Json& value) {
  if (value.is_object() && value.contains("totalsum")) {
    Json copy = value;
    copy["totalsum"] = 0;
    return json::qs(copy.dump(4, ' ', false, Json::error_handler_t::replace));
  }
  return json::qs(value.dump(4, ' ', false, Json::error_handler_t::replace));
}

// The error text, the stack trace and the caller's texts are masked one by one as they enter the
// entry. Nothing masks the finished entry again, so a new free-text field needs its own masking
// here.
Json LoggingMethods::buildEntry(const LoggedError& error, const QString& stackTrace, const LogTexts& texts) {
  const auto& workplace = logState().workplace;
  Json entry = Json::object();
  entry["app_build_version"] = json::utf8(BuildUtils::buildVersion());
  entry["app_build_date"] = json::utf8(BuildUtils::buildDate());
  entry["login"] = json::utf8(prefOrNotAuthorized("login"));
  entry["apid"] = json::utf8(prefOrNotAuthorized("apid"));
  entry["wpid"] = json::utf8(prefOrNotAuthorized("wpid"));
  entry["wplogin"] = json::utf8(workplace ? workplace->login : kNotAuthorized);
  entry["wpname"] = json::utf8(workplace ? workplace->name : kNotAuthorized);
  entry["exception"] = json::utf8(SecretMasker::maskText(error.text));
  entry["details"] = nullable(masked(texts.details));
  entry["type"] = json::utf8(error.type);
  entry["request_data"] = nullable(masked(texts.requestData));
  entry["response_data"] = nullable(masked(texts.responseData));
  entry["stack_trace"] = json::utf8(SecretMasker::maskText(stackTrace));
  entry["platform"] = json::utf8(QSysInfo::kernelType());
  entry["platform_version"] = json::utf8(QSysInfo::kernelVersion());
  entry["sqlite_version"] = nullable(SharedDB::instance().read(QStringLiteral("sql_version")));
  entry["catch_time"] = json::utf8(Clock::instance().nowText());
  entry["need_to_notify"] = 1;
  return entry;
}

QCoro::Task<> LoggingMethods::log(LoggedError error, QString stackTrace, bool disableSentry, bool disableZLog,
                                  LogTexts texts) {
  // Filled only once the entry is complete, so a failure while building it ends the call below and
  // no half-made row reaches an outlet.
  std::optional<ZLog> row;
  try {
    ZLog built;
    built.id = newRowId();
    built.desc = prettyJson(buildEntry(error, stackTrace, texts));
    built.date = Clock::instance().nowText();
    row = std::move(built);
  } catch (const std::exception& e) {
    qWarning().noquote() << "error log: entry not built:" << e.what();
  }
  if (!row) co_return;
  // Each outlet gets its own copy of the row, since _logZLog() may move its copy into the queue.
  if (!disableZLog) co_await _logZLog(*row);
  if (!disableSentry) co_await _logSentry(*row);
}

QCoro::Task<> LoggingMethods::_logZLog(ZLog row) {
  std::exception_ptr error;
  try {
    if (!co_await zLogsTableReady()) {
      keepPending(std::move(row));
      co_return;
    }
    // Waiting rows go in first, so the table receives them in the order they were logged.
    co_await flushPending();
    co_await LocalDB::instance().insert(QString::fromLatin1(ZLog::table), row.toJson());
  } catch (...) {
    error = std::current_exception();
  }
  if (error) qWarning().noquote() << "error log: row not stored:" << ExceptionUtils::describe(error);
}

QCoro::Task<> LoggingMethods::flushPending() {
  auto& pending = logState().pending;
  // Checked before the table, so that the usual empty queue costs no database query.
  if (pending.empty()) co_return;
  if (!co_await zLogsTableReady()) co_return;
  while (!pending.empty()) {
    // The row leaves the queue before the insert suspends. Another log call may run in the
    // meantime and flush too: it then takes the next row, not this one a second time.
    ZLog next = pending.front();
    pending.pop_front();
    co_await LocalDB::instance().insert(QString::fromLatin1(ZLog::table), next.toJson());
  }
}

int LoggingMethods::pendingCount() {
  return static_cast<int>(logState().pending.size());
}

// Built from the same toJson() as the stored row, so the report carries the already masked entry.
// The result is not JSON: keys stand without quotes.
QString LoggingMethods::sentryMessage(const ZLog& row) {
  const Json map = row.toJson();
  QStringList entries;
  for (auto it = map.begin(); it != map.end(); ++it) {
    entries << json::qs(it.key()) + QStringLiteral(": ") + json::textForm(*it);
  }
  return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QCoro::Task<> LoggingMethods::_logSentry(ZLog row) {
  std::exception_ptr error;
  try {
    CrashReportClient& client = CrashReportClient::instance();
    if (!client.isEnabled()) co_return;
    // Reports go out only when enabled, whether or not the terminal has
    // finished its first synchronisation.
    const QString setting = co_await sentrySetting();
    // Either setting is enough, but each has its own exact text: "true" in "log.sentry.enabled" or
    // "1" in "is_logging" enables nothing.
    const bool enabled = setting == QLatin1String("1") || pref("is_logging") == QLatin1String("true");
    if (!enabled) co_return;
    // The answer is not needed here: captureMessage() writes its own warning when sending fails.
    co_await client.captureMessage(sentryMessage(row), BuildUtils::versionWithDate());
  } catch (...) {
    error = std::current_exception();
  }
  if (error) qWarning().noquote() << "error log: crash report not sent:" << ExceptionUtils::describe(error);
}

// The id, the "apid" and the creation time are set here, whatever the caller put in them. Masking
// comes before toJson(), because both the debug output and the stored row are made from that one
// result.
QCoro::Task<> LoggingMethods::logApiRequest(ApiRequest request) {
  std::exception_ptr error;
  try {
    request.id = newRowId();
    request.apId = SharedDB::instance().read(QStringLiteral("apid"));
    request.createDt = Clock::instance().nowText();
    if (request.uri) request.uri = SecretMasker::maskText(*request.uri);
    if (request.request) request.request = SecretMasker::maskText(*request.request);
    // A response held as a string is masked as text and stays a JSON string. Any other value is
    // masked as JSON, so its structure is not flattened into text.
    request.response =
        request.response.is_string()
            ? Json(json::utf8(SecretMasker::maskText(json::qs(request.response.get<std::string>()))))
            : SecretMasker::maskJson(request.response);
    const Json row = request.toJson();
    qDebug().noquote() << "ip: " + json::text(row, "ip_address") << "\nurl: " + json::text(row, "uri")
                       << "\nmethod: " + json::text(row, "method") << "\nstatus: " + json::text(row, "status")
                       << "\nrequest: " + json::text(row, "request")
                       << "\nresponse: " + json::text(row, "response");
    co_await LocalDB::instance().insert(QString::fromLatin1(ApiRequest::table), row);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) qWarning().noquote() << "api_request row not stored:" << ExceptionUtils::describe(error);
}

void LoggingMethods::resetForTests() {
  logState() = LogState{};
}
