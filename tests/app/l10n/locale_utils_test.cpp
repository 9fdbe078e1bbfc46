/*
 * Runs LocaleUtils against an in-memory back office to check which interface language wins: the
 * signed-in employee's, then the workplace's, then the device's. The fake's rows feed init(),
 * which loads the settings, and setEmployeeLocale() then applies the choice to a Localization.
 * Saving writes back through the same fake, whose call list shows the order of the steps. Failures
 * arrive in two ways, reported to the recording sink or thrown out of init(), and the tests tell
 * them apart.
 */
#include <gtest/gtest.h>

#include <QHash>

#include <memory>

#include "app/l10n/locale_utils.h"
#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/l10n/localization.h"
#include "core/utils/employee_utils.h"
#include "support/temp_profile.h"

namespace {

// Collects reports that would otherwise go unseen, so a test can also assert that nothing was
// reported. The coroutine finishes without suspending.
struct RecordingSink : ExceptionUtils::Sink {
  QCoro::Task<> record(RuntimeException error, QString, LogOptions) override {
    errors.push_back(error);
    co_return;
  }
  void statusError(const QString&) override {}
  std::vector<RuntimeException> errors;
};

// The workplace settings and the back office as the settings screens see them.
struct FakeBackOffice {
  // The rows are found by setting key, one row a key. The call list does not record
  // readSettingRow, so a save's list can begin with its create or update.
  QHash<QString, CBaseConfig> rows;
  QStringList calls;

  void set(const QString& key, const QString& value) {
    CBaseConfig row;
    // The id is derived from the key so that an expected update call can be written out, as in
    // "update row-app.language.employee ...".
    row.id = "row-" + key;
    row.keyName = key;
    row.keyValue = value;
    row.wpId = QStringLiteral("5");
    rows.insert(key, row);
  }

  // The functions capture this, so the fake has to outlive every LocaleUtils that was given them.
  // They take their arguments by value because a coroutine copies those into its frame, where a
  // reference could dangle after a suspension.
  LocaleUtils::Services services() {
    LocaleUtils::Services s;
    s.readSetting = [this](QString key) -> QCoro::Task<QString> {
      calls << "read " + key;
      // A key without a row gives the value of a default-constructed row, not an error.
      co_return rows.value(key).keyValue;
    };
    s.readSettingRow = [this](QString key) -> QCoro::Task<std::optional<CBaseConfig>> {
      // Having no row is distinct from having a row with an empty value: it is what makes a save
      // create the setting instead of updating it.
      if (!rows.contains(key)) co_return std::nullopt;
      co_return rows.value(key);
    };
    s.createSetting = [this](QString key, QString value) -> QCoro::Task<> {
      calls << "create " + key + " " + value;
      set(key, value);
      co_return;
    };
    s.updateSetting = [this](CBaseConfig row) -> QCoro::Task<> {
      calls << "update " + row.id + " " + row.keyName + " " + row.keyValue;
      rows.insert(row.keyName, row);
      co_return;
    };
    // Only recorded, as create and update have already changed the rows that the following reload
    // reads.
    s.pullBaseConfig = [this]() -> QCoro::Task<> {
      calls << "pull";
      co_return;
    };
    return s;
  }
};

// run() waits forever for a task that throws, so the failure is caught inside.
QCoro::Task<QString> errorOf(LocaleUtils& utils) {
  // An empty result means that init() succeeded. The text is copied out inside the handler, while
  // the exception still exists.
  try {
    co_await utils.init();
  } catch (const std::exception& e) {
    co_return QString::fromUtf8(e.what());
  }
  co_return QString();
}

class LocaleUtilsTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    // The signed-in employee is process-wide, so it is cleared before and after each test;
    // otherwise one test's sign-in would choose the next one's language.
    EmployeeUtils::instance().reset();
    ExceptionUtils::setSink(sink);
  }
  void TearDown() override {
    // The sink goes first, so nothing reported during the rest of the tear-down lands in this
    // test's list.
    ExceptionUtils::setSink(nullptr);
    EmployeeUtils::instance().reset();
    TempProfile::TearDown();
  }
  void signIn(const char* id) { EmployeeUtils::instance().setEmployee(QString::fromLatin1(id)); }

  std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
  FakeBackOffice backOffice;
};

}  // namespace

