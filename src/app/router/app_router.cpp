/*
 * Keeps the open pages as a stack of matches, each with a stack of child pages inside it, and
 * changes that tree on navigation. A push finds the row's chain in the route table, looks for the
 * deepest stack on that chain that is already open, wraps the route in the parents still missing
 * and lets place and placeEntry run the guards and build into a draft. The draft replaces the live
 * stack only at the end, followed by changed(). Navigations that wait on guards take turns through
 * one lock; the pops act at once and do not take it. Matches point into the route table, so
 * growing the table means binding them again.
 */
#include "app/router/app_router.h"

#include <QUrl>

#include <algorithm>
#include <exception>
#include <functional>

#include "app/router/app_router_rights_guard.h"
#include "app/router/app_routes.h"
#include "domain/navigation/route_guard.h"
#include "app/router/router_navigator.h"
#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "domain/navigation/route_exception.h"

namespace {

// Returns a reference to the pointer so that the setter and the destructor can write it. The
// router is not owned here, and the pointer is null until one is set.
AppRouter*& globalRouter() {
  static AppRouter* router = nullptr;
  return router;
}

// One level only, bottom page first; pages nested in the matches are left out.
QStringList namesOf(const std::vector<RouteMatch>& stack) {
  QStringList names;
  for (const RouteMatch& match : stack) names << match.name;
  return names;
}

// The child that opens when its parent is opened without naming one.
const RouteEntry* initialChild(const RouteEntry& entry) {
  // A row marked initial wins over an empty path, wherever the two stand in the list.
  for (const RouteEntry& child : entry.children) {
    if (child.initial) return &child;
  }
  for (const RouteEntry& child : entry.children) {
    if (child.path.isEmpty()) return &child;
  }
  return nullptr;
}

// Turns "change/:id" with id 7 into "change/7". A parameter without a value keeps its placeholder,
// and the empty part before a leading slash survives the split, so the slash does too.
QString fillSegment(const QString& path, const PathParams& params) {
  QStringList parts = path.split(QLatin1Char('/'));
  for (QString& part : parts) {
    if (part.startsWith(QLatin1Char(':'))) part = params.value(part.mid(1), part);
  }
  return parts.join(QLatin1Char('/'));
}

// Looks at this level alone; reevaluate asks again for each deeper one.
bool hasLayoutGuards(const std::vector<RouteEntry>& entries) {
  for (const RouteEntry& entry : entries) {
    for (const auto& guard : entry.guards) {
      if (guard->dependsOnLayout()) return true;
    }
  }
  return false;
}

// Searches covered pages and their children too, not just the visible ones.
bool containsName(const std::vector<RouteMatch>& stack, const QString& name) {
  for (const RouteMatch& match : stack) {
    if (match.name == name || containsName(match.children, name)) return true;
  }
  return false;
}

// Being noreturn, it may end a coroutine such as place without a co_return after it.
[[noreturn]] void noRoute(const QString& what) {
  throw RouteException(RouteException::Kind::noRouteMatch, QStringLiteral("No route matches ") + what);
}

// A route built from a path, with the score by which rival matches are compared.
struct PathMatch {
  PageRouteInfo route;
  int parameters = 0;  // segments taken by parameters
};

// Of the entries that take the whole path, the one that takes fewest
// segments as parameters (so "access_types" is the section, not a partner
// id); the first of equals.
std::optional<PathMatch> matchSegments(const std::vector<RouteEntry>& entries, const QStringList& segments,
                                       bool topLevel) {
  std::optional<PathMatch> best;
  for (const RouteEntry& entry : entries) {
    QString pattern = entry.path;
    if (topLevel && pattern.startsWith(QLatin1Char('/'))) pattern.remove(0, 1);
    // An empty path gives no parts, so such a row takes no segment and hands them all to its
    // children.
    const QStringList parts = pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Also keeps segments[i] below within range.
    if (parts.size() > segments.size()) continue;
    PathMatch candidate{PageRouteInfo(entry.name), 0};
    bool matches = true;
    for (qsizetype i = 0; i < parts.size() && matches; ++i) {
      if (parts[i].startsWith(QLatin1Char(':'))) {
        candidate.route.pathParams.insert(parts[i].mid(1), segments[i]);
        ++candidate.parameters;
      } else {
        matches = parts[i] == segments[i];
      }
    }
    if (!matches) continue;
    const QStringList rest = segments.mid(parts.size());
    // With nothing left the match ends at this row without a child, and placeEntry picks the
    // default one later.
    if (!rest.isEmpty()) {
      std::optional<PathMatch> child = matchSegments(entry.children, rest, false);
      // Segments that no child can take rule out the whole row, even though its own part matched.
      if (!child) continue;
      candidate.parameters += child->parameters;
      candidate.route.children.push_back(std::move(child->route));
    }
    // For "/partner-portal/employees/invite", ":employeeId" scores 1 and "invite" scores 0, so the
    // later row wins.
    if (!best || candidate.parameters < best->parameters) best = std::move(candidate);
  }
  return best;
}

}  // namespace

