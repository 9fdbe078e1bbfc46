#pragma once

#include <QString>

#include <optional>

#include "display/partner_portal/partner_portal_hosting.h"

// The record id the section's route names under `key`, none when it names none.
inline std::optional<qint64> portalRouteId(const PathParams& params, const QString& key) {
  bool ok = false;
  const qint64 id = params.value(key).toLongLong(&ok);
  if (!ok) return std::nullopt;
  return id;
}
