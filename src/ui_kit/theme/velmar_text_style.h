#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

#include <optional>

// One text style. Every field may be unset, so that a style can be laid over
// another (`merge`: the set fields of the upper style win). The line height
// is a factor of the size, as the themes give it.
class VelmarTextStyle {
  Q_GADGET
  QML_VALUE_TYPE(velmarTextStyle)
  Q_PROPERTY(QString family READ family CONSTANT)
  Q_PROPERTY(double pixelSize READ pixelSize CONSTANT)
  Q_PROPERTY(int weight READ weight CONSTANT)
  Q_PROPERTY(double letterSpacing READ letterSpacing CONSTANT)
  Q_PROPERTY(double height READ height CONSTANT)
  Q_PROPERTY(double lineHeight READ lineHeight CONSTANT)
  Q_PROPERTY(QColor color READ color CONSTANT)
  Q_PROPERTY(bool ellipsis READ ellipsis CONSTANT)
  Q_PROPERTY(QFont font READ font CONSTANT)

 public:
  std::optional<QString> familyValue;
  std::optional<double> sizeValue;
  std::optional<int> weightValue;
  std::optional<double> letterSpacingValue;
  std::optional<double> heightValue;
  std::optional<QColor> colorValue;
  std::optional<bool> ellipsisValue;

  static VelmarTextStyle of(const QString& family, double size, std::optional<int> weight,
                            double letterSpacing, double height, const QColor& color);

  // Unset fields read as the toolkit's: size 14, weight 400, no spacing, the
  // font's own line height (factor 0), black.
  QString family() const { return familyValue.value_or(QString()); }
  double pixelSize() const { return sizeValue.value_or(14); }
  int weight() const { return weightValue.value_or(400); }
  double letterSpacing() const { return letterSpacingValue.value_or(0); }
  double height() const { return heightValue.value_or(0); }
  double lineHeight() const { return heightValue ? *heightValue * pixelSize() : 0; }
  QColor color() const { return colorValue.value_or(QColor(Qt::black)); }
  bool ellipsis() const { return ellipsisValue.value_or(false); }
  QFont font() const;

  VelmarTextStyle merge(const VelmarTextStyle& over) const;
  VelmarTextStyle withColor(const QColor& color) const;
  static VelmarTextStyle lerp(const VelmarTextStyle& a, const VelmarTextStyle& b, double t);

  bool operator==(const VelmarTextStyle&) const = default;
};
