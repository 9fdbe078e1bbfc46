#include "server/core/answer_limits.h"

#include "core/async/off_loop.h"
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

QCoro::Task<> offLoop(std::function<void()> work) {
  co_await runOffLoop(std::move(work));
}

QCoro::Task<LocalServerReply> built(std::function<Json()> build, bool large, qint64 limit) {
  LocalServerReply reply;
  if (!large) {
    reply = LocalServerReply::json(build());
  } else {
    co_await offLoop([&reply, &build]() { reply = LocalServerReply::json(build()); });
  }
  require(reply.body.size(), limit);
  co_return reply;
}

}  // namespace AnswerLimits
