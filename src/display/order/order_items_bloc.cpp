/*
 * Keeps the menu state of the order screens by running boxed events one after another through a
 * single dispatching coroutine. Loading, tapping, clearing and searching store a choice in the
 * state and queue a reload, which turns that choice or the search text into grid tiles and the
 * bottom row. A scan takes another path: it looks the code up, passes a hit to the order engine
 * and touches the grid only while the search is shown. The choice is also written to SharedDB,
 * where a later load or reload may pick it up. Handlers check the emitter after their awaits and
 * stop once it is inactive.
 */
#include "display/order/order_items_bloc.h"

#include <algorithm>
#include <exception>

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "data/db/shared_db.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/orders/order_use_cases.h"

namespace {

// Storage keys of the last choice. A tap writes them, loading reads the menu and category back,
// and reload reads the category again, so a renamed key loses the choice already stored on a
// terminal.
const QString kOrderItemsMenuKey = QStringLiteral("selectedMenu");
const QString kOrderItemsCategoryKey = QStringLiteral("selectedCategory");
const QString kOrderItemsPathKey = QStringLiteral("menuOrderListLink");

// Menus and categories share one type, and this mark in the description tells them apart. The text
// has to match exactly: an entry marked "main_menu" does not count, so reload reads it as a
// catalogue level and not as a menu.
bool orderItemsIsMenuEntry(const std::optional<SItem>& item) {
  return item && item->description == QLatin1String("menu");
}

// Wraps a menu as a tile so it can sit in one row with the categories; "menu" is the mark
// orderItemsIsMenuEntry looks for.
SItem orderItemsMenuEntry(const SMenu& menu) {
  return SItem::empty(menu.name, menu.id, QStringLiteral("menu"));
}

// The index is stored as text. Empty or non-numeric text counts as 0, which places such an item
// before the positive indexes.
int orderItemsSortIndex(const SItem& item) {
  bool ok = false;
  const int index = item.sortindex.toInt(&ok);
  return ok ? index : 0;
}

// By sort index; at an equal index menu entries first, else as they were.
void orderItemsSortRow(std::vector<SItem>& row) {
  // Comparing numbers and not the text puts "9" before "10". The sort has to be the stable one to
  // keep the incoming order of entries that compare equal.
  std::stable_sort(row.begin(), row.end(), [](const SItem& a, const SItem& b) {
    const int ia = orderItemsSortIndex(a);
    const int ib = orderItemsSortIndex(b);
    if (ia != ib) return ia < ib;
    return orderItemsIsMenuEntry(a) && !orderItemsIsMenuEntry(b);
  });
}

// Leading zeros dropped, at least one character kept.
QString orderItemsWithoutLeadingZeros(const QString& digits) {
  // Stopping one short of the end keeps the last digit: "00042" gives "42" and "00000" gives "0".
  // For an empty text the bound is -1, so the loop does not run and the result is empty.
  qsizetype from = 0;
  while (from < digits.size() - 1 && digits.at(from) == QLatin1Char('0')) ++from;
  return digits.mid(from);
}

// Collects all matches, not just the first, so the scan can tell a unique code from an ambiguous
// one. The comparison is on text: "42" does not find an item stored as "042".
std::vector<SItem> orderItemsWithIdout(const std::vector<SItem>& items, const QString& idout) {
  std::vector<SItem> found;
  for (const SItem& item : items) {
    if (item.idout == idout) found.push_back(item);
  }
  return found;
}

QString orderItemsPathJson(const std::vector<SItem>& path) {
  Json list = Json::array();
  for (const SItem& item : path) list.push_back(item.toJson());
  return json::dump(list);
}

// Drops only entries flagged exactly "1". The list is taken by value so that callers can move
// theirs in and get it back without a copy.
std::vector<SItem> orderItemsWithoutGroups(std::vector<SItem> entries) {
  std::erase_if(entries, [](const SItem& item) { return item.isgroup == QLatin1String("1"); });
  return entries;
}

// Events are built outside the coroutines (see docs/coroutines.md, form 2).
OrderItemsEvent orderItemsReloadEvent(bool recalculateOrder) {
  OrderItemsReload reload;
  reload.recalculateOrder = recalculateOrder;
  return reload;
}

OrderItemsEvent orderItemsTabEvent(int index) {
  OrderItemsTabUpdated updated;
  updated.index = index;
  return updated;
}

OrderEvent orderItemsPlainReload() { return OrderEventReloaded(); }

OrderEvent orderItemsScannedEvent(const SItem& item) {
  OrderEventShtrikhScanned scanned;
  scanned.item = item;
  return scanned;
}

}  // namespace

