#include "server/general/get_sync_list_by_date_handler.h"

#include <stdexcept>

#include "core/json/json.h"
#include "data/db/local_db.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"

QCoro::Task<LocalServerReply> GetSyncListByDateHandler::handle(const LocalServerServices& services,
                                                               LocalServerRequest request) {
  const Json body = CoreServerFunctions::decode(request.body);
  if (!body.is_object()) throw std::invalid_argument("the body must be an object");
  std::vector<std::pair<QString, Json>> tables;
  for (auto it = body.begin(); it != body.end(); ++it) {
    const QString asked = json::qs(it.key());
    const QString table = co_await CoreServerFunctions::requireTable(services.db(), asked);
    if (!it->is_null() && !it->is_string()) throw std::invalid_argument("a change time must be a text");
    tables.emplace_back(table, it->is_null() ? Json("") : *it);
  }
  Json changed = Json::array();
  for (const auto& [table, since] : tables) {
    Json args = Json::array();
    args.push_back(since);
    const Rows rows = co_await services.db().rawQuery(QStringLiteral("SELECT dtedit FROM ") +
                                                          CoreServerFunctions::quoted(table) +
                                                          QStringLiteral(" where dtedit>? LIMIT 1"),
                                                      args);
    if (!rows.empty()) changed.push_back(json::utf8(table));
  }
  co_return LocalServerReply::json(changed);
}
