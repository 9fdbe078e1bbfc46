// The messages whose forms the frame must get right, read from the real tables.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/l10n/app_localizations.h"
#include "core/l10n/message_tables.h"

namespace {

// Loads the language into the shared singleton and leaves it there. The presence check does not
// stop the call, so a missing key is reported by name and the caller's own comparison still runs.
QString formatIn(const char* language, QStringView key, const QVariantMap& args) {
  AppLocalizations& l10n = AppLocalizations::instance();
  l10n.load(QString::fromLatin1(language));
  EXPECT_TRUE(l10n.contains(key)) << language << " lacks " << key.toString().toStdString();
  return l10n.format(key, args);
}

// The text with every number written as N, to compare the words chosen.
QString words(QString text) {
  // A whole run of digits becomes one N, so "1" and "21" read alike and only the wording is left
  // to differ. The text is taken by value because replace() changes it in place.
  return text.replace(QRegularExpression("\\d+"), "N");
}

// Works out isAnd from the counts, since the message does not: 2 and 1 give "true" and join the
// phrases, while 1 and 0 give "false" and leave no stray "and".
QString deletion(const char* language, int partners, int accounts) {
  return formatIn(
      language, u"partnerPortalDeletionIsNotAllowed",
      {{"name", QStringLiteral("Partner A")},
       {"partnersCount", partners},
       {"accountsCount", accounts},
       {"isAnd", partners >= 1 && accounts >= 1 ? QStringLiteral("true") : QStringLiteral("false")}});
}

}  // namespace

TEST(RealMessages, GuestsPluralInEveryLanguage) {
  // Chinese shows that an exact 1 has its own form: 1 and 2 use different nouns, and 21 goes with
  // 2. Russian 21 goes with 1 instead, by its category.
  const struct {
    const char* language;
    int count;
    const char* expected;
  } cases[] = {
      {"en", 1, "1 guest"},    {"en", 0, "0 guests"},   {"en", 2, "2 guests"},     {"es", 1, "1 comensal"},
      {"kk", 1, "1 қонақ"},    {"kk", 3, "3 қонақтар"}, {"uz", 1, "1 mehmon"},     {"uz", 5, "5 mehmon"},
      {"zh", 1, "1 客人"},     {"zh", 2, "2 各位嘉宾"}, {"zh", 21, "21 各位嘉宾"}, {"ru", 1, "1 гость"},
      {"ru", 21, "21 гость"},  {"ru", 2, "2 гостя"},    {"ru", 4, "4 гостя"},      {"ru", 22, "22 гостя"},
      {"ru", 24, "24 гостя"},  {"ru", 0, "0 гостей"},   {"ru", 5, "5 гостей"},     {"ru", 11, "11 гостей"},
      {"ru", 20, "20 гостей"}, {"ru", 25, "25 гостей"}};
  for (const auto& c : cases) {
    // The language is loaded again for each row, so rows may stand in any order.
    EXPECT_EQ(formatIn(c.language, u"guests", {{"count", c.count}}), QString::fromUtf8(c.expected))
        << c.language << " " << c.count;
  }
}

// The dotted name is not the underscored one: its last part, note, has no case, so it ends as
// unknown, like an empty name.
TEST(RealMessages, RightsTranslationSelectsTheCaseOrUnknown) {
  const struct {
    const char* rightName;
    const char* expected;
  } cases[] = {{"pos_order_note", "Allow change order note"},
               {"deny", "Import items from file"},
               {"pos.order.note", "Unknown permission"},
               {"other", "Unknown permission"},
               {"", "Unknown permission"}};
  for (const auto& c : cases) {
    EXPECT_EQ(formatIn("en", u"rightsTranslation", {{"rightName", QString::fromLatin1(c.rightName)}}),
              QString::fromLatin1(c.expected))
        << c.rightName;
  }
}

TEST(RealMessages, PartnerDeletionPhrases) {
  EXPECT_EQ(
      deletion("en", 2, 1),
      QStringLiteral("Cannot delete Partner A because there are 2 active partners and 1 active account. You "
                     "need to delete them first."));
  // With no accounts, the accounts phrase is empty and isAnd is false, so the sentence closes
  // right after the partner.
  EXPECT_EQ(deletion("en", 1, 0),
            QStringLiteral(
                "Cannot delete Partner A because there is 1 active partner. You need to delete them first."));
  // Russian: one for 1 and 21, few for 2 to 4 and 22, many for 5, 11 to 14 and 25; 0 shows no phrase.
  for (int n : {21}) EXPECT_EQ(words(deletion("ru", n, 0)), words(deletion("ru", 1, 0))) << n;
  // 2 stands for the few form here, so it must read like 3, 4 and 22 although a count of exactly 2
  // could have a form of its own.
  for (int n : {3, 4, 22}) EXPECT_EQ(words(deletion("ru", n, 0)), words(deletion("ru", 2, 0))) << n;
  for (int n : {11, 12, 13, 14, 25}) EXPECT_EQ(words(deletion("ru", n, 0)), words(deletion("ru", 5, 0))) << n;
  // Without these two inequalities, a table with the same words for all counts would pass the
  // comparisons above.
  EXPECT_NE(words(deletion("ru", 1, 0)), words(deletion("ru", 2, 0)));
  EXPECT_NE(words(deletion("ru", 2, 0)), words(deletion("ru", 5, 0)));
  // No digit may remain when both counts are 0: each phrase has to vanish, not print "0".
  EXPECT_FALSE(deletion("ru", 0, 0).contains(QRegularExpression("\\d")));
  // Chinese has no one form: 1 reads like 2.
  EXPECT_EQ(words(deletion("zh", 1, 0)), words(deletion("zh", 2, 0)));
}

