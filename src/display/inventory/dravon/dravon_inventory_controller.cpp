/*
 * Runs the inventory page: which tab shows, its search field, its sheets, and the editors opened
 * from it. Every tab switch ends in show(), reached through go() for a choice on the page and
 * through followRoute() for a change of route. go() shows the tab before it replaces the route, so
 * when the route change is reported back, show() finds the same tab and does nothing. List work
 * goes to the shared lists object, while the import, the category views and the modifier list
 * exist only while their tab is open. Lists, navigator and callbacks are optional, and a missing
 * one turns its action into a no-op.
 */
#include "display/inventory/dravon/dravon_inventory_controller.h"

#include "domain/navigation/inventory_routes.h"

#include "core/async/guarded.h"
#include "display/inventory/inventory_logging.h"
#include "domain/navigation/navigator.h"

// exports_ is built from services_, so services_ has to be declared before it in the class.
// canPop_ is set before followRoute() runs, so that first call finds no difference to signal.
DravonInventoryController::DravonInventoryController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), exports_(services_.exports) {
  canPop_ = services_.canPop && services_.canPop();
  // The items tab's sheet shows only over that tab.
  connect(this, &DravonInventoryController::tabChanged, this, &DravonInventoryController::filterChanged);
  if (services_.lists) services_.lists->load(kind_);
  followRoute();
}

DravonInventoryController::~DravonInventoryController() {
  *alive_ = false;
  // show() gives these two no parent, so they must be released here; the category views are
  // children of this object and go with it.
  if (importer_) importer_->deleteLater();
  if (modifierList_) modifierList_->deleteLater();
  // Needed only while the items tab is open, since show() has already sent the reset when that tab
  // was left.
  if (kind_ == DravonInventoryTabKind::items && services_.lists) services_.lists->disposeItems();
}

QStringList DravonInventoryController::tabKeys() const {
  QStringList keys;
  for (DravonInventoryTabKind kind : DravonInventoryTabs::availableTabs())
    keys << DravonInventoryTabs::labelKey(kind);
  return keys;
}

QString DravonInventoryController::titleKey() const {
  return kind_ == DravonInventoryTabKind::import ? DravonInventoryTabs::labelKey(kind_)
                                                 : QStringLiteral("dravonInventoryTitle");
}

QString DravonInventoryController::searchHintKey() const {
  return QString::fromUtf16(DravonInventoryTabs::tabOf(kind_).searchHintKey);
}

QString DravonInventoryController::addLabelKey() const {
  return QString::fromUtf16(DravonInventoryTabs::tabOf(kind_).addLabelKey);
}

// Not a plain read: asking for a tab's rows can make the lists object fetch and subscribe to that
// tab's machine.
QAbstractItemModel* DravonInventoryController::rows() const {
  return services_.lists ? services_.lists->rows(kind_) : nullptr;
}

void DravonInventoryController::setWidth(double width) {
  const bool narrow = DravonInventoryTabs::narrow(width);
  // Only crossing the narrow limit counts, so a resize that stays on one side of it signals
  // nothing.
  if (narrow == narrow_) return;
  narrow_ = narrow;
  emit barChanged();
}

// The index is a position in availableTabs(), the same order tabKeys() lists, and one outside it
// is ignored.
void DravonInventoryController::selectTab(int index) {
  const std::vector<DravonInventoryTabKind>& tabs = DravonInventoryTabs::availableTabs();
  if (index < 0 || index >= static_cast<int>(tabs.size())) return;
  go(tabs[static_cast<size_t>(index)]);
}

void DravonInventoryController::navigateToItems() {
  go(DravonInventoryTabKind::items);
}

void DravonInventoryController::openImport() {
  go(DravonInventoryTabKind::import);
}

void DravonInventoryController::exportInventory() { exports_.start(); }

void DravonInventoryController::go(DravonInventoryTabKind kind) {
  show(kind);
  if (services_.navigator) {
    Navigator* navigator = services_.navigator;
    const PageRouteInfo route(DravonInventoryTabs::routeOf(kind));
    // The coroutine captures the navigator and the route, not this object, so the replace does not
    // depend on the controller still existing.
    spawnGuarded([navigator, route]() -> QCoro::Task<> { co_await navigator->replace(route); },
                 lcDisplayInventory(), QStringLiteral("DravonInventoryCatalogSkeleton"),
                 QStringLiteral("switchTab"));
  }
}

