#include "support/simulated_webkassa.h"

namespace {

ScriptedReply refusal(int code, const char* text) {
  return ScriptedReply::ofJson(Json{{"Errors", Json::array({Json{{"Code", code}, {"Text", text}}})}});
}

}  // namespace

SimulatedWebkassa::SimulatedWebkassa(QString login, QString password)
    : login_(std::move(login)), password_(std::move(password)) {
  server.on(QStringLiteral("/api/Authorize"), [this](const RecordedRequest& r) { return authorize(r); });
  server.on(QStringLiteral("/api/Check"), [this](const RecordedRequest& r) { return check(r); });
  server.on(QStringLiteral("/api/xReport"), [this](const RecordedRequest& r) { return report(r, "X"); });
  server.on(QStringLiteral("/api/zReport"), [this](const RecordedRequest& r) { return report(r, "Z"); });
}

ScriptedReply SimulatedWebkassa::authorize(const RecordedRequest& request) {
  const Json body = request.json();
  if (json::text(body, "Login") != login_ || json::text(body, "Password") != password_) {
    return refusal(1, "Неверный логин или пароль");
  }
  token_ = QStringLiteral("wk-token-%1").arg(++authorizations_);
  return ScriptedReply::ofJson(Json{{"Data", {{"Token", json::utf8(token_)}}}});
}

ScriptedReply SimulatedWebkassa::check(const RecordedRequest& request) {
  const Json body = request.json();
  if (token_.isEmpty() || json::text(body, "Token") != token_)
    return refusal(2, "Срок действия сессии истек");
  ++checks_;
  // Company names come with escaped quotes, as the service writes them.
  return ScriptedReply::ofJson(Json{
      {"Data",
       {{"CheckNumber", json::utf8(QStringLiteral("CN-%1").arg(checks_))},
        {"DateTime", "02.03.2026 09:15:30"},
        {"Cashbox",
         {{"UniqueNumber", body.value("CashboxUniqueNumber", Json(""))}, {"Company", "ТОО \"Бистро\""}}}}}});
}

ScriptedReply SimulatedWebkassa::report(const RecordedRequest& request, const char* kind) {
  const Json body = request.json();
  if (token_.isEmpty() || json::text(body, "Token") != token_)
    return refusal(2, "Срок действия сессии истек");
  return ScriptedReply::ofJson(Json{{"Data", {{"ReportNumber", 7}, {"Kind", kind}, {"SumSell", 1500.5}}}});
}
