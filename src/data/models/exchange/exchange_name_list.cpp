/*
 * Writes and reads the JSON list that carries several names in one text: split takes apart both
 * what join builds and what the sqlAggregate expression gathers.
 */
#include "data/models/exchange/exchange_name_list.h"

#include "core/json/json.h"

namespace ExchangeNameList {

QString sqlAggregate(const QString& expression) {
  return QStringLiteral("json_group_array(") + expression + QStringLiteral(") FILTER (WHERE ") + expression +
         QStringLiteral(" IS NOT NULL)");
}

QString join(const QStringList& names) {
  Json list = Json::array();
  for (const QString& name : names) list.push_back(json::utf8(name));
  return json::dump(list);
}

QStringList split(const QString& joined) {
  const Json list = json::parseOrNull(joined);
  QStringList names;
  if (!list.is_array()) return names;
  for (const Json& name : list) {
    // Entries that are no strings are skipped: ["a", 1, "b"] gives a and b.
    if (name.is_string()) names.append(json::qs(name.get<std::string>()));
  }
  return names;
}

}  // namespace ExchangeNameList
