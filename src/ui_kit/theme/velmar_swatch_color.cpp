#include "ui_kit/theme/velmar_swatch_color.h"

#include <initializer_list>
#include <utility>

#include "ui_kit/theme/velmar_color.h"

namespace {

constexpr int kToneKeys[] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 50, 60, 70, 80, 90, 95, 98, 99, 100};

// Tones not given are mixed from the base: towards black below its tone,
// towards white above.
VelmarSwatch swatch(QRgb base, int baseTone, std::initializer_list<std::pair<int, QRgb>> given) {
  VelmarSwatch s;
  s.base = QColor::fromRgba(base);
  for (int key : kToneKeys) {
    if (key < baseTone)
      s.tones[key] = VelmarColor::lerp(QColor(Qt::black), s.base, double(key) / baseTone);
    else
      s.tones[key] = VelmarColor::lerp(s.base, QColor(Qt::white), double(key - baseTone) / (100 - baseTone));
  }
  s.tones[baseTone] = s.base;
  for (const auto& [key, value] : given) s.tones[key] = QColor::fromRgba(value);
  s.tones[0] = QColor(Qt::black);
  s.tones[100] = QColor(Qt::white);
  return s;
}

VelmarSwatchColor buildVelmarSwatchColor() {
  VelmarSwatchColor c;
  c.blue = swatch(0xFF266E9E, 40,
                  {{5, 0xFF040D12},
                   {10, 0xFF081620},
                   {15, 0xFF0E293B},
                   {20, 0xFF12354D},
                   {25, 0xFF163F5A},
                   {30, 0xFF1B4F71},
                   {35, 0xFF215E87},
                   {50, 0xFF5695BF},
                   {60, 0xFF6BA2C7},
                   {70, 0xFF90B9D5},
                   {80, 0xFFB5D1E3},
                   {90, 0xFFDAE8F1},
                   {95, 0xFFECF3F7},
                   {98, 0xFFF8FAFC},
                   {99, 0xFFFBFDFE}});
  c.grey = swatch(0xFF9D9D9D, 60,
                  {{5, 0xFF0D0D0D},
                   {10, 0xFF1A1A1A},
                   {15, 0xFF262626},
                   {20, 0xFF333333},
                   {25, 0xFF404040},
                   {30, 0xFF4D4D4D},
                   {35, 0xFF5A5A5A},
                   {40, 0xFF666666},
                   {50, 0xFF808080},
                   {70, 0xFFB3B3B3},
                   {80, 0xFFCCCCCC},
                   {90, 0xFFE6E6E6},
                   {95, 0xFFF2F2F2},
                   {98, 0xFFFBFBFB},
                   {99, 0xFFFCFCFC}});
  c.red = swatch(0xFFD44646, 55,
                 {{5, 0xFF150505},
                  {10, 0xFF290A0A},
                  {15, 0xFF3E0F0F},
                  {20, 0xFF531313},
                  {25, 0xFF671818},
                  {30, 0xFF7C1D1D},
                  {35, 0xFF912222},
                  {40, 0xFFA52727},
                  {50, 0xFFCF3030},
                  {60, 0xFFD85A5A},
                  {70, 0xFFE28383},
                  {80, 0xFFECACAC},
                  {90, 0xFFF5D6D6},
                  {95, 0xFFFAEAEA},
                  {98, 0xFFFDF7F7},
                  {99, 0xFFFEFBFB}});
  c.blueGrey = swatch(0xFF6C8293, 50,
                      {{5, 0xFF0B0D0F},
                       {10, 0xFF171B1E},
                       {15, 0xFF21272C},
                       {20, 0xFF2C343A},
                       {25, 0xFF364047},
                       {30, 0xFF414D56},
                       {35, 0xFF4D5B65}});
  c.green = swatch(0xFF66B432, 50, {});
  c.amber = swatch(0xFFE5A01A, 50, {});
  return c;
}

}  // namespace

QColor VelmarSwatch::tone(int key) const {
  const auto it = tones.find(key);
  return it == tones.end() ? QColor() : it->second;
}

VelmarSwatch VelmarSwatch::lerp(const VelmarSwatch& a, const VelmarSwatch& b, double t) {
  VelmarSwatch s;
  s.base = VelmarColor::lerp(a.base, b.base, t);
  for (const auto& [key, value] : a.tones) s.tones[key] = VelmarColor::lerp(value, b.tone(key), t);
  for (const auto& [key, value] : b.tones)
    if (!a.tones.count(key)) s.tones[key] = VelmarColor::lerp(QColor(), value, t);
  return s;
}

const VelmarSwatchColor& VelmarSwatchColor::standard() {
  static const VelmarSwatchColor colors = buildVelmarSwatchColor();
  return colors;
}

VelmarSwatchColor VelmarSwatchColor::lerp(const VelmarSwatchColor& other, double t) const {
  VelmarSwatchColor c;
  c.blue = VelmarSwatch::lerp(blue, other.blue, t);
  c.grey = VelmarSwatch::lerp(grey, other.grey, t);
  c.red = VelmarSwatch::lerp(red, other.red, t);
  c.blueGrey = VelmarSwatch::lerp(blueGrey, other.blueGrey, t);
  c.green = VelmarSwatch::lerp(green, other.green, t);
  c.amber = VelmarSwatch::lerp(amber, other.amber, t);
  return c;
}

bool VelmarSwatchColor::operator==(const VelmarSwatchColor& o) const {
  return blue == o.blue && grey == o.grey && red == o.red && blueGrey == o.blueGrey && green == o.green &&
         amber == o.amber;
}
