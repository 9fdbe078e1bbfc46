#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// A colour of the kiosk options, from a hexadecimal text: every "#" is
// dropped, six digits are an opaque colour, any other length is read as one
// number whose top byte is the alpha; a text that is no hexadecimal number
// gives white.
struct HexColor {
  HexColor() = default;
  explicit HexColor(const QString& text);

  // Each component from 0 to 1 (sRGB).
  double red() const { return ((argb >> 16) & 0xff) / 255.0; }
  double green() const { return ((argb >> 8) & 0xff) / 255.0; }
  double blue() const { return (argb & 0xff) / 255.0; }
  double alpha() const { return ((argb >> 24) & 0xff) / 255.0; }
  // "#AARRGGBB", the form QML reads.
  QString name() const;

  static std::uint32_t valueOf(const QString& text);

  std::uint32_t argb = 0xffffffff;
  friend bool operator==(const HexColor&, const HexColor&) = default;
};

// One of the kiosk's text styles. `size` is in design units of the screens'
// text scale (already multiplied by the kiosk's font scale), except the
// font picker's samples, whose size is plain.
struct KioskTextStyle {
  QString family;
  double size = 0;
  int weight = 400;
  bool italic = false;
  std::optional<HexColor> color;
  friend bool operator==(const KioskTextStyle&, const KioskTextStyle&) = default;
};

// The ten style roles, in the order the options rebuild them.
enum class KioskTextRole {
  kioskStartButton,
  displayLarge,
  displayMedium,
  displaySmall,
  headlineMedium,
  headlineSmall,
  headlineLarge,
  lableLarge,
  lableMedium,
  lableSmall,
};
inline constexpr std::array<KioskTextRole, 10> kKioskTextRoles = {
    KioskTextRole::kioskStartButton, KioskTextRole::displayLarge,   KioskTextRole::displayMedium,
    KioskTextRole::displaySmall,     KioskTextRole::headlineMedium, KioskTextRole::headlineSmall,
    KioskTextRole::headlineLarge,    KioskTextRole::lableLarge,     KioskTextRole::lableMedium,
    KioskTextRole::lableSmall};

// The three text families the kiosk offers, by their fixed index: 0 Raleway
// Medium, 1 Oswald Regular, 2 Comfortaa Medium. A family builds each role at
// a font scale; the label roles take the kiosk text colour of the moment,
// the others the colour the family caught on its first use, the start
// button white.
class KioskTextFamily {
 public:
  enum Index { ralewayMedium = 0, oswaldRegular = 1, comfortaaMedium = 2 };

  static const KioskTextFamily& at(int index);  // index 0-2

  KioskTextStyle style(KioskTextRole role, double scale) const;
  // The font picker's sample: 15 times the scale, no colour.
  KioskTextStyle settingsSample(double scale) const;

  // The registered family name ("RalewayMedium", "OswaldRegular",
  // "ComfortaaMedium") and the picker's caption ("Raleway", ...).
  QString family() const { return QString::fromLatin1(family_); }
  QString caption() const { return QString::fromLatin1(caption_); }

  // Forgets the colours the families caught (tests only).
  static void resetForTests();

 private:
  constexpr KioskTextFamily(Index index, const char* family, const char* caption)
      : index_(index), family_(family), caption_(caption) {}
  HexColor fontColor() const;

  Index index_;
  const char* family_;
  const char* caption_;
};
