/*
 * Turns a button's kind, enabled flag and caller's overrides into its finished look. The switch in
 * of() sets what the kind dictates, then the kinds part ways: the register button returns from its
 * own case, pad keys finish in the shared key block, and elevated buttons reach the last lines.
 * Where an override is applied therefore decides whether it also shows on a disabled button.
 */
#include "ui_kit/buttons/custom_button_look.h"

#include "ui_kit/theme/role_palette.h"
#include "ui_kit/theme/velmar_theme_data.h"

namespace {

constexpr double kBigKey = 65;
constexpr double kSmallKey = 36;

QColor rgb(ColorRole role) {
  return RolePalette::steady(role);
}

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
      look.background = rgb(p.enabled ? ColorRole::keyFace : ColorRole::buttonDisabled);
      look.foreground = Qt::black;
      break;
    case CustomButtonType::elevatedSecondary:
      look.background = rgb(p.enabled ? ColorRole::secondaryAction : ColorRole::secondaryDisabled);
      look.foreground = p.enabled ? QColor(Qt::white) : rgb(ColorRole::onSecondaryDisabled);
      break;
    case CustomButtonType::elevatedDanger:
      look.background = rgb(ColorRole::critical);
      look.foreground = Qt::white;
      look.fillsScreenWidth = true;
      break;
    case CustomButtonType::blueRegisterButton:
      // The caller's background counts only while the button is enabled; the disabled colour wins
      // otherwise.
      look.background =
          p.enabled ? p.background.value_or(rgb(ColorRole::primary)) : rgb(ColorRole::primaryDisabled);
      look.foreground = p.textColor.value_or(QColor(Qt::white));
      look.maxWidth = 450;
      look.height = 48;
      look.radius = 8;
      look.label = p.label.toUpper();
      // Returning here keeps the override at the end from painting the caller's background over
      // the disabled colour.
      return look;
    case CustomButtonType::fabPrimaryBig:
      look.key = true;
      // A disabled key turns transparent even when a background was given. This is the one kind
      // that takes the caller's width and height.
      look.background = p.enabled ? p.background.value_or(QColor(Qt::transparent)) : QColor(Qt::transparent);
      look.foreground = p.textColor.value_or(scheme.onPrimary);
      look.width = p.width.value_or(kBigKey);
      look.height = p.height.value_or(kBigKey);
      break;
    case CustomButtonType::fabSecondaryBig: {
      look.key = true;
      QColor background = scheme.secondary;
      // Scales the scheme's own alpha, so 0.8 becomes 0.4 and a translucent colour stays in
      // proportion.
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
    // The big primary key already took the caller's text colour in its case. Key labels keep their
    // case, unlike the other kinds'.
    if (p.textColor && p.type != CustomButtonType::fabPrimaryBig) look.foreground = *p.textColor;
    return look;
  }
  // For elevated buttons the caller's colours replace the disabled ones too, leaving acceptsTaps
  // to carry the disabled state.
  if (p.background) look.background = *p.background;
  if (p.textColor) look.foreground = *p.textColor;
  look.label = p.label.toUpper();
  return look;
}
