#pragma once

#include "core/json/json.h"

// The "interface.kds" object a workplace without that row works with: the
// ageing colours and limits, the order kinds and printers followed, the two
// status switches, the SMS, the sound and the notifications. Stored values:
// the key names and their text forms are those the back office keeps.
Json kdsDefaultSettings();
