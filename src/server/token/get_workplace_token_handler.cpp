#include "server/token/get_workplace_token_handler.h"

#include "core/json/json.h"
#include "data/db/local_db.h"
#include "server/core/bad_response.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"
#include "server/token/local_server_token_maker.h"

QCoro::Task<LocalServerReply> GetWorkplaceTokenHandler::handle(const LocalServerServices& services,
                                                               LocalServerRequest request) {
  const Json body = CoreServerFunctions::decode(request.body);
  const Json id = body.is_object() ? body.value("id", Json()) : Json();
  Json args = Json::array();
  args.push_back(json::utf8(json::textForm(id)));
  const Rows rows = co_await services.db().rawQuery(
      QStringLiteral("SELECT * FROM t_workplace where id=? AND (NOT mark_deleted)"), args);
  if (id.is_null() || rows.empty()) co_return badResponse(BadResponseType::idIsInvalid);
  const Row& row = rows.front();
  const QString token = co_await LocalServerTokenMaker::make(
      services, LocalServerTokenMaker::payloadFor(QStringLiteral("workplace"), json::text(row, "id")));
  Json update = Json::array();
  update.push_back(json::utf8(token));
  update.push_back(row["id"]);
  co_await services.db().rawUpdate(QStringLiteral("UPDATE t_workplace SET cookie_key = ? WHERE id = ?"),
                                   update);

  Json reply = Json::object();
  reply["token"] = json::utf8(token);
  const std::optional<QString> accid =
      services.preference ? services.preference(QStringLiteral("accid")) : std::nullopt;
  reply["accid"] = accid ? Json(json::utf8(*accid)) : Json();
  reply["apid"] = row.value("apid", Json());
  reply["wpid"] = row.value("id", Json());
  reply["employeeid"] = "0";
  co_return LocalServerReply::json(reply);
}
