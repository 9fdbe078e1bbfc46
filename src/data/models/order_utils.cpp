#include "data/models/order_utils.h"

#include <QDebug>

#include "core/errors/exception_utils.h"
#include "core/money/decimal_extension.h"
#include "data/models/s_item.h"
#include "data/models/s_modifier.h"

namespace {

double factor = 1.0;

double increased(double price) {
  if (price == -1) return price;
  return DecimalExtension::correct(price * factor);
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
      qWarning().noquote() << "OrderUtils: row left out:" << json::dump(row);
      ExceptionUtils::logRuntime(std::current_exception(), QString(), QStringLiteral("OrderUtils"),
                                 QLatin1String(method));
    }
  }
  return records;
}

}  // namespace

namespace OrderUtils {

double priceIncreaseFactor() { return factor; }
void setPriceIncreaseFactor(double value) { factor = value; }

std::vector<SItem> parseItems(const std::vector<Json>& rows) { return parse<SItem>(rows, "parseItems"); }

std::vector<SModifier> parseModifiers(const std::vector<Json>& rows) {
  return parse<SModifier>(rows, "parseModifiers");
}

}  // namespace OrderUtils
