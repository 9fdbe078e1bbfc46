#include "server/general/get_structure_handler.h"

#include "core/json/json.h"
#include "data/db/local_db.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"

QCoro::Task<LocalServerReply> GetStructureHandler::handle(const LocalServerServices& services,
                                                          LocalServerRequest request) {
  const Json body = CoreServerFunctions::decode(request.body);
  Json args = Json::array();
  args.push_back(body.is_object() ? body.value("version", Json()) : Json());
  LocalDB& db = services.db();
  const Rows statements = co_await db.rawQuery(
      QStringLiteral("SELECT request FROM s_structure where s_structure.version>?"), args);
  const Rows highest = co_await db.rawQuery(QStringLiteral("SELECT max(version) version FROM s_structure"));

  QStringList literals;
  for (const Row& row : statements) {
    const Json request = row.value("request", Json());
    literals << json::dump(Json(request.is_null() ? std::string("0") : json::utf8(json::textForm(request))));
  }
  const Json version = highest.empty() ? Json() : highest.front().value("version", Json());
  // Written out as text: the clients read the statements in this exact form.
  const QString text = QStringLiteral("{\"request\": [") + literals.join(QStringLiteral(", ")) +
                       QStringLiteral("], \"version\": ") +
                       (version.is_null() ? QStringLiteral("null") : json::textForm(version)) +
                       QLatin1Char('}');
  LocalServerReply reply;
  reply.body = text.toUtf8();
  co_return reply;
}
