#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "domain/navigation/page_route_info.h"
#include "app/router/route_entry.h"
#include "app/router/route_match.h"
#include "app/router/velmar_layout.h"
#include "core/async/async_mutex.h"
#include "domain/navigation/screen_routes.h"
#include "domain/navigation/navigator.h"

// The application's one root router: the route table, the stack of pages
// (each page with the stack of its nested outlet) and the navigations, each
// decided by the guards of its entries before it completes. Navigations run
// one at a time; a guard waiting for a dialog holds the ones after it.
//
// A navigation that a guard refuses answers false and leaves the stack as it
// was; one whose page cannot be built (missing or wrong arguments, unknown
// page) throws RouteException and leaves the stack as it was too.
class AppRouter : public QObject, public ScreenRoutes {
  Q_OBJECT
  Q_PROPERTY(QString currentPath READ currentPath NOTIFY changed)
  Q_PROPERTY(QString currentName READ currentName NOTIFY changed)
  Q_PROPERTY(QStringList stackNames READ stackNames NOTIFY changed)
  Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
  // The QML file of the top page of the root stack (empty while it has none)
  // and its argument record as a map of field names to values.
  Q_PROPERTY(QString currentScreen READ currentScreen NOTIFY changed)
  Q_PROPERTY(QVariantMap currentArguments READ currentArguments NOTIFY changed)

 public:
  using LayoutGetter = std::function<VelmarLayout()>;

  explicit AppRouter(LayoutGetter layout, QObject* parent = nullptr);
  ~AppRouter() override;

  // The route table: top-level entries in their fixed order.
  const std::vector<RouteEntry>& routes() const { return routes_; }
  VelmarLayout layout() const { return layout_(); }

  QCoro::Task<bool> push(PageRouteInfo route);
  // Opens the page of a path such as "/tax-and-fees/change/5" (no records:
  // the pages build their fallbacks from the path).
  QCoro::Task<bool> pushPath(QString path);
  // Replaces the top page of the stack the route goes onto.
  QCoro::Task<bool> replace(PageRouteInfo route);
  // Replaces the whole stack.
  QCoro::Task<bool> replaceAll(std::vector<PageRouteInfo> routes);
  // Replaces the top page of the stack the route goes onto when it has the
  // same name, else pushes it.
  QCoro::Task<bool> pushOrReplaceIfTop(PageRouteInfo route);
  // Asks the layout-dependent guards again about the open nested stacks.
  QCoro::Task<> reevaluateGuards();

  // Pops the top page of the root stack (never the last one).
  bool pop();
  // The back button: pops the innermost open stack that holds more than one
  // page, else its parent's.
  bool back();
  // Whether back() has a page to pop.
  bool canGoBack() const;
  void popUntilRouteWithName(const QString& name);
  void popUntilRoot();
  // Pops the root stack down to its first `depth` pages (never below one),
  // in one change.
  void popToDepth(int depth);

  const std::vector<RouteMatch>& stack() const { return stack_; }
  QStringList stackNames() const;
  // The open pages from the top root page down its nested outlets.
  std::vector<const RouteMatch*> activeChain() const;
  QString currentPath() const;
  // The top page of the root stack.
  QString currentName() const;
  QString currentScreen() const;
  QVariantMap currentArguments() const;
  // A feature's screen row, after the table's own rows; a second row of the
  // same route or path is a programming error (std::logic_error).
  void add(ScreenRoute route) override;
  void attach(ScreenRoute route) override;
  // Adds a shell guard to a top-level row a feature added (the order page's
  // busy-order check); a route that is not in the table is a programming
  // error (std::logic_error).
  void guardRoute(const QString& name, std::shared_ptr<RouteGuard> guard);
  // The controller of the top page of the root stack, made by its row's
  // factory from the page's record; null for a page without one.
  std::unique_ptr<QObject> currentController() const;
  // The opening of the top page of the root stack (see RouteMatch::serial),
  // and whether the root stack still holds the page of that opening.
  quint64 currentSerial() const;
  bool rootStackHolds(quint64 serial) const;
  // How screens ask this router to navigate without including it.
  Navigator& navigator();
  // The innermost open page.
  const RouteMatch* current() const;
  bool isRouteActive(const QString& name) const;
  bool stackContains(const QString& name) const;
  // Whether a page of route class `name` shows a screen: the top root page
  // it opens under has a screen row. False for a route not in the table.
  bool hasScreen(const QString& name) const;
  // The path parameters of the open pages merged in order.
  PathParams routerFullParams() const;

  // For QML: navigations whose errors go to the error log.
  Q_INVOKABLE void navigateToPath(const QString& path);
  Q_INVOKABLE void goBack();

 signals:
  void changed();

 private:
  using Stack = std::vector<RouteMatch>;

  static quint64 nextSerial();
  std::vector<RouteEntry> buildRoutes();
  std::vector<const RouteEntry*> chainTo(const QString& name) const;
  // The stack that the last entry of `chain` goes onto, the parameters of
  // its parent and how deep the open pages follow `chain`.
  struct Target {
    Stack* stack = nullptr;
    PathParams params;
    int depth = 0;
    const std::vector<RouteEntry>* siblings = nullptr;
  };
  Target target(const std::vector<const RouteEntry*>& chain);
  Stack* stackAt(const std::vector<const RouteEntry*>& chain, int depth);
  static PageRouteInfo wrap(PageRouteInfo route, const std::vector<const RouteEntry*>& chain, int depth);
  static PageRouteInfo reopen(const RouteMatch& match);

  QCoro::Task<bool> place(PageRouteInfo route, Stack& draft, PathParams inherited,
                          const std::vector<RouteEntry>& siblings);
  QCoro::Task<bool> placeEntry(const RouteEntry& entry, PageRouteInfo route, Stack& draft,
                               PathParams inherited, const std::vector<RouteEntry>& siblings);
  QCoro::Task<bool> pushLocked(PageRouteInfo route, bool replaceTop);
  QCoro::Task<> reevaluate(std::vector<const RouteEntry*> chain);
  std::optional<PageRouteInfo> parsePath(const QString& path) const;

  LayoutGetter layout_;
  std::vector<RouteEntry> routes_;
  Stack stack_;
  AsyncMutex navigation_;
  std::unique_ptr<Navigator> navigator_;
};

// The router of the root view, for code without a view; null before it exists.
AppRouter* appRouter();
void setAppRouter(AppRouter* router);