TEST_F(LocaleUtilsTest, EmployeeLanguageElseWorkplaceLanguage) {
  backOffice.set("app.language", "kk");
  backOffice.set("app.language.employee", R"({"7": "en", "9": "fr"})");
  // The device language differs from every language expected below, so a wrong fall-back to the
  // device shows up as "ru".
  Localization localization(SharedPreferencesStorage(), QLocale(QStringLiteral("ru_RU")));
  LocaleUtils utils(&localization, backOffice.services());

  run(utils.init());  // the PIN screen, nobody signed in yet
  EXPECT_EQ(localization.value(), QStringLiteral("kk"));

  const struct {
    const char* employee;
    const char* expected;
  } steps[] = {{"7", "en"},
               // Without an entry of their own the next employee does not keep
               // the previous employee's English.
               {"8", "kk"},
               {"7", "en"},
               // An entry that is no interface language counts as none.
               {"9", "kk"}};
  for (const auto& step : steps) {
    signIn(step.employee);
    run(utils.setEmployeeLocale());
    EXPECT_EQ(localization.value(), QString::fromLatin1(step.expected)) << step.employee;
  }
  // The unusable "fr" entry is passed over quietly and not reported as an error.
  EXPECT_TRUE(sink->errors.empty());
}

TEST_F(LocaleUtilsTest, WithoutWorkplaceLanguageTheDeviceDefaultIsUsed) {
  backOffice.set("app.language.employee", R"({"7": "es"})");
  Localization localization(SharedPreferencesStorage(), QLocale(QStringLiteral("ru_RU")));
  LocaleUtils utils(&localization, backOffice.services());
  signIn("7");
  // Neither the device's language nor the employee's, so if init() switched anything it would be
  // visible.
  run(localization.setLocale(QStringLiteral("zh")));
  // init switches nothing while no workplace language is set.
  run(utils.init());
  EXPECT_EQ(localization.value(), QStringLiteral("zh"));
  EXPECT_FALSE(utils.workplaceLanguage());
  run(utils.setEmployeeLocale());
  EXPECT_EQ(localization.value(), QStringLiteral("es"));
  signIn("8");
  run(utils.setEmployeeLocale());
  // Employee 8 has no entry and there is no workplace language, so ru_RU gives "ru"; neither "zh"
  // nor employee 7's "es" is kept.
  EXPECT_EQ(localization.value(), QStringLiteral("ru"));
  EmployeeUtils::instance().reset();
  utils.setLocale(QStringLiteral("uz"));
  run(utils.setEmployeeLocale());
  // With nobody signed in setEmployeeLocale() leaves the language alone: "uz" stays, where
  // employee 8 fell back to "ru".
  EXPECT_EQ(localization.value(), QStringLiteral("uz"));
}

TEST_F(LocaleUtilsTest, EmptyOrMissingEmployeeSettingIsAnEmptyMap) {
  Localization localization(SharedPreferencesStorage(), QLocale(QStringLiteral("de_DE")));
  LocaleUtils utils(&localization, backOffice.services());
  // The map is filled first, so the empty results below show that each init() replaces the
  // previous entries rather than adding to them.
  backOffice.set("app.language.employee", R"({"7": "en"})");
  run(utils.init());
  EXPECT_EQ(utils.employeeLanguages().value("7"), QStringLiteral("en"));
  // Blank text has to be caught before it is parsed, since text that is not JSON makes init()
  // fail, as the last test shows.
  for (const char* value : {"", "  "}) {
    backOffice.set("app.language.employee", QString::fromLatin1(value));
    run(utils.init());
    EXPECT_TRUE(utils.employeeLanguages().isEmpty()) << "'" << value << "'";
  }
  backOffice.rows.remove("app.language.employee");
  run(utils.init());
  EXPECT_TRUE(utils.employeeLanguages().isEmpty());
}

