/*
 * Copies the given log entries into a list model once, at construction, so entries logged later do
 * not appear, and leaves the page by popping the navigator.
 */
#include "display/settings/hardware/hardware_settings_logs_controller.h"

#include "domain/navigation/navigator.h"

HardwareSettingsLogsController::HardwareSettingsLogsController(const QStringList& logs, Navigator& navigator,
                                                               QObject* parent)
    : QObject(parent), navigator_(navigator) {
  std::vector<HardwareLogRow> rows;
  rows.reserve(logs.size());
  for (const QString& entry : logs) rows.push_back({entry});
  rows_.setRecords(std::move(rows));
}

void HardwareSettingsLogsController::back() {
  navigator_.pop();
}
