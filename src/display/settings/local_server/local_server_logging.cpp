#include "display/settings/local_server/local_server_logging.h"

Q_LOGGING_CATEGORY(lcDisplayLocalServer, "velmar.display.settings.local_server")

QString localServerFailureText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}
