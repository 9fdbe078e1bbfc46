/*
 * Turns the state of the menu machine and the order into row models for QML, and turns taps back
 * into events for those machines. refresh() rebuilds the rows from the current state, and the tap
 * handlers look their index up in the item lists it filled beside them. Goods and search taps go
 * through add(), which lets one addition run at a time, and then runAdd(), which asks for whatever
 * is still needed before a line is made. Work that waits on a keypad, a lookup or a right holds a
 * weak reference to alive_ and checks it after each wait, since the controller may be gone by
 * then. The services are optional, so they are tested before use.
 */
#include "display/order/dravon/menu/dravon_menu_controller.h"


#include <algorithm>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/order/dravon/dravon_register_parts.h"
#include "display/order/dravon/modifiers/dravon_modifier_selector.h"
#include "display/order/order_logging.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/theme/role_palette.h"

namespace {

QString dravonMenuText(QStringView key, const QVariantMap& args = {}) {
  return AppLocalizations::instance().format(key, args);
}

}  // namespace

DravonMenuController::DravonMenuController(DravonMenuServices services, QObject* parent)
    : QObject(parent), s_(std::move(services)) {
  if (s_.display)
    connect(s_.display.get(), &RegisterDisplayScope::changed, this, &DravonMenuController::refresh);
  // Fills the rows once at construction, so that bindings have data before the first change
  // arrives.
  refresh();
}

DravonMenuController::~DravonMenuController() = default;

// Ready needs both halves: a menu that is not loading and a loaded order. A missing service counts
// as still loading.
DravonMenuController::Status DravonMenuController::status() const {
  const OrderItemsState* menu = s_.menu ? s_.menu() : nullptr;
  const bool loading = !menu || menu->status == OrderItemsBlocStatus::loading;
  return loading || !(s_.loaded && s_.loaded()) ? Status::Loading : Status::Ready;
}

int DravonMenuController::displayType() const {
  return s_.display ? s_.display->displayTypeIndex() : static_cast<int>(RegisterDisplayType::categoryAndItem);
}

void DravonMenuController::setPortrait(bool portrait) {
  if (portrait == portrait_) return;
  portrait_ = portrait;
  if (selector_) selector_->setPortrait(portrait);
  emit layoutChanged();
  // The search rows depend on the orientation, so they are built again after the flag has changed.
  refresh();
}

DravonMenuController::Panel DravonMenuController::panel() const {
  const int mode =
      s_.cubit ? static_cast<int>(s_.cubit->state().mode) : static_cast<int>(ModificationProduct::off);
  const auto type = s_.display ? s_.display->type() : RegisterDisplayType::categoryAndItem;
  // The selector shows only once its modifiers are in.
  if (mode == static_cast<int>(ModificationProduct::detailGroupProduct) && !selector_) return Panel::Empty;
  // The cast relies on panelFor() returning numbers that match the values of Panel; a change to
  // one side needs the same change on the other.
  return static_cast<Panel>(DravonMenuRules::panelFor(mode, type));
}

QObject* DravonMenuController::selector() const {
  return selector_.get();
}

// Without a formatter the amount falls back to two decimals, so 3.5 reads "3.50".
QString DravonMenuController::price(double amount) const {
  return s_.formatPrice ? s_.formatPrice(amount) : QString::number(amount, 'f', 2);
}

void DravonMenuController::setSearchText(const QString& text) {
  if (text == searchText_) return;
  searchText_ = text;
  // Noted before the event goes out, so that an answer arriving during that very call is already
  // recognised as an echo by followMenuSearch().
  sentSearches_.push_back(text);
  // The menu machine runs its search as a bound query: the text is data.
  if (s_.toMenu)
    s_.toMenu(text.isEmpty() ? OrderItemsEvent{OrderItemsClearSearchText{}}
                             : OrderItemsEvent{OrderItemsSearched{text}});
  emit searchChanged();
  refresh();
}