AppRouter* appRouter() {
  return globalRouter();
}

void setAppRouter(AppRouter* router) {
  globalRouter() = router;
}

// Members are initialised in the order of their declaration, so layout_ has to be declared before
// routes_: buildRoutes reads it.
AppRouter::AppRouter(LayoutGetter layout, QObject* parent)
    : QObject(parent),
      layout_(std::move(layout)),
      routes_(buildRoutes()),
      navigator_(std::make_unique<RouterNavigator>(*this)) {
  // The stack begins with the terminal sign-in, whose feature adds its row
  // (registerScreens); until it does, a row without a screen stands in.
  static const RouteEntry signIn = RoutePages::entry("/", "AuthRoute", RoutePages::none());
  RouteMatch first;
  first.entry = &signIn;
  first.name = first.entry->name;
  first.route = AuthRoute();
  first.segment = first.entry->path;
  first.serial = nextSerial();
  stack_.push_back(std::move(first));
}

// Clears the global pointer only if it still names this router, so a newer one that was set
// meanwhile stays.
AppRouter::~AppRouter() {
  if (globalRouter() == this) globalRouter() = nullptr;
}

// Returns the rows from the top level down to the named one, or nothing for an unknown name. The
// pointers lead into routes_ and hold until add changes it.
std::vector<const RouteEntry*> AppRouter::chainTo(const QString& name) const {
  std::vector<const RouteEntry*> chain;
  std::function<bool(const std::vector<RouteEntry>&)> find = [&](const std::vector<RouteEntry>& entries) {
    for (const RouteEntry& entry : entries) {
      chain.push_back(&entry);
      if (entry.name == name || find(entry.children)) return true;
      // Reached only when neither the row nor anything below it matched, so the chain holds just
      // the current way down.
      chain.pop_back();
    }
    return false;
  };
  find(routes_);
  return chain;
}

// Walks down while the top page of each level is the next row of the chain. It stops before the
// last row, so a page already open gets a second copy beside it, not inside it. With a chain of
// two and the parent on top, depth is 1 and the stack is the parent's children; otherwise depth is
// 0 and the stack is the root. The pointers do not outlast a change of the stacks.
AppRouter::Target AppRouter::target(const std::vector<const RouteEntry*>& chain) {
  Target t{&stack_, {}, 0, &routes_};
  while (t.depth + 1 < static_cast<int>(chain.size())) {
    RouteMatch* top = t.stack->empty() ? nullptr : &t.stack->back();
    if (!top || top->entry != chain[t.depth]) break;
    t.params = top->params;
    t.siblings = &chain[t.depth]->children;
    t.stack = &top->children;
    ++t.depth;
  }
  return t;
}

// Finds the stack again after a wait, and gives null when the parents on the way are no longer the
// top pages.
AppRouter::Stack* AppRouter::stackAt(const std::vector<const RouteEntry*>& chain, int depth) {
  Stack* stack = &stack_;
  for (int i = 0; i < depth; ++i) {
    if (stack->empty() || stack->back().entry != chain[i]) return nullptr;
    stack = &stack->back().children;
  }
  return stack;
}

// Works outwards from the direct parent. For a chain A, B, C and depth 0, C goes into B and B into
// A; for depth 2, C comes back unwrapped.
PageRouteInfo AppRouter::wrap(PageRouteInfo route, const std::vector<const RouteEntry*>& chain, int depth) {
  for (int i = static_cast<int>(chain.size()) - 2; i >= depth; --i) {
    std::vector<PageRouteInfo> children;
    children.push_back(std::move(route));
    route = PageRouteInfo(chain[i]->name, std::move(children));
  }
  return route;
}