// The fields are listed by hand, so one added to the state has to be added here too, or states
// differing only in it compare equal.
bool OrderItemsState::operator==(const OrderItemsState& other) const {
  return status == other.status && items == other.items && menuOrderListLink == other.menuOrderListLink &&
         menus == other.menus && selectedMenu == other.selectedMenu && selectedCategory == other.selectedCategory &&
         topMenuItems == other.topMenuItems && bottomMenuItems == other.bottomMenuItems &&
         menuItemsList == other.menuItemsList && menuCategories == other.menuCategories &&
         searchText == other.searchText && showSearch == other.showSearch && seatIndex == other.seatIndex;
}

OrderItemsBloc::OrderItemsBloc(Services services, QObject* parent)
    : Bloc(OrderItemsState{}, parent), services_(std::move(services)) {
  // Registering the one boxed type, and not each kind of event, puts all kinds in the same queue.
  // A reload therefore cannot start while a tap is still writing its keys.
  on<Boxed>(&OrderItemsBloc::handle, sequential());
}

void OrderItemsBloc::add(OrderItemsEvent event) {
  Bloc::add(std::make_shared<const OrderItemsEvent>(std::move(event)));
}

// Finds the kind held by the variant and awaits its handler. The method name is set before each
// call so that a failure can be logged under it. An exception ends here and is not passed on;
// whatever the handler had emitted by then stays in force.
QCoro::Task<> OrderItemsBloc::handle(const Boxed& event, Emit& emitter) {
  QString method;
  std::exception_ptr failure;
  try {
    if (const auto* e = std::get_if<OrderItemsLoaded>(event.get())) {
      method = QStringLiteral("_loaded");
      co_await loaded(*e, emitter);
    } else if (const auto* e = std::get_if<OrderItemsReload>(event.get())) {
      method = QStringLiteral("_reload");
      co_await reload(*e, emitter);
    } else if (const auto* e = std::get_if<OrderItemsMenuTapped>(event.get())) {
      method = QStringLiteral("_menuTapped");
      co_await menuTapped(*e, emitter);
    } else if (std::holds_alternative<OrderItemsMenuCleared>(*event)) {
      method = QStringLiteral("_menuCleared");
      co_await menuCleared(emitter);
    } else if (const auto* e = std::get_if<OrderItemsSearched>(event.get())) {
      method = QStringLiteral("_searched");
      co_await searched(*e, emitter);
    } else if (const auto* e = std::get_if<OrderItemsSearchShowed>(event.get())) {
      method = QStringLiteral("_searchShowed");
      co_await searchShowed(*e, emitter);
    } else if (std::holds_alternative<OrderItemsClearSearchText>(*event)) {
      method = QStringLiteral("_clearSearchText");
      co_await clearSearchText(emitter);
    } else if (const auto* e = std::get_if<OrderItemsShtrikhScanned>(event.get())) {
      method = QStringLiteral("_strichScanned");
      co_await strichScanned(*e, emitter);
    } else if (const auto* e = std::get_if<OrderItemsTabUpdated>(event.get())) {
      method = QStringLiteral("_tabUpdated");
      co_await tabUpdated(*e, emitter);
    } else if (std::holds_alternative<OrderItemsTabAdded>(*event)) {
      method = QStringLiteral("_tabAdded");
      co_await tabAdded(emitter);
    } else {
      // Only OrderItemsDispose is left at this point. A new kind of event needs its own branch
      // above, or it would land here and reset the state.
      method = QStringLiteral("_dispose");
      co_await dispose(emitter);
    }
  } catch (...) {
    // co_await is not allowed inside a catch block, so the exception is kept and logged after it.
    failure = std::current_exception();
  }
  if (failure) co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("OrderItemsBloc"), method);
}

