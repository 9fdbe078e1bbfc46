/*
 * Prepares the build data and the crash-report client, then registers a new LoggingSink with
 * ExceptionUtils and keeps it for sink() to hand out.
 */
#include "app/logging/logging_setup.h"

#include "app/logging/crash_report_client.h"
#include "app/logging/logging_sink.h"
#include "core/build/build_utils.h"
#include "core/errors/exception_utils.h"

namespace LoggingSetup {

namespace {
std::shared_ptr<LoggingSink>& slot() {
  static std::shared_ptr<LoggingSink> installed;
  return installed;
}
}  // namespace

std::shared_ptr<LoggingSink> install() {
  BuildUtils::init();
  CrashReportClient::instance().init(CrashReportClient::dsnFromSettings());
  auto created = std::make_shared<LoggingSink>();
  slot() = created;
  // Registered last, so the first error recorded finds the client configured.
  ExceptionUtils::setSink(created);
  return created;
}

std::shared_ptr<LoggingSink> sink() {
  return slot();
}

}  // namespace LoggingSetup