TEST(RealMessages, NumbersAndTextsAreInsertedPlainly) {
  EXPECT_EQ(formatIn("en", u"taxesAndFeesIncrease", {{"value", 5.0}}), QStringLiteral("Increase 5.0"));
  // Outside a plural, # is an ordinary character and stays in front of the number.
  EXPECT_EQ(formatIn("en", u"masterWizardCreateBusinessDetailsRoom", {{"number", 1}}),
            QStringLiteral("Room #1 name"));
  // A null QString is still a text and shows as nothing; it must not come out as the "null" of an
  // absent argument.
  EXPECT_EQ(formatIn("en", u"rightsLabel", {{"rights", QString()}}), QStringLiteral("Rights: "));
}

// The texts met on the way from the sign-in to a paid order, each read in
// every language: none may be left in English.
TEST(RealMessages, TheRoadsTextsAreTranslatedInEveryLanguage) {
  const char* const keys[] = {"orderListHintsSave",
                              "buttonSave",
                              "orderListContentOpen",
                              "orderListContentLeftOfTotal",
                              "drawerEmployees",
                              "drawerAiChat",
                              "orderOrderCheckoutScreenAmountChange",
                              "orderOrderCheckoutScreenYouChange",
                              "orderOrderCheckoutScreenPaymentTypeCash",
                              "orderTaxIncluded",
                              "printerStatusTimeout",
                              "printerStatusConnectFailure",
                              "orderListContentPendingTips",
                              "orderListHintsPriceType"};
  // The singleton is loaded with one language at a time, so the English texts are copied out
  // before the others are loaded.
  AppLocalizations& l10n = AppLocalizations::instance();
  l10n.load(QStringLiteral("en"));
  QHash<QString, QString> english;
  for (const char* key : keys) english.insert(QString::fromLatin1(key), l10n.text(QString::fromLatin1(key)));
  // English is left out because it would be compared with itself and fail.
  for (const char* language : {"es", "ru", "kk", "uz", "zh"}) {
    l10n.load(QString::fromLatin1(language));
    for (const char* key : keys) {
      // Checked apart from the text, because whatever stands in for a missing key could differ
      // from English and pass the next check.
      EXPECT_TRUE(l10n.contains(QString::fromLatin1(key))) << language << " lacks " << key;
      EXPECT_NE(l10n.text(QString::fromLatin1(key)), english.value(QString::fromLatin1(key)))
          << language << " " << key;
    }
  }
  // The singleton is shared within the process, so English is put back for tests that do not load
  // a language themselves.
  l10n.load(QStringLiteral("en"));
}

// Spanish calls a guest "comensal" wherever guests are counted or asked for.
TEST(RealMessages, SpanishHasOneWordForGuests) {
  AppLocalizations& l10n = AppLocalizations::instance();
  l10n.load(QStringLiteral("es"));
  for (const char* key :
       {"guests", "tableServiceVantorGuests", "tableGuestsOutOfRange", "tableGuestsNumberVantor",
        "tableGuestsNumber", "velmarCheckoutEnterGuests", "orderOrderCheckoutScreenActionsPayByGuests",
        "vantorDataGuests"}) {
    // Each key gets both arguments, whichever its text uses. A count of 2 brings out the plural
    // wording.
    const QString text = l10n.format(QString::fromLatin1(key), {{"count", 2}, {"current", 1}});
    // Only the stem is searched, so comensal and comensales both count, also at the start of a
    // sentence.
    EXPECT_TRUE(text.contains(QStringLiteral("comensal"), Qt::CaseInsensitive))
        << key << ": " << text.toStdString();
    // The stem covers invitado, invitada and their plurals. A text that mixes both words fails
    // here even though it passed the check above.
    EXPECT_FALSE(text.contains(QStringLiteral("invitad"), Qt::CaseInsensitive))
        << key << ": " << text.toStdString();
  }
  l10n.load(QStringLiteral("en"));
}
