#include "data/db/dio_client.h"

#include <QFile>
#include <QSaveFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <coroutine>
#include <memory>

#include <QCoroNetworkReply>

#include "core/async/later_deleted.h"
#include "core/async/thread_sanitizer.h"
#include "core/clock.h"
#include "core/l10n/app_localizations.h"
#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "data/db/dio_client_errors.h"
#include "data/db/dio_client_interceptor.h"
#include "data/db/request_gate.h"
#include "data/db/shared_db.h"

// ---------------------------------------------------------------------------
// Request options and the query-parameter interceptor

void RequestOptions::setHeader(const QByteArray& name, const QByteArray& value) {
  removeHeader(name);
  headers.append({name, value});
}

QByteArray RequestOptions::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

void RequestOptions::removeHeader(const QByteArray& name) {
  headers.removeIf([&](const auto& entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
}

RequestOptions RequestOptions::bearer(const QString& token, std::optional<QUrl> baseUrl) {
  RequestOptions options;
  options.setHeader("Authorization", "Bearer " + token.toUtf8());
  options.baseUrl = std::move(baseUrl);
  return options;
}

void QueryParamsInterceptor::onRequest(QUrl& url, RequestOptions&) {
  QUrlQuery query(url);
  query.removeAllQueryItems(QStringLiteral("acc_id"));
  query.removeAllQueryItems(QStringLiteral("wp_id"));
  query.addQueryItem(QStringLiteral("acc_id"), accId_);
  query.addQueryItem(QStringLiteral("wp_id"), wpId_);
  url.setQuery(query);
}

// ---------------------------------------------------------------------------
// In-flight requests and the cancel token

struct DioInFlight {
  enum class Abort { none, timeout, cancel };
  QPointer<QNetworkReply> reply;
  bool done = false;
  Abort abort = Abort::none;
  // Waiting out the pause a refusal asked for.
  bool pausing = false;
  // Resumes the request while it waits without a reply: for a place, or
  // out the pause before it is sent again.
  std::function<void()> wake;

  void stop(Abort why) {
    if (done || abort != Abort::none) return;
    abort = why;
    if (reply) reply->abort();
    else wakeUp();
  }
  // The request goes on from the event loop, never inside the caller of
  // this (a request handing its place over, a token cancelled from a
  // page's teardown, the client's destructor): those frames are still
  // running and may be gone once the request goes on. One wake-up at most
  // per wait; a later one finds nothing to resume.
  void wakeUp() {
    std::function<void()> resume = std::exchange(wake, nullptr);
    if (!resume) return;
    QTimer::singleShot(0, [resume = std::move(resume)]() { resume(); });
  }
};

void CancelToken::add(const std::shared_ptr<DioInFlight>& request) {
  std::erase_if(requests_, [](const auto& weak) { return weak.expired(); });
  requests_.push_back(request);
}

void CancelToken::cancel() {
  cancelled_ = true;
  const auto snapshot = requests_;  // aborting resumes callers, which may send anew
  for (const auto& weak : snapshot) {
    if (auto request = weak.lock()) request->stop(DioInFlight::Abort::cancel);
  }
}

int CancelToken::live() const {
  int n = 0;
  for (const auto& weak : requests_) {
    if (auto request = weak.lock(); request && !request->done) ++n;
  }
  return n;
}

namespace {

bool isAbsolute(const QString& path) {
  return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
         path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// The base address and the path are joined as texts: "http://h:1/api/v1.9"
// with "/get" gives "http://h:1/api/v1.9/get".
QUrl join(const QUrl& base, const QString& path) {
  if (isAbsolute(path)) return QUrl(path);
  QString text = base.toString();
  while (text.endsWith(QLatin1Char('/'))) text.chop(1);
  return QUrl(text + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path));
}

bool isUnder(const QUrl& url, const QUrl& base) {
  if (!base.isValid() || base.isEmpty()) return false;
  if (url.scheme().compare(base.scheme(), Qt::CaseInsensitive) != 0) return false;
  if (url.host().compare(base.host(), Qt::CaseInsensitive) != 0) return false;
  if (url.port(url.scheme() == QLatin1String("https") ? 443 : 80) !=
      base.port(base.scheme() == QLatin1String("https") ? 443 : 80)) {
    return false;
  }
  QString basePath = base.path();
  while (basePath.endsWith(QLatin1Char('/'))) basePath.chop(1);
  const QString path = url.path();
  return path == basePath || path.startsWith(basePath + QLatin1Char('/')) || basePath.isEmpty();
}

// The terminal's own tokens never leave for an address that is not the back
// office or the venue's server (print bridge, card terminals, fiscal services).
void dropStoredTokens(RequestOptions& options) {
  const QByteArray value = options.header("Authorization");
  if (value.isEmpty()) return;
  const SharedDB& prefs = SharedDB::instance();
  for (const char* key : {"token", "tokenSync", "authentication.partner.token"}) {
    const QString token = prefs.read(QString::fromLatin1(key)).value_or(QString());
    if (!token.isEmpty() && value == "Bearer " + token.toUtf8()) {
      options.removeHeader("Authorization");
      return;
    }
  }
}

QByteArray encodeBody(const Json& data) {
  if (data.is_null()) return {};
  if (data.is_string()) return QByteArray::fromStdString(data.get<std::string>());
  return QByteArray::fromStdString(data.dump());
}

Json decodeBody(const QByteArray& raw, const QByteArray& contentType) {
  if (raw.isEmpty()) return Json();
  const QByteArray trimmed = raw.trimmed();
  const bool looksJson = trimmed.startsWith('{') || trimmed.startsWith('[');
  if (contentType.contains("json") || looksJson) {
    Json parsed = Json::parse(raw.constData(), raw.constData() + raw.size(), nullptr, false);
    if (!parsed.is_discarded()) return parsed;
  }
  return Json(raw.toStdString());
}

bool secretKey(const std::string& key) {
  const QString name = QString::fromStdString(key);
  return name.contains(QLatin1String("password"), Qt::CaseInsensitive) ||
         name.compare(QLatin1String("pin"), Qt::CaseInsensitive) == 0;
}

void mask(Json& value) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (secretKey(it.key())) {
        *it = "***";
      } else {
        mask(*it);
      }
    }
  } else if (value.is_array()) {
    for (Json& item : value) mask(item);
  } else if (value.is_string()) {
    // A settings row carries its section as JSON text ("key_value" of
    // "fiscal.settings" holds the fiscal services' passwords and PINs).
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty() || (text.front() != '{' && text.front() != '[')) return;
    Json inner = Json::parse(text, nullptr, false);
    if (inner.is_discarded()) return;
    const Json before = inner;
    mask(inner);
    if (inner != before) value = inner.dump();
  }
}

