/*
 * Hands the kiosk's interface settings to QML as colours, text styles and a background picture.
 * Values are read from the settings at each call and not kept, so after a load optionsApplied()
 * must run: it emits changed on each living instance and the bindings read again.
 */
#include "display/kiosk/screens/controls/kiosk_look.h"

#include <QList>

#include "display/kiosk/screens/kiosk_screen_rules.h"
#include "domain/settings/kiosk_interface_settings.h"

namespace {

// Built on first use, so it exists before the first instance registers. It owns nothing; the
// pointers stay valid because each destructor removes its own.
QList<KioskLook*>& kioskLookInstances() {
  static QList<KioskLook*> instances;
  return instances;
}

QColor kioskLookColour(const HexColor& colour) {
  // fromRgba keeps the alpha byte, which QColor's plain QRgb constructor would ignore.
  return QColor::fromRgba(colour.argb);
}

}  // namespace

KioskLook::KioskLook(QObject* parent) : QObject(parent) {
  kioskLookInstances().append(this);
}

KioskLook::~KioskLook() {
  kioskLookInstances().removeAll(this);
}

void KioskLook::optionsApplied() {
  for (KioskLook* look : kioskLookInstances()) emit look->changed();
}

KioskLookStyle KioskLook::style(KioskTextRole role) {
  const KioskTextStyle& from = KioskInterfaceSettings::styleOf(role);
  KioskLookStyle to;
  to.family = from.family;
  to.size = from.size;
  to.weight = from.weight;
  // A style without a colour of its own takes the kiosk's text colour.
  to.color = kioskLookColour(from.color.value_or(KioskInterfaceSettings::textColor));
  return to;
}

QColor KioskLook::backgroundColor() {
  return kioskLookColour(KioskInterfaceSettings::backgroundColor);
}
QColor KioskLook::primaryColor() {
  return kioskLookColour(KioskInterfaceSettings::primaryColor);
}
QColor KioskLook::primaryTextColor() {
  return kioskLookColour(KioskInterfaceSettings::primaryTextColor);
}
QColor KioskLook::textColor() {
  return kioskLookColour(KioskInterfaceSettings::textColor);
}
QColor KioskLook::borderColor() {
  return kioskLookColour(KioskInterfaceSettings::borderColor);
}
double KioskLook::fontScale() {
  return KioskInterfaceSettings::fontScale;
}

QColor KioskLook::faded(const QColor& colour, double share) const {
  QColor out = colour;
  // Multiplies rather than replaces: alpha 0.8 at share 0.5 becomes 0.4.
  out.setAlphaF(colour.alphaF() * share);
  return out;
}

QString KioskLook::menuImageUrl() {
  QString url = KioskInterfaceSettings::menuImageUrl;
  // Removes inner spaces as well as outer ones, on a copy, so the setting itself is unchanged.
  url.remove(QLatin1Char(' '));
  return url;
}

double KioskLook::menuImageOpacity() {
  return KioskScreenRules::backgroundOpacity(KioskInterfaceSettings::transparentBackground);
}

QString KioskLook::fontFamily() {
  return KioskInterfaceSettings::displaySmallTextStyle.family;
}
