/*
 * Chooses colours for switches, checkboxes and list tiles from the state flags and the theme, and
 * works out a checkbox's next value. The switch and the checkbox fill separate fields of the same
 * type, so in either result the other control's fields keep their defaults. The switch reads
 * kitColors, the checkbox and the tile the ambient colorScheme.
 */
#include "ui_kit/styles/velmar_selection_style.h"

#include "ui_kit/theme/velmar_color.h"

using VelmarColor::withOpacity;

VelmarSelectionStyle VelmarSelectionStyle::switchColors(bool selected, bool disabled, bool pressed,
                                                        const VelmarThemeData& theme) {
  const VelmarColorScheme& k = theme.kitColors;
  VelmarSelectionStyle s;
  // A disabled switch that is on keeps the selected colours.
  if (selected) {
    s.thumb = k.onPrimary;
    s.track = k.primary;
    s.trackOutline = k.primary;
    return s;
  }
  // For the thumb, pressed is tested before disabled; the track and its outline ignore pressed.
  s.thumb = pressed ? k.onSurfaceVariant : disabled ? k.onSurface : k.outlineVariant;
  s.track = disabled ? k.surface : k.surfaceContainerHighest;
  s.trackOutline = disabled ? withOpacity(k.onSurface, 0.12) : k.outlineVariant;
  return s;
}

// The toolkit's Material 3 checkbox defaults, read from the ambient scheme.
VelmarSelectionStyle VelmarSelectionStyle::checkboxColors(bool selected, bool disabled, bool pressed,
                                                          bool hovered, const VelmarThemeData& theme) {
  const VelmarAmbientColorScheme& c = theme.colorScheme;
  VelmarSelectionStyle s;
  s.activeFill = disabled ? withOpacity(c.onSurface, 0.38) : c.primary;
  s.inactiveFill = Qt::transparent;
  s.check = disabled ? c.surface : c.onPrimary;
  s.activeSide = Qt::transparent;
  s.activeSideWidth = 0;
  s.inactiveSide = disabled ? withOpacity(c.onSurface, 0.38) : c.onSurfaceVariant;
  s.inactiveSideWidth = 2;
  // Pressed beats hovered, and a disabled box keeps the transparent default overlay.
  if (!disabled && pressed)
    s.overlay = selected ? withOpacity(c.onSurface, 0.1) : withOpacity(c.primary, 0.1);
  else if (!disabled && hovered)
    s.overlay = selected ? withOpacity(c.primary, 0.08) : withOpacity(c.onSurface, 0.08);
  return s;
}

// The empty test must come first, since reading *value of an empty optional is undefined. Mixed
// goes to unchecked with or without tristate.
std::optional<bool> VelmarSelectionStyle::nextCheckboxValue(std::optional<bool> value, bool tristate) {
  if (!value) return false;
  if (!*value) return true;
  return tristate ? std::nullopt : std::optional<bool>(false);
}

QColor VelmarSelectionStyle::listTileBackground(bool selected, const VelmarThemeData& theme) {
  return selected ? withOpacity(theme.colorScheme.primary, 0.1) : theme.colorScheme.surface;
}
