#pragma once

#include <QString>
#include <QtGlobal>

#include <any>
#include <vector>

#include "domain/navigation/page_route_info.h"

struct RouteEntry;

// One page on a router's stack, with the stack of its nested outlet.
struct RouteMatch {
  const RouteEntry* entry = nullptr;
  QString name;
  PageRouteInfo route;  // as it was opened, without its children
  std::any args;        // the record its screen receives (with the fallback applied)
  PathParams params;    // its own path parameters merged over its parents'
  QString segment;      // its path with the parameters filled in
  std::vector<RouteMatch> children;
  // Tells this opening of the page from any other, even of the same route
  // with the same record: the shell keeps a page's controller by it while
  // pages lie over it.
  quint64 serial = 0;

  // The argument record its screen receives, or null.
  template <typename Args>
  const Args* argsAs() const {
    return std::any_cast<Args>(&args);
  }
};
