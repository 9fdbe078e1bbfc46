/*
 * Checks how a form splits its fields into rows, first as plain index lists from formRowsOf and
 * then as real geometry in a loaded LayoutFormView. The geometry test builds the same five fields
 * once wide and once narrow, runs a frame so that the places are final, and compares each field
 * with a table of expected places.
 */
#include <gtest/gtest.h>

#include "kit_qml_fixture.h"
#include "ui_kit/forms/form_rows.h"

namespace {

TEST(LayoutFormView, FieldsGoTwoARowOnWideWindowsTheLastOddOneAcross) {
  using Rows = std::vector<std::vector<int>>;
  EXPECT_EQ(formRowsOf(5, true), (Rows{{0, 1}, {2, 3}, {4}}));
  EXPECT_EQ(formRowsOf(4, true), (Rows{{0, 1}, {2, 3}}));
  EXPECT_EQ(formRowsOf(5, false), (Rows{{0}, {1}, {2}, {3}, {4}}));
  // No fields give no rows at all, rather than one empty row.
  EXPECT_TRUE(formRowsOf(0, true).empty());
}

using KitLayoutFormView = KitQmlFixture;

// Five fields of different heights: on a wide window three rows, the pairs
// half the width 16 apart and top-aligned, the fifth across, rows 16 apart
// under the taller of a pair; on a narrow one five rows without gaps.
TEST_F(KitLayoutFormView, FiveFieldsWideAreThreeRowsTheFifthAcross) {
  for (const bool wide : {true, false}) {
    SCOPED_TRACE(wide);
    QQuickItem* form = load(QByteArray(R"(
      LayoutFormView {
        width: 416; height: 600
        wide: )") + (wide ? "true" : "false") + R"(
        fields: [
          Component { Rectangle { objectName: "a"; height: 40 } },
          Component { Rectangle { objectName: "b"; height: 60 } },
          Component { Rectangle { objectName: "c"; height: 50 } },
          Component { Rectangle { objectName: "d"; height: 30 } },
          Component { Rectangle { objectName: "e"; height: 20 } }
        ]
      })");
    ASSERT_TRUE(form);
    settle();
    struct Place {
      const char* name;
      qreal x, y, width;
    };
    // Wide: a column is (416 - 16) / 2 = 200, so the second starts at 216; the second row starts
    // at 60 + 16 = 76 and the third at 76 + 50 + 16 = 142. Narrow: the heights simply add up to
    // 40, 100, 150 and 180.
    const std::vector<Place> places = wide ? std::vector<Place>{{"a", 0, 0, 200},
                                                                {"b", 216, 0, 200},
                                                                {"c", 0, 76, 200},
                                                                {"d", 216, 76, 200},
                                                                {"e", 0, 142, 416}}
                                           : std::vector<Place>{{"a", 0, 0, 416},
                                                                {"b", 0, 40, 416},
                                                                {"c", 0, 100, 416},
                                                                {"d", 0, 150, 416},
                                                                {"e", 0, 180, 416}};
    for (const Place& p : places) {
      QQuickItem* field = find(p.name);
      ASSERT_TRUE(field) << p.name;
      // A field's own x and y are relative to its parent, so its corner is mapped into the form's
      // content item to make fields of different rows comparable.
      const QPointF at = field->mapToItem(form->property("contentItem").value<QQuickItem*>(), QPointF(0, 0));
      EXPECT_EQ(at, QPointF(p.x, p.y)) << p.name;
      EXPECT_EQ(field->width(), p.width) << p.name;
    }
    // Hidden items are counted too, so a total of 3 leaves no room for invisible spare rows on a
    // wide window.
    EXPECT_EQ(findAll("formRow0").size() + findAll("formRow1").size() + findAll("formRow2").size() +
                  findAll("formRow3").size() + findAll("formRow4").size(),
              wide ? 3 : 5);
  }
}

}  // namespace
