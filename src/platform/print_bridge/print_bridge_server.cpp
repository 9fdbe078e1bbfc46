/*
 * Turns HTTP requests with JSON bodies into calls on the printer backend. The constructor
 * registers the routes, but nothing is reachable until listen() binds a port. A print body goes
 * through parseJob(), which accepts the whole job or nothing, and its printer name is then checked
 * against the backend's current list before the job is handed over. An unreadable body or an
 * unknown printer is reported as a false result in the JSON, not as an HTTP error status.
 */
#include "platform/print_bridge/print_bridge_server.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QTcpServer>

#include <optional>

#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "core/json/json.h"

namespace {

const QString kPrintBridgeClass = QStringLiteral("PrintBridgeServer");

QHttpServerResponse answer(bool result) {
  return QHttpServerResponse(QByteArrayLiteral("application/json"),
                             QByteArray::fromStdString(Json{{"result", result}}.dump()));
}

// A missing key and a value of another type both read as an empty text, so callers need to test
// only isEmpty().
QString textOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? json::qs(it->get<std::string>()) : QString();
}

}  // namespace

PrintBridgeServer::PrintBridgeServer(std::shared_ptr<PrintBridgeBackend> backend)
    : backend_(std::move(backend)), server_(std::make_unique<QHttpServer>()) {
  // The handlers capture this. That holds because the object can be neither copied nor moved, and
  // server_, declared after backend_, is destroyed first.
  server_->route(QStringLiteral("/getPrinterList"), [this](const QHttpServerRequest&) {
    Json names = Json::array();
    for (const QString& name : backend_->printerNames()) names.push_back(json::utf8(name));
    return QHttpServerResponse(QByteArrayLiteral("application/json"),
                               QByteArray::fromStdString(Json{{"printerList", names}}.dump()));
  });
  server_->route(QStringLiteral("/print"), [this](const QHttpServerRequest& request) {
    const auto job = parseJob(request.body());
    if (!job) {
      // The handler has to return its answer at once, so the log entry is written by a task of its
      // own. The lambda captures nothing, since captures would live in the closure and not in the
      // coroutine's frame.
      spawnGuarded([]() -> QCoro::Task<> {
        co_await ExceptionUtils::logRuntime(QStringLiteral("The print bridge got a job it cannot read"), QString(),
                                            kPrintBridgeClass, QStringLiteral("print"));
      }, kPrintBridgeClass, QStringLiteral("print"));
      return answer(false);
    }
    if (!backend_->printerNames().contains(job->printerName)) return answer(false);
    return answer(backend_->print(*job));
  });
  server_->route(QStringLiteral("/openCashDrawer"), [this](const QHttpServerRequest& request) {
    // With exceptions turned off, malformed text parses to a discarded value that is not an
    // object, so it ends up as an empty name and a false result.
    const Json body = Json::parse(request.body().toStdString(), nullptr, false);
    const QString name = body.is_object() ? textOf(body, "printer_sys_name") : QString();
    if (name.isEmpty() || !backend_->printerNames().contains(name)) return answer(false);
    return answer(backend_->openCashDrawer(name));
  });
}

// Defined here because deleting server_ needs the complete QHttpServer, which the header only
// declares.
PrintBridgeServer::~PrintBridgeServer() = default;

quint16 PrintBridgeServer::listen(quint16 port, const QHostAddress& address) {
  return server_->listen(address, port);
}

QStringList PrintBridgeServer::textLines(const QString& data) {
  QString inner = data;
  // Each bracket is optional. "[a, b]" becomes "a, b" and then the lines "a" and "b", while
  // "[a,b]" stays one line because the separator includes the space.
  if (inner.startsWith(QLatin1Char('['))) inner.remove(0, 1);
  if (inner.endsWith(QLatin1Char(']'))) inner.chop(1);
  // Splitting an empty text would give one empty line, so "[]" returns early with none.
  if (inner.isEmpty()) return {};
  return inner.split(QStringLiteral(", "));
}

std::optional<PrintBridgeJob> PrintBridgeServer::parseJob(const QByteArray& body) {
  const Json parsed = Json::parse(body.toStdString(), nullptr, false);
  if (!parsed.is_object()) return std::nullopt;
  PrintBridgeJob job;
  job.printerName = textOf(parsed, "printer_sys_name");
  job.paperSize = textOf(parsed, "paper_size");
  job.fontSize = textOf(parsed, "font_size");
  // Only the printer name is required; the paper and font sizes may stay empty and are passed on
  // that way.
  if (job.printerName.isEmpty()) return std::nullopt;
  const auto data = parsed.find("printData");
  if (data == parsed.end() || !data->is_array()) return std::nullopt;
  for (const Json& item : *data) {
    // One block that cannot be read rejects the whole job, so a receipt is never printed with a
    // part left out.
    if (!item.is_object()) return std::nullopt;
    const QString type = textOf(item, "type");
    const QString content = textOf(item, "data");
    PrintBridgeBlock block;
    if (type == QLatin1String("text")) {
      block.lines = textLines(content);
    } else if (type == QLatin1String("image")) {
      // Without the abort option, characters outside the alphabet would be skipped and a damaged
      // picture would be accepted.
      const auto decoded = QByteArray::fromBase64Encoding(content.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
      if (!decoded) return std::nullopt;
      block.type = PrintBridgeBlock::Type::image;
      block.image = *decoded;
    } else {
      return std::nullopt;
    }
    job.blocks.push_back(std::move(block));
  }
  return job;
}
