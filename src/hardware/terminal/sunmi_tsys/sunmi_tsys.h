#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "data/models/api_request_log.h"

class MethodChannelSunmiTsys;

// Connects the Sunmi TSYS SDK, once at start-up and on a Sunmi device only;
// each attempt leaves one request-log row ("SunmiTsysTerminal").
class SunmiTsysUtils {
 public:
  SunmiTsysUtils(std::shared_ptr<MethodChannelSunmiTsys> channel, ApiRequestLog log, bool isSunmiDevice)
      : channel_(std::move(channel)), log_(std::move(log)), isSunmiDevice_(isSunmiDevice) {}

  QCoro::Task<> init();
  // The SDK's answer; a failure is logged and passed on.
  QCoro::Task<Json> connect();

 private:
  std::shared_ptr<MethodChannelSunmiTsys> channel_;
  ApiRequestLog log_;
  bool isSunmiDevice_;
};
