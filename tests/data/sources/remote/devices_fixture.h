#pragma once

#include <QStringList>

#include <memory>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "support/back_office_fixture.h"

// Keeps what reaches the error logger as "Class/method", with the options.
class DevicesRecordingSink : public ExceptionUtils::Sink {
 public:
  QStringList entries;
  QList<LogOptions> options;
  QStringList messages;
  QCoro::Task<> record(RuntimeException error, QString, LogOptions logOptions) override {
    entries << error.className() + QLatin1Char('/') + error.methodName();
    messages << error.message();
    options << logOptions;
    co_return;
  }
  void statusError(const QString&) override {}
};

// A signed-in terminal against the simulated back office, with the error
// logger recorded.
class DevicesBackOfficeTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    signInDirectly();
    ExceptionUtils::setSink(sink);
  }

  std::shared_ptr<DevicesRecordingSink> sink = std::make_shared<DevicesRecordingSink>();
};
