#pragma once

#include <QString>

#include <optional>
#include <utility>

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

// What a section's list shows and whether its pull-to-refresh indicator
// spins, followed from the catalogue machine's states. Each call answers
// what changed, so the section's controller emits its own signals.
struct PortalCatalogueView {
  struct Changes {
    bool shown = false;
    bool refreshing = false;
  };

  PortalCatalogueShows shows = PortalCatalogueShows::Empty;
  QString error;
  bool refreshing = false;

  // The indicator stays until the machine leaves loading.
  template <typename State>
  Changes follow(const State& state) {
    Changes changes;
    const PortalCatalogueShows next = portalCatalogueShows(state);
    const QString nextError = next == PortalCatalogueShows::Failed ? state.errorText : QString();
    if (next != shows || nextError != error) {
      shows = next;
      error = nextError;
      changes.shown = true;
    }
    if (state.kind != State::Kind::loading && refreshing) {
      refreshing = false;
      changes.refreshing = true;
    }
    return changes;
  }
  // True when the indicator starts spinning.
  bool startRefresh() { return !std::exchange(refreshing, true); }
};

// The record id the section's route names under `key`, none when it names none.
inline std::optional<qint64> portalRouteId(const PathParams& params, const QString& key) {
  bool ok = false;
  const qint64 id = params.value(key).toLongLong(&ok);
  if (!ok) return std::nullopt;
  return id;
}