// Tells an echo of this side's own text from a text set elsewhere. Only the latter replaces
// searchText_, and it is not sent back to the menu machine, which already has it.
void DravonMenuController::followMenuSearch(const QString& menuText) {
  // The register's own search field sends its text to the menu machine
  // directly; the list follows it. A text this side sent and the machine has
  // not answered yet is not taken back from an older state.
  const auto sent = std::find(sentSearches_.begin(), sentSearches_.end(), menuText);
  if (sent != sentSearches_.end()) {
    // An answer also settles every text sent before it. With "a", "ab" and "abc" sent, a state
    // carrying "ab" drops the first two and leaves "abc" waiting, while the field keeps "abc".
    sentSearches_.erase(sentSearches_.begin(), sent + 1);
    lastMenuSearch_ = menuText;
    return;
  }
  // The machine still reports its earlier text, which is no news. Typing "ab" while it reports an
  // empty text would otherwise wipe the field on the next refresh.
  if (menuText == lastMenuSearch_) return;
  lastMenuSearch_ = menuText;
  if (menuText == searchText_) return;
  searchText_ = menuText;
  emit searchChanged();
}

void DravonMenuController::setSearchOpen(bool open) {
  if (open == searchOpen_) return;
  searchOpen_ = open;
  emit searchChanged();
  refresh();
}

// Rebuilds all rows from the current state rather than patching them, so it may be called after
// any change. The menu's search text is taken over first, because both the goods and the search
// rows depend on it.
void DravonMenuController::refresh() {
  const OrderItemsState* menu = s_.menu ? s_.menu() : nullptr;
  if (menu) followMenuSearch(menu->searchText);
  std::vector<DravonCategoryRow> categories;
  std::vector<DravonEntryRow> goods;
  // Emptied and refilled together with the goods rows: a tap on row i is answered with
  // goodsItems_[i], so both lists must keep the same length and order.
  goodsItems_.clear();
  if (menu) {
    for (const SItem& top : menu->topMenuItems) {
      const QColor stripe =
          RolePalette::color(DravonRegisterParts::categoryColour(top.color_button), ThemeFamily::yorv, true);
      categories.push_back(
          {top.id, top.name, stripe, menu->selectedMenu && menu->selectedMenu->id == top.id});
    }
    // While a search text is set the menu's items are the search results:
    // with the menu on screen the search list shows them, so the split
    // view's goods keep to the opened category; under an opened category
    // (the register's own search field) the grid shows them.
    const ModificationProduct shownMode = s_.cubit ? s_.cubit->state().mode : ModificationProduct::off;
    if (searchText_.isEmpty() || shownMode != ModificationProduct::off) {
      for (const SItem& item : menu->items) {
        goods.push_back({item.id, item.name,
                         DravonMenuRules::tileNote(item, [this](double v) { return price(v); }),
                         item.isgroup != QLatin1String("0"), DravonMenuRules::cornerTone(item.id)});
        goodsItems_.push_back(item);
      }
    }
  }
  categories_.updateRecords(std::move(categories));
  goods_.updateRecords(std::move(goods));

  const ModificationProduct mode = s_.cubit ? s_.cubit->state().mode : ModificationProduct::off;
  std::vector<DravonEntryRow> search;
  searchItems_.clear();
  // Search rows wait for a loaded order as well as the menu, since tapping one adds a line at
  // once.
  if (menu && s_.loaded && s_.loaded()) {
    const std::vector<SItem> custom = s_.customItems ? s_.customItems() : std::vector<SItem>{};
    for (const DravonMenuRules::SearchRow& row :
         DravonMenuRules::searchRows(searchText_, portrait_, searchOpen_, mode, menu->items, custom)) {
      // A price of -1 stands for no fixed price here and leaves the price text empty instead of
      // showing a negative amount.
      search.push_back(
          {row.item.id, row.item.name, row.item.price == -1 ? QString() : price(row.item.price), false});
      // Kept in step with the search rows for tapSearchRow(), as goodsItems_ is for the goods.
      searchItems_.push_back(row.item);
    }
  }
  searchRows_.updateRecords(std::move(search));

  std::vector<DravonLineRow> lines;
  if (const OrderLoaded* order = s_.loaded ? s_.loaded() : nullptr) {
    const auto seat = order->tabOrders.find(order->currentTab);
    // A current seat without an entry in the order gives an empty list, not the lines of another
    // seat.
    if (seat != order->tabOrders.end()) {
      for (const TOrder& line : seat->second) {
        const DravonMenuRules::LineView view = DravonMenuRules::lineView(line);
        DravonLineRow row;
        row.id = line.id;
        row.name = line.name;
        row.quantityText = view.quantityText;
        row.sumText = price(line.sum);
        for (const DravonMenuRules::ModifierRow& m : view.modifiers) {
          row.modifierNames << m.name;
          row.modifierPrices << price(m.price);
        }
        row.note = view.note;
        row.fire = view.fire;
        if (view.discountPercent) row.percentText = DravonMenuRules::percentText(*view.discountPercent);
        row.amountRow = view.discountAmountRow;
        row.discountText = QStringLiteral("- ") + price(view.discountTotal);
        // A line is struck when it is voided or when nothing is left of it, as with quantity 0.
        row.struck = line.isVoided || line.quantity <= 0;
        lines.push_back(std::move(row));
      }
    }
  }
  lines_.updateRecords(std::move(lines));
  rebuildStrip();
  // These signals go last, so that whoever reads the controller on them finds all the row models
  // already rebuilt.
  emit menuChanged();
  emit linesChanged();
  emit layoutChanged();
}

