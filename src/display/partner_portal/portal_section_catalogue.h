#pragma once

#include <QString>

#include <optional>

#include "display/partner_portal/partner_portal_hosting.h"

// What a portal section's list shows of its catalogue machine's state (a
// state with `kind` initial, loading, idle or error and optional `data`).
// The sections' controllers keep their own QML enum in this order.
enum class PortalCatalogueShows { Empty, Loading, List, Failed };

template <typename State>
PortalCatalogueShows portalCatalogueShows(const State& state) {
  using Kind = typename State::Kind;
  switch (state.kind) {
    case Kind::initial:
      return PortalCatalogueShows::Empty;
    case Kind::loading:
      return state.data ? PortalCatalogueShows::List : PortalCatalogueShows::Loading;
    case Kind::idle:
      return PortalCatalogueShows::List;
    case Kind::error:
      // A failed reload under a shown list changes nothing on screen.
      return state.data ? PortalCatalogueShows::List : PortalCatalogueShows::Failed;
  }
  return PortalCatalogueShows::Empty;
}

// The record id the section's route names under `key`, none when it names none.
inline std::optional<qint64> portalRouteId(const PathParams& params, const QString& key) {
  bool ok = false;
  const qint64 id = params.value(key).toLongLong(&ok);
  if (!ok) return std::nullopt;
  return id;
}
