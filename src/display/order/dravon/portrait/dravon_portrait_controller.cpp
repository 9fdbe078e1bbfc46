/*
 * Runs the portrait pages (register, review, subtotal and line detail) on top of the register
 * controller, which carries out the actions. Signals from that controller and from the session
 * lead to refresh, which rebuilds the menu and figure rows from the loaded order and announces the
 * change; the getters read the same state when asked. Some requests finish later: a chosen order
 * type, a payment after it and the subtotal after a discount are remembered in members and
 * completed when orderChanged shows that the order has caught up. The controller is held by
 * reference, so it must outlive this object.
 */
#include "display/order/dravon/portrait/dravon_portrait_controller.h"

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/order/dravon/dialogs/dravon_dialogs_port.h"

namespace {

QString portraitEntryText(DravonPortraitRules::MoreEntry entry, const DOrder& header) {
  AppLocalizations& l10n = AppLocalizations::instance();
  switch (entry) {
    case DravonPortraitRules::MoreEntry::registerDisplay:
      return l10n.text(u"dravonMenuRegisterDisplay");
    case DravonPortraitRules::MoreEntry::customItem:
      return l10n.text(u"dravonAlbumCustomItem");
    case DravonPortraitRules::MoreEntry::addNote:
      return l10n.text(u"dravonAlbumAddNote");
    case DravonPortraitRules::MoreEntry::discount:
      return DravonAlbumRules::discountLabel(header);
    case DravonPortraitRules::MoreEntry::voidOrder:
      return l10n.text(u"dravonPortraitVoidOrder");
  }
  // Reached only by a value that is none of the enumerators. The switch has no default, so a
  // compiler that checks switches can point out an entry added without a text.
  return {};
}

// These strings come back through more(), which handles "discount" and "void" itself and hands the
// others to the register controller. A string changed here must be changed there too.
QString portraitEntryAction(DravonPortraitRules::MoreEntry entry) {
  switch (entry) {
    case DravonPortraitRules::MoreEntry::registerDisplay:
      return QStringLiteral("display");
    case DravonPortraitRules::MoreEntry::customItem:
      return QStringLiteral("custom");
    case DravonPortraitRules::MoreEntry::addNote:
      return QStringLiteral("note");
    case DravonPortraitRules::MoreEntry::discount:
      return QStringLiteral("discount");
    case DravonPortraitRules::MoreEntry::voidOrder:
      return QStringLiteral("void");
  }
  return {};
}

std::vector<DravonPortraitFigure> portraitFigures(const std::vector<DravonPortraitRules::FigureRow>& rows) {
  std::vector<DravonPortraitFigure> figures;
  figures.reserve(rows.size());
  for (const DravonPortraitRules::FigureRow& row : rows)
    figures.push_back({row.label, row.amount, row.discount, row.total});
  return figures;
}

}  // namespace

DravonPortraitController::DravonPortraitController(DravonAlbumRegisterController& page,
                                                   std::function<QString(double)> formatPrice,
                                                   QObject* parent)
    : QObject(parent), page_ref_(page), formatPrice_(std::move(formatPrice)) {
  std::vector<DravonAlbumMenuEntry> kinds;
  for (DOrderType kind : DravonPortraitRules::reviewTypes())
    kinds.push_back({DravonAlbumRules::capitalizeFirstNew(DravonAlbumRules::orderTypeName(kind)),
                     QString::number(static_cast<int>(kind)), true, QString()});
  types_.setRecords(std::move(kinds));
  orderChanges_ = connect(&page, &DravonAlbumRegisterController::orderChanged, this, [this] {
    // A pending type is completed first, and refresh comes last so that the rows are built after
    // both follow-ups have run.
    followType();
    const OrderLoaded* state = page_ref_.loaded();
    // Waits until the order really carries the discount, so a change that arrives earlier leaves
    // the page alone. The flag is dropped before the page changes, so the subtotal opens once and
    // not on each later change.
    if (subtotalAfterDiscount_ && state && DravonAlbumRules::hasOrderDiscount(state->dOrder)) {
      subtotalAfterDiscount_ = false;
      setPage(Page::Subtotal);
    }
    refresh();
  });
  frameChanges_ = connect(&page, &DravonAlbumRegisterController::frameChanged, this, [this] { refresh(); });
  // The bar affects only what frameChanged announces, so the rows are not rebuilt for it.
  barChanges_ =
      connect(&page, &DravonAlbumRegisterController::barChanged, this, [this] { emit frameChanged(); });
  connect(&page, &DravonAlbumRegisterController::subtotalAsked, this, [this] { setPage(Page::Subtotal); });
  // Without a session view there is nothing to follow; shownView then falls back on the
  // controller's own view.
  if (YorvCubit* session = page.sessionView())
    sessionChanges_ = connect(session, &BlocBase::stateChanged, this, [this] { refresh(); });
  refresh();
}

