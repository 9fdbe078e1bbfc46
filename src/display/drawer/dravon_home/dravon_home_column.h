#pragma once

#include <QString>

#include <optional>

#include "core/formats/address_format.h"

struct ClockTimeState;

// The texts of the home's right column, decided without drawing.
namespace DravonHomeColumn {

// "building street, #unit": each piece only when its part is set, so a
// blank stands before the comma of the unit piece.
QString addressLine1(const AddressParts& parts);
// "city, state, zip", each piece only when set.
QString addressLine2(const AddressParts& parts);
// "Version: v<version>.<date>".
QString versionText(const QString& version, const QString& date);
// The cash-discount row shows only when both percents are above 0; a text
// that is absent or not a number counts as 0.
bool cashDiscountShown(const std::optional<QString>& cashDiscountPercent,
                       const std::optional<QString>& increasePricePercent);
// The clock-in time the welcome names: the part of the first time-card
// row's period before " - ", so a start that holds "-" itself stays whole.
QString welcomeTime(const QString& period);
// The welcome is due after a clock in that left at least one time-card row.
bool welcomeDue(const ClockTimeState& state);
// The name of the employee the clock-time state loaded, "" when not stored.
QString clockedInName(const ClockTimeState& state);

}  // namespace DravonHomeColumn
