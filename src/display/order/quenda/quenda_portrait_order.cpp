/*
 * Drives the portrait layout's menu panel, action row, quick orders' sheet and app bar on top of
 * the page controller it is parented to. Order and bloc signals rebuild the cached action row in
 * refresh(), and item states rebuild the category tiles in refreshCategories(). Taps go the other
 * way: the two rules namespaces decide, and the outcome leaves as an event through toOrder or
 * toItems, as new modes through setModes, or as a dialog through raise. Dialog callbacks and the
 * re-order task hold a weak copy of alive_ and test it before they touch the controller.
 */
#include "display/order/quenda/quenda_portrait_order.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QRectF>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/l10n/app_localizations.h"
#include "display/order/order_logging.h"
#include "display/order/order_screen_rules.h"
#include "display/order/quenda/quenda_album_order_controller.h"
#include "display/order/quenda/quenda_menu_grid.h"
#include "domain/navigation/checkout_navigation.h"
#include "domain/order/order_bloc.h"
#include "ui_kit/dialogs/kit_action_sheet_dialog.h"
#include "ui_kit/dialogs/new_quenda_dialog.h"

namespace {

QString quendaPortraitText(const char16_t* key) {
  return AppLocalizations::instance().text(key);
}

// The controller and the rules each have their own Panel enum with the same three positions, so
// every panel passed to or taken from the rules goes through this pair of functions. A position
// added to one enum has to be added to the other and to both switches.
QuendaPortraitRules::Panel quendaPortraitRulesPanel(QuendaPortraitOrderController::Panel panel) {
  switch (panel) {
    case QuendaPortraitOrderController::Panel::Open:
      return QuendaPortraitRules::Panel::open;
    case QuendaPortraitOrderController::Panel::Mid:
      return QuendaPortraitRules::Panel::mid;
    case QuendaPortraitOrderController::Panel::Close:
      return QuendaPortraitRules::Panel::close;
  }
  // Reached only by a value outside the enumerators, which then counts as the middle position.
  return QuendaPortraitRules::Panel::mid;
}

QuendaPortraitOrderController::Panel quendaPortraitPanel(QuendaPortraitRules::Panel panel) {
  switch (panel) {
    case QuendaPortraitRules::Panel::open:
      return QuendaPortraitOrderController::Panel::Open;
    case QuendaPortraitRules::Panel::mid:
      return QuendaPortraitOrderController::Panel::Mid;
    case QuendaPortraitRules::Panel::close:
      return QuendaPortraitOrderController::Panel::Close;
  }
  return QuendaPortraitOrderController::Panel::Mid;
}

}  // namespace

QuendaPortraitOrderController::QuendaPortraitOrderController(QuendaAlbumOrderController& page)
    : QObject(&page), page_(page) {
  // Both signals end in refresh(). It recomputes everything from the current state, so running it
  // twice for one change does no harm.
  connect(&page_, &QuendaAlbumOrderController::orderChanged, this, &QuendaPortraitOrderController::refresh);
  connect(&page_, &BlocController::stateChanged, this, &QuendaPortraitOrderController::refresh);
  connect(&page_, &QuendaAlbumOrderController::menuChanged, this,
          &QuendaPortraitOrderController::menuChanged);
  // The height depends on both the keyboard's visibility and its rectangle, so a change of either
  // has to notify the property.
  if (QInputMethod* keyboard = QGuiApplication::inputMethod()) {
    connect(keyboard, &QInputMethod::visibleChanged, this, &QuendaPortraitOrderController::keyboardChanged);
    connect(keyboard, &QInputMethod::keyboardRectangleChanged, this,
            &QuendaPortraitOrderController::keyboardChanged);
  }
  // The callback captures this, which is why the subscription is kept in a member and cancelled in
  // the destructor.
  itemStates_ = page_.s_.items->onState([this](const OrderItemsState&) { refreshCategories(); });
  // The first fill, so that the row and the tiles don't have to wait for a change to be reported.
  refresh();
  refreshCategories();
}

