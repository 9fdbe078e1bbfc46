#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"

// Offers a closed batch's money for instant deposit: the amount transferred,
// or none. Throws when the back office refuses.
using InstantFundingOffer = std::function<QCoro::Task<std::optional<QString>>(double amount)>;

// Offers a closed batch's money through `offer` (absent: nothing is
// offered) and writes what was transferred into `batch` as
// "instantFundingAmount", null when nothing was. The batch stays closed
// whatever becomes of the offer: a refusal comes back as the text
// "instant funding: " and its reason, for the result's errorMessage.
QCoro::Task<std::optional<QString>> offerClosedBatch(const InstantFundingOffer& offer, double amount, Json& batch);
