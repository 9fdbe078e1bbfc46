/*
 * Defines the value types that make up a theme: toolkit colour roles, toolkit text roles, and the
 * theme that holds both beside the kit's own colours and styles. A theme is filled field by field,
 * by VelmarTheme::fromBrightness for the kit, then read by C++ through the public members or by
 * QML through the constant properties. Toolkit roles and kit extensions are separate copies, so
 * withExtensionsOf() can replace the extensions and leave the roles as they were. Nothing here
 * keeps the two in step; whoever fills a theme must.
 */
#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

#include "ui_kit/theme/velmar_color_scheme.h"
#include "ui_kit/theme/velmar_swatch_color.h"
#include "ui_kit/theme/velmar_text_style.h"
#include "ui_kit/theme/velmar_text_theme.h"

// The toolkit-level colour roles a theme carries besides the kit's own
// extensions; the application themes fill them with their own values.
class VelmarAmbientColorScheme {
  // A new role needs a property here, a member below, and a value in both baseline() and the kit's
  // ambientScheme(); a builder that skips it leaves it invalid.
  Q_GADGET
  QML_VALUE_TYPE(velmarAmbientColorScheme)
  Q_PROPERTY(bool dark MEMBER dark CONSTANT)
  Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
  Q_PROPERTY(QColor onPrimary MEMBER onPrimary CONSTANT)
  Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer CONSTANT)
  Q_PROPERTY(QColor onPrimaryContainer MEMBER onPrimaryContainer CONSTANT)
  Q_PROPERTY(QColor secondary MEMBER secondary CONSTANT)
  Q_PROPERTY(QColor onSecondary MEMBER onSecondary CONSTANT)
  Q_PROPERTY(QColor secondaryContainer MEMBER secondaryContainer CONSTANT)
  Q_PROPERTY(QColor onSecondaryContainer MEMBER onSecondaryContainer CONSTANT)
  Q_PROPERTY(QColor error MEMBER error CONSTANT)
  Q_PROPERTY(QColor onError MEMBER onError CONSTANT)
  Q_PROPERTY(QColor errorContainer MEMBER errorContainer CONSTANT)
  Q_PROPERTY(QColor onErrorContainer MEMBER onErrorContainer CONSTANT)
  Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
  Q_PROPERTY(QColor onSurface MEMBER onSurface CONSTANT)
  Q_PROPERTY(QColor surfaceDim MEMBER surfaceDim CONSTANT)
  Q_PROPERTY(QColor surfaceBright MEMBER surfaceBright CONSTANT)
  Q_PROPERTY(QColor surfaceContainerLowest MEMBER surfaceContainerLowest CONSTANT)
  Q_PROPERTY(QColor surfaceContainerLow MEMBER surfaceContainerLow CONSTANT)
  Q_PROPERTY(QColor surfaceContainer MEMBER surfaceContainer CONSTANT)
  Q_PROPERTY(QColor surfaceContainerHigh MEMBER surfaceContainerHigh CONSTANT)
  Q_PROPERTY(QColor surfaceContainerHighest MEMBER surfaceContainerHighest CONSTANT)
  Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant CONSTANT)
  Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
  Q_PROPERTY(QColor outlineVariant MEMBER outlineVariant CONSTANT)
  Q_PROPERTY(QColor surfaceTint MEMBER surfaceTint CONSTANT)

 public:
  // Describes the colours but does not choose them: baseline() records its argument, while the kit
  // theme leaves false even with dark colours.
  bool dark = false;
  // A default QColor is invalid, so isValid() tells an unset role from a black one.
  QColor primary;
  QColor onPrimary;
  QColor primaryContainer;
  QColor onPrimaryContainer;
  QColor secondary;
  QColor onSecondary;
  QColor secondaryContainer;
  QColor onSecondaryContainer;
  QColor error;
  QColor onError;
  QColor errorContainer;
  QColor onErrorContainer;
  QColor surface;
  QColor onSurface;
  QColor surfaceDim;
  QColor surfaceBright;
  QColor surfaceContainerLowest;
  QColor surfaceContainerLow;
  QColor surfaceContainer;
  QColor surfaceContainerHigh;
  QColor surfaceContainerHighest;
  QColor onSurfaceVariant;
  QColor outline;
  QColor outlineVariant;
  // Not an independent colour in baseline() or in the kit theme: both set it to primary.
  QColor surfaceTint;

  // The toolkit's own Material 3 baseline, for roles a theme leaves unset.
  static VelmarAmbientColorScheme baseline(bool dark);
};