QuendaPortraitOrderController::~QuendaPortraitOrderController() {
  itemStates_.cancel();
}

void QuendaPortraitOrderController::refresh() {
  // Without a loaded order the row falls back to its defaults: Save and Send inactive and no quick
  // orders' button. row_ is replaced before the signal goes out, because bindings read the getters
  // again as soon as it arrives.
  const OrderLoaded* state = page_.loaded();
  QuendaPortraitRules::ActionRow row = state ? QuendaPortraitRules::actionRow(*state, page_.args_.dOrderType)
                                             : QuendaPortraitRules::ActionRow{};
  row_ = std::move(row);
  emit orderChanged();
}

void QuendaPortraitOrderController::refreshCategories() {
  const OrderItemsState& state = page_.s_.items->state();
  // Without top categories the row keeps the tiles it had.
  if (state.topMenuItems.empty()) return;
  // categoryItems_ and the model's rows are built together and in the same order. tapCategory()
  // relies on this, since it takes a row's position as an index into categoryItems_.
  categoryItems_ = state.topMenuItems;
  std::vector<QuendaCategoryRow> rows;
  for (const SItem& item : categoryItems_) {
    QuendaCategoryRow row;
    row.id = item.id;
    row.name = item.name;
    row.picture = item.picture.value_or(QString());
    row.selected = QuendaOrderRules::topSelected(item, state);
    rows.push_back(std::move(row));
  }
  categories_.updateRecords(std::move(rows));
}

bool QuendaPortraitOrderController::bottomRowShown() const {
  return !page_.bottomRows().empty();
}

double QuendaPortraitOrderController::keyboardHeight() const {
  const QInputMethod* keyboard = QGuiApplication::inputMethod();
  return keyboard && keyboard->isVisible() ? keyboard->keyboardRectangle().height() : 0;
}

QString QuendaPortraitOrderController::title() const {
  const OrderLoaded* state = page_.loaded();
  return state ? QuendaPortraitRules::title(*state) : QString();
}

// With no order loaded the text is still formatted, with a total of 0.
QString QuendaPortraitOrderController::totalText() const {
  const OrderLoaded* state = page_.loaded();
  return AppLocalizations::instance().format(
      u"quendaPortraitTotal",
      {{QStringLiteral("total"), page_.price(state ? QuendaOrderRules::grandTotal(state->dOrder) : 0)}});
}

void QuendaPortraitOrderController::setShown(bool shown) {
  page_.portraitShown_ = shown;
}

// --- the menu panel ---

void QuendaPortraitOrderController::setPanel(Panel panel) {
  // Setting the position the panel already has emits nothing, so panelChanged stands for a real
  // move.
  if (panel == panel_) return;
  panel_ = panel;
  emit panelChanged();
}

// The sizes come in as arguments instead of being read here, so a QML binding that passes them is
// evaluated again when one of them changes.
double QuendaPortraitOrderController::panelHeight(Panel panel, double available, double keyboard,
                                                  double screenWidth) const {
  return QuendaPortraitRules::panelHeight(quendaPortraitRulesPanel(panel), available, keyboard, screenWidth);
}

void QuendaPortraitOrderController::tapHandle() {
  setPanel(quendaPortraitPanel(QuendaPortraitRules::afterHandleTap(quendaPortraitRulesPanel(panel_))));
}

void QuendaPortraitOrderController::flingHandle(double velocity) {
  const QuendaPortraitRules::PanelMove move =
      QuendaPortraitRules::afterHandleFling(quendaPortraitRulesPanel(panel_), velocity);
  // The search is hidden before the panel moves. For example, a downward fling of 800 from Mid
  // gives {close, hideSearch}: the items side gets its event first, then panelChanged follows.
  if (move.hideSearch) page_.toItems(OrderItemsSearchShowed{false});
  setPanel(quendaPortraitPanel(move.panel));
}

// --- the action row ---

void QuendaPortraitOrderController::toggleInfo() {
  page_.setModes(QuendaPortraitRules::toggledInfo(page_.modes_));
}

