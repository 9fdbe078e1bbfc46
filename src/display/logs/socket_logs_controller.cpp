#include "display/logs/socket_logs_controller.h"

#include "core/errors/secret_masker.h"
#include "domain/navigation/navigator.h"

namespace {

QString framed(const QStringList& messages) {
  QStringList lines{QStringLiteral("{")};
  for (const QString& message : messages) lines << SecretMasker::maskText(message);
  lines << QStringLiteral("}");
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

SocketLogsController::SocketLogsController(QStringList messages, Navigator& navigator, QObject* parent)
    : QObject(parent), text_(framed(messages)), navigator_(navigator) {}

void SocketLogsController::back() { navigator_.pop(); }
