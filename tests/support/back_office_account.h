#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/json/json.h"

class BackOfficeOrders;
struct RecordedRequest;
struct ScriptedReply;
struct sqlite3;

// The data of one back-office account as the simulated back office serves
// it: the schema statements, the rows of every table in an SQLite file of
// its own, the logins, and the tokens it issued. Built from fixture files
// (":/support/fixtures/demo/..."), the demo venue by default.
class BackOfficeAccount {
 public:
  // Builds the account's database under `dataDir` (a temporary folder when
  // empty) from the fixture folder `fixtures`. A database already in
  // `dataDir` is served as it was left: its orders, payments, shifts and
  // tokens. Throws std::runtime_error.
  explicit BackOfficeAccount(const QString& fixtures = QStringLiteral(":/support/fixtures/demo"),
                             const QString& dataDir = QString());
  // A business that signed up: its account entry (logins, info) and the rows
  // it starts with, over the schema of `fixtures`. A database already in
  // `dataDir` is served as it was left.
  struct NewBusiness {
    Json account;
    std::map<QString, Json> rows;  // by table
  };
  BackOfficeAccount(const NewBusiness& business, const QString& dataDir,
                    const QString& fixtures = QStringLiteral(":/support/fixtures/demo"));
  ~BackOfficeAccount();
  BackOfficeAccount(const BackOfficeAccount&) = delete;
  BackOfficeAccount& operator=(const BackOfficeAccount&) = delete;

  // Answers a request to "/api/v1.9/<endpoint>"; none for an unknown endpoint.
  std::optional<ScriptedReply> handle(const RecordedRequest& request);

  // Whether the database was found in its folder, and whether the fixtures
  // it was made from have changed since.
  bool resumed() const { return resumed_; }
  bool fixturesChanged() const { return fixturesChanged_; }
  // Removes a kept day from `dataDir`, so that the next account starts afresh.
  static void removeDay(const QString& dataDir);

  // --- the businesses that sign up here ---
  // What a new business starts from: this account's reference lists (the
  // access types and their rights, the payment types, the units) and its
  // account-wide settings (the language, the back office's own addresses)
  // with the region's money, phone, date and time formats, under the logins
  // and info of `account`. No venue, staff or sale of this
  // account goes with it.
  NewBusiness newBusiness(Json account) const;
  // The account entry: "logins", "info", "users".
  const Json& entry() const { return account_; }
  bool holdsLogin(const QString& login) const;
  // Who opens the account that a registered key asks for, given the
  // "registration" body with the key's "preregistration" beside it; false
  // when it cannot (a login already taken). Without one a key registers
  // nothing.
  void setRegistrar(std::function<bool(const Json& registration)> registrar) {
    registrar_ = std::move(registrar);
  }

  // --- what tests look at and change ---
  const Json& schema() const { return schema_; }  // [{"version", "request"}]
  QString databasePath() const { return path_; }
  Json rows(const QString& table, const QString& where = {}) const;  // read-only query
  int count(const QString& table) const;
  // The columns of a table of the account's schema, in their order.
  QStringList columns(const QString& table) const;
  // Inserts or replaces rows directly, in one transaction.
  void putRows(const QString& table, const Json& rows);
  // Deletes the rows that `where` picks (an SQL condition of the test's own).
  void removeRows(const QString& table, const QString& where);
  // A token for the demo terminal login, as "/getToken" would issue it.
  // `prefix` names what the token signs in (a partner's "partner-<id>-").
  QString issueToken(const QString& prefix = QString());
  void revokeTokens();
  // A partner token for the fixture's partner `partnerId`, as the partner
  // sign-in would issue it.
  QString issuePartnerToken(qint64 partnerId = 1);
  // The partners and merchant accounts of the partner endpoints.
  Json& partnerPortal() { return account_["partnerPortal"]; }
  bool isValidToken(const QString& token) const { return tokens_.contains(token); }
  QString lastIssuedToken() const { return lastToken_; }
  // Time of the server ("yyyy-MM-dd HH:mm:ss", the injectable clock).
  static QString now();
  // Sets the server's clock this many seconds off the injectable clock (0
  // again for the next account).
  static void setClockOffset(qint64 seconds);
  // The order, delivery and kitchen endpoints with their stored orders.
  BackOfficeOrders& orders() { return *orders_; }

  // --- what the terminal uploaded (back_office_account_uploads.cpp) ---
  struct FormPart {
    QString fileName;  // empty for a plain field
    QByteArray contentType;
    QByteArray bytes;
  };
  using Form = std::map<QString, FormPart>;
  // Each "/addImage" upload as its parsed multipart fields, by name.
  const std::vector<Form>& imageUploads() const { return images_; }
  // Each "/excelToJSON" upload; the workbook is answered as its rows, with
  // empty cells as null, or as "" after setWorkbookEmptyCellsAsText(true).
  const std::vector<Form>& workbookUploads() const { return workbooks_; }
  void setWorkbookEmptyCellsAsText(bool asText) { workbookEmptyAsText_ = asText; }
  // The rows of a table read without a limit come in pages of this many, as
  // the real back office pages them; 0 (the default) answers them all at once.
  void setDefaultPageSize(qint64 rows) { defaultPageSize_ = rows; }
  // The cloud-printer jobs ("/addQueueToPrint"), pushes ("/push"), stored
  // dumps ("/addDump") and local-server dumps ("/addLocalDump").
  const Json& starJobs() const { return starJobs_; }
  const Json& pushes() const { return pushes_; }
  const Json& dumps() const { return dumps_; }
  const Json& localDumps() const { return localDumps_; }
  // The support desk: the "/supportContact" answer (the demo's three
  // channels unless set), the "/send/bitrix" messages and the
  // "/support/request-call" bodies received.
  void setSupportContacts(Json answer) { supportContacts_ = std::move(answer); }
  const Json& supportMessages() const { return supportMessages_; }
  const Json& callRequests() const { return callRequests_; }
  // The store's offer ("/appList", "/getApp"); the account's installed
  // applications are the live rows of its `apps` table.
  void setStoreOffer(Json offer) { storeOffer_ = std::move(offer); }
  Json storeOffer() const;
  // The account's assistant service ("/AIDataUpload", "/AIChat"), which
  // answers each question with `answer`. Without one (the demo's account)
  // both paths are not served, as a back office that runs no assistant for
  // the account answers them.
  void setAssistant(std::function<QString(const QString& question)> answer) { assistant_ = std::move(answer); }
  // Splits a multipart/form-data body; empty when it is not one.
  static Form parseMultipart(const QByteArray& contentType, const QByteArray& body);

