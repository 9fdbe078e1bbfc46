#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/async/callback_answer.h"

namespace {

using Answer = std::optional<QString>;
using Done = std::function<void(Answer)>;

// Runs `start` through callbackAnswer and waits for its end.
std::optional<Answer> awaited(std::function<void(Done)> start) {
  std::optional<std::optional<Answer>> got;
  [](std::function<void(Done)> begin, std::optional<std::optional<Answer>>& out) -> QCoro::Task<> {
    out = co_await callbackAnswer<Answer>(std::move(begin));
  }(std::move(start), got);
  if (!QTest::qWaitFor([&] { return got.has_value(); }, 2000)) ADD_FAILURE() << "the wait never ended";
  return got.value_or(std::nullopt);
}

// The answer comes at once, later, only its first time, or never because
// the operation let the callback go: the wait ends in each case, with none
// for the last.
TEST(CallbackAnswerTest, TheWaitEndsWithTheFirstAnswerOrNoneWhenTheCallbackIsDropped) {
  const std::optional<Answer> stored(std::in_place, std::nullopt);
  const std::optional<Answer> refused(std::in_place, QStringLiteral("Order is not updated!"));
  struct Case {
    const char* name;
    std::function<void(Done)> start;
    std::optional<Answer> expected;
  };
  const std::vector<Case> cases = {
      {"at once", [](Done done) { done(std::nullopt); }, stored},
      {"later",
       [](Done done) { QTimer::singleShot(10, [done] { done(QStringLiteral("Order is not updated!")); }); },
       refused},
      {"twice",
       [](Done done) {
         done(QStringLiteral("Order is not updated!"));
         done(std::nullopt);
       },
       refused},
      {"dropped", [](Done done) { QTimer::singleShot(10, [held = std::move(done)] {}); }, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(awaited(c.start), c.expected) << c.name;
}

}  // namespace