void DravonInventoryController::followRoute() {
  const bool canPop = services_.canPop && services_.canPop();
  if (canPop != canPop_) {
    canPop_ = canPop;
    emit navigationChanged();
  }
  if (!services_.activeChild) return;
  // A route that belongs to no tab leaves the current tab as it is.
  if (const std::optional<DravonInventoryTabKind> kind =
          DravonInventoryTabs::kindOfRoute(services_.activeChild()))
    show(*kind);
}

// The order matters: the old tab is reset while kind_ still names it, then the new tab's list and
// helpers are set up, and tabChanged and barChanged go out last so that listeners read the
// finished state.
void DravonInventoryController::show(DravonInventoryTabKind kind) {
  if (kind == kind_) return;
  // Each tab page has a state of its own: the one that closes takes its
  // search with it, and only the items list is told to reset.
  if (kind_ == DravonInventoryTabKind::items && services_.lists) services_.lists->disposeItems();
  kind_ = kind;
  // A tab without a selection of its own keeps the previous value of selected_.
  if (const std::optional<int> selected = DravonInventoryTabs::selectedFor(kind)) selected_ = *selected;
  searchOpen_ = false;
  searchText_.clear();
  if (kind != DravonInventoryTabKind::import && services_.lists) services_.lists->load(kind);
  if (kind == DravonInventoryTabKind::import && !importer_ && services_.makeImport) {
    // release() hands the import over as a raw pointer, so from here on this class must delete it,
    // on leaving the tab or in the destructor.
    importer_ = services_.makeImport([this] { navigateToItems(); }).release();
  } else if (kind != DravonInventoryTabKind::import && importer_) {
    // The tab's own "Navigate to items" may be what closes it: the import
    // goes once that call has returned.
    importer_->deleteLater();
    importer_ = nullptr;
  }
  // The views are built anew on each entry to the tab. They hold which card is open, so that is
  // lost on leaving, while the list itself stays in its machine.
  if (kind == DravonInventoryTabKind::categories && !categoryViews_ && services_.makeCategoryViews) {
    categoryViews_ = services_.makeCategoryViews().release();
    categoryViews_->setParent(this);
  } else if (kind != DravonInventoryTabKind::categories && categoryViews_) {
    categoryViews_->deleteLater();
    categoryViews_ = nullptr;
  }
  if (kind == DravonInventoryTabKind::modifiers && !modifierList_ && services_.makeModifierList) {
    modifierList_ = services_.makeModifierList().release();
  } else if (kind != DravonInventoryTabKind::modifiers && modifierList_) {
    modifierList_->deleteLater();
    modifierList_ = nullptr;
  }
  // Both sheets belong to the modifiers tab, so a switch closes them.
  if (modifierColumnsOpen_ || modifierFilterOpen_) {
    modifierColumnsOpen_ = modifierFilterOpen_ = false;
    emit filterChanged();
  }
  emit tabChanged();
  emit barChanged();
}

void DravonInventoryController::openSearch() {
  if (searchOpen_) return;
  searchOpen_ = true;
  emit barChanged();
}

void DravonInventoryController::setSearchText(const QString& text) {
  // Stops the field's echo of an unchanged text from searching again: typing "t" and then "te"
  // sends two searches, and a repeated "te" sends none.
  if (text == searchText_) return;
  searchText_ = text;
  emit barChanged();
  if (services_.lists && kind_ != DravonInventoryTabKind::import) services_.lists->search(kind_, text);
}

void DravonInventoryController::clearSearch() {
  searchText_.clear();
  emit barChanged();
  // Sent even when the field was empty: the whole list shows again.
  if (services_.lists && kind_ != DravonInventoryTabKind::import) services_.lists->search(kind_, QString());
}

// Only the field closes. The text stays and no search is sent, so the list remains filtered.
void DravonInventoryController::searchFocusLost() {
  if (!searchOpen_) return;
  searchOpen_ = false;
  emit barChanged();
}

void DravonInventoryController::reload() {
  if (services_.lists && kind_ != DravonInventoryTabKind::import) services_.lists->load(kind_);
}

void DravonInventoryController::openFilter() {
  // The category views own their sheets and signal them through sheetsChanged, so filterChanged is
  // not sent on this path.
  if (kind_ == DravonInventoryTabKind::categories && categoryViews_) {
    categoryViews_->openFilter();
    return;
  }
  if (kind_ == DravonInventoryTabKind::modifiers) {
    // The sample sheet: nothing in it changes the list.
    modifierFilterOpen_ = true;
    emit filterChanged();
    return;
  }
  if (!services_.lists || kind_ == DravonInventoryTabKind::import) return;
  services_.lists->openFilter(kind_);
  emit filterChanged();
}