DravonPortraitController::~DravonPortraitController() {
  // QObject's destructor would cut these connections too, but only after this class's members are
  // gone. Cutting them here keeps a late signal from running refresh on destroyed lists. A session
  // connection that was never made is harmless to disconnect.
  disconnect(orderChanges_);
  disconnect(frameChanges_);
  disconnect(barChanges_);
  disconnect(sessionChanges_);
}

// The session's state is the base, and the controller's own mode and line replace the session's
// while its own mode is not off. With the session on homeGroup and the own view on detailProduct,
// the result is detailProduct with the own line; once the own mode is off, the session's mode and
// line show again.
YorvState DravonPortraitController::shownView() const {
  YorvState shown = page_ref_.sessionView() ? page_ref_.sessionView()->state() : page_ref_.view().state();
  const YorvState& own = page_ref_.view().state();
  if (own.mode != ModificationProduct::off) {
    shown.mode = own.mode;
    shown.tOrder = own.tOrder;
  }
  return shown;
}

std::function<QString(double)> DravonPortraitController::price() const {
  // An empty std::function would throw when called, so callers get a working formatter even if
  // none was given.
  if (formatPrice_) return formatPrice_;
  return [](double v) { return DecimalExtension::correctWithMark(v); };
}

void DravonPortraitController::refresh() {
  // The detail closed (Done, back, the line removed or voided): the review
  // the line came from shows again.
  if (page_ == Page::LineDetail && page_ref_.view().state().mode != ModificationProduct::detailProduct)
    setPage(Page::Review);
  const OrderLoaded* state = page_ref_.loaded();
  std::vector<DravonAlbumMenuEntry> entries;
  if (state) {
    for (DravonPortraitRules::MoreEntry entry : DravonPortraitRules::moreEntries(state->dOrder))
      entries.push_back(
          {portraitEntryText(entry, state->dOrder), portraitEntryAction(entry), true, QString()});
    figures_.updateRecords(portraitFigures(DravonPortraitRules::reviewFigures(*state, price())));
    subtotal_.updateRecords(portraitFigures(DravonPortraitRules::subtotalFigures(*state, price())));
  }
  // Done outside the condition, so the menu empties when no order is loaded.
  more_.updateRecords(std::move(entries));
  emit frameChanged();
  emit reviewChanged();
}

void DravonPortraitController::setSearchOpen(bool open) {
  if (open == searchOpen_) return;
  searchOpen_ = open;
  emit frameChanged();
}

bool DravonPortraitController::leadingBack() const {
  return DravonPortraitRules::leadingBack(searchOpen_, shownView().mode);
}

QString DravonPortraitController::title() const {
  return DravonPortraitRules::title(shownView(), page_ref_.categoryName(), price()).text;
}

bool DravonPortraitController::titleIcon() const {
  return DravonPortraitRules::title(shownView(), QString(), price()).registerIcon;
}

bool DravonPortraitController::totalBarShown() const {
  // The mode alone is not enough: without a loaded order there is no total to show.
  return page_ref_.loaded() && DravonPortraitRules::totalBarShown(shownView().mode);
}

int DravonPortraitController::badge() const {
  const OrderLoaded* state = page_ref_.loaded();
  return state ? DravonPortraitRules::badgeCount(*state) : 0;
}

QString DravonPortraitController::total() const {
  const OrderLoaded* state = page_ref_.loaded();
  return state ? price()(DravonPortraitRules::shownTotal(state->dOrder)) : QString();
}

bool DravonPortraitController::reviewEnabled() const {
  const OrderLoaded* state = page_ref_.loaded();
  return state && DravonPortraitRules::reviewEnabled(state->dOrder);
}