TEST_F(LocaleUtilsTest, InitWithoutLocalizationOnlyHoldsTheSettings) {
  backOffice.set("app.language", "kk");
  // A null Localization is allowed: the settings are still read and held, and applying the
  // employee's language does nothing and reports nothing.
  LocaleUtils utils(nullptr, backOffice.services());
  run(utils.init());
  EXPECT_EQ(utils.workplaceLanguage(), std::optional<QString>(QStringLiteral("kk")));
  run(utils.setEmployeeLocale());
  EXPECT_TRUE(sink->errors.empty());
}

TEST_F(LocaleUtilsTest, SaveEmployeeLocaleCreatesOrUpdatesThenReloads) {
  backOffice.set("app.language", "kk");
  Localization localization(SharedPreferencesStorage(), QLocale(QStringLiteral("de_DE")));
  LocaleUtils utils(&localization, backOffice.services());

  run(utils.saveEmployeeLocale(QStringLiteral("en")));  // nobody signed in: nothing happens
  EXPECT_TRUE(backOffice.calls.isEmpty());

  signIn("7");
  run(utils.saveEmployeeLocale(QStringLiteral("en")));
  // Only the first two calls are compared, because the reload after the pull adds reads of its
  // own. The write must come before the pull.
  EXPECT_EQ(backOffice.calls.mid(0, 2), (QStringList{R"(create app.language.employee {"7":"en"})", "pull"}));
  EXPECT_EQ(localization.value(), QStringLiteral("en"));  // init ran again with the new entry

  // Emptied so that the first two entries are again those of the save under test.
  backOffice.calls.clear();
  signIn("3");
  run(utils.saveEmployeeLocale(QStringLiteral("ru")));
  // The new entry is merged into the stored map: employee 7 keeps "en" and employee 3 is added
  // behind it, not sorted in front. The row exists by now, so this is an update.
  EXPECT_EQ(
      backOffice.calls.mid(0, 2),
      (QStringList{R"(update row-app.language.employee app.language.employee {"7":"en","3":"ru"})", "pull"}));
  EXPECT_EQ(localization.value(), QStringLiteral("ru"));
  EXPECT_TRUE(sink->errors.empty());
}

TEST_F(LocaleUtilsTest, UnwiredBackOfficeFailsLoudly) {
  // It holds no rows, which sends the save down the create path, the very function that is unset
  // below.
  FakeBackOffice readOnly;
  LocaleUtils::Services services = readOnly.services();
  services.createSetting = nullptr;
  services.pullBaseConfig = nullptr;
  Localization localization(SharedPreferencesStorage(), QLocale(QStringLiteral("de_DE")));
  LocaleUtils utils(&localization, services);
  signIn("7");
  run(utils.saveEmployeeLocale(QStringLiteral("en")));
  // The save reports through the sink instead of throwing. The ASSERT guards the indexed reads
  // that follow.
  ASSERT_EQ(sink->errors.size(), 1u);
  EXPECT_EQ(sink->errors[0].className(), QStringLiteral("LocaleUtils"));
  EXPECT_EQ(sink->errors[0].methodName(), QStringLiteral("saveEmployeeLocale"));
  EXPECT_TRUE(sink->errors[0].message().contains("not available")) << sink->errors[0].message().toStdString();
  EXPECT_FALSE(readOnly.calls.contains("pull"));

  // A broken employee setting fails init (its caller logs it).
  readOnly.set("app.language.employee", "{not json");
  // Unlike the save, init() lets the failure out, hence errorOf(). The message has to name the
  // setting so that its caller's log points at the broken one.
  const QString failure = run(errorOf(utils));
  EXPECT_TRUE(failure.contains("app.language.employee")) << failure.toStdString();
}
