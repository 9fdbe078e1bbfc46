#pragma once

#include <QColor>

#include <map>

#include "ui_kit/theme/velmar_theme_extension.h"

// A tonal palette: a base colour and its tones from 0 (black) to 100 (white).
struct VelmarSwatch {
  QColor base;
  std::map<int, QColor> tones;

  QColor tone(int key) const;
  static VelmarSwatch lerp(const VelmarSwatch& a, const VelmarSwatch& b, double t);
  bool operator==(const VelmarSwatch&) const = default;
};

// The kit's six palettes, one constant set for both brightnesses. Nothing
// draws from them; they travel with the theme for screens that want a tone.
class VelmarSwatchColor : public VelmarThemeExtension {
 public:
  VelmarSwatch blue;
  VelmarSwatch grey;
  VelmarSwatch red;
  VelmarSwatch blueGrey;
  VelmarSwatch green;
  VelmarSwatch amber;

  static const VelmarSwatchColor& standard();

  VelmarSwatchColor lerp(const VelmarSwatchColor& other, double t) const;
  std::shared_ptr<const VelmarThemeExtension> lerp(const std::shared_ptr<const VelmarThemeExtension>& other,
                                                   double t) const override {
    return lerpAs(*this, other, t);
  }
  bool operator==(const VelmarSwatchColor& other) const;
};