// Uses the children open now instead of those first asked for, so that a replay brings back what
// the user sees.
PageRouteInfo AppRouter::reopen(const RouteMatch& match) {
  PageRouteInfo route = match.route;
  route.children.clear();
  for (const RouteMatch& child : match.children) route.children.push_back(reopen(child));
  return route;
}

// Searches the given siblings alone. A page that a guard wants opened first must therefore be a
// row of the same level, or this throws.
QCoro::Task<bool> AppRouter::place(PageRouteInfo route, Stack& draft, PathParams inherited,
                                   const std::vector<RouteEntry>& siblings) {
  for (const RouteEntry& entry : siblings) {
    if (entry.name == route.name) {
      co_return co_await placeEntry(entry, std::move(route), draft, std::move(inherited), siblings);
    }
  }
  noRoute(route.name);
}

QCoro::Task<bool> AppRouter::placeEntry(const RouteEntry& entry, PageRouteInfo route, Stack& draft,
                                        PathParams inherited, const std::vector<RouteEntry>& siblings) {
  // The path is that of the live stack, while the names are those of the draft being built.
  NavigationRequest request{route, namesOf(draft), currentPath()};
  for (const auto& guard : entry.guards) {
    GuardResult result = co_await guard->onNavigation(request);
    for (PageRouteInfo& first : result.pushFirst)
      co_await place(std::move(first), draft, inherited, siblings);
    if (!result.proceed) co_return false;
    // The pages just opened by this guard are in the draft now, and the next guard has to see
    // them.
    request.stack = namesOf(draft);
  }
  RouteMatch match;
  match.serial = nextSerial();
  match.entry = &entry;
  match.name = entry.name;
  // Parent parameters come first, so the page's own value replaces one of the same name.
  match.params = inherited;
  for (auto it = route.pathParams.begin(); it != route.pathParams.end(); ++it)
    match.params.insert(it.key(), it.value());
  // The stored route describes this page alone; its children live on as matches, from which reopen
  // reads them.
  std::vector<PageRouteInfo> children = std::move(route.children);
  route.children.clear();
  match.route = std::move(route);
  match.args = entry.plan.build(RouteData{match.route, match.params});
  match.segment = fillSegment(entry.path, match.params);
  // The navigation succeeds when every page it asked for opens; a default
  // child that a guard replaces does not count.
  bool opened = true;
  if (!entry.children.empty()) {
    // Noted before the default child is added, since afterwards the two cases look the same.
    const bool requested = !children.empty();
    if (!requested) {
      if (const RouteEntry* first = initialChild(entry)) children.push_back(PageRouteInfo(first->name));
    }
    for (PageRouteInfo& child : children) {
      const bool childOpened = co_await place(std::move(child), match.children, match.params, entry.children);
      // A refused child that was asked for makes the result false; a refused default child leaves
      // it true.
      opened = opened && (childOpened || !requested);
    }
  }
  // Comes last, so pages opened by a guard lie below this one and an exception from a child leaves
  // no half-built page in the draft.
  draft.push_back(std::move(match));
  co_return opened;
}

// The caller must hold the navigation lock. An unknown name throws before anything changes.
QCoro::Task<bool> AppRouter::pushLocked(PageRouteInfo route, bool replaceTop) {
  const std::vector<const RouteEntry*> chain = chainTo(route.name);
  if (chain.empty()) noRoute(route.name);
  Target t = target(chain);
  const int depth = t.depth;
  // A copy, so the live stack stays as it is while guards are awaited, and also when one throws.
  Stack draft = *t.stack;
  // Drops the top only if the new page lands on the same level. If parents have to be opened
  // first, the page on top belongs to another section and stays.
  if (replaceTop && depth + 1 == static_cast<int>(chain.size()) && !draft.empty()) draft.pop_back();
  const std::vector<RouteEntry>& siblings = *t.siblings;
  const bool opened = co_await place(wrap(std::move(route), chain, depth), draft, t.params, siblings);
  // Pages a guard opened first stay open even when it refused the target.
  if (Stack* live = stackAt(chain, depth)) {
    *live = std::move(draft);
    emit changed();
  }
  co_return opened;
}