// Translates the two worded entries into text keys; the others keep an empty key and carry just
// their value. It must run after each change of selectedQuantity_, because the selected mark is
// worked out here.
void DravonMenuController::rebuildStrip() {
  std::vector<DravonStripRow> rows;
  for (const DravonMenuRules::StripEntry& e : DravonMenuRules::stripEntries(selectedQuantity_)) {
    QString key;
    if (e.label == QLatin1String("QTY")) key = QStringLiteral("dravonMenuQty");
    if (e.label == QLatin1String("CUSTOM")) key = QStringLiteral("dravonMenuCustom");
    rows.push_back({key, e.value, e.selected, e.tappable});
  }
  strip_.updateRecords(std::move(rows));
  emit stripChanged();
}

// splitViewOpens() decides from the categories and the one already selected whether anything is to
// be opened; without a result no event is sent.
void DravonMenuController::openFirstCategory() {
  const OrderItemsState* menu = s_.menu ? s_.menu() : nullptr;
  if (!menu || !s_.toMenu) return;
  if (const std::optional<SItem> first =
          DravonMenuRules::splitViewOpens(menu->topMenuItems, menu->selectedMenu))
    s_.toMenu(OrderItemsMenuTapped{*first, true, false});
}

// Opens a category from the full grid or from the split view. Only a grid tap can be refused for
// want of an order type, and only a grid tap changes the shown mode.
void DravonMenuController::tapCategory(int index, bool fromGrid) {
  const OrderItemsState* menu = s_.menu ? s_.menu() : nullptr;
  if (!menu || index < 0 || index >= static_cast<int>(menu->topMenuItems.size())) return;
  // A copy, so that the category stays valid whatever the event below does to the menu state it
  // came from.
  const SItem category = menu->topMenuItems[static_cast<size_t>(index)];
  if (fromGrid) {
    const bool options = s_.quickOrderOptions && s_.quickOrderOptions();
    const bool chosen = s_.orderTypeChosen && s_.orderTypeChosen();
    if (DravonMenuRules::fullGridTapRefused(portrait_, options, chosen)) {
      if (s_.notice) s_.notice(dravonMenuText(u"dravonMenuSelectOrderType"));
      // Returns before any event is sent, so a refused tap leaves both the menu and the mode as
      // they were.
      return;
    }
  }
  if (s_.toMenu) s_.toMenu(OrderItemsMenuTapped{category, true, false});
  // The split view keeps its mode: the items show beside the categories.
  if (fromGrid && s_.cubit) s_.cubit->setModificationYorvItemProduct(ModificationProduct::homeGroup);
  refresh();
}