QString DravonPortraitController::typeLabel() const {
  const OrderLoaded* state = page_ref_.loaded();
  if (!state) return {};
  return DravonAlbumRules::capitalizeFirstNew(DravonAlbumRules::orderTypeName(state->dOrder.order_type));
}

QString DravonPortraitController::noteText() const {
  const OrderLoaded* state = page_ref_.loaded();
  // No order is treated like an empty note, so the label's wording for that case stays with the
  // rules. noteIcon does the same, which keeps text and icon in agreement.
  return DravonPortraitRules::noteLabel(state ? state->dOrder.note : QString()).text;
}

bool DravonPortraitController::noteIcon() const {
  const OrderLoaded* state = page_ref_.loaded();
  return DravonPortraitRules::noteLabel(state ? state->dOrder.note : QString()).editIcon;
}

QString DravonPortraitController::selectedLine() const {
  // Read through shownView, so a line opened in the controller's own view takes precedence over
  // the session's line.
  const std::optional<TOrder> line = shownView().tOrder;
  return line ? line->id : QString();
}

QString DravonPortraitController::discountLabel() const {
  const OrderLoaded* state = page_ref_.loaded();
  return state ? DravonAlbumRules::discountLabel(state->dOrder) : QString();
}

// The rules choose the action from the search state, the shown mode and the display type; this
// only carries it out. An open search is passed in along with the mode because the same button
// serves both.
void DravonPortraitController::leading() {
  switch (DravonPortraitRules::leadingAction(searchOpen_, shownView().mode, page_ref_.displayType())) {
    case DravonPortraitRules::LeadingAction::closeSearch:
      setSearchOpen(false);
      return;
    case DravonPortraitRules::LeadingAction::openDrawer:
      page_ref_.openDrawer();
      return;
    case DravonPortraitRules::LeadingAction::toOff:
      page_ref_.setMode(ModificationProduct::off);
      return;
    case DravonPortraitRules::LeadingAction::toHomeGroup:
      page_ref_.setMode(ModificationProduct::homeGroup);
      return;
  }
}

void DravonPortraitController::closeSearch() {
  // The search is cleared before the field is hidden, so the announcement from setSearchOpen finds
  // it already cleared.
  page_ref_.clearSearch();
  setSearchOpen(false);
}

void DravonPortraitController::more(const QString& action) {
  // Any new menu action cancels the wait for a discount. Otherwise a discount dialog closed
  // without a result could still open the subtotal when a discount came by another way later.
  subtotalAfterDiscount_ = false;
  if (action == QLatin1String("discount")) {
    // The table bar's discount: its right, its dialog, and the subtotal
    // once a discount is given.
    const OrderLoaded* state = page_ref_.loaded();
    // Set only if the order has no discount yet; with one already there, the next orderChanged
    // would open the subtotal before anything was given. It is set before the calls below, so a
    // change they raise at once is not missed.
    subtotalAfterDiscount_ = state && !DravonAlbumRules::hasOrderDiscount(state->dOrder);
    page_ref_.setMode(ModificationProduct::off);
    page_ref_.bar(QStringLiteral("discounts"));
  } else if (action == QLatin1String("void")) {
    page_ref_.bar(QStringLiteral("void"));
  } else {
    page_ref_.more(action);
  }
}

void DravonPortraitController::setPage(Page page) {
  // Asking for the current page emits nothing, so refresh, back and the signal handlers may ask
  // for the same page one after another.
  if (page == page_) return;
  page_ = page;
  emit pageChanged();
}

void DravonPortraitController::openReview() {
  // An order that the rules do not let into review leaves the page where it is.
  if (reviewEnabled()) setPage(Page::Review);
}

void DravonPortraitController::openSubtotal() {
  if (page_ref_.loaded()) setPage(Page::Subtotal);
}

void DravonPortraitController::back() {
  if (page_ == Page::LineDetail) {
    // Closing the detail may already bring the review back through refresh; the setPage that
    // follows then does nothing, and otherwise makes the move itself.
    page_ref_.closeLineDetail();
    setPage(Page::Review);
    return;
  }
  // Remembered first, because setPage overwrites page_. Leaving the review also turns the mode
  // off, while leaving the subtotal returns to the register with the mode untouched.
  const bool fromReview = page_ == Page::Review;
  setPage(Page::Register);
  if (fromReview) page_ref_.setMode(ModificationProduct::off);
}

