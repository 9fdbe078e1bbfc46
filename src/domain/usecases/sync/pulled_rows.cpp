#include "domain/usecases/sync/pulled_rows.h"

#include "core/errors/exception_utils.h"
#include "core/json/json.h"

namespace pulled_rows {

namespace {

// Whether the row carries an id: one that is not null and not an empty text
// (a number is an id).
bool hasId(const RowBatch& rows, size_t row) {
  if (!rows.isObject(row)) return false;
  const RowBatch::Cell* id = rows.find(row, "id");
  return id && id->kind != RowBatch::Kind::null && !(id->kind == RowBatch::Kind::text && id->size == 0);
}

}  // namespace

QCoro::Task<RowBatch> withIds(QString table, RowBatch rows, QString className, QString methodName) {
  const size_t refused = rows.keepIf(hasId);
  if (refused == 0) co_return rows;
  LogOptions options;
  // The back office's data, not the operator's doing: nothing to show.
  options.disableDialog = true;
  co_await ExceptionUtils::logRuntime(QString::number(refused) + QStringLiteral(" pulled rows of ") + table +
                                          QStringLiteral(" without id refused"),
                                      QString(), className, methodName, options);
  co_return rows;
}

}  // namespace pulled_rows
