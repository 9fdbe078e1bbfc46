#pragma once

#include <memory>

#include "data/models/api_request_log.h"
#include "hardware/terminal/terminal_source.h"

class BinaryMessenger;

// What the providers on a device's own vendor SDKs need: the channels to the
// SDK host, the request log and the device facts.
struct SdkChannelContext {
  std::shared_ptr<BinaryMessenger> messenger;
  ApiRequestLog log;
  TerminalDeviceFacts facts;
};
