#pragma once

#include <QColor>

// Colour arithmetic of the themes, on fractional channels so that blends
// keep more precision than 8 bits.
namespace VelmarColor {

// `a` at t = 0 to `b` at t = 1, channel by channel; an invalid colour stands
// for transparent black.
QColor lerp(const QColor& a, const QColor& b, double t);
// `foreground` composited over an opaque `background`.
QColor alphaBlend(const QColor& foreground, const QColor& background);
// The same colour with the given opacity (0 to 1).
QColor withOpacity(const QColor& color, double opacity);
// The same colour with the given alpha (0 to 255).
QColor withAlpha(const QColor& color, int alpha);

}  // namespace VelmarColor