// Falls back when there is no settings callback, when the section is not an object or when the key
// yields no text. The callback is asked on each call; nothing is cached here.
QString OrderItemsBloc::setting(const char* key, const QString& fallback) const {
  const Json settings = services_.orderSettings ? services_.orderSettings() : Json::object();
  const std::optional<QString> value = settings.is_object() ? json::optText(settings, key) : std::nullopt;
  return value ? *value : fallback;
}

const Edition& OrderItemsBloc::edition() const {
  return services_.edition ? services_.edition() : mainEdition();
}

// Without an engine callback the event is dropped silently.
void OrderItemsBloc::toOrder(OrderEvent event) const {
  if (services_.toOrder) services_.toOrder(std::move(event));
}

// Reads the menus and root categories, settles the starting choice, builds the top row and queues
// a reload for the grid. The bottom row is left empty, because reload derives it from the choice.
QCoro::Task<> OrderItemsBloc::loaded(const OrderItemsLoaded& event, Emit& emitter) {
  const SMenus inForce = co_await services_.menus->handle();
  const std::vector<SMenu> menus = inForce.list;
  // The emitter can become inactive during an await. Leaving here keeps the old state whole
  // instead of emitting a half-finished load.
  if (!emitter.isActive()) co_return;
  const std::optional<QString> rootSetting = [&]() -> std::optional<QString> {
    const Json settings = services_.orderSettings ? services_.orderSettings() : Json::object();
    return settings.is_object() ? json::optText(settings, "root_items_category") : std::nullopt;
  }();
  std::vector<SItem> roots = co_await services_.items->getItemsWithPictureJoin(QStringLiteral("0"));
  if (!emitter.isActive()) co_return;
  // Plain items lying directly at the root have no place in the top row.
  std::erase_if(roots, [](const SItem& item) { return item.isgroup == QLatin1String("0"); });

  const Edition::Order app = edition().order;
  std::optional<SItem> chosenMenu;
  std::optional<SItem> chosenCategory;
  // The first root category is only the default: a stored menu found among the roots replaces it.
  // A stored id that is no longer there changes nothing. The stored category is compared with the
  // roots only; reload looks for it among the sub-categories.
  if (app.opensFirstMenu && !roots.empty()) chosenMenu = roots.front();
  if (app.remembersMenu) {
    const std::optional<QString> storedMenu = SharedDB::instance().read(kOrderItemsMenuKey);
    const std::optional<QString> storedCategory = SharedDB::instance().read(kOrderItemsCategoryKey);
    if (storedMenu) {
      for (const SItem& root : roots) {
        if (root.id == *storedMenu) chosenMenu = root;
        if (storedCategory && root.id == *storedCategory) chosenCategory = root;
      }
    }
  }

  std::vector<SItem> top = roots;
  std::vector<SItem> menuList;
  if (!menus.empty()) {
    // A single menu goes straight into the top row. Two or more go to a list of their own, and the
    // top row gets at most one entry with id "0" for them: the main menu entry if the edition has
    // one and the root setting is absent or "0", or, in an edition without it, an entry bearing
    // the first menu's name.
    if (menus.size() == 1) {
      top.push_back(orderItemsMenuEntry(menus.front()));
    } else {
      for (const SMenu& menu : menus) menuList.push_back(orderItemsMenuEntry(menu));
    }
    if (app.mainMenuEntry) {
      if (!rootSetting || *rootSetting == QLatin1String("0")) {
        top.push_back(SItem::empty(AppLocalizations::instance().text(u"orderMenuMainMenu"), QStringLiteral("0"),
                                   QStringLiteral("menu")));
      }
    } else if (!menuList.empty()) {
      top.push_back(SItem::empty(menus.front().name, QStringLiteral("0"), QStringLiteral("menu")));
    }
  }
  // Sorting waits until the menu entries are in, so they take their place among the categories. It
  // also has to come before the fallback below, which takes the first entry of a row.
  orderItemsSortRow(top);
  orderItemsSortRow(menuList);

  if (app.remembersMenu) {
    if (!chosenMenu) {
      // A catalogue without root categories or menus has nothing to choose:
      // the grid stays empty instead of failing.
      if (!menuList.empty()) {
        chosenMenu = menuList.front();
      } else if (!top.empty()) {
        chosenMenu = top.front();
      }
    }
    // With no stored category found, the one already in the state is kept.
    if (!chosenCategory) chosenCategory = emitter.state().selectedCategory;
  }

  OrderItemsState next = emitter.state();
  // Each choice depends on its own edition flag: the menu is set only where the edition opens a
  // first menu, the category only where it remembers one.
  next.selectedMenu = app.opensFirstMenu ? chosenMenu : std::nullopt;
  next.selectedCategory = app.remembersMenu ? chosenCategory : std::nullopt;
  next.menuOrderListLink.clear();
  next.topMenuItems = std::move(top);
  next.menus = menus;
  next.menuItemsList = std::move(menuList);
  next.bottomMenuItems.clear();
  emitter(std::move(next));
  add(orderItemsReloadEvent(event.recalculateOrder));
}