 private:
  friend class BackOfficeOrders;
  friend class BackOfficePayments;
  Json run(const QString& sql, const Json& args = Json::array(), bool readOnly = false) const;
  bool tableExists(const QString& table) const;
  Json storeRow(const QString& table, Json row, bool update);
  bool opensSecondShift(const Json& row) const;
  void giveRegionFormats(const QString& pointId);
  // Opens (or resumes) the database in `dataDir` and fills a fresh one with
  // `rows`; `digest` names what they were made from.
  void openDatabase(const QString& dataDir, const std::map<QString, Json>& rows, const QString& digest);

  // A new token with the ids of the terminal `login` (an entry of "logins").
  Json signedIn(const Json& login);
  Json getToken(const Json& body);
  // The e-mail users' road: a user token, the accounts and partners the
  // user may open, and the token of the one chosen.
  Json getUserToken(const Json& body);
  Json userAccessList(const QString& userToken) const;
  Json accountToken(const Json& body);
  Json partnerToken(const Json& body);
  Json getWorkplaceToken(const Json& body);
  Json accountInfo() const;
  Json getTable(const Json& body) const;
  Json syncListByDate(const Json& body) const;
  Json structure(const Json& body) const;
  Json create(const Json& body, bool update);
  Json markDeleted(const Json& body);
  Json report(const Json& body) const;
  // "/getReports": each "queryN" answered under its own key.
  Json reports(const Json& body) const;
  std::optional<ScriptedReply> handleUploads(const QString& endpoint, const RecordedRequest& request,
                                             const Json& body);
  std::optional<ScriptedReply> handleSupport(const QString& endpoint, const Json& body);
  std::optional<ScriptedReply> handleStore(const QString& endpoint, const Json& body);
  // The geographic lists (back_office_account_locations.cpp).
  std::optional<ScriptedReply> handleLocations(const QString& endpoint, const Json& body) const;
  // The partner portal's calls (back_office_account_partners.cpp).
  std::optional<ScriptedReply> handlePartners(const QString& endpoint, const RecordedRequest& request,
                                              const Json& body);
  Json* simPartner(qint64 id);
  Json* simMerchant(qint64 id);
  // Whether `id` is `signedIn` or below it.
  bool simOwns(qint64 signedIn, qint64 id);
  Json simPartnerInfo(const Json& partner) const;
  Json simSubpartners(qint64 id) const;
  Json simAccountsOf(qint64 id) const;
  Json simAllSubs(qint64 root);
  Json simMerchantInfo(const Json& account) const;
  // The access types of the signed-in partner under "subaccess/"
  // (back_office_account_partner_roles.cpp).
  std::optional<ScriptedReply> handlePartnerRoles(const QString& call, qint64 partnerId, const QString& method,
                                                  const Json& body);
  // Its employees (back_office_account_partner_employees.cpp).
  std::optional<ScriptedReply> handlePartnerEmployees(const QString& call, qint64 partnerId, const QString& method,
                                                      const Json& body);

  std::unique_ptr<QTemporaryDir> tempDir_;
  QString path_;
  bool resumed_ = false;
  bool fixturesChanged_ = false;
  sqlite3* db_ = nullptr;      // writes
  sqlite3* readDb_ = nullptr;  // the client's conditions and reports run here, read-only
  Json schema_;
  Json account_;
  QSet<QString> tokens_;
  // Where the issued tokens are kept when the account lives in a folder of
  // its own (the developer's back office): a restart keeps the terminals
  // signed in, as the real back office does. Empty in tests.
  QString tokensPath_;
  // A user token and the position of its user in the account's "users".
  std::map<QString, size_t> userTokens_;
  QString lastToken_;
  std::unique_ptr<BackOfficeOrders> orders_;
  std::vector<Form> images_;
  std::vector<Form> workbooks_;
  bool workbookEmptyAsText_ = false;
  qint64 defaultPageSize_ = 0;
  Json starJobs_ = Json::array();
  Json pushes_ = Json::array();
  Json dumps_ = Json::array();
  Json localDumps_ = Json::array();
  QStringList hashKeys_;
  std::map<QString, Json> preregistrations_;  // by hash key
  std::function<bool(const Json&)> registrar_;
  Json supportContacts_;
  Json supportMessages_ = Json::array();
  Json callRequests_ = Json::array();
  Json storeOffer_;
  std::function<QString(const QString&)> assistant_;
};
