/*
 * Pure choices with no state: the text and the tick follow the switch's value, and the border
 * takes the first colour that is set, ending at keyFace.
 */
#include "ui_kit/buttons/switch_rules.h"

#include "ui_kit/theme/role_palette.h"

namespace SwitchRules {

QString labelledSwitchText(bool value, const QString& onText, const QString& offText) {
  return value ? onText : offText;
}

bool tileCheckMarkShown(bool value, bool showCheck) { return value && showCheck; }

QColor checkoutBorder(const std::optional<QColor>& border, const std::optional<QColor>& fill) {
  if (border) return *border;
  if (fill) return *fill;
  return RolePalette::steady(ColorRole::keyFace);
}

}  // namespace SwitchRules
