#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/c_base_config.h"

class Localization;

// The workplace and employee languages: "app.language" (a language code) and
// "app.language.employee" (a JSON object of employee id -> language code),
// both workplace-level settings. The locale is changed through the
// application's Localization.
class LocaleUtils {
 public:
  // What LocaleUtils reads and writes; the composition root wires them. Any
  // left unset fails with a "not available" error instead of doing nothing.
  struct Services {
    // The value of a workplace-level setting, "" when there is none.
    std::function<QCoro::Task<QString>(QString key)> readSetting;
    // The workplace-level row of a setting, none when there is none.
    std::function<QCoro::Task<std::optional<CBaseConfig>>(QString key)> readSettingRow;
    // Creates a workplace-level setting on the back office.
    std::function<QCoro::Task<>(QString key, QString value)> createSetting;
    // Updates a setting row on the back office by its id.
    std::function<QCoro::Task<>(CBaseConfig row)> updateSetting;
    // Pulls "c_base_config" from the back office into the local database.
    std::function<QCoro::Task<>()> pullBaseConfig;
  };

  // `localization` may be null until the root view exists; nothing is
  // switched while it is.
  explicit LocaleUtils(Localization* localization = nullptr, Services services = {});

  void setLocalization(Localization* localization) { localization_ = localization; }

  // Rereads both settings, then applies them when a workplace language is set.
  QCoro::Task<> init();
  // The signed-in employee's language, else the workplace language, else the
  // device default. Failures are logged, not thrown.
  QCoro::Task<> setEmployeeLocale();
  // Holds a newly chosen workplace language.
  void setLocale(const QString& code) { workplaceLanguage_ = code; }
  // Stores `code` for the signed-in employee on the back office, pulls the
  // settings and reapplies them. Failures are logged, not thrown.
  QCoro::Task<> saveEmployeeLocale(QString code);

  std::optional<QString> workplaceLanguage() const { return workplaceLanguage_; }
  const QHash<QString, QString>& employeeLanguages() const { return employeeLanguages_; }

 private:
  static QHash<QString, QString> decodeEmployeeLanguages(const QString& value);
  QCoro::Task<> applyEmployeeLocale();
  QCoro::Task<> storeEmployeeLocale(QString code);

  Localization* localization_;
  Services services_;
  std::optional<QString> workplaceLanguage_;
  QHash<QString, QString> employeeLanguages_;
};