void DravonMenuController::tapGoods(int index) {
  if (index < 0 || index >= static_cast<int>(goodsItems_.size())) return;
  // The item and the quantity are copied at the moment of the tap. An index would not do, because
  // a refresh() in between can refill goodsItems_ in another order.
  spawnGuarded(
      [this, item = goodsItems_[static_cast<size_t>(index)], q = selectedQuantity_,
       alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
        if (!alive.expired()) co_await add(item, q);
      },
      lcDisplayOrder(), QStringLiteral("DravonMenuController"), QStringLiteral("tapGoods"));
}

void DravonMenuController::holdGoods(int index) {
  if (index < 0 || index >= static_cast<int>(goodsItems_.size())) return;
  const SItem item = goodsItems_[static_cast<size_t>(index)];
  const std::optional<DravonMenuRules::HoldQuestion> question = DravonMenuRules::holdQuestion(item);
  // Items without a question ignore the hold, and no keypad opens while another addition is still
  // running.
  if (!question || busy_) return;
  // The quantity entered goes with this tap alone; later taps take the
  // strip's quantity again.
  spawnGuarded(
      [this, item, most = question->most, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
        if (alive.expired()) co_return;
        const std::optional<double> value = co_await ask(dravonMenuText(u"dravonMenuEnterQuantity"),
                                                         QStringLiteral("0"), most, DravonKeypad::Kind::qty);
        // The amount must be above 0 and, where a limit is set, not above it: with a limit of 5,
        // entering 5 adds the item and entering 6 adds nothing.
        if (alive.expired() || !value || *value <= 0 || (most && *value > *most)) co_return;
        co_await add(item, *value);
      },
      lcDisplayOrder(), QStringLiteral("DravonMenuController"), QStringLiteral("holdGoods"));
}

// The first top category counts as the root. With no categories or none selected the answer is
// false.
bool DravonMenuController::atRoot() const {
  const OrderItemsState* menu = s_.menu ? s_.menu() : nullptr;
  return menu && !menu->topMenuItems.empty() && menu->selectedMenu &&
         menu->selectedMenu->id == menu->topMenuItems.front().id;
}

void DravonMenuController::openRootCategory() {
  const OrderItemsState* menu = s_.menu ? s_.menu() : nullptr;
  if (!menu || menu->topMenuItems.empty()) return;
  if (s_.toMenu) s_.toMenu(OrderItemsMenuTapped{menu->topMenuItems.front(), true, false});
  refresh();
}

void DravonMenuController::tapSearchRow(int index) {
  if (index < 0 || index >= static_cast<int>(searchItems_.size())) return;
  spawnGuarded(
      [this, item = searchItems_[static_cast<size_t>(index)],
       alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
        if (alive.expired()) co_return;
        // A search row adds a quantity of 1, whatever the strip has selected.
        co_await add(item, 1);
        if (alive.expired()) co_return;
        // The search closes once add() has returned, also when the employee left a keypad without
        // an amount. Clearing the text sends the clear event, so that the menu's items stop being
        // search results.
        setSearchOpen(false);
        setSearchText(QString());
      },
      lcDisplayOrder(), QStringLiteral("DravonMenuController"), QStringLiteral("tapSearchRow"));
}

void DravonMenuController::tapStrip(int index) {
  const auto& rows = strip_.records();
  if (index < 0 || index >= static_cast<int>(rows.size()) || !rows[static_cast<size_t>(index)].tappable)
    return;
  // All rows but the last are taken at their own value at once; the last one opens the keypad for
  // a custom quantity.
  if (index < static_cast<int>(rows.size()) - 1) {
    selectedQuantity_ = rows[static_cast<size_t>(index)].value;
    rebuildStrip();
    return;
  }
  spawnGuarded(
      [this, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
        if (!alive.expired()) co_await askCustomQuantity();
      },
      lcDisplayOrder(), QStringLiteral("DravonMenuController"), QStringLiteral("customQuantity"));
}

