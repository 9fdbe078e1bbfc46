#pragma once

#include <QDateTime>

#include <functional>

#include "data/models/order_line.h"

// Orders a line's cooking-status rows newest first by their `dt`; a `dt` that
// does not read as a time counts as `now`. Shared by the order engine and the
// table service, which both show a line's latest kitchen status.
std::function<bool(const TOrderCookingTime&, const TOrderCookingTime&)> newestCookingTimeFirstComparator(
    QDateTime now);

// `dt` as a time: "2026-01-01 10:00:00", ISO forms with 'T', milliseconds or
// a zone; none when it is none of them.
QDateTime cookingTimeOf(const QString& dt);
