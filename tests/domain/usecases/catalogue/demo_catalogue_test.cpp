#include <gtest/gtest.h>

#include <map>

#include "core/validators/field_input_validator.h"
#include "data/repositories/catalogue_repository_impl.h"
#include "domain/usecases/sync/sync_fixture.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

// The demo venue's catalogue pulled from the simulated back office into the
// terminal's SQLite file. The clock stands on 2026-01-15 12:00 local time,
// inside the demo time price "Happy drinks" (Cola at 2.2 all year 2026).
class DemoCatalogueTest : public SyncFixture {
 protected:
  void SetUp() override {
    SyncFixture::SetUp();
    createLocalSchema();
    SyncTable pull(repository, sync);
    for (const char* table : {"s_items", "s_shtrih", "s_pictures", "s_stop_list", "s_time_price", "t_time_price_ap",
                              "t_time_price_items", "t_menu_items", "t_menu_schedule", "s_menu"}) {
      run(pull.handle(QLatin1String(table)));
    }
    ASSERT_GT(localCount("s_items"), 40);
    ASSERT_EQ(localCount("t_time_price_items"), 1);
  }

  static const SItem* find(const std::vector<SItem>& items, const QString& name) {
    for (const SItem& item : items) {
      if (item.name == name) return &item;
    }
    return nullptr;
  }

  static QStringList sorted(QStringList list) {
    list.sort();
    return list;
  }

  SItemOperations items{
      std::make_shared<CatalogueRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>())};
};

TEST_F(DemoCatalogueTest, MenuGridListsSubCategoriesFirstWithTimePriceAndBarcodes) {
  const std::vector<SItem> grid = run(items.getItemsWithPictureJoin("1003"));
  ASSERT_EQ(grid.size(), 9u);
  EXPECT_EQ(grid.front().name, "Soft drinks");  // a category first, although its sortindex is the highest
  EXPECT_EQ(grid.front().isgroup, "1");
  EXPECT_EQ(grid[1].name, "Still water");
  EXPECT_EQ(grid[2].name, "Sparkling water");

  const SItem* cola = find(grid, "Cola");
  ASSERT_NE(cola, nullptr);
  EXPECT_EQ(cola->price, 3.0);
  ASSERT_TRUE(cola->temp_price.has_value());
  EXPECT_EQ(*cola->temp_price, 2.2);
  EXPECT_EQ(sorted(cola->shtrih), (QStringList{"46000002025", "46000012025"}));

  const SItem* water = find(grid, "Still water");
  EXPECT_FALSE(water->temp_price.has_value());
  EXPECT_EQ(water->shtrih, QStringList{"46000002023"});

  // Outside the time price's dates the stored price stands alone.
  clock->setNow(QDateTime(QDate(2027, 2, 1), QTime(12, 0)));
  EXPECT_FALSE(find(run(items.getItemsWithPictureJoin("1003")), "Cola")->temp_price.has_value());
}

TEST_F(DemoCatalogueTest, SearchFindsNamesInAnyCaseAndMainBarcodesExactly) {
  struct Case {
    const char* text;
    QStringList names;
  };
  const Case cases[] = {
      {"cOLA", {"Chocolate brownie", "Cola", "Hot chocolate"}},
      {"water", {"Sparkling water", "Still water"}},
      {"46000002025", {"Cola"}},  // the main barcode, whatever the name
      {"4600000202", {}},         // a part of a barcode finds nothing
      {"description", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QStringList names;
    for (const SItem& item : run(items.getItemsWithSeacrh(QString::fromLatin1(c.text)))) names << item.name;
    EXPECT_EQ(sorted(names), c.names);
  }
}

// The editors refuse a name another live row of the same table (and the same
// sales point or room) holds, as the venue reads it: the demo holds none,
// so each of its rows can be saved as it stands.
TEST_F(DemoCatalogueTest, TheDemoHoldsNoTwoLiveRowsOfOneNameWhereTheEditorsRefuseThem) {
  struct Case {
    const char* table;
    const char* where;
    const char* scope;  // the column two alike must share; none for the whole table
  };
  const Case cases[] = {
      {"s_modifier", "isgroup IN (1, '1')", nullptr},
      {"s_items", "isgroup IN (0, '0')", nullptr},
      {"s_items", "isgroup IN (1, '1')", "parentid"},
      {"s_location", "1 = 1", "pointid"},
      {"s_objects", "1 = 1", "locationid"},
      {"s_role", "1 = 1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.where);
    const Json rows = account->rows(QLatin1String(c.table),
                                    QStringLiteral("mark_deleted IN (0, '0') AND ") + QLatin1String(c.where));
    ASSERT_FALSE(rows.empty());
    std::map<QString, QStringList> seen;
    for (const Json& row : rows) {
      const QString scope = c.scope ? json::textForm(row.value(c.scope, Json())) : QString();
      const QString name = json::textForm(row.value("name", Json()));
      for (const QString& other : seen[scope]) {
        EXPECT_FALSE(FieldInputValidator::String::Unique::same(name, other))
            << name.toStdString() << " twice (" << json::textForm(row.value("id", Json())).toStdString() << ")";
      }
      seen[scope] << name;
    }
  }
}

TEST_F(DemoCatalogueTest, ScannedMainBarcodeFindsTheItem) {
  const std::vector<SItem> found = run(items.getItemsWithShtrih("46000002025"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].id, "2025");
  EXPECT_EQ(found[0].name, "Cola");
  EXPECT_TRUE(run(items.getItemsWithShtrih("46000012025")).empty());  // not a main barcode
}

// The demo's goods panel shows a strip of three pages (nine top-level
// categories), a second menu and a counted stock: the pulled rows carry them.
TEST_F(DemoCatalogueTest, TopLevelSecondMenuAndCountedStock) {
  QStringList top;
  for (const SItem& item : run(items.getItemsWithPictureJoin("0"))) top << item.name;
  EXPECT_EQ(top, (QStringList{"Starters", "Mains", "Desserts", "Drinks", "Coffee", "Bowls", "Bakery", "Breakfast",
                              "Sides"}));

  QStringList evening;
  for (const SItem& item : run(items.getItemsFromMenu("2"))) evening << item.name;
  EXPECT_EQ(sorted(evening), (QStringList{"Bread basket", "Pancakes", "Sweet potato fries"}));

  const std::vector<SItem> breakfast = run(items.getItemsWithPictureJoin("1008"));
  const SItem* pancakes = find(breakfast, "Pancakes");
  ASSERT_NE(pancakes, nullptr);
  EXPECT_EQ(pancakes->stock_quantity, 2);
}

}  // namespace