QCoro::Task<> DravonMenuController::askCustomQuantity() {
  std::weak_ptr<bool> alive = alive_;
  const std::optional<double> value =
      co_await ask(dravonMenuText(u"dravonMenuEnterQuantity"), QStringLiteral("0"),
                   static_cast<double>(DravonMenuRules::kCustomQuantityMax), DravonKeypad::Kind::qty);
  if (alive.expired() || !value) co_return;
  // customQuantity() has the final say over the typed number; when it gives nothing, the quantity
  // selected before stays.
  if (const std::optional<int> q = DravonMenuRules::customQuantity(QString::number(*value))) {
    selectedQuantity_ = *q;
    rebuildStrip();
  }
}

void DravonMenuController::chooseDisplayType(int type) {
  if (s_.display) s_.display->choose(type);
}

void DravonMenuController::openDisplaySettings() {
  if (s_.openDisplaySettings) s_.openDisplaySettings();
}

// Leaves the mode and drops an open selector before the rows are rebuilt, because the goods and
// search rows depend on the mode.
void DravonMenuController::back() {
  if (s_.cubit) s_.cubit->setModificationYorvItemProduct(ModificationProduct::off);
  closeSelector();
  refresh();
}

// Collects what the add rules need to know of the order. Without a loaded order they get a default
// view rather than an error.
DravonMenuRules::OrderView DravonMenuController::orderView() const {
  DravonMenuRules::OrderView view;
  if (const OrderLoaded* order = s_.loaded ? s_.loaded() : nullptr) {
    view.seats = order->tabOrders;
    view.currentSeat = order->currentTab;
    view.askQuantity = order->askQuantity;
  }
  return view;
}

int DravonMenuController::seatCount() const {
  const OrderLoaded* order = s_.loaded ? s_.loaded() : nullptr;
  return order ? static_cast<int>(order->seatLabels.size()) : 0;
}

QString DravonMenuController::seatLabel() const {
  const OrderLoaded* order = s_.loaded ? s_.loaded() : nullptr;
  // currentTab serves as a position in the labels here, so it is checked against both ends;
  // outside them the label is empty.
  if (!order || order->currentTab < 0 || order->currentTab >= order->seatLabels.size()) return {};
  return order->seatLabels.at(order->currentTab);
}

// Puts one question to the number keypad. Without a keypad service the answer is empty, which the
// callers treat as a reason to stop.
QCoro::Task<std::optional<double>> DravonMenuController::ask(QString title, QString hint,
                                                             std::optional<double> most,
                                                             std::optional<DravonKeypad::Kind> kind,
                                                             bool boldTitle) {
  if (!s_.askNumber) co_return std::nullopt;
  co_return co_await s_.askNumber({std::move(title), std::move(hint), most, kind, boldTitle});
}

QCoro::Task<> DravonMenuController::add(SItem item, double quantity) {
  // A second tap while the first still asks or loads would add twice.
  if (busy_) co_return;
  busy_ = true;
  std::weak_ptr<bool> alive = alive_;
  co_await runAdd(std::move(item), quantity);
  // Nothing of the object may be touched once it is gone, not even the flag, so the check stands
  // before busy_ is released.
  if (alive.expired()) co_return;
  busy_ = false;
}

