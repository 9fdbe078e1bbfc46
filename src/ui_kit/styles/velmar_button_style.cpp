/*
 * Turns a button's kind, interaction state and theme into a plain value holding the colours, sizes
 * and text style to draw. The three builders, base(), icon() and square(), overwrite what their
 * kind needs, so an untouched field keeps the header's default. base() gets its label style and
 * icon gap from the height helpers, and the preset functions supply numbers a caller can pass to
 * it. Nothing is kept between calls, so a new state needs a new call.
 */
#include "ui_kit/styles/velmar_button_style.h"

#include "ui_kit/theme/velmar_color.h"

using VelmarColor::withOpacity;

// Custom and a number outside the enum both end at -1, which is no height: labelStyleFor(-1) would
// treat it as the smallest button.
double VelmarButtonStyle::presetHeight(Preset preset) {
  switch (preset) {
    case Preset::xxSmall:
      return 40;
    case Preset::small:
      return 56;
    case Preset::medium:
      return 64;
    case Preset::custom:
      break;
  }
  return -1;
}

// The -1 for custom is what base() reads as no padding given.
double VelmarButtonStyle::presetPaddingHorizontal(Preset preset) {
  switch (preset) {
    case Preset::xxSmall:
      return 12;
    case Preset::small:
    case Preset::medium:
      return 24;
    case Preset::custom:
      break;
  }
  return -1;
}

// Bounds are inclusive: 56 gives 8, 64 gives 12 and 65 gives 16.
double VelmarButtonStyle::iconGapFor(double height) {
  if (height <= 56) return 8;
  if (height <= 64) return 12;
  return 16;
}

// The steps differ from those of iconGapFor(): height 64 has a gap of 12 and 72 one of 16, yet
// both take labelLarge.
VelmarTextStyle VelmarButtonStyle::labelStyleFor(double height, const VelmarThemeData& theme) {
  if (height <= 40) return theme.kitText.labelXSmall;
  if (height <= 56) return theme.textTheme.labelSmall;
  return theme.textTheme.labelLarge;
}

VelmarButtonStyle VelmarButtonStyle::base(Variant variant, double height, double paddingHorizontal,
                                          double paddingVertical, TipsSize tipsSize, States states,
                                          const VelmarThemeData& theme) {
  const VelmarAmbientColorScheme& c = theme.colorScheme;
  const bool disabled = states.disabled;
  // Disabled wins over press and hover, so the overlays below stay transparent on a disabled
  // button.
  const bool active = !disabled && (states.pressed || states.hovered);
  VelmarButtonStyle s;
  s.enabled = !disabled;
  s.textStyle = labelStyleFor(height, theme);
  s.iconGap = iconGapFor(height);
  // Tips buttons ignore the caller's padding. The other variants need both values: 12 and -1 at
  // height 64 give the defaults 24 and 10, not 12 and 10.
  if (variant == Variant::tips) {
    s.paddingHorizontal = 32;
    s.paddingVertical = tipsSize == TipsSize::large ? 16 : 0;
  } else if (paddingHorizontal >= 0 && paddingVertical >= 0) {
    s.paddingHorizontal = paddingHorizontal;
    s.paddingVertical = paddingVertical;
  } else {
    s.paddingHorizontal = height > 64 ? 32 : 24;
    s.paddingVertical = 10;
  }
  const QColor disabledContent = withOpacity(c.onSurface, 0.12);
  switch (variant) {
    case Variant::filled:
      s.background = disabled ? theme.disabledColor : c.primary;
      s.foreground = disabled ? disabledContent : c.onPrimary;
      s.overlay = active ? theme.hoverColor : QColor(Qt::transparent);
      break;
    case Variant::outlined:
    case Variant::text:
      // Disabled is tested before selected, so a disabled selected button loses its primary fill.
      s.background = disabled ? theme.disabledColor : states.selected ? c.primary : QColor(Qt::transparent);
      s.foreground = disabled ? disabledContent : states.selected ? c.onPrimary : c.onSurface;
      s.overlay = active ? withOpacity(c.primary, 0.12) : QColor(Qt::transparent);
      // Elsewhere the border keeps its default width of 0, as on text buttons and disabled
      // outlined ones.
      if (variant == Variant::outlined && !disabled) {
        s.borderColor = c.outlineVariant;
        s.borderWidth = 1;
      }
      break;
    case Variant::tips:
      s.background = disabled          ? theme.kitColors.disabled
                     : states.selected ? theme.kitColors.primary
                                       : theme.kitColors.secondaryContainer;
      s.foreground = disabled ? disabledContent : c.onPrimary;
      s.overlay = active ? theme.hoverColor : QColor(Qt::transparent);
      break;
  }
  return s;
}

