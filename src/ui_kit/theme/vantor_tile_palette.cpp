/*
 * Keeps the tile colours in a fixed table that tile() reads in a circle, apart from the single
 * product face.
 */
#include "ui_kit/theme/vantor_tile_palette.h"

#include <array>

namespace {

constexpr std::array<QRgb, VantorTilePalette::kSize> kVantorTiles{
    0xFF712F23, 0xFF2A466A, 0xFF551506, 0xFF7C4116, 0xFF7E645D, 0xFF657653, 0xFF7E6B44,
    0xFF786689, 0xFF8F603D, 0xFF657487, 0xFFCE9956, 0xFFA19BD2, 0xFF2A68AD, 0xFF77B001};

}  // namespace

// Adding kSize before the second % lifts negative indexes into range: -1 gives 13, 14 gives 0.
QColor VantorTilePalette::tile(int index) const {
  return QColor::fromRgba(kVantorTiles[static_cast<size_t>(((index % kSize) + kSize) % kSize)]);
}

QColor VantorTilePalette::product() const {
  return QColor::fromRgba(0xFF181C22);
}
