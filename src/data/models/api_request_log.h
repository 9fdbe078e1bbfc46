#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "data/models/api_request.h"

// Writes one request-log row of a call to a payment device or a fiscal
// service. The shell hands in the log that masks secrets and never fails.
using ApiRequestLog = std::function<QCoro::Task<>(ApiRequest)>;
