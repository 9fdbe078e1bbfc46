#include "ui_kit/theme/velmar_text_style.h"

#include <cmath>

#include "ui_kit/theme/velmar_color.h"

namespace {

template <typename T>
std::optional<T> pick(const std::optional<T>& below, const std::optional<T>& over) {
  return over ? over : below;
}

// A field set on one side only switches half-way, like the discrete fields.
template <typename T>
std::optional<double> lerpNumber(std::optional<T> a, std::optional<T> b, double t) {
  if (!a || !b) {
    const std::optional<T>& nearer = t < 0.5 ? a : b;
    return nearer ? std::optional<double>(*nearer) : std::nullopt;
  }
  return *a + (*b - *a) * t;
}

}  // namespace

VelmarTextStyle VelmarTextStyle::of(const QString& family, double size, std::optional<int> weight,
                                    double letterSpacing, double height, const QColor& color) {
  VelmarTextStyle s;
  s.familyValue = family;
  s.sizeValue = size;
  s.weightValue = weight;
  s.letterSpacingValue = letterSpacing;
  s.heightValue = height;
  s.colorValue = color;
  return s;
}

QFont VelmarTextStyle::font() const {
  QFont f;
  if (familyValue) f.setFamilies({*familyValue});
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize()))));
  f.setWeight(static_cast<QFont::Weight>(weight()));
  f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing());
  return f;
}

VelmarTextStyle VelmarTextStyle::merge(const VelmarTextStyle& over) const {
  VelmarTextStyle s;
  s.familyValue = pick(familyValue, over.familyValue);
  s.sizeValue = pick(sizeValue, over.sizeValue);
  s.weightValue = pick(weightValue, over.weightValue);
  s.letterSpacingValue = pick(letterSpacingValue, over.letterSpacingValue);
  s.heightValue = pick(heightValue, over.heightValue);
  s.colorValue = pick(colorValue, over.colorValue);
  s.ellipsisValue = pick(ellipsisValue, over.ellipsisValue);
  return s;
}

VelmarTextStyle VelmarTextStyle::withColor(const QColor& color) const {
  VelmarTextStyle s = *this;
  s.colorValue = color;
  return s;
}

VelmarTextStyle VelmarTextStyle::lerp(const VelmarTextStyle& a, const VelmarTextStyle& b, double t) {
  VelmarTextStyle s;
  // Discrete fields switch half-way, as the toolkit's style interpolation does.
  const VelmarTextStyle& nearer = t < 0.5 ? a : b;
  s.familyValue = nearer.familyValue;
  s.ellipsisValue = nearer.ellipsisValue;
  s.sizeValue = lerpNumber(a.sizeValue, b.sizeValue, t);
  s.letterSpacingValue = lerpNumber(a.letterSpacingValue, b.letterSpacingValue, t);
  s.heightValue = lerpNumber(a.heightValue, b.heightValue, t);
  if (a.weightValue || b.weightValue) {
    const std::optional<double> w = lerpNumber(a.weightValue, b.weightValue, t);
    // Weights come in steps of 100.
    if (w) s.weightValue = static_cast<int>(std::lround(*w / 100.0)) * 100;
  }
  if (a.colorValue || b.colorValue)
    s.colorValue = VelmarColor::lerp(a.colorValue.value_or(QColor()), b.colorValue.value_or(QColor()), t);
  return s;
}
