/*
 * Asks the plug-in for a local connection and copies its reply into a JSON object. Null and
 * non-map replies are thrown inside the try block, so they get the same prefix as failures of the
 * channel itself.
 */
#include "platform/sunmi_tsys/method_channel_sunmi_tsys.h"

#include "core/errors/exception_utils.h"

QCoro::Task<Json> MethodChannelSunmiTsys::connectToLocal() {
  std::exception_ptr failure;
  Json answer = Json::object();
  try {
    const ChannelValue reply = co_await channel_.invokeMethod(QStringLiteral("connectLocal"));
    if (reply.isNull()) throw std::runtime_error("Exception: Received null response from native platform");
    if (!reply.is<ChannelMap>()) throw std::runtime_error("Exception: the answer is not a map");
    for (const auto& [key, value] : reply.as<ChannelMap>()) {
      QString name;
      // JSON keys must be text, so a key of another type becomes its JSON form: the number 7 turns
      // into "7". If the text "7" is also a key, the later entry wins.
      if (key.is<QString>())
        name = key.as<QString>();
      else
        name = json::dump(key.toJson());
      answer[json::utf8(name)] = value.toJson();
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    throw std::runtime_error(
        ("Exception: Failed to connect: " + ExceptionUtils::describe(failure)).toStdString());
  co_return answer;
}
