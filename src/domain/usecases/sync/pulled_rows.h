#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "data/db/row_batch.h"

namespace pulled_rows {

// The pulled rows that carry an id. A row without one has no key to replace
// by, so every pull that fetched it would store it once more; it is refused,
// and the refusal is logged under `className` and `methodName`.
QCoro::Task<RowBatch> withIds(QString table, RowBatch rows, QString className, QString methodName);

}  // namespace pulled_rows
