#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <qcoro/qcorotask.h>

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