// Asks decideAdd() for the next step until one ends the addition. Each typed answer is written
// into the input with its flag: a price of 4.50 sets the item's price and priceTyped, and the next
// round decides with both known.
QCoro::Task<> DravonMenuController::runAdd(SItem item, double quantity) {
  std::weak_ptr<bool> alive = alive_;
  std::vector<SModifier> modifiers;
  // Modifiers are looked up only for goods; a group is opened, not sold.
  if (item.isgroup == QLatin1String("0") && s_.modifiersOf) {
    modifiers = co_await s_.modifiersOf(item);
    if (alive.expired()) co_return;
  }
  DravonMenuRules::AddInput input{item, !modifiers.empty(), quantity, false, false};
  for (;;) {
    // The order is read again in each round, because it can change while a keypad is open.
    const DravonMenuRules::AddDecision decision = DravonMenuRules::decideAdd(input, orderView());
    switch (decision.step) {
      case DravonMenuRules::AddStep::openGroup:
        if (s_.toMenu) s_.toMenu(OrderItemsMenuTapped{input.item, false, false});
        // Opening a group also ends the use of the strip's quantity: afterAdd() sets it back to 1
        // unless it is to be kept.
        afterAdd();
        co_return;
      case DravonMenuRules::AddStep::outOfStock:
        if (s_.alert) s_.alert(dravonMenuText(u"orderScreenOutOfStock"));
        co_return;
      case DravonMenuRules::AddStep::askPrice: {
        const std::optional<double> typed =
            co_await ask(dravonMenuText(u"orderOrderScreenOrderGoodsPrice"), QStringLiteral("1.00"),
                         std::nullopt, DravonKeypad::Kind::price);
        if (alive.expired()) co_return;
        // Closing the keypad without an amount adds nothing; the typed price
        // is this line's, the menu's record keeps its open price.
        if (!typed || *typed < 0) co_return;
        input.item.price = *typed;
        input.item.isOpenPrice = true;
        input.priceTyped = true;
        continue;
      }
      case DravonMenuRules::AddStep::askWeight: {
        const std::optional<double> typed =
            co_await ask(dravonMenuText(u"orderOrderScreenOrderItemItemWeight"), QStringLiteral("1.0"),
                         std::nullopt, std::nullopt);
        if (alive.expired()) co_return;
        // Unlike a price, which may be 0, a weight has to be above 0 to make a line.
        if (!typed || *typed <= 0) co_return;
        input.quantity = *typed;
        input.weightTyped = true;
        continue;
      }
      case DravonMenuRules::AddStep::chooseModifiers:
        // Adding ends here for now: the selector takes over the item, the quantity and its
        // modifiers, and no line is made yet.
        openSelector(input.item, input.quantity, std::move(modifiers));
        co_return;
      case DravonMenuRules::AddStep::addDirect:
      case DravonMenuRules::AddStep::add: {
        std::optional<TOrder> made;
        if (s_.addLine) {
          made = co_await s_.addLine(EventTOrderAdded{input.item, ModifierSelection{}, input.quantity});
          if (alive.expired()) co_return;
        }
        // A direct addition switches the mode off and shows no message. Otherwise the message
        // needs the id of the line made, so it is left out when none came back.
        if (decision.step == DravonMenuRules::AddStep::addDirect) {
          if (s_.cubit) s_.cubit->setModificationYorvItemProduct(ModificationProduct::off);
        } else if (made) {
          showAdded(input.item.name, made->id);
        }
        afterAdd();
        co_return;
      }
      case DravonMenuRules::AddStep::increment:
        // No new line is made: the quantity goes to the existing line that the decision named, and
        // the message offers that line's id.
        if (s_.incrementLine) s_.incrementLine(decision.lineId, input.quantity);
        showAdded(input.item.name, decision.lineId);
        afterAdd();
        co_return;
    }
  }
}

void DravonMenuController::showAdded(const QString& name, const QString& lineId) {
  // The landscape register shows the line in its list; the portrait one
  // tells with a message that can take it back.
  if (!portrait_ || !s_.added) return;
  s_.added(dravonMenuText(u"dravonMenuAdded", {{QStringLiteral("name"), name}}), lineId,
           orderView().currentSeat);
}

// Sets the strip back to 1 unless the quantity is to be kept. The refresh() that follows redraws
// the strip, so the reset has to come first.
void DravonMenuController::afterAdd() {
  if (!(s_.keepQuantity && s_.keepQuantity())) selectedQuantity_ = 1;
  refresh();
}

