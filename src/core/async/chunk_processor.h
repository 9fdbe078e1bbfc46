#pragma once

#include <QList>

#include <algorithm>
#include <functional>
#include <utility>

#include <qcoro/qcorotask.h>

// Positions begin (inclusive) to end (exclusive) of a list.
struct ChunkRange {
  int begin = 0;
  int end = 0;
  bool operator==(const ChunkRange&) const = default;
};

// Runs an asynchronous action over a list in slices of `chunkSize`, one
// slice after another, and hands each slice's range and result to a sink.
// The sink answers whether to go on: false stops before the next slice. An
// empty list runs nothing; an action's failure ends the run with it and no
// later slice runs.
template <typename T, typename R>
class ChunkProcessor {
 public:
  using Action = std::function<QCoro::Task<R>(QList<T>)>;
  using Sink = std::function<bool(ChunkRange, R)>;
  static constexpr int kDefaultChunkSize = 1000;

  explicit ChunkProcessor(Action action, int chunkSize = kDefaultChunkSize)
      : action_(std::move(action)), chunkSize_(chunkSize > 0 ? chunkSize : kDefaultChunkSize) {}

  int chunkSize() const { return chunkSize_; }

  // The processor may go before the run ends: the run keeps its own copy of
  // the action.
  QCoro::Task<> perform(QList<T> list, Sink sink) const {
    const Action action = action_;
    const int size = chunkSize_;
    for (qsizetype begin = 0; begin < list.size(); begin += size) {
      const qsizetype end = std::min<qsizetype>(begin + size, list.size());
      R result = co_await action(list.mid(begin, end - begin));
      if (!sink(ChunkRange{static_cast<int>(begin), static_cast<int>(end)}, std::move(result))) co_return;
    }
  }

 private:
  Action action_;
  int chunkSize_;
};
