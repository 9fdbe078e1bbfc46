#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QRawFont>

#include <qcoro/qcorotask.h>

#include "kit_qml_fixture.h"
#include "ui_kit/theme/velmar_font_loader.h"
#include "ui_kit/theme/velmar_text_theme.h"

TEST(VelmarFontLoader, RegistersTheIconFontAndFourTextWeights) {
  EXPECT_TRUE(QCoro::waitFor(VelmarFontLoader::loadFontFamilies()));
  const QStringList families = QFontDatabase::families();
  EXPECT_TRUE(families.contains(VelmarFontLoader::kIconFamily));
  ASSERT_TRUE(families.contains(VelmarFontLoader::kTextFaceFamily));
  for (QFont::Weight weight : {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold}) {
    QFont font(VelmarTextTheme::kFamily);
    font.setWeight(weight);
    const QFontInfo info(font);
    // "Montserrat" resolves to the embedded faces, each weight its own face.
    EXPECT_EQ(info.family(), VelmarFontLoader::kTextFaceFamily) << weight;
    EXPECT_EQ(info.weight(), weight) << weight;
  }
}

TEST(VelmarFontLoader, EveryIconCodePointHasAGlyph) {
  ASSERT_TRUE(VelmarFontLoader::loadNow());
  QFont font(VelmarFontLoader::kIconFamily);
  font.setPixelSize(24);
  const QFontMetrics metrics(font);
  std::vector<char32_t> points = {0xE800, 0xE801, 0xE802, 0xE803};
  for (char32_t p = 0xE900; p <= 0xE934; ++p) points.push_back(p);
  for (char32_t p : points) EXPECT_TRUE(metrics.inFontUcs4(p)) << std::hex << unsigned(p);
  EXPECT_GT(metrics.horizontalAdvance(QString::fromUcs4(U"\uE914", 1)), 0);
}

using KitIconHost = KitQmlFixture;

// A host that never ran the start-up's font loading (the customer display,
// a screen in a window of its own) still draws the kit's glyphs, not the
// pictures another installed icon font holds at the same code points.
TEST_F(KitIconHost, IconsDrawTheKitGlyphsWhereNoOneLoadedTheFonts) {
  const QByteArray icons = R"(
    Row {
      Repeater {
        model: [0xE90F, 0xE910, 0xE912]
        VelmarIcon { required property int modelData; objectName: "icon"; codePoint: modelData; size: 48
                     color: "black" }
      }
    })";
  ASSERT_TRUE(load(icons));
  settle();
  const QImage loaded = window->grabWindow();

  root.reset();
  // Whatever the outcome, the later tests find the fonts registered again.
  struct Reload {
    ~Reload() { VelmarFontLoader::loadNow(); }
  } reload;
  QFontDatabase::removeAllApplicationFonts();
  ASSERT_FALSE(QFontDatabase::families().contains(VelmarFontLoader::kIconFamily));
  ASSERT_TRUE(load(icons));
  settle();
  const QImage unloaded = window->grabWindow();
  const QList<QQuickItem*> shown = findAll("icon");
  ASSERT_EQ(shown.size(), 3);
  for (QQuickItem* icon : shown) {
    const QRawFont raw = QRawFont::fromFont(icon->property("font").value<QFont>());
    EXPECT_EQ(raw.familyName(), VelmarFontLoader::kIconFamily);
    const QString glyph = icon->property("text").toString();
    EXPECT_NE(raw.glyphIndexesForString(glyph).value(0), 0u) << glyph.toStdString();
  }
  EXPECT_EQ(unloaded, loaded);
}