QHttpMultiPart* multipartOf(const std::vector<MultipartField>& fields) {
  auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  for (const MultipartField& field : fields) {
    QHttpPart part;
    QByteArray disposition = "form-data; name=\"" + field.name + '"';
    if (!field.fileName.isEmpty()) {
      QString safeName = field.fileName;
      safeName.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
      disposition += "; filename=\"" + safeName.toUtf8() + '"';
      part.setHeader(QNetworkRequest::ContentTypeHeader,
                     field.contentType.isEmpty() ? QByteArray("application/octet-stream") : field.contentType);
    }
    part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
    part.setBody(field.value);
    multiPart->append(part);
  }
  return multiPart;
}

// Suspends a request without a reply until it is woken (a place handed to
// it, its pause over) or stopped.
struct DioWake {
  std::shared_ptr<DioInFlight> request;
  bool await_ready() const noexcept { return request->abort != DioInFlight::Abort::none; }
  void await_suspend(std::coroutine_handle<> handle) {
    request->wake = [handle]() { handle.resume(); };
  }
  void await_resume() const noexcept {}
};

// A request's place at its server's gate, left however the request ends
// (answered, stopped, or failing on its way).
struct DioGatePass {
  std::shared_ptr<RequestGate> gate;
  std::shared_ptr<RequestGate::Place> place;

