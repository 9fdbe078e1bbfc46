#pragma once

#include <memory>

#include "app/registry/service_registry.h"
#include "app/router/shell_fakes.h"
#include "app/startup/local_servers.h"
#include "core/errors/exception_utils.h"
#include "support/temp_profile.h"

// A fresh device whose local servers, when started, take free ports on the
// loopback address (tests running side by side never meet on a port), and
// whose error log is kept in `log`.
class ServerProfile : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    ServiceRegistry::instance().resetForTests();
    LocalServers::configure({0, 0, QHostAddress::LocalHost, {}});
    ExceptionUtils::setSink(log);
  }
  void TearDown() override {
    LocalServers::stop();
    LocalServers::configure({});
    ExceptionUtils::setSink(nullptr);
    ServiceRegistry::instance().resetForTests();
    TempProfile::TearDown();
  }

  std::shared_ptr<RecordingLogSink> log = std::make_shared<RecordingLogSink>();
};
