#pragma once

#include <QtQml/qqml.h>
#include <QColor>

// The colours screens need that the kit's scheme roles do not name, for
// each brightness: KitTheme.screenColors.
class VelmarScreenColors {
  Q_GADGET
  QML_VALUE_TYPE(velmarScreenColors)
  // Dims the page under a modal dialog.
  Q_PROPERTY(QColor scrim MEMBER scrim CONSTANT)
  // The QR payment's stand-in for the bank's logo and its lettering: the
  // bank's own green, whatever the brightness.
  Q_PROPERTY(QColor bankMark MEMBER bankMark CONSTANT)
  Q_PROPERTY(QColor onBankMark MEMBER onBankMark CONSTANT)

 public:
  QColor scrim;
  QColor bankMark;
  QColor onBankMark;

  static VelmarScreenColors light();
  static VelmarScreenColors dark();
  static VelmarScreenColors of(bool light) { return light ? VelmarScreenColors::light() : dark(); }

  bool operator==(const VelmarScreenColors& other) const = default;
};
