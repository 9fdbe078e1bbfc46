/*
 * Turns a field's requested look into the concrete values one state is drawn with. fromMap reads a
 * QML object and leaves unset the colours and padding it does not find; resolve then fills those
 * gaps from the theme and applies the error, focus and disabled states. Theme defaults are set
 * first, because the disabled branch dims colours already resolved. Neither function keeps state,
 * so a change of focus, error or enabled needs a new resolve call.
 */
#include "ui_kit/inputs/velmar_input_decoration.h"

#include <QVariantList>

#include "ui_kit/theme/velmar_color.h"
#include "ui_kit/theme/velmar_theme_data.h"

namespace {

constexpr int kDisabledAlpha = 140;
constexpr double kThemePadding = 16;

// A missing, null or unconvertible entry counts as unset rather than as an invalid colour, so that
// value_or in resolve can fall back to the theme.
std::optional<QColor> colorIn(const QVariantMap& map, const char* key) {
  const auto it = map.find(QLatin1String(key));
  if (it == map.end() || !it->isValid() || it->isNull()) return std::nullopt;
  const QColor color = it->value<QColor>();
  return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

}  // namespace

// helperStyle and prefixStyle are not read from the map, so a decoration made here gets the
// theme's styles for both in resolve.
VelmarInputDecoration VelmarInputDecoration::fromMap(const QVariantMap& map) {
  VelmarInputDecoration d;
  d.labelText = map.value(QStringLiteral("labelText")).toString();
  d.hintText = map.value(QStringLiteral("hintText")).toString();
  if (auto c = colorIn(map, "labelColor")) d.labelStyle = VelmarTextStyle().withColor(*c);
  if (auto c = colorIn(map, "errorColor")) d.errorStyle = VelmarTextStyle().withColor(*c);
  d.focusColor = colorIn(map, "focusColor");
  d.prefixIconColor = colorIn(map, "prefixIconColor");
  d.suffixIconColor = colorIn(map, "suffixIconColor");
  const QVariant padding = map.value(QStringLiteral("contentPadding"));
  if (padding.canConvert<QVariantList>() && padding.toList().size() == 4) {
    const QVariantList p = padding.toList();
    d.contentPadding = QMarginsF(p[0].toDouble(), p[1].toDouble(), p[2].toDouble(), p[3].toDouble());
  } else if (padding.isValid() && !padding.isNull()) {
    const double side = padding.toDouble();
    d.contentPadding = QMarginsF(side, side, side, side);
  }
  d.prefixText = map.value(QStringLiteral("prefixText")).toString();
  d.hasPrefixIcon = map.value(QStringLiteral("hasPrefixIcon")).toBool();
  d.hasSuffixIcon = map.value(QStringLiteral("hasSuffixIcon")).toBool();
  d.showClear = map.value(QStringLiteral("showClear")).toBool();
  return d;
}

VelmarResolvedDecoration VelmarResolvedDecoration::resolve(const VelmarThemeData& theme,
                                                           const VelmarInputDecoration& d, bool hasError,
                                                           bool focused, bool enabled) {
  const VelmarColorScheme& kit = theme.kitColors;
  const VelmarTextTheme& text = theme.kitText;
  VelmarResolvedDecoration r;

  // The theme's error style is laid over the field's own.
  const VelmarTextStyle themeError = text.bodySmall.withColor(kit.error);
  r.errorStyle = d.errorStyle ? d.errorStyle->merge(themeError) : themeError;
  r.prefixStyle = d.prefixStyle.value_or(text.bodyLarge.withColor(kit.onSurfaceVariant));
  r.helperStyle = d.helperStyle.value_or(text.bodySmall.withColor(kit.onSurfaceVariant));
  r.hintStyle = text.bodyLarge.withColor(kit.onSurfaceVariant);
  r.prefixIconColor = d.prefixIconColor.value_or(kit.onSurfaceVariant);
  r.suffixIconColor = d.suffixIconColor.value_or(kit.onSurfaceVariant);

  // The left padding becomes a leading box, so a prefix can take its place.
  const QMarginsF given =
      d.contentPadding.value_or(QMarginsF(kThemePadding, kThemePadding, kThemePadding, kThemePadding));
  r.paddingLeft = 0;
  r.paddingTop = qMax(0.0, given.top());
  r.paddingRight = qMax(0.0, given.right());
  r.paddingBottom = qMax(0.0, given.bottom());
  r.leadingGap = given.left();

  // The field's label style is merged over the theme's, so what it leaves unset keeps the
  // bodyLarge look.
  VelmarTextStyle label = d.labelStyle ? text.bodyLarge.withColor(kit.onSurface).merge(*d.labelStyle)
                                       : text.bodyLarge.withColor(kit.onSurface);
  // Error is tested before disabled here, while the border below tests disabled first: a disabled
  // field in error has an error-coloured label, undimmed icons and the faint border.
  if (hasError) {
    label = label.withColor(r.errorStyle.color());
  } else if (enabled) {
    if (focused) label = label.withColor(d.focusColor.value_or(kit.primary));
  } else {
    label = label.withColor(VelmarColor::withAlpha(kit.onSurfaceVariant, kDisabledAlpha));
    // The dimming starts from the resolved colours, so a caller's own icon colour is kept and made
    // fainter.
    r.prefixIconColor = VelmarColor::withAlpha(r.prefixIconColor, kDisabledAlpha);
    r.suffixIconColor = VelmarColor::withAlpha(r.suffixIconColor, kDisabledAlpha);
    r.helperStyle = r.helperStyle.withColor(VelmarColor::withAlpha(r.helperStyle.color(), kDisabledAlpha));
    r.hintStyle = r.hintStyle.withColor(VelmarColor::withAlpha(r.hintStyle.color(), kDisabledAlpha));
  }
  r.labelStyle = label;

  // With the default padding the gap is 16: a prefix text goes in the row, a prefix icon alone
  // leaves noPrefix, and neither gives the empty box. With contentPadding [0, 8, 12, 8] the gap is
  // 0, so a prefix text is inline and there is no leading box.
  if (r.leadingGap != 0) {
    if (!d.prefixText.isEmpty()) {
      r.prefix = prefixTextInRow;
    } else if (!d.hasPrefixIcon) {
      r.prefix = emptyLeadingBox;
    }
  } else if (!d.prefixText.isEmpty()) {
    r.prefix = prefixTextInline;
  }

  // A given suffix takes the place of the clear button when both are asked for.
  if (d.hasSuffixIcon) {
    r.suffix = givenSuffix;
  } else if (d.showClear) {
    r.suffix = clearButton;
  }

  if (!enabled) {
    r.borderColor = VelmarColor::withAlpha(kit.onSurfaceVariant, 40);
    r.borderWidth = 1;
  } else if (hasError) {
    r.borderColor = kit.error;
    r.borderWidth = 2;
  } else if (focused) {
    // A field's focusColor recolours its label but not this border, which takes the theme's
    // primary.
    r.borderColor = kit.primary;
    r.borderWidth = 2;
  } else {
    r.borderColor = kit.outline;
    r.borderWidth = 1;
  }
  return r;
}
