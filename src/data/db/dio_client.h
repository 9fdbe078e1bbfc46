#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/db/dio_client_errors.h"

class QNetworkAccessManager;
class RequestGate;
class RequestInterceptor;
struct DioInFlight;

// Stops the requests that were sent with it, and only those: a card-terminal
// operation cancels its own call while an order save on the same client goes
// on. A request sent with a token already cancelled fails at once.
class CancelToken {
 public:
  void cancel();
  bool isCancelled() const { return cancelled_; }
  // Requests sent with it that have not finished.
  int live() const;

 private:
  friend class DioClient;
  void add(const std::shared_ptr<DioInFlight>& request);

  bool cancelled_ = false;
  std::vector<std::weak_ptr<DioInFlight>> requests_;
};

// Options of one request. Headers are given by each caller; the client adds
// only the content type of a body.
struct RequestOptions {
  QList<QPair<QByteArray, QByteArray>> headers;
  // Content type of the body; "application/json" when empty.
  QByteArray contentType;
  // The base address a relative path joins; the client's current base when
  // absent. An operation that selected its base passes it here, so that
  // another operation selecting a different base cannot redirect it.
  std::optional<QUrl> baseUrl;
  // A time limit of the caller's own, shorter than the client's.
  std::optional<qint64> timeoutMs;
  // The caller's own token; the request then ignores cancelAllRequests().
  std::shared_ptr<CancelToken> cancelToken;
  // Offered the body of a reply with a success status before it is decoded.
  // A body it takes (returning true) is the caller's: the reply comes back
  // with a null `data` and without the error checks, so it must take only a
  // JSON object without an "error"; any other body it leaves is decoded and
  // checked as usual.
  std::function<bool(const QByteArray& body)> takeBody;
  // The caller tells the venue of an answer that carries an "error" in its
  // own words (an upload whose refusal it explains on its page): the
  // refusal then goes to the log only, not to the bottom status stream.
  bool callerTellsRefusal = false;

  void setHeader(const QByteArray& name, const QByteArray& value);
  QByteArray header(const QByteArray& name) const;
  void removeHeader(const QByteArray& name);

  // Options with just the header "Authorization: Bearer <token>".
  static RequestOptions bearer(const QString& token, std::optional<QUrl> baseUrl = std::nullopt);
};

// One field of a multipart form; a file part when `fileName` is set.
struct MultipartField {
  QByteArray name;
  QByteArray value;
  QString fileName;
  QByteArray contentType;  // of a file part; "application/octet-stream" when empty
};

// A reply that came back with a status of 200 to 299.
struct DioResponse {
  int statusCode = 0;
  QList<QPair<QByteArray, QByteArray>> headers;
  // The body decoded from JSON; a body that is not JSON is kept as its text,
  // an empty body is null.
  Json data;
  QString path;  // as the caller gave it
  QUrl url;      // where it was sent
};

// What a reply rejecting the token carries to the sign-out.
struct BadTokenFailure {
  QString error;  // "102" or "103"
  QString path;
  QString message;  // the reply's "message", or "Connection error"
  QString requestText;  // the request body with passwords masked
  DioResponse response;
};

// What became of one request to the client's server (the back office or the
// venue's server, not a printer or card terminal at another address): an
// answer of any status (`failure` none), or none at all and why.
struct DioOutcome {
  QUrl base;
  TransportFailure failure = TransportFailure::none;
  QString detail;  // the transport's own words
};

// The one HTTP client of the terminal, shared by every remote source. It
// joins relative paths to the base address of the back office or of the
// venue's local server, runs the interceptors, applies the time limits
// (through Clock) and the cancel token, and maps error replies: a rejected
// token ("error" "102"/"103" from the base address) goes to the bad-token
// handler and yields no reply, any other "error" reply is shown on the bottom
// status stream and returned. A request of a server that names when to ask
// again (503 with "Retry-After" in seconds, as the venue's server refuses a
// read it has no place for) is sent again after that pause, a few times.
class DioClient {
 public:
  using BadTokenHandler = std::function<QCoro::Task<>(BadTokenFailure)>;

