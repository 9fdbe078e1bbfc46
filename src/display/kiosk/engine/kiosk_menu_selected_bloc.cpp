/*
 * Runs a kiosk ordering session as coroutine handlers that take events, read catalogue and
 * settings through use cases, and emit states for the screen. A full load (isInit) fills the
 * menus, tips and sales point; later loads walk up to three category levels through the
 * subCategories and categoryItems caches. A chosen item either goes straight into tOrders or opens
 * a card whose modifier picks live in a shared list until they are confirmed. Line changes replace
 * tOrders and reprice it with checkOrder before a state goes out. Handlers can interleave at each
 * co_await, so they test out.isActive() after waiting and before storing or emitting a result.
 */
#include "display/kiosk/engine/kiosk_menu_selected_bloc.h"

#include <QMetaObject>

#include <algorithm>

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "data/models/check_math_order.h"
#include "display/kiosk/engine/kiosk_order_lines.h"
#include "display/kiosk/kiosk_logging.h"
#include "domain/order/line_list_operations.h"
#include "domain/order/order_math.h"
#include "domain/settings/kiosk_interface_settings.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/settings/get_local_settings.h"

using namespace KioskBlocUtils;

namespace {

const QString kKioskBlocClass = QStringLiteral("KioskMenuSelectedBloc");
constexpr qint64 kFirstSessionTimerMs = 60'000;

// Rows with isgroup "0" are sellable items. An empty list also answers true, which lets the caller
// move on to a subcategory when a category has nothing of its own to sell.
bool hasNoItems(const std::vector<SItem>& entries) {
  return std::none_of(entries.begin(), entries.end(),
                      [](const SItem& row) { return row.isgroup == QLatin1String("0"); });
}

// Drops only rows marked "0"; a row with another mark stays. The filter in onCategoryCheckCategory
// is stricter and keeps nothing but "1".
void removeNonCategories(std::vector<SItem>& rows) {
  std::erase_if(rows, [](const SItem& row) { return row.isgroup == QLatin1String("0"); });
}

// Each row's index is read once, not at every comparison; rows of one index
// keep their order.
void sortBySortIndex(std::vector<SItem>& rows) {
  // Sorting small key pairs avoids moving whole rows around. Rows with indices 5, 2, 5 give keys
  // (5,0), (2,1), (5,2), which sort to (2,1), (5,0), (5,2); each row is then moved once, to its
  // final place.
  std::vector<std::pair<int, size_t>> keys;
  keys.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) keys.emplace_back(sortIndex(rows[i].sortindex), i);
  const auto byIndex = [](const auto& a, const auto& b) { return a.first < b.first; };
  // Lists that arrive in order are left untouched, so neither the sort nor the second vector costs
  // anything for them.
  if (std::is_sorted(keys.begin(), keys.end(), byIndex)) return;
  std::stable_sort(keys.begin(), keys.end(), byIndex);
  std::vector<SItem> sorted;
  sorted.reserve(rows.size());
  for (const auto& key : keys) sorted.push_back(std::move(rows[key.second]));
  rows = std::move(sorted);
}

// Sold-out rows marked, or left out when the menu hides them.
void applyStopList(std::vector<SItem>& rows, bool showSoldOut) {
  if (showSoldOut) {
    for (SItem& row : rows) row.isSoldOut = isSoldOut(row);
  } else {
    std::erase_if(rows, [](const SItem& row) { return isSoldOut(row); });
  }
}

// The rest of the "items_group" option after its letter, when it names a
// menu ("m12") or a catalog ("c7").
QString kioskGroupId(const QString& itemsGroup) {
  // "m12" and "c7" become "12" and "7", while a plain "12" is returned as it is. The cut takes the
  // first character, so the letter has to stand in front.
  if (itemsGroup.contains(QLatin1Char('m')) || itemsGroup.contains(QLatin1Char('c')))
    return itemsGroup.mid(1);
  return itemsGroup;
}

// Gives end() of the same list when no line has the id, so callers compare before dereferencing.
// The iterator is valid only until lines are inserted into or erased from that list.
std::vector<TOrder>::iterator lineWithId(std::vector<TOrder>& lines, const QString& id) {
  return std::find_if(lines.begin(), lines.end(), [&](const TOrder& line) { return line.id == id; });
}

// The edited line's new quantity and note, its modifiers following it.
void applyQuantity(TOrder& line, double quantity, const std::optional<QString>& note) {
  // The line's quantity is set first because the modifiers are computed from it: a modifier with
  // unit_quantity 2 on a line of 3 gets quantity 6. An absent note leaves the old one, while an
  // empty note that is present clears it.
  line.quantity = quantity;
  if (note) line.note = *note;
  for (TOrder& modifier : line.modifiers) modifier.quantity = modifier.unit_quantity * line.quantity;
}

}  // namespace

KioskMenuSelectedBloc::KioskMenuSelectedBloc(Services services)
    : Bloc(KioskMenuInitialState{}), s_(std::move(services)) {
  // The session timer starts with a callback that does nothing, so its running out has no effect
  // by itself.
  sessionTimer = Clock::instance().alarm(kFirstSessionTimerMs, [] {});
  // Selecting items and changing lines both read tOrders, wait, and write it again, so events of
  // one such type are handled one after another instead of overlapping.
  on<KioskItemSelectEvent>(&KioskMenuSelectedBloc::onItemsSelected, sequential());
  on<KioskMenuLoadEvent>(&KioskMenuSelectedBloc::onItemsLoaded, concurrent());
  on<KioskOrderChangeEvent>(&KioskMenuSelectedBloc::onOrderChanged, sequential());
  on<KioskOrderCancelEvent>(&KioskMenuSelectedBloc::onOrderCancel, concurrent());
  on<KioskModifiersSelectCancelEvent>(&KioskMenuSelectedBloc::onModifiersSelectCancel, concurrent());
  // A card with several preselected modifiers gets a burst of create events on one shared list.
  // Each must see the group counts the previous one left, or a group could pass its maximum.
  on<KioskModifiersOrderChangeEvent>(&KioskMenuSelectedBloc::onModifiersOrderChange, sequential());
  on<KioskLanguageChanged>(&KioskMenuSelectedBloc::onLanguageChanged, concurrent());
  on<KioskGetSettingsEvent>(&KioskMenuSelectedBloc::onGetKioskUiSettings, concurrent());
  on<AIStartVoiceListeningEvent>(&KioskMenuSelectedBloc::onStartVoiceListening, concurrent());
  on<KioskOrderSubmittedEvent>(&KioskMenuSelectedBloc::onOrderSubmitted, sequential());
  on<KioskOrderPrintEvent>(&KioskMenuSelectedBloc::onOrderPrint, concurrent());
  on<KioskOrderSendPhoneEvent>(&KioskMenuSelectedBloc::onOrderSendPhone, concurrent());
  on<KioskOrderSendEmailEvent>(&KioskMenuSelectedBloc::onOrderSendEmail, concurrent());
  on<KioskClientChoosed>(&KioskMenuSelectedBloc::onClientChoosed, concurrent());
  // A second tap while the card or the storing is still under way is
  // dropped: it would charge the card twice.
  on<RepayOrder>(&KioskMenuSelectedBloc::onTryAgainPayOrder, droppable());
  on<PayAtCounter>(&KioskMenuSelectedBloc::onPayAtCounter, droppable());
  on<KioskTipSelected>(&KioskMenuSelectedBloc::onTipSelected, concurrent());
}

