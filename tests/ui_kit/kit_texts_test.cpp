#include <QQuickItem>

#include "kit_qml_fixture.h"
#include "ui_kit/text/kit_texts.h"

using KitTexts_ = KitQmlFixture;

// Qt marks every new text to watch the viewport; only a text long enough to
// be drawn in parts may keep the mark, wherever it sits under the item.
TEST_F(KitTexts_, ShortTextsUnderTheItemLoseTheViewportWatchALongOneKeepsIt) {
  QQuickItem* top = load(R"(
    Column {
      Text { objectName: "empty" }
      Text { objectName: "emptyBound"; text: false ? "caption" : "" }
      Text { objectName: "short"; text: "Cheeseburger" }
      Text { objectName: "long"; text: "x".repeat(10001) }
      Flickable {
        width: 100; height: 20
        Row { Text { objectName: "nested" } }
      }
      Component.onCompleted: KitTexts.quietShortTexts(this)
    })");
  ASSERT_NE(top, nullptr);
  const struct {
    const char* name;
    bool watches;
  } cases[] = {{"empty", false}, {"emptyBound", false}, {"short", false}, {"long", true}, {"nested", false}};
  for (const auto& c : cases) {
    QQuickItem* text = find(c.name);
    ASSERT_NE(text, nullptr) << c.name;
    EXPECT_EQ(text->flags().testFlag(QQuickItem::ItemObservesViewport), c.watches) << c.name;
  }
}
