#pragma once

#include <QString>

#include "core/json/json.h"

// The fixed component keys by which automated UI tests find controls.
namespace UiTestKeys {

// The whole key map; its one top-level entry "keys" holds the groups by screen.
const Json& keyMap();

// The key text at a dot-separated path ("keys.login.button"), or "undefined"
// when the path leaves the map or ends on a group.
QString getKey(const QString& path);

// The catalogue whose entry gets the custom-dish test key in the catalogue pickers.
QString testCatalog();

}  // namespace UiTestKeys