// Works out the grid from one of three sources: the search text if there is any, the list of menus
// or the root level if nothing is chosen, else the chosen level. The result is then filtered,
// given its stock amounts and emitted together with the bottom row and the category, which may
// have been picked here.
QCoro::Task<> OrderItemsBloc::reload(const OrderItemsReload& event, Emit& emitter) {
  const OrderItemsState start = emitter.state();
  const Edition::Order app = edition().order;
  // With the strip, groups belong in the bottom row and the grid shows items only. Without it,
  // groups may stay in the grid as tiles. Search results are not split this way.
  const bool strip = app.categoryStrip;
  std::vector<SItem> bottom = start.bottomMenuItems;
  std::optional<SItem> category = start.selectedCategory;
  std::vector<SItem> entries;

  // Search text wins over the choice. The bottom row and category pass through unchanged, so the
  // choice is still there once the text is cleared.
  if (!start.searchText.isEmpty()) {
    entries = co_await services_.items->getItemsWithSeacrh(start.searchText);
    if (!emitter.isActive()) co_return;
  } else {
    if (!start.selectedMenu && !start.selectedCategory) {
      std::vector<SItem> list;
      if (!start.menus.empty()) {
        const QString root = setting("root_items_category", QStringLiteral("0"));
        // The catalogue's own root: no record names it, the terminal does.
        const SItem mainMenu = SItem::empty(AppLocalizations::instance().text(u"orderMenuMainMenu"), QStringLiteral("0"),
                                            QStringLiteral("main_menu"));
        // With menus 5 and 7, a root setting of "0" lists the main menu, 5 and 7; "-1" lists 5 and
        // 7; "7" lists only that menu; "9" matches none and leaves the list empty. An edition
        // without the main menu entry ignores the setting and lists everything.
        if (app.mainMenuEntry) {
          if (root == QLatin1String("0")) list.push_back(mainMenu);
          if (root == QLatin1String("0") || root == QLatin1String("-1")) {
            for (const SMenu& menu : start.menus) list.push_back(orderItemsMenuEntry(menu));
          } else {
            for (const SMenu& menu : start.menus) {
              if (menu.id == root) {
                list.push_back(orderItemsMenuEntry(menu));
                break;
              }
            }
          }
        } else {
          list.push_back(mainMenu);
          for (const SMenu& menu : start.menus) list.push_back(orderItemsMenuEntry(menu));
        }
      }
      if (!list.empty()) {
        entries = std::move(list);
      } else {
        // No menus, or none matching the setting: the root level of the catalogue fills the grid.
        entries = co_await services_.items->getItemsWithPictureJoin(QStringLiteral("0"));
        if (!emitter.isActive()) co_return;
      }
    } else {
      const std::optional<SItem>& menu = start.selectedMenu;
      const std::optional<SItem>& chosen = start.selectedCategory;
      if (orderItemsIsMenuEntry(menu)) {
        entries = co_await services_.items->getItemsFromMenu(menu->id);
      } else {
        // A category with id "0" means that none is chosen, so the menu's own level is read. With
        // menu 3, category "0" reads the children of 3 and category 12 those of 12; without a menu
        // the root "0" is read.
        QString parent;
        if (chosen && chosen->id == QLatin1String("0")) {
          parent = menu ? menu->id : QStringLiteral("0");
        } else if (chosen) {
          parent = chosen->id;
        } else {
          parent = menu ? menu->id : QStringLiteral("0");
        }
        entries = co_await services_.items->getItemsWithPictureJoin(parent);
      }
      if (!emitter.isActive()) co_return;

      // With no category chosen, the bottom row is rebuilt from the groups of this level. With one
      // chosen, the row from the previous state is kept, so the neighbours of the category stay in
      // reach.
      if (!chosen || chosen->id == QLatin1String("0")) {
        bottom.clear();
        for (const SItem& entry : entries) {
          if (entry.isgroup == QLatin1String("1")) bottom.push_back(entry);
        }
        if (app.remembersMenu) {
          // A category remembered from an earlier visit is taken up again only if it is one of
          // this level's groups.
          const std::optional<QString> stored = SharedDB::instance().read(kOrderItemsCategoryKey);
          for (const SItem& group : bottom) {
            if (stored && group.id == *stored) category = group;
          }
        }
        const bool plainItem = std::any_of(entries.begin(), entries.end(),
                                           [](const SItem& item) { return item.isgroup == QLatin1String("0"); });
        // A level of groups alone would leave a strip edition with an empty grid, so the first
        // group is chosen: groups 11 and 12 give 11. One plain item among them is enough to leave
        // the choice open.
        if ((!category || category->id == QLatin1String("0")) && !bottom.empty() && !plainItem) {
          category = bottom.front();
        }
        // A level with items of its own shows them beside its sub-categories
        // until one of those is chosen.
        const bool categoryChosen = category && category->id != QLatin1String("0");
        if (strip && categoryChosen) {
          // This second read replaces the level's entries with the contents of the category,
          // whether it was remembered or just picked.
          entries = co_await services_.items->getItemsWithPictureJoin(category->id);
          if (!emitter.isActive()) co_return;
        }
        if (strip) {
          entries = orderItemsWithoutGroups(std::move(entries));
        } else {
          // Where a list holds both a group and its members, the group tile stands for them: with
          // group 11 in the row, an item whose parent is 11 goes and one whose parent is 3 stays.
          std::erase_if(entries, [&](const SItem& item) {
            return std::any_of(bottom.begin(), bottom.end(), [&](const SItem& group) { return group.id == item.parentid; });
          });
        }
      } else if (!orderItemsIsMenuEntry(menu)) {
        // Only direct children of the chosen category stay in the grid.
        std::erase_if(entries, [&](const SItem& item) { return item.parentid != chosen->id; });
      }
    }

    const bool groupsLeft = std::any_of(entries.begin(), entries.end(),
                                        [](const SItem& item) { return item.isgroup == QLatin1String("1"); });
    // Groups found below the chosen category are appended to the bottom row, each id once, and
    // then leave the grid. An empty bottom row is not started here.
    if (strip && groupsLeft) {
      for (const SItem& entry : entries) {
        if (entry.isgroup != QLatin1String("1") || bottom.empty()) continue;
        const bool known =
            std::any_of(bottom.begin(), bottom.end(), [&](const SItem& group) { return group.id == entry.id; });
        if (!known) bottom.push_back(entry);
      }
      entries = orderItemsWithoutGroups(std::move(entries));
    } else if (!strip && start.selectedMenu && start.selectedCategory &&
               start.selectedCategory->parentid == start.selectedMenu->id) {
      // The category lies directly under the menu, so the bottom row is cut back to that menu's
      // children; groups kept from another level would otherwise linger.
      const QString menuId = start.selectedMenu->id;
      std::erase_if(bottom, [&](const SItem& group) { return group.parentid != menuId; });
    }
  }

  // Placed after the three sources have met, so search results are filtered as well, and before
  // the stop-list lookups, so none is spent on a dropped entry.
  std::erase_if(entries, [](const SItem& item) {
    return item.product_type == QLatin1String("2") || item.product_type == QLatin1String("7");
  });

  // One lookup per tile, awaited in turn. An entry without a stop-list row, or whose row has no
  // quantity, keeps the amount it came with; the cast cuts off any fraction.
  for (SItem& entry : entries) {
    const std::optional<SStopList> row = co_await services_.stopList->handle(entry.id);
    if (!emitter.isActive()) co_return;
    if (!row) continue;
    if (row->stock_quantity) entry.stock_quantity = static_cast<int>(*row->stock_quantity);
  }

  OrderItemsState next = emitter.state();
  next.selectedMenu = start.selectedMenu;
  next.selectedCategory = category;
  next.items = std::move(entries);
  next.bottomMenuItems = std::move(bottom);
  emitter(std::move(next));
  // The engine is called only on request and after the new grid has been emitted.
  if (event.recalculateOrder) {
    OrderEventReloaded reloaded;
    reloaded.recalculate = true;
    toOrder(std::move(reloaded));
  }
}