  static constexpr qint64 kTimeoutMs = 120'000;
  static constexpr qint64 kLongTimeoutMs = 300'000;
  // How often a refused request is sent again, and the longest pause the
  // server may ask for before it.
  static constexpr int kRefusedRetries = 3;
  static constexpr qint64 kLongestRetryPauseMs = 10'000;
  // A request of the ordinary time limit that the server has not answered
  // this long tells the outcome observer the server does not answer, while
  // it waits on: a server that hangs, rather than refuses, shows as away
  // long before the time-out, and its answer shows it back.
  static constexpr qint64 kSilenceMs = 5'000;

  DioClient();
  ~DioClient();
  DioClient(const DioClient&) = delete;
  DioClient& operator=(const DioClient&) = delete;

  QUrl baseUrl() const { return baseUrl_; }
  void setBaseUrl(const QUrl& url) { baseUrl_ = url; }

  // Each yields the reply, or none after a rejected token. Throws
  // DioException (transport failure, status outside 200 to 299),
  // RequestTimeoutException and RequestCancelledException.
  QCoro::Task<std::optional<DioResponse>> get(QString path, RequestOptions options = {});
  // `data`: a map or list is sent as JSON, a text as it stands (a text that
  // already holds JSON), null sends no body.
  QCoro::Task<std::optional<DioResponse>> post(QString path, Json data = Json(), RequestOptions options = {},
                                               bool isLongTimeoutRequired = false);
  QCoro::Task<std::optional<DioResponse>> put(QString path, Json data = Json(), RequestOptions options = {});
  // POST of a "multipart/form-data" body, with the reply checks of post().
  QCoro::Task<std::optional<DioResponse>> postMultipart(QString path, std::vector<MultipartField> fields,
                                                        RequestOptions options = {});
  QCoro::Task<std::optional<DioResponse>> deleteRequest(QString path, RequestOptions options = {});
  // GET of an absolute address straight into a file, without the time limits
  // and reply checks of the other calls. Throws DioException on failure.
  QCoro::Task<> download(QString url, QString filePath);

  // At most `places` requests at once to the server at `server` (and the
  // paths under it); the others wait in line, within their time limits.
  void boundRequests(const QUrl& server, int places);

  // Every request in flight without a token of its own fails as cancelled;
  // later requests use a fresh token.
  void cancelAllRequests();
  int requestsInFlight() const;
  // Requests refused by their server that wait out its pause.
  int requestsPausing() const;

  void addInterceptor(std::shared_ptr<RequestInterceptor> interceptor);
  void removeQueryParamsInterceptors();
  const std::vector<std::shared_ptr<RequestInterceptor>>& interceptors() const { return interceptors_; }

  void setBadTokenHandler(BadTokenHandler handler) { badTokenHandler_ = std::move(handler); }
  // Told the outcome of every request to the server; a cancelled request
  // tells nothing.
  void setOutcomeObserver(std::function<void(const DioOutcome&)> observer) { outcomeObserver_ = std::move(observer); }

  // The JSON text of a body with the value of every key that names a
  // password replaced by "***": what may appear in a log or a crash report.
  static QString maskedText(const Json& body);

 private:
  QCoro::Task<std::optional<DioResponse>> request(QByteArray method, QString path, Json data,
                                                  RequestOptions options, bool isLongTimeoutRequired,
                                                  std::vector<MultipartField> form);

  std::unique_ptr<QNetworkAccessManager> network_;
  // Set while the client is destroyed: its requests are ending.
  bool closing_ = false;
  std::vector<std::pair<QUrl, std::shared_ptr<RequestGate>>> gates_;
  // Every request sent, so that one waiting without a reply (for a place,
  // or out a pause) is woken when the client goes.
  std::vector<std::weak_ptr<DioInFlight>> requests_;
  QUrl baseUrl_;
  std::shared_ptr<CancelToken> cancelToken_;
  std::vector<std::shared_ptr<RequestInterceptor>> interceptors_;
  BadTokenHandler badTokenHandler_;
  std::function<void(const DioOutcome&)> outcomeObserver_;
};
