#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/order/order_line_dialogs.h"

namespace {

SNote orderReasonNote(const char* name, const char* category) {
  SNote note;
  note.id = QLatin1String(name);
  note.name = QLatin1String(name);
  note.itemid = QLatin1String(category);
  return note;
}

// The reasons of the kind, then "Your reason"; a kind without reasons asks
// for an own reason at once, and once "Your reason" is picked the typed text
// is what "Add" hands on.
TEST(OrderReasonDialogTest, OffersTheKindsReasonsAndTheOwnReasonWinsOnceChosen) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  const std::vector<SNote> notes = {orderReasonNote("Spilled", "-1"), orderReasonNote("Too salty", "-4"),
                                    orderReasonNote("Wrong table", "-1")};
  QStringList chosen;
  OrderReasonDialog voided(ReasonType::voided, QStringLiteral("Void"), notes, [&](QString r) { chosen << r; });
  QStringList offered;
  for (const OrderChoiceRow& row : voided.reasonRows()) offered << row.name;
  EXPECT_EQ(offered, (QStringList{"Spilled", "Wrong table", "Your reason"}));
  EXPECT_FALSE(voided.ownReason());

  voided.pick(0);
  voided.pick(2);  // "Your reason": the pick is dropped and the field stays
  EXPECT_TRUE(voided.ownReason());
  EXPECT_FALSE(voided.reasonRows()[0].selected);
  voided.add();
  EXPECT_TRUE(voided.isOpen()) << "nothing typed and nothing picked";
  EXPECT_EQ(voided.formatTyped(QString(), 0, 0, QStringLiteral(" Cold, again ")), QStringLiteral(" Cold again "));
  voided.add();
  EXPECT_EQ(chosen, QStringList{"Cold again"});
  EXPECT_FALSE(voided.isOpen());

  OrderReasonDialog surcharge(ReasonType::surcharge, QStringLiteral("Surcharge"), notes, [&](QString r) { chosen << r; });
  EXPECT_TRUE(surcharge.ownReason()) << "no reason of the kind";
  ASSERT_EQ(surcharge.reasonRows().size(), 1u);
}

// A kind the sheet does not offer chooses nothing, and Apply waits for a
// choice; a choice applies once.
TEST(OrderTypeModalSheetTest, AKindItDoesNotOfferChoosesNothingAndApplyWaitsForAChoice) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  std::vector<DOrderType> applied;
  OrderTypeModalSheet delivery(DOrderType::delivery, [&](DOrderType kind) { applied.push_back(kind); });
  for (const OrderChoiceRow& row : delivery.kindRows()) EXPECT_FALSE(row.selected) << row.name.toStdString();
  EXPECT_FALSE(delivery.applyEnabled());
  delivery.apply();
  EXPECT_TRUE(delivery.isOpen());
  EXPECT_TRUE(applied.empty());
  delivery.pick(1);
  EXPECT_TRUE(delivery.applyEnabled());
  delivery.apply();
  EXPECT_FALSE(delivery.isOpen());
  EXPECT_EQ(applied, std::vector<DOrderType>{DOrderType::quickOrder});
  delivery.apply();
  EXPECT_EQ(applied.size(), 1u);

  OrderTypeModalSheet togo(DOrderType::togo, [&](DOrderType kind) { applied.push_back(kind); });
  EXPECT_TRUE(togo.kindRows()[2].selected);
  EXPECT_TRUE(togo.applyEnabled());
}

}  // namespace
