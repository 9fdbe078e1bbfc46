#pragma once

#include <QString>

#include "core/json/json_fwd.h"

// Request bodies that several back-office sources send alike.
namespace RequestBodies {

// "/get" of the newest shift (`d_changes`, by opening time) that matches `condition`.
Json newestShift(const QString& condition);

// "/getReport" of one query text.
Json reportQuery(const QString& query);

}  // namespace RequestBodies
