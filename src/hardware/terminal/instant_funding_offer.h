#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

// Offers a closed batch's money for instant deposit: the amount transferred,
// or none. Throws when the back office refuses.
using InstantFundingOffer = std::function<QCoro::Task<std::optional<QString>>(double amount)>;
