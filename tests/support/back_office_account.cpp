#include "support/back_office_account.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <sqlite3.h>

#include <cmath>
#include <stdexcept>

#include "core/clock.h"
#include "support/back_office_orders.h"
#include "support/simulated_back_office.h"

namespace {

const QString kPrefix = QStringLiteral("/api/v1.9/");

// The settings by which a sales point shows money, phones, dates and times.
constexpr const char* kRegionFormats[] = {"currency.symbol", "phone_format", "dateFormat", "timeFormat"};

// Endpoints a client reaches before it holds a token.
const QSet<QString>& openEndpoints() {
  static const QSet<QString> open = {QStringLiteral("getToken"),
                                     QStringLiteral("getUserToken"),
                                     QStringLiteral("getAccountToken"),
                                     QStringLiteral("getPartnerToken"),
                                     QStringLiteral("account/check-username"),
                                     QStringLiteral("getStatus"),
                                     QStringLiteral("preregistration"),
                                     QStringLiteral("registration"),
                                     QStringLiteral("support/request-call"),
                                     QStringLiteral("countryList"),
                                     QStringLiteral("regionList"),
                                     QStringLiteral("cityList"),
                                     QStringLiteral("locationByZipcode")};
  return open;
}

[[noreturn]] void fail(const QString& message) {
  throw std::runtime_error(message.toStdString());
}

Json readJson(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("Cannot read fixture ") + path);
  const QByteArray bytes = file.readAll();
  Json parsed = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
  if (parsed.is_discarded()) fail(QStringLiteral("Broken fixture ") + path);
  return parsed;
}

bool isIdentifier(const QString& name) {
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return identifier.match(name).hasMatch();
}

QString quoted(const QString& name) {
  return QLatin1Char('"') + name + QLatin1Char('"');
}

void nowFunction(sqlite3_context* context, int, sqlite3_value**) {
  const std::string now = BackOfficeAccount::now().toStdString();
  sqlite3_result_text(context, now.c_str(), static_cast<int>(now.size()), SQLITE_TRANSIENT);
}

// The client's conditions, sorts and reports may only read.
int readOnly(void*, int action, const char*, const char*, const char*, const char*) {
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    default:
      return SQLITE_DENY;
  }
}

sqlite3* open(const QString& path, bool readOnlyConnection) {
  sqlite3* db = nullptr;
  const int flags = readOnlyConnection ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("cannot open");
    sqlite3_close_v2(db);
    fail(message);
  }
  sqlite3_busy_timeout(db, 2000);
  sqlite3_create_function(db, "now", 0, SQLITE_UTF8, nullptr, nowFunction, nullptr, nullptr);
  if (readOnlyConnection) sqlite3_set_authorizer(db, readOnly, nullptr);
  return db;
}

void bind(sqlite3_stmt* stmt, int index, const Json& value) {
  if (value.is_null()) {
    sqlite3_bind_null(stmt, index);
  } else if (value.is_number_integer()) {
    sqlite3_bind_int64(stmt, index, value.get<std::int64_t>());
  } else if (value.is_number()) {
    sqlite3_bind_double(stmt, index, value.get<double>());
  } else {
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
}

Json bodyOf(const RecordedRequest& request) {
  Json body = request.json();
  // A body sent as a text that holds JSON.
  if (body.is_string()) {
    Json inner = Json::parse(body.get<std::string>(), nullptr, false);
    if (!inner.is_discarded()) body = inner;
  }
  return body;
}

Json errorReply(const char* code, const QString& message) {
  Json reply = Json::object();
  reply["error"] = code;
  reply["message"] = message.toStdString();
  return reply;
}

QString accountText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_null()) return QString();
  return QString::fromStdString(value.dump());
}

}  // namespace

BackOfficeAccount::BackOfficeAccount(const QString& fixtures, const QString& dataDir) {
  schema_ = readJson(fixtures + QStringLiteral("/schema.json"));
  account_ = readJson(fixtures + QStringLiteral("/account.json"));
  const QDir tables(fixtures + QStringLiteral("/tables"));
  const QStringList tableFiles = tables.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
  // What the day was made from: a kept day over other fixtures is still
  // served, and the difference said, since the data may no longer agree.
  QCryptographicHash digest(QCryptographicHash::Sha256);
  for (const QString& name : {QStringLiteral("/schema.json"), QStringLiteral("/account.json")}) {
    QFile file(fixtures + name);
    if (file.open(QIODevice::ReadOnly)) digest.addData(file.readAll());
  }
  std::map<QString, Json> rows;
  for (const QString& file : tableFiles) {
    QFile table(tables.filePath(file));
    digest.addData(file.toUtf8());
    if (table.open(QIODevice::ReadOnly)) digest.addData(table.readAll());
    rows[file.chopped(5)] = readJson(tables.filePath(file));
  }
  openDatabase(dataDir, rows, QString::fromLatin1(digest.result().toHex()));
}

