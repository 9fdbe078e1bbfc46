#pragma once

#include <QString>

// The mark of a line's seat before its name: "[S2]", "[C]" for the centre
// of the table, nothing for a line without a seat.
QString seatLabelText(const QString& label);
