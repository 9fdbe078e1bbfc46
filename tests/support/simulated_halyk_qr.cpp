/*
 * Scripts the two QR payment endpoints on the given server. Both handlers share the returned
 * object and keep it alive, so a test can change it between requests.
 */
#include "support/simulated_halyk_qr.h"

#include "support/simulated_back_office.h"

std::shared_ptr<SimulatedHalykQr> SimulatedHalykQr::serve(SimulatedBackOffice& server) {
  auto script = std::make_shared<SimulatedHalykQr>();
  server.on(QStringLiteral("/api/v1.9/halykQRGetQR"), [script](const RecordedRequest&) {
    return ScriptedReply::ofJson(Json{{"result", "success"}, {"qr", json::utf8(script->qr)}});
  });
  server.on(QStringLiteral("/api/v1.9/halykQRGetStatus"), [script](const RecordedRequest&) {
    const int poll = ++script->polls;
    // Runs before `paid` is worked out, so the callback can set paidAt to this very poll. With
    // paidAt 3, polls 1 and 2 answer "WAITING" and poll 3 "PAID".
    if (script->onPoll) script->onPoll(poll);
    const bool paid = script->paidAt > 0 && poll >= script->paidAt;
    return ScriptedReply::ofJson(Json{{"status", paid ? "PAID" : "WAITING"}});
  });
  return script;
}
