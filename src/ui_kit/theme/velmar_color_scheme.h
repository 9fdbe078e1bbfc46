/*
 * Declares the colour scheme as a value type that C++ fills and QML reads. Each role appears as a
 * public field for C++ and as a property of the same name for QML. Schemes come from light(),
 * dark() or a blend of two, and the roles() table lets code handle the fields uniformly. The class
 * also plugs into the theme extension interface, through which it can be blended without naming
 * its type.
 */
#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QObject>
#include <QStringList>

#include <array>

#include "ui_kit/theme/velmar_theme_extension.h"

// The kit's 33 colour roles. The accents are the same in both brightnesses
// (but for the two secondary containers, which trade places); surfaces,
// content and outlines differ. `disabled` is derived when a scheme is built.
class VelmarColorScheme : public VelmarThemeExtension {
  // CONSTANT keeps the properties read-only for QML and means no change signal exists, so a new
  // scheme reaches bindings only when the property that holds the scheme changes.
  Q_GADGET
  QML_VALUE_TYPE(velmarColorScheme)
  Q_PROPERTY(QColor success MEMBER success CONSTANT)
  Q_PROPERTY(QColor onSuccess MEMBER onSuccess CONSTANT)
  Q_PROPERTY(QColor successContainer MEMBER successContainer CONSTANT)
  Q_PROPERTY(QColor onSuccessContainer MEMBER onSuccessContainer CONSTANT)
  Q_PROPERTY(QColor warning MEMBER warning CONSTANT)
  Q_PROPERTY(QColor onWarning MEMBER onWarning CONSTANT)
  Q_PROPERTY(QColor warningContainer MEMBER warningContainer CONSTANT)
  Q_PROPERTY(QColor onWarningContainer MEMBER onWarningContainer CONSTANT)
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
  Q_PROPERTY(QColor surfaceDim MEMBER surfaceDim CONSTANT)
  Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
  Q_PROPERTY(QColor surfaceBright MEMBER surfaceBright CONSTANT)
  Q_PROPERTY(QColor surfaceContainerLowest MEMBER surfaceContainerLowest CONSTANT)
  Q_PROPERTY(QColor surfaceContainerLow MEMBER surfaceContainerLow CONSTANT)
  Q_PROPERTY(QColor surfaceContainer MEMBER surfaceContainer CONSTANT)
  Q_PROPERTY(QColor surfaceContainerHigh MEMBER surfaceContainerHigh CONSTANT)
  Q_PROPERTY(QColor surfaceContainerHighest MEMBER surfaceContainerHighest CONSTANT)
  Q_PROPERTY(QColor onSurface MEMBER onSurface CONSTANT)
  Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant CONSTANT)
  Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
  Q_PROPERTY(QColor outlineVariant MEMBER outlineVariant CONSTANT)
  Q_PROPERTY(QColor disabled MEMBER disabled CONSTANT)

 public:
  // The fields have no initial values here: a default-constructed scheme holds invalid colours,
  // which lerp() treats as transparent black.
  QColor success;
  QColor onSuccess;
  QColor successContainer;
  QColor onSuccessContainer;
  QColor warning;
  QColor onWarning;
  QColor warningContainer;
  QColor onWarningContainer;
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
  QColor surfaceDim;
  QColor surface;
  QColor surfaceBright;
  QColor surfaceContainerLowest;
  QColor surfaceContainerLow;
  QColor surfaceContainer;
  QColor surfaceContainerHigh;
  QColor surfaceContainerHighest;
  QColor onSurface;
  QColor onSurfaceVariant;
  QColor outline;
  QColor outlineVariant;
  // Stored, not computed on reading: code that changes onSurface or surface on an existing scheme
  // has to set this again with disabledOf().
  QColor disabled;

  // A new role needs this count raised, a field, a property, a line in build() and an entry at the
  // same place in roles() and roleNames().
  static constexpr int kRoleCount = 33;
  // The roles in field order, for code that walks all of them.
  static const std::array<QColor VelmarColorScheme::*, kRoleCount>& roles();
  // Property names in the order of roles(), so one index serves both lists.
  static QStringList roleNames();

  static VelmarColorScheme light();
  static VelmarColorScheme dark();
  // onSurface at 12 % over surface.
  static QColor disabledOf(const QColor& onSurface, const QColor& surface);

  // Values of t outside 0 to 1 extrapolate, with each channel held within its range.
  VelmarColorScheme lerp(const VelmarColorScheme& other, double t) const;
  // Both overloads have to be declared in this class, because a lerp declared here hides the base
  // class's by name.
  std::shared_ptr<const VelmarThemeExtension> lerp(const std::shared_ptr<const VelmarThemeExtension>& other,
                                                   double t) const override {
    return lerpAs(*this, other, t);
  }

  // Compares every role, disabled included.
  bool operator==(const VelmarColorScheme& other) const;
};