  DioGatePass() = default;
  DioGatePass(const DioGatePass&) = delete;
  DioGatePass& operator=(const DioGatePass&) = delete;
  ~DioGatePass() { leave(); }

  void enter(std::shared_ptr<RequestGate> at, const std::shared_ptr<DioInFlight>& request) {
    gate = std::move(at);
    place = gate->enter([weak = std::weak_ptr<DioInFlight>(request)] {
      const std::shared_ptr<DioInFlight> waiting = weak.lock();
      // A stopped request or one whose caller is gone takes no place.
      if (!waiting || waiting->abort != DioInFlight::Abort::none) return false;
      waiting->wakeUp();
      return true;
    });
  }
  bool admitted() const { return place && place->admitted; }
  void leave() {
    if (gate) gate->leave(place);
    place.reset();
  }
};

[[noreturn]] void throwStopped(const DioInFlight& request, const QString& path) {
  if (request.abort == DioInFlight::Abort::timeout) throw RequestTimeoutException(path);
  throw RequestCancelledException(path);
}

// The pause a refusal asks for ("Retry-After" in seconds), none when the
// reply is no refusal or names none.
std::optional<qint64> retryPauseOf(QNetworkReply& reply) {
  if (reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 503) return std::nullopt;
  bool ok = false;
  const qint64 seconds = reply.rawHeader("Retry-After").trimmed().toLongLong(&ok);
  if (!ok || seconds < 0) return std::nullopt;
  return std::min(seconds * 1000, DioClient::kLongestRetryPauseMs);
}

TransportFailure transportFailureOfReply(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
      return TransportFailure::refused;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
      return TransportFailure::hostNotFound;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
      return TransportFailure::timedOut;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
      return TransportFailure::closed;
    default:
      return TransportFailure::unreachable;
  }
}

// Resumes its caller when the reply finishes, or when it is destroyed
// unfinished, as when its client goes while the request is under way: a
// caller left waiting on a reply that no longer exists would never resume
// and its frames would never be freed.
struct DioReplyEnd {
  QPointer<QNetworkReply> reply;
  bool await_ready() const noexcept { return !reply || reply->isFinished(); }
  void await_suspend(std::coroutine_handle<> handle) {
    auto resumed = std::make_shared<bool>(false);
    // The network access manager's thread may free these connections (see
    // QtFreedSlot) as it ends its part of the request.
    const ThreadSanitizer::QtFreedSlot resume([handle, resumed]() {
      if (*resumed) return;
      *resumed = true;
      handle.resume();
    });
    QObject::connect(reply, &QNetworkReply::finished, resume);
    QObject::connect(reply, &QObject::destroyed, resume);
    resume.connected();
  }
  void await_resume() const noexcept {}
};

}  // namespace

// ---------------------------------------------------------------------------

DioClient::DioClient()
    : network_(std::make_unique<QNetworkAccessManager>()), cancelToken_(std::make_shared<CancelToken>()) {
  // The caller decides how long to wait (through Clock), not the transport.
  network_->setTransferTimeout(0);
}

// The requests still under way end as cancelled while the rest of the client
// stands (its members go in the reverse order, the network last): each caller
// resumes, and one that sends again on this client is refused at once instead
// of reaching members already gone.
DioClient::~DioClient() {
  closing_ = true;
  // Those without a reply (in line, or pausing) are woken here; the others
  // end as their replies go with the network.
  const auto snapshot = requests_;
  for (const auto& weak : snapshot) {
    if (auto request = weak.lock(); request && !request->reply) request->stop(DioInFlight::Abort::cancel);
  }
  network_.reset();
}

void DioClient::boundRequests(const QUrl& server, int places) {
  for (auto& [bounded, gate] : gates_) {
    if (bounded != server) continue;
    if (gate->places() != places) gate = std::make_shared<RequestGate>(places);
    return;
  }
  gates_.emplace_back(server, std::make_shared<RequestGate>(places));
}