BackOfficeAccount::BackOfficeAccount(const NewBusiness& business, const QString& dataDir,
                                     const QString& fixtures) {
  schema_ = readJson(fixtures + QStringLiteral("/schema.json"));
  account_ = business.account;
  openDatabase(dataDir, business.rows, QStringLiteral("sign-up"));
}

void BackOfficeAccount::openDatabase(const QString& dataDir, const std::map<QString, Json>& rows,
                                     const QString& fixturesDigest) {
  QString dir = dataDir;
  if (dir.isEmpty()) {
    tempDir_ = std::make_unique<QTemporaryDir>();
    dir = tempDir_->path();
  }
  QDir().mkpath(dir);
  path_ = dir + QStringLiteral("/backoffice.db");
  // A folder of its own keeps the day across starts (the developer's back
  // office); tests start from the fixtures every time.
  resumed_ = !dataDir.isEmpty() && QFileInfo(path_).size() > 0;
  if (!resumed_) removeDay(dir);
  db_ = open(path_, false);
  run(QStringLiteral("PRAGMA journal_mode=WAL"));
  // A kept day must outlive a killed process; a test's need not.
  run(resumed_ || !dataDir.isEmpty() ? QStringLiteral("PRAGMA synchronous=NORMAL")
                                     : QStringLiteral("PRAGMA synchronous=OFF"));
  if (resumed_) {
    if (!tableExists(QStringLiteral("backoffice_state")) || !tableExists(QStringLiteral("d_order"))) {
      fail(QStringLiteral("%1 is not a back office day; start afresh").arg(path_));
    }
    const Json made = run(QStringLiteral("SELECT value FROM backoffice_state WHERE key = 'fixtures'"));
    fixturesChanged_ = made.empty() || accountText(made[0]["value"]) != fixturesDigest;
  } else {
    for (const Json& statement : schema_) run(accountText(statement["request"]));
    run(QStringLiteral("CREATE TABLE backoffice_state (key TEXT PRIMARY KEY, value TEXT)"));
    for (const auto& [table, tableRows] : rows) putRows(table, tableRows);
    Json stamp = Json::array();
    stamp.push_back(fixturesDigest.toStdString());
    run(QStringLiteral("INSERT INTO backoffice_state (key, value) VALUES ('fixtures', ?)"), stamp);
  }
  readDb_ = open(path_, true);
  if (!dataDir.isEmpty()) {
    tokensPath_ = dir + QStringLiteral("/tokens.txt");
    QFile kept(tokensPath_);
    if (kept.open(QIODevice::ReadOnly | QIODevice::Text)) {
      for (const QByteArray& line : kept.readAll().split('\n')) {
        if (!line.trimmed().isEmpty()) tokens_.insert(QString::fromLatin1(line.trimmed()));
      }
    }
  }
  orders_ = std::make_unique<BackOfficeOrders>(*this);
  setClockOffset(0);
}

BackOfficeAccount::NewBusiness BackOfficeAccount::newBusiness(Json account) const {
  NewBusiness business;
  business.account = std::move(account);
  for (const char* table : {"s_role", "z_rights", "z_rights_category", "s_types_of_payment",
                            "s_units_of_measurement"}) {
    business.rows[QString::fromLatin1(table)] = rows(QString::fromLatin1(table));
  }
  Json settings = rows(QStringLiteral("c_base_config"), QStringLiteral("ap_id = '0' AND wp_id = '0'"));
  // The formats of the back office's region, which this account's first
  // sales point holds, start the new business account-wide, until its own
  // sales point holds its own.
  for (const char* key : kRegionFormats) {
    Json held = rows(QStringLiteral("c_base_config"),
                     QStringLiteral("key_name = '%1' AND ap_id != '0' AND wp_id = '0' AND mark_deleted != '1' "
                                    "ORDER BY CAST(ap_id AS INTEGER) LIMIT 1")
                         .arg(QLatin1String(key)));
    bool accountWide = false;
    for (const Json& row : settings) accountWide = accountWide || row.value("key_name", Json()) == key;
    if (held.empty() || accountWide) continue;
    held[0]["ap_id"] = "0";
    settings.push_back(held[0]);
  }
  business.rows[QStringLiteral("c_base_config")] = settings;
  return business;
}

