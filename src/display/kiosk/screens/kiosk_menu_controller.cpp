/*
 * Turns the states of the kiosk's bloc into the rows, texts and status that the menu page shows,
 * and turns taps and keys into events for that bloc. Order changes make a round trip: a tap adds
 * an event, and lines_ and subtotal_ change when the answering state reaches onState(). Search
 * text and category folds are kept here and take effect at once. Steps that wait for the customer,
 * such as the item card, the cancel question and the checkout questions, run as coroutines through
 * overlaid(), which counts what lies over the page. After a wait they check that the controller
 * still exists before touching its members.
 */
#include "display/kiosk/screens/kiosk_menu_controller.h"

#include <QPointer>
#include <QSet>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/kiosk/kiosk_logging.h"
#include "display/kiosk/screens/controls/item_not_found_dialog.h"
#include "display/kiosk/screens/kiosk_panel_rules.h"
#include "display/kiosk/screens/kiosk_routes.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/route.h"
#include "domain/navigation/work_routes.h"
#include "domain/order/stock_limits.h"
#include "domain/settings/kiosk_interface_settings.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"

namespace {

// Second and third level categories are matched by id, and with nothing selected no row matches.
bool sameKioskCategory(const std::optional<SItem>& selected, const SItem& row) {
  return selected && selected->id == row.id;
}

}  // namespace

// Listens before menuScreenOpened() is called, so that a state this call brings about reaches
// onState(). A bloc that already has a language keeps it; otherwise chooseFirstLanguage() picks
// one. A text handed over from the keyboard is searched after kSearchDelayMs, as search() finds
// nothing until a loaded menu has built finder_.
KioskMenuController::KioskMenuController(Services services, QString keyboardText, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  KioskMenuSelectedBloc* bloc = services_.bloc.get();
  if (bloc) {
    watching_ = bloc->onState([this](const KioskMenuState& state) { onState(state); });
    if (bloc->locale) appliedLanguage_ = *bloc->locale;
    bloc->menuScreenOpened();
  }
  rebuildLanguages();
  if (bloc && !bloc->locale)
    spawnGuarded([this] { return chooseFirstLanguage(); }, lcDisplayKiosk(), QStringLiteral("ProductsGrid"),
                 QStringLiteral("language"));
  if (!keyboardText.isEmpty()) {
    searchAlarm_ = Clock::instance().alarm(kSearchDelayMs, [this, keyboardText] { search(keyboardText); });
  }
}

// Falls back to "en" as the workplace's language when there is no service to ask.
QCoro::Task<> KioskMenuController::chooseFirstLanguage() {
  QPointer<KioskMenuController> self(this);
  const QString workplace =
      services_.workplaceLanguage ? co_await services_.workplaceLanguage() : QStringLiteral("en");
  // The wait may outlast the controller, or a language may have been set meanwhile; that one
  // stays.
  if (!self || !services_.bloc || services_.bloc->locale) co_return;
  // A new session starts in the workplace's language when it is offered,
  // else in the first offered one; the language is set only when it
  // changes, never on every build.
  const QString first = KioskScreenRules::firstLanguage(
      KioskScreenRules::offeredLanguages(KioskInterfaceSettings::languageOptions), workplace);
  services_.bloc->locale = first;
  // Set together with the bloc's locale, so that the next selected state does not take this first
  // choice for a language switch.
  appliedLanguage_ = first;
  rebuildLanguages();
  emit menuChanged();
  if (first != AppLocalizations::instance().language() && services_.setLocale) services_.setLocale(first);
}

// The bloc is shared and can outlive this page, so its session timer is stopped here by hand,
// after the subscription has ended.
KioskMenuController::~KioskMenuController() {
  watching_.cancel();
  if (services_.bloc) services_.bloc->sessionTimer.reset();
}

bool KioskMenuController::showSearch() const {
  return KioskInterfaceSettings::showSearchField != 0;
}

// An address that reads "null" counts as no logo.
QString KioskMenuController::logoUrl() const {
  const QString url = menu_.automatedPoint.logo_image_url.trimmed();
  return url == QLatin1String("null") ? QString() : url;
}