// Only the string "0" turns merging off. A missing key, the string "1" or a numeric 0 leaves
// mergeSameItems true, and each call overwrites the earlier setting.
void KioskMenuSelectedBloc::followDivideOnAdd(const Json& kioskOptions) {
  const auto it = kioskOptions.find("divide_on_add");
  mergeSameItems = !(it != kioskOptions.end() && it->is_string() && it->get<std::string>() == "0");
}

// Returns the subtotal of the lines as a kiosk order. The lines come by value, so the pointer
// handed to the pricing stays valid while it waits, even if another handler changes tOrders
// meanwhile.
QCoro::Task<double> KioskMenuSelectedBloc::checkOrder(std::vector<TOrder> lines) {
  // No lines add up to nothing: every category tap of an empty order would
  // otherwise read the pricing settings and check a blank order's totals.
  if (lines.empty()) co_return 0.0;
  DOrder header = DOrder::empty();
  header.order_type = DOrderType::kiosk;
  // The session's lines keep the amounts they were built with; the pricing
  // works on its own copy.
  const CalculateOrderModel priced =
      co_await s_.orderMath->calc(header, OrderMath::CalcArgs{.tOrders = &lines});
  // The check works on a copy, so the subtotal returned below comes from the pricing result
  // exactly as it was calculated.
  DOrder checked = priced.dOrder;
  std::vector<TOrderTax> orderTaxes;
  if (priced.autoGratuity) orderTaxes.push_back(*priced.autoGratuity);
  CheckMathOrder::check(checked, NewOrderCheckoutBlocInterface::getTOrdersAndModifiers(lines), {}, orderTaxes,
                        QString::fromStdString(checked.toJson().dump(2)), false, std::nullopt, true);
  co_return priced.dOrder.subtotal;
}

// Queues an event for a later turn of the event loop instead of running it inside the current
// handler. The posted hook, when set, sees the event at once, before it is handled. The lambda
// owns its copy, so the caller's event may go out of scope.
void KioskMenuSelectedBloc::post(KioskMenuSelectedEvent event) {
  if (s_.posted) s_.posted(event);
  QMetaObject::invokeMethod(
      this, [this, event = std::move(event)]() { add(event); }, Qt::QueuedConnection);
}

// Used when a quantity is changed from the checkout: the order is submitted again with the lines
// as they stand at this moment, copied into the event, with no tip and no progress display.
void KioskMenuSelectedBloc::postSubmission() {
  KioskOrderSubmittedEvent submission;
  submission.tOrders = tOrders;
  submission.type = OrderSubmitType::checkout;
  submission.tip = 0;
  submission.isTipAmount = false;
  submission.showProgress = false;
  post(std::move(submission));
}

// True while the modifier card is on screen, either freshly opened or after a pick has changed it.
bool KioskMenuSelectedBloc::isCardUp(const KioskMenuState& state) {
  return state.is<KioskItemModifiersSelectRequiredState>() || state.is<KioskModifiersOrderChangedState>();
}

// --- menu load and category navigation ---

