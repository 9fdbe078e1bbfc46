#pragma once

#include <nlohmann/json_fwd.hpp>

// The JSON type for headers that only name it; code that reads or builds
// values includes core/json/json.h.
using Json = nlohmann::ordered_json;