QString KioskMenuController::gridTitle() const {
  return KioskScreenRules::gridTitle(search_, static_cast<int>(results_.size()), menu_.categoryTitle,
                                     AppLocalizations::instance().text(u"kioskButtonsSearch"));
}

// An empty key means that the grid needs no message. A search comes into it through its text and
// the number of results, the category through its items and title.
QString KioskMenuController::gridMessageKey() const {
  using KioskScreenRules::KioskGridContent;
  switch (KioskScreenRules::gridContent(search_, static_cast<int>(results_.size()),
                                        static_cast<int>(menu_.items.size()), menu_.categoryTitle)) {
    case KioskGridContent::nothingFound:
      return QStringLiteral("kioskButtonsNothingFound");
    case KioskGridContent::chooseCategory:
      return QStringLiteral("kioskMessagesChooseCategory");
    case KioskGridContent::emptyCategory:
      return QStringLiteral("kioskMessagesEmptyCategory");
    default:
      return {};
  }
}

QString KioskMenuController::totalText() const {
  return services_.formatPrice ? services_.formatPrice(subtotal_) : QString::number(subtotal_, 'f', 2);
}

// The one source of the grid's rows: rebuildProducts() fills them from it and tapProduct() looks a
// row up in it, so row n is the same product in both. A caller that holds the reference must not
// use it after search() has changed the results.
const std::vector<SItem>& KioskMenuController::shownProducts() const {
  return search_.isEmpty() ? menu_.items : results_;
}

// Each branch copies what its state carries; the common end reports the status, rebuilds the
// order's rows and checks the stock marks again. lines_ must be in place by then, since both
// rebuilds read it.
void KioskMenuController::onState(const KioskMenuState& state) {
  const Status before = status_;
  if (const auto* loaded = state.as<KioskMenuLoadedState>()) {
    menu_ = *loaded;
    lines_ = loaded->tOrders;
    subtotal_ = loaded->subtotal;
    status_ = Status::Menu;
    if (menu_.allItems != searchedItems_) {
      // searchedItems_ holds the list that finder_ was built on, and the finder is built anew only
      // when the menu brings another one. Without a list finder_ stays empty and a search has no
      // results.
      searchedItems_ = menu_.allItems;
      finder_.reset();
      if (searchedItems_) finder_.emplace(*searchedItems_);
    }
    rebuildCategories();
    rebuildProducts();
    emit menuChanged();
    emit orderChanged();
  } else if (const auto* changed = state.as<KioskOrderChangedState>()) {
    lines_ = changed->tOrders;
    panelOpen_ = changed->isOrderOpen;
    subtotal_ = changed->subtotal;
    status_ = Status::Menu;
    emit orderChanged();
  } else if (const auto* selected = state.as<KioskItemSelectedState>()) {
    lines_ = selected->tOrders;
    panelOpen_ = selected->isOrderOpen;
    subtotal_ = selected->subtotal;
    status_ = Status::Menu;
    // A language switch comes back this way: the texts follow it.
    if (services_.bloc && services_.bloc->locale && *services_.bloc->locale != appliedLanguage_) {
      appliedLanguage_ = *services_.bloc->locale;
      rebuildLanguages();
      emit menuChanged();
    }
    emit orderChanged();
  } else if (const auto* canceled = state.as<KioskItemModifiersSelecteCanceledState>()) {
    lines_ = canceled->tOrders;
    subtotal_ = canceled->subtotal;
    status_ = Status::Menu;
    emit orderChanged();
  } else if (const auto* card = state.as<KioskItemModifiersSelectRequiredState>()) {
    status_ = Status::Menu;
    if (services_.steps) {
      std::shared_ptr<KioskMenuSteps> steps = services_.steps;
      // Copied, because the card stays open long after this call has returned, while state is only
      // a reference. The steps are held by a shared pointer for the same reason.
      const KioskItemModifiersSelectRequiredState shown = *card;
      spawnGuarded(
          [this, steps, shown] { return overlaid([steps, shown] { return steps->openItemCard(shown); }); },
          lcDisplayKiosk(), QStringLiteral("KioskNewMenuSelectedScreen"), QStringLiteral("itemCard"));
    }
  } else if (const auto* ready = state.as<KioskCheckoutScreenReadyState>()) {
    lines_ = ready->order.tOrders;
    subtotal_ = ready->order.dOrder.totalsum;
    status_ = Status::Menu;
    emit orderChanged();
  } else if (state.is<KioskMenuInProgressState>()) {
    status_ = Status::Loading;
  } else if (const auto* failure = state.as<KioskMenuFailureState>()) {
    failure_ = failure->message;
    status_ = Status::Failure;
    // A page above the menu (the summary, the tips page) shows the failure
    // and returns to the start itself: one return, not two.
    if (!failureAlarm_ && !covered())
      failureAlarm_ = Clock::instance().alarm(kFailureMs, [this] { endSessionAfterFailure(); });
  }
  // A second failure leaves the status as it was but may bring another message, so a failure is
  // announced each time.
  if (status_ != before || status_ == Status::Failure) emit statusChanged();
  rebuildLines();
  remarkStopList();
}