bool BackOfficeAccount::holdsLogin(const QString& login) const {
  for (const Json& entry : account_.value("logins", Json::array())) {
    if (accountText(entry.value("login", Json())) == login) return true;
  }
  return false;
}

void BackOfficeAccount::removeDay(const QString& dataDir) {
  const QString db = dataDir + QStringLiteral("/backoffice.db");
  for (const QString& file : {db, db + QStringLiteral("-wal"), db + QStringLiteral("-shm"),
                              dataDir + QStringLiteral("/tokens.txt")}) {
    QFile::remove(file);
  }
}

BackOfficeAccount::~BackOfficeAccount() {
  sqlite3_close_v2(readDb_);
  // The last connection's close folds the log into the database file and
  // removes it, so that a kept day is one file again.
  if (db_) sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db_);
}

namespace {
qint64 clockOffsetSeconds = 0;
}  // namespace

QString BackOfficeAccount::now() {
  if (clockOffsetSeconds == 0) return Clock::instance().nowText();
  return Clock::instance().now().addSecs(clockOffsetSeconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void BackOfficeAccount::setClockOffset(qint64 seconds) {
  clockOffsetSeconds = seconds;
}

Json BackOfficeAccount::run(const QString& sql, const Json& args, bool readOnlyQuery) const {
  sqlite3* db = readOnlyQuery ? readDb_ : db_;
  const QByteArray utf8 = sql.toUtf8();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr) != SQLITE_OK) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    fail(message);
  }
  int index = 1;
  for (const Json& arg : args) bind(stmt, index++, arg);
  Json rows = Json::array();
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    Json row = Json::object();
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      const std::string name = sqlite3_column_name(stmt, i);
      switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
          row[name] = static_cast<std::int64_t>(sqlite3_column_int64(stmt, i));
          break;
        case SQLITE_FLOAT:
          row[name] = sqlite3_column_double(stmt, i);
          break;
        case SQLITE_NULL:
          row[name] = nullptr;
          break;
        default:
          row[name] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
      }
    }
    rows.push_back(std::move(row));
  }
  const QString message = QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) fail(message);
  return rows;
}

bool BackOfficeAccount::tableExists(const QString& table) const {
  Json args = Json::array();
  args.push_back(table.toStdString());
  return !run(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=?"), args).empty();
}

QStringList BackOfficeAccount::columns(const QString& table) const {
  QStringList names;
  if (!isIdentifier(table)) return names;
  for (const Json& row : run(QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')')))
    names << accountText(row["name"]);
  return names;
}

