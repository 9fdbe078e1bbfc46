/*
 * Builds the store's application records from JSON and defines the exception that reports a store
 * failure. Each fromJson checks for an object first, then pulls its fields through helpers that
 * throw std::runtime_error naming the key at fault, so a caller gets a whole record or an
 * exception. The exception settles its what() text once, in its constructor.
 */
#include "data/models/app_store_models.h"

#include <stdexcept>

#include "core/json/json.h"

namespace {

QString appStoreRequiredText(const Json& json, const char* key) {
  const auto found = json.find(key);
  if (found == json.end() || !found->is_string())
    throw std::runtime_error(std::string("The application's \"") + key + "\" is not text");
  return json::qs(found->get<std::string>());
}

QString optionalText(const Json& json, const char* key) {
  const auto found = json.find(key);
  // Absent and null both give the empty text; a number or other non-text value still throws.
  if (found == json.end() || found->is_null()) return {};
  if (!found->is_string()) throw std::runtime_error(std::string("The application's \"") + key + "\" is not text");
  return json::qs(found->get<std::string>());
}

// The whole text has to parse: "1200" gives 1200, while "12.5" or an empty text gives no value
// rather than 0.
std::optional<qint64> wholeNumberOf(const QString& text) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace

ApplicationModel ApplicationModel::fromJson(const Json& json) {
  if (!json.is_object()) throw std::runtime_error("An application is not an object");
  // The values fill the members in their declared order. All four are QString, so swapping two of
  // them would still compile.
  return {appStoreRequiredText(json, "id"), appStoreRequiredText(json, "name"), appStoreRequiredText(json, "developer_name"),
          optionalText(json, "description")};
}

ApplicationModelExtended ApplicationModelExtended::fromJson(const Json& json) {
  if (!json.is_object()) throw std::runtime_error("An application is not an object");
  ApplicationModelExtended app;
  app.id = appStoreRequiredText(json, "id");
  app.name = appStoreRequiredText(json, "name");
  app.description = optionalText(json, "description");
  app.developerName = appStoreRequiredText(json, "developer_name");
  app.domain = appStoreRequiredText(json, "domain");
  app.privacyLink = appStoreRequiredText(json, "privacy_link");
  app.termsOfUseLink = appStoreRequiredText(json, "terms_of_use_link");
  // Two levels of strictness: a missing or non-text "views" throws, but a text that is no whole
  // number only leaves the count empty.
  app.views = wholeNumberOf(appStoreRequiredText(json, "views"));
  app.installs = wholeNumberOf(appStoreRequiredText(json, "installs"));
  const auto installed = json.find("is_installed");
  if (installed == json.end() || !installed->is_boolean())
    throw std::runtime_error("The application's \"is_installed\" is not a boolean");
  app.isInstalled = installed->get<bool>();
  return app;
}

AppStoreException::AppStoreException(Kind kind, QString message) : kind_(kind), message_(std::move(message)) {
  // Built here because what() is noexcept and hands out a pointer, which needs a string that lives
  // as long as the exception. textKey() reads only kind_, already set by now; an apiError has no
  // key and so takes the message.
  what_ = (textKey().isEmpty() ? message_ : textKey()).toStdString();
}

QString AppStoreException::textKey() const {
  switch (kind_) {
    case Kind::loadError: return QStringLiteral("appStoreFailedToLoad");
    case Kind::installError: return QStringLiteral("appStoreFailedToInstall");
    case Kind::removeError: return QStringLiteral("appStoreFailedToRemove");
    case Kind::notFound: return QStringLiteral("appStoreApplicationNotFound");
    case Kind::apiError: return {};
  }
  return {};
}
