/*
 * Turns the JSON form of the menu column count into an int, falling back to 2 only for a text that
 * does not parse.
 */
#include "domain/settings/order_info.h"

#include <cmath>
#include <stdexcept>

#include "core/json/json.h"

void OrderInterfaceSettings::setMenuColumnsNumber(const Json& value) {
  if (value.is_number()) {
    // The fraction is dropped towards zero: 3.9 gives 3.
    menuColumnsNumber_ = static_cast<int>(std::trunc(value.get<double>()));
    return;
  }
  if (value.is_string()) {
    bool ok = false;
    const int parsed = json::qs(value.get<std::string>()).trimmed().toInt(&ok);
    // The whole trimmed text must be an integer: " 4 " gives 4, but "4.5" gives 2.
    menuColumnsNumber_ = ok ? parsed : 2;
    return;
  }
  // Thrown before any assignment, so the count held so far stays.
  throw std::invalid_argument("menu_columns_number is neither a number nor a text");
}
