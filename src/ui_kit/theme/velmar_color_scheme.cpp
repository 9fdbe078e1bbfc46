/*
 * Builds the light and dark schemes from literal colours and offers the operations that treat a
 * scheme as a list of roles. build() fills the fields and then derives the disabled colour from
 * two of them. roles() gives a table of member pointers, and both the blend and the comparison
 * walk it, so a role absent from that table would be neither blended nor compared. roleNames() is
 * a parallel list that has to keep the same order.
 */
#include "ui_kit/theme/velmar_color_scheme.h"

#include "ui_kit/theme/velmar_color.h"

namespace {

// fromRgba keeps the top byte as alpha, whereas the QColor constructor that takes a QRgb ignores
// it and makes the colour opaque.
QColor argbVelmarColorScheme(QRgb value) {
  return QColor::fromRgba(value);
}

// Each line holds the light value first and the dark value second. Where both are equal the role
// looks the same in either brightness, and both literals have to be edited together to keep it so.
VelmarColorScheme build(bool light) {
  VelmarColorScheme s;
  s.success = argbVelmarColorScheme(light ? 0xFF66B432 : 0xFF66B432);
  s.onSuccess = argbVelmarColorScheme(light ? 0xFFFFFFFF : 0xFFFFFFFF);
  s.successContainer = argbVelmarColorScheme(light ? 0xFFDAEFCC : 0xFFDAEFCC);
  s.onSuccessContainer = argbVelmarColorScheme(light ? 0xFF39641D : 0xFF39641D);
  s.warning = argbVelmarColorScheme(light ? 0xFFE5A01A : 0xFFE5A01A);
  s.onWarning = argbVelmarColorScheme(light ? 0xFFFFFFFF : 0xFFFFFFFF);
  s.warningContainer = argbVelmarColorScheme(light ? 0xFFFFF1D6 : 0xFFFFF1D6);
  s.onWarningContainer = argbVelmarColorScheme(light ? 0xFFD58D00 : 0xFFD58D00);
  s.primary = argbVelmarColorScheme(light ? 0xFF266E9E : 0xFF266E9E);
  s.onPrimary = argbVelmarColorScheme(light ? 0xFFFFFFFF : 0xFFFFFFFF);
  s.primaryContainer = argbVelmarColorScheme(light ? 0xFFDAE8F1 : 0xFFDAE8F1);
  s.onPrimaryContainer = argbVelmarColorScheme(light ? 0xFF1B4F71 : 0xFF1B4F71);
  s.secondary = argbVelmarColorScheme(light ? 0xFF9D9D9D : 0xFF9D9D9D);
  s.onSecondary = argbVelmarColorScheme(light ? 0xFFFFFFFF : 0xFFFFFFFF);
  // The container and its content colour are swapped as a pair, so the contrast between them is
  // the same in both brightnesses. Changing one literal alone would break that.
  s.secondaryContainer = argbVelmarColorScheme(light ? 0xFFE6E6E6 : 0xFF4C4C4C);
  s.onSecondaryContainer = argbVelmarColorScheme(light ? 0xFF4C4C4C : 0xFFE6E6E6);
  s.error = argbVelmarColorScheme(light ? 0xFFD44646 : 0xFFD44646);
  s.onError = argbVelmarColorScheme(light ? 0xFFFFFFFF : 0xFFFFFFFF);
  s.errorContainer = argbVelmarColorScheme(light ? 0xFFFBDADA : 0xFFFBDADA);
  s.onErrorContainer = argbVelmarColorScheme(light ? 0xFF842928 : 0xFF842928);
  s.surfaceDim = argbVelmarColorScheme(light ? 0xFFE1E6EA : 0xFF171B1E);
  s.surface = argbVelmarColorScheme(light ? 0xFFFFFFFF : 0xFF101518);
  s.surfaceBright = argbVelmarColorScheme(light ? 0xFFFCFCFD : 0xFF2C343A);
  // The five container levels run in opposite directions: from lowest to highest they darken from
  // white in the light scheme and lighten from near black in the dark one.
  s.surfaceContainerLowest = argbVelmarColorScheme(light ? 0xFFFFFFFF : 0xFF0B0D0F);
  s.surfaceContainerLow = argbVelmarColorScheme(light ? 0xFFF3F5F6 : 0xFF1B1F23);
  s.surfaceContainer = argbVelmarColorScheme(light ? 0xFFECEFF2 : 0xFF21272C);
  s.surfaceContainerHigh = argbVelmarColorScheme(light ? 0xFFE7EBEE : 0xFF252C31);
  s.surfaceContainerHighest = argbVelmarColorScheme(light ? 0xFFE1E6EA : 0xFF303940);
  s.onSurface = argbVelmarColorScheme(light ? 0xFF2C343A : 0xFFDAE8F1);
  s.onSurfaceVariant = argbVelmarColorScheme(light ? 0xFF414D56 : 0xFFF4F8FE);
  s.outline = argbVelmarColorScheme(light ? 0xFF566876 : 0xFF8B9BA7);
  s.outlineVariant = argbVelmarColorScheme(light ? 0xFFC4CDD4 : 0xFF414E58);
  // Has to follow the assignments of onSurface and surface, which are invalid colours until then.
  s.disabled = VelmarColorScheme::disabledOf(s.onSurface, s.surface);
  return s;
}

}  // namespace