QString DioClient::maskedText(const Json& body) {
  if (body.is_null()) return QString();
  Json copy = body;
  if (copy.is_string()) {
    Json parsed = Json::parse(copy.get<std::string>(), nullptr, false);
    if (parsed.is_discarded()) return json::qs(copy.get<std::string>());
    copy = std::move(parsed);
  }
  mask(copy);
  return json::dump(copy);
}

void DioClient::cancelAllRequests() {
  auto cancelled = std::move(cancelToken_);
  cancelToken_ = std::make_shared<CancelToken>();
  cancelled->cancel();
}

int DioClient::requestsInFlight() const { return cancelToken_->live(); }

int DioClient::requestsPausing() const {
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(), [](const auto& weak) {
    const std::shared_ptr<DioInFlight> request = weak.lock();
    return request && request->pausing;
  }));
}

void DioClient::addInterceptor(std::shared_ptr<RequestInterceptor> interceptor) {
  interceptors_.push_back(std::move(interceptor));
}

void DioClient::removeQueryParamsInterceptors() {
  std::erase_if(interceptors_, [](const auto& interceptor) {
    return dynamic_cast<QueryParamsInterceptor*>(interceptor.get()) != nullptr;
  });
}

QCoro::Task<std::optional<DioResponse>> DioClient::get(QString path, RequestOptions options) {
  co_return co_await request("GET", std::move(path), Json(), std::move(options), false, std::vector<MultipartField>());
}

QCoro::Task<std::optional<DioResponse>> DioClient::post(QString path, Json data, RequestOptions options,
                                                        bool isLongTimeoutRequired) {
  co_return co_await request("POST", std::move(path), std::move(data), std::move(options), isLongTimeoutRequired, std::vector<MultipartField>());
}

QCoro::Task<std::optional<DioResponse>> DioClient::put(QString path, Json data, RequestOptions options) {
  co_return co_await request("PUT", std::move(path), std::move(data), std::move(options), false, std::vector<MultipartField>());
}

QCoro::Task<std::optional<DioResponse>> DioClient::deleteRequest(QString path, RequestOptions options) {
  co_return co_await request("DELETE", std::move(path), Json(), std::move(options), false, std::vector<MultipartField>());
}

QCoro::Task<std::optional<DioResponse>> DioClient::postMultipart(QString path, std::vector<MultipartField> fields,
                                                                 RequestOptions options) {
  co_return co_await request("POST", std::move(path), Json(), std::move(options), false, std::move(fields));
}