// The whole menu is searched first and then the category on show, as an ordered item need not
// belong to the category the customer is looking at.
std::optional<SItem> KioskMenuController::menuItemOf(const TOrder& line) const {
  const auto find = [&](const std::vector<SItem>& list) -> std::optional<SItem> {
    for (const SItem& item : list)
      if (item.id == line.itemid) return item;
    return std::nullopt;
  };
  if (menu_.allItems)
    if (std::optional<SItem> found = find(*menu_.allItems)) return found;
  return find(menu_.items);
}

// Rows run from the newest line to the oldest, the reverse of lines_; changeLine() and
// editLineAt() turn a row back into an index.
void KioskMenuController::rebuildLines() {
  std::vector<KioskOrderLineRow> rows;
  for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
    const TOrder& line = *it;
    KioskOrderLineRow row;
    row.name = line.name;
    row.note = line.note;
    row.picture = line.picture.value_or(QString()).trimmed();
    double total = line.price * line.quantity;
    QStringList modifiers;
    for (const TOrder& modifier : line.modifiers) {
      if (modifier.quantity <= 0) continue;
      modifiers << QStringLiteral("%1x %2").arg(static_cast<long long>(modifier.quantity)).arg(modifier.name);
      // A modifier adds its price times its own quantity. A line of 2 at 5.00 with a modifier of 3
      // at 1.00 totals 2 x 5.00 + 3 x 1.00 = 13.00.
      total += modifier.price * modifier.quantity;
    }
    row.modifiers = modifiers.join(u'\n');
    row.quantity = static_cast<int>(line.quantity);
    row.total = services_.formatPrice ? services_.formatPrice(total) : QString::number(total, 'f', 2);
    row.removes = row.quantity < 2;
    // An item that is no longer found in the menu has no stock to check, and its row keeps the
    // default of canMore.
    if (const std::optional<SItem> item = menuItemOf(line))
      row.canMore =
          KioskPanelRules::mayAddOne(KioskPanelRules::stockLimit(*item, lines_, line), row.quantity);
    rows.push_back(std::move(row));
  }
  lineRows_.setRecords(std::move(rows));
}

void KioskMenuController::changeLine(int row, OrderChangeType type) {
  const int count = static_cast<int>(lines_.size());
  if (row < 0 || row >= count || !services_.bloc) return;
  touched();
  KioskOrderChangeEvent change;
  change.tOrders = lines_;
  // Undoes the reversed row order: with 3 lines, row 0 is index 2 and row 2 is index 0.
  change.tOrder = lines_[static_cast<size_t>(count - 1 - row)];
  change.type = type;
  services_.bloc->add(change);
}

// Relies on canMore as rebuildLines() last worked it out, so a tap beyond the stock limit sends no
// event.
void KioskMenuController::increaseLine(int row) {
  if (row < 0 || row >= static_cast<int>(lineRows_.records().size()) ||
      !lineRows_.records()[static_cast<size_t>(row)].canMore)
    return;
  changeLine(row, OrderChangeType::increase);
}

void KioskMenuController::decreaseLine(int row) {
  changeLine(row, OrderChangeType::decrease);
}