// Settles the menu, the category and the path of one tap, stores them, and leaves the grid to the
// reload queued at the end.
QCoro::Task<> OrderItemsBloc::menuTapped(const OrderItemsMenuTapped& event, Emit& emitter) {
  const OrderItemsState start = emitter.state();
  const SItem& item = event.item;
  const auto topEntryOf = [&](const QString& id) -> std::optional<SItem> {
    for (const SItem& entry : start.topMenuItems) {
      if (entry.id == id) return entry;
    }
    return std::nullopt;
  };

  SItem menu = item;
  if (event.isMenu) {
    // A tile below the root selects its parent if that is in the top row: tapping 12 under 3 makes
    // 3 the menu. If the parent is not there, the tile itself becomes the menu.
    if (item.parentid != QLatin1String("0")) menu = topEntryOf(item.parentid).value_or(item);
    co_await SharedDB::instance().write(kOrderItemsMenuKey, menu.id);
    if (!emitter.isActive()) co_return;
  } else if (edition().order.remembersMenu) {
    menu = topEntryOf(item.parentid).value_or(item);
  }

  // Id "0" is the placeholder reload reads as "no category chosen"; a category tap replaces it.
  SItem category = SItem::empty(QString(), QStringLiteral("0"), QString());
  if (event.isCategory) {
    category = item;
    co_await SharedDB::instance().write(kOrderItemsCategoryKey, item.id);
    if (!emitter.isActive()) co_return;
  } else if (event.isMenu && edition().order.remembersMenu) {
    // A top-row tap asks for that level itself: the sub-category remembered
    // from an earlier visit would hide the level's own items.
    co_await SharedDB::instance().remove(kOrderItemsCategoryKey);
    if (!emitter.isActive()) co_return;
  }

  // An entry not yet in the path is appended, after a top-row tap has emptied the path. Tapping
  // one already in it cuts the path back to it: A, B, C with B tapped leaves A, B. Tapping the
  // sole entry again empties the path.
  std::vector<SItem> path = start.menuOrderListLink;
  const auto at = std::find(path.begin(), path.end(), item);
  if (at == path.end()) {
    if (event.isMenu) path.clear();
    path.push_back(item);
  } else if (path.size() == 1) {
    path.clear();
  } else {
    path.erase(at + 1, path.end());
  }

  // An empty path is stored as a missing key, not as an empty list.
  if (path.empty()) {
    co_await SharedDB::instance().remove(kOrderItemsPathKey);
  } else {
    co_await SharedDB::instance().write(kOrderItemsPathKey, orderItemsPathJson(path));
  }
  if (!emitter.isActive()) co_return;

  OrderItemsState next = emitter.state();
  next.selectedMenu = menu;
  next.selectedCategory = category;
  // Reload prefers search text to the choice, so text left here would hide the level just tapped.
  next.searchText.clear();
  next.menuOrderListLink = std::move(path);
  emitter(std::move(next));
  add(orderItemsReloadEvent(false));
}