void DravonMenuController::editLine(const TOrder& line) {
  spawnGuarded(
      [this, line, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
        if (!alive.expired()) co_await runEdit(line);
      },
      lcDisplayOrder(), QStringLiteral("DravonMenuController"), QStringLiteral("editLine"));
}

QCoro::Task<> DravonMenuController::runEdit(TOrder line) {
  std::weak_ptr<bool> alive = alive_;
  // The catalogue's record when the menu holds it (its group decides the
  // modifiers offered), else one made of the line.
  SItem item;
  item.id = line.itemid;
  item.name = line.name;
  item.price = line.price;
  if (const OrderItemsState* menu = s_.menu ? s_.menu() : nullptr) {
    // Both lists are searched to the end and a later match replaces an earlier one, so a record in
    // menuCategories wins over one in items.
    for (const std::vector<SItem>* list : {&menu->items, &menu->menuCategories}) {
      for (const SItem& known : *list) {
        if (known.id == line.itemid) item = known;
      }
    }
  }
  std::vector<SModifier> modifiers;
  if (s_.modifiersOf) {
    modifiers = co_await s_.modifiersOf(item);
    if (alive.expired()) co_return;
  }
  // An empty selector would offer no choice, so the employee is told instead and the line stays as
  // it is.
  if (modifiers.empty()) {
    if (s_.alert) s_.alert(dravonMenuText(u"dravonLineNoModifiers"));
    co_return;
  }
  // Passing the line itself marks this as an edit; runAdd() leaves that argument out.
  openSelector(item, line.quantity, std::move(modifiers), line);
}

void DravonMenuController::openSelector(const SItem& item, double quantity, std::vector<SModifier> modifiers,
                                        std::optional<TOrder> edited) {
  if (!s_.selector) return;
  const OrderLoaded* order = s_.loaded ? s_.loaded() : nullptr;
  DravonModifierSelector::Input input;
  input.product = item;
  input.quantity = quantity;
  input.seat = order ? order->currentTab : 0;
  input.modifiers = std::move(modifiers);
  input.edited = edited;
  // An earlier selector is retired before the new one takes its place, so at most one is held at a
  // time.
  closeSelector();
  selector_ = std::make_unique<DravonModifierSelector>(s_.selector(), std::move(input));
  selector_->setPortrait(portrait_);
  // When the selector closes, the register returns to where the display type starts: the category
  // grid, or the split view with the mode off.
  connect(selector_.get(), &DravonModifierSelector::closed, this, [this] {
    const bool category = s_.display && s_.display->type() == RegisterDisplayType::category;
    if (s_.cubit)
      s_.cubit->setModificationYorvItemProduct(category ? ModificationProduct::homeGroup
                                                        : ModificationProduct::off);
    // The selector is still on the stack that emitted: it goes afterwards.
    QMetaObject::invokeMethod(
        this,
        [this] {
          closeSelector();
          refresh();
        },
        Qt::QueuedConnection);
  });
  // The mode changes only after the selector exists, because panel() stays empty in this mode
  // without one. An edit also hands over the line's present modifiers.
  if (s_.cubit)
    s_.cubit->setProductModificationValue(ModificationProduct::detailGroupProduct, item, item.price, quantity,
                                          edited ? edited->modifiers : std::vector<TOrder>{}, edited);
  // The selector already has its own copy of the quantity, so resetting the strip here does not
  // alter what is being chosen.
  afterAdd();
}

void DravonMenuController::closeSelector() {
  if (!selector_) return;
  // release() empties selector_ at once, so panel() and selector() no longer see it, while the
  // object itself lives on until the event loop can delete it.
  selector_.release()->deleteLater();
  emit layoutChanged();
}

