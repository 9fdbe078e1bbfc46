#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QObject>

#include "ui_kit/theme/velmar_theme_data.h"

// How a kit button looks in one interaction state: what the QML draws, all
// chosen here so that tests can ask without rendering.
class VelmarButtonStyle {
  Q_GADGET
  QML_VALUE_TYPE(velmarButtonStyle)
  Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
  Q_PROPERTY(QColor background MEMBER background CONSTANT)
  Q_PROPERTY(QColor foreground MEMBER foreground CONSTANT)
  Q_PROPERTY(QColor overlay MEMBER overlay CONSTANT)
  Q_PROPERTY(QColor borderColor MEMBER borderColor CONSTANT)
  Q_PROPERTY(double borderWidth MEMBER borderWidth CONSTANT)
  Q_PROPERTY(VelmarTextStyle textStyle MEMBER textStyle CONSTANT)
  Q_PROPERTY(double paddingHorizontal MEMBER paddingHorizontal CONSTANT)
  Q_PROPERTY(double paddingVertical MEMBER paddingVertical CONSTANT)
  Q_PROPERTY(double iconGap MEMBER iconGap CONSTANT)
  Q_PROPERTY(double iconSize MEMBER iconSize CONSTANT)
  Q_PROPERTY(double radius MEMBER radius CONSTANT)

 public:
  // Declared as the kit declares them; QML passes them as numbers.
  enum class Variant { filled, outlined, text, tips };
  enum class IconType { standart, filled, outlined, tonal };
  enum class SquareType { primary, outlined };
  enum class TipsSize { large, medium };
  // The size presets of the base buttons; `custom` takes the caller's.
  enum class Preset { xxSmall, small, medium, custom };

  struct States {
    bool disabled = false;  // the disabled flag, or no press callback
    bool selected = false;
    bool pressed = false;
    bool hovered = false;
  };

  bool enabled = true;
  QColor background = Qt::transparent;
  QColor foreground;
  QColor overlay = Qt::transparent;
  QColor borderColor = Qt::transparent;
  double borderWidth = 0;
  VelmarTextStyle textStyle;
  double paddingHorizontal = 0;
  double paddingVertical = 0;
  double iconGap = 0;
  double iconSize = 24;
  double radius = 6;

  // Filled, outlined, text and tips buttons. A negative padding means none
  // was given.
  static VelmarButtonStyle base(Variant variant, double height, double paddingHorizontal,
                                double paddingVertical, TipsSize tipsSize, States states,
                                const VelmarThemeData& theme);
  // The colour of both lines of a tips button's face.
  static QColor tipsContent(States states, const VelmarThemeData& theme);
  // The round 40 by 40 icon button; invalid colours mean none was given.
  static VelmarButtonStyle icon(IconType type, States states, const QColor& background,
                                const QColor& selectedOrHovered, const VelmarThemeData& theme);
  // The pin pad's square key.
  static VelmarButtonStyle square(SquareType type, double side, States states, const VelmarThemeData& theme);

  // A preset's height and padding; custom answers nothing (negative).
  static double presetHeight(Preset preset);
  static double presetPaddingHorizontal(Preset preset);
  static double presetPaddingVertical(Preset preset) { return preset == Preset::custom ? -1 : 10; }

  // Icon-to-label gap and label style by button height.
  static double iconGapFor(double height);
  static VelmarTextStyle labelStyleFor(double height, const VelmarThemeData& theme);
};
