#pragma once

#include <QColor>
#include <QString>

#include <optional>

#include "ui_kit/theme/color_role.h"

// The choices of the labelled switches and the checkout text button.
namespace SwitchRules {

inline constexpr ColorRole kLabelledSwitchTrack = ColorRole::primary;
inline constexpr ColorRole kTileSwitchTrack = ColorRole::switchOn;
inline constexpr ColorRole kTileCheckMark = ColorRole::selected;

QString labelledSwitchText(bool value, const QString& onText, const QString& offText);
bool tileCheckMarkShown(bool value, bool showCheck);

// The checkout button's border: its own colour, else its fill, else a pale blue.
QColor checkoutBorder(const std::optional<QColor>& border, const std::optional<QColor>& fill);

}  // namespace SwitchRules