// The array's size is fixed, so an extra entry fails to compile, but a missing one leaves a null
// member pointer at the end, which lerp() and operator== would then dereference.
const std::array<QColor VelmarColorScheme::*, VelmarColorScheme::kRoleCount>& VelmarColorScheme::roles() {
  static const std::array<QColor VelmarColorScheme::*, kRoleCount> all = {
      &VelmarColorScheme::success,
      &VelmarColorScheme::onSuccess,
      &VelmarColorScheme::successContainer,
      &VelmarColorScheme::onSuccessContainer,
      &VelmarColorScheme::warning,
      &VelmarColorScheme::onWarning,
      &VelmarColorScheme::warningContainer,
      &VelmarColorScheme::onWarningContainer,
      &VelmarColorScheme::primary,
      &VelmarColorScheme::onPrimary,
      &VelmarColorScheme::primaryContainer,
      &VelmarColorScheme::onPrimaryContainer,
      &VelmarColorScheme::secondary,
      &VelmarColorScheme::onSecondary,
      &VelmarColorScheme::secondaryContainer,
      &VelmarColorScheme::onSecondaryContainer,
      &VelmarColorScheme::error,
      &VelmarColorScheme::onError,
      &VelmarColorScheme::errorContainer,
      &VelmarColorScheme::onErrorContainer,
      &VelmarColorScheme::surfaceDim,
      &VelmarColorScheme::surface,
      &VelmarColorScheme::surfaceBright,
      &VelmarColorScheme::surfaceContainerLowest,
      &VelmarColorScheme::surfaceContainerLow,
      &VelmarColorScheme::surfaceContainer,
      &VelmarColorScheme::surfaceContainerHigh,
      &VelmarColorScheme::surfaceContainerHighest,
      &VelmarColorScheme::onSurface,
      &VelmarColorScheme::onSurfaceVariant,
      &VelmarColorScheme::outline,
      &VelmarColorScheme::outlineVariant,
      &VelmarColorScheme::disabled,
  };
  // The table is a function-local static, built on the first call, so the returned reference stays
  // valid for later use.
  return all;
}

// Entry i names the member at roles()[i]. The compiler does not check this, so a role inserted in
// one list must go to the same place in the other. The list is built anew on each call.
QStringList VelmarColorScheme::roleNames() {
  return {QStringLiteral("success"),
          QStringLiteral("onSuccess"),
          QStringLiteral("successContainer"),
          QStringLiteral("onSuccessContainer"),
          QStringLiteral("warning"),
          QStringLiteral("onWarning"),
          QStringLiteral("warningContainer"),
          QStringLiteral("onWarningContainer"),
          QStringLiteral("primary"),
          QStringLiteral("onPrimary"),
          QStringLiteral("primaryContainer"),
          QStringLiteral("onPrimaryContainer"),
          QStringLiteral("secondary"),
          QStringLiteral("onSecondary"),
          QStringLiteral("secondaryContainer"),
          QStringLiteral("onSecondaryContainer"),
          QStringLiteral("error"),
          QStringLiteral("onError"),
          QStringLiteral("errorContainer"),
          QStringLiteral("onErrorContainer"),
          QStringLiteral("surfaceDim"),
          QStringLiteral("surface"),
          QStringLiteral("surfaceBright"),
          QStringLiteral("surfaceContainerLowest"),
          QStringLiteral("surfaceContainerLow"),
          QStringLiteral("surfaceContainer"),
          QStringLiteral("surfaceContainerHigh"),
          QStringLiteral("surfaceContainerHighest"),
          QStringLiteral("onSurface"),
          QStringLiteral("onSurfaceVariant"),
          QStringLiteral("outline"),
          QStringLiteral("outlineVariant"),
          QStringLiteral("disabled")};
}

VelmarColorScheme VelmarColorScheme::light() {
  return build(true);
}
VelmarColorScheme VelmarColorScheme::dark() {
  return build(false);
}

// In the light scheme the red channel is 44 * 0.12 + 255 * 0.88 = 229.7, in the dark one 218 *
// 0.12 + 16 * 0.88 = 40.2. The result is opaque, so it can be drawn without regard to what lies
// beneath.
QColor VelmarColorScheme::disabledOf(const QColor& onSurface, const QColor& surface) {
  return VelmarColor::alphaBlend(VelmarColor::withOpacity(onSurface, 0.12), surface);
}

// The disabled colour is blended like the others rather than derived again. For schemes from
// build() and t from 0 to 1 that comes to the same colour, rounding aside, since the 12 % mix is
// itself linear.
VelmarColorScheme VelmarColorScheme::lerp(const VelmarColorScheme& other, double t) const {
  VelmarColorScheme s;
  for (auto role : roles()) s.*role = VelmarColor::lerp(this->*role, other.*role, t);
  return s;
}

// QColor compares its stored components, which are finer than 8 bits, so two schemes that look the
// same on screen can still be unequal, for instance near the end of a blend.
bool VelmarColorScheme::operator==(const VelmarColorScheme& other) const {
  for (auto role : roles())
    if (this->*role != other.*role) return false;
  return true;
}
