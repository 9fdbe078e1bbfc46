/*
 * Blends colours and replaces their opacity, converting each input to RGB first so that colours
 * held in another model mix by the same channels.
 */
#include "ui_kit/theme/velmar_color.h"

#include <algorithm>

namespace VelmarColor {

namespace {

// Only the result is clamped, not t: from 0.2 to 0.6 at t = 3 the sum is 1.4, returned as 1.0.
double mix(double a, double b, double t) {
  return std::clamp(a + (b - a) * t, 0.0, 1.0);
}

QColor orTransparent(const QColor& c) {
  return c.isValid() ? c : QColor::fromRgbF(0, 0, 0, 0);
}

}  // namespace

QColor lerp(const QColor& a, const QColor& b, double t) {
  const QColor x = orTransparent(a).toRgb();
  const QColor y = orTransparent(b).toRgb();
  return QColor::fromRgbF(mix(x.redF(), y.redF(), t), mix(x.greenF(), y.greenF(), t),
                          mix(x.blueF(), y.blueF(), t), mix(x.alphaF(), y.alphaF(), t));
}

QColor alphaBlend(const QColor& foreground, const QColor& background) {
  const QColor f = foreground.toRgb();
  const QColor b = background.toRgb();
  // The background's own alpha is ignored and the result is opaque.
  const double a = f.alphaF();
  return QColor::fromRgbF(f.redF() * a + b.redF() * (1 - a), f.greenF() * a + b.greenF() * (1 - a),
                          f.blueF() * a + b.blueF() * (1 - a), 1.0);
}

QColor withOpacity(const QColor& color, double opacity) {
  QColor c = color.toRgb();
  c.setAlphaF(std::clamp(opacity, 0.0, 1.0));
  return c;
}

QColor withAlpha(const QColor& color, int alpha) {
  QColor c = color.toRgb();
  c.setAlpha(std::clamp(alpha, 0, 255));
  return c;
}

}  // namespace VelmarColor