void KioskMenuController::editLine(int row) {
  spawnGuarded([this, row] { return editLineAt(row); }, lcDisplayKiosk(),
               QStringLiteral("KioskOrderItemWidget"), QStringLiteral("edit"));
}

// A line whose item has modifiers goes to the bloc as an edit event, and the bloc's answer opens
// the card. Any other line opens the plain card from here.
QCoro::Task<> KioskMenuController::editLineAt(int row) {
  const int count = static_cast<int>(lines_.size());
  if (row < 0 || row >= count || !services_.bloc) co_return;
  touched();
  // A copy, because a new state may replace lines_ while the modifiers are being read, and the
  // card below still needs this line.
  const TOrder line = lines_[static_cast<size_t>(count - 1 - row)];
  const std::optional<SItem> item = menuItemOf(line);
  QPointer<KioskMenuController> self(this);
  bool hasModifiers = false;
  if (services_.modifiers) {
    // An item without a parent, or one missing from the menu, is looked up under category "0".
    const QString category = item && !item->parentid.isEmpty() ? item->parentid : QStringLiteral("0");
    hasModifiers = !(co_await services_.modifiers->getModifiersByItemId(line.itemid, category)).empty();
    if (!self) co_return;
  }
  if (hasModifiers) {
    changeLine(row, OrderChangeType::edit);
    co_return;
  }
  KioskItemModifiersSelectRequiredState card;
  card.tOrder = line;
  card.item = item;
  std::shared_ptr<KioskMenuSteps> steps = services_.steps;
  if (steps) co_await overlaid([steps, card] { return steps->openItemCard(card); });
}

// Counts the step as an overlay for as long as it runs. step is taken by value and so lives in
// this coroutine's frame, which keeps the captures of a lambda coroutine valid until it has
// finished.
QCoro::Task<> KioskMenuController::overlaid(std::function<QCoro::Task<>()> step) {
  QPointer<KioskMenuController> self(this);
  // A count rather than a flag: with two steps open, the end of one leaves 1, and the page still
  // counts as covered.
  ++overlays_;
  emit overlayChanged();
  std::exception_ptr error;
  try {
    co_await step();
  } catch (...) {
    // The error is kept until the count has gone down and is then passed on, so a failed step does
    // not leave the page marked as covered.
    error = std::current_exception();
  }
  if (self) {
    --self->overlays_;
    emit self->overlayChanged();
  }
  if (error) std::rethrow_exception(error);
}

// Refuses while a step, the timeout question or the checkout has the customer's attention, so that
// the page does not pull the focus away from them.
bool KioskMenuController::mayTakeFocus() const {
  return !checkoutOpened_ && !(services_.bloc && services_.bloc->isTimeoutDialogShown) && !overlayOpen();
}

void KioskMenuController::cancelOrder() {
  touched();
  std::shared_ptr<KioskMenuSteps> steps = services_.steps;
  if (!steps) return;
  spawnGuarded(
      [this, steps] {
        return overlaid([steps]() -> QCoro::Task<> { co_await steps->confirmCancelOrder(); });
      },
      lcDisplayKiosk(), QStringLiteral("PortretOrderWidget"), QStringLiteral("cancel"));
}

// Works out again which of the ordered items are sold out, now that the order itself takes some of
// the stock.
void KioskMenuController::remarkStopList() {
  // Counted up before any early return, so that an answer still under way from an earlier round is
  // dropped even when this round has nothing to ask.
  const quint64 round = ++remarkRound_;
  if (!services_.itemOperations) return;
  // Only the ordered items change: the rest keep the marks the menu came with.
  QSet<QString> ordered;
  for (const TOrder& line : lines_) ordered.insert(line.itemid);
  std::vector<SItem> items;
  QSet<QString> taken;
  const auto take = [&](const std::vector<SItem>& list) {
    for (const SItem& item : list)
      if (ordered.contains(item.id) && OrderUtils::isStocked(item) && !taken.contains(item.id)) {
        taken.insert(item.id);
        items.push_back(item);
      }
  };
  if (menu_.allItems) take(*menu_.allItems);
  take(menu_.items);
  if (items.empty()) {
    // With no stocked item in the order the marks go, and the products fall back to the menu's
    // own. The grid is rebuilt only if there were marks to drop.
    if (soldOutMarks_.isEmpty()) return;
    soldOutMarks_.clear();
    rebuildProducts();
    return;
  }
  spawnGuarded(
      [this, round, items = std::move(items), lines = lines_]() mutable {
        return remarkStopList(round, std::move(items), std::move(lines));
      },
      lcDisplayKiosk(), QStringLiteral("KioskNewMenuSelectedScreen"), QStringLiteral("editStopList"));
}

