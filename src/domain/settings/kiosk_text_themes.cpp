#include "domain/settings/kiosk_text_themes.h"

#include "domain/settings/kiosk_interface_settings.h"

HexColor::HexColor(const QString& text) : argb(valueOf(text)) {}

std::uint32_t HexColor::valueOf(const QString& text) {
  QString digits = text;
  digits.remove(QLatin1Char('#'));
  if (digits.size() == 6) digits.prepend(QStringLiteral("FF"));
  bool ok = false;
  const qulonglong value = digits.toULongLong(&ok, 16);
  if (!ok || digits.isEmpty()) return 0xffffffff;
  return static_cast<std::uint32_t>(value);
}

QString HexColor::name() const {
  return QLatin1Char('#') + QString::number(argb, 16).rightJustified(8, QLatin1Char('0')).toUpper();
}

namespace {

struct KioskRoleMetrics {
  double size;
  // By family index: Raleway Medium, Oswald Regular, Comfortaa Medium.
  int weights[3];
};

KioskRoleMetrics metricsOf(KioskTextRole role, int family) {
  switch (role) {
    case KioskTextRole::lableSmall:
      return {70, {700, 700, 700}};
    case KioskTextRole::lableMedium:
      return {100, {700, 700, 700}};
    case KioskTextRole::lableLarge:
      return {150, {700, 700, 700}};
    case KioskTextRole::headlineSmall:
      return {30, {500, 400, 400}};
    case KioskTextRole::headlineMedium:
      return {35, {500, 400, 400}};
    case KioskTextRole::headlineLarge:
      return {45, {500, 400, 400}};
    case KioskTextRole::displaySmall:
      return {15, {500, 400, 400}};
    // Raleway's one irregular role: larger and bold.
    case KioskTextRole::displayMedium:
      return {family == 0 ? 23.0 : 20.0, {700, 400, 400}};
    case KioskTextRole::displayLarge:
      return {25, {500, 400, 400}};
    case KioskTextRole::kioskStartButton:
      return {50, {500, 400, 400}};
  }
  return {15, {400, 400, 400}};
}

bool isLabelRole(KioskTextRole role) {
  return role == KioskTextRole::lableSmall || role == KioskTextRole::lableMedium ||
         role == KioskTextRole::lableLarge;
}

// The colour each family caught from the kiosk text colour on its first use.
std::optional<HexColor>& caughtColour(int family) {
  static std::optional<HexColor> caught[3];
  return caught[family];
}

}  // namespace

const KioskTextFamily& KioskTextFamily::at(int index) {
  static const KioskTextFamily families[3] = {
      KioskTextFamily(ralewayMedium, "RalewayMedium", "Raleway"),
      KioskTextFamily(oswaldRegular, "OswaldRegular", "Oswald"),
      KioskTextFamily(comfortaaMedium, "ComfortaaMedium", "Comfortaa"),
  };
  if (index < 0 || index > 2) return families[0];
  return families[index];
}

HexColor KioskTextFamily::fontColor() const {
  std::optional<HexColor>& caught = caughtColour(index_);
  if (!caught) caught = KioskInterfaceSettings::textColor;
  return *caught;
}

KioskTextStyle KioskTextFamily::style(KioskTextRole role, double scale) const {
  const KioskRoleMetrics metrics = metricsOf(role, index_);
  KioskTextStyle style;
  style.family = family();
  style.size = metrics.size * scale;
  style.weight = metrics.weights[index_];
  if (role == KioskTextRole::kioskStartButton) {
    style.color = HexColor(QStringLiteral("FFFFFFFF"));
  } else if (isLabelRole(role)) {
    style.color = KioskInterfaceSettings::textColor;
  } else {
    style.color = fontColor();
  }
  return style;
}

KioskTextStyle KioskTextFamily::settingsSample(double scale) const {
  KioskTextStyle style;
  style.family = family();
  style.size = 15 * scale;
  style.weight = index_ == ralewayMedium ? 500 : 400;
  return style;
}

void KioskTextFamily::resetForTests() {
  for (int family = 0; family < 3; ++family) caughtColour(family).reset();
}