void DravonPortraitController::chooseType(int kind) {
  const OrderLoaded* state = page_ref_.loaded();
  if (!state) return;
  const auto type = static_cast<DOrderType>(kind);
  // Stored before the event is sent, so that an orderChanged raised during send already finds the
  // request. Clearing payAfterType_ makes a plain choice of type replace an earlier payToGo, and
  // no payment follows it.
  askedType_ = type;
  payAfterType_ = false;
  // The order already has this type, so no change can be counted on to trigger the follow-up; it
  // is run directly.
  if (state->dOrder.order_type == type) {
    followType();
    return;
  }
  page_ref_.send(OrderEventChangeOrderType{type});
}

void DravonPortraitController::followType() {
  const OrderLoaded* state = page_ref_.loaded();
  // Called on each order change, and does nothing until the order has the requested type. A change
  // of note or lines in between leaves the request waiting.
  if (!askedType_ || !state || state->dOrder.order_type != *askedType_) return;
  const DOrderType type = *askedType_;
  // Both members are emptied before the controller is called. Its calls may raise orderChanged and
  // lead back here, and the empty askedType_ then ends that second run, so the payment starts
  // once.
  const bool pay = std::exchange(payAfterType_, false);
  askedType_.reset();
  page_ref_.chooseOrderType(static_cast<int>(type));
  if (pay) page_ref_.pay();
}

void DravonPortraitController::editNote() {
  page_ref_.more(QStringLiteral("note"));
}

void DravonPortraitController::tapLine(const QString& lineId) {
  const OrderLoaded* state = page_ref_.loaded();
  if (!state) return;
  // Only the lines of the current tab are searched; an id from another seat is ignored.
  const auto seat = state->tabOrders.find(state->currentTab);
  if (seat == state->tabOrders.end()) return;
  for (size_t position = 0; position < seat->second.size(); ++position) {
    if (seat->second[position].id == lineId) {
      // The controller takes a seat and a position, not an id: in a tab with lines A, B, C, a tap
      // on B opens position 1.
      page_ref_.openLine(state->currentTab, static_cast<int>(position));
      // The page follows only if the controller really went into detail mode; a line it did not
      // open leaves the review showing.
      if (page_ref_.view().state().mode == ModificationProduct::detailProduct) setPage(Page::LineDetail);
      // Sent even if the page stayed, since the tap may have changed which line is selected.
      emit reviewChanged();
      return;
    }
  }
}

void DravonPortraitController::editLineModifiers() {
  auto* port = qobject_cast<DravonDialogsPort*>(page_ref_.detailPanel());
  // The conditions are checked before the page moves, so a line that cannot be edited keeps its
  // detail on screen. qobject_cast gives null for a missing panel as well as for one of another
  // type.
  if (page_ != Page::LineDetail || !port || !port->detail() || !port->detail()->canEditModifiers()) return;
  // The frame shows the selector; the page leaves first so that the
  // detail's closing does not bring the review back over it.
  setPage(Page::Register);
  port->detail()->editModifiers();
}

void DravonPortraitController::lineDetailDiscount() {
  // Ignored elsewhere, as the action concerns the line whose detail is open.
  if (page_ == Page::LineDetail) page_ref_.bar(QStringLiteral("sheetDiscount"));
}

void DravonPortraitController::save() {
  page_ref_.hold();
}

void DravonPortraitController::pay() {
  page_ref_.pay();
}

void DravonPortraitController::payToGo() {
  const OrderLoaded* state = page_ref_.loaded();
  if (!state) return;
  // The type and the wish to pay are both recorded before the event goes out. For an order of
  // another type, send asks for the change, orderChanged arrives with togo, and followType applies
  // the type and then pays. An order that is already togo takes the same path at once.
  askedType_ = DOrderType::togo;
  payAfterType_ = true;
  if (state->dOrder.order_type == DOrderType::togo) {
    followType();
    return;
  }
  page_ref_.send(OrderEventChangeOrderType{DOrderType::togo});
}