// Forgets the path, search and choice, so the reload shows the list of menus or the root level.
// The stored menu and category are left in place for a later load.
QCoro::Task<> OrderItemsBloc::menuCleared(Emit& emitter) {
  co_await SharedDB::instance().remove(kOrderItemsPathKey);
  if (!emitter.isActive()) co_return;
  // Queued before the cleared state is emitted, which works because events run one at a time: the
  // reload starts after this handler ends and reads the cleared state.
  add(orderItemsReloadEvent(true));
  OrderItemsState next = emitter.state();
  next.menuOrderListLink.clear();
  next.searchText.clear();
  next.showSearch = false;
  next.selectedMenu.reset();
  next.selectedCategory.reset();
  emitter(std::move(next));
}

// An empty text is accepted: the search stays shown and the reload falls back to the chosen level.
QCoro::Task<> OrderItemsBloc::searched(const OrderItemsSearched& event, Emit& emitter) {
  OrderItemsState next = emitter.state();
  next.searchText = event.text;
  next.showSearch = true;
  emitter(std::move(next));
  add(orderItemsReloadEvent(true));
  co_return;
}

QCoro::Task<> OrderItemsBloc::searchShowed(const OrderItemsSearchShowed& event, Emit& emitter) {
  OrderItemsState next = emitter.state();
  next.showSearch = event.show;
  // Hiding the search drops its text, so the next reload follows the chosen menu again.
  if (!event.show) next.searchText.clear();
  emitter(std::move(next));
  toOrder(orderItemsPlainReload());
  co_return;
}

