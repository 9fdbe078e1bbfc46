#include "ui_kit/theme/velmar_text_theme.h"

const std::array<VelmarTextStyle VelmarTextTheme::*, VelmarTextTheme::kStyleCount>&
VelmarTextTheme::styles() {
  static const std::array<VelmarTextStyle VelmarTextTheme::*, kStyleCount> all = {
      &VelmarTextTheme::displayLarge,      &VelmarTextTheme::displayMedium,
      &VelmarTextTheme::displaySmall,      &VelmarTextTheme::displayMediumBold,
      &VelmarTextTheme::headlineLargeBold, &VelmarTextTheme::headlineLarge,
      &VelmarTextTheme::headlineMedium,    &VelmarTextTheme::headlineSmall,
      &VelmarTextTheme::titleLarge,        &VelmarTextTheme::titleMedium,
      &VelmarTextTheme::titleSmall,        &VelmarTextTheme::titleSmallMedium,
      &VelmarTextTheme::labelXLarge,       &VelmarTextTheme::labelXXLarge,
      &VelmarTextTheme::labelLarge,        &VelmarTextTheme::labelMedium,
      &VelmarTextTheme::labelSmall,        &VelmarTextTheme::labelXSmallSemiBold,
      &VelmarTextTheme::labelXSmall,       &VelmarTextTheme::labelXXSmall,
      &VelmarTextTheme::bodyLarge,         &VelmarTextTheme::bodyMedium,
      &VelmarTextTheme::bodySmall,
  };
  return all;
}

QStringList VelmarTextTheme::styleNames() {
  return {QStringLiteral("displayLarge"),      QStringLiteral("displayMedium"),
          QStringLiteral("displaySmall"),      QStringLiteral("displayMediumBold"),
          QStringLiteral("headlineLargeBold"), QStringLiteral("headlineLarge"),
          QStringLiteral("headlineMedium"),    QStringLiteral("headlineSmall"),
          QStringLiteral("titleLarge"),        QStringLiteral("titleMedium"),
          QStringLiteral("titleSmall"),        QStringLiteral("titleSmallMedium"),
          QStringLiteral("labelXLarge"),       QStringLiteral("labelXXLarge"),
          QStringLiteral("labelLarge"),        QStringLiteral("labelMedium"),
          QStringLiteral("labelSmall"),        QStringLiteral("labelXSmallSemiBold"),
          QStringLiteral("labelXSmall"),       QStringLiteral("labelXXSmall"),
          QStringLiteral("bodyLarge"),         QStringLiteral("bodyMedium"),
          QStringLiteral("bodySmall")};
}

VelmarTextTheme VelmarTextTheme::withColor(const QColor& c) {
  // The first three leave the weight to the toolkit's normal weight.
  const std::optional<int> normal;
  VelmarTextTheme s;
  s.displayLarge = VelmarTextStyle::of(kFamily, 56, normal, -0.25, 64.0 / 56, c);
  s.displayMedium = VelmarTextStyle::of(kFamily, 48, normal, 0, 52.0 / 48, c);
  s.displaySmall = VelmarTextStyle::of(kFamily, 36, normal, 0, 44.0 / 36, c);
  s.displayMediumBold = VelmarTextStyle::of(kFamily, 48, 700, 0, 56.0 / 48, c);
  s.headlineLargeBold = VelmarTextStyle::of(kFamily, 32, 700, 0, 1.25, c);
  s.headlineLarge = VelmarTextStyle::of(kFamily, 32, 400, 0, 1.25, c);
  s.headlineMedium = VelmarTextStyle::of(kFamily, 28, 600, 0, 36.0 / 28, c);
  s.headlineSmall = VelmarTextStyle::of(kFamily, 24, 600, 0, 32.0 / 24, c);
  s.titleLarge = VelmarTextStyle::of(kFamily, 22, 600, 0, 28.0 / 22, c);
  s.titleMedium = VelmarTextStyle::of(kFamily, 18, 700, 0.15, 24.0 / 18, c);
  s.titleSmall = VelmarTextStyle::of(kFamily, 14, 700, 0.1, 20.0 / 14, c);
  s.titleSmallMedium = VelmarTextStyle::of(kFamily, 14, 500, 0.1, 20.0 / 14, c);
  s.labelXLarge = VelmarTextStyle::of(kFamily, 32, 700, 0.1, 1.1875, c);
  s.labelXXLarge = VelmarTextStyle::of(kFamily, 48, 700, 0.1, 56.0 / 48, c);
  s.labelLarge = VelmarTextStyle::of(kFamily, 24, 600, 0.1, 1.25, c);
  s.labelMedium = VelmarTextStyle::of(kFamily, 22, 500, 0.5, 24.0 / 22, c);
  s.labelSmall = VelmarTextStyle::of(kFamily, 20, 500, 0.5, 1.2, c);
  s.labelXSmallSemiBold = VelmarTextStyle::of(kFamily, 16, 600, 0.5, 1.0, c);
  s.labelXSmall = VelmarTextStyle::of(kFamily, 16, 500, 0.5, 1.25, c);
  s.labelXXSmall = VelmarTextStyle::of(kFamily, 14, 500, 0.5, 20.0 / 14, c);
  s.bodyLarge = VelmarTextStyle::of(kFamily, 16, 400, 0.5, 1.5, c);
  s.bodyMedium = VelmarTextStyle::of(kFamily, 14, 400, 0.25, 20.0 / 14, c);
  s.bodySmall = VelmarTextStyle::of(kFamily, 12, 400, 0.4, 16.0 / 12, c);
  return s;
}

VelmarTextTheme VelmarTextTheme::lerp(const VelmarTextTheme& other, double t) const {
  VelmarTextTheme s;
  for (auto style : styles()) s.*style = VelmarTextStyle::lerp(this->*style, other.*style, t);
  return s;
}

bool VelmarTextTheme::operator==(const VelmarTextTheme& other) const {
  for (auto style : styles())
    if (!(this->*style == other.*style)) return false;
  return true;
}