// The named lock lives until the inner navigation is finished, so the next one starts from its
// result.
QCoro::Task<bool> AppRouter::push(PageRouteInfo route) {
  auto lock = co_await navigation_.lock();
  co_return co_await pushLocked(std::move(route), false);
}

QCoro::Task<bool> AppRouter::replace(PageRouteInfo route) {
  auto lock = co_await navigation_.lock();
  co_return co_await pushLocked(std::move(route), true);
}

QCoro::Task<bool> AppRouter::pushOrReplaceIfTop(PageRouteInfo route) {
  auto lock = co_await navigation_.lock();
  const std::vector<const RouteEntry*> chain = chainTo(route.name);
  if (chain.empty()) noRoute(route.name);
  const Target t = target(chain);
  // Decided under the lock, after earlier navigations have settled. Only names are compared, so
  // the same page with another id is replaced as well.
  const bool sameOnTop = t.depth + 1 == static_cast<int>(chain.size()) && !t.stack->empty() &&
                         t.stack->back().name == route.name;
  co_return co_await pushLocked(std::move(route), sameOnTop);
}

// Builds from an empty draft, so guards see the names of the new pages only, and an unknown name
// throws with the old stack still in place.
QCoro::Task<bool> AppRouter::replaceAll(std::vector<PageRouteInfo> routes) {
  auto lock = co_await navigation_.lock();
  Stack draft;
  bool opened = true;
  for (PageRouteInfo& route : routes) {
    const std::vector<const RouteEntry*> chain = chainTo(route.name);
    if (chain.empty()) noRoute(route.name);
    // The call stands left of the && so that later pages are still placed after one was refused.
    opened = co_await place(wrap(std::move(route), chain, 0), draft, PathParams(), routes_) && opened;
  }
  // An empty list, or one refused entirely, keeps the old stack, so the root never runs empty.
  if (draft.empty()) co_return false;
  stack_ = std::move(draft);
  emit changed();
  co_return opened;
}

std::optional<PageRouteInfo> AppRouter::parsePath(const QString& path) const {
  const QString withoutQuery = path.section(QLatin1Char('?'), 0, 0);
  QStringList segments = withoutQuery.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  // Decoded after the split, so "a%2Fb" stays one segment and becomes "a/b".
  for (QString& segment : segments) segment = QUrl::fromPercentEncoding(segment.toUtf8());
  std::optional<PathMatch> match = matchSegments(routes_, segments, true);
  if (!match) return std::nullopt;
  return std::move(match->route);
}

QCoro::Task<bool> AppRouter::pushPath(QString path) {
  std::optional<PageRouteInfo> route = parsePath(path);
  if (!route) noRoute(QStringLiteral("the path ") + path);
  co_return co_await push(std::move(*route));
}

QCoro::Task<> AppRouter::reevaluateGuards() {
  auto lock = co_await navigation_.lock();
  std::vector<const RouteEntry*> chain;
  for (const RouteMatch* match : activeChain()) chain.push_back(match->entry);
  co_await reevaluate(std::move(chain));
}

// Replays the open pages below the root through their guards, level by level from the outside in.
// Replayed pages are new matches with new serials and newly built arguments. The root stack itself
// is not replayed.
QCoro::Task<> AppRouter::reevaluate(std::vector<const RouteEntry*> chain) {
  for (int depth = 1; depth <= static_cast<int>(chain.size()); ++depth) {
    const RouteEntry* parent = chain[depth - 1];
    Stack* parentStack = stackAt(chain, depth - 1);
    Stack* live = stackAt(chain, depth);
    if (!parentStack || !live || live->empty() || !hasLayoutGuards(parent->children)) continue;
    // Copied out along with the parameters, since the live stack may change during the waits
    // below.
    std::vector<PageRouteInfo> pages;
    for (const RouteMatch& match : *live) pages.push_back(reopen(match));
    const PathParams params = parentStack->back().params;
    Stack draft;
    std::exception_ptr error;
    try {
      for (PageRouteInfo& page : pages) co_await place(std::move(page), draft, params, parent->children);
    } catch (...) {
      // Carried out of the handler because co_await is not allowed inside a catch block.
      error = std::current_exception();
    }
    if (error) {
      co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("AppRouter"),
                                          QStringLiteral("reevaluateGuards"));
      // The level that failed keeps its old pages, and deeper ones are not tried.
      co_return;
    }
    if (Stack* fresh = stackAt(chain, depth)) {
      *fresh = std::move(draft);
      emit changed();
    }
    // The pages below may have changed with this stack.
    chain.clear();
    // The loop condition reads the new length, so the walk follows the replaced pages and ends
    // early if they are fewer.
    for (const RouteMatch* match : activeChain()) chain.push_back(match->entry);
  }
}