QCoro::Task<std::optional<DioResponse>> DioClient::request(QByteArray method, QString path, Json data,
                                                           RequestOptions options, bool isLongTimeoutRequired,
                                                           std::vector<MultipartField> form) {
  if (closing_ || (options.cancelToken && options.cancelToken->isCancelled()))
    throw RequestCancelledException(path);
  const QUrl base = options.baseUrl.value_or(baseUrl_);
  QUrl url = join(base, path);
  // Only replies of the back office or of the venue's server can sign the terminal out.
  const bool atBase = !isAbsolute(path) || isUnder(url, base);
  // The account and workplace parameters are the back office's business: a
  // card terminal or cash-register service at another host never gets them.
  if (atBase) {
    for (const auto& interceptor : interceptors_) interceptor->onRequest(url, options);
  } else {
    dropStoredTokens(options);
  }

  QNetworkRequest networkRequest(url);
  for (const auto& [name, value] : std::as_const(options.headers)) networkRequest.setRawHeader(name, value);
  const QByteArray body = encodeBody(data);
  if (!data.is_null()) {
    networkRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                             options.contentType.isEmpty() ? QByteArray("application/json") : options.contentType);
  }

  auto inFlight = std::make_shared<DioInFlight>();
  auto token = options.cancelToken ? options.cancelToken : cancelToken_;
  token->add(inFlight);
  std::erase_if(requests_, [](const auto& weak) { return weak.expired(); });
  requests_.push_back(inFlight);
  const qint64 limit =
      options.timeoutMs.value_or(isLongTimeoutRequired ? kLongTimeoutMs : kTimeoutMs);
  // The limit goes with the request, its wait for a place and its pauses
  // included: an answered request stops its timer.
  std::unique_ptr<Clock::Alarm> deadline =
      Clock::instance().alarm(limit, [weak = std::weak_ptr<DioInFlight>(inFlight)] {
        if (std::shared_ptr<DioInFlight> request = weak.lock()) request->stop(DioInFlight::Abort::timeout);
      });
  std::shared_ptr<RequestGate> gate;
  for (const auto& [server, bounded] : gates_) {
    if (isUnder(url, server)) gate = bounded;
  }

  const auto tell = [&](TransportFailure failure, const QString& detail) {
    if (atBase && outcomeObserver_) outcomeObserver_(DioOutcome{base, failure, detail});
  };
  std::unique_ptr<Clock::Alarm> silence;
  QNetworkReply* reply = nullptr;
  for (int refusals = 0;; ++refusals) {
    DioGatePass pass;
    if (gate) {
      pass.enter(gate, inFlight);
      if (!pass.admitted()) co_await DioWake{inFlight};
      // Woken stopped: the client may be gone already, so nothing of it is
      // touched on the way out.
      if (inFlight->abort != DioInFlight::Abort::none) throwStopped(*inFlight, path);
    }
    // Timed from the request's own start, not from its wait for a place: a
    // request queued behind others is no sign of a server gone silent.
    if (!silence && atBase && outcomeObserver_ && !isLongTimeoutRequired && !options.timeoutMs && limit > kSilenceMs) {
      silence = Clock::instance().alarm(
          kSilenceMs, [observer = outcomeObserver_, base, weak = std::weak_ptr<DioInFlight>(inFlight)] {
            const std::shared_ptr<DioInFlight> request = weak.lock();
            if (request && !request->done && request->abort == DioInFlight::Abort::none)
              observer(DioOutcome{base, TransportFailure::timedOut, RequestTimeoutException::text()});
          });
    }
    if (!form.empty()) {
      // The multipart object sets its own content type with the boundary.
      QHttpMultiPart* multiPart = multipartOf(form);
      reply = network_->sendCustomRequest(networkRequest, method, multiPart);
      multiPart->setParent(reply);
    } else {
      reply = network_->sendCustomRequest(networkRequest, method, body);
    }
    inFlight->reply = reply;
    co_await DioReplyEnd{reply};
    silence.reset();
    pass.leave();
    if (!inFlight->reply) throw RequestCancelledException(path);
    if (inFlight->abort != DioInFlight::Abort::none) {
      reply->deleteLater();
      if (inFlight->abort == DioInFlight::Abort::timeout)
        tell(TransportFailure::timedOut, RequestTimeoutException::text());
      throwStopped(*inFlight, path);
    }
    const std::optional<qint64> pause = atBase && refusals < kRefusedRetries ? retryPauseOf(*reply) : std::nullopt;
    if (!pause) break;
    tell(TransportFailure::none, QString());  // a refusal is an answer
    // Refused before it was served: sent again once the server's pause is over.
    inFlight->reply = nullptr;
    reply->deleteLater();
    const std::unique_ptr<Clock::Alarm> over = Clock::instance().alarm(*pause, [weak = std::weak_ptr<DioInFlight>(inFlight)] {
      if (std::shared_ptr<DioInFlight> request = weak.lock()) request->wakeUp();
    });
    inFlight->pausing = true;
    co_await DioWake{inFlight};
    inFlight->pausing = false;
    if (inFlight->abort != DioInFlight::Abort::none) throwStopped(*inFlight, path);
  }
  deadline.reset();
  inFlight->done = true;
  const LaterDeleted<QNetworkReply> owned(reply);

  DioResponse response;
  response.path = path;
  response.url = url;
  response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (response.statusCode == 0) {
    const TransportFailure failure = transportFailureOfReply(reply->error());
    const QString detail = reply->errorString();
    tell(failure, detail);
    throw DioException(failure, detail, path);
  }
  tell(TransportFailure::none, QString());
  response.headers = reply->rawHeaderPairs();
  const QByteArray raw = reply->readAll();
  if (options.takeBody && response.statusCode >= 200 && response.statusCode <= 299 && options.takeBody(raw)) {
    co_return response;
  }
  response.data = decodeBody(raw, reply->header(QNetworkRequest::ContentTypeHeader).toByteArray());

  if (response.statusCode == 503 && atBase && retryPauseOf(*reply)) {
    // Refused each time it was sent: the server's own words name no cause
    // a user can act on.
    throw DioException(DioException::Kind::badResponse,
                       AppLocalizations::instance().format(QStringLiteral("serverBusy"),
                                                           {{QStringLiteral("count"), kRefusedRetries + 1}}),
                       path, response.statusCode);
  }
  if (response.statusCode < 200 || response.statusCode > 299) {
    throw DioException(DioException::Kind::badResponse,
                       QStringLiteral("The request returned an invalid status code of %1").arg(response.statusCode),
                       path, response.statusCode, response.data);
  }

  if (!response.data.is_object() || path.contains(QLatin1String("/addDump"))) co_return response;
  const auto error = response.data.find("error");
  if (error == response.data.end() || error->is_null()) co_return response;
  const auto messageIt = response.data.find("message");
  const QString message = messageIt == response.data.end() || messageIt->is_null()
                              ? QStringLiteral("Connection error")
                              : json::textForm(*messageIt);
  // Only the texts "102" and "103" reject the token; the number 102 does not.
  const bool rejected = error->is_string() && (*error == "102" || *error == "103");
  if (rejected && atBase) {
    BadTokenFailure failure{json::qs(error->get<std::string>()), path, message, maskedText(data), response};
    if (badTokenHandler_) co_await badTokenHandler_(std::move(failure));
    co_return std::nullopt;
  }
  if (options.callerTellsRefusal) {
    qWarning().noquote() << RemoteException(message, path).toString();
    co_return response;
  }
  ExceptionUtils::logRemoteOrLocal(RemoteException(message, path), QString(), maskedText(data),
                                   maskedText(response.data));
  co_return response;
}

