#pragma once

#include <QString>
#include <QVariantMap>

#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "domain/navigation/page_plan.h"
#include "domain/navigation/screen_routes.h"

class RouteGuard;

// One entry of the route table.
struct RouteEntry {
  QString path;
  QString name;
  PagePlan plan;
  std::vector<std::shared_ptr<RouteGuard>> guards;
  std::vector<RouteEntry> children;
  bool initial = false;     // the child that opens when the parent is opened alone
  bool customPage = false;  // shown with the router's custom page type
  QString screen;           // the QML file that shows the page; empty until one is built
  ControllerFactory controller;  // the screen's controller; none for a page without one

  RouteEntry showing(const char* url) && {
    screen = QString::fromLatin1(url);
    return std::move(*this);
  }
  RouteEntry guardedBy(std::vector<std::shared_ptr<RouteGuard>> list) && {
    guards = std::move(list);
    return std::move(*this);
  }
  RouteEntry withChildren(std::vector<RouteEntry> list) && {
    children = std::move(list);
    return std::move(*this);
  }
  RouteEntry asInitial() && {
    initial = true;
    return std::move(*this);
  }
  RouteEntry asCustomPage() && {
    customPage = true;
    return std::move(*this);
  }
};

// A row of the route table for the page of route class `R`.
namespace RoutePages {

inline RouteEntry entry(const char* path, const char* name, PagePlan plan) {
  RouteEntry entry;
  entry.path = QString::fromLatin1(path);
  entry.name = QString::fromLatin1(name);
  entry.plan = std::move(plan);
  return entry;
}

}  // namespace RoutePages

template <typename R>
requires std::is_void_v<typename R::Record> RouteEntry page(const char* path) {
  return RoutePages::entry(path, R::kName, RoutePages::none());
}

template <typename R>
requires RouteRecordType<typename R::Record> RouteEntry page(const char* path, RecordRule rule) {
  return RoutePages::entry(path, R::kName,
                           rule == RecordRule::required ? RoutePages::required<typename R::Record>()
                                                        : RoutePages::withFallback<typename R::Record>());
}
