/*
 * Checks the printed form of the order enumerations and that each reason list has a title key
 * present in six languages.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "domain/order/order_enums.h"

namespace {

// The two OrderType enumerations print the same prefix, because the kiosk namespace is left out;
// only the value after the point tells them apart.
TEST(OrderEnums, ValuesPrintAsEnumerationPointValue) {
  const std::pair<QString, const char*> cases[] = {
      {OrderEnums::toString(OrderType::local), "OrderType.local"},
      {OrderEnums::toString(OrderType::remote), "OrderType.remote"},
      {OrderEnums::toString(kiosk::OrderType::dineIn), "OrderType.dineIn"},
      {OrderEnums::toString(kiosk::OrderType::takeOut), "OrderType.takeOut"},
      {OrderEnums::toString(OrderOperationType::update), "OrderOperationType.update"},
      {OrderEnums::toString(ReasonType::priceAdjustment), "ReasonType.priceAdjustment"},
      {OrderEnums::toString(ReasonType::voided), "ReasonType.voided"},
      {OrderEnums::toString(PanelState::mid), "PanelState.mid"},
  };
  for (const auto& [printed, expected] : cases) EXPECT_EQ(printed, expected);
}

TEST(OrderEnums, EveryReasonListHasATitleInEachLanguage) {
  for (const char* language : {"en", "es", "kk", "ru", "uz", "zh"}) {
    // The translations live in one shared instance, so each turn replaces the language of the one
    // before.
    AppLocalizations::instance().load(QString::fromLatin1(language));
    for (ReasonType type : {ReasonType::compliment, ReasonType::customDiscount, ReasonType::priceAdjustment,
                            ReasonType::surcharge, ReasonType::voided}) {
      EXPECT_TRUE(AppLocalizations::instance().contains(reasonTitleKey(type)))
          << language << " " << reasonTitleKey(type).toStdString();
    }
  }
  // The loop ends on "zh"; English is loaded again for the text compared below and stays loaded
  // for whatever runs next.
  AppLocalizations::instance().load(QStringLiteral("en"));
  EXPECT_EQ(AppLocalizations::instance().text(reasonTitleKey(ReasonType::voided)), "Void");
}

}  // namespace
