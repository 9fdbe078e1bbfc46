#pragma once

#include <QtGlobal>

#include <functional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "server/local_server_request.h"

// The whole answer of a search or report route is held to the limit of a
// client's result, on its way as well as at its end, and a large one is put
// together off the event loop, so that no single answer stalls the others.
namespace AnswerLimits {

// Answers of more rows than this are built on a worker thread.
inline constexpr size_t kLargeRows = 2'000;

// What a value adds to an answer's JSON text, near enough: its keys and
// texts with their quotes and separators, a number as eight bytes.
qint64 bytesOf(const Json& value);

// Throws LocalException "the answer is larger than its limits"; require()
// when `bytes` passes `limit`.
[[noreturn]] void refuse();
void require(qint64 bytes, qint64 limit);

// The JSON answer that `build` makes, dumped, built on a worker thread when
// `large` and here otherwise; an answer longer than `limit` is refused as
// require() refuses it. `build` must touch nothing the event loop uses.
QCoro::Task<LocalServerReply> built(std::function<Json()> build, bool large, qint64 limit);

// Runs `work` on a worker thread and rethrows what it throws. `work` must
// touch nothing the event loop uses.
QCoro::Task<> offLoop(std::function<void()> work);

}  // namespace AnswerLimits