// Reads kitColors alone, apart from the foreground that base() sets for tips from the ambient
// scheme; pressed, hovered and selected share one colour.
QColor VelmarButtonStyle::tipsContent(States states, const VelmarThemeData& theme) {
  const VelmarColorScheme& k = theme.kitColors;
  if (states.disabled) return withOpacity(k.onSurface, 0.12);
  if (states.pressed || states.hovered || states.selected) return k.onPrimary;
  return k.onSurface;
}

// Works in two steps: the type picks candidate colours, which the caller's may replace, and then
// the state chooses among them.
VelmarButtonStyle VelmarButtonStyle::icon(IconType type, States states, const QColor& background,
                                          const QColor& selectedOrHovered, const VelmarThemeData& theme) {
  const VelmarAmbientColorScheme& c = theme.colorScheme;
  const bool focused = states.selected || states.pressed || states.hovered;
  QColor normalForeground = c.onSurfaceVariant;
  QColor normalBackground = Qt::transparent;
  QColor focusedBackground = withOpacity(c.onSurface, 0.2);
  switch (type) {
    case IconType::standart:
      break;
    case IconType::filled:
      normalForeground = c.onPrimary;
      normalBackground = c.primary;
      focusedBackground = theme.hoverColor;
      break;
    case IconType::outlined:
      focusedBackground = withOpacity(c.onSurfaceVariant, 0.2);
      break;
    case IconType::tonal:
      normalForeground = c.onSecondaryContainer;
      normalBackground = c.secondaryContainer;
      focusedBackground = withOpacity(c.secondaryContainer, 0.2);
      break;
  }
  // Must follow the switch, or the type's defaults would overwrite the caller's colours.
  if (background.isValid()) normalBackground = background;
  if (selectedOrHovered.isValid()) focusedBackground = selectedOrHovered;

  VelmarButtonStyle s;
  s.enabled = !states.disabled;
  s.radius = 1000;
  s.iconSize = 24;
  s.textStyle = theme.kitText.labelXSmallSemiBold;
  s.foreground = focused           ? normalForeground
                 : states.disabled ? withOpacity(c.onSurface, 0.3)
                                   : normalForeground;
  // Selected comes before disabled, so a disabled selected button keeps the selected fill. A
  // disabled filled or tonal button takes the theme's colour even when the caller gave a
  // background; the standart and outlined types keep theirs.
  if (states.selected)
    s.background = focusedBackground;
  else if (states.disabled && (type == IconType::filled || type == IconType::tonal))
    s.background = theme.disabledColor;
  else
    s.background = normalBackground;
  s.overlay = focused ? focusedBackground : QColor(Qt::transparent);
  if (type == IconType::outlined) {
    s.borderColor = c.outlineVariant;
    s.borderWidth = 1;
  }
  return s;
}

// Neither disabled nor selected is read here. A side of 64 gets a 32 icon and labelLarge, one of
// 63 a 24 icon and labelSmall.
VelmarButtonStyle VelmarButtonStyle::square(SquareType type, double side, States states,
                                            const VelmarThemeData& theme) {
  const VelmarAmbientColorScheme& c = theme.colorScheme;
  const bool active = states.pressed || states.hovered;
  VelmarButtonStyle s;
  // The key always looks enabled: its action runs on touch-down, not on a press.
  s.enabled = true;
  s.radius = 6;
  s.paddingHorizontal = 8;
  s.paddingVertical = 8;
  s.iconSize = side >= 64 ? 32 : 24;
  s.textStyle = side >= 64 ? theme.textTheme.labelLarge : theme.textTheme.labelSmall;
  if (type == SquareType::primary) {
    s.background = c.primary;
    s.foreground = c.onPrimary;
    s.overlay = active ? theme.hoverColor : QColor(Qt::transparent);
  } else {
    s.background = c.surface;
    s.foreground = c.onSurface;
    s.borderColor = c.outlineVariant;
    s.borderWidth = 1;
    s.overlay = active ? withOpacity(c.primary, 0.08) : QColor(Qt::transparent);
  }
  return s;
}
