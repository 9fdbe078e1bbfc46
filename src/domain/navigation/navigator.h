#pragma once

#include <QString>
#include <QVariant>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "domain/navigation/page_route_info.h"
#include "domain/navigation/route.h"

// How a screen or a state machine asks to go somewhere without knowing the
// router: the application shell implements it and hands it in. A page is
// named by its argument record (see route.h), so a wrong route or field is
// a compile error:
//   navigator.push(OrderTipsRouteArgs{.order = ..., .navigateTo = NavigateTo::tables});
//   navigator.push(LogsScreen{});
class Navigator {
 public:
  virtual ~Navigator() = default;

  // Opens `route` on top of the stack it goes onto; false when a guard
  // refused it. Throws RouteException when its page cannot be built.
  virtual QCoro::Task<bool> open(PageRouteInfo route) = 0;
  // The same in place of the top page of that stack.
  virtual QCoro::Task<bool> replace(PageRouteInfo route) = 0;
  // Replaces the whole stack with `routes`, bottom first.
  virtual QCoro::Task<bool> openStack(std::vector<PageRouteInfo> routes) = 0;
  // Closes the current screen; the one below it shows again.
  virtual void pop() = 0;
  // Pops until the route of class `name` is on top.
  virtual void popUntilRouteWithName(const QString& name) = 0;
  virtual void popUntilRoot() = 0;
  // Back to the tables (the first screen of a waiter's road).
  virtual QCoro::Task<> popToTableService() = 0;

  // The route class of the top page of the root stack.
  virtual QString currentName() const = 0;
  // Whether the page of route class `name` is shown: the top page or one
  // open inside it.
  virtual bool isActive(const QString& name) const = 0;
  // Whether the page of route class `name` has a screen built for it: the
  // drawers and menus offer no way to a page that would show only its path.
  virtual bool opensScreen(const QString& /*name*/) const { return true; }
  // Completes once no page of route class `name` is left on the stack.
  virtual QCoro::Task<> closed(QString name) = 0;

  // A page that closes itself with an answer for the page below: the
  // current page closes and `result` waits for whoever opened it with
  // openForResult.
  void popWithResult(QVariant result);
  // Opens `route` and completes once its page has gone, with the answer it
  // closed with; none when it was refused or closed without one. An answer
  // nobody waited for is not handed to a later opening.
  QCoro::Task<std::optional<QVariant>> openForResult(PageRouteInfo route);

  // The same without waiting: a navigation that fails goes to the error log.
  void push(PageRouteInfo route);
  void replaceAll(std::vector<PageRouteInfo> routes);
  template <RouteSpec Spec>
  void push(Spec spec) {
    push(PageRouteInfo(routeTo(std::move(spec))));
  }
  template <RouteSpec Spec>
  void replaceAll(Spec spec) {
    replaceAll(std::vector<PageRouteInfo>{routeTo(std::move(spec))});
  }

 private:
  // The answers of pages that closed with one, by route class.
  std::map<QString, QVariant> results_;
};
