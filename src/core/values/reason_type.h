#pragma once

#include <QString>

// Which list of reasons a reason picker offers.
enum class ReasonType { compliment, customDiscount, priceAdjustment, surcharge, voided };

// The message key of the title the reason picker shows; the screen looks it
// up in the language in force.
QString reasonTitleKey(ReasonType value);