// The fifteen toolkit text roles. The toolkit fills every role its theme
// leaves unset with its Material 3 default.
class VelmarAmbientTextTheme {
  // The names match those in VelmarTextTheme, which lets the kit's styles be copied role for role;
  // styles without a namesake here stay in the kit's type.
  Q_GADGET
  QML_VALUE_TYPE(velmarAmbientTextTheme)
  Q_PROPERTY(VelmarTextStyle displayLarge MEMBER displayLarge CONSTANT)
  Q_PROPERTY(VelmarTextStyle displayMedium MEMBER displayMedium CONSTANT)
  Q_PROPERTY(VelmarTextStyle displaySmall MEMBER displaySmall CONSTANT)
  Q_PROPERTY(VelmarTextStyle headlineLarge MEMBER headlineLarge CONSTANT)
  Q_PROPERTY(VelmarTextStyle headlineMedium MEMBER headlineMedium CONSTANT)
  Q_PROPERTY(VelmarTextStyle headlineSmall MEMBER headlineSmall CONSTANT)
  Q_PROPERTY(VelmarTextStyle titleLarge MEMBER titleLarge CONSTANT)
  Q_PROPERTY(VelmarTextStyle titleMedium MEMBER titleMedium CONSTANT)
  Q_PROPERTY(VelmarTextStyle titleSmall MEMBER titleSmall CONSTANT)
  Q_PROPERTY(VelmarTextStyle labelLarge MEMBER labelLarge CONSTANT)
  Q_PROPERTY(VelmarTextStyle labelMedium MEMBER labelMedium CONSTANT)
  Q_PROPERTY(VelmarTextStyle labelSmall MEMBER labelSmall CONSTANT)
  Q_PROPERTY(VelmarTextStyle bodyLarge MEMBER bodyLarge CONSTANT)
  Q_PROPERTY(VelmarTextStyle bodyMedium MEMBER bodyMedium CONSTANT)
  Q_PROPERTY(VelmarTextStyle bodySmall MEMBER bodySmall CONSTANT)

 public:
  VelmarTextStyle displayLarge;
  VelmarTextStyle displayMedium;
  VelmarTextStyle displaySmall;
  VelmarTextStyle headlineLarge;
  VelmarTextStyle headlineMedium;
  VelmarTextStyle headlineSmall;
  VelmarTextStyle titleLarge;
  VelmarTextStyle titleMedium;
  VelmarTextStyle titleSmall;
  VelmarTextStyle labelLarge;
  VelmarTextStyle labelMedium;
  VelmarTextStyle labelSmall;
  VelmarTextStyle bodyLarge;
  VelmarTextStyle bodyMedium;
  VelmarTextStyle bodySmall;

  // Gives all fifteen roles the one colour; sizes run from 11 for labelSmall to 57 for
  // displayLarge.
  static VelmarAmbientTextTheme material3(const QColor& color);
};

// A whole theme: the toolkit roles, the component settings the kit and the
// screens read, and the kit's three extensions. Themes are values built
// afresh on each call; QML reads them through KitTheme.
class VelmarThemeData {
  // Every member but swatch has a property, so QML cannot read the swatch as a property of this
  // type. The properties send no change signal: a theme change reaches bindings by replacing the
  // whole value.
  Q_GADGET
  QML_VALUE_TYPE(velmarThemeData)
  Q_PROPERTY(bool useMaterial3 MEMBER useMaterial3 CONSTANT)
  Q_PROPERTY(bool darkBrightness MEMBER darkBrightness CONSTANT)
  Q_PROPERTY(QString fontFamily MEMBER fontFamily CONSTANT)
  Q_PROPERTY(VelmarAmbientColorScheme colorScheme MEMBER colorScheme CONSTANT)
  Q_PROPERTY(VelmarAmbientTextTheme textTheme MEMBER textTheme CONSTANT)
  Q_PROPERTY(QColor primaryColor MEMBER primaryColor CONSTANT)
  Q_PROPERTY(QColor scaffoldBackground MEMBER scaffoldBackground CONSTANT)
  Q_PROPERTY(QColor canvasColor MEMBER canvasColor CONSTANT)
  Q_PROPERTY(QColor hoverColor MEMBER hoverColor CONSTANT)
  Q_PROPERTY(QColor disabledColor MEMBER disabledColor CONSTANT)
  Q_PROPERTY(QColor dividerColor MEMBER dividerColor CONSTANT)
  Q_PROPERTY(QColor hintColor MEMBER hintColor CONSTANT)
  Q_PROPERTY(QColor appBarBackground MEMBER appBarBackground CONSTANT)
  Q_PROPERTY(QColor appBarForeground MEMBER appBarForeground CONSTANT)
  Q_PROPERTY(QColor appBarIconColor MEMBER appBarIconColor CONSTANT)
  Q_PROPERTY(double appBarHeight MEMBER appBarHeight CONSTANT)
  Q_PROPERTY(VelmarTextStyle appBarTitleStyle MEMBER appBarTitleStyle CONSTANT)
  Q_PROPERTY(QColor iconColor MEMBER iconColor CONSTANT)
  Q_PROPERTY(double iconSize MEMBER iconSize CONSTANT)
  Q_PROPERTY(QColor drawerBackground MEMBER drawerBackground CONSTANT)
  Q_PROPERTY(QColor bottomSheetBackground MEMBER bottomSheetBackground CONSTANT)
  Q_PROPERTY(QColor progressIndicatorColor MEMBER progressIndicatorColor CONSTANT)
  Q_PROPERTY(QColor tooltipBackground MEMBER tooltipBackground CONSTANT)
  Q_PROPERTY(QColor tooltipTextColor MEMBER tooltipTextColor CONSTANT)
  Q_PROPERTY(bool tooltipExcludedFromSemantics MEMBER tooltipExcludedFromSemantics CONSTANT)
  Q_PROPERTY(QColor inputLabelColor MEMBER inputLabelColor CONSTANT)
  Q_PROPERTY(QColor inputBorderColor MEMBER inputBorderColor CONSTANT)
  Q_PROPERTY(double inputBorderWidth MEMBER inputBorderWidth CONSTANT)
  Q_PROPERTY(double inputBorderRadius MEMBER inputBorderRadius CONSTANT)
  Q_PROPERTY(double dividerThickness MEMBER dividerThickness CONSTANT)
  Q_PROPERTY(double dividerIndent MEMBER dividerIndent CONSTANT)
  Q_PROPERTY(double popupMenuRadius MEMBER popupMenuRadius CONSTANT)
  Q_PROPERTY(VelmarTextStyle popupMenuLabelStyle MEMBER popupMenuLabelStyle CONSTANT)
  Q_PROPERTY(double dialogRadius MEMBER dialogRadius CONSTANT)
  Q_PROPERTY(QColor listTileSelectedColor MEMBER listTileSelectedColor CONSTANT)
  Q_PROPERTY(double scrollbarThickness MEMBER scrollbarThickness CONSTANT)
  Q_PROPERTY(VelmarColorScheme kitColors MEMBER kitColors CONSTANT)
  Q_PROPERTY(VelmarTextTheme kitText MEMBER kitText CONSTANT)

