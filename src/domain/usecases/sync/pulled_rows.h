#pragma once

#include <QString>

#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json_fwd.h"

namespace pulled_rows {

// The pulled rows that carry an id. A row without one has no key to replace
// by, so every pull that fetched it would store it once more; it is refused,
// and the refusal is logged under `className` and `methodName`.
QCoro::Task<std::vector<Json>> withIds(QString table, std::vector<Json> rows, QString className, QString methodName);

}  // namespace pulled_rows
