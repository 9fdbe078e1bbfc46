// The category editor against the simulated back office and the local
// database: the save that files 200 rows under a category (each row's
// update, then its pull, as the editor writes them), and the parent choices
// of an editor opened over 2,000 categories in a deep tree, the categories
// below the edited one left out. Run it from the build tree:
//   bench/category_editor_bench
// Goals: the save under 5 s; the parent choices under 50 ms (median of five).
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "domain/catalogue/category_editor_fixture.h"

namespace {

class CategoryEditorBenchmark : public CategoryEditorFixture {};

TEST_F(CategoryEditorBenchmark, FilingTwoHundredRowsUnderACategory) {
  std::vector<SItem> filed;
  for (int i = 0; i < 200; ++i) {
    const std::string id = std::to_string(700000 + i);
    const std::string name = "Bench item " + std::to_string(i);
    row({{"id", id.c_str()}, {"name", name.c_str()}, {"parentid", "1001"}});
    filed.push_back(rowOf(id.c_str()));
  }
  sendToEditor(LoadDefaultData{QStringLiteral("1010")});
  ASSERT_EQ(editor->state().status, AddUpdateCategoryStatus::updateLoaded);
  UpdateIntoCategories event;
  event.categoryId = QStringLiteral("1010");
  event.category = rowOf("1010");
  event.fields.name = event.category.name;
  event.fields.itemPrinters = editor->state().itemPrinters;
  event.fields.childItems = filed;
  QElapsedTimer timer;
  timer.start();
  sendToEditor(event);
  const qint64 ms = timer.elapsed();
  ASSERT_EQ(editor->state().status, AddUpdateCategoryStatus::saved);
  std::printf("filing 200 rows under a category: %lld ms (goal under 5000 ms)\n", static_cast<long long>(ms));
  EXPECT_LT(ms, 5000);
}

TEST(CategoryParentChoicesBenchmark, TwoThousandCategoriesInADeepTree) {
  std::vector<CategoryModel> all;
  for (int i = 0; i < 2000; ++i) {
    CategoryModel model;
    model.category.id = QString::number(10000 + i);
    model.category.name = QStringLiteral("Category %1").arg(i);
    // Ten trees of 200, each a chain with side branches.
    model.category.parentid =
        i % 200 == 0 ? QStringLiteral("0") : QString::number(10000 + i - 1 - (i % 3 == 0 ? 1 : 0));
    all.push_back(std::move(model));
  }
  std::vector<qint64> runs;
  size_t offered = 0;
  for (int r = 0; r < 5; ++r) {
    QElapsedTimer timer;
    timer.start();
    offered = AddUpdateCategoryBloc::parentChoices(all, QStringLiteral("10400")).size();
    runs.push_back(timer.nsecsElapsed());
  }
  std::sort(runs.begin(), runs.end());
  const double medianMs = runs[2] / 1e6;
  std::printf("parent choices over 2,000 categories: %.3f ms, %zu offered (goal under 50 ms)\n", medianMs,
              offered);
  EXPECT_EQ(offered, 1800u) << "the edited tree of 200 is left out";
  EXPECT_LT(medianMs, 50.0);
}

}  // namespace