// Removes the top page of the root stack with everything nested in it; the last page stays.
bool AppRouter::pop() {
  if (stack_.size() <= 1) return false;
  stack_.pop_back();
  emit changed();
  return true;
}

bool AppRouter::back() {
  std::vector<Stack*> stacks{&stack_};
  while (!stacks.back()->empty() && !stacks.back()->back().children.empty()) {
    stacks.push_back(&stacks.back()->back().children);
  }
  // Innermost first. With root [A, W] and [list, edit] inside W, the first call removes edit, the
  // second W, and the third returns false.
  for (auto it = stacks.rbegin(); it != stacks.rend(); ++it) {
    if ((*it)->size() > 1) {
      (*it)->pop_back();
      emit changed();
      return true;
    }
  }
  return false;
}

// Must follow the same rule as back: some stack on the active way holds more than one page.
bool AppRouter::canGoBack() const {
  for (const Stack* stack = &stack_; !stack->empty(); stack = &stack->back().children) {
    if (stack->size() > 1) return true;
  }
  return false;
}

// Without a page of that name only the bottom one is left. changed() is sent once, however many
// pages go.
void AppRouter::popUntilRouteWithName(const QString& name) {
  const size_t before = stack_.size();
  while (stack_.size() > 1 && stack_.back().name != name) stack_.pop_back();
  if (stack_.size() != before) emit changed();
}

void AppRouter::popUntilRoot() {
  if (stack_.size() <= 1) return;
  stack_.resize(1);
  emit changed();
}

void AppRouter::popToDepth(int depth) {
  // Zero or a negative depth counts as 1, so the bottom page stays.
  const size_t keep = static_cast<size_t>(std::max(depth, 1));
  if (stack_.size() <= keep) return;
  stack_.resize(keep);
  emit changed();
}

QStringList AppRouter::stackNames() const {
  return namesOf(stack_);
}

// From the root's top page to the innermost one. The pointers lead into the live stacks, so don't
// keep them across a change or a wait.
std::vector<const RouteMatch*> AppRouter::activeChain() const {
  std::vector<const RouteMatch*> chain;
  const Stack* stack = &stack_;
  while (!stack->empty()) {
    chain.push_back(&stack->back());
    stack = &stack->back().children;
  }
  return chain;
}

QString AppRouter::currentPath() const {
  QString path;
  for (const RouteMatch* match : activeChain()) {
    if (path.isEmpty()) {
      path = match->segment;
    } else if (!match->segment.isEmpty()) {
      // Joins "/tax-and-fees" and "change/7" with one slash, and adds none after a segment that
      // ends in one.
      if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
      path += match->segment;
    }
  }
  return path;
}

QString AppRouter::currentName() const {
  return stack_.empty() ? QString() : stack_.back().name;
}

QString AppRouter::currentScreen() const {
  return stack_.empty() ? QString() : stack_.back().entry->screen;
}

QVariantMap AppRouter::currentArguments() const {
  if (stack_.empty()) return {};
  const RouteMatch& top = stack_.back();
  return top.entry->plan.toMap ? top.entry->plan.toMap(top.args) : QVariantMap();
}

