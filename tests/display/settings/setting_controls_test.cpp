#include <gtest/gtest.h>

#include "display/settings/appearance/setting_controls.h"
#include "support/registered_terminal.h"

namespace {

using namespace SettingControls;

TEST(SettingControlsTest, ChoiceEditorsHandBackTheTextsTheRowsStore) {
  SwitchSelection picked({2, 0});
  picked.set(1, true);
  EXPECT_EQ(picked.result(), "2,0,1");
  picked.set(1, true);  // ticked twice is still once
  EXPECT_EQ(picked.result(), "2,0,1");
  for (int position : {2, 0, 1}) picked.set(position, false);
  EXPECT_EQ(picked.result(), "");

  struct Entries {
    QStringList given;
    const char* joined;
  };
  for (const Entries& c : std::vector<Entries>{{{"5", "", "10"}, "5,10"}, {{"", ""}, ""}, {{"30"}, "30"}}) {
    EXPECT_EQ(joinedEntries(c.given), c.joined) << c.given.join('|').toStdString();
  }

  EXPECT_EQ(orderTypeCodes({DOrderType::tableService, DOrderType::togo}), "1,3");
  EXPECT_EQ(orderTypeCodes({DOrderType::kiosk, DOrderType::quickOrder}), "6,2");
  EXPECT_EQ(orderTypeCodes({}), "");
  EXPECT_EQ(selectableOrderTypes().size(), 6u);
  EXPECT_EQ(selectableOrderTypes().front(), DOrderType::tableService);

  EXPECT_EQ(colourText(QStringLiteral("#ffa500")), "#FFA500");
  EXPECT_EQ(colourText(QStringLiteral("#80FFA500")), "#FFA500");
  EXPECT_FALSE(colourText(QStringLiteral("orange")));
}

// What each check refuses, with the message it gives.
TEST(SettingControlsTest, EachCheckRefusesWhatItsRowCannotHold) {
  using Check = std::optional<QString> (*)(const QString&);
  struct Case {
    const char* check;
    Check refused;
    const char* text;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"colour", refusedColour, "#FFA500", true},
      {"colour", refusedColour, "#FFFFA500", true},
      {"colour", refusedColour, "#FFA50", false},
      {"colour", refusedColour, "FFA500", false},
      {"colour", refusedColour, "#GGA500", false},
      {"interval", refusedInterval, "00:00:15", true},
      {"interval", refusedInterval, "100:30:00", true},
      {"interval", refusedInterval, "0:00:15", false},
      {"interval", refusedInterval, "00:60:00", false},
      {"interval", refusedInterval, "00:00", false},
      {"delays", refusedDelays, "5,10,20", true},
      {"delays", refusedDelays, "", true},
      {"delays", refusedDelays, "5,1.5", false},
      {"delays", refusedDelays, "5,,10", false},
      {"percent", refusedPercent, "3.5", true},
      {"percent", refusedPercent, "12", true},
      {"percent", refusedPercent, "1.2.3", false},
      {"percent", refusedPercent, "", false},
      {"decimal digits", refusedDecimalDigits, "0", true},
      {"decimal digits", refusedDecimalDigits, "4", true},
      {"decimal digits", refusedDecimalDigits, "5", false},
      {"decimal digits", refusedDecimalDigits, "-1", false},
  };
  for (const Case& c : cases) {
    const std::optional<QString> refusal = c.refused(QString::fromLatin1(c.text));
    EXPECT_EQ(!refusal, c.ok) << c.check << " " << c.text;
    if (refusal) EXPECT_TRUE(refusal->startsWith("settingsControls")) << c.check;
  }
}

TEST(SettingControlsTest, TheNumberDialogOpensAndStoresAsItsKindAsks) {
  const Json section{{"menu_columns_number", "0"}, {"cash_discount_percent", "7"}, {"note", "x"}};
  const NumberEntry whole{.wholeNumber = true};
  const NumberEntry decimal{.decimal = true};
  EXPECT_EQ(openingText(section, QStringLiteral("menu_columns_number"), whole), "");
  EXPECT_EQ(openingText(section, QStringLiteral("cash_discount_percent"), decimal), "7");
  EXPECT_EQ(openingText(section, QStringLiteral("absent"), {}), "");

  struct Case {
    const char* key;
    const char* typed;
    NumberEntry entry;
    const char* stored;   // none: refused
    const char* refusal;
  };
  const std::vector<Case> cases = {
      {"timeout_minutes", "150", whole, "100", nullptr},
      {"timeout_minutes", "", whole, "0", nullptr},
      {"timeout_minutes", "12.9", whole, "12", nullptr},
      {"cash_discount_percent", "7", decimal, "7.00", nullptr},
      {"cash_discount_percent", "-3", decimal, "0.00", nullptr},
      {"menu_columns_number", "0", whole, nullptr, "settingsControlsMoreThanZero"},
      {"menu_columns_number", "", whole, nullptr, "settingsControlsMoreThanZero"},
      {"menu_columns_number", "3", whole, "3", nullptr},
      {"cash_discount_percent", "1.2.3", decimal, nullptr, "settingsControlsNumberRefused"},
  };
  for (const Case& c : cases) {
    const Stored result = calculatorResult(QString::fromLatin1(c.key), QString::fromLatin1(c.typed), c.entry);
    SCOPED_TRACE(std::string(c.key) + " " + c.typed);
    if (c.stored) {
      EXPECT_EQ(result.value, QString::fromLatin1(c.stored));
      EXPECT_FALSE(result.refusal);
    } else {
      EXPECT_FALSE(result.value);
      EXPECT_EQ(result.refusal, QString::fromLatin1(c.refusal));
    }
  }
  EXPECT_EQ(textResult(QStringLiteral("  ")), "0");
  EXPECT_EQ(textResult(QStringLiteral(" Hall ")), "Hall");
}

class SettingControlsSecretTest : public RegisteredTerminal {};

TEST_F(SettingControlsSecretTest, TheOrderOutIdIsStoredEncryptedAndShownPlain) {
  const QString key = QStringLiteral("orderout_id");
  const QString stored = storedText(key, QStringLiteral(" out-42 "));
  EXPECT_FALSE(stored.isEmpty());
  EXPECT_NE(stored, "out-42");
  EXPECT_EQ(shownText(key, stored), "out-42");
  EXPECT_EQ(openingText(Json{{"orderout_id", stored.toStdString()}}, key, {}), "out-42");
  // Cleared, it stays empty rather than "0"; another account's value shows as stored.
  EXPECT_EQ(storedText(key, QStringLiteral("")), "");
  EXPECT_EQ(shownText(key, QStringLiteral("not-ours")), "not-ours");
  EXPECT_EQ(storedText(QStringLiteral("note"), QString()), "0");
}

}  // namespace