QCoro::Task<> KioskMenuController::remarkStopList(quint64 round, std::vector<SItem> items,
                                                  std::vector<TOrder> lines) {
  QPointer<KioskMenuController> self(this);
  std::shared_ptr<SItemOperations> operations = services_.itemOperations;
  const std::vector<SItem> marked = co_await OrderUtils::editStopList(std::move(items), lines, *operations);
  // Answers can arrive out of order. If round 5 began while round 4 was waiting, the answer to 4
  // finds remarkRound_ at 5 and is ignored.
  if (!self || round != remarkRound_) co_return;
  QHash<QString, bool> marks;
  for (const SItem& item : marked) marks.insert(item.id, item.isSoldOut);
  // Runs after every state, so equal marks end here and spare the grid a rebuild.
  if (marks == soldOutMarks_) co_return;
  soldOutMarks_ = std::move(marks);
  rebuildProducts();
}

// The mark worked out for the present order wins; a product without one keeps what the menu says.
bool KioskMenuController::soldOut(const SItem& item) const {
  return soldOutMarks_.value(item.id, item.isSoldOut);
}

// True while the checkout or its tips page is on top. Without a navigator the menu counts as
// uncovered and handles a failure itself.
bool KioskMenuController::covered() const {
  if (!services_.navigator) return false;
  const QString top = services_.navigator->currentName();
  return top == QLatin1String(KioskCheckoutRouteArgs::kRoute) ||
         top == QLatin1String(KioskCheckoutTipsRouteArgs::kRoute);
}

void KioskMenuController::endSessionAfterFailure() {
  if (services_.bloc) services_.bloc->add(KioskOrderCancelEvent{});
  if (services_.navigator) services_.navigator->replaceAll(KioskNewStartRouteArgs{});
}

