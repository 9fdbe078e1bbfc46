#include "hardware/printer/printer_windows.h"
#include "hardware/printer/line_markers.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <qcoro/qcoronetworkreply.h>

#include "core/async/later_deleted.h"
#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"

namespace {

const QString kPrinterWindowsClass = QStringLiteral("PrinterWindows");
const QString kPrinterWindowsPrintTimePlaceholder = QStringLiteral("#0000-00-0000:00:00");

// Only a host and a port from the printer row, so that its text cannot
// point the request at another path or scheme.
std::optional<QUrl> bridgeUrl(const QString& ip, const QString& port, const QString& path) {
  bool ok = false;
  const int number = port.toInt(&ok);
  if (!ok || number <= 0 || number > 65535 || ip.isEmpty()) return std::nullopt;
  QUrl url;
  url.setScheme(QStringLiteral("http"));
  url.setHost(ip, QUrl::StrictMode);
  url.setPort(number);
  url.setPath(path);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  return url;
}

// The answer body as JSON; none when the bridge gave no answer in time.
QCoro::Task<std::optional<Json>> post(QUrl url, QByteArray body, int timeoutMs) {
  // The manager and its reply go once the event loop is back: this resumes
  // inside the reply's finished signal, and Qt still uses both once that
  // returns (a reply aborted by the time-out is written to).
  const LaterDeleted<QNetworkAccessManager> manager(new QNetworkAccessManager());
  QNetworkRequest request(url);
  request.setTransferTimeout(timeoutMs);
  if (!body.isEmpty())
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  const LaterDeleted<QNetworkReply> reply(manager->post(request, body));
  co_await qCoro(reply.get()).waitForFinished();
  if (reply->error() != QNetworkReply::NoError) co_return std::nullopt;
  const QByteArray answer = reply->readAll();
  if (answer.isEmpty()) co_return std::nullopt;
  Json parsed = Json::parse(answer.constData(), answer.constData() + answer.size(), nullptr, false);
  if (parsed.is_discarded()) co_return std::nullopt;
  co_return parsed;
}

Json textBlock(const QStringList& lines) {
  return Json{{"type", "text"}, {"data", json::utf8(QStringLiteral("[") + lines.join(QStringLiteral(", ")) + "]")}};
}

}  // namespace

PrinterWindows::PrinterWindows(SPrinter printer, std::optional<QByteArray> picture, std::optional<QStringList> lines,
                               Options options)
    : printer_(std::move(printer)), picture_(std::move(picture)), lines_(std::move(lines)),
      options_(std::move(options)) {}

Json PrinterWindows::printData(const std::optional<QByteArray>& picture, const std::optional<QStringList>& lines,
                               const std::function<QString()>& printedDateTime) {
  Json blocks = Json::array();
  if (picture) {
    blocks.push_back(Json{{"type", "image"}, {"data", picture->toBase64().toStdString()}});
    return blocks;
  }
  if (!lines) return blocks;
  QStringList pending;
  for (QString line : *lines) {
    if (line.contains(QLatin1String("&qrText"))) line.clear();
    if (line.contains(QLatin1String("&qrData"))) {
      blocks.push_back(textBlock(pending));
      blocks.push_back(Json{{"type", "image"}, {"data", json::utf8(line.remove(QStringLiteral("&qrData")))}});
      pending.clear();
      continue;
    }
    if (line.contains(QLatin1String("&logoImg"))) continue;
    if (line.contains(kPrinterWindowsPrintTimePlaceholder) && printedDateTime)
      line = LineMarkers::withPrintedTime(std::move(line), printedDateTime());
    pending << line;
  }
  if (!pending.isEmpty()) blocks.push_back(textBlock(pending));
  return blocks;
}

QCoro::Task<bool> PrinterWindows::handle() {
  Json blocks;
  std::exception_ptr failure;
  try {
    blocks = printData(picture_, lines_, options_.printedDateTime);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await ExceptionUtils::logRuntime(failure, QString(), kPrinterWindowsClass, QStringLiteral("handle"));
    co_return false;
  }
  co_return co_await printWindows(std::move(blocks));
}

QCoro::Task<std::optional<Json>> PrinterWindows::call(QString path, Json body) {
  const auto url = bridgeUrl(printer_.ip, printer_.port, path);
  if (!url) co_return std::nullopt;
  co_return co_await post(*url, QByteArray::fromStdString(body.dump()), options_.printTimeoutMs);
}

QCoro::Task<bool> PrinterWindows::printWindows(Json printData) {
  const Json body{{"printer_sys_name", json::utf8(printer_.sysname)},
                  {"paper_size", json::utf8(printer_.paperSize)},
                  {"font_size", json::utf8(printer_.fontSize)},
                  {"printData", std::move(printData)}};
  qDebug().noquote() << "------------\n" + QString::fromStdString(body.dump(2)) + "\n------------";
  const auto answer = co_await call(QStringLiteral("/print"), body);
  QString failure;
  if (!answer) {
    failure = QStringLiteral("The print bridge gave no answer");
  } else if (!answer->is_object() || !answer->contains("result") || !(*answer)["result"].is_boolean()) {
    failure = QStringLiteral("The print bridge answered without a result: ") + QString::fromStdString(answer->dump());
  } else {
    co_return (*answer)["result"].get<bool>();
  }
  co_await ExceptionUtils::logRuntime(failure, QString(), kPrinterWindowsClass,
                                      QStringLiteral("printWindows"));
  co_return false;
}

QCoro::Task<bool> PrinterWindows::openCashDrawer() {
  Json body = Json::object();
  body["printer_sys_name"] = json::utf8(printer_.sysname);
  const auto answer = co_await call(QStringLiteral("/openCashDrawer"), std::move(body));
  co_return answer && answer->is_object() && answer->contains("result") && (*answer)["result"].is_boolean() &&
            (*answer)["result"].get<bool>();
}

QCoro::Task<QStringList> PrinterWindows::getPrinterList(QString ip, QString port, int timeoutMs) {
  QStringList names;
  const auto url = bridgeUrl(ip, port, QStringLiteral("/getPrinterList"));
  if (!url) co_return names;
  const auto answer = co_await post(*url, QByteArray(), timeoutMs);
  if (!answer || !answer->is_object() || !answer->contains("printerList") || !(*answer)["printerList"].is_array()) {
    co_return names;
  }
  for (const Json& name : (*answer)["printerList"]) {
    if (name.is_string()) names << json::qs(name.get<std::string>());
  }
  co_return names;
}
