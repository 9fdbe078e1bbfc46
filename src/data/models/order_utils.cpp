/*
 * Builds item and modifier records from JSON rows or from a statement's current row, and scales
 * their prices by one shared factor. Both routes take the same steps: the record's own reader,
 * then the price, then the append. A row that throws on the way is logged and skipped, so the rows
 * around it still arrive.
 */
#include "data/models/order_utils.h"

#include <QDebug>

#include "core/errors/exception_utils.h"
#include "core/money/decimal_extension.h"
#include "data/models/column_row.h"
#include "data/models/s_item.h"
#include "data/models/s_modifier.h"

namespace {

// Read at the moment a row is parsed, so a new value leaves records already built at their old
// price.
double factor = 1.0;

// With a factor of 1.1, a price of -1 stays -1 instead of becoming -1.1.
double increased(double price) {
  if (price == -1) return price;
  return DecimalExtension::correct(price * factor);
}

// Call it only inside a catch block: elsewhere std::current_exception() is null and the log loses
// the cause.
void orderUtilsLeftOut(const Json& row, const char* method) {
  qWarning().noquote() << "OrderUtils: row left out:" << json::dump(row);
  ExceptionUtils::logRuntime(std::current_exception(), QString(), QStringLiteral("OrderUtils"),
                             QLatin1String(method));
}

template <typename Record>
std::vector<Record> parse(const std::vector<Json>& rows, const char* method) {
  std::vector<Record> records;
  records.reserve(rows.size());
  for (const Json& row : rows) {
    try {
      Record record = Record::fromJson(row);
      record.price = increased(record.price);
      records.push_back(std::move(record));
    } catch (...) {
      orderUtilsLeftOut(row, method);
    }
  }
  return records;
}

template <typename Record>
void orderUtilsAppend(std::vector<Record>& records, const ColumnRow& row, const std::vector<int>& columns,
                      const char* method) {
  try {
    Record record = Record::fromColumns(row, columns);
    record.price = increased(record.price);
    records.push_back(std::move(record));
  } catch (...) {
    // The row becomes JSON only on this failure path, so rows that read well skip that cost.
    orderUtilsLeftOut(row.toJson(), method);
  }
}

}  // namespace

namespace OrderUtils {

double priceIncreaseFactor() { return factor; }
void setPriceIncreaseFactor(double value) { factor = value; }

std::vector<SItem> parseItems(const std::vector<Json>& rows) { return parse<SItem>(rows, "parseItems"); }

std::vector<SModifier> parseModifiers(const std::vector<Json>& rows) {
  return parse<SModifier>(rows, "parseModifiers");
}

void appendItem(std::vector<SItem>& items, const ColumnRow& row, const std::vector<int>& columns) {
  orderUtilsAppend(items, row, columns, "parseItems");
}

void appendModifier(std::vector<SModifier>& modifiers, const ColumnRow& row,
                    const std::vector<int>& columns) {
  orderUtilsAppend(modifiers, row, columns, "parseModifiers");
}

}  // namespace OrderUtils
