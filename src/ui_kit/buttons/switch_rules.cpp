#include "ui_kit/buttons/switch_rules.h"

namespace SwitchRules {

namespace {

constexpr QRgb kCheckoutBorder = 0xFFE4EEFB;

}  // namespace

QString labelledSwitchText(bool value, const QString& onText, const QString& offText) {
  return value ? onText : offText;
}

bool tileCheckMarkShown(bool value, bool showCheck) { return value && showCheck; }

QColor checkoutBorder(const std::optional<QColor>& border, const std::optional<QColor>& fill) {
  if (border) return *border;
  if (fill) return *fill;
  return QColor::fromRgba(kCheckoutBorder);
}

}  // namespace SwitchRules
