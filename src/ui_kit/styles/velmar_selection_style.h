#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QObject>

#include <optional>

#include "ui_kit/theme/velmar_theme_data.h"

// The colours of the kit's selection controls in one state, and the small
// rules of the checkbox, the switch and the list tile.
class VelmarSelectionStyle {
  Q_GADGET
  QML_VALUE_TYPE(velmarSelectionStyle)
  Q_PROPERTY(QColor thumb MEMBER thumb CONSTANT)
  Q_PROPERTY(QColor track MEMBER track CONSTANT)
  Q_PROPERTY(QColor trackOutline MEMBER trackOutline CONSTANT)
  Q_PROPERTY(QColor activeFill MEMBER activeFill CONSTANT)
  Q_PROPERTY(QColor inactiveFill MEMBER inactiveFill CONSTANT)
  Q_PROPERTY(QColor check MEMBER check CONSTANT)
  Q_PROPERTY(QColor activeSide MEMBER activeSide CONSTANT)
  Q_PROPERTY(double activeSideWidth MEMBER activeSideWidth CONSTANT)
  Q_PROPERTY(QColor inactiveSide MEMBER inactiveSide CONSTANT)
  Q_PROPERTY(double inactiveSideWidth MEMBER inactiveSideWidth CONSTANT)
  Q_PROPERTY(QColor overlay MEMBER overlay CONSTANT)

 public:
  QColor thumb;
  QColor track;
  QColor trackOutline;
  QColor activeFill;
  QColor inactiveFill = Qt::transparent;
  QColor check;
  QColor activeSide = Qt::transparent;
  double activeSideWidth = 0;
  QColor inactiveSide;
  double inactiveSideWidth = 2;
  QColor overlay = Qt::transparent;

  static VelmarSelectionStyle switchColors(bool selected, bool disabled, bool pressed,
                                           const VelmarThemeData& theme);
  static VelmarSelectionStyle checkboxColors(bool selected, bool disabled, bool pressed, bool hovered,
                                             const VelmarThemeData& theme);

  // The value after a tap: unchecked, checked, then (tristate) mixed, where
  // nullopt is the mixed state.
  static std::optional<bool> nextCheckboxValue(std::optional<bool> value, bool tristate);
  // 48 for the padded tap target, 40 shrink-wrapped.
  static double checkboxTouchSide(bool shrinkWrap) { return shrinkWrap ? 40 : 48; }
  static constexpr double kCheckboxEdge = 28;

  static double listTileMinHeight(bool hasSubtitle) { return hasSubtitle ? 72 : 56; }
  static QColor listTileBackground(bool selected, const VelmarThemeData& theme);
};
