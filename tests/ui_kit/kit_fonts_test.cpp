#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QRawFont>

#include <qcoro/qcorotask.h>

#include "kit_qml_fixture.h"
#include "ui_kit/images/kit_icon_set.h"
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

// The kiosk's styles name their families; each name must reach an embedded
// face, in its regular and its bold weight, or the kiosk draws in whatever
// the system has.
TEST(VelmarFontLoader, TheKioskFamilyNamesReachTheirEmbeddedFaces) {
  ASSERT_TRUE(VelmarFontLoader::loadNow());
  const std::pair<const char*, const char*> names[] = {{"RalewayMedium", "League Spartan"},
                                                       {"OswaldRegular", "Yanone Kaffeesatz"},
                                                       {"ComfortaaMedium", "Comfortaa"}};
  for (const auto& [name, face] : names) {
    for (QFont::Weight weight : {QFont::Normal, QFont::Bold}) {
      QFont font{QString::fromLatin1(name)};
      font.setWeight(weight);
      const QFontInfo info(font);
      EXPECT_EQ(info.family(), QLatin1String(face)) << name << " " << weight;
      EXPECT_EQ(info.bold(), weight == QFont::Bold) << name;
    }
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

// Every picture path the screens name stands for an icon of the set, and
// every icon the screens ask for by name is drawn by the embedded set.
TEST(KitIconSetTest, EveryNamedPictureAndIconHasAGlyphOfTheEmbeddedSet) {
  ASSERT_TRUE(VelmarFontLoader::loadNow());
  QFont font(KitIconSet::kFamily);
  font.setPixelSize(24);
  const QRawFont raw = QRawFont::fromFont(font);
  ASSERT_EQ(raw.familyName(), KitIconSet::kFamily);
  QStringList names;
  for (const QString& asset : KitIconSet::assets()) {
    const QString name = KitIconSet::nameOfAsset(asset);
    EXPECT_FALSE(name.isEmpty()) << asset.toStdString();
    names << name;
  }
  names << QStringList{"close",
                       "check",
                       "calendar_today",
                       "schedule",
                       "swap_horiz",
                       "menu",
                       "more_vert",
                       "arrow_back",
                       "person",
                       "bar_chart",
                       "receipt_long",
                       "cast_connected",
                       "connect_without_contact",
                       "import_export",
                       "room_service"};
  for (const QString& name : names) {
    const char32_t point = KitIconSet::codePoint(name);
    ASSERT_NE(point, 0u) << name.toStdString();
    EXPECT_TRUE(raw.supportsCharacter(point)) << name.toStdString();
    EXPECT_EQ(KitIconSet::glyph(name), QString::fromUcs4(&point, 1)) << name.toStdString();
  }
  EXPECT_EQ(KitIconSet::codePoint(u"no_such_icon"), 0u);
  EXPECT_TRUE(KitIconSet::glyph(u"no_such_icon").isEmpty());
  // A path names its picture whatever the resource prefix; others stand for none.
  EXPECT_EQ(KitIconSet::nameOfAsset(u"qrc:/assets/images/icons/reserve.svg"),
            QStringLiteral("table_restaurant"));
  EXPECT_EQ(KitIconSet::nameOfAsset(u":/assets/images/icons/reserve.svg"),
            QStringLiteral("table_restaurant"));
  EXPECT_TRUE(KitIconSet::nameOfAsset(u"assets/images/icons/unknown.svg").isEmpty());
  EXPECT_TRUE(KitIconSet::nameOfAsset(u"/tmp/reserve.svg").isEmpty());
}

using KitIconSetHost = KitQmlFixture;

// A picture path of the screens' tables draws its icon of the set, tinted.
TEST_F(KitIconSetHost, APicturePathAndAnIconNameDrawTheSetsIconInTheirColour) {
  ASSERT_TRUE(load(R"(
    Row {
      CustomSvgIcon { objectName: "asset"; asset: "assets/images/icons/reserve.svg"; iconWidth: 48; iconHeight: 48
                      color: "#0000FF" }
      KitIcon { objectName: "named"; name: "room_service"; size: 48; color: "#FF0000" }
      CustomSvgIcon { objectName: "missing"; asset: "assets/images/icons/unknown.svg" }
    })"));
  settle();
  const QImage frame = window->grabWindow();
  const auto countOf = [&](QQuickItem* item, QColor colour) {
    int n = 0;
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    for (int y = int(box.top()); y < int(box.bottom()); ++y)
      for (int x = int(box.left()); x < int(box.right()); ++x)
        if (frame.pixelColor(x, y) == colour) ++n;
    return n;
  };
  EXPECT_TRUE(find("asset")->property("loaded").toBool());
  EXPECT_GT(countOf(find("asset"), QColor(Qt::blue)), 100);
  EXPECT_GT(countOf(find("named"), QColor(Qt::red)), 100);
  EXPECT_FALSE(find("missing")->property("loaded").toBool());
}
