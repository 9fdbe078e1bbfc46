#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// Helpers shared by the pulls of one table and of many.
namespace pull_watermark {

// True when `table` is a table of the local database.
QCoro::Task<bool> tableExists(QString table);
// The newest `dtedit` of the local table, none when it is empty.
QCoro::Task<std::optional<QString>> newest(QString table);
// `column` >= "<watermark>". The watermark comes from rows the server sent
// and goes back into SQL text, so only a plain date-time text is used; any
// other value gives no condition (the whole table is fetched).
std::optional<QString> condition(const QString& column, const std::optional<QString>& watermark);

}  // namespace pull_watermark
