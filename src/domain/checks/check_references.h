#pragma once

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"

#include <vector>

// Looks for modifiers in the local database that point to no item and logs
// how many there are; it never fails its caller.
class CheckReferences {
 public:
  // Runs read-only SQL on the local database.
  using LocalQuery = std::function<QCoro::Task<std::vector<Json>>(QString sql)>;

  explicit CheckReferences(LocalQuery query);

  QCoro::Task<> checkModifiers();

  // One row per live child modifier, of a live group linked to an item,
  // that is no group itself and has no linked item, by group name.
  static QString modifiersWithoutItemQuery();

 private:
  LocalQuery query_;
};
