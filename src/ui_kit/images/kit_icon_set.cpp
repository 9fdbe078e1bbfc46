#include "ui_kit/images/kit_icon_set.h"

#include <QHash>
#include <QStringList>

#include <utility>

namespace {

struct KitIconSetPoint {
  const char16_t* name;
  char32_t point;
};

// Every icon of the installed set, read from its package at build time.
constexpr KitIconSetPoint kKitIconSetPoints[] = {
#include "icon_set_points.inc"
};

// The pictures the screens' tables name, each with the icon of its meaning.
constexpr std::pair<const char16_t*, const char16_t*> kKitIconSetAssets[] = {
    // The work screens of the drawer and the Vantor menu.
    {u"reserve.svg", u"table_restaurant"},
    {u"bag-timer.svg", u"shopping_bag"},
    {u"truck-time.svg", u"local_shipping"},
    {u"task-square.svg", u"fact_check"},
    {u"clock-1.svg", u"schedule"},
    {u"note.svg", u"receipt_long"},
    {u"monitor.svg", u"touch_app"},
    {u"chart.svg", u"bar_chart"},
    {u"frame-5.svg", u"insights"},
    {u"tick-square.svg", u"check_box"},
    {u"scan-barcode.svg", u"qr_code_scanner"},
    {u"online_chat_icon.svg", u"forum"},
    {u"screenmirroring.svg", u"connected_tv"},
    // The back-office editors.
    {u"people.svg", u"people"},
    {u"frame-7.svg", u"inventory_2"},
    {u"dollar-circle.svg", u"paid"},
    {u"category.svg", u"category"},
    {u"frame-6.svg", u"dashboard_customize"},
    {u"frame-8.svg", u"tune"},
    {u"frame-9.svg", u"menu_book"},
    {u"shop.svg", u"storefront"},
    {u"clipboard-tick.svg", u"assignment_turned_in"},
    {u"percent.svg", u"percent"},
    // The drawer's own entries.
    {u"setting-2.svg", u"settings"},
    {u"refresh-2.svg", u"sync"},
    {u"key.svg", u"key"},
    {u"logout.svg", u"logout"},
    // A table whose whole order the kitchen has made.
    {u"cooking_ready.svg", u"room_service"},
    // The headings of the order-ready board.
    {u"preparing_icon.svg", u"soup_kitchen"},
    {u"ready_icon.svg", u"check_circle"},
};

constexpr QStringView kKitIconSetFolder = u"assets/images/icons/";

const QHash<QStringView, char32_t>& kitIconSetPoints() {
  static const QHash<QStringView, char32_t> points = [] {
    QHash<QStringView, char32_t> made;
    made.reserve(static_cast<qsizetype>(std::size(kKitIconSetPoints)));
    for (const KitIconSetPoint& p : kKitIconSetPoints) made.insert(QStringView(p.name), p.point);
    return made;
  }();
  return points;
}

}  // namespace

namespace KitIconSet {

char32_t codePoint(QStringView name) {
  return kitIconSetPoints().value(name, 0);
}

QString glyph(QStringView name) {
  const char32_t point = codePoint(name);
  if (point == 0) return {};
  return QString::fromUcs4(&point, 1);
}

QString nameOfAsset(QStringView asset) {
  QStringView file = asset;
  if (file.startsWith(u"qrc:/")) file = file.mid(5);
  if (file.startsWith(u":/")) file = file.mid(2);
  if (!file.startsWith(kKitIconSetFolder)) return {};
  file = file.mid(kKitIconSetFolder.size());
  for (const auto& [picture, name] : kKitIconSetAssets) {
    if (file == QStringView(picture)) return QString::fromUtf16(name);
  }
  return {};
}

const QStringList& assets() {
  static const QStringList all = [] {
    QStringList made;
    for (const auto& entry : kKitIconSetAssets)
      made << kKitIconSetFolder.toString() + QString::fromUtf16(entry.first);
    return made;
  }();
  return all;
}

}  // namespace KitIconSet
