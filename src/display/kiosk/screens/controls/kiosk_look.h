#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

#include "domain/settings/kiosk_text_themes.h"

// One of the kiosk's text styles as QML draws it: `size` in design units of
// the screen width, the kiosk's font scale already in it.
struct KioskLookStyle {
  Q_GADGET
  QML_VALUE_TYPE(kioskLookStyle)
  Q_PROPERTY(QString family MEMBER family)
  Q_PROPERTY(double size MEMBER size)
  Q_PROPERTY(int weight MEMBER weight)
  Q_PROPERTY(QColor color MEMBER color)

 public:
  QString family;
  double size = 0;
  int weight = 400;
  QColor color;
  friend bool operator==(const KioskLookStyle&, const KioskLookStyle&) = default;
};

// The kiosk's colours and text styles from its options, for every kiosk
// page, dialog and control, which bind to it and to nothing else: never the
// application theme, never a copy in a controller. The options load on the
// start screen; each load tells every instance to re-read, so a page on
// screen follows a reload.
class KioskLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY changed)
  Q_PROPERTY(QColor primaryColor READ primaryColor NOTIFY changed)
  Q_PROPERTY(QColor primaryTextColor READ primaryTextColor NOTIFY changed)
  Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)
  Q_PROPERTY(QColor borderColor READ borderColor NOTIFY changed)
  Q_PROPERTY(double fontScale READ fontScale NOTIFY changed)
  // The family of the kiosk's body text.
  Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY changed)
  // The menu's picture behind the kiosk pages and its opacity.
  Q_PROPERTY(QString menuImageUrl READ menuImageUrl NOTIFY changed)
  Q_PROPERTY(double menuImageOpacity READ menuImageOpacity NOTIFY changed)
  Q_PROPERTY(KioskLookStyle startButton READ startButton NOTIFY changed)
  Q_PROPERTY(KioskLookStyle displayLarge READ displayLarge NOTIFY changed)
  Q_PROPERTY(KioskLookStyle displayMedium READ displayMedium NOTIFY changed)
  Q_PROPERTY(KioskLookStyle displaySmall READ displaySmall NOTIFY changed)
  Q_PROPERTY(KioskLookStyle headlineLarge READ headlineLarge NOTIFY changed)
  Q_PROPERTY(KioskLookStyle headlineMedium READ headlineMedium NOTIFY changed)
  Q_PROPERTY(KioskLookStyle headlineSmall READ headlineSmall NOTIFY changed)
  Q_PROPERTY(KioskLookStyle lableLarge READ lableLarge NOTIFY changed)
  Q_PROPERTY(KioskLookStyle lableMedium READ lableMedium NOTIFY changed)
  Q_PROPERTY(KioskLookStyle lableSmall READ lableSmall NOTIFY changed)

 public:
  explicit KioskLook(QObject* parent = nullptr);
  ~KioskLook() override;

  // The options were loaded again.
  static void optionsApplied();
  static KioskLookStyle style(KioskTextRole role);

  // The values as the options hold them now.
  static QColor backgroundColor();
  static QColor primaryColor();
  static QColor primaryTextColor();
  static QColor textColor();
  static QColor borderColor();
  static double fontScale();
  static QString menuImageUrl();
  static double menuImageOpacity();
  // The family of the kiosk's body text.
  static QString fontFamily();
  KioskLookStyle startButton() const { return style(KioskTextRole::kioskStartButton); }
  KioskLookStyle displayLarge() const { return style(KioskTextRole::displayLarge); }
  KioskLookStyle displayMedium() const { return style(KioskTextRole::displayMedium); }
  KioskLookStyle displaySmall() const { return style(KioskTextRole::displaySmall); }
  KioskLookStyle headlineLarge() const { return style(KioskTextRole::headlineLarge); }
  KioskLookStyle headlineMedium() const { return style(KioskTextRole::headlineMedium); }
  KioskLookStyle headlineSmall() const { return style(KioskTextRole::headlineSmall); }
  KioskLookStyle lableLarge() const { return style(KioskTextRole::lableLarge); }
  KioskLookStyle lableMedium() const { return style(KioskTextRole::lableMedium); }
  KioskLookStyle lableSmall() const { return style(KioskTextRole::lableSmall); }

  // A colour at a share of its own alpha (the kiosk's faded buttons).
  Q_INVOKABLE QColor faded(const QColor& colour, double share) const;

 signals:
  void changed();
};