void QuendaPortraitOrderController::toggleMovePlates() {
  page_.setModes(QuendaPortraitRules::toggledMovePlates(page_.modes_));
  // Tested after setModes() because the toggled value matters: turning the mode on closes the menu
  // panel, while turning it off leaves the panel where it stands.
  if (page_.modes_.movePlates) setPanel(Panel::Close);
}

void QuendaPortraitOrderController::tapReorder() {
  // Always active here, whatever the order's total.
  switch (QuendaOrderRules::reorderStep(page_.modes_)) {
    case QuendaOrderRules::ReorderStep::start:
      page_.setModes(QuendaOrderRules::startedReorder(page_.modes_));
      return;
    case QuendaOrderRules::ReorderStep::cancel:
      page_.setModes(QuendaOrderRules::endedReorder(page_.modes_));
      return;
    // Confirming is the one step that has to be awaited, so it runs as a guarded task. The weak
    // flag is tested before page_ is reached through this.
    case QuendaOrderRules::ReorderStep::confirm: {
      std::weak_ptr<bool> alive = alive_;
      spawnGuarded(
          [this, alive]() -> QCoro::Task<> {
            if (!alive.expired()) co_await page_.confirmReorder();
          },
          lcDisplayOrder(), QStringLiteral("QuendaPortraitOrderScreen"), QStringLiteral("reorder"));
      return;
    }
  }
}

void QuendaPortraitOrderController::save() {
  const OrderLoaded* state = page_.loaded();
  // row_ holds the answer of the last refresh(), so a call made while Save is inactive is dropped.
  // An unchanged table order stops here; an unchanged quick order goes on.
  if (!state || !row_.saveActive) return;
  OrderScreenRules::SaveOptions options;
  options.close = true;
  options.savingOrderWithoutSending = true;
  options.note = page_.args_.note;
  page_.toOrder(OrderScreenRules::onTapSave(page_.args_.objectId.value_or(QString()), *state, options,
                                            page_.edition()));
}

void QuendaPortraitOrderController::openQuickOrders() {
  const OrderLoaded* state = page_.loaded();
  if (!state || !row_.quickOrders) return;
  // The page's own clock wins over the process-wide one. One reading serves the whole sheet, so
  // captions that have to fall back on it show the same time.
  const QDateTime now = page_.s_.clock ? page_.s_.clock->now() : Clock::instance().now();
  std::weak_ptr<bool> alive = alive_;
  QList<KitActionSheetDialog::Action> actions;
  actions.push_back({quendaPortraitText(u"quendaPortraitCreateNew"), [this, alive] {
                       if (!alive.expired()) createNewQuickOrder();
                     }});
  for (const DOrder& order : QuendaPortraitRules::quickOrdersLastFirst(*state)) {
    // The order is captured by value, because the list the loop runs over is a temporary that is
    // gone before the sheet is tapped. The entry therefore loads the order as it was when the
    // sheet opened.
    actions.push_back({QuendaPortraitRules::quickOrderCaption(order, now), [this, alive, order] {
                         if (alive.expired()) return;
                         page_.toOrder(OrderEventDOrderLastActionChanged{true});
                         page_.toOrder(QuendaOrderRules::quickOrderLoad(order, page_.args_.navigateTo));
                       }});
  }
  page_.raise(std::make_shared<KitActionSheetDialog>(quendaPortraitText(u"quendaOrderQuickOrders"),
                                                     std::move(actions),
                                                     quendaPortraitText(u"quendaOrderCancel")));
}

