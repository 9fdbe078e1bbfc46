#include "server/core/answer_limits.h"

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <qcoro/qcorofuture.h>

#include <exception>
#include <memory>

#include "core/errors/exceptions.h"

namespace AnswerLimits {

qint64 bytesOf(const Json& value) {
  if (value.is_string()) return static_cast<qint64>(value.get_ref<const std::string&>().size()) + 2;
  if (value.is_object()) {
    qint64 bytes = 2;
    for (auto it = value.begin(); it != value.end(); ++it)
      bytes += static_cast<qint64>(it.key().size()) + 4 + bytesOf(*it);
    return bytes;
  }
  if (value.is_array()) {
    qint64 bytes = 2;
    for (const Json& element : value) bytes += bytesOf(element) + 1;
    return bytes;
  }
  return 8;
}

void refuse() {
  throw LocalException(QStringLiteral("the answer is larger than its limits"), QStringLiteral("rawQuery"));
}

void require(qint64 bytes, qint64 limit) {
  if (bytes > limit) refuse();
}

QCoro::Task<LocalServerReply> built(std::function<Json()> build, bool large, qint64 limit) {
  LocalServerReply reply;
  if (!large) {
    reply = LocalServerReply::json(build());
  } else {
    struct Outcome {
      LocalServerReply reply;
      std::exception_ptr error;
    };
    auto promise = std::make_shared<QPromise<std::shared_ptr<Outcome>>>();
    QFuture<std::shared_ptr<Outcome>> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, build = std::move(build)]() {
      auto outcome = std::make_shared<Outcome>();
      try {
        outcome->reply = LocalServerReply::json(build());
      } catch (...) {
        outcome->error = std::current_exception();
      }
      promise->addResult(std::move(outcome));
      promise->finish();
    });
    const std::shared_ptr<Outcome> outcome = co_await future;
    if (outcome->error) std::rethrow_exception(outcome->error);
    reply = std::move(outcome->reply);
  }
  require(reply.body.size(), limit);
  co_return reply;
}

}  // namespace AnswerLimits
