#pragma once

#include <QString>

#include "core/json/json.h"
#include "data/models/c_base_config.h"

// Readers of stored settings values that the hardware handlers share.
namespace hardware_settings_json {

// A stored value that must be a JSON object; throws otherwise.
Json objectOf(const CBaseConfig& row);
// A text member; empty when it is missing or null.
QString memberText(const Json& object, const char* key);

}  // namespace hardware_settings_json
