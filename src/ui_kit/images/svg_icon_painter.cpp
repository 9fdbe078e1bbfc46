/*
 * Paints one picture centred in a Qt Quick item. paint rounds the item's size to whole pixels and
 * asks render for an image, which comes from the icon font when the path maps to a glyph and
 * otherwise from the file that fileOf names. The setters and size changes just schedule a repaint;
 * decoding happens inside paint, which also updates the loaded flag.
 */
#include "ui_kit/images/svg_icon_painter.h"

#include <QFont>
#include <QImageReader>
#include <QPainter>

#include "ui_kit/images/kit_icon_set.h"
#include "ui_kit/theme/velmar_font_loader.h"

namespace {

// The icon set's picture of the same meaning, drawn `box` square in `tint`
// (black without one); a null image for a path that stands for none.
QImage svgIconFromSet(const QString& asset, const QSize& box, const QColor& tint) {
  const QString glyph = KitIconSet::glyph(KitIconSet::nameOfAsset(asset));
  if (glyph.isEmpty() || !VelmarFontLoader::ensureIconSet()) return {};
  // The image is square, so the shorter side sets it: a 40 by 24 box gives a 24 pixel image, which
  // paint places at x 8.
  const int side = qMin(box.width(), box.height());
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QFont font(KitIconSet::kFamily);
  font.setPixelSize(side);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font);
  painter.setPen(tint.isValid() ? tint : QColor(Qt::black));
  painter.drawText(image.rect(), Qt::AlignCenter, glyph);
  return image;
}

}  // namespace

SvgIconPainter::SvgIconPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
  connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
  connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void SvgIconPainter::setAsset(const QString& asset) {
  if (asset == asset_) return;
  asset_ = asset;
  emit assetChanged();
  update();
}

void SvgIconPainter::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  emit colorChanged();
  update();
}

QString SvgIconPainter::fileOf(const QString& asset) {
  // Dropping "qrc" turns "qrc:/a.svg" into ":/a.svg", the resource form QImageReader can open.
  if (asset.startsWith(QLatin1String("qrc:/"))) return asset.mid(3);
  if (asset.startsWith(QLatin1String(":/")) || asset.startsWith(QLatin1Char('/'))) return asset;
  return QStringLiteral(":/") + asset;
}

QImage SvgIconPainter::render(const QSize& box) {
  // The terminal ships its named pictures as the icon set's icons.
  QImage fromSet = svgIconFromSet(asset_, box, color_);
  if (!fromSet.isNull()) return fromSet;
  QImageReader reader(fileOf(asset_));
  const QSize natural = reader.size();
  // Setting the size before the read lets a vector picture be rendered at its target size instead
  // of resampled: 24 by 12 in a 48 by 48 box becomes 48 by 24. Without a known size the box is
  // used as it stands.
  if (natural.isValid() && !natural.isEmpty()) reader.setScaledSize(natural.scaled(box, Qt::KeepAspectRatio));
  else reader.setScaledSize(box);
  QImage image = reader.read();
  if (image.isNull()) return image;
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (color_.isValid()) {
    QPainter tint(&image);
    // SourceIn keeps the picture's alpha and replaces its colours, so a multicoloured picture
    // becomes one flat colour.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(image.rect(), color_);
  }
  return image;
}

void SvgIconPainter::paint(QPainter* painter) {
  const QSize box(qRound(width()), qRound(height()));
  const QImage image = asset_.isEmpty() || box.isEmpty() ? QImage() : render(box);
  const bool loaded = !image.isNull();
  if (loaded != loaded_) {
    loaded_ = loaded;
    emit loadedChanged();
  }
  if (!loaded) return;
  const QPoint at((box.width() - image.width()) / 2, (box.height() - image.height()) / 2);
  painter->drawImage(at, image);
}
