#include "app/l10n/locale_utils.h"

#include <exception>
#include <stdexcept>

#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "core/errors/logged.h"
#include "core/json/json.h"
#include "core/l10n/language_code.h"
#include "core/l10n/localization.h"
#include "core/utils/employee_utils.h"

namespace {

const QString kWorkplaceLanguage = QStringLiteral("app.language");
const QString kEmployeeLanguages = QStringLiteral("app.language.employee");
const QString kClassName = QStringLiteral("LocaleUtils");

[[noreturn]] void notAvailable(const char* what) {
  throw std::runtime_error(std::string("LocaleUtils: ") + what + " is not available");
}

LocaleUtils::Services withDefaults(LocaleUtils::Services services) {
  if (!services.readSetting) {
    services.readSetting = [](QString) -> QCoro::Task<QString> { notAvailable("reading settings"); };
  }
  if (!services.readSettingRow) {
    services.readSettingRow = [](QString) -> QCoro::Task<std::optional<CBaseConfig>> {
      notAvailable("reading setting rows");
    };
  }
  if (!services.createSetting) {
    services.createSetting = [](QString, QString) -> QCoro::Task<> {
      notAvailable("creating a setting on the back office");
    };
  }
  if (!services.updateSetting) {
    services.updateSetting = [](CBaseConfig) -> QCoro::Task<> {
      notAvailable("updating a setting on the back office");
    };
  }
  if (!services.pullBaseConfig) {
    services.pullBaseConfig = []() -> QCoro::Task<> { notAvailable("pulling c_base_config"); };
  }
  return services;
}

}  // namespace

LocaleUtils::LocaleUtils(Localization* localization, Services services)
    : localization_(localization), services_(withDefaults(std::move(services))) {}

QHash<QString, QString> LocaleUtils::decodeEmployeeLanguages(const QString& value) {
  QHash<QString, QString> languages;
  if (value.trimmed().isEmpty()) return languages;
  const Json object = json::parseOrNull(value);
  if (!object.is_object()) {
    throw std::runtime_error(QStringLiteral("Setting \"%1\" is not a JSON object: %2")
                                 .arg(kEmployeeLanguages, value)
                                 .toStdString());
  }
  for (const auto& [id, code] : object.items()) languages.insert(json::qs(id), json::textForm(code));
  return languages;
}

QCoro::Task<> LocaleUtils::init() {
  const QString workplace = co_await services_.readSetting(kWorkplaceLanguage);
  const QString employees = co_await services_.readSetting(kEmployeeLanguages);
  employeeLanguages_ = decodeEmployeeLanguages(employees);
  workplaceLanguage_ = workplace.isEmpty() ? std::nullopt : std::optional<QString>(workplace);
  if (workplaceLanguage_ && localization_) co_await setEmployeeLocale();
}

QCoro::Task<> LocaleUtils::setEmployeeLocale() {
  co_await logged(kClassName, QStringLiteral("setEmployeeLocale"), [this]() { return applyEmployeeLocale(); });
}

QCoro::Task<> LocaleUtils::applyEmployeeLocale() {
  if (!localization_) co_return;
  // An employee without a usable entry of their own gets the workplace
  // language, never whatever the employee before them had chosen.
  QStringList candidates;
  if (const std::optional<QString> employeeId = EmployeeUtils::instance().employeeId()) {
    candidates << employeeLanguages_.value(*employeeId);
  }
  if (workplaceLanguage_) candidates << *workplaceLanguage_;
  QString language = localization_->defaultLocale();
  for (const QString& candidate : candidates) {
    if (l10n::isSupportedLanguage(candidate)) {
      language = candidate;
      break;
    }
  }
  co_await localization_->setLocale(language);
}

QCoro::Task<> LocaleUtils::saveEmployeeLocale(QString code) {
  co_await logged(kClassName, QStringLiteral("saveEmployeeLocale"),
                  [this, &code]() { return storeEmployeeLocale(code); });
}

QCoro::Task<> LocaleUtils::storeEmployeeLocale(QString code) {
  const std::optional<QString> employeeId = EmployeeUtils::instance().employeeId();
  if (!employeeId) co_return;
  const std::optional<CBaseConfig> row = co_await services_.readSettingRow(kEmployeeLanguages);
  if (!row) {
    Json entry = Json::object();
    entry[json::utf8(*employeeId)] = json::utf8(code);
    co_await services_.createSetting(kEmployeeLanguages, json::dump(entry));
  } else {
    Json languages = row->keyValue.trimmed().isEmpty() ? Json::object() : json::parseOrNull(row->keyValue);
    if (!languages.is_object()) {
      throw std::runtime_error(QStringLiteral("Setting \"%1\" is not a JSON object: %2")
                                   .arg(kEmployeeLanguages, row->keyValue)
                                   .toStdString());
    }
    languages[json::utf8(*employeeId)] = json::utf8(code);
    co_await services_.updateSetting(row->copyWith(json::dump(languages)));
  }
  co_await services_.pullBaseConfig();
  spawnGuarded([this]() { return init(); }, kClassName, QStringLiteral("init"));
}