 public:
  bool useMaterial3 = true;
  // Held apart from colorScheme.dark, with nothing tying the two; the kit theme sets both to
  // false.
  bool darkBrightness = false;
  QString fontFamily;
  // Stays the receiver's in withExtensionsOf(), so its colours may differ from those in kitColors.
  VelmarAmbientColorScheme colorScheme;
  VelmarAmbientTextTheme textTheme;
  QColor primaryColor;
  QColor scaffoldBackground;
  QColor canvasColor;
  // The kit theme uses primary at alpha 26 here and for listTileSelectedColor, so hovered and
  // selected items share one tint.
  QColor hoverColor;
  // Filled from the kit scheme's disabled colour, which has no role in VelmarAmbientColorScheme.
  QColor disabledColor;
  QColor dividerColor;
  QColor hintColor;
  QColor appBarBackground;
  // In the kit theme this is onSurface, while the title style and the icons use onSurfaceVariant;
  // the title's colour is therefore not taken from here.
  QColor appBarForeground;
  QColor appBarIconColor;
  // A theme that does not set a height gets 56; the kit theme sets 64.
  double appBarHeight = 56;
  VelmarTextStyle appBarTitleStyle;
  QColor iconColor;
  double iconSize = 24;
  QColor drawerBackground;
  QColor bottomSheetBackground;
  QColor progressIndicatorColor;
  QColor tooltipBackground;
  QColor tooltipTextColor;
  bool tooltipExcludedFromSemantics = false;
  QColor inputLabelColor;
  QColor inputBorderColor;
  // The border, divider, corner and scrollbar measures start at zero, so a theme that skips one
  // gets none of it. The kit theme uses border width 1 and radius 4.
  double inputBorderWidth = 0;
  double inputBorderRadius = 0;
  double dividerThickness = 0;
  double dividerIndent = 0;
  double popupMenuRadius = 0;
  // The label style of a menu entry in every state (hovered, disabled, selected).
  VelmarTextStyle popupMenuLabelStyle;
  double dialogRadius = 0;
  QColor listTileSelectedColor;
  double scrollbarThickness = 0;
  // Held by value, so a copied theme has its own scheme and styles; extensions() wraps further
  // copies in shared pointers, as lerpAs needs a shared owner.
  VelmarColorScheme kitColors;
  VelmarTextTheme kitText;
  // May be null, which extensions() answers with the standard swatch. The swatch is const and
  // shared by all copies of the theme.
  std::shared_ptr<const VelmarSwatchColor> swatch;

  // The extensions in the order they were added: colour scheme, text theme, swatch.
  std::vector<std::shared_ptr<const VelmarThemeExtension>> extensions() const;
  // This theme carrying `kit`'s extensions in place of its own.
  VelmarThemeData withExtensionsOf(const VelmarThemeData& kit) const;
};