// Flattens the tree into one list: each root, under the open root its second level, and under the
// open second category the third level. categoryTargets_ gets an entry for each row pushed, in the
// same order, so that tapCategory() can use the row as an index into it.
void KioskMenuController::rebuildCategories() {
  if (!foldedFor_ || !menu_.selectedCategory || *foldedFor_ != menu_.selectedCategory->name) {
    // Folds belong to the root they were made on.
    if (menu_.selectedCategory) foldedFor_ = menu_.selectedCategory->name;
  }
  std::vector<KioskCategoryRow> rows;
  categoryTargets_.clear();
  for (const SItem& root : menu_.categories) {
    // Roots are matched by name: two of one name are both selected.
    const bool selected = menu_.selectedCategory && menu_.selectedCategory->name == root.name;
    const bool hasSecond = selected && !menu_.innerCategories.empty();
    const bool expanded = selected && !folds_.rootFolded;
    KioskCategoryRow row;
    row.name = KioskScreenRules::rootCategoryName(root.name);
    row.picture = root.picture.value_or(QString());
    row.level = 0;
    // A folded root is not shown as selected, yet its target below records that it is. The next
    // tap is thus known as one on the current root and not on a new one.
    row.selected = expanded;
    row.shade = KioskScreenRules::rootRowShade(selected, hasSecond);
    row.arrow = hasSecond;
    row.arrowUp = hasSecond && expanded;
    rows.push_back(row);
    categoryTargets_.push_back({root, 0, selected});
    if (!hasSecond || !expanded) continue;
    const bool thirdShown = !menu_.innerInnerCategories.empty();
    for (size_t i = 0; i < menu_.innerCategories.size(); ++i) {
      const SItem& second = menu_.innerCategories[i];
      const bool secondSelected = sameKioskCategory(menu_.selectedInnerCategory, second);
      const bool secondExpanded = secondSelected && !folds_.secondFolded;
      KioskCategoryRow inner;
      inner.name = KioskScreenRules::innerCategoryName(second.name);
      inner.picture = second.picture.value_or(QString());
      inner.level = 1;
      inner.selected = secondSelected;
      inner.shade = KioskScreenRules::innerRowShade(secondSelected, thirdShown, false);
      inner.arrow = secondSelected && thirdShown;
      inner.arrowUp = inner.arrow && secondExpanded;
      // Marks the end of the open branch. With three second-level rows the one at i = 2 gets it,
      // unless a third level is there, whose own last row takes the mark.
      inner.lastRow = i + 1 == menu_.innerCategories.size() && !thirdShown;
      rows.push_back(inner);
      categoryTargets_.push_back({second, 1, secondSelected});
      if (!secondExpanded || !thirdShown) continue;
      for (size_t j = 0; j < menu_.innerInnerCategories.size(); ++j) {
        const SItem& third = menu_.innerInnerCategories[j];
        KioskCategoryRow leaf;
        leaf.name = KioskScreenRules::innerCategoryName(third.name);
        leaf.picture = third.picture.value_or(QString());
        leaf.level = 2;
        leaf.selected = sameKioskCategory(menu_.selectedInnerInnerCategory, third);
        leaf.shade = KioskScreenRules::innerRowShade(leaf.selected, false, true);
        leaf.lastRow = j + 1 == menu_.innerInnerCategories.size();
        rows.push_back(leaf);
        categoryTargets_.push_back({third, 2, leaf.selected});
      }
    }
  }
  categoryRows_.setRecords(std::move(rows));
}

void KioskMenuController::rebuildProducts() {
  std::vector<KioskProductRow> rows;
  for (const SItem& item : shownProducts()) {
    KioskProductRow row;
    row.name = item.name;
    row.picture = item.picture.value_or(QString());
    const double price = item.price;
    // A price of zero or less leaves the text empty instead of showing 0.00.
    if (price > 0)
      row.price = services_.formatPrice ? services_.formatPrice(price) : QString::number(price, 'f', 2);
    row.soldOut = soldOut(item);
    rows.push_back(std::move(row));
  }
  productRows_.setRecords(std::move(rows));
}

void KioskMenuController::rebuildLanguages() {
  std::vector<KioskLanguageRow> rows;
  const QStringList offered = KioskScreenRules::offeredLanguages(KioskInterfaceSettings::languageOptions);
  // The code is compared before it is put in capitals for display, because appliedLanguage_ holds
  // it as offered.
  for (const QString& code : offered) rows.push_back({code.toUpper(), code == appliedLanguage_});
  languageRows_.updateRecords(std::move(rows));
}

// Sets the text and its results together, so that the title, the message and the grid agree. An
// empty text ends the search and brings the category back. Results are copied and stay usable
// whatever becomes of the finder.
void KioskMenuController::search(const QString& text) {
  search_ = text;
  results_.clear();
  if (!text.isEmpty() && finder_) {
    for (const SItem* found : finder_->find(text)) results_.push_back(*found);
  }
  rebuildProducts();
  emit menuChanged();
}

// The key is applied to a copy of the text, and search() then stores it with its results. A key
// release restarts the session time but changes nothing on the page.
void KioskMenuController::keyEvent(bool down, int key, const QString& text) {
  if (services_.bloc) services_.bloc->startSessionTimer();
  KioskScreenRules::KioskKey pressed;
  pressed.down = down;
  pressed.text = text;
  pressed.backspace = key == Qt::Key_Backspace;
  pressed.enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  QString typed = search_;
  const bool enter = KioskScreenRules::feedKey(typed, pressed);
  if (!down) return;
  search(typed);
  if (!enter) return;
  switch (KioskScreenRules::enterOutcome(search_, static_cast<int>(results_.size()))) {
    case KioskScreenRules::KioskEnterOutcome::notFound:
      showNotFound();
      search(QString());
      break;
    case KioskScreenRules::KioskEnterOutcome::addDirectly: {
      // Copied first, since the search() on the next line empties results_.
      const SItem item = results_.front();
      search(QString());
      selectProduct(item, true);
      break;
    }
    default:
      break;
  }
}

