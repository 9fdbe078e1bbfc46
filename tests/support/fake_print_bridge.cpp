#include "support/fake_print_bridge.h"

FakePrintBridge::FakePrintBridge() {
  server.start();
  server.on(QStringLiteral("/getPrinterList"), [this](const RecordedRequest&) {
    Json names = Json::array();
    for (const QString& name : printers_) names.push_back(json::utf8(name));
    return ScriptedReply::ofJson(Json{{"printerList", names}});
  });
  server.on(QStringLiteral("/print"), [this](const RecordedRequest&) {
    switch (answer_) {
      case Answer::printed: return ScriptedReply::ofJson(Json{{"result", true}});
      case Answer::refused: return ScriptedReply::ofJson(Json{{"result", false}});
      case Answer::withoutResult: return ScriptedReply::ofJson(Json{{"printed", true}});
      case Answer::late: {
        ScriptedReply reply = ScriptedReply::ofJson(Json{{"result", true}});
        reply.delayMs = lateMs_;
        return reply;
      }
    }
    return ScriptedReply::ofJson(Json::object());
  });
  server.on(QStringLiteral("/openCashDrawer"),
            [this](const RecordedRequest&) { return ScriptedReply::ofJson(Json{{"result", drawerOpens_}}); });
}

std::vector<Json> FakePrintBridge::jobs() const {
  std::vector<Json> bodies;
  for (const RecordedRequest& request : server.requestsTo(QStringLiteral("/print"))) bodies.push_back(request.json());
  return bodies;
}