void QuendaPortraitOrderController::createNewQuickOrder() {
  // The state is read again instead of being taken from openQuickOrders(), as the order may have
  // changed while the sheet was up.
  const OrderLoaded* state = page_.loaded();
  if (!state) return;
  switch (QuendaPortraitRules::createNew(*state)) {
    case QuendaPortraitRules::CreateNew::save: {
      OrderScreenRules::SaveOptions options;
      options.note = page_.args_.note;
      // Unlike in save(), close keeps its default here, and the options ask for a new quick order
      // once this one is saved.
      options.createNewQuickOrder = true;
      options.isSend = true;
      options.savingOrderWithoutSending = true;
      page_.toOrder(OrderScreenRules::onTapSave(page_.args_.objectId.value_or(QString()), *state, options,
                                                page_.edition()));
      return;
    }
    case QuendaPortraitRules::CreateNew::newOrder:
      // The same pair of events, in the same order, is sent when an existing quick order is picked
      // from the sheet.
      page_.toOrder(OrderEventDOrderLastActionChanged{true});
      page_.toOrder(QuendaOrderRules::newQuickOrderLoad(page_.args_.navigateTo));
      return;
    case QuendaPortraitRules::CreateNew::nothing:
      return;
  }
}

// --- the app bar ---

void QuendaPortraitOrderController::leave() {
  // Tables are reached through the popToTables service, every other target through the navigator.
  // If the service needed is not set, nothing happens.
  const NavigateTo target = QuendaPortraitRules::backTarget(page_.args_.dOrderType, page_.args_.navigateTo);
  if (target == NavigateTo::tables) {
    if (page_.s_.popToTables) page_.s_.popToTables();
    return;
  }
  Navigator* navigator = page_.s_.navigator;
  if (!navigator) return;
  // The task captures the navigator and the target but not this, so it doesn't depend on the
  // controller, which may go away with the page during the navigation. The navigator itself has to
  // outlive the task.
  spawnGuarded(
      [navigator, target]() -> QCoro::Task<> { co_await CheckoutFunctions::navigate(*navigator, target); },
      lcDisplayOrder(), QStringLiteral("QuendaPortraitOrderScreen"), QStringLiteral("back"));
}

void QuendaPortraitOrderController::back() {
  const OrderLoaded* state = page_.loaded();
  if (!state) return;
  // An unchanged order is left at once; a changed one asks first. Without a loaded order the
  // button does nothing.
  if (!state->isChanged) {
    leave();
    return;
  }
  // The deny action carries no callback, so it leaves the page as it was. Only accepting calls
  // leave(), and nothing on this path saves the changes.
  std::weak_ptr<bool> alive = alive_;
  QList<NewQuendaDialog::Action> actions{
      NewQuendaDialog::closing(quendaPortraitText(u"dialogButtonDeny")),
      NewQuendaDialog::closing(quendaPortraitText(u"dialogButtonAccept"), [this, alive] {
        if (!alive.expired()) leave();
      })};
  page_.raise(std::make_shared<NewQuendaDialog>(quendaPortraitText(u"orderBackButtonTitle"),
                                                quendaPortraitText(u"orderBackButtonText"),
                                                std::move(actions), true, true));
}

void QuendaPortraitOrderController::pay() {
  page_.processPayment();
}

// --- search and categories ---

void QuendaPortraitOrderController::search(const QString& text) {
  page_.search(text);
}

void QuendaPortraitOrderController::clearSearch() {
  page_.search(QString());
}

void QuendaPortraitOrderController::submitSearch() {
  if (page_.s_.items->state().items.size() != 1) return;
  // The single result is added as its tile would be: refused when out of
  // stock, its price or weight asked first.
  if (auto* grid = qobject_cast<QuendaMenuGridController*>(page_.menuGrid())) {
    // tapTile() takes a position in the grid, so the grid's own list is counted as well as the
    // item state's. Tile 0 is tapped only when both hold exactly one entry; with none or several,
    // submitting does nothing.
    if (grid->items().size() == 1) grid->tapTile(0);
  }
}

void QuendaPortraitOrderController::tapCategory(int index) {
  // The index comes from QML. With 5 categories, 0 to 4 pass and -1 or 5 is ignored; the negative
  // test has to come before the cast to an unsigned type.
  if (index < 0 || index >= static_cast<int>(categoryItems_.size())) return;
  page_.toItems(QuendaOrderRules::topTapped(categoryItems_[static_cast<std::size_t>(index)]));
}