void KioskMenuController::editSearch(const QString& text) {
  if (services_.bloc) services_.bloc->startSessionTimer();
  // Text equal to the present search stops here, so a field that writes its text back after
  // menuChanged does not start another search.
  if (text != search_) search(text);
}

// Exactly one result is added at once and no result raises the message; both then clear the
// search. With several results the grid stays as it is for the customer to choose.
void KioskMenuController::submitSearch() {
  if (results_.size() == 1) {
    const SItem item = results_.front();
    search(QString());
    selectProduct(item, true);
  } else if (!search_.isEmpty() && results_.empty()) {
    showNotFound();
    search(QString());
  }
}

void KioskMenuController::showNotFound() {
  // A newer dialog runs its own time; the older one is gone by then.
  if (notFound_) notFound_->ok();
  // Held by a shared pointer, so the controller can still ask and close the dialog after handing
  // it to the host. Its closing is passed on as notFoundChanged, which keeps notFoundShown()
  // current.
  notFound_ = std::make_shared<ItemNotFoundDialog>();
  connect(notFound_.get(), &KitOverlayDialog::closed, this, &KioskMenuController::notFoundChanged);
  if (KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr) host->raise(notFound_);
  emit notFoundChanged();
}

bool KioskMenuController::notFoundShown() const {
  return notFound_ && notFound_->isOpen();
}

void KioskMenuController::closeNotFound() {
  if (notFound_) notFound_->ok();
}

void KioskMenuController::touched() {
  if (services_.bloc) services_.bloc->startSessionTimer();
}

// Only asks for the product. The bloc's answer comes through onState(), where it changes the order
// or opens the item card.
void KioskMenuController::selectProduct(const SItem& item, bool addDirectly) {
  if (!services_.bloc) return;
  KioskItemSelectEvent select;
  select.item = item;
  select.count = 1;
  select.addDirectly = addDirectly;
  services_.bloc->add(select);
}

void KioskMenuController::tapProduct(int row) {
  const std::vector<SItem>& shown = shownProducts();
  if (row < 0 || row >= static_cast<int>(shown.size())) return;
  // A copy is needed: during a search shown refers to results_, which the search() below clears.
  const SItem item = shown[static_cast<size_t>(row)];
  if (soldOut(item)) return;
  if (!search_.isEmpty()) search(QString());
  selectProduct(item, false);
}

void KioskMenuController::tapCategory(int row) {
  if (row < 0 || row >= static_cast<int>(categoryTargets_.size()) || !services_.bloc) return;
  // Copied, because rebuildCategories() below clears categoryTargets_ while the target is still in
  // use.
  const CategoryTarget target = categoryTargets_[static_cast<size_t>(row)];
  KioskMenuLoadEvent load;
  if (target.level == 0) {
    folds_.touchRoot(target.selected);
    // Another root, or the same one opened again, starts with its second level unfolded.
    folds_.secondFolded = false;
    load.category = target.category;
  } else if (target.level == 1) {
    folds_.touchSecond(target.selected);
    // The event names the whole path down to the tapped category, so the levels above it are
    // filled in from the present selection.
    load.category = menu_.selectedCategory;
    load.innerCategory = target.category;
  } else {
    load.category = menu_.selectedCategory;
    load.innerCategory = menu_.selectedInnerCategory;
    load.innerInnerCategory = target.category;
  }
  // The folds show at once, before the bloc has answered with the loaded category.
  rebuildCategories();
  services_.bloc->add(load);
}

void KioskMenuController::tapLanguage(int row) {
  const std::vector<KioskLanguageRow>& rows = languageRows_.records();
  if (row < 0 || row >= static_cast<int>(rows.size()) || rows[static_cast<size_t>(row)].current) return;
  if (services_.bloc)
    services_.bloc->add(KioskLanguageChanged{rows[static_cast<size_t>(row)].code.toLower()});
}

