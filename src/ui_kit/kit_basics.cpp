/*
 * Turns loosely typed QML arguments into the typed parameters of the kit's C++ rules and hands
 * back their answers. Optional values pass through colorOf and sizeOf, which reduce undefined and
 * unusable input to "not given", and enum numbers are range-checked before they are cast. The
 * object keeps no state of its own: theme colours are read from KitTheme at the time of each call,
 * and steady colours come from RolePalette.
 */
#include "ui_kit/kit_basics.h"

#include <QJSEngine>

#include <optional>

#include "ui_kit/buttons/switch_rules.h"
#include "ui_kit/frames/frame_rules.h"
#include "ui_kit/images/image_address.h"
#include "ui_kit/kit_theme.h"
#include "ui_kit/theme/role_palette.h"

namespace {

// An empty result means the caller gave no usable colour. A value that does not convert to a valid
// QColor counts the same as undefined, so the rules have one absent case to handle.
std::optional<QColor> colorOf(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  const QColor color = value.value<QColor>();
  if (!color.isValid()) return std::nullopt;
  return color;
}

// Follows the same convention as colorOf: undefined, null, non-numeric and negative values all
// become "not given". Zero is kept as a real size, so 0 and undefined stay distinct for the rules.
std::optional<double> sizeOf(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  bool ok = false;
  const double size = value.toDouble(&ok);
  if (!ok || size < 0) return std::nullopt;
  return size;
}

}  // namespace

KitBasics* KitBasics::create(QQmlEngine*, QJSEngine*) {
  // Built once and shared by every engine that asks for the singleton.
  static KitBasics* basics = new KitBasics();
  // Without C++ ownership an engine could delete the object on shutdown, leaving the static
  // pointer dangling for the next create() call.
  QJSEngine::setObjectOwnership(basics, QJSEngine::CppOwnership);
  return basics;
}

// The unnamed last argument is not read here. It exists so that a binding passing the theme
// revision depends on it and is evaluated again when the revision changes.
CustomButtonLook KitBasics::customButtonLook(int type, bool enabled, const QVariant& background,
                                             const QVariant& textColor, const QVariant& width,
                                             const QVariant& height, const QString& label, int) const {
  // A number outside the enum must not reach the cast. -1, or anything above blueRegisterButton,
  // gives the elevatedPrimary look instead.
  const bool known = type >= 0 && type <= static_cast<int>(CustomButtonType::blueRegisterButton);
  CustomButtonLook::Params params;
  params.type = known ? static_cast<CustomButtonType>(type) : CustomButtonType::elevatedPrimary;
  params.enabled = enabled;
  params.background = colorOf(background);
  params.textColor = colorOf(textColor);
  params.width = sizeOf(width);
  params.height = sizeOf(height);
  params.label = label;
  return CustomButtonLook::of(params, KitTheme::instance().appTheme().colorScheme);
}

CustomInkWellLook KitBasics::inkWellLook(int form, bool hasTap, bool disabled, bool showBorder,
                                         const QVariant& explicitBorder, const QVariant& borderColor,
                                         const QVariant& background, bool hasWidth, const QVariant& height,
                                         int) const {
  CustomInkWellLook::Params params;
  // The same guard as for button types: print is 4, so a form of 5 or -1 is treated as plain.
  const bool known = form >= 0 && form <= static_cast<int>(CustomInkWellLook::Form::print);
  params.form = known ? static_cast<CustomInkWellLook::Form>(form) : CustomInkWellLook::Form::plain;
  params.hasTap = hasTap;
  params.disabled = disabled;
  params.showBorder = showBorder;
  params.explicitBorder = colorOf(explicitBorder);
  params.borderColor = colorOf(borderColor);
  params.background = colorOf(background);
  params.hasWidth = hasWidth;
  params.height = sizeOf(height);
  // Only onSurface is taken from the theme here; the other colours in the parameters are those the
  // caller gave.
  return CustomInkWellLook::of(params, KitTheme::instance().appTheme().colorScheme.onSurface);
}

QColor KitBasics::quendaDialogButtonColor(bool cancel) const {
  return RolePalette::steady(cancel ? ColorRole::cancel : ColorRole::confirm);
}

int KitBasics::scaffoldDrawer(bool drawerFlag, int type, bool hasGivenDrawer) const {
  // Any type other than 1 counts as a private page, so an unknown number never selects the
  // employee kind.
  const auto kind = type == 1 ? CustomScaffoldType::employee : CustomScaffoldType::privatePage;
  return static_cast<int>(FrameRules::scaffoldDrawer(drawerFlag, kind, hasGivenDrawer));
}

double KitBasics::scaffoldBodyPadding(bool noPadding) const { return FrameRules::scaffoldBodyPadding(noPadding); }

bool KitBasics::dialogHasTitleRow(const QString& title) const { return FrameRules::dialogHasTitleRow(title); }

bool KitBasics::dialogHasCloseButton(const QString& title, bool closeFlag) const {
  return FrameRules::dialogHasCloseButton(title, closeFlag);
}

QString KitBasics::labelledSwitchText(bool value, const QString& onText, const QString& offText) const {
  return SwitchRules::labelledSwitchText(value, onText, offText);
}

QColor KitBasics::labelledSwitchTrack() const {
  return RolePalette::steady(SwitchRules::kLabelledSwitchTrack);
}

bool KitBasics::tileCheckMarkShown(bool value, bool showCheck) const {
  return SwitchRules::tileCheckMarkShown(value, showCheck);
}

QColor KitBasics::tileSwitchTrack() const {
  return RolePalette::steady(SwitchRules::kTileSwitchTrack);
}

QColor KitBasics::tileCheckMark() const {
  return RolePalette::steady(SwitchRules::kTileCheckMark);
}

QColor KitBasics::checkoutBorder(const QVariant& border, const QVariant& fill) const {
  return SwitchRules::checkoutBorder(colorOf(border), colorOf(fill));
}

QString KitBasics::networkImageSource(const QString& address) const { return ImageAddress::toLoad(address); }

QString KitBasics::imagePlaceholder() const { return QString::fromLatin1(ImageAddress::kPlaceholder); }

QString KitBasics::gridBackground(bool editing, const QVariant& setting) const {
  // Keeps "no row" apart from a row with an empty value: undefined or null leaves the optional
  // unset, while an empty string sets it to an empty text.
  std::optional<QString> row;
  if (setting.isValid() && !setting.isNull()) row = setting.toString();
  return ImageAddress::gridBackground(editing, row);
}
