/*
 * Carries the kit's text styles as one copyable value that QML reads by property name, and plugs
 * that value into theme animation as an extension. Every style is declared twice, as a property
 * and as the member behind it, and styles() lets code walk them through member pointers. An
 * animation enters through the shared-pointer lerp, which checks the other side's kind and hands
 * matching themes to the typed lerp.
 */
#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QObject>
#include <QStringList>

#include <array>

#include "ui_kit/theme/velmar_text_style.h"
#include "ui_kit/theme/velmar_theme_extension.h"

// The kit's 23 text styles, all in the kit family and one colour (the
// scheme's onSurface): the light and dark themes differ only in colour.
class VelmarTextTheme : public VelmarThemeExtension {
  // Constant properties carry no change signal and are read-only to QML, so a binding sees new
  // styles only when the whole theme value is replaced.
  Q_GADGET
  QML_VALUE_TYPE(velmarTextTheme)
  Q_PROPERTY(VelmarTextStyle displayLarge MEMBER displayLarge CONSTANT)
  Q_PROPERTY(VelmarTextStyle displayMedium MEMBER displayMedium CONSTANT)
  Q_PROPERTY(VelmarTextStyle displaySmall MEMBER displaySmall CONSTANT)
  Q_PROPERTY(VelmarTextStyle displayMediumBold MEMBER displayMediumBold CONSTANT)
  Q_PROPERTY(VelmarTextStyle headlineLargeBold MEMBER headlineLargeBold CONSTANT)
  Q_PROPERTY(VelmarTextStyle headlineLarge MEMBER headlineLarge CONSTANT)
  Q_PROPERTY(VelmarTextStyle headlineMedium MEMBER headlineMedium CONSTANT)
  Q_PROPERTY(VelmarTextStyle headlineSmall MEMBER headlineSmall CONSTANT)
  Q_PROPERTY(VelmarTextStyle titleLarge MEMBER titleLarge CONSTANT)
  Q_PROPERTY(VelmarTextStyle titleMedium MEMBER titleMedium CONSTANT)
  Q_PROPERTY(VelmarTextStyle titleSmall MEMBER titleSmall CONSTANT)
  Q_PROPERTY(VelmarTextStyle titleSmallMedium MEMBER titleSmallMedium CONSTANT)
  Q_PROPERTY(VelmarTextStyle labelXLarge MEMBER labelXLarge CONSTANT)
  Q_PROPERTY(VelmarTextStyle labelXXLarge MEMBER labelXXLarge CONSTANT)
  Q_PROPERTY(VelmarTextStyle labelLarge MEMBER labelLarge CONSTANT)
  Q_PROPERTY(VelmarTextStyle labelMedium MEMBER labelMedium CONSTANT)
  Q_PROPERTY(VelmarTextStyle labelSmall MEMBER labelSmall CONSTANT)
  Q_PROPERTY(VelmarTextStyle labelXSmallSemiBold MEMBER labelXSmallSemiBold CONSTANT)
  Q_PROPERTY(VelmarTextStyle labelXSmall MEMBER labelXSmall CONSTANT)
  Q_PROPERTY(VelmarTextStyle labelXXSmall MEMBER labelXXSmall CONSTANT)
  Q_PROPERTY(VelmarTextStyle bodyLarge MEMBER bodyLarge CONSTANT)
  Q_PROPERTY(VelmarTextStyle bodyMedium MEMBER bodyMedium CONSTANT)
  Q_PROPERTY(VelmarTextStyle bodySmall MEMBER bodySmall CONSTANT)

 public:
  VelmarTextStyle displayLarge;
  VelmarTextStyle displayMedium;
  VelmarTextStyle displaySmall;
  VelmarTextStyle displayMediumBold;
  VelmarTextStyle headlineLargeBold;
  VelmarTextStyle headlineLarge;
  VelmarTextStyle headlineMedium;
  VelmarTextStyle headlineSmall;
  VelmarTextStyle titleLarge;
  VelmarTextStyle titleMedium;
  VelmarTextStyle titleSmall;
  VelmarTextStyle titleSmallMedium;
  VelmarTextStyle labelXLarge;
  VelmarTextStyle labelXXLarge;
  VelmarTextStyle labelLarge;
  VelmarTextStyle labelMedium;
  VelmarTextStyle labelSmall;
  VelmarTextStyle labelXSmallSemiBold;
  VelmarTextStyle labelXSmall;
  VelmarTextStyle labelXXSmall;
  VelmarTextStyle bodyLarge;
  VelmarTextStyle bodyMedium;
  VelmarTextStyle bodySmall;

  // Fixes the length of the styles() table: too many entries fail to compile, too few leave null
  // member pointers at its end, so a new style must raise this count too.
  static constexpr int kStyleCount = 23;
  static inline const QString kFamily = QStringLiteral("Montserrat");

  // Points at members, not at one theme's styles, so the same table serves every instance:
  // theme.*styles()[0] reads a style of that theme.
  static const std::array<VelmarTextStyle VelmarTextTheme::*, kStyleCount>& styles();
  static QStringList styleNames();

  static VelmarTextTheme withColor(const QColor& color);

  VelmarTextTheme lerp(const VelmarTextTheme& other, double t) const;
  std::shared_ptr<const VelmarThemeExtension> lerp(const std::shared_ptr<const VelmarThemeExtension>& other,
                                                   double t) const override {
    // Another kind or null makes lerpAs answer with shared_from_this(), which throws
    // std::bad_weak_ptr unless a shared_ptr owns this object; a plain member such as
    // VelmarThemeData::kitText is not so owned.
    return lerpAs(*this, other, t);
  }

  bool operator==(const VelmarTextTheme& other) const;
};
