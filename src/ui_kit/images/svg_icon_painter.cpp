#include "ui_kit/images/svg_icon_painter.h"

#include <QImageReader>
#include <QPainter>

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
  if (asset.startsWith(QLatin1String("qrc:/"))) return asset.mid(3);
  if (asset.startsWith(QLatin1String(":/")) || asset.startsWith(QLatin1Char('/'))) return asset;
  return QStringLiteral(":/") + asset;
}

QImage SvgIconPainter::render(const QSize& box) {
  QImageReader reader(fileOf(asset_));
  const QSize natural = reader.size();
  if (natural.isValid() && !natural.isEmpty()) reader.setScaledSize(natural.scaled(box, Qt::KeepAspectRatio));
  else reader.setScaledSize(box);
  QImage image = reader.read();
  if (image.isNull()) return image;
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (color_.isValid()) {
    QPainter tint(&image);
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
