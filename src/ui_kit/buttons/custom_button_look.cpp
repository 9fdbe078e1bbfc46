#include "ui_kit/buttons/custom_button_look.h"

#include "ui_kit/theme/velmar_theme_data.h"

namespace {

constexpr QRgb kElevatedPrimary = 0xFFE4EEFB;
constexpr QRgb kGrey300 = 0xFFE0E0E0;
constexpr QRgb kBlue700 = 0xFF1976D2;
constexpr QRgb kSecondaryDisabled = 0xFFF8FAFD;
constexpr QRgb kSecondaryDisabledText = 0xFFBABBBE;
constexpr QRgb kButtonRed = 0xFFF44336;
constexpr QRgb kRegisterBlue = 0xFF2B63F3;
constexpr QRgb kRegisterDisabled = 0xFF8FAFF9;
constexpr double kBigKey = 65;
constexpr double kSmallKey = 36;

QColor rgb(QRgb value) { return QColor::fromRgba(value); }

// The one label the clock-in screens need on four lines.
bool wrapsFourLines(const QString& label) { return label == QStringLiteral("Clock Time"); }

}  // namespace

CustomButtonSize CustomButtonLook::sizeOf(CustomButtonType type) {
  return type == CustomButtonType::fabPrimarySmall ? CustomButtonSize::small : CustomButtonSize::big;
}

CustomButtonLook CustomButtonLook::of(const Params& p, const VelmarAmbientColorScheme& scheme) {
  CustomButtonLook look;
  look.label = p.label;
  look.acceptsTaps = p.enabled;
  switch (p.type) {
    case CustomButtonType::elevatedPrimary:
      look.background = rgb(p.enabled ? kElevatedPrimary : kGrey300);
      look.foreground = Qt::black;
      break;
    case CustomButtonType::elevatedSecondary:
      look.background = rgb(p.enabled ? kBlue700 : kSecondaryDisabled);
      look.foreground = p.enabled ? QColor(Qt::white) : rgb(kSecondaryDisabledText);
      break;
    case CustomButtonType::elevatedDanger:
      look.background = rgb(kButtonRed);
      look.foreground = Qt::white;
      look.fillsScreenWidth = true;
      break;
    case CustomButtonType::blueRegisterButton:
      look.background = p.enabled ? p.background.value_or(rgb(kRegisterBlue)) : rgb(kRegisterDisabled);
      look.foreground = p.textColor.value_or(QColor(Qt::white));
      look.maxWidth = 450;
      look.height = 48;
      look.radius = 8;
      look.label = p.label.toUpper();
      return look;
    case CustomButtonType::fabPrimaryBig:
      look.key = true;
      look.background = p.enabled ? p.background.value_or(QColor(Qt::transparent)) : QColor(Qt::transparent);
      look.foreground = p.textColor.value_or(scheme.onPrimary);
      look.width = p.width.value_or(kBigKey);
      look.height = p.height.value_or(kBigKey);
      break;
    case CustomButtonType::fabSecondaryBig: {
      look.key = true;
      QColor background = scheme.secondary;
      if (!p.enabled) background.setAlphaF(background.alphaF() * 0.5f);
      look.background = background;
      look.foreground = scheme.onSecondary;
      look.width = kBigKey;
      look.height = kBigKey;
      break;
    }
    case CustomButtonType::fabPrimarySmall:
      look.key = true;
      look.background = Qt::white;
      look.foreground = Qt::black;
      look.width = kSmallKey;
      look.height = kSmallKey;
      break;
  }
  if (look.key) {
    look.radius = 8;
    look.iconSize = sizeOf(p.type) == CustomButtonSize::big ? 15 : 12;
    look.smallLabel = wrapsFourLines(p.label);
    look.maxLines = look.smallLabel ? 4 : 2;
    if (p.textColor && p.type != CustomButtonType::fabPrimaryBig) look.foreground = *p.textColor;
    return look;
  }
  if (p.background) look.background = *p.background;
  if (p.textColor) look.foreground = *p.textColor;
  look.label = p.label.toUpper();
  return look;
}
