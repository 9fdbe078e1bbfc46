#pragma once

#include <memory>

class LoggingSink;

// Puts the error log in place at start-up: BuildUtils, the crash-report
// client from its DSN setting, and the storing sink of ExceptionUtils.
namespace LoggingSetup {

std::shared_ptr<LoggingSink> install();
// The installed sink (null before install), for wiring its uploader and
// notice handlers once those services exist.
std::shared_ptr<LoggingSink> sink();

}  // namespace LoggingSetup