QCoro::Task<> OrderItemsBloc::clearSearchText(Emit& emitter) {
  OrderItemsState next = emitter.state();
  next.searchText.clear();
  emitter(std::move(next));
  add(orderItemsReloadEvent(false));
  co_return;
}

QCoro::Task<> OrderItemsBloc::tabUpdated(const OrderItemsTabUpdated& event, Emit& emitter) {
  OrderItemsState next = emitter.state();
  next.seatIndex = event.index;
  emitter(std::move(next));
  co_return;
}

// Takes "center" out before the numeric sort and puts it back once in front: "10", "center", "2",
// "2" becomes "center", "2", "10". Other labels that are not numbers count as 0.
QStringList OrderItemsBloc::sortedSeatLabels(QStringList labels) {
  const auto seatNumber = [](const QString& label) {
    bool ok = false;
    const int number = label.toInt(&ok);
    return ok ? number : 0;
  };
  const bool hasCenter = labels.removeAll(QStringLiteral("center")) > 0;
  std::stable_sort(labels.begin(), labels.end(),
                   [&](const QString& a, const QString& b) { return seatNumber(a) < seatNumber(b); });
  labels.removeDuplicates();
  if (hasCenter) labels.prepend(QStringLiteral("center"));
  return labels;
}

// Sorts the labels and then selects the last tab, index 2 for three labels. The selection is an
// event of its own, so it runs after the sorted labels are in the state.
QCoro::Task<> OrderItemsBloc::tabAdded(Emit& emitter) {
  OrderItemsState next = emitter.state();
  next.seatLabels = sortedSeatLabels(next.seatLabels);
  const int last = static_cast<int>(next.seatLabels.size()) - 1;
  emitter(std::move(next));
  // An empty label set has no tab to select: the first stays selected.
  add(orderItemsTabEvent(std::max(last, 0)));
  co_return;
}

// Editions that remember the menu keep the stored keys for the next load. For the others the
// emitter is checked only after the third removal, so all three keys go even if it turns inactive
// in between.
QCoro::Task<> OrderItemsBloc::dispose(Emit& emitter) {
  if (!edition().order.remembersMenu) {
    co_await SharedDB::instance().remove(kOrderItemsPathKey);
    co_await SharedDB::instance().remove(kOrderItemsMenuKey);
    co_await SharedDB::instance().remove(kOrderItemsCategoryKey);
    if (!emitter.isActive()) co_return;
  }
  // Starts from a default state, so only the seat index survives.
  OrderItemsState next;
  next.status = OrderItemsBlocStatus::initial;
  next.seatIndex = emitter.state().seatIndex;
  emitter(std::move(next));
}

// "01250" is read as 1250 thousandths and gives 1.25.
double OrderItemsBloc::weightOfCode(const QString& digits) {
  bool ok = false;
  const qlonglong thousandths = digits.toLongLong(&ok);
  return ok ? static_cast<double>(thousandths) / 1000.0 : 1.0;
}

