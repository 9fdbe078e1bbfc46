#include <gtest/gtest.h>

#include <functional>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/errors/logged.h"
#include "core/status/status_notifier.h"
#include "core/storage/preference_store.h"
#include "support/temp_profile.h"

namespace {

class RecordingSink : public ExceptionUtils::Sink {
 public:
  QCoro::Task<> record(RuntimeException error, QString, LogOptions options) override {
    recorded << error.toString();
    lastOptions = options;
    co_return;
  }
  void statusError(const QString& text) override { notices << text; }
  QStringList recorded;
  QStringList notices;
  LogOptions lastOptions;
};

class ExceptionUtilsTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    PreferenceStore::instance().set("token", "tkn");
    ExceptionUtils::setSink(sink);
  }
  void TearDown() override {
    ExceptionUtils::setSink(nullptr);
    TempProfile::TearDown();
  }
  template <typename E>
  void logException(const E& e) {
    run(ExceptionUtils::logRuntime(std::make_exception_ptr(e), {}, "A", "b"));
  }
  std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
};

TEST(ExceptionTexts, FixedTextForms) {
  EXPECT_EQ(LocalException("disk full", "insert").toString(), "Local Exception: disk full. Query: insert");
  EXPECT_EQ(RemoteException("Connection error", "/get").toString(), "Remote Exception: Connection error. HTTP: /get");
  EXPECT_EQ(RuntimeException("boom", "A", "b").toString(), "Runtime Exception: boom. Class name: A. Method name: b");
  EXPECT_STREQ(RuntimeException("boom", "A", "b").what(), "Runtime Exception: boom. Class name: A. Method name: b");
}

TEST_F(ExceptionUtilsTest, FiltersWhatOtherLayersReportAndNoise) {
  logException(LocalException("x", "rawQuery"));
  logException(RemoteException("x", "/get"));
  logException(RequestCancelledException("/get"));
  logException(std::runtime_error("Unable to load asset: fonts/x.ttf"));
  EXPECT_TRUE(sink->recorded.isEmpty());
  EXPECT_TRUE(sink->notices.isEmpty());

}

// Whatever form the error takes, a text naming the WebSocket turns the
// connection indicator to its error kind and nothing is stored or posted.
TEST_F(ExceptionUtilsTest, AWebSocketErrorSetsTheConnectionIndicatorOnly) {
  const std::function<void()> reports[] = {
      [this] { logException(std::runtime_error("WebSocketChannelException: closed")); },
      [] { run(ExceptionUtils::logRuntime(QStringLiteral("WebSocket closed"), {}, "A", "b")); },
      [this] { logException(QStringLiteral("WebSocket handshake failed")); },
  };
  for (const auto& report : reports) {
    StatusNotifier::instance().resetForTests();
    report();
    EXPECT_TRUE(StatusNotifier::instance().isError());
    EXPECT_EQ(StatusNotifier::instance().value().message, "Error");
  }
  EXPECT_TRUE(sink->recorded.isEmpty());
  EXPECT_TRUE(sink->notices.isEmpty());
  StatusNotifier::instance().resetForTests();
}

TEST_F(ExceptionUtilsTest, TextRulesApplyOnlyToPlainTextErrors) {
  const char* dropped[] = {"GET /get took more than 5 seconds", "DioException [bad response]",
                           "SocketException: refused"};
  for (const char* text : dropped) run(ExceptionUtils::logRuntime(QString::fromLatin1(text), {}, "A", "b"));
  EXPECT_TRUE(sink->recorded.isEmpty());

  logException(std::runtime_error("query took more than 5 seconds"));
  run(ExceptionUtils::logRuntime(QStringLiteral("boom"), {}, "A", "b"));
  EXPECT_EQ(sink->recorded, (QStringList{"Runtime Exception: query took more than 5 seconds. Class name: A. Method name: b",
                                         "Runtime Exception: boom. Class name: A. Method name: b"}));
}

TEST_F(ExceptionUtilsTest, WithoutATokenTheReportIsKeptButNotShown) {
  logException(std::runtime_error("boom"));
  EXPECT_FALSE(sink->lastOptions.disableDialog);
  PreferenceStore::instance().remove("token");
  logException(std::runtime_error("boom"));
  EXPECT_EQ(sink->recorded.size(), 2);
  EXPECT_FALSE(sink->lastOptions.disableZLog);
  EXPECT_FALSE(sink->lastOptions.disableSentry);
  EXPECT_TRUE(sink->lastOptions.disableDialog);
}

class ThrowingSink : public ExceptionUtils::Sink {
 public:
  QCoro::Task<> record(RuntimeException, QString, LogOptions) override {
    throw std::runtime_error("disk I/O error");
    co_return;
  }
  void statusError(const QString&) override {}
};

TEST_F(ExceptionUtilsTest, TheLoggerNeverThrowsToItsCaller) {
  ExceptionUtils::setSink(std::make_shared<ThrowingSink>());
  EXPECT_NO_THROW(logException(std::runtime_error("boom")));
}


QCoro::Task<int> answer(bool fail) {
  if (fail) throw std::runtime_error("boom");
  co_return 7;
}

TEST_F(ExceptionUtilsTest, LoggedAnswersTheWorkOrTheFallbackAfterLoggingItsFailure) {
  EXPECT_EQ(run(logged("A", "b", -1, [] { return answer(false); })), 7);
  EXPECT_TRUE(sink->recorded.isEmpty());
  EXPECT_EQ(run(logged("A", "b", -1, [] { return answer(true); })), -1);
  EXPECT_EQ(sink->recorded, QStringList{"Runtime Exception: boom. Class name: A. Method name: b"});

  int ran = 0;
  run(logged("C", "d", [&]() -> QCoro::Task<> {
    ++ran;
    co_await answer(true);
  }));
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(sink->recorded.last(), "Runtime Exception: boom. Class name: C. Method name: d");
}

TEST_F(ExceptionUtilsTest, LoggedRethrowLogsOnceAndThrowsTheSameError) {
  EXPECT_EQ(run(loggedRethrow("A", "b", [] { return answer(false); })), 7);
  EXPECT_THROW(run(loggedRethrow("A", "b", [] { return answer(true); })), std::runtime_error);
  EXPECT_EQ(sink->recorded.size(), 1);
  // What its own layer reports is thrown on without a log row, as logRuntime filters it.
  EXPECT_THROW(run(loggedRethrow("A", "b", []() -> QCoro::Task<> {
                 throw LocalException("x", "rawQuery");
                 co_return;
               })),
               LocalException);
  EXPECT_EQ(sink->recorded.size(), 1);
}

}  // namespace
