/*
 * Checks the rules behind the general settings, the taxes list and the settings search without a
 * window or a store. Stored rows go in as optional values, and out come the texts to show, the
 * index to mark, or the event a dialog would send. Labels are compared in English, so the language
 * is loaded before each test, and a test that switches it must switch it back, because the
 * localization object is shared by the process.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/settings/general_settings_rules.h"
#include "display/settings/settings_sections.h"
#include "display/settings/taxes_and_fees_setting.h"

namespace {

using GeneralSettingsRules::Option;

// Wraps a value as a row that exists, to set against an empty optional, which means no row at all.
// The text is read as UTF-8 because some values carry a currency sign.
std::optional<CBaseConfig> stored(const char* value) {
  CBaseConfig row;
  row.id = QStringLiteral("r");
  row.keyValue = QString::fromUtf8(value);
  return row;
}

QStringList labels(const std::vector<Option>& options) {
  QStringList list;
  for (const Option& option : options) list << option.label;
  return list;
}

class SettingsRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
};

TEST_F(SettingsRulesTest, TheOptionListsComeInTheirOrderAndKzChangesEditionsAndCurrencies) {
  EXPECT_EQ(labels(GeneralSettingsRules::dateFormats()), (QStringList{"MM/dd/yyyy", "dd.MM.yyyy"}));
  EXPECT_EQ(labels(GeneralSettingsRules::timeFormats()), (QStringList{"12-hour clock", "24-hour clock"}));
  EXPECT_EQ(labels(GeneralSettingsRules::editions(QString())),
            (QStringList{"VelmarPOS", "Theme 1", "Theme 2", "Theme 3"}));
  // For "kz" the four editions shrink to one, still stored as "0".
  EXPECT_EQ(GeneralSettingsRules::editions(QStringLiteral("kz")), (std::vector<Option>{{"0", "velmarpos"}}));
  EXPECT_EQ(GeneralSettingsRules::phoneFormats(),
            (std::vector<Option>{{"+1 ### ### ####", "USA"}, {"+7 ### ### ## ##", "KZ"}, {"+998 ## ### ## ##", "UZ"}}));
  EXPECT_EQ(labels(GeneralSettingsRules::currencies(QString())),
            (QStringList{"None", "Dollar", "Tenge", "Rouble", "Euro", "Lari", "Sum"}));
  // The same seven currencies as above, with Tenge moved ahead of Dollar, so a position in one
  // list need not mean the same currency in the other.
  EXPECT_EQ(labels(GeneralSettingsRules::currencies(QStringLiteral("kz"))),
            (QStringList{"None", "Tenge", "Dollar", "Rouble", "Euro", "Lari", "Sum"}));
  // "None" has a dash as its value, which confirmSymbol below turns into an empty symbol.
  EXPECT_EQ(GeneralSettingsRules::currencies(QString())[0].value, "—");
  // The six languages the terminal ships, Uzbek stored as "uz".
  QStringList codes;
  for (const Option& option : GeneralSettingsRules::languages()) codes << option.value;
  EXPECT_EQ(codes, (QStringList{"en", "ru", "es", "kk", "uz", "zh"}));
}

TEST_F(SettingsRulesTest, ARowWithoutAStoredValueShowsTheValueItsHolderUses) {
  const std::optional<CBaseConfig> none;
  EXPECT_EQ(GeneralSettingsRules::selected(GeneralSettingsRules::dateFormats(), none, GeneralSettingsRules::kDateInForce), 1);
  EXPECT_EQ(GeneralSettingsRules::selected(GeneralSettingsRules::timeFormats(), none, GeneralSettingsRules::kTimeInForce), 1);
  // A stored format that is not on the list marks nothing, since the value in force steps in only
  // when there is no row.
  EXPECT_EQ(GeneralSettingsRules::selected(GeneralSettingsRules::dateFormats(), stored("yyyy-MM-dd"),
                                           GeneralSettingsRules::kDateInForce),
            -1);
  EXPECT_EQ(GeneralSettingsRules::phoneText(none), "+7 ### ### ## ##");
  EXPECT_EQ(GeneralSettingsRules::symbolText(none), "₸");
  // An empty stored symbol is a choice of none and differs from a missing row, which shows the
  // tenge sign.
  EXPECT_EQ(GeneralSettingsRules::symbolText(stored("")), "–");
  EXPECT_EQ(GeneralSettingsRules::symbolField(stored("")), "—");
  EXPECT_EQ(GeneralSettingsRules::secondCurrencyText(none), "-");
  EXPECT_EQ(GeneralSettingsRules::secondCurrencyText(stored(R"({"symbol":"€","ratio":"1.05"})")), "€ 1.05");
  // Without a symbol the ratio is left out as well, and the row reads like one never set.
  EXPECT_EQ(GeneralSettingsRules::secondCurrencyText(stored(R"({"symbol":"","ratio":"1"})")), "-");
  EXPECT_EQ(GeneralSettingsRules::pingText(none), "1000 ms");
  EXPECT_EQ(GeneralSettingsRules::inactivityText(stored("0")), "0 s");
  // The row shows the stored "0", but the dialog's field offers 180, so switching the timer on
  // starts from a usable number.
  EXPECT_EQ(GeneralSettingsRules::inactivityField(stored("0")), "180");
  EXPECT_TRUE(GeneralSettingsRules::switchOn(none, true));
  EXPECT_EQ(GeneralSettingsRules::editionIndex(stored("x")), 0);
  EXPECT_EQ(GeneralSettingsRules::editionIndex(stored("2")), 2);
}

TEST_F(SettingsRulesTest, TheDialogsSendOnlyWhatTheirChecksLetThrough) {
  using Event = std::optional<GeneralSettingsEvent>;
  const auto symbolOf = [](const Event& e) { return std::get<GeneralSettingsCurrencySymbolChange>(*e).symbol; };
  EXPECT_FALSE(GeneralSettingsRules::confirmPhone("  "));
  EXPECT_EQ(std::get<GeneralSettingsPhoneFormatChange>(*GeneralSettingsRules::confirmPhone(" +1 # ")).mask, "+1 #");
  EXPECT_FALSE(GeneralSettingsRules::confirmSymbol(""));
  // The dash is the explicit way to choose no symbol; a field left empty is refused instead.
  EXPECT_EQ(symbolOf(GeneralSettingsRules::confirmSymbol("—")), "");
  EXPECT_EQ(symbolOf(GeneralSettingsRules::confirmSymbol(" € ")), "€");
  const Event none = GeneralSettingsRules::confirmSecondCurrency("—", "1.2");
  EXPECT_EQ(std::get<GeneralSettingsCurrencySymbolSecondChange>(*none).symbol, "");
  EXPECT_FALSE(GeneralSettingsRules::confirmPing(""));
  EXPECT_FALSE(GeneralSettingsRules::confirmPing("12a"));
  EXPECT_EQ(std::get<GeneralSettingsServerPingChange>(*GeneralSettingsRules::confirmPing("2000")).ms, 2000);

  struct Case {
    bool enabled;
    const char* text;
    std::optional<QString> sent;
    // Set when a warning is due. With no event and this false, the dialog has nothing to send and
    // nothing to report.
    bool tooSmall;
  };
  // Switched off, a filled field sends "0" whatever its number. Switched on, "0", "abc" and "2.5"
  // all count as too small, and blanks are trimmed from " 60 ".
  for (const Case& c : std::vector<Case>{{false, "180", QStringLiteral("0"), false},
                                         {false, "", std::nullopt, false},
                                         {true, "", std::nullopt, false},
                                         {true, "0", std::nullopt, true},
                                         {true, "abc", std::nullopt, true},
                                         {true, "2.5", std::nullopt, true},
                                         {true, " 60 ", QStringLiteral("60"), false}}) {
    SCOPED_TRACE(c.text);
    const GeneralSettingsRules::InactivityAnswer answer = GeneralSettingsRules::confirmInactivity(c.enabled, c.text);
    EXPECT_EQ(answer.tooSmall, c.tooSmall);
    // Stops the test before an empty event is opened in the line below.
    ASSERT_EQ(answer.event.has_value(), c.sent.has_value());
    if (c.sent) EXPECT_EQ(std::get<GeneralSettingsInactivityTimer>(*answer.event).seconds, *c.sent);
  }
}

// The setting's list keeps one tax per payment type: an entry stored for a
// listed type takes that type's place, and an edited entry keeps its own.
TEST_F(SettingsRulesTest, TheTaxesSettingKeepsOneEntryPerPaymentTypeInItsPlace) {
  using Entries = std::vector<TaxesAndFeesEntry>;
  namespace Setting = TaxesAndFeesSetting;
  const Entries listed{{"1", "7"}, {"2", "11"}};
  struct Case {
    const char* name;
    TaxesAndFeesEntry entry;
    const char* replacing;
    Entries stored;
  };
  // `replacing` names the payment type being edited, or is empty for a new entry. Moving type 2
  // onto type 1 puts {"1", "11"} in the edited place and drops the old entry for 1, which leaves a
  // single entry.
  const std::vector<Case> cases = {
      {"a new type goes at the end", {"3", "9"}, "", {{"1", "7"}, {"2", "11"}, {"3", "9"}}},
      {"a listed type again replaces its entry", {"1", "9"}, "", {{"1", "9"}, {"2", "11"}}},
      {"an edited entry keeps its place", {"2", "7"}, "2", {{"1", "7"}, {"2", "7"}}},
      {"an entry moved to a listed type drops that type's other entry", {"1", "11"}, "2", {{"1", "11"}}},
      {"an entry moved to a free type stays in place", {"3", "11"}, "2", {{"1", "7"}, {"3", "11"}}},
      {"an edited entry that is gone is stored anew", {"3", "7"}, "404", {{"1", "7"}, {"2", "11"}, {"3", "7"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Setting::put(listed, c.entry, QString::fromLatin1(c.replacing)), c.stored);
  }
  EXPECT_EQ(Setting::without(listed, "1"), (Entries{{"2", "11"}}));
  // Removing a type that is not listed gives the list back unchanged.
  EXPECT_EQ(Setting::without(listed, "3"), listed);

  EXPECT_EQ(Setting::encode({{"1", "9"}}), R"([{"paymentid":"1","taxesandfeesid":"9"}])");
  EXPECT_EQ(Setting::encode({}), "[]");
  // Numbers read as their text; what is not such a list opens empty.
  EXPECT_EQ(Setting::decode(R"([{"paymentid":1,"taxesandfeesid":"404"}])"), (Entries{{"1", "404"}}));
  EXPECT_EQ(Setting::decode(Setting::encode(listed)), listed);
  // One bad element empties the whole list: the last text has a valid entry first, yet the 2 after
  // it makes the result empty.
  for (const char* bad : {"", "{}", "not json", R"([{"paymentid":1}])", R"([{"paymentid":"1","taxesandfeesid":"7"},2])"}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(Setting::decode(QString::fromLatin1(bad)).empty());
  }
  EXPECT_EQ(Setting::paymentName("2"), "Card");
  // A payment type without a name is shown by its id.
  EXPECT_EQ(Setting::paymentName("8"), "8");
}

TEST_F(SettingsRulesTest, TheSearchTableMatchesInTableOrderAndLeadsToSectionsAndTabs) {
  SettingsSearchTable table;
  EXPECT_EQ(table.entries().size(), 85u);
  // Fewer phrases than entries, so the two lists do not pair up by position.
  EXPECT_EQ(table.phrases().size(), 82);
  const QStringList print = table.matching(QStringLiteral("PRINT"));
  ASSERT_GE(print.size(), 4);
  // Matching ignores case and keeps the table's order, which is not alphabetical.
  EXPECT_EQ(print.mid(0, 4), (QStringList{"printouts", "printers", "print sever", "print preview"}));
  EXPECT_TRUE(table.matching(QString()).isEmpty());
  // An empty query matches nothing unless the second argument asks for the full list.
  EXPECT_EQ(table.matching(QString(), true).size(), 82);
  using S = AppearanceSettings;
  // The second value is the hardware tab to open; a phrase without one leads to the section alone.
  EXPECT_EQ(table.destinationOf("fiscalize receipts after payment"), (SettingsSearchDestination{S::hardware, 2}));
  EXPECT_EQ(table.destinationOf("add devices"), (SettingsSearchDestination{S::hardware, std::nullopt}));
  EXPECT_EQ(table.destinationOf("Merchant copy"), (SettingsSearchDestination{S::order, std::nullopt}));
  EXPECT_EQ(table.destinationOf("date format"), (SettingsSearchDestination{S::general, std::nullopt}));
  EXPECT_FALSE(table.destinationOf("nothing like it"));
  // Built once, the table keeps the language it was built in.
  AppLocalizations::instance().load(QStringLiteral("ru"));
  EXPECT_TRUE(table.destinationOf("Merchant copy"));
  AppLocalizations::instance().load(QStringLiteral("en"));
}

}  // namespace
