#pragma once

#include <memory>

#include "data/models/api_request_log.h"
#include "hardware/terminal/instant_funding_offer.h"

class DioClient;

// What the providers of card terminals on the venue's network need: a plain
// HTTP client of their own (never the back office's, whose interceptors add
// the account and whose cancel would stop its calls) and the request log.
struct LanDeviceContext {
  std::shared_ptr<DioClient> http;
  ApiRequestLog log;
  // Follows a pin pad's batch close; absent: nothing is offered.
  InstantFundingOffer instantFunding;
};
