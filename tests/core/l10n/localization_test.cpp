/*
 * Checks how the language in use is picked, changed and remembered. Codes are first reduced to a
 * bare language; a stored choice is then weighed against the platform's locale, with English as
 * the last resort. The outcome is read back from the Localization object, the AppLocalizations
 * singleton and the "locale" entry of the preference store. The store is shared, so a test fills
 * or clears it before it constructs a Localization, which picks its language at that moment. The
 * restart tests end the first object's scope, call restart() and build a second one whose platform
 * locale alone would give another answer.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/l10n/app_localizations.h"
#include "core/l10n/language_code.h"
#include "core/l10n/localization.h"
#include "core/storage/preference_store.h"
#include "support/temp_profile.h"

namespace {

class LocalizationTest : public TempProfile {
 protected:
  PreferenceStore& store() { return PreferenceStore::instance(); }
};

}  // namespace

// Region and script are cut at either separator and the rest is lower-cased; the old codes iw and
// in become he and id. The result need not be a supported language: he, id and c come out of here
// as they are.
TEST(LanguageCodes, NormalisedBeforeComparison) {
  const struct {
    const char* code;
    const char* normalised;
  } cases[] = {{"ru_RU", "ru"}, {"zh-Hans-CN", "zh"}, {"uz_Latn_UZ", "uz"}, {"EN", "en"}, {"kk", "kk"},
               {"iw", "he"},    {"in", "id"},         {"C", "c"},           {"", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(l10n::normalizeLanguageCode(QString::fromLatin1(c.code)), QString::fromLatin1(c.normalised))
        << c.code;
  }
  // Lists compare with their order, so this also fixes the alphabetical order that the area files
  // are held against in the consistency test.
  EXPECT_EQ(l10n::supportedLanguages(), (QStringList{"en", "es", "kk", "ru", "uz", "zh"}));
}

TEST_F(LocalizationTest, StartLanguageIsStoredThenPlatformThenEnglish) {
  const struct {
    // nullopt leaves the entry absent. Json(5) is not a text, so it counts for nothing; de_DE is
    // unsupported too, and English is left.
    std::optional<Json> stored;
    const char* platform;
    const char* expected;
  } cases[] = {{std::nullopt, "de_DE", "en"},
               {std::nullopt, "ru_RU", "ru"},
               {std::nullopt, "kk_KZ", "kk"},
               {std::nullopt, "zh_CN", "zh"},
               {std::nullopt, "C", "en"},
               {Json("es"), "ru_RU", "es"},
               {Json("uz"), "de_DE", "uz"},
               // A stored value the terminal cannot use does not stop it from starting.
               {Json("fr"), "ru_RU", "ru"},
               {Json(5), "de_DE", "en"}};
  for (const auto& c : cases) {
    // The store outlives each pass. Uncleared, a value from one row could decide a later row that
    // stores nothing.
    store().clear();
    if (c.stored) store().set(QStringLiteral("locale"), *c.stored);
    Localization localization(SharedPreferencesStorage(), QLocale(QString::fromLatin1(c.platform)));
    EXPECT_EQ(localization.value(), QString::fromLatin1(c.expected)) << c.platform;
    EXPECT_EQ(AppLocalizations::instance().language(), QString::fromLatin1(c.expected)) << c.platform;
    // The default is not written.
    if (!c.stored) {
      EXPECT_FALSE(store().value(QStringLiteral("locale"))) << c.platform;
    }
  }
}

TEST_F(LocalizationTest, ChosenLocaleIsStoredAndSurvivesRestart) {
  {
    Localization localization(SharedPreferencesStorage(), QLocale(QStringLiteral("de_DE")));
    QSignalSpy changed(&localization, &Localization::localeChanged);
    // de_DE starts as English, so this is a real change and gives exactly one signal. The region
    // is dropped first: kk_KZ is signalled, shown and stored as kk.
    run(localization.setLocale(QStringLiteral("kk_KZ")));
    EXPECT_EQ(localization.value(), QStringLiteral("kk"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("kk"));
    EXPECT_EQ(AppLocalizations::instance().language(), QStringLiteral("kk"));
    EXPECT_EQ(store().text(QStringLiteral("locale")), QStringLiteral("kk"));
  }
  restart();
  Localization reopened(SharedPreferencesStorage(), QLocale(QStringLiteral("ru_RU")));
  EXPECT_EQ(reopened.value(), QStringLiteral("kk"));
}

// A guest's language (the kiosk's) is shown, never stored: a restart and
// ownLocale() give the terminal's own back; choosing it later stores it.
TEST_F(LocalizationTest, AShownLocaleIsNotStoredAndARestartKeepsTheTerminalsOwn) {
  store().set(QStringLiteral("locale"), Json("en"));
  {
    Localization localization(SharedPreferencesStorage(), QLocale(QStringLiteral("ru_RU")));
    QSignalSpy changed(&localization, &Localization::localeChanged);
    localization.showLocale(QStringLiteral("es_ES"));
    // An unsupported language leaves the shown one in place, so es stays and the signal count
    // stays at one.
    localization.showLocale(QStringLiteral("fr"));
    EXPECT_EQ(localization.value(), QStringLiteral("es"));
    EXPECT_EQ(AppLocalizations::instance().language(), QStringLiteral("es"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(store().text(QStringLiteral("locale")), QStringLiteral("en"));
    EXPECT_EQ(localization.ownLocale(), QStringLiteral("en"));
  }
  restart();
  Localization reopened(SharedPreferencesStorage(), QLocale(QStringLiteral("ru_RU")));
  EXPECT_EQ(reopened.value(), QStringLiteral("en"));
  // Spanish is already on screen when it is chosen, yet the choice must still reach the store. A
  // shortcut that compared only with the shown value would skip the write.
  reopened.showLocale(QStringLiteral("es"));
  run(reopened.setLocale(QStringLiteral("es")));
  EXPECT_EQ(store().text(QStringLiteral("locale")), QStringLiteral("es"));
}

TEST_F(LocalizationTest, UnsupportedOrCurrentLocaleChangesNothing) {
  Localization localization(SharedPreferencesStorage(), QLocale(QStringLiteral("ru_RU")));
  QSignalSpy changed(&localization, &Localization::localeChanged);
  // The first four are unsupported or empty; the last two both reduce to ru, which is already
  // current. Even ru is not written, so the platform still decides at the next start.
  for (const char* locale : {"fr", "fr_FR", "de", "", "ru", "ru_RU"}) {
    run(localization.setLocale(QString::fromLatin1(locale)));
    EXPECT_EQ(localization.value(), QStringLiteral("ru")) << locale;
  }
  EXPECT_EQ(changed.count(), 0);
  EXPECT_FALSE(store().value(QStringLiteral("locale")));
  EXPECT_EQ(AppLocalizations::instance().language(), QStringLiteral("ru"));
}
