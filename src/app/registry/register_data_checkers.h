#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"

class ServiceRegistry;
struct BatchFigures;
struct SPaymentDevice;

// Installs the order-math checker into the application's order-data
// checker, with the decimal digits and the four look-ups it reads.
void installDataCheckers();

// The reference check of the local database and what the batch check of a
// card terminal reads.
void registerDataCheckers(ServiceRegistry& registry);

// Posts to a path of the chosen server with the terminal's token; the
// reply's body, null when there is none.
QCoro::Task<Json> postToBackOffice(QString path, Json body);

// The figures of a closed batch as the card terminal reported them, for the
// providers that report any; none for the others and for an answer that
// cannot be read (logged).
std::optional<BatchFigures> terminalBatchFigures(const SPaymentDevice& device, const Json& closingBatch);
