/*
 * Builds the look in two passes. withForm() first overwrites the parameters a dialog form
 * dictates, then of() derives size, colours and border from the result and adds the form's text
 * key and text colour. The plain form passes through the first pass unchanged, so its caller's
 * values all count.
 */
#include "ui_kit/buttons/custom_ink_well_look.h"

#include "ui_kit/theme/role_palette.h"

namespace {

constexpr double kDialogButtonHeight = 48;

CustomInkWellLook::Params withForm(CustomInkWellLook::Params p) {
  switch (p.form) {
    case CustomInkWellLook::Form::plain:
      break;
    case CustomInkWellLook::Form::apply:
      // Apply keeps a background the caller chose and leaves the disabled flag alone, so it can be
      // switched off; the other dialog forms override both.
      p.background = p.background.value_or(RolePalette::steady(ColorRole::primary));
      p.borderColor = RolePalette::steady(ColorRole::primary);
      p.showBorder = true;
      p.height = kDialogButtonHeight;
      break;
    case CustomInkWellLook::Form::makeDefault:
    case CustomInkWellLook::Form::print:
      p.background = RolePalette::steady(ColorRole::primary);
      p.borderColor = RolePalette::steady(ColorRole::primary);
      p.showBorder = true;
      // Clearing the flag keeps the taps attached and the background undimmed, whatever the caller
      // passed.
      p.disabled = false;
      p.height = kDialogButtonHeight;
      break;
    case CustomInkWellLook::Form::cancel:
      p.background = QColor(Qt::white);
      p.borderColor = QColor(Qt::black);
      p.showBorder = true;
      p.disabled = false;
      p.height = kDialogButtonHeight;
      break;
  }
  return p;
}

}  // namespace

CustomInkWellLook CustomInkWellLook::of(const Params& given, const QColor& onSurface) {
  const Params p = withForm(given);
  CustomInkWellLook look;
  look.tapsAttached = !p.disabled;
  look.padding = p.hasWidth ? 0 : 8;
  look.height = p.height.value_or(-1);
  QColor background = p.background.value_or(QColor(Qt::transparent));
  // An opaque background drops to 0.5 alpha; a transparent one stays transparent.
  if (p.disabled) background.setAlphaF(background.alphaF() * 0.5f);
  look.background = background;
  // A button without a tap action shows it is inert, whatever its border says.
  if (!p.hasTap) {
    look.borderColor = RolePalette::steady(ColorRole::muted);
    look.borderWidth = 1;
  } else if (p.explicitBorder) {
    // An explicit border is tested before showBorder, so it also wins over the border colour a
    // dialog form set. With no tap, no explicit border and no showBorder the first branch still
    // draws one; with a tap, the width stays 0.
    look.borderColor = *p.explicitBorder;
    look.borderWidth = 1;
  } else if (p.showBorder) {
    look.borderColor = p.borderColor.value_or(onSurface);
    look.borderWidth = 1;
  }
  switch (p.form) {
    // The plain form leaves the text key empty and the text colour unset.
    case Form::plain:
      break;
    case Form::apply:
      look.textKey = QStringLiteral("orderListHintsApply");
      look.textColor = Qt::white;
      break;
    case Form::cancel:
      look.textKey = QStringLiteral("orderListHintsCancel");
      look.textColor = Qt::black;
      break;
    case Form::makeDefault:
      look.textKey = QStringLiteral("kitbasicMakeDefault");
      look.textColor = Qt::white;
      break;
    case Form::print:
      look.textKey = QStringLiteral("kitbasicPrint");
      look.textColor = RolePalette::steady(ColorRole::onPrimarySoft);
      break;
  }
  return look;
}
