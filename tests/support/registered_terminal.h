#pragma once

#include <QStringList>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "support/back_office_fixture.h"

// The demo terminal signed in to the simulated back office (sales point 1,
// workplace 1) with every service registered and its local schema created,
// as after a terminal sign-in.
class RegisteredTerminal : public BackOfficeFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// Keeps the text form of every report that reaches the error log.
class ReportRecorder : public ExceptionUtils::Sink {
 public:
  QCoro::Task<> record(RuntimeException error, QString, LogOptions) override {
    reports << error.toString();
    co_return;
  }
  void statusError(const QString& text) override { statuses << text; }

  QStringList reports;
  QStringList statuses;
};
