/*
 * Pure decisions for a text field: which suffix to show, what tapping it does, how each state's
 * border looks and how wide the field is. suffix and suffixTap both test the password flag before
 * the controller, so the icon and the default action agree.
 */
#include "ui_kit/inputs/custom_text_field_rules.h"

#include <Qt>

#include "ui_kit/theme/role_palette.h"

namespace CustomTextFieldRules {

namespace {

const QColor kFocused = RolePalette::steady(ColorRole::primary);
const QColor kError = RolePalette::steady(ColorRole::invalid);
const QColor kEnabled = RolePalette::steady(ColorRole::fieldEdge);

}  // namespace

int inputMethodHints(bool readOnly, int keyboardHints) {
  return readOnly ? Qt::ImhDigitsOnly : keyboardHints;
}

Suffix suffix(bool showSuffix, bool isPassword, bool obscured, bool hasController, bool controllerHasText) {
  if (!showSuffix) return Suffix::none;
  if (isPassword) return obscured ? Suffix::eyeOpen : Suffix::eyeCrossed;
  if (hasController && controllerHasText) return Suffix::clearGlyph;
  return Suffix::none;
}

SuffixTap suffixTap(bool hasOnSuffixTap, bool isPassword, bool hasController) {
  if (hasOnSuffixTap) return SuffixTap::callersAction;
  if (isPassword) return SuffixTap::toggleObscured;
  return hasController ? SuffixTap::clearText : SuffixTap::nothing;
}

Border border(BorderState state, bool isUnderline, bool noBorder, std::optional<QColor> borderColor,
              std::optional<QColor> enabledBorderColor) {
  Border b;
  // The enabled state is excluded here, so it stays an outline with radius 8, while the other
  // states get radius 4 in underline mode.
  b.underline = isUnderline && state != BorderState::enabled;
  b.radius = b.underline ? 4 : 8;
  switch (state) {
    case BorderState::focused:
      b.color = borderColor.value_or(kFocused);
      break;
    case BorderState::focusedError:
      b.color = borderColor.value_or(kError);
      break;
    case BorderState::error:
      // A plain error ignores borderColor and returns before the shared noBorder step, so noBorder
      // hides it in underline mode but not as an outline.
      b.color = kError;
      // The red outline stays even without borders, so an error never hides.
      if (noBorder && isUnderline) b.color = Qt::transparent;
      return b;
    case BorderState::enabled:
      b.color = enabledBorderColor.value_or(borderColor.value_or(kEnabled));
      break;
  }
  if (noBorder) b.color = Qt::transparent;
  return b;
}

// With no maxWidth, 600 available gives 450 and 300 available gives 300.
double width(std::optional<double> maxWidth, double available) {
  return qMin(available, maxWidth.value_or(kDefaultMaxWidth));
}

}  // namespace CustomTextFieldRules