QCoro::Task<> DioClient::download(QString url, QString filePath) {
  if (closing_) throw RequestCancelledException(url);
  QNetworkReply* reply = network_->get(QNetworkRequest(QUrl(url)));
  // Written beside the target and put in its place only once the whole file
  // came with a success status: a failed download leaves the earlier copy.
  auto file = std::make_shared<QSaveFile>(filePath);
  if (!file->open(QIODevice::WriteOnly)) {
    reply->abort();
    reply->deleteLater();
    throw DioException(DioException::Kind::connectionError, file->errorString(), url);
  }
  // The connection may be freed on the network access manager's thread (see
  // QtFreedSlot): it holds no share of the file, which goes with this call.
  const ThreadSanitizer::QtFreedSlot write([reply, weak = std::weak_ptr<QSaveFile>(file)]() {
    if (const std::shared_ptr<QSaveFile> open = weak.lock()) open->write(reply->readAll());
  });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, write);
  write.connected();
  const QPointer<QNetworkReply> watched(reply);
  co_await DioReplyEnd{watched};
  if (!watched) {
    file->cancelWriting();
    throw RequestCancelledException(url);
  }
  const LaterDeleted<QNetworkReply> owned(reply);
  file->write(reply->readAll());
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status == 0) {
    file->cancelWriting();
    throw DioException(DioException::Kind::connectionError, reply->errorString(), url);
  }
  if (status < 200 || status > 299) {
    file->cancelWriting();
    throw DioException(DioException::Kind::badResponse,
                       QStringLiteral("The request returned an invalid status code of %1").arg(status), url, status);
  }
  if (reply->error() != QNetworkReply::NoError) {
    file->cancelWriting();
    throw DioException(DioException::Kind::connectionError, reply->errorString(), url);
  }
  if (!file->commit()) throw DioException(DioException::Kind::connectionError, file->errorString(), url);
}
