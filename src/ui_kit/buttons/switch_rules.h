#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The choices of the labelled switches and the checkout text button.
namespace SwitchRules {

inline constexpr QRgb kLabelledSwitchTrack = 0xFF2B63F3;
inline constexpr QRgb kTileSwitchTrack = 0xFFA5CB5A;
inline constexpr QRgb kTileCheckMark = 0xFF1A72DD;

QString labelledSwitchText(bool value, const QString& onText, const QString& offText);
bool tileCheckMarkShown(bool value, bool showCheck);

// The checkout button's border: its own colour, else its fill, else a pale blue.
QColor checkoutBorder(const std::optional<QColor>& border, const std::optional<QColor>& fill);

}  // namespace SwitchRules