// "00012" gives 12, and "00000" is a valid 0, not the fallback of 1.
double OrderItemsBloc::quantityOfCode(const QString& digits) {
  bool ok = false;
  const double quantity = orderItemsWithoutLeadingZeros(digits).toDouble(&ok);
  return ok ? quantity : 1.0;
}

bool OrderItemsBloc::hasEan13CheckDigit(const QString& text) {
  if (text.size() != 13) return false;
  int sum = 0;
  for (qsizetype i = 0; i < 13; ++i) {
    // isDigit also accepts digits of other scripts; the upper bound rules them out, so subtracting
    // '0' below yields 0 to 9.
    if (!text.at(i).isDigit() || text.at(i).unicode() > '9') return false;
  }
  // The first twelve digits weigh 1 and 3 in turn. For 2200042012506 the sum is 10 + 3 * 8 = 34,
  // which calls for the check digit 6. The outer remainder turns a 10 into 0 when the sum ends in
  // 0.
  for (qsizetype i = 0; i < 12; ++i) sum += (text.at(i).unicode() - '0') * (i % 2 == 0 ? 1 : 3);
  return (10 - sum % 10) % 10 == text.at(12).unicode() - '0';
}

// Tries three readings in turn: a weight or piece code, a stored barcode, then part of an item's
// name. The first that succeeds ends the scan; if none does, the no-items callback is run.
QCoro::Task<> OrderItemsBloc::strichScanned(const OrderItemsShtrikhScanned& event, Emit& emitter) {
  const QString text = event.text;
  const QString weightPrefix = setting("prefix_weight_default", QStringLiteral("22"));
  const QString piecePrefix = setting("prefix_piece_default", QStringLiteral("21"));

  // A weight or piece code counts as such only with a correct check digit;
  // anything else is looked up as a main barcode.
  if (hasEan13CheckDigit(text)) {
    const std::vector<SItem> all = co_await services_.items->getItems();
    if (!emitter.isActive()) co_return;
    const QString prefix = text.left(2);
    // The layout is two digits of prefix, five of item code, five of amount and the check digit.
    // 2200042012506 splits into 22, "42" once the zeros are dropped, and "01250".
    const QString code = orderItemsWithoutLeadingZeros(text.mid(2, 5));
    const std::vector<SItem> named = orderItemsWithIdout(all, code);
    if (prefix == weightPrefix) {
      // Exactly one item must carry the code. With none or several, the text goes on to the
      // barcode lookup below.
      if (named.size() == 1) {
        EventTOrderAdded added;
        added.item = named.front();
        added.quantity = weightOfCode(text.mid(7, 5));
        toOrder(std::move(added));
        co_return;
      }
    } else if (prefix == piecePrefix && named.size() == 1) {
      OrderEventTOrdersAddedFromQuenda added;
      added.itemId = named.front().id;
      added.item = named.front();
      added.quantity = quantityOfCode(text.mid(7, 5));
      added.fromShtrih = true;
      toOrder(std::move(added));
      co_return;
    }
  }

  const std::vector<SItem> found = co_await services_.items->getItemsWithShtrih(text);
  if (!emitter.isActive()) co_return;
  if (!found.empty()) {
    // An open search shows all matches in the grid; the order gets the first one either way.
    if (emitter.state().showSearch) {
      OrderItemsState next = emitter.state();
      next.items = found;
      emitter(std::move(next));
    }
    toOrder(orderItemsScannedEvent(found.front()));
    co_return;
  }

  std::vector<SItem> named = co_await services_.items->getItems();
  if (!emitter.isActive()) co_return;
  std::erase_if(named, [&](const SItem& item) { return !item.name.contains(text, Qt::CaseInsensitive); });
  // Name matches only fill the grid of an open search and add nothing to the order. With the
  // search closed they are ignored and the notice follows.
  if (!named.empty() && emitter.state().showSearch) {
    OrderItemsState next = emitter.state();
    next.items = std::move(named);
    emitter(std::move(next));
    co_return;
  }
  if (services_.showNoItems) services_.showNoItems();
}
