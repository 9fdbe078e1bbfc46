#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "domain/settings/app_settings.h"

class QObject;

// The typed settings a provider loaded for the views below it, and the
// workplace they were loaded for (both ids empty for this device's own).
struct AppSettingsInView {
  std::shared_ptr<AppSettingsEntries> settings;
  QString salesPointId;
  QString workplaceId;
};

// The settings of the nearest provider above a view; none for a view outside
// any provider.
using AppSettingsInViewLookup = std::function<std::optional<AppSettingsInView>(const QObject* view)>;