// Checks for duplicates among the top-level rows before it changes anything, so a throw leaves the
// table as it was.
void AppRouter::add(ScreenRoute route) {
  for (const RouteEntry& entry : routes_) {
    if (entry.name == route.name || entry.path == route.path) {
      throw std::logic_error("the route " + route.name.toStdString() + " is in the route table twice");
    }
  }
  RouteEntry entry = RoutePages::entry("", "", std::move(route.plan));
  entry.path = std::move(route.path);
  entry.name = std::move(route.name);
  entry.screen = std::move(route.screen);
  entry.controller = std::move(route.controller);
  if (!route.rights.empty())
    entry.guards.push_back(std::make_shared<AppRouterRightsGuard>(std::move(route.rights)));
  for (std::shared_ptr<RouteGuard>& guard : route.guards) entry.guards.push_back(std::move(guard));
  routes_.push_back(std::move(entry));
  // The table may have moved: the open pages find their rows again.
  std::function<void(Stack&)> rebind = [&](Stack& stack) {
    for (RouteMatch& match : stack) {
      const std::vector<const RouteEntry*> chain = chainTo(match.name);
      if (!chain.empty()) match.entry = chain.back();
      rebind(match.children);
    }
  };
  rebind(stack_);
}

// Gives a top-level row of the table its screen, once: a row that already has a controller throws.
// The new guards run after the table's own, and the row keeps its own plan. No row moves, so open
// pages need no rebinding.
void AppRouter::attach(ScreenRoute route) {
  for (RouteEntry& entry : routes_) {
    if (entry.name != route.name) continue;
    if (entry.path != route.path || entry.controller) {
      throw std::logic_error("the route " + route.name.toStdString() + " cannot take a screen of another path");
    }
    entry.screen = std::move(route.screen);
    entry.controller = std::move(route.controller);
    if (!route.rights.empty())
      entry.guards.push_back(std::make_shared<AppRouterRightsGuard>(std::move(route.rights)));
    for (std::shared_ptr<RouteGuard>& guard : route.guards) entry.guards.push_back(std::move(guard));
    return;
  }
  throw std::logic_error("the route " + route.name.toStdString() + " is not in the route table");
}

// Reaches top-level rows only. The guard runs last and counts from the next navigation on; open
// pages are not checked again.
void AppRouter::guardRoute(const QString& name, std::shared_ptr<RouteGuard> guard) {
  for (RouteEntry& entry : routes_) {
    if (entry.name != name) continue;
    entry.guards.push_back(std::move(guard));
    return;
  }
  throw std::logic_error("the route " + name.toStdString() + " is not in the route table");
}

// Shared by all routers and starting at 1, which leaves 0 free for "no page" in currentSerial.
quint64 AppRouter::nextSerial() {
  static quint64 last = 0;
  return ++last;
}

quint64 AppRouter::currentSerial() const {
  return stack_.empty() ? 0 : stack_.back().serial;
}

bool AppRouter::rootStackHolds(quint64 serial) const {
  return std::any_of(stack_.begin(), stack_.end(), [serial](const RouteMatch& m) { return m.serial == serial; });
}

// Makes a new controller on each call, owned by the caller, from the arguments of the root stack's
// top page.
std::unique_ptr<QObject> AppRouter::currentController() const {
  if (stack_.empty() || !stack_.back().entry->controller) return nullptr;
  return stack_.back().entry->controller(stack_.back().args);
}

Navigator& AppRouter::navigator() {
  return *navigator_;
}

const RouteMatch* AppRouter::current() const {
  const auto chain = activeChain();
  return chain.empty() ? nullptr : chain.back();
}

bool AppRouter::isRouteActive(const QString& name) const {
  for (const RouteMatch* match : activeChain()) {
    if (match->name == name) return true;
  }
  return false;
}

bool AppRouter::stackContains(const QString& name) const {
  return containsName(stack_, name);
}

// Asks the top-level row, so a nested page counts as having a screen as soon as its section has
// one.
bool AppRouter::hasScreen(const QString& name) const {
  const std::vector<const RouteEntry*> chain = chainTo(name);
  return !chain.empty() && static_cast<bool>(chain.front()->controller);
}

// Goes from the outside in, so the deeper page's value wins when a name occurs twice.
PathParams AppRouter::routerFullParams() const {
  PathParams merged;
  for (const RouteMatch* match : activeChain()) {
    for (auto it = match->params.begin(); it != match->params.end(); ++it)
      merged.insert(it.key(), it.value());
  }
  return merged;
}

// The path is captured by value because the navigation can outlast this call. The caller learns
// nothing of a refusal.
void AppRouter::navigateToPath(const QString& path) {
  spawnGuarded([this, path]() -> QCoro::Task<> { co_await pushPath(path); }, QStringLiteral("AppRouter"),
               QStringLiteral("navigateToPath"));
}

void AppRouter::goBack() {
  back();
}
