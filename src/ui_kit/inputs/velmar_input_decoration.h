#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QMarginsF>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

#include "ui_kit/theme/velmar_text_style.h"

class VelmarThemeData;

// What a kit form field is asked to look like; unset fields come from the
// theme's input settings.
struct VelmarInputDecoration {
  QString labelText;
  // Shown in the empty box in place of the text.
  QString hintText;
  std::optional<VelmarTextStyle> labelStyle;
  std::optional<VelmarTextStyle> errorStyle;
  std::optional<VelmarTextStyle> helperStyle;
  std::optional<VelmarTextStyle> prefixStyle;
  std::optional<QColor> focusColor;
  std::optional<QColor> prefixIconColor;
  std::optional<QColor> suffixIconColor;
  std::optional<QMarginsF> contentPadding;
  QString prefixText;
  bool hasPrefixIcon = false;
  bool hasSuffixIcon = false;
  bool showClear = false;

  // From QML's plain object: {labelText, hintText, labelColor, focusColor, errorColor,
  // prefixIconColor, suffixIconColor, contentPadding (a number or
  // [left, top, right, bottom]), prefixText, hasPrefixIcon, hasSuffixIcon, showClear}.
  static VelmarInputDecoration fromMap(const QVariantMap& map);
};

// A decoration resolved for one state of the field: what the QML draws.
class VelmarResolvedDecoration {
  Q_GADGET
  QML_VALUE_TYPE(velmarResolvedDecoration)
  Q_PROPERTY(VelmarTextStyle labelStyle MEMBER labelStyle CONSTANT)
  Q_PROPERTY(VelmarTextStyle errorStyle MEMBER errorStyle CONSTANT)
  Q_PROPERTY(VelmarTextStyle helperStyle MEMBER helperStyle CONSTANT)
  Q_PROPERTY(VelmarTextStyle hintStyle MEMBER hintStyle CONSTANT)
  Q_PROPERTY(VelmarTextStyle prefixStyle MEMBER prefixStyle CONSTANT)
  Q_PROPERTY(QColor prefixIconColor MEMBER prefixIconColor CONSTANT)
  Q_PROPERTY(QColor suffixIconColor MEMBER suffixIconColor CONSTANT)
  Q_PROPERTY(double paddingLeft MEMBER paddingLeft CONSTANT)
  Q_PROPERTY(double paddingTop MEMBER paddingTop CONSTANT)
  Q_PROPERTY(double paddingRight MEMBER paddingRight CONSTANT)
  Q_PROPERTY(double paddingBottom MEMBER paddingBottom CONSTANT)
  Q_PROPERTY(double leadingGap MEMBER leadingGap CONSTANT)
  Q_PROPERTY(int prefix MEMBER prefix CONSTANT)
  Q_PROPERTY(int suffix MEMBER suffix CONSTANT)
  Q_PROPERTY(QColor borderColor MEMBER borderColor CONSTANT)
  Q_PROPERTY(double borderWidth MEMBER borderWidth CONSTANT)
  Q_PROPERTY(double borderRadius MEMBER borderRadius CONSTANT)

 public:
  // What stands before the text.
  enum Prefix { noPrefix, prefixTextInRow, emptyLeadingBox, prefixTextInline };
  // What stands after it.
  enum Suffix { noSuffix, givenSuffix, clearButton };

  VelmarTextStyle labelStyle;
  VelmarTextStyle errorStyle;
  VelmarTextStyle helperStyle;
  VelmarTextStyle hintStyle;
  VelmarTextStyle prefixStyle;
  QColor prefixIconColor;
  QColor suffixIconColor;
  double paddingLeft = 0;
  double paddingTop = 0;
  double paddingRight = 0;
  double paddingBottom = 0;
  double leadingGap = 0;
  int prefix = noPrefix;
  int suffix = noSuffix;
  QColor borderColor;
  double borderWidth = 1;
  double borderRadius = 4;

  // The label is a line above the box; its colour follows the state: the
  // error style's in error, the focus colour while focused, the kit's
  // onSurfaceVariant at alpha 140 when disabled, else the label style's own.
  static VelmarResolvedDecoration resolve(const VelmarThemeData& theme, const VelmarInputDecoration& decoration,
                                          bool hasError, bool focused, bool enabled);
};