Json BackOfficeAccount::rows(const QString& table, const QString& where) const {
  if (!isIdentifier(table)) fail(QStringLiteral("Invalid table ") + table);
  return run(QStringLiteral("SELECT * FROM ") + table +
             (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
}

void BackOfficeAccount::removeRows(const QString& table, const QString& where) {
  if (!isIdentifier(table)) fail(QStringLiteral("Invalid table ") + table);
  run(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + where);
}

int BackOfficeAccount::count(const QString& table) const {
  return static_cast<int>(rows(table).size());
}

void BackOfficeAccount::putRows(const QString& table, const Json& rows) {
  const QStringList known = columns(table);
  if (known.isEmpty()) fail(QStringLiteral("Unknown table ") + table);
  run(QStringLiteral("BEGIN"));
  try {
    for (const Json& row : rows) {
      QStringList names;
      QStringList marks;
      Json args = Json::array();
      for (auto it = row.begin(); it != row.end(); ++it) {
        const QString name = QString::fromStdString(it.key());
        if (!known.contains(name)) continue;
        names << quoted(name);
        marks << QStringLiteral("?");
        args.push_back(*it);
      }
      run(QStringLiteral("INSERT OR REPLACE INTO ") + table + QStringLiteral(" (") +
              names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
              marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
          args);
    }
  } catch (...) {
    run(QStringLiteral("ROLLBACK"));
    throw;
  }
  run(QStringLiteral("COMMIT"));
}

QString BackOfficeAccount::issueToken(const QString& prefix) {
  lastToken_ = prefix + QUuid::createUuid().toString(QUuid::Id128);
  tokens_.insert(lastToken_);
  if (!tokensPath_.isEmpty()) {
    QFile kept(tokensPath_);
    if (kept.open(QIODevice::Append | QIODevice::Text)) kept.write(lastToken_.toLatin1() + '\n');
  }
  return lastToken_;
}

void BackOfficeAccount::revokeTokens() {
  tokens_.clear();
  if (!tokensPath_.isEmpty()) QFile::remove(tokensPath_);
}

std::optional<ScriptedReply> BackOfficeAccount::handle(const RecordedRequest& request) {
  if (!request.path.startsWith(kPrefix)) return std::nullopt;
  const QString endpoint = request.path.mid(kPrefix.size());
  if (!openEndpoints().contains(endpoint)) {
    const QString bearer = request.header(QStringLiteral("authorization"));
    if (!bearer.startsWith(QLatin1String("Bearer ")) || !tokens_.contains(bearer.mid(7))) {
      return ScriptedReply::ofJson(errorReply("103", QStringLiteral("Token is not valid")));
    }
  }
  const Json body = bodyOf(request);
  try {
    if (endpoint == QLatin1String("getToken")) return ScriptedReply::ofJson(getToken(body));
    if (endpoint == QLatin1String("getWorkplaceToken")) return ScriptedReply::ofJson(getWorkplaceToken(body));
    if (endpoint == QLatin1String("getUserToken")) return ScriptedReply::ofJson(getUserToken(body));
    if (endpoint == QLatin1String("getUserAccessList")) {
      return ScriptedReply::ofJson(userAccessList(request.header(QStringLiteral("authorization")).mid(7)));
    }
    if (endpoint == QLatin1String("getAccountToken")) return ScriptedReply::ofJson(accountToken(body));
    if (endpoint == QLatin1String("getPartnerToken")) return ScriptedReply::ofJson(partnerToken(body));
    if (endpoint == QLatin1String("getSyncToken")) {
      Json reply = Json::object();
      reply["token"] = issueToken().toStdString();
      return ScriptedReply::ofJson(reply);
    }
    if (endpoint == QLatin1String("account/info")) return ScriptedReply::ofJson(accountInfo());
    if (endpoint == QLatin1String("getStructureSQLite")) return ScriptedReply::ofJson(structure(body));
    if (endpoint == QLatin1String("get")) return ScriptedReply::ofJson(getTable(body));
    if (endpoint == QLatin1String("getSyncListByDate")) return ScriptedReply::ofJson(syncListByDate(body));
    if (endpoint == QLatin1String("create")) return ScriptedReply::ofJson(create(body, false));
    if (endpoint == QLatin1String("update")) return ScriptedReply::ofJson(create(body, true));
    if (endpoint == QLatin1String("delete")) return ScriptedReply::ofJson(markDeleted(body));
    if (endpoint == QLatin1String("getReport")) return ScriptedReply::ofJson(report(body));
    if (endpoint == QLatin1String("getReports")) return ScriptedReply::ofJson(reports(body));
    if (auto answer = orders_->handle(endpoint, body)) return answer;
    if (endpoint == QLatin1String("getStatus")) {
      Json reply = Json::object();
      reply["status"] = "ok";
      return ScriptedReply::ofJson(reply);
    }
    if (auto reply = handleUploads(endpoint, request, body)) return reply;
    if (auto reply = handleSupport(endpoint, body)) return reply;
    if (auto reply = handleStore(endpoint, body)) return reply;
    if (auto reply = handleLocations(endpoint, body)) return reply;
    if (auto reply = handlePartners(endpoint, request, body)) return reply;
  } catch (const std::exception& e) {
    return ScriptedReply::ofJson(errorReply("500", QString::fromUtf8(e.what())));
  }
  return std::nullopt;
}

Json BackOfficeAccount::signedIn(const Json& login) {
  Json reply = Json::object();
  reply["token"] = issueToken().toStdString();
  for (const char* key : {"accid", "apid", "wpid", "employeeid"}) {
    if (login.contains(key)) reply[key] = login[key];
  }
  return reply;
}

Json BackOfficeAccount::getToken(const Json& body) {
  for (const Json& login : account_["logins"]) {
    if (login["login"] != body.value("login", Json()) || login["password"] != body.value("password", Json()))
      continue;
    return signedIn(login);
  }
  return errorReply("101", QStringLiteral("Incorrect login or password"));
}

Json BackOfficeAccount::getUserToken(const Json& body) {
  const Json users = account_.value("users", Json::array());
  for (size_t i = 0; i < users.size(); ++i) {
    const Json& user = users[i];
    if (user["login"] != body.value("login", Json()) || user["password"] != body.value("password", Json()))
      continue;
    const QString token = issueToken();
    userTokens_[token] = i;
    Json reply = Json::object();
    reply["token"] = token.toStdString();
    return reply;
  }
  return errorReply("101", QStringLiteral("Incorrect login or password"));
}

Json BackOfficeAccount::userAccessList(const QString& userToken) const {
  const auto user = userTokens_.find(userToken);
  if (user == userTokens_.end()) return errorReply("103", QStringLiteral("Token is not valid"));
  const Json& entry = account_["users"][user->second];
  Json reply = Json::object();
  reply["account"] = entry.value("account", Json::array());
  reply["partner"] = entry.value("partner", Json::array());
  return reply;
}

// An account the user may open signs in as that account's terminal login.
Json BackOfficeAccount::accountToken(const Json& body) {
  const Json hash = body.value("hash", Json());
  for (const Json& user : account_.value("users", Json::array())) {
    for (const Json& entry : user.value("account", Json::array())) {
      if (entry["hash"] != hash) continue;
      for (const Json& login : account_["logins"]) {
        if (login["login"] == entry["username"]) return signedIn(login);
      }
    }
  }
  return errorReply("101", QStringLiteral("Account not found"));
}

Json BackOfficeAccount::partnerToken(const Json& body) {
  const Json hash = body.value("hash", Json());
  for (const Json& user : account_.value("users", Json::array())) {
    for (const Json& entry : user.value("partner", Json::array())) {
      if (entry["hash"] != hash) continue;
      const QString token = issuePartnerToken(entry.value("partner_id", qint64(0)));
      Json reply = Json::object();
      reply["token"] = token.toStdString();
      return reply;
    }
  }
  return errorReply("101", QStringLiteral("Partner not found"));
}

Json BackOfficeAccount::getWorkplaceToken(const Json& body) {
  Json args = Json::array();
  args.push_back(accountText(body.value("id", Json())).toStdString());
  const Json found =
      run(QStringLiteral("SELECT * FROM t_workplace WHERE id=? AND mark_deleted != '1'"), args);
  Json reply = Json::object();
  if (found.empty()) {
    reply["token"] = "";
    reply["error"] = "Workplace not found";
    return reply;
  }
  reply["token"] = issueToken().toStdString();
  reply["accid"] = account_["logins"][0]["accid"];
  reply["apid"] = found[0]["apid"];
  reply["wpid"] = found[0]["id"];
  return reply;
}

Json BackOfficeAccount::accountInfo() const {
  Json info = account_["info"];
  info["time"] = Clock::instance().now().toString(QStringLiteral("dd.MM.yyyy HH:mm")).toStdString();
  return info;
}

Json BackOfficeAccount::structure(const Json& body) const {
  const qint64 since = accountText(body.value("version", Json())).toLongLong();
  qint64 newest = 0;
  Json statements = Json::array();
  for (const Json& statement : schema_) {
    const qint64 version = statement["version"].get<qint64>();
    newest = std::max(newest, version);
    if (version > since) statements.push_back(statement["request"]);
  }
  Json reply = Json::object();
  reply["version"] = newest;
  reply["request"] = statements;
  return reply;
}

Json BackOfficeAccount::getTable(const Json& body) const {
  const QString table = accountText(body.value("table", Json()));
  if (!isIdentifier(table) || !tableExists(table))
    return errorReply("105", QStringLiteral("Unknown table ") + table);
  QString fields = QStringLiteral("*");
  if (body.contains("field")) {
    QStringList names = accountText(body["field"]).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& name : names) {
      name = name.trimmed();
      if (!isIdentifier(name)) return errorReply("106", QStringLiteral("Invalid field ") + name);
    }
    fields = names.join(QStringLiteral(", "));
  }
  const QString where =
      body.contains("condition")
          ? QStringLiteral(" WHERE ") + BackOfficeOrders::withServerClock(accountText(body["condition"]))
          : QString();
  const QString order =
      body.contains("sort") ? QStringLiteral(" ORDER BY ") + accountText(body["sort"]) : QString();
  const qint64 limit = body.contains("limit") ? accountText(body["limit"]).toLongLong() : defaultPageSize_;
  const qint64 page = body.contains("page") ? accountText(body["page"]).toLongLong() : 0;
  QString paging;
  Json args = Json::array();
  if (limit > 0) {
    paging = QStringLiteral(" LIMIT ? OFFSET ?");
    args.push_back(limit);
    args.push_back(page * limit);
  }
  Json reply = Json::object();
  reply["data"] =
      run(QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM ") + table + where + order + paging,
          args, true);
  const qint64 total =
      run(QStringLiteral("SELECT count(*) AS n FROM ") + table + where, Json::array(), true)[0]["n"];
  reply["lastPage"] = limit > 0 ? std::max<qint64>(0, (total + limit - 1) / limit - 1) : 0;
  return reply;
}

Json BackOfficeAccount::syncListByDate(const Json& body) const {
  Json changed = Json::array();
  if (!body.is_object()) return changed;
  for (auto it = body.begin(); it != body.end(); ++it) {
    const QString table = QString::fromStdString(it.key());
    if (!isIdentifier(table) || !tableExists(table) || !columns(table).contains(QStringLiteral("dtedit")))
      continue;
    Json args = Json::array();
    QString sql = QStringLiteral("SELECT 1 FROM ") + table;
    if (!it->is_null()) {
      sql += QStringLiteral(" WHERE dtedit > ?");
      args.push_back(accountText(*it).toStdString());
    }
    if (!run(sql + QStringLiteral(" LIMIT 1"), args).empty()) changed.push_back(it.key());
  }
  return changed;
}

Json BackOfficeAccount::storeRow(const QString& table, Json row, bool update) {
  const QStringList known = columns(table);
  const QString now = BackOfficeAccount::now();
  for (auto it = row.begin(); it != row.end(); ++it) {
    if (*it == "now()") *it = now.toStdString();
  }
  if (known.contains(QStringLiteral("dtedit"))) row["dtedit"] = now.toStdString();
  const QString id = accountText(row.value("id", Json()));
  if (id.isEmpty()) fail(QStringLiteral("A row without an id"));
  Json idArg = Json::array();
  idArg.push_back(id.toStdString());
  if (update) {
    if (run(QStringLiteral("SELECT id FROM ") + table + QStringLiteral(" WHERE id=?"), idArg).empty()) {
      fail(QStringLiteral("Row ") + id + QStringLiteral(" not found"));
    }
    QStringList sets;
    Json args = Json::array();
    for (auto it = row.begin(); it != row.end(); ++it) {
      const QString name = QString::fromStdString(it.key());
      if (!known.contains(name) || name == QLatin1String("id")) continue;
      sets << quoted(name) + QStringLiteral(" = ?");
      args.push_back(*it);
    }
    args.push_back(id.toStdString());
    if (!sets.isEmpty()) {
      run(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
              QStringLiteral(" WHERE id=?"),
          args);
    }
  } else {
    if (known.contains(QStringLiteral("mark_deleted")) && !row.contains("mark_deleted"))
      row["mark_deleted"] = "0";
    // The server stamps a print job's creation time itself.
    if (table == QLatin1String("print_queue") && !row.contains("dt")) row["dt"] = now.toStdString();
    Json list = Json::array();
    list.push_back(row);
    putRows(table, list);
  }
  return run(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE id=?"), idArg)[0];
}

// Whether `row` of d_changes opens a shift while its sales point (its
// workplace, when the point keeps shifts per workplace) has one open: the
// back office keeps one open shift per sales point.
bool BackOfficeAccount::opensSecondShift(const Json& row) const {
  if (!row.is_object()) return false;
  const QString closedAt = accountText(row.value("dtclosed", Json()));
  if (!closedAt.isEmpty() && closedAt != QLatin1String("null")) return false;
  Json args = Json::array();
  args.push_back(accountText(row.value("idautomated_point", Json())).toStdString());
  args.push_back(accountText(row.value("id", Json())).toStdString());
  args.push_back(accountText(row.value("idworkplace", Json())).toStdString());
  const Json open = run(QStringLiteral(
      "SELECT c.id FROM d_changes c WHERE c.idautomated_point = ? AND c.id <> ? "
      "AND coalesce(c.mark_deleted, '0') <> '1' AND (c.dtclosed IS NULL OR c.dtclosed IN ('', 'null')) "
      "AND (coalesce(CAST((SELECT p.divChangeWorkplace FROM s_automated_point p WHERE p.id = c.idautomated_point) "
      "AS INTEGER), 0) <> 1 OR c.idworkplace = ?) LIMIT 1"), args);
  return open.is_array() && !open.empty();
}

Json BackOfficeAccount::create(const Json& body, bool update) {
  const QString table = accountText(body.value("table", Json()));
  if (!isIdentifier(table) || !tableExists(table))
    return errorReply("105", QStringLiteral("Unknown table ") + table);
  const Json data = body.value("data", Json());
  if (!update && table == QLatin1String("d_changes")) {
    const Json rows = data.is_array() ? data : Json::array({data});
    for (const Json& row : rows) {
      if (opensSecondShift(row)) return errorReply("400", QStringLiteral("A shift is already open for this sales point"));
    }
  }
  Json reply = Json::object();
  reply["message"] = "success";
  if (data.is_array()) {
    Json stored = Json::array();
    for (const Json& row : data) stored.push_back(storeRow(table, row, update));
    reply["data"] = stored;
  } else if (data.is_object()) {
    reply["data"] = storeRow(table, data, update);
  } else {
    return errorReply("107", QStringLiteral("No data"));
  }
  if (!update && table == QLatin1String("s_automated_point")) {
    for (const Json& row : data.is_array() ? data : Json::array({data})) giveRegionFormats(accountText(row["id"]));
  }
  return reply;
}

// A new sales point shows money, phones, dates and times as its region does:
// it takes the formats this account holds account-wide (a business that
// signed up holds its region's), unless it holds its own.
void BackOfficeAccount::giveRegionFormats(const QString& pointId) {
  Json rows = Json::array();
  int n = 0;
  for (const char* key : kRegionFormats) {
    ++n;
    Json args = Json::array({key});
    const Json accountWide = run(QStringLiteral("SELECT * FROM c_base_config WHERE key_name=? AND ap_id='0' AND "
                                                "wp_id='0' AND mark_deleted != '1'"),
                                 args);
    args.push_back(pointId.toStdString());
    if (accountWide.empty() ||
        !run(QStringLiteral("SELECT id FROM c_base_config WHERE key_name=? AND ap_id=?"), args).empty())
      continue;
    Json row = accountWide[0];
    row["id"] = QStringLiteral("%1%2").arg(pointId).arg(90 + n).toStdString();
    row["ap_id"] = pointId.toStdString();
    row["dtedit"] = now().toStdString();
    rows.push_back(row);
  }
  if (!rows.empty()) putRows(QStringLiteral("c_base_config"), rows);
}

Json BackOfficeAccount::markDeleted(const Json& body) {
  const QString table = accountText(body.value("table", Json()));
  if (!isIdentifier(table) || !tableExists(table))
    return errorReply("105", QStringLiteral("Unknown table ") + table);
  Json args = Json::array();
  args.push_back(now().toStdString());
  args.push_back(accountText(body.value("id", Json())).toStdString());
  run(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET mark_deleted = '1', dtedit = ? WHERE id = ?"),
      args);
  Json reply = Json::object();
  reply["message"] = "success";
  return reply;
}

namespace {

// Report rows as the back office answers them: every value that is not null
// as its text, numbers included.
Json reportRowsAsText(Json rows) {
  for (Json& row : rows) {
    for (auto value = row.begin(); value != row.end(); ++value) {
      if (value->is_number_integer()) *value = std::to_string(value->get<std::int64_t>());
      else if (value->is_number_float()) *value = json::utf8(json::doubleText(value->get<double>()));
    }
  }
  return rows;
}

}  // namespace

Json BackOfficeAccount::report(const Json& body) const {
  return reportRowsAsText(run(BackOfficeOrders::withServerClock(accountText(body.value("query", Json()))),
                              Json::array(), true));
}

Json BackOfficeAccount::reports(const Json& body) const {
  Json reply = Json::object();
  if (!body.is_object()) return reply;
  for (auto it = body.begin(); it != body.end(); ++it) {
    reply[it.key()] =
        reportRowsAsText(run(BackOfficeOrders::withServerClock(accountText(*it)), Json::array(), true));
  }
  return reply;
}
