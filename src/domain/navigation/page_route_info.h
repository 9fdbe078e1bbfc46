#pragma once

#include <QString>

#include <any>
#include <utility>
#include <vector>

#include "domain/navigation/route_record.h"

// A route object: the page to open (by its route class name), its argument
// record, the path parameters the record fills and, optionally, the child
// pages to open inside it. Callers build one of the route classes of
// app_routes.h and hand it to the router.
struct PageRouteInfo {
  QString name;
  std::any args;  // the argument record; empty when the route has none or was reached by path
  PathParams pathParams;
  std::vector<PageRouteInfo> children;

  PageRouteInfo() = default;
  explicit PageRouteInfo(QString pageName, std::vector<PageRouteInfo> initialChildren = {})
      : name(std::move(pageName)), children(std::move(initialChildren)) {}
  template <typename Args>
  PageRouteInfo(QString pageName, Args record, std::vector<PageRouteInfo> initialChildren)
      : name(std::move(pageName)), pathParams(pathParamsOf(record)), children(std::move(initialChildren)) {
    args = std::move(record);
  }

  // The record as `Args`, or null when the route carries none or another one.
  template <typename Args>
  const Args* argsAs() const {
    return std::any_cast<Args>(&args);
  }

 private:
  template <typename Args>
  static PathParams pathParamsOf(const Args& record) {
    if constexpr (RouteRecordType<Args>) {
      return RouteRecord::pathParams(record);
    } else {
      return {};
    }
  }
};
