#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>

// The tiles of the Vantor goods: menus, top-level entries and categories
// take the palette by their place in their row; products one face.
class VantorTilePalette : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QColor product READ product CONSTANT)

 public:
  explicit VantorTilePalette(QObject* parent = nullptr) : QObject(parent) {}

  static constexpr int kSize = 14;
  // The colour at `index` of the palette, counted round.
  Q_INVOKABLE QColor tile(int index) const;
  QColor product() const;
};