void DravonMenuController::tapLineQuantity(const QString& lineId) {
  const OrderLoaded* order = s_.loaded ? s_.loaded() : nullptr;
  if (!order) return;
  std::optional<TOrder> line;
  // All seats are searched, not just the current one, and the line is copied because the order may
  // change while the keypad is open.
  for (const auto& [seat, lines] : order->tabOrders) {
    for (const TOrder& l : lines) {
      if (l.id == lineId) line = l;
    }
  }
  if (!line) return;
  spawnGuarded(
      [this, line = *line, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
        if (!alive.expired()) co_await askLineQuantity(line);
      },
      lcDisplayOrder(), QStringLiteral("DravonMenuController"), QStringLiteral("lineQuantity"));
}

// Asks for a line's new quantity and repeats only after a refusal. Leaving the keypad without an
// amount ends the loop, so the employee is never held in it.
QCoro::Task<> DravonMenuController::askLineQuantity(TOrder line) {
  std::weak_ptr<bool> alive = alive_;
  // A discounted line refused its lowering: the keypad asks again.
  for (;;) {
    const std::optional<double> value =
        co_await ask(dravonMenuText(u"dravonMenuAdjustQuantity", {{QStringLiteral("name"), line.name}}),
                     QStringLiteral("0"), std::nullopt, DravonKeypad::Kind::qty, true);
    if (alive.expired() || !value) co_return;
    if (DravonMenuRules::quantityChange(line, *value) != DravonMenuRules::QuantityChange::refusedDiscounted) {
      quantityEntered(line, *value);
      co_return;
    }
    // Called for its warning alone: a refused amount changes nothing, and the next round opens the
    // keypad again.
    quantityEntered(line, *value);
  }
}

// Sorts an entered quantity into its consequence: nothing, a warning, a void that needs a right,
// or a plain change sent to the order.
void DravonMenuController::quantityEntered(const TOrder& line, double entered) {
  switch (DravonMenuRules::quantityChange(line, entered)) {
    case DravonMenuRules::QuantityChange::unchanged:
      return;
    case DravonMenuRules::QuantityChange::refusedDiscounted:
      if (s_.warn)
        s_.warn(dravonMenuText(u"orderListLabelsVoidItemsTitle"),
                dravonMenuText(u"tableServiceNoDecrementWithDiscount"));
      return;
    case DravonMenuRules::QuantityChange::voidSaved:
      // Asking for the right takes a wait, which this plain function cannot do, so the void runs
      // as its own guarded task.
      spawnGuarded(
          [this, line, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
            if (!alive.expired()) co_await lowerSaved(line);
          },
          lcDisplayOrder(), QStringLiteral("DravonMenuController"), QStringLiteral("lowerSaved"));
      return;
    case DravonMenuRules::QuantityChange::change:
      if (s_.toOrder) s_.toOrder(OrderEventTOrderWeightChanged{line.id, entered});
      return;
  }
}

QCoro::Task<> DravonMenuController::lowerSaved(TOrder line) {
  // What the kitchen has is taken back only as a void, with its reason and
  // the right to remove items.
  if (!s_.accessPin) co_return;
  std::weak_ptr<bool> alive = alive_;
  const bool granted =
      co_await s_.accessPin->showAccessToFeatureDialog({&ApplicationRights::posOrderAllowRemoveItems});
  // Without the right nothing is voided and the line keeps its quantity.
  if (alive.expired() || !granted) co_return;
  if (s_.voidLine) s_.voidLine(std::move(line));
}

QColor DravonMenuTones::corner(int index) const {
  static constexpr ColorRole kCorners[DravonMenuRules::kCornerTones] = {
      ColorRole::categoryFallback, ColorRole::due,      ColorRole::dravonCornerPink,
      ColorRole::mergeGroup4,      ColorRole::outgoing, ColorRole::mergeGroup3};
  // An index outside the table takes the nearest end, so -1 gives the first tone instead of
  // reading beyond the array.
  QColor colour = tone(kCorners[std::clamp(index, 0, DravonMenuRules::kCornerTones - 1)]);
  // Half transparent, so the tile's own colour shows through the corner.
  colour.setAlphaF(0.5);
  return colour;
}

QColor DravonMenuTones::tone(ColorRole role) {
  return RolePalette::color(role, ThemeFamily::yorv, true);
}
