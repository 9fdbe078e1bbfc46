#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>

// Draws a vector picture of the application's assets fitted inside the
// item and, when a colour is given, tinted with it. A picture path that
// stands for an icon of the kit's icon set (KitIconSet) draws that icon.
class SvgIconPainter : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  // "assets/images/icons/..." (a resource) or an absolute path.
  Q_PROPERTY(QString asset READ asset WRITE setAsset NOTIFY assetChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

 public:
  explicit SvgIconPainter(QQuickItem* parent = nullptr);

  QString asset() const { return asset_; }
  void setAsset(const QString& asset);
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  bool loaded() const { return loaded_; }

  void paint(QPainter* painter) override;

  // The file an asset path names.
  static QString fileOf(const QString& asset);

 signals:
  void assetChanged();
  void colorChanged();
  void loadedChanged();

 private:
  QImage render(const QSize& size);

  QString asset_;
  QColor color_;
  bool loaded_ = false;
};