QCoro::Task<> KioskMenuSelectedBloc::onItemsLoaded(const KioskMenuLoadEvent& event, Emit& out) {
  // C++ does not allow co_await inside a catch block, so the exception is carried out of it and
  // logged afterwards.
  std::exception_ptr error;
  try {
    co_await loadMenu(event, out);
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  co_await ExceptionUtils::logRuntime(error, QString(), kKioskBlocClass, QStringLiteral("onItemsLoaded"));
  out(KioskMenuFailureState{ExceptionUtils::operatorText(error)});
}

// Refreshes the menus and the interface settings, then stores the top level under key "0" of
// subCategories. The settings have to be read before itemsGroup, which decides where the top level
// comes from.
QCoro::Task<> KioskMenuSelectedBloc::loadTopCategories(const Emit& out) {
  // The kiosk may close while a read is pending: nothing of it is touched then.
  SMenus loaded = co_await s_.getLocalMenus->handle();
  if (!out.isActive()) co_return;
  menus.list.clear();
  for (SMenu& menu : loaded.list) {
    // Of several menus with the same id the first is kept, so a menu cannot appear twice among the
    // top categories.
    const bool seen = std::any_of(menus.list.begin(), menus.list.end(),
                                  [&](const SMenu& kept) { return kept.id == menu.id; });
    if (!seen) menus.list.push_back(std::move(menu));
  }
  co_await KioskInterfaceSettings::init(s_.getLocalSettings);
  if (!out.isActive()) co_return;
  const QString itemsGroup = KioskInterfaceSettings::itemsGroup;
  std::vector<SItem> top;
  // With "m12" the groups of menu 12 form the top level, with "c7" the groups of catalog 7. An
  // option with neither letter reads nothing here and falls through to the default top level.
  if (!itemsGroup.isEmpty()) {
    std::vector<SItem> rows;
    if (itemsGroup.contains(QLatin1Char('m'))) {
      rows = co_await s_.sItemOperations->getItemsFromMenu(itemsGroup.mid(1));
    } else if (itemsGroup.contains(QLatin1Char('c'))) {
      rows = co_await s_.sItemOperations->getItemsWithPictureJoin(itemsGroup.mid(1));
    }
    if (!out.isActive()) co_return;
    for (SItem& row : rows) {
      if (row.i_useInMenu == QLatin1String("1") && row.isgroup == QLatin1String("1"))
        top.push_back(std::move(row));
    }
  }
  // No configured group, or one without usable groups, falls back to all the menus followed by the
  // groups of the root catalog "0". This path also accepts an empty i_useInMenu, where the
  // configured group demands "1".
  if (top.empty()) {
    std::vector<SItem> candidates;
    for (const SMenu& menu : menus.list) candidates.push_back(menuCategory(menu));
    std::vector<SItem> root = co_await s_.sItemOperations->getItemsWithPictureJoin(QStringLiteral("0"));
    if (!out.isActive()) co_return;
    for (SItem& row : root) candidates.push_back(std::move(row));
    for (SItem& row : candidates) {
      const bool inMenu = row.i_useInMenu == QLatin1String("1") || row.i_useInMenu.isEmpty();
      if (inMenu && row.isgroup == QLatin1String("1")) top.push_back(std::move(row));
    }
  }
  // An empty result does not overwrite a top level that is already stored.
  if (!top.empty()) subCategories[QStringLiteral("0")] = std::move(top);
}

// Serves both the full load and every category tap. Data needed by the whole session is read only
// when isInit is set; after that both paths find the lists for the selected level, price the order
// and emit one loaded state.
QCoro::Task<> KioskMenuSelectedBloc::loadMenu(const KioskMenuLoadEvent& event, Emit& out) {
  // Items are read afresh on each load, whereas subCategories survives it, so going back to a
  // category does not need its subgroups worked out again.
  categoryItems.clear();
  Lists lists;
  categoryTitle.reset();
  // A full load begins a new order: the old lines and selection go before the first wait, so
  // nothing of the previous session is shown or priced with the new one.
  if (event.isInit) {
    out(KioskMenuInProgressState{});
    selectedCategory.reset();
    tOrders.clear();
    isPaymentCanceled = false;
    co_await loadTopCategories(out);
    if (!out.isActive()) co_return;
    // Each answer is kept only when the machine is still there to keep it.
    std::vector<STip> readTips = co_await s_.getLocalTips->handle();
    if (!out.isActive()) co_return;
    tips = std::move(readTips);
    apid = s_.preference(QStringLiteral("apid")).value_or(QString());
    std::optional<SAutomatedPoint> point = co_await s_.getLocalSettings->getAP();
    if (!out.isActive()) co_return;
    automatedPoint = std::move(point);
  }
  std::vector<SItem> top;
  // This is a copy, so the filtering and sorting further down leave the cached top level as it was
  // read.
  if (const auto it = subCategories.find(QStringLiteral("0")); it != subCategories.end()) top = it->second;

  selectedCategory = event.category;
  selectedInnerCategory = event.innerCategory;
  selectedInnerInnerCategory = event.innerInnerCategory;
  // The deepest level named by the event decides which items are shown; the levels above it only
  // supply the rows of sibling categories.
  if (selectedInnerInnerCategory) {
    lists = co_await getItemsFromInnerInnerCategory(lists.second, lists.third, out);
  } else if (selectedInnerCategory) {
    lists = co_await getItemsFromInnerCategory(lists.second, out);
    if (!out.isActive()) co_return;
    // An inner category holding nothing but groups would show an empty page, so its first subgroup
    // is opened for the customer instead.
    if (hasNoItems(lists.entries) && !lists.third.empty()) {
      selectedInnerInnerCategory = lists.third.front();
      lists = co_await getItemsFromInnerInnerCategory(lists.second, lists.third, out);
    }
  } else {
    // Without a category in the event the first top category is opened. If there is no top level
    // at all, the catalogs found for the configured group id supply one; if that finds nothing
    // either, the selection stays empty and the lists come back empty.
    if (!selectedCategory) {
      if (!top.empty()) {
        selectedCategory = top.front();
      } else {
        const std::vector<SItem> catalogs =
            co_await s_.sItemOperations->getCatalogsById(kioskGroupId(KioskInterfaceSettings::itemsGroup));
        if (!out.isActive()) co_return;
        if (!catalogs.empty()) selectedCategory = catalogs.front();
      }
    }
    lists = co_await descendFromTop(out);
  }
  if (!out.isActive()) co_return;

  std::vector<SItem> items;
  items.reserve(lists.entries.size());
  for (SItem& row : lists.entries) {
    // Groups are shown as categories, not items, and a negative price keeps a row off the screen.
    // A price of 0 passes.
    if (row.isgroup != QLatin1String("1") && row.price >= 0) items.push_back(std::move(row));
  }
  if (event.isInit) {
    if (!itemsRecommended) {
      auto recommended = co_await s_.getLocalSItemsRecommends->handle();
      if (!out.isActive()) co_return;
      itemsRecommended = std::move(recommended);
    }
    // The stop list and the in-menu rule depend only on what this full load
    // reads, so the list is filtered once here rather than at every tap, and
    // as it is read: thousands of items are neither kept whole nor moved up.
    const bool showSoldOut = KioskInterfaceSettings::alwaysShowStoplist;
    std::vector<SItem> every = co_await s_.sItemOperations->getItemsWhere([showSoldOut](SItem& row) {
      // A row must meet all four conditions: a price of 0 or more, use in the menu, not deleted
      // and not a group. The predicate gets the row by reference, so it can mark a sold-out row
      // while accepting it.
      const bool shown = row.price >= 0 && row.i_useInMenu == QLatin1String("1") &&
                         row.mark_deleted != QLatin1String("1") && row.isgroup != QLatin1String("1");
      if (!shown) return false;
      if (!showSoldOut) return !isSoldOut(row);
      row.isSoldOut = isSoldOut(row);
      return true;
    });
    if (!out.isActive()) co_return;
    // Every loaded state shares this one list by pointer, and the list is const, so a category tap
    // hands it on without copying it and no receiver can change it for the others.
    allItems = std::make_shared<const std::vector<SItem>>(std::move(every));
    if (!out.isActive()) co_return;
  }
  const double subtotal = co_await checkOrder(tOrders);
  if (!out.isActive()) co_return;
  if (!automatedPoint) {
    // Without its sales point the kiosk cannot tell how to add an item;
    // the screen says so rather than waiting on its progress forever.
    out(KioskMenuFailureState{AppLocalizations::instance().text(u"kioskMenuNoSalesPoint")});
    co_return;
  }
  // The lists sorted here are copies of the cached ones. Sold-out rows are marked or dropped
  // before the sort, so none is sorted for nothing.
  removeNonCategories(top);
  removeNonCategories(lists.second);
  removeNonCategories(lists.third);
  applyStopList(items, KioskInterfaceSettings::alwaysShowStoplist);
  sortBySortIndex(top);
  sortBySortIndex(lists.second);
  sortBySortIndex(lists.third);
  sortBySortIndex(items);

  KioskMenuLoadedState loaded;
  loaded.automatedPoint = *automatedPoint;
  // A load that comes before the item list was read gets an empty list rather than a null pointer,
  // so receivers may dereference it.
  loaded.allItems = allItems ? allItems : std::make_shared<const std::vector<SItem>>();
  loaded.items = std::move(items);
  loaded.innerCategories = std::move(lists.second);
  loaded.innerInnerCategories = std::move(lists.third);
  loaded.categories = std::move(top);
  loaded.selectedCategory = selectedCategory;
  loaded.selectedInnerCategory = selectedInnerCategory;
  loaded.selectedInnerInnerCategory = selectedInnerInnerCategory;
  loaded.categoryTitle = categoryTitle;
  loaded.tOrders = tOrders;
  loaded.isVoiceAvailable = isVoiceAvailable;
  loaded.subtotal = subtotal;
  out(std::move(loaded));
}

// Opens the selected category and goes down while the level has groups but no items. A category
// with only groups A and B opens A; if A again has only groups, the first of those opens too. It
// stops at the third level, or earlier once items are found.
QCoro::Task<KioskMenuSelectedBloc::Lists> KioskMenuSelectedBloc::descendFromTop(const Emit& out) {
  Lists lists = co_await getItemsFromCategory(out);
  if (!out.isActive()) co_return Lists{};
  if (hasNoItems(lists.entries) && !lists.second.empty()) {
    selectedInnerCategory = lists.second.front();
    lists = co_await getItemsFromInnerCategory(lists.second, out);
    if (!out.isActive()) co_return Lists{};
    if (hasNoItems(lists.entries) && !lists.third.empty()) {
      selectedInnerInnerCategory = lists.third.front();
      lists = co_await getItemsFromInnerInnerCategory(lists.second, lists.third, out);
    }
  }
  co_return lists;
}

// The category comes by value because callers pass members such as selectedCategory, which another
// handler may change during the read. The copy makes sure the rows are cached under the id they
// were read for.
QCoro::Task<std::vector<SItem>> KioskMenuSelectedBloc::onCategoryCheckItems(std::optional<SItem> category,
                                                                           const Emit& out) {
  if (!category) co_return std::vector<SItem>{};
  // A cached empty list does not count as an answer and is read again.
  if (const auto it = categoryItems.find(category->id); it != categoryItems.end() && !it->second.empty()) {
    co_return it->second;
  }
  // The word "menu" in the description tells a menu row from a catalog row; the two are read
  // through different queries.
  std::vector<SItem> entries = category->description == QLatin1String("menu")
                                   ? co_await s_.sItemOperations->getItemsFromMenu(category->id)
                                   : co_await s_.sItemOperations->getItemsWithPictureJoin(category->id);
  if (!out.isActive()) co_return std::vector<SItem>{};
  categoryItems[category->id] = entries;
  co_return entries;
}

// Finds the subgroups of a category and remembers them in subCategories. It takes them from the
// same read as the items, so after a non-empty onCategoryCheckItems for this category no further
// query is made.
QCoro::Task<std::vector<SItem>> KioskMenuSelectedBloc::onCategoryCheckCategory(
    std::optional<SItem> category, const Emit& out) {
  if (!category) co_return std::vector<SItem>{};
  if (const auto it = subCategories.find(category->id); it != subCategories.end() && !it->second.empty()) {
    co_return it->second;
  }
  std::vector<SItem> groups = co_await onCategoryCheckItems(category, out);
  if (!out.isActive()) co_return std::vector<SItem>{};
  std::erase_if(groups, [](const SItem& row) { return row.isgroup != QLatin1String("1"); });
  // An empty list is stored too. It marks a category without subgroups, which
  // getItemsFromInnerCategory accepts as a finished answer.
  subCategories[category->id] = groups;
  co_return groups;
}

QCoro::Task<KioskMenuSelectedBloc::Lists> KioskMenuSelectedBloc::getItemsFromCategory(const Emit& out) {
  // Choosing a top category makes the deeper selections stale. They are cleared before the wait,
  // so no other handler finds an inner category belonging to a different parent.
  selectedInnerCategory.reset();
  selectedInnerInnerCategory.reset();
  Lists lists;
  lists.entries = co_await onCategoryCheckItems(selectedCategory, out);
  if (!out.isActive()) co_return Lists{};
  categoryTitle = selectedCategory ? selectedCategory->name : QString();
  // With no category selected the key is "0", the one holding the top level.
  const QString key = selectedCategory ? selectedCategory->id : QStringLiteral("0");
  if (const auto it = subCategories.find(key); it != subCategories.end() && !it->second.empty()) {
    lists.second = it->second;
  } else {
    lists.second = co_await onCategoryCheckCategory(selectedCategory, out);
  }
  co_return lists;
}

QCoro::Task<KioskMenuSelectedBloc::Lists> KioskMenuSelectedBloc::getItemsFromInnerCategory(
    std::vector<SItem> second, const Emit& out) {
  selectedInnerInnerCategory.reset();
  Lists lists;
  const QString topKey = selectedCategory ? selectedCategory->id : QStringLiteral("0");
  const auto topIt = subCategories.find(topKey);
  // The cached list wins over the one passed in. When loadMenu comes here straight from a tap it
  // passes an empty list, and the cache filled during earlier navigation supplies the siblings.
  lists.second = topIt != subCategories.end() ? topIt->second : std::move(second);
  lists.entries = co_await onCategoryCheckItems(selectedInnerCategory, out);
  if (!out.isActive()) co_return Lists{};
  categoryTitle = selectedInnerCategory ? selectedInnerCategory->name : QString();
  const QString innerKey = selectedInnerCategory ? selectedInnerCategory->id : QStringLiteral("0");
  if (const auto it = subCategories.find(innerKey); it != subCategories.end()) {
    lists.third = it->second;
  } else {
    lists.third = co_await onCategoryCheckCategory(selectedInnerCategory, out);
  }
  co_return lists;
}

QCoro::Task<KioskMenuSelectedBloc::Lists> KioskMenuSelectedBloc::getItemsFromInnerInnerCategory(
    std::vector<SItem> second, std::vector<SItem> third, const Emit& out) {
  Lists lists;
  // This is the last level, so only its items are read; both rows of categories come from the
  // cache, with the passed lists as a fallback when a key is absent.
  lists.entries = co_await onCategoryCheckItems(selectedInnerInnerCategory, out);
  if (!out.isActive()) co_return Lists{};
  categoryTitle = selectedInnerInnerCategory ? selectedInnerInnerCategory->name : QString();
  const QString topKey = selectedCategory ? selectedCategory->id : QStringLiteral("0");
  const QString innerKey = selectedInnerCategory ? selectedInnerCategory->id : QStringLiteral("0");
  const auto topIt = subCategories.find(topKey);
  lists.second = topIt != subCategories.end() ? topIt->second : std::move(second);
  const auto innerIt = subCategories.find(innerKey);
  lists.third = innerIt != subCategories.end() ? innerIt->second : std::move(third);
  co_return lists;
}

// --- item selection and order lines ---

QCoro::Task<> KioskMenuSelectedBloc::onItemsSelected(const KioskItemSelectEvent& event, Emit& out) {
  std::exception_ptr error;
  try {
    co_await selectItem(event, out);
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  co_await ExceptionUtils::logRuntime(error, QString(), kKioskBlocClass, QStringLiteral("onItemSelected"));
  out(KioskMenuFailureState{ExceptionUtils::operatorText(error)});
}

// An item's own tax types win; the defaults are read only when it has none. After a closed kiosk
// the result is empty, so callers test isActive() before using it.
QCoro::Task<std::vector<SNDSType>> KioskMenuSelectedBloc::typesOrDefaults(QString itemId, const Emit& out) {
  std::vector<SNDSType> types = co_await s_.taxesAndFeesOperations->handle(itemId);
  if (!out.isActive()) co_return std::vector<SNDSType>{};
  if (types.empty()) types = co_await s_.taxesAndFeesOperations->getDefaultNDSTypes();
  co_return types;
}

// Adds one unit of a recommended item without opening a card. Which tax types were found also
// picks the rule by which taxRows builds the tax rows: the item's own or the defaults.
QCoro::Task<> KioskMenuSelectedBloc::addRecommended(const SItem& item, const QString& note, const Emit& out) {
  const QString lineId = s_.newId();
  const QString orderId = s_.newId();
  std::vector<SNDSType> types = co_await s_.taxesAndFeesOperations->handle(item.id);
  if (!out.isActive()) co_return;
  TaxRule rule = TaxRule::recommendedOwn;
  if (types.empty()) {
    types = co_await s_.taxesAndFeesOperations->getDefaultNDSTypes();
    if (!out.isActive()) co_return;
    rule = TaxRule::defaults;
  }
  TOrder line = itemLine(item, {.id = lineId,
                                .orderId = orderId,
                                .quantity = 1,
                                .note = note,
                                .taxes = taxRows(types, rule, lineId, orderId, s_.newId),
                                .modifierId = QString()});
  // The match needs a modifierId that is present and empty, so a line carrying a modifier
  // signature is not counted up. The first call puts a line of 1 in front, a second call for the
  // same item makes it 2 and drops the new line. The search comes after the last wait, so the
  // iterator cannot be outdated.
  const auto existing = std::find_if(tOrders.begin(), tOrders.end(), [&](const TOrder& kept) {
    return kept.itemid == item.id && kept.modifierId && kept.modifierId->isEmpty();
  });
  if (existing != tOrders.end()) {
    existing->quantity += 1;
  } else {
    tOrders.insert(tOrders.begin(), std::move(line));
  }
}

// Lists what to offer along with an item: dst_s_item_id is the item being bought and src_s_item_id
// what is recommended with it. The offers keep the order of the table rows.
QCoro::Task<std::vector<SItem>> KioskMenuSelectedBloc::recommendationsOf(QString itemId, QString parentId,
                                                                        const Emit& out) {
  if (!itemsRecommended) {
    SItemsRecommended read = co_await s_.getLocalSItemsRecommends->handle();
    if (!out.isActive()) co_return std::vector<SItem>{};
    itemsRecommended = std::move(read);
  }
  // The matching rows are copied because the loop below waits at each step, and onOrderCancel may
  // reset itemsRecommended in the meantime.
  std::vector<SItemRecommended> rows;
  for (const SItemRecommended& row : itemsRecommended->list) {
    if (row.dst_s_item_id == itemId) rows.push_back(row);
  }
  // Recommendations set for the parent catalog apply only when the item has none of its own; the
  // two are not mixed.
  if (rows.empty()) {
    for (const SItemRecommended& row : itemsRecommended->list) {
      if (row.dst_s_item_id == parentId) rows.push_back(row);
    }
  }
  std::vector<SItem> recommended;
  for (const SItemRecommended& row : rows) {
    const std::optional<SItem> item = co_await s_.sItemOperations->getItemById(row.src_s_item_id);
    if (!out.isActive()) co_return std::vector<SItem>{};
    // A source id that names an item gives that item; otherwise it is taken as a catalog and its
    // items are considered one by one. Items with modifiers are left out, since addRecommended
    // adds a line without asking for any.
    if (item) {
      const bool plain = (co_await s_.getLocalModifiers->getModifiersByItemId(item->id, item->parentid)).empty();
      if (!out.isActive()) co_return std::vector<SItem>{};
      if (plain) recommended.push_back(*item);
      continue;
    }
    const std::vector<SItem> inCatalog = co_await s_.sItemOperations->getItemsByParentId(row.src_s_item_id);
    if (!out.isActive()) co_return std::vector<SItem>{};
    for (const SItem& candidate : inCatalog) {
      const bool plain =
          (co_await s_.getLocalModifiers->getModifiersByItemId(candidate.id, candidate.parentid)).empty();
      if (!out.isActive()) co_return std::vector<SItem>{};
      if (plain) recommended.push_back(candidate);
    }
  }
  co_return recommended;
}

// Handles both visits of an item. On the first, isModifiersSelected is unset, and the item is
// added at once or its card is opened. On the second it is true, and the item goes into the order
// with the picks in event.modifiers.
QCoro::Task<> KioskMenuSelectedBloc::selectItem(const KioskItemSelectEvent& event, Emit& out) {
  const SItem& item = event.item;
  const QString note = event.note.value_or(QString());
  std::vector<TOrder> chosen;
  if (event.modifiers) {
    chosen = *event.modifiers;
    for (TOrder& line : chosen) line.dt = QStringLiteral("now()");
  }
  const std::vector<SNDSType> itemTypes = co_await s_.taxesAndFeesOperations->handle(item.id);
  if (!out.isActive()) co_return;
  const std::vector<SNDSType> defaultTypes = co_await s_.taxesAndFeesOperations->getDefaultNDSTypes();
  if (!out.isActive()) co_return;
  const QString lineId = s_.newId();
  const QString orderId = s_.newId();

  std::vector<SItem> recommendations;
  // Recommendations already accepted are added before the item itself, so the item's line ends up
  // in front of them. Otherwise they are only looked up, to be shown on the card.
  if (event.addDirectly) {
    if (!(event.recommendedItems && event.recommendedItems->empty())) {
      for (const SItem& recommended : event.recommendedItems.value_or(std::vector<SItem>{})) {
        co_await addRecommended(recommended, note, out);
        if (!out.isActive()) co_return;
      }
    }
  } else {
    recommendations = co_await recommendationsOf(item.id, item.parentid, out);
    if (!out.isActive()) co_return;
  }
  const std::vector<TOrderTax> taxes =
      itemTypes.empty() ? taxRows(defaultTypes, TaxRule::defaults, lineId, orderId, s_.newId)
                        : taxRows(itemTypes, TaxRule::itemOwn, lineId, orderId, s_.newId);
  // The earlier card's modifiers are dropped before the next read. The groups get a new object
  // instead of being cleared, because emitted states may still share the old one.
  selectedItem = item;
  modifiers.clear();
  groupedModifiers = std::make_shared<GroupedModifiers>();

  if (!event.isModifiersSelected) {
    std::vector<SModifier> offered = co_await s_.getLocalModifiers->getModifiersByItemId(item.id, item.parentid);
    if (!out.isActive()) co_return;
    modifiers = std::move(offered);
    if (modifiers.empty()) {
      // An item without modifiers still opens a card, for its quantity and recommendations, unless
      // the sales point has askCount "0" or the event asks for a direct add.
      const bool addAtOnce =
          (automatedPoint && automatedPoint->askCount == QLatin1String("0")) || event.addDirectly;
      if (!addAtOnce) {
        out(KioskItemModifiersSelectRequiredState{std::make_shared<GroupedModifiers>(), recommendations,
                                                  std::make_shared<std::vector<TOrder>>(chosen), selectedItem,
                                                  std::nullopt});
        co_return;
      }
      TOrder line = itemLine(
          item,
          {.id = lineId, .orderId = orderId, .quantity = double(event.count), .note = note, .taxes = taxes});
      const auto same = std::find_if(tOrders.begin(), tOrders.end(),
                                     [&](const TOrder& kept) { return kept.itemid == item.id; });
      // Only the first line of the same item is compared, and its note must be equal. A line of 2
      // with a matching note grows to 3 when one more is added; with another note, or with merging
      // off, a separate line goes in front.
      if (mergeSameItems && same != tOrders.end() && same->note == line.note) {
        same->quantity += event.count;
      } else {
        tOrders.insert(tOrders.begin(), std::move(line));
      }
      const double subtotal = co_await checkOrder(tOrders);
      if (!out.isActive()) co_return;
      out(KioskItemSelectedState{tOrders, isOrderOpen, subtotal});
      co_return;
    }
    const std::vector<SModifier> groupRows =
        co_await s_.getLocalModifiers->getModifiersGroups(item.id, item.parentid);
    if (!out.isActive()) co_return;
    groupedModifiers = std::make_shared<GroupedModifiers>(sortModifiers(groupByName(modifiers), groupRows));
    const std::vector<SModifier> preselected = preselectedModifiers(*groupedModifiers);
    // The card state and all the create events below hold this one list, so each preselected
    // modifier is added to what the card shows.
    const SharedLines selection = std::make_shared<std::vector<TOrder>>(chosen);
    out(KioskItemModifiersSelectRequiredState{groupedModifiers, recommendations, selection, selectedItem,
                                              std::nullopt});
    // Preselected modifiers take the same path as a tap, so the group limits apply to them too.
    // They are queued, so they run after the card state has been emitted.
    for (const SModifier& modifier : preselected) {
      KioskModifiersOrderChangeEvent create;
      create.selectedModifiers = selection;
      create.modifier = modifier;
      create.type = ModifiersOrderChangeType::create;
      create.groupedModifiers = groupedModifiers;
      create.item = selectedItem;
      post(std::move(create));
    }
    co_return;
  }
  if (!*event.isModifiersSelected) co_return;
  // The signature is taken while chosen is still filled; the list is moved into the line a few
  // steps later.
  const QString signature = modifierSignature(chosen);
  // Picks are counted per unit of the item: 2 portions of a modifier on 3 items become a quantity
  // of 6.
  for (TOrder& line : chosen) line.quantity = line.unit_quantity * event.count;
  TOrder line = itemLine(item, {.id = lineId,
                                .orderId = orderId,
                                .quantity = double(event.count),
                                .note = note,
                                .taxes = taxes,
                                .modifierId = signature,
                                .modifiers = std::move(chosen)});
  // An item confirmed with its modifiers gets a line of its own, even when the same combination is
  // already in the order.
  tOrders.insert(tOrders.begin(), std::move(line));
  const double subtotal = co_await checkOrder(tOrders);
  if (!out.isActive()) co_return;
  out(KioskItemSelectedState{tOrders, isOrderOpen, subtotal});
}

// --- modifier selection ---

QCoro::Task<> KioskMenuSelectedBloc::onModifiersOrderChange(const KioskModifiersOrderChangeEvent& event,
                                                            Emit& out) {
  if (!event.selectedModifiers) co_return;
  // The list is edited in place, so every state and event that shares it sees the change. The
  // picks enter tOrders only once the card is confirmed.
  std::vector<TOrder>& lines = *event.selectedModifiers;
  SModifier modifier = event.modifier;
  // A modifier not tied to an item has its tax types looked up under id "0", and gets the defaults
  // if none are found there.
  const QString typesOf = modifier.itemid.isEmpty() ? QStringLiteral("0") : modifier.itemid;
  const std::vector<SNDSType> types = co_await typesOrDefaults(typesOf, out);
  if (!out.isActive()) co_return;
  const QString lineId = s_.newId();
  TOrder fresh = modifierLine(modifier, lineId,
                              taxRows(types, TaxRule::modifier, lineId, QString(), s_.newId, modifier.price));

  // Modifiers nested under lines are copied up to the flat list so that the lookups and counts
  // below see them. They are collected first because inserting into the list while looping over it
  // would invalidate the loop.
  std::vector<TOrder> nested;
  for (const TOrder& line : lines) nested.insert(nested.end(), line.modifiers.begin(), line.modifiers.end());
  lines.insert(lines.end(), nested.begin(), nested.end());

  const auto isOfModifier = [&](const TOrder& line) {
    return line.itemid == modifier.modifier_id && line.name == modifier.name;
  };
  // Adds up units, not lines: two lines of one group with 2 and 1 units count as 3. On these lines
  // isgroup holds the id of the modifier group.
  const auto groupCount = [&] {
    double count = 0;
    for (const TOrder& line : lines) {
      if (line.isgroup == modifier.groupid) count += line.unit_quantity;
    }
    return count;
  };
  const auto firstOfModifier = [&] { return std::find_if(lines.begin(), lines.end(), isOfModifier); };
  // A group keeps its minimum: its lines go only above it.
  const auto mayRemove = [&] {
    const std::optional<double> least =
        number(modifier.groupmin.isEmpty() ? QStringLiteral("0") : modifier.groupmin);
    // With a minimum of 1 and one unit in the group the answer is no; with two units it is yes. A
    // minimum of 0 or one that is not a number blocks nothing.
    return !least || *least == 0 || groupCount() > *least;
  };
  // A maximum of 0 or one that cannot be read as a number means the group has no upper limit.
  const std::optional<double> groupMax = number(modifier.groupmax);
  const bool limited = groupMax && *groupMax != 0;

  switch (event.type) {
    case ModifiersOrderChangeType::create: {
      // "-1.0" in both bounds means the modifier has no limits of its own, so it takes over the
      // group's, provided both of those are set and not "0".
      if (modifier.mincount == QLatin1String("-1.0") && modifier.maxcount == QLatin1String("-1.0") &&
          !modifier.groupmin.isEmpty() && !modifier.groupmax.isEmpty() &&
          modifier.groupmin != QLatin1String("0") && modifier.groupmax != QLatin1String("0")) {
        modifier.mincount = modifier.groupmin;
        modifier.maxcount = modifier.groupmax;
        // Later events of the card read the row from the shared groups.
        if (event.groupedModifiers) {
          for (auto& [group, list] : *event.groupedModifiers) {
            for (SModifier& row : list) {
              if (row.id == modifier.id && row.groupid == modifier.groupid) {
                row.mincount = modifier.mincount;
                row.maxcount = modifier.maxcount;
              }
            }
          }
        }
      }
      // A group with a maximum of 1 works like radio buttons: the earlier pick leaves before the
      // new one is added. Without this the check below would find the group full and refuse the
      // new pick.
      if (!lines.empty() && limited && *groupMax <= 1) {
        std::erase_if(lines, [&](const TOrder& line) { return line.isgroup == modifier.groupid; });
      }
      if (!(limited && groupCount() >= *groupMax)) lines.push_back(fresh);
      break;
    }
    case ModifiersOrderChangeType::increase: {
      const auto existing = firstOfModifier();
      // Increasing a modifier that is not picked yet adds its first unit, as long as the group has
      // room.
      if (existing == lines.end()) {
        if (!(limited && groupCount() >= *groupMax)) lines.push_back(fresh);
        break;
      }
      // A maximum that is not a number counts as 1, while 0 and -1 mean no limit. A modifier with
      // a maximum of 3 stops at 3 units, or earlier if its group fills up first.
      const double most = number(modifier.maxcount).value_or(1);
      const bool mayGrow = existing->unit_quantity < most || most == 0 || most == -1;
      if (mayGrow && (!limited || groupCount() < *groupMax)) {
        existing->quantity += 1;
        existing->unit_quantity += 1;
      }
      break;
    }
    case ModifiersOrderChangeType::decrease: {
      const auto existing = firstOfModifier();
      if (existing == lines.end()) break;
      // Above one, quantity and unit_quantity go down together, so the pick stays correct when it
      // is later multiplied by the item count. The last unit means removing the line, which the
      // group minimum may forbid.
      if (existing->quantity > 1) {
        existing->quantity -= 1;
        existing->unit_quantity -= 1;
      } else if (mayRemove()) {
        std::erase_if(lines, isOfModifier);
      }
      break;
    }
    case ModifiersOrderChangeType::remove:
      if (!lines.empty() && mayRemove()) std::erase_if(lines, isOfModifier);
      break;
  }
  // Flattening, or creating a modifier that is already picked, can leave several lines of it. The
  // first keeps its quantity and the rest go, so one modifier stays one line.
  bool firstKept = false;
  std::erase_if(lines, [&](const TOrder& line) {
    if (!isOfModifier(line)) return false;
    if (!firstKept) {
      firstKept = true;
      return false;
    }
    return true;
  });
  std::erase_if(lines, [](const TOrder& line) { return line.quantity <= 0 || line.unit_quantity <= 0; });

  // The subtotal is that of the order so far; the picks on the open card are not part of it.
  const double subtotal = co_await checkOrder(tOrders);
  if (!out.isActive()) co_return;
  out(KioskModifiersOrderChangedState{event.groupedModifiers, event.selectedModifiers, event.item,
                                      event.tOrder, subtotal});
}

// --- line changes and cancel ---

QCoro::Task<> KioskMenuSelectedBloc::onOrderChanged(const KioskOrderChangeEvent& event, Emit& out) {
  switch (event.type) {
    case OrderChangeType::openClose: {
      isOrderOpen = !isOrderOpen;
      const double subtotal = co_await checkOrder(tOrders);
      if (!out.isActive()) co_return;
      out(KioskOrderChangedState{tOrders, isOrderOpen, subtotal, true});
      break;
    }
    case OrderChangeType::edit: {
      // An edit without a line only clears the groups and emits nothing.
      if (!event.tOrder) {
        groupedModifiers = std::make_shared<GroupedModifiers>();
        co_return;
      }
      const TOrder& line = *event.tOrder;
      const QString parentId = line.parentItemId.value_or(QStringLiteral("0"));
      const std::vector<SItem> recommendations = co_await recommendationsOf(line.itemid, parentId, out);
      if (!out.isActive()) co_return;
      std::vector<SModifier> offered = co_await s_.getLocalModifiers->getModifiersByItemId(line.itemid, parentId);
      if (!out.isActive()) co_return;
      modifiers = std::move(offered);
      if (modifiers.empty()) {
        groupedModifiers = std::make_shared<GroupedModifiers>();
        co_return;
      }
      const std::vector<SModifier> groupRows =
          co_await s_.getLocalModifiers->getModifiersGroups(line.itemid, parentId);
      if (!out.isActive()) co_return;
      auto grouped = std::make_shared<GroupedModifiers>(sortModifiers(groupByName(modifiers), groupRows));
      // The card gets a copy of the line's modifiers, so changing picks leaves the order alone
      // until the edited line is sent back.
      out(KioskItemModifiersSelectRequiredState{grouped, recommendations,
                                                std::make_shared<std::vector<TOrder>>(line.modifiers),
                                                std::nullopt, line});
      break;
    }
    case OrderChangeType::increase: {
      // The event brings the whole list as the screen holds it, and this list replaces tOrders.
      // The edited line overwrites its counterpart by id; when the id is not in the list, the list
      // is taken over unchanged.
      if (event.tOrders && event.tOrder) {
        std::vector<TOrder> list = *event.tOrders;
        if (const auto it = lineWithId(list, event.tOrder->id); it != list.end()) {
          *it = *event.tOrder;
          // Without an explicit quantity the line grows by one, counted from the line in the event
          // that was just copied in.
          applyQuantity(*it, event.quantity.value_or(it->quantity + 1), event.note);
        }
        tOrders = std::move(list);
      }
      // The state is read before the wait, since another handler may emit a new one while the
      // order is being priced.
      const bool cardUp = isCardUp(out.state());
      const double subtotal = co_await checkOrder(tOrders);
      if (!out.isActive()) co_return;
      if (cardUp) {
        out(KioskItemModifiersSelecteCanceledState{subtotal, tOrders});
      } else if (event.fromCheckout) {
        postSubmission();
      } else {
        out(KioskOrderChangedState{tOrders, isOrderOpen, subtotal, false});
      }
      break;
    }
    case OrderChangeType::decrease: {
      bool removed = false;
      if (event.tOrders && event.tOrder) {
        std::vector<TOrder> list = *event.tOrders;
        if (const auto it = lineWithId(list, event.tOrder->id); it != list.end()) {
          *it = *event.tOrder;
          // A line of 3 goes to 2 by default, while a line of 1 is removed from the order
          // altogether.
          if (it->quantity > 1) {
            applyQuantity(*it, event.quantity.value_or(it->quantity - 1), event.note);
          } else {
            list.erase(it);
            removed = true;
          }
        }
        tOrders = std::move(list);
      }
      // An empty order has nothing to show, so its panel is closed.
      if (tOrders.empty()) isOrderOpen = false;
      const bool cardUp = isCardUp(out.state());
      const double subtotal = co_await checkOrder(tOrders);
      if (!out.isActive()) co_return;
      // A removed line cannot return to its card, so even with the card up the general order state
      // goes out, with the last flag telling that a card was open.
      if (cardUp && !removed) {
        out(KioskItemModifiersSelecteCanceledState{subtotal, tOrders});
      } else if (event.fromCheckout) {
        postSubmission();
      } else {
        out(KioskOrderChangedState{tOrders, isOrderOpen, subtotal, cardUp});
      }
      break;
    }
  }
  // A new object replaces the groups instead of clearing them, because the states emitted before
  // may still point to the old one.
  groupedModifiers = std::make_shared<GroupedModifiers>();
}

// Closes the card and returns to the order. Recommended items chosen on it are still added, each
// with the event's note, and an edited line is written back to its place by id.
QCoro::Task<> KioskMenuSelectedBloc::onModifiersSelectCancel(const KioskModifiersSelectCancelEvent& event,
                                                             Emit& out) {
  for (const SItem& recommended : event.recommendedItems.value_or(std::vector<SItem>{})) {
    co_await addRecommended(recommended, event.note.value_or(QString()), out);
    if (!out.isActive()) co_return;
  }
  if (event.tOrder) {
    if (const auto it = lineWithId(tOrders, event.tOrder->id); it != tOrders.end()) {
      // The edited copy replaces the whole line, so the signature the order already had for it is
      // saved first and put back afterwards.
      const std::optional<QString> modifierId = it->modifierId;
      *it = *event.tOrder;
      it->modifierId = modifierId;
      // The quantity itself does not change here; the call takes over the note and recalculates
      // the modifiers, whose unit counts may have changed on the card.
      applyQuantity(*it, it->quantity, event.note);
    }
  }
  const double subtotal = co_await checkOrder(tOrders);
  if (!out.isActive()) co_return;
  out(KioskItemModifiersSelecteCanceledState{subtotal, tOrders});
}

// Returns the session to its starting point in one go: there is no wait in here, so no other
// handler sees it half reset. A load with isInit has to follow, because loadMenu reports a failure
// as long as automatedPoint is empty.
QCoro::Task<> KioskMenuSelectedBloc::onOrderCancel(const KioskOrderCancelEvent&, Emit& out) {
  tOrders.clear();
  tips.clear();
  modifiers.clear();
  isOrderOpen = false;
  isContactsAsked = false;
  isPaymentCanceled = false;
  isVoiceAvailable = false;
  categoryItems.clear();
  subCategories.clear();
  groupedModifiers = std::make_shared<GroupedModifiers>();
  locale.reset();
  client.reset();
  order.reset();
  selectedCategory.reset();
  selectedInnerCategory.reset();
  selectedInnerInnerCategory.reset();
  categoryTitle.reset();
  automatedPoint.reset();
  tipId.reset();
  selectedItem.reset();
  itemsRecommended.reset();
  taxesAndFeesId.clear();
  customerName.clear();
  email.clear();
  phone.clear();
  orderNote.clear();
  apid.clear();
  feesAmount = 0;
  feesPercent = 0;
  tipAmount = 0;
  feesName = QStringLiteral("fees");
  networkRequestType = NetworkRequestType::initial;
  menus = SMenus{};
  dOrderType = DOrderType::kiosk;
  // Emitted last, so whoever reacts to the initial state finds the fields already reset.
  out(KioskMenuInitialState{});
  // With nothing to await, this statement is what makes the function a coroutine and gives it a
  // task to return.
  co_return;
}