// Closes the modifiers sheet and the lists' sheet whichever tab is open; the category sheets are
// closed through their views instead.
void DravonInventoryController::closeFilter() {
  if (modifierFilterOpen_) {
    modifierFilterOpen_ = false;
    emit filterChanged();
  }
  if (!services_.lists) return;
  services_.lists->closeFilter();
  emit filterChanged();
}

ItemsFilterSheet* DravonInventoryController::itemsFilter() const {
  // The lists object can still hold an open sheet after a switch, so the tab check hides it while
  // another tab shows.
  return services_.lists && kind_ == DravonInventoryTabKind::items ? services_.lists->itemsFilter() : nullptr;
}

void DravonInventoryController::openMore() {
  if (kind_ != DravonInventoryTabKind::modifiers || !modifierList_ || modifierColumnsOpen_) return;
  modifierColumnsOpen_ = true;
  emit filterChanged();
}

void DravonInventoryController::closeModifierColumns() {
  if (!modifierColumnsOpen_) return;
  modifierColumnsOpen_ = false;
  emit filterChanged();
}

void DravonInventoryController::add() {
  spawnGuarded([this] { return addFlow(); }, lcDisplayInventory(),
               QStringLiteral("DravonInventoryCatalogSkeleton"), QStringLiteral("add"));
}

void DravonInventoryController::open(int row) {
  spawnGuarded([this, row] { return openFlow(row); }, lcDisplayInventory(),
               QStringLiteral("DravonInventoryCatalogSkeleton"), QStringLiteral("open"));
}

// Navigator and lists are copied into locals because the controller may be gone when the item
// editor closes; the shared pointer keeps the lists alive until then. A row outside the list opens
// nothing. Only the items path waits for a result; the other editors are pushed and left.
QCoro::Task<> DravonInventoryController::openFlow(int row) {
  Navigator* navigator = services_.navigator;
  const std::shared_ptr<DravonCatalogueLists> lists = services_.lists;
  if (!navigator || !lists) co_return;
  if (kind_ == DravonInventoryTabKind::modifiers) {
    AddEditModifierGroupRouteArgs group;
    group.modifier = lists->groupAt(row);
    if (group.modifier) navigator->push(std::move(group));
    co_return;
  }
  if (kind_ == DravonInventoryTabKind::categories) {
    AddCategoryRouteArgs category;
    category.categoryModel = lists->categoryAt(row);
    if (category.categoryModel) navigator->push(std::move(category));
    co_return;
  }
  if (kind_ != DravonInventoryTabKind::items) co_return;
  AddItemRouteArgs args;
  args.item = lists->itemAt(row);
  if (!args.item) co_return;
  const std::optional<QVariant> saved = co_await navigator->openForResult(PageRouteInfo(routeTo(std::move(args))));
  // Closing the editor without a result, or with false, leaves the list and its search untouched.
  if (saved && saved->toBool()) lists->reloadItemsAfterSave();
}

QCoro::Task<> DravonInventoryController::addFlow() {
  Navigator* navigator = services_.navigator;
  const std::shared_ptr<DravonCatalogueLists> lists = services_.lists;
  const std::shared_ptr<bool> alive = alive_;
  if (!navigator) co_return;
  // kind_ is read before the first wait, so switching tabs while the editor is open does not
  // change which list is reloaded.
  switch (kind_) {
    case DravonInventoryTabKind::items: {
      const std::optional<QVariant> saved =
          co_await navigator->openForResult(PageRouteInfo(QStringLiteral("AddItemRoute")));
      // The list machine is the application's: a save reloads it even when
      // the page went meanwhile.
      if (saved && saved->toBool() && lists) lists->reloadItemsAfterSave();
      co_return;
    }
    case DravonInventoryTabKind::categories:
      navigator->push(PageRouteInfo(QStringLiteral("AddCategoryRoute")));
      co_return;
    case DravonInventoryTabKind::modifiers:
      // Arguments without a modifier open the editor with no group, where openFlow() passes the
      // stored one.
      navigator->push(AddEditModifierGroupRouteArgs{});
      co_return;
    case DravonInventoryTabKind::import:
      co_return;
  }
}

void DravonInventoryController::lock() {
  if (services_.popToAuthPin) services_.popToAuthPin();
}

void DravonInventoryController::back() {
  // Uses the value last taken by the constructor or followRoute() and does not ask the service
  // again.
  if (canPop_ && services_.navigator) services_.navigator->pop();
}

void DravonInventoryController::openDrawer() {
  if (services_.openDrawer) services_.openDrawer();
}
