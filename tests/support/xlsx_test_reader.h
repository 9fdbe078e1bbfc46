#pragma once

#include <QByteArray>

#include "core/json/json.h"

// Reads an .xlsx workbook the way the back office's "/excelToJSON" answers
// it: {"<sheet>": [[cell, ...], ...], ...} in the workbook's sheet order.
// Shared and inline strings become texts, numbers numbers (whole ones as
// integers), booleans booleans. Every row of a sheet is as long as its
// widest row; a cell without a value (or a gap in the column letters, or a
// missing row) reads as null, or as "" with `emptyAsText`. Throws
// std::runtime_error when the bytes are no workbook.
Json readXlsxSheets(const QByteArray& bytes, bool emptyAsText = false);
