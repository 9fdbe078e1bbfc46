/*
 * Answers the support-desk and application-store requests of the simulated back office. Each
 * handler returns an empty optional for an endpoint it does not know, which the caller can tell
 * apart from any reply. Support requests are appended to lists on the account, while installs live
 * as rows of the apps table. The store handler therefore joins two sources: the offer says which
 * applications exist, and the table says which are installed.
 */
#include "support/back_office_account.h"
#include "support/simulated_back_office.h"

// The support desk's contacts and call-back messages, and the application
// store's offer with its installs and removals.

namespace {

Json supportReply(const char* text) {
  Json reply = Json::object();
  reply["message"] = text;
  return reply;
}

// A number and its text come out alike, so an id sent as 7 matches one written as "7". Null gives
// an empty string.
QString supportText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_null()) return QString();
  return QString::fromStdString(value.dump());
}

Json demoSupportContacts() {
  return Json::parse(R"({"phone": {"all": "+15550100200"},
                         "whatsapp": {"us": "https://wa.me/15550100300", "kz": "https://wa.me/77011234567"},
                         "email": {"all": "help@velmar.test"}})");
}

Json demoStoreOffer() {
  return Json::parse(R"([
    {"id": "reservations", "name": "Reservations", "developer_name": "Velmar Labs",
     "description": "Table bookings for the venue", "domain": "https://reservations.example.test/",
     "privacy_link": "https://reservations.example.test/privacy", "terms_of_use_link": "https://reservations.example.test/terms",
     "views": "120", "installs": "14"},
    {"id": "loyalty", "name": "Loyalty Cards", "developer_name": "Punch Co",
     "description": "Stamps and rewards for regular guests", "domain": "https://loyalty.example.test/",
     "privacy_link": "https://loyalty.example.test/privacy", "terms_of_use_link": "https://loyalty.example.test/terms",
     "views": "87", "installs": "9"},
    {"id": "qr-menu", "name": "QR Menu", "developer_name": "Tabletop",
     "description": null, "domain": "https://menu.example.test/",
     "privacy_link": "https://menu.example.test/privacy", "terms_of_use_link": "https://menu.example.test/terms",
     "views": "40", "installs": "2"}])");
}

}  // namespace

std::optional<ScriptedReply> BackOfficeAccount::handleSupport(const QString& endpoint, const Json& body) {
  if (endpoint == QLatin1String("supportContact")) {
    // Null is the mark for "not set"; an empty object set by a test is served as it is.
    return ScriptedReply::ofJson(supportContacts_.is_null() ? demoSupportContacts() : supportContacts_);
  }
  if (endpoint == QLatin1String("send/bitrix")) {
    supportMessages_.push_back(body);
    return ScriptedReply::ofJson(supportReply("success"));
  }
  if (endpoint == QLatin1String("support/request-call")) {
    callRequests_.push_back(body);
    return ScriptedReply::ofJson(supportReply("success"));
  }
  return std::nullopt;
}

std::optional<ScriptedReply> BackOfficeAccount::handleStore(const QString& endpoint, const Json& body) {
  // A local copy, because offered() hands out pointers into it; they hold until the handler
  // returns.
  const Json offer = storeOffer();
  // value() throws on anything but an object, so a body of another kind is read as an empty app
  // id.
  const QString appId = supportText(body.is_object() ? body.value("app_id", Json()) : Json());
  Json idArgs = Json::array();
  idArgs.push_back(appId.toStdString());
  // Removal is a mark on the row, not a deletion. A null, empty or '0' mark_deleted counts as
  // installed, since each becomes 0 after the cast; '1' does not.
  const auto installed = [&](const QString& id) {
    Json args = Json::array();
    args.push_back(id.toStdString());
    return !run(QStringLiteral("SELECT id FROM apps WHERE app_id = ? AND CAST(IFNULL(mark_deleted, 0) AS INTEGER) = 0"),
                args, true)
                .empty();
  };
  // Gives null when the requested id is not on offer; with duplicate ids the first entry wins.
  const auto offered = [&]() -> const Json* {
    for (const Json& app : offer) {
      if (supportText(app.value("id", Json())) == appId) return &app;
    }
    return nullptr;
  };
  if (endpoint == QLatin1String("appList")) {
    Json list = Json::array();
    for (const Json& app : offer) {
      Json row = Json::object();
      for (const char* key : {"id", "name", "developer_name", "description"}) row[key] = app.value(key, Json());
      list.push_back(row);
    }
    return ScriptedReply::ofJson(list);
  }
  if (endpoint == QLatin1String("account/apps")) {
    Json list = Json::array();
    // Walks the offer rather than the table, so an installed application that is no longer offered
    // is left out.
    for (const Json& app : offer) {
      if (!installed(supportText(app.value("id", Json())))) continue;
      Json row = Json::object();
      for (const char* key : {"id", "name", "developer_name", "description"}) row[key] = app.value(key, Json());
      list.push_back(row);
    }
    return ScriptedReply::ofJson(list);
  }
  if (endpoint == QLatin1String("getApp")) {
    const Json* app = offered();
    if (!app) {
      Json reply = supportReply("Application not found");
      reply["error"] = "404";
      return ScriptedReply::ofJson(reply);
    }
    // Unlike the two lists, this reply carries the whole offer entry, links and counters included.
    Json reply = *app;
    reply["is_installed"] = installed(appId);
    return ScriptedReply::ofJson(reply);
  }
  if (endpoint == QLatin1String("account/apps/install")) {
    const Json* app = offered();
    if (!app) {
      Json reply = supportReply("Application not found");
      reply["error"] = "404";
      return ScriptedReply::ofJson(reply);
    }
    // Installing twice adds no second row and still succeeds. After a removal the old row stays
    // marked and a new one is put beside it.
    if (!installed(appId)) {
      // The qualified name is needed: the variable being declared already hides the method in its
      // own initialiser.
      const QString now = BackOfficeAccount::now();
      Json row = Json::object();
      // With two rows in the table, the new one gets id "3". Removed applications keep their rows,
      // so they count too.
      row["id"] = QString::number(count(QStringLiteral("apps")) + 1).toStdString();
      row["app_id"] = appId.toStdString();
      row["name"] = app->value("name", Json());
      row["mark_deleted"] = "0";
      row["dtcreate"] = now.toStdString();
      row["dtedit"] = now.toStdString();
      putRows(QStringLiteral("apps"), Json::array({row}));
    }
    return ScriptedReply::ofJson(supportReply("success"));
  }
  if (endpoint == QLatin1String("account/apps/delete")) {
    Json args = Json::array();
    args.push_back(now().toStdString());
    args.push_back(appId.toStdString());
    // The arguments follow the order of the placeholders, time first. An application that was
    // never installed matches no row, and the reply is still success.
    run(QStringLiteral("UPDATE apps SET mark_deleted = '1', dtedit = ? WHERE app_id = ?"), args);
    return ScriptedReply::ofJson(supportReply("success"));
  }
  return std::nullopt;
}

Json BackOfficeAccount::storeOffer() const {
  return storeOffer_.is_null() ? demoStoreOffer() : storeOffer_;
}
