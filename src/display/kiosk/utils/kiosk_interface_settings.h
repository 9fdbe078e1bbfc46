#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"

class GetLocalSettings;

// The kiosk's options from this workplace's "interface.kiosk" row, a JSON
// object of texts, kept for the whole process. `init` touches only the
// options whose keys the row holds, so a key removed from the row keeps the
// value of the last load that had it.
class KioskInterfaceSettings {
 public:
  // Reads and applies the row; answers the decoded object (empty when the
  // row is missing). A value of the wrong kind throws after the keys before
  // it were applied.
  static QCoro::Task<Json> init(std::shared_ptr<GetLocalSettings> settings);

  // The root of the kiosk menu: "m" and a menu id, "c" and a catalog id, or
  // empty for the menus in force.
  static QString itemsGroup;
  // Sold-out items stay in the menu, marked, instead of being hidden.
  static bool alwaysShowStoplist;

  static void resetForTests();

 private:
  static void updateSettings(const Json& options);
};