void KioskMenuController::tapLogo() {
  spawnGuarded([this] { return leaveByLogo(); }, lcDisplayKiosk(), QStringLiteral("CategoryColumn"),
               QStringLiteral("logo"));
}

// With an empty order there is nothing to ask about, so the session is cancelled and the pages
// above the root are closed at once.
QCoro::Task<> KioskMenuController::leaveByLogo() {
  if (!lines_.empty()) {
    // The cancel question ends the session itself when it is confirmed.
    std::shared_ptr<KioskMenuSteps> steps = services_.steps;
    if (steps) co_await overlaid([steps]() -> QCoro::Task<> { co_await steps->confirmCancelOrder(); });
    co_return;
  }
  if (services_.bloc) services_.bloc->add(KioskOrderCancelEvent{});
  if (services_.navigator) services_.navigator->popUntilRoot();
}

// panelOpen_ is not changed here; it follows isOrderOpen in the state that comes back.
void KioskMenuController::togglePanel() {
  if (!services_.bloc) return;
  KioskOrderChangeEvent change;
  change.type = OrderChangeType::openClose;
  services_.bloc->add(change);
}

void KioskMenuController::next() {
  spawnGuarded([this] { return goToCheckout(); }, lcDisplayKiosk(),
               QStringLiteral("KioskNewMenuSelectedScreen"), QStringLiteral("goToCheckout"));
}

// Asks what is still open, first dining and then contacts, and opens the checkout. stepsRunning_
// makes a second tap on Next do nothing while the questions are up. Leaving either question ends
// the walk without the checkout.
QCoro::Task<> KioskMenuController::goToCheckout() {
  if (lines_.empty() || stepsRunning_ || !services_.bloc) co_return;
  checkoutOpened_ = true;
  // Own references to the bloc and the steps keep both alive if the controller goes away during a
  // question; the answers are still stored.
  std::shared_ptr<KioskMenuSelectedBloc> bloc = services_.bloc;
  std::shared_ptr<KioskMenuSteps> steps = services_.steps;
  if (!steps) co_return;
  stepsRunning_ = true;
  QPointer<KioskMenuController> self(this);
  KioskScreenRules::KioskCheckoutFacts facts;
  facts.hasLines = true;
  facts.orderOptions = KioskInterfaceSettings::orderOptions;
  facts.requiredFields = KioskInterfaceSettings::requiredFields;
  facts.answered = bloc->isContactsAsked;
  facts.name = bloc->customerName;
  facts.phone = bloc->phone;
  facts.email = bloc->email;
  KioskScreenRules::KioskCheckoutStep step = KioskScreenRules::checkoutStep(facts);
  // Dining may be settled without asking, and the answer is then stored right away.
  if (step.dining) bloc->orderType = *step.dining;
  if (step.kind == KioskScreenRules::KioskCheckoutStep::askDining) {
    std::optional<kiosk::OrderType> dining;
    // The lambda writes into dining by reference. That holds because this coroutine waits for it,
    // and its frame keeps the variable.
    co_await overlaid([steps, &dining]() -> QCoro::Task<> { dining = co_await steps->chooseDining(); });
    if (!dining) {
      if (self) self->stepsRunning_ = false;
      co_return;
    }
    bloc->orderType = *dining;
    // The first step was worked out before the dining answer, so it is asked anew whether contacts
    // come next.
    step = KioskScreenRules::afterDiningChosen(facts.requiredFields);
  }
  bool contactsGiven = true;
  if (step.kind == KioskScreenRules::KioskCheckoutStep::askContacts)
    co_await overlaid(
        [steps, &contactsGiven]() -> QCoro::Task<> { contactsGiven = co_await steps->askContacts(); });
  if (!contactsGiven) {
    if (self) self->stepsRunning_ = false;
    co_return;
  }
  // Remembered in the bloc and passed on as answered at the next checkout. A customer who went
  // back from the contacts does not get this far.
  bloc->isContactsAsked = true;
  // Cleared before the checkout opens, as the flag covers just the questions and not the time
  // spent on the checkout page.
  if (self) self->stepsRunning_ = false;
  co_await steps->openCheckout();
}
