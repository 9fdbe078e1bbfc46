/*
 * Checks how an import's progress is computed, compared and carried over when a failed import is
 * resumed. Completed and pending lists give a fraction, the create and update fractions of a kind
 * are averaged, and so are the kinds of a stage; empty parts are left out at both levels. Resuming
 * takes the unfinished draft of the failed stage, starts a new stage from it and merges the two,
 * so that the totals stay those of the first attempt.
 */
#include <gtest/gtest.h>

#include "data/models/exchange/import_progress.h"

namespace {

using Item = InventoryExchangeModel::Item;
using Tax = InventoryExchangeModel::TaxRate;

// The prefix keeps completed and pending records apart: items(2, "done") gives done0 and done1,
// which match no default item0 or item1 by id or name.
QList<Item> items(int count, const QString& prefix = QStringLiteral("item")) {
  QList<Item> list;
  for (int i = 0; i < count; ++i) list.append(Item{.id = prefix + QString::number(i), .name = prefix + QString::number(i)});
  return list;
}

QList<Tax> taxes(int count) {
  QList<Tax> list;
  for (int i = 0; i < count; ++i) list.append(Tax{.name = QStringLiteral("VAT ") + QString::number(i), .rate = 5});
  return list;
}

TEST(ImportProgressTest, AListsProgressIsItsCompletedShareAndOneWithNothingPending) {
  struct Case {
    int completed;
    int pending;
    double progress;
  };
  // With nothing completed and nothing pending the progress is 1, not a division by zero. One
  // completed beside three pending gives 1/4.
  for (const Case& c : std::vector<Case>{{0, 0, 1}, {0, 4, 0}, {1, 3, 0.25}, {3, 1, 0.75}, {4, 0, 1}}) {
    const ImportingProcessState<Item> state{items(c.completed, "done"), items(c.pending)};
    EXPECT_DOUBLE_EQ(state.progress(), c.progress) << c.completed << " of " << c.completed + c.pending;
    EXPECT_EQ(state.totalCount(), c.completed + c.pending);
    EXPECT_EQ(state.isEmpty(), c.completed + c.pending == 0);
  }
}

TEST(ImportProgressTest, AKindAndAStageAverageTheirNonEmptyParts) {
  ImportContentProgress<Item> half;
  half.create = {items(1, "done"), items(1)};                         // 0.5
  half.update = ImportingProcessState<std::pair<QString, Item>>::empty();  // left out
  EXPECT_DOUBLE_EQ(half.progress(), 0.5);
  // One finished update adds a part of 1, so the mean is (0.5 + 1) / 2 = 0.75, although two of
  // three records are done.
  half.update = {{{"r1", items(1).front()}}, {}};  // 1
  EXPECT_DOUBLE_EQ(half.progress(), 0.75);
  EXPECT_EQ(half.completedCount(), 2);
  EXPECT_EQ(half.totalCount(), 3);
  EXPECT_FALSE(half.isCompleted());
  EXPECT_TRUE(ImportContentProgress<Item>::empty().isCompleted());

  // Tax rates stand at 1 and items at 0, so the stage is at (1 + 0) / 2 = 0.5, while by count only
  // 2 of 1002 records are done. Modifiers and categories are empty and do not enter the mean.
  ImportProgressStage stage;
  stage.taxRates.create = {taxes(2), {}};
  stage.items = ImportContentProgress<Item>::initial(items(1000), {});
  EXPECT_DOUBLE_EQ(stage.progress(), 0.5) << "a mean of fractions, not of counts";
  EXPECT_EQ(stage.completedCount(), 2);
  EXPECT_EQ(stage.totalCount(), 1002);
  EXPECT_DOUBLE_EQ(ImportProgressStage{}.progress(), 1) << "four empty kinds";

  ImportProgressStage other;
  other.categories.create = {{InventoryExchangeModel::Category{.name = "Tea"}},
                             {InventoryExchangeModel::Category{.name = "Cake"}}};
  // Stages compare equal by how far they have come, even with different kinds and records in them,
  // so equality does not show that two stages hold the same content.
  EXPECT_EQ(stage, other) << "both have come half the way";
  other.categories.create.pending.clear();
  EXPECT_NE(stage, other);

  QList<ExchangeContentKind> order;
  for (const auto& [kind, progress] : stage.entries()) order << kind;
  EXPECT_EQ(order, (QList<ExchangeContentKind>{ExchangeContentKind::items, ExchangeContentKind::categories,
                                               ExchangeContentKind::modifiers, ExchangeContentKind::taxRates}));
}

TEST(ImportProgressTest, AResumedImportKeepsTheEarlierCompletedFirstAndTheTotalsOfTheFirstAttempt) {
  const QList<Item> all = items(5);
  // Six records in total: five items to create and one tax rate to update.
  ImportProgressStage failed = ImportProgressStage::initial(ImportDraft{{all, {}}, {}, {}, {{}, {{"t1", taxes(1).front()}}}});
  failed.items.create = {all.mid(0, 2), all.mid(2)};
  // The right side is built in full before it is assigned, so pending is still filled when it is
  // read here.
  failed.taxRates.update = {failed.taxRates.update.pending, {}};
  failed.unsynchronised = {ExchangeContentKind::taxRates};

  // Only what is still pending goes into the new draft: item2 to item4, and no tax rate.
  const ImportDraft rest = failed.unfinishedDraft();
  EXPECT_EQ(rest.items.createCandidates.size(), 3);
  EXPECT_TRUE(rest.taxRates.isEmpty());

  ImportProgressStage resumed = ImportProgressStage::initial(rest);
  // The second run finishes item2 and item3 and leaves item4, so the merged stage holds four
  // completed items and one pending.
  resumed.items.create = {all.mid(2, 2), all.mid(4)};
  const ImportProgressStage merged = failed.mergeWithUpdateState(resumed);
  QStringList completed;
  for (const Item& item : merged.items.create.completed) completed << item.id;
  EXPECT_EQ(completed, QStringList({"item0", "item1", "item2", "item3"}));
  ASSERT_EQ(merged.items.create.pending.size(), 1);
  EXPECT_EQ(merged.items.create.pending.front().id, "item4");
  EXPECT_EQ(merged.totalCount(), failed.totalCount());
  EXPECT_EQ(merged.taxRates.completedCount(), 1);
  EXPECT_TRUE(merged.unsynchronised.isEmpty()) << "what the resumed run left unsynchronised";
}

}  // namespace
