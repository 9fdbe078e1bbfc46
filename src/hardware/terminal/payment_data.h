#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "domain/payment/terminal_data.h"

class GetLocalSettings;

// Writes the payment data map of a payment row (the map is described in
// data/models/payment_data_sale_info.h).
namespace TerminalFunctions {

// The local time as ISO 8601 without a zone: milliseconds always,
// microseconds when not zero.
QString isoLocalNow();

// Writes `block` under `providerKey` and the operation's name. Into stored
// payment data it is added in place (a later operation of the same kind
// replaces the earlier block, the others stay), creating the provider's block
// when the stored map has none: the money has moved either way.
Json addPaymentData(TerminalData& data, const QString& providerKey, Json block);

// The workplace's "payment.settings" entry of the device, or none. Throws
// when the setting is not an object with a "paymentSettings" list.
QCoro::Task<std::optional<Json>> getPaymentDeviceSettings(GetLocalSettings& settings, QString deviceId);

}  // namespace TerminalFunctions
