#include <gtest/gtest.h>

#include "display/settings/appearance/section_rules.h"
#include "domain/settings/print_template_form.h"

using namespace SectionRules;

TEST(SectionRulesTest, TheCashDiscountDialogFillsAndChecksAsTheDualPricingRulesSay) {
  EXPECT_EQ(cashDiscountFor(4), "3.84");
  EXPECT_EQ(cashDiscountFor(25), "20.0");
  EXPECT_EQ(cashDiscountFor(0), "0.0");
  struct Case {
    const char* text;
    const char* other;
    bool discount;
    const char* refusal;  // none: passes
  };
  const std::vector<Case> cases = {
      {"5", "4", true, "cashDiscountCannotBeMoreThanIncrease"},
      {"4", "5", false, "cashDiscountCannotBeMoreThanIncrease"},
      {"4", "4", true, nullptr},
      {"0", "0", false, nullptr},
      {"101", "0", false, "allowOnlyLessThanHundred"},
      {"1.123456", "5", true, "allowOnlyFiveDigits"},
      {"1.12345", "5", true, nullptr},
      {"4a", "5", false, "allowOnlyDigits"},
      {"-1", "5", true, "allowOnlyDigits"},
      {"1.2.3", "0", true, nullptr},
      {"", "", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " against " + c.other);
    const std::optional<QString> refusal = cashDiscountRefusal(c.text, c.other, c.discount);
    if (c.refusal) {
      EXPECT_EQ(refusal, QString::fromLatin1(c.refusal));
    } else {
      EXPECT_FALSE(refusal) << refusal->toStdString();
    }
  }
}

TEST(SectionRulesTest, TheTimeoutIsStoredWithTwoDigitsEachAndReadLeniently) {
  EXPECT_EQ(timeoutText(5 * 60), "00:05:00");
  EXPECT_EQ(timeoutText(12 * 3600), "12:00:00");
  EXPECT_EQ(timeoutText(23 * 3600 + 59 * 60 + 59), "23:59:59");
  EXPECT_EQ(timeoutSeconds("03:00:00"), 3 * 3600);
  EXPECT_EQ(timeoutSeconds("x:05:07"), 5 * 60 + 7);
  EXPECT_EQ(timeoutSeconds("garbage"), 0);
}

TEST(SectionRulesTest, QuickCashAmountsAreSortedAndNeverStoredEmpty) {
  EXPECT_EQ(quickCashEntries("1,5,10,20,50,100"), (QStringList{"1", "5", "10", "20", "50", "100"}));
  EXPECT_EQ(quickCashEntries("5,"), (QStringList{"5", ""}));
  EXPECT_EQ(quickCashSaved({"100", "5", "20", "5"}).value, "5,5,20,100");
  EXPECT_EQ(quickCashSaved({"100", " "}).refusal, "allFieldsShouldBeFilled");
  // Deleting every amount would store "", which the checkout cannot read.
  EXPECT_EQ(quickCashSaved({}).refusal, "allFieldsShouldBeFilled");
  EXPECT_FALSE(quickCashMayAdd({"5", ""}));
  EXPECT_TRUE(quickCashMayAdd({"5"}));
  EXPECT_EQ(digitsOnly("1a2 .-3"), "123");
}

TEST(SectionRulesTest, TheAutoGratuityConditionsAndFieldsGoBothWays) {
  GratuityFields fields;
  fields.ticked = {5, 1};
  struct Case {
    const char* party;
    const char* extra;
  };
  for (const Case& c : std::vector<Case>{{"6", R"({"ordertypes":"1,5,","minimum_party_size":"6"})"},
                                         {"0", R"({"ordertypes":"1,5,"})"},
                                         {"", R"({"ordertypes":"1,5,"})"},
                                         {"2.7", R"({"ordertypes":"1,5,","minimum_party_size":"2"})"}}) {
    fields.partySize = QString::fromLatin1(c.party);
    EXPECT_EQ(gratuityExtra(fields), c.extra) << c.party;
  }
  EXPECT_EQ(gratuityExtra(GratuityFields{}), R"({"ordertypes":""})");

  SNDSType record;
  record.name = QStringLiteral("Service");
  record.value = 18;
  record.markDeleted = QStringLiteral("0");
  record.extra = QStringLiteral(R"({"ordertypes":"2,6,"})");
  const GratuityFields shown = gratuityFieldsOf(record);
  EXPECT_TRUE(shown.enabled);
  EXPECT_EQ(shown.percent, "18.0");
  EXPECT_EQ(shown.ticked, (std::vector<int>{2, 6}));
  EXPECT_EQ(shown.partySize, "0");
  record.markDeleted = QStringLiteral("1");
  record.extra = QString();
  EXPECT_FALSE(gratuityFieldsOf(record).enabled);
  EXPECT_TRUE(gratuityFieldsOf(record).ticked.empty());

  EXPECT_EQ(leadingNumber("12.5.3"), "12.5");
  EXPECT_EQ(leadingNumber("abc"), "");
  EXPECT_EQ(leadingNumber("7"), "7");
}

TEST(SectionRulesTest, TheTovelGridIsOnUnlessItsKeyHoldsZero) {
  EXPECT_FALSE(tovelGridOn(Json{{"tovel_menu_categories_grid", "0"}}, true));
  EXPECT_TRUE(tovelGridOn(Json{{"tovel_menu_categories_grid", "1"}}, true));
  EXPECT_TRUE(tovelGridOn(Json{{"print_notes", "1"}}, true)) << "a row without the key";
  EXPECT_FALSE(tovelGridOn(Json::object(), false)) << "no row: the order defaults";
}

TEST(PrintTemplateFormTest, StoredTextsReadBackAsTypedOrAreRefused) {
  const QString page = QStringLiteral(R"(<div class="a">1/2</div>)");
  EXPECT_EQ(PrintTemplateForm::toStored(page), R"(:::div class=\"a\">1\/2:::\/div>)");
  EXPECT_EQ(PrintTemplateForm::fromStored(PrintTemplateForm::toStored(page)), page);
  struct Case {
    const char* text;
    bool storable;
  };
  for (const Case& c : std::vector<Case>{{R"(<p>"a"/b</p>)", true},
                                         {"plain text", true},
                                         {"a ::: b", false},
                                         {"a ::< b", false},
                                         {R"(say \"x\")", false},
                                         {R"(path \/x)", false},
                                         {R"(a \ b)", true}}) {
    EXPECT_EQ(PrintTemplateForm::storable(QString::fromLatin1(c.text)), c.storable) << c.text;
  }
}
