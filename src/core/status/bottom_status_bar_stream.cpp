#include "core/status/bottom_status_bar_stream.h"

#include <QPointer>

#include <functional>

#include <qcoro/qcorotask.h>

#include "core/async/guarded.h"
#include "core/clock.h"

namespace {

QCoro::Task<> clearLater(QPointer<BottomStatusBarStream> stream, std::uint64_t generation, qint64 ms,
                         std::function<void(std::uint64_t)> clear) {
  co_await Clock::instance().sleep(ms);
  if (stream) clear(generation);
}

}  // namespace

BottomStatusBarStream& BottomStatusBarStream::instance() {
  static BottomStatusBarStream* stream = new BottomStatusBarStream();
  return *stream;
}

void BottomStatusBarStream::open() { open_ = true; }

void BottomStatusBarStream::close() { open_ = false; }

void BottomStatusBarStream::add(const BottomStatus& status) {
  if (!open_) return;
  show(status);
  if (!status.clearAfter) return;
  const std::uint64_t mine = generation_;
  const qint64 ms = status.displayTimeMs.value_or(BottomStatus::kDefaultDisplayTimeMs);
  QPointer<BottomStatusBarStream> self(this);
  auto clear = [self](std::uint64_t generation) {
    // A newer entry keeps the bar; only the entry that asked is cleared.
    if (self && self->generation_ == generation) self->show(BottomStatus::empty());
  };
  spawnGuarded([self, mine, ms, clear]() { return clearLater(self, mine, ms, clear); },
               QStringLiteral("BottomStatusBarStream"), QStringLiteral("add"));
}

void BottomStatusBarStream::show(const BottomStatus& status) {
  ++generation_;
  current_ = status;
  Q_EMIT statusAdded(status);
  Q_EMIT statusChanged();
}

void BottomStatusBarStream::resetForTests() {
  open_ = false;
  current_ = BottomStatus();
  ++generation_;
}
