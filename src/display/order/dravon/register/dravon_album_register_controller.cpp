/*
 * Drives the album register page: engine states become rows, totals and menus, and taps become
 * events for the engine and the catalogue. Each engine state first passes listen, which redraws,
 * and then follow, which prints, opens the checkout or leaves. A save is a round trip: save()
 * notes in pending_ and request_ what was asked, and followLoaded takes it up with the next loaded
 * state. The menu side's mode and the opened line live in view_, whose changes redraw the same
 * lists. Tasks such as reload and the prints test a weak copy of alive_ after a wait before they
 * touch the page.
 */
#include "display/order/dravon/register/dravon_album_register_controller.h"

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/order/dravon/dravon_register_parts.h"
#include "display/order/dravon/portrait/dravon_portrait_controller.h"
#include "display/order/dravon/quick_order/quick_order_bloc.h"
#include "display/order/dravon/register_display_scope.h"
#include "display/order/dravon/yorv_cubit.h"
#include "display/order/move_order_bloc.h"
#include "display/order/order_logging.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/navigation/checkout_routes.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/order_list_routes.h"
#include "domain/navigation/side_drawer.h"
#include "domain/navigation/table_service_routes.h"
#include "domain/order/order_bloc.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"

namespace {

QString dravonAlbumText(const char16_t* key) {
  return AppLocalizations::instance().text(key);
}

// The kind the register starts with: a stored order keeps its own; a new
// one opened as a quick order asks for its kind (when the option is on).
std::optional<DOrderType> dravonAlbumArgumentKind(const OrderRouteArgs& args) {
  // Tested first, so a stored quick order that is opened again keeps its kind and is not asked for
  // it.
  if (args.dOrder) return args.dOrderType;
  // No kind leaves chosen_ empty, which is what orderTypePanel() looks for. With the option off,
  // typeHeader() shows the quick order's header instead.
  if (args.initialOrderType == DOrderType::quickOrder) return std::nullopt;
  if (args.navigateTo == NavigateTo::order) return DOrderType::quickOrder;
  return args.dOrderType;
}

// What the register shares with every order page: its progress and shift
// pages, and its alert without a title.
OrderPageCore::Hooks dravonAlbumPageHooks(const DravonAlbumServices& s) {
  OrderPageCore::Hooks hooks = OrderPageCore::Hooks::of(s, QStringLiteral("DravonAlbumRegister"));
  // The move machine's own follower reloads the moved order.
  hooks.move.reset();
  hooks.pages.progress = true;
  hooks.pages.shiftClosed = true;
  hooks.alertDialog = [](QString text) -> std::shared_ptr<KitOverlayDialog> {
    return std::make_shared<KitAlertDialog>(QString(), std::move(text), dravonAlbumText(u"dravonAlbumClose"), true);
  };
  return hooks;
}

// The empty default column is for the flat menus; entries of the sheet name theirs, such as
// "bills" or "servers".
DravonAlbumMenuEntry dravonAlbumEntry(const char16_t* key, const char* action, const char* column = "",
                                      bool enabled = true) {
  return {dravonAlbumText(key), QString::fromLatin1(action), enabled, QString::fromLatin1(column)};
}

}  // namespace

// The base class dereferences services.order before services is moved into s_, so the order engine
// must not be null. The later members read s_, args_ and argumentKind_, and C++ initialises
// members in the order of their declaration, so these three must stay declared ahead of the
// members that use them.
DravonAlbumRegisterController::DravonAlbumRegisterController(DravonAlbumServices services,
                                                             OrderRouteArgs args, QObject* parent)
    : BlocController(*services.order, parent),
      s_(std::move(services)),
      args_(std::move(args)),
      core_(args_, dravonAlbumPageHooks(s_)),
      view_(std::make_shared<YorvCubit>()),
      argumentKind_(dravonAlbumArgumentKind(args_)),
      chosen_(argumentKind_),
      orderId_(OrderScreenRules::firstLoad(args_).orderId) {
  // From here on parts and sessionView are present, which is why the rest of the class uses them
  // without a test. This has to come before the parts' factories are called below.
  if (!s_.parts) s_.parts = std::make_shared<DravonAlbumParts>();
  if (!s_.sessionView) s_.sessionView = std::make_shared<YorvCubit>();
  snackBar_ = std::make_unique<YorvSnackBar>(
      s_.clock, [this](OrderEventTOrderWeightDeleted undo) { toOrder(std::move(undo)); });
  {
    // Works on a copy and fills only the gaps, so a hook supplied with the services wins over the
    // page's own.
    OrderLineTools::Services tools = s_.lineTools;
    // Weak, so that the tools do not keep the engine alive; once it is gone, loaded gives null and
    // events are dropped.
    std::weak_ptr<OrderBloc> engine = s_.order;
    if (!tools.loaded)
      tools.loaded = [engine]() -> const OrderLoaded* {
        auto held = engine.lock();
        return held ? held->state().as<OrderLoaded>() : nullptr;
      };
    if (!tools.toOrder)
      tools.toOrder = [engine](OrderEvent event) {
        if (auto held = engine.lock()) held->add(std::move(event));
      };
    if (!tools.dialogHost) tools.dialogHost = s_.dialogHost;
    if (!tools.accessPin) tools.accessPin = s_.accessPin;
    lineTools_ = std::make_unique<OrderLineTools>(std::move(tools));
  }
  // The parts receive a page still under construction: its services and line tools are ready, but
  // the order types, the subscriptions and the first listen come later, so a factory must not
  // count on them.
  menu_ = s_.parts->menu(*this);
  detail_ = s_.parts->productDetail(*this);
  selector_ = s_.parts->modifierSelector(*this);
  search_ = s_.parts->searchList(*this);
  std::vector<DravonAlbumMenuEntry> kinds;
  for (DOrderType kind : DravonAlbumRules::orderTypeChoices())
    kinds.push_back(
        {DravonAlbumRules::orderTypeName(kind), QString::number(static_cast<int>(kind)), true, QString()});
  orderTypes_.setRecords(std::move(kinds));
  // A split made before this page opened is no errand of its bar.
  if (s_.checkout) lastSplit_ = s_.checkout->state().splitChecks;
  // Redrawn first, acted on second: by the time follow raises a dialog or leaves, the lists
  // already show the state it reacts to.
  orderStates_ = s_.order->onState([this](const OrderState& state) {
    listen(state);
    follow(state);
  });
  if (s_.checkout)
    checkoutStates_ = s_.checkout->onState([this](const NewOrderCheckoutState&) { followCheckout(); });
  if (s_.quickOrder) {
    // The rows are rebuilt too, not just the frame, because the options menu filled along with
    // them depends on the flag.
    quickStates_ = s_.quickOrder->onState([this](const QuickOrderState&) {
      if (const OrderLoaded* state = loaded()) showLoaded(*state);
      emit frameChanged();
    });
  }
  // The selected mark in the rows comes from view_, so opening or closing a line needs the lists
  // rebuilt even though the order itself is unchanged.
  viewChanges_ = connect(view_.get(), &BlocBase::stateChanged, this, [this] {
    if (const OrderLoaded* state = loaded()) showLoaded(*state);
    emit frameChanged();
    emit barChanged();
  });
  if (s_.display)
    displayChanges_ = connect(s_.display.get(), &RegisterDisplayScope::changed, this, [this] {
      emit frameChanged();
      emit barChanged();
    });
  // The engine outlives its pages: the state it holds now may be the one
  // that led the last page away, which is no errand of this page.
  listen(s_.order->state());
}

DravonAlbumRegisterController::~DravonAlbumRegisterController() {
  // The subscriptions are cut before view_ is closed, so nothing sent out while closing reaches
  // the handlers set in the constructor.
  orderStates_.cancel();
  checkoutStates_.cancel();
  quickStates_.cancel();
  disconnect(viewChanges_);
  disconnect(displayChanges_);
  view_->close();
}

// Can run more than once, as resume() calls it again while no order is loaded. The loads are
// simply asked for again, except the checkout's, which has its own guard.
void DravonAlbumRegisterController::start() {
  core_.start();
  if (s_.items) {
    s_.items->add(OrderItemsClearSearchText{});
    s_.items->add(OrderItemsLoaded{true});
  }
  if (s_.loadItemsQuantitySettings) s_.loadItemsQuantitySettings();
  if (s_.loadCustomItem) s_.loadCustomItem();
  // The void of a saved line asks its reason from this list.
  if (s_.loadReasons) s_.loadReasons();
  if (s_.quickOrder) s_.quickOrder->add(QuickOrderLoadSettings{});
  // The checkout engine carries the stored order's payments, which the
  // void and the split read; loaded once per opening.
  if (!checkoutLoaded_ && !orderId_.isEmpty() && s_.loadCheckout) {
    // Set before the call, so a second start() does not load the payments again. A new order has
    // an empty orderId_ and skips this.
    checkoutLoaded_ = true;
    s_.loadCheckout(orderId_);
  }
}

void DravonAlbumRegisterController::resume() {
  // Without a loaded order the register's own loads go again with the shell's.
  if (loaded()) {
    core_.resume(true);
  } else {
    start();
  }
}

// Null when the engine holds some other state, and also when its state leads to the checkout. The
// pointer is to the engine's current state, so code that waits calls this again afterwards or
// works on a copy.
const OrderLoaded* DravonAlbumRegisterController::loaded() const {
  // The state that leads to the checkout carries the header alone.
  if (OrderPageCore::leadsToCheckout(s_.order->state())) return nullptr;
  return s_.order->state().as<OrderLoaded>();
}

// --- what the page shows ---

void DravonAlbumRegisterController::listen(const OrderState& state) {
  // When core_ declines a state, the lists stay as they are and no signal goes out; follow still
  // receives that state, since the constructor calls it separately.
  if (!core_.show(state)) return;
  if (const OrderLoaded* order = state.as<OrderLoaded>()) {
    // The subtotal goes over as text with two decimals (12.5 becomes "12.50") and the total as a
    // number. If this changes view_'s state, the constructor's handler redraws the lists as well.
    if (!order->seatLabels.isEmpty())
      view_->setTotalPrice(QString::number(order->dOrder.subtotal, 'f', 2), order->dOrder.totalsum);
    showLoaded(*order);
  }
  emit stateChanged();
  emit frameChanged();
  emit barChanged();
}

// Rebuilds the lists in one go, with the menus last, and only then emits orderChanged, so a
// listener finds rows, totals and menus that belong together.
void DravonAlbumRegisterController::showLoaded(const OrderLoaded& state) {
  const DravonAlbumRules::FormatPrice price =
      s_.formatPrice ? s_.formatPrice : [](double v) { return DecimalExtension::correctWithMark(v); };
  // The line is matched by its id and not by its row, so the mark stays with it when lines are
  // added or removed above.
  const QString selected = view_->state().tOrder ? view_->state().tOrder->id : QString();
  std::vector<DravonAlbumListRow> rows;
  for (const DravonAlbumRules::ListRow& r : DravonAlbumRules::listRows(state)) {
    DravonAlbumListRow row;
    row.kind = static_cast<int>(r.kind);
    row.seat = r.seat;
    row.label = r.label;
    row.current = r.current;
    row.wholeTable = r.wholeTable;
    row.position = r.position;
    // The other kinds leave the line fields at their defaults; tapLine checks the kind before it
    // uses the position.
    if (r.kind == DravonAlbumRules::ListRow::Kind::line) {
      row.lineId = r.line.id;
      row.name = r.line.name;
      row.quantity = QString::number(r.line.quantity);
      // A sum with modifiers of 0 counts as not worked out: 0 with a plain sum of 9.50 shows 9.50,
      // while 11.00 with the same sum shows 11.00.
      row.amount = price(r.line.sumWithModifiers != 0 ? r.line.sumWithModifiers : r.line.sum);
      // Without the empty test, a line that has no id would be marked as selected whenever no line
      // is open.
      row.selected = !selected.isEmpty() && r.line.id == selected;
    }
    rows.push_back(std::move(row));
  }
  rows_.updateRecords(std::move(rows));
  lineRows_.updateRecords(DravonAlbumRules::lineColumnRows(state, selected, price));
  std::vector<DravonAlbumTotalRow> totals;
  for (const DravonAlbumRules::TotalRow& t : DravonAlbumRules::totalRows(state, price))
    totals.push_back({t.label, t.amount, t.negative, t.total});
  totals_.updateRecords(std::move(totals));
  refreshMenus();
  emit orderChanged();
}

// The action strings are the link to option() and more(), which compare them as text and ignore
// one they do not know; change an action here and there together. Without a loaded order the menus
// keep their last entries.
void DravonAlbumRegisterController::refreshMenus() {
  const OrderLoaded* state = loaded();
  if (!state) return;
  const bool quickOn = s_.quickOrder && s_.quickOrder->showQuickOrder();
  std::vector<DravonAlbumMenuEntry> options;
  for (DravonAlbumRules::OptionEntry entry :
       DravonAlbumRules::optionEntries(*state, argumentKind_, quickOn)) {
    switch (entry) {
      case DravonAlbumRules::OptionEntry::addNote:
        options.push_back(dravonAlbumEntry(u"dravonAlbumAddNote", "note"));
        break;
      case DravonAlbumRules::OptionEntry::editOrderType:
        options.push_back(dravonAlbumEntry(u"dravonAlbumEditOrderType", "type"));
        break;
      case DravonAlbumRules::OptionEntry::discount:
        options.push_back(
            {DravonAlbumRules::discountLabel(state->dOrder), QStringLiteral("discount"), true, QString()});
        break;
      case DravonAlbumRules::OptionEntry::client: {
        // The name is looked up only when the order has a client; otherwise the entry gets no name
        // and clientEntry words it for that case.
        const std::optional<QString> name = s_.clientName && !state->dOrder.clientid.isEmpty()
                                                ? s_.clientName(state->dOrder.clientid)
                                                : std::nullopt;
        options.push_back({DravonAlbumRules::clientEntry(name), QStringLiteral("client"), true, QString()});
        break;
      }
    }
  }
  options_.updateRecords(std::move(options));
  std::vector<DravonAlbumMenuEntry> more;
  for (DravonAlbumRules::MoreEntry entry : DravonAlbumRules::moreEntries(portrait_)) {
    // Indexed by the enum's value, so the strings must stand in the order of MoreEntry: value 1
    // gives "custom". A new entry there needs its string here at the same place.
    static const char* const actions[] = {"display", "custom", "note", "back"};
    more.push_back({DravonAlbumRules::moreLabel(entry, state->dOrder),
                    QString::fromLatin1(actions[static_cast<int>(entry)]), true, QString()});
  }
  more_.updateRecords(std::move(more));
  std::vector<DravonAlbumMenuEntry> sheet;
  const char* bills = "bills";
  sheet.push_back(dravonAlbumEntry(u"dravonAlbumPrintEntire", "sheetPrintEntire", bills));
  sheet.push_back(dravonAlbumEntry(u"dravonAlbumPrintIndividual", "sheetPrintIndividual", bills));
  // A total of 0 leaves the entry out; a negative one keeps it, the same test as in
  // optionsShown().
  if (state->dOrder.totalsum != 0)
    sheet.push_back({DravonAlbumRules::discountLabel(state->dOrder), QStringLiteral("sheetDiscount"), true,
                     QStringLiteral("discounts")});
  // Only the label tells adding from removing: the action is the same either way, so its handler
  // has to look at the order to know which is meant.
  sheet.push_back(dravonAlbumEntry(
      state->taxExemptId.isEmpty() ? u"dravonAlbumAddTaxExempt" : u"dravonAlbumRemoveTaxExempt", "taxExempt",
      "discounts"));
  sheet.push_back(dravonAlbumEntry(u"dravonAlbumMoveOrderEntry", "sheetMove", "servers"));
  // It does nothing yet, so it is drawn disabled rather than offered.
  sheet.push_back(dravonAlbumEntry(u"dravonAlbumCombineOrders", "combine", "servers", false));
  sheet.push_back(dravonAlbumEntry(u"dravonAlbumTransferServer", "transfer", "servers"));
  sheet.push_back(dravonAlbumEntry(u"dravonAlbumAddNote", "note", "more"));
  sheet.push_back(dravonAlbumEntry(u"dravonAlbumVoidOrder", "void", "more"));
  sheet_.updateRecords(std::move(sheet));
}

DravonAlbumRegisterController::Panel DravonAlbumRegisterController::panel() const {
  const RegisterDisplayType type = s_.display ? s_.display->type() : RegisterDisplayType::categoryAndItem;
  const YorvState& v = view_->state();
  // The cast goes by number, so Panel must keep the same values as the type rightPanel returns.
  return static_cast<Panel>(
      DravonAlbumRules::rightPanel(v.mode, type, loaded() != nullptr, v.tOrderEdit.has_value()));
}

bool DravonAlbumRegisterController::tableBarShown() const {
  return DravonAlbumRules::tableBarShown(loaded(), view_->state().mode);
}

bool DravonAlbumRegisterController::orderTypePanel() const {
  // chooseOrderType() closes this panel by setting chosen_, and the "type" option brings it back
  // by clearing it.
  return loaded() && s_.quickOrder && s_.quickOrder->showQuickOrder() && !chosen_;
}

QString DravonAlbumRegisterController::title() const {
  const OrderLoaded* state = loaded();
  if (!state) return QString();
  const QString category =
      s_.items && s_.items->state().selectedMenu ? s_.items->state().selectedMenu->name : QString();
  return DravonAlbumRules::title(*state, view_->state(), s_.sessionView->state().itemData, category).text;
}

int DravonAlbumRegisterController::titleIcon() const {
  const OrderLoaded* state = loaded();
  if (!state) return 0;
  // The category is passed empty because only the icon flags of the result are used. The answer is
  // 0 for no icon, 1 for the green one and 2 for the register icon without green.
  const DravonAlbumRules::Title t =
      DravonAlbumRules::title(*state, view_->state(), s_.sessionView->state().itemData, QString());
  return t.registerIcon ? (t.registerGreen ? 1 : 2) : 0;
}

QString DravonAlbumRegisterController::lineName() const {
  return view_->state().tOrder ? view_->state().tOrder->name : QString();
}

bool DravonAlbumRegisterController::backIcon() const {
  const OrderLoaded* state = loaded();
  return state &&
         DravonAlbumRules::leadingIcon(*state, view_->state().mode) == DravonAlbumRules::Leading::back;
}

bool DravonAlbumRegisterController::searchShown() const {
  return loaded() && view_->state().mode == ModificationProduct::off;
}

QString DravonAlbumRegisterController::employee() const {
  return s_.employeeName ? s_.employeeName().toUpper() : QString();
}

bool DravonAlbumRegisterController::hasTable() const {
  const OrderLoaded* state = loaded();
  return state && !state->tableName.isEmpty();
}

QString DravonAlbumRegisterController::guests() const {
  const OrderLoaded* state = loaded();
  return state ? DravonAlbumRules::guestsText(state->seatLabels) : QString();
}

QString DravonAlbumRegisterController::customer() const {
  const OrderLoaded* state = loaded();
  // An order at a named table has no customer line; hasTable() is the other side of this test.
  if (!state || !state->tableName.isEmpty()) return QString();
  const std::optional<QString> name = s_.clientName && !state->dOrder.clientid.isEmpty()
                                          ? s_.clientName(state->dOrder.clientid)
                                          : std::nullopt;
  return DravonAlbumRules::customerLine(name, state->dOrder);
}

QString DravonAlbumRegisterController::typeHeader() const {
  if (chosen_) return DravonAlbumRules::orderTypeHeader(chosen_);
  // With no kind chosen the header is empty while the option is on, since the page is still
  // asking; with it off, the quick order is assumed, just as updateOrderType() does.
  const bool quickOn = s_.quickOrder && s_.quickOrder->showQuickOrder();
  return quickOn ? QString() : DravonAlbumRules::orderTypeHeader(DOrderType::quickOrder);
}

QString DravonAlbumRegisterController::note() const {
  const OrderLoaded* state = loaded();
  return state ? state->dOrder.note : QString();
}

bool DravonAlbumRegisterController::startHint() const {
  const OrderLoaded* state = loaded();
  return state &&
         DravonAlbumRules::startHint(*state, chosen_, s_.quickOrder && s_.quickOrder->showQuickOrder());
}

bool DravonAlbumRegisterController::optionsShown() const {
  const OrderLoaded* state = loaded();
  return state && state->dOrder.totalsum != 0;
}

bool DravonAlbumRegisterController::saveEnabled() const {
  const OrderLoaded* state = loaded();
  return state && DravonAlbumRules::canSave(*state);
}

bool DravonAlbumRegisterController::payEnabled() const {
  const OrderLoaded* state = loaded();
  return state && DravonAlbumRules::canPay(*state);
}

QObject* DravonAlbumRegisterController::snackBar() const {
  return snackBar_.get();
}

// --- reactions ---

void DravonAlbumRegisterController::follow(const OrderState& state) {
  // A submitted order only raises its snack; a loaded state may carry the answer to a save; a
  // failure drops what save() had noted before core_ handles it.
  if (const OrderSubmittedSuccessfully* saved = state.as<OrderSubmittedSuccessfully>()) {
    if (s_.snack)
      s_.snack(DravonAlbumRules::savedText(saved->orderNumber), static_cast<int>(YorvSnackBar::kPlainMs),
               DravonAlbumServices::SnackTone::success);
    return;
  }
  if (const OrderLoaded* order = state.as<OrderLoaded>()) {
    followLoaded(*order);
    return;
  }
  if (state.is<OrderFailure>()) {
    // A failed save prints nothing later.
    request_ = DravonAlbumRules::PrintRequest::non;
    pending_ = DravonAlbumRules::PendingSave::none;
    core_.follow(state);
  }
}

void DravonAlbumRegisterController::followLoaded(const OrderLoaded& state) {
  // Taken out with the first loaded state after the save, so a later one, such as after a new
  // line, does not print or leave a second time.
  const DravonAlbumRules::PendingSave pending = std::exchange(pending_, DravonAlbumRules::PendingSave::none);
  // Copied because the task below goes on after a wait, when request_ may already hold a newer
  // request.
  const DravonAlbumRules::PrintRequest request = request_;
  // A loaded state can carry a failure text too; closing its dialog pops the route. The navigator
  // is captured on its own and may be null, hence the test inside the handler.
  if (state.failure && !state.failure->isEmpty()) {
    Navigator* navigator = s_.navigator;
    auto dialog = std::make_shared<KitAlertDialog>(*state.failure, dravonAlbumText(u"dravonAlbumTryLater"),
                                                   dravonAlbumText(u"dravonAlbumClose"), true);
    QObject::connect(dialog.get(), &KitOverlayDialog::closed, this, [navigator] {
      if (navigator) navigator->pop();
    });
    raise(dialog);
  }
  // Done before the early return below, since the answer to a payment normally ends there: neither
  // a hold nor a print is pending.
  if (state.navigateTo == NavigateTo::checkout) openCheckout(state);
  const bool mayLeave = state.savingOrderWithoutSending || pending == DravonAlbumRules::PendingSave::hold;
  // After pay(), with no bill flag and no plain save in the state, this returns and resets
  // request_. After an ordinary edit nothing is pending, so it returns with request_ untouched.
  if (!mayLeave && pending != DravonAlbumRules::PendingSave::print && !state.printBill.value_or(false)) {
    if (pending != DravonAlbumRules::PendingSave::none) request_ = DravonAlbumRules::PrintRequest::non;
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  // The task works on a copy, since the engine can move on to another state while the print
  // setting is read.
  auto shown = std::make_shared<const OrderLoaded>(state);
  spawn(
      [this, alive, shown, pending, request]() -> QCoro::Task<> {
        const bool printSaved = s_.printSavedOrder ? co_await s_.printSavedOrder() : false;
        if (alive.expired()) co_return;
        // The decisions are made here in one call, after the wait; the lines below only carry them
        // out. Keep new conditions in the rules so that printing and leaving stay consistent.
        const DravonAlbumRules::LoadedReaction r =
            DravonAlbumRules::onLoaded(*shown, args_.navigateTo, request, pending, printSaved);
        // The rules decide whether the request is used up or stays for a later state.
        request_ = r.nextRequest;
        const QString id = shown->aOrder ? shown->aOrder->dOrder.id : shown->dOrder.id;
        // Awaited, so the guest bill is finished before the page may leave.
        if (r.printGuestBill && s_.printGuestBill) {
          co_await s_.printGuestBill(id);
          if (alive.expired()) co_return;
        }
        if (r.printEntire && s_.printPaymentReceipt) {
          // Started on its own with copies of the function and the id, so leaving does not wait
          // for this print and the print does not need the page.
          auto print = s_.printPaymentReceipt;
          spawnGuarded([print, id]() { return print(id); }, lcDisplayOrder(),
                       QStringLiteral("DravonAlbumRegister"), QStringLiteral("printEntire"));
        }
        if (r.splitGuests && s_.splitChecks) s_.splitChecks(static_cast<int>(*r.splitGuests));
        // The saved snack, the kitchen ticket and the change of page go together: when the page
        // stays, none of the three happens.
        if (!r.leave) co_return;
        if (r.savedSnack && s_.snack)
          s_.snack(*r.savedSnack, static_cast<int>(YorvSnackBar::kPlainMs), DravonAlbumServices::SnackTone::success);
        if (r.kitchenTicket && s_.printKitchen) {
          // The ticket comes before leave(), which replaces the pages; the liveness test after it
          // covers a page closed in the meantime.
          co_await s_.printKitchen(shown->dOrder.id);
          if (alive.expired()) co_return;
        }
        leave(r.target);
      },
      "followLoaded");
}

void DravonAlbumRegisterController::followCheckout() {
  const NewOrderCheckoutState& state = s_.checkout->state();
  const bool prints = DravonAlbumRules::printsAfterSplit(lastSplit_, state);
  // Stored on each checkout state and before the print event goes out, so the same split is not
  // compared as new again when that event leads to another state.
  lastSplit_ = state.splitChecks;
  if (prints) s_.checkout->add(PrintCheck{*state.aOrderReference});
}

void DravonAlbumRegisterController::openCheckout(const OrderLoaded& state) {
  // Built before the task starts and captured by value, so the task does not depend on the state
  // passed in.
  OrderCheckoutRouteArgs args = core_.checkoutOf(state.dOrder, state.dOrder.order_type);
  spawn([this, args]() -> QCoro::Task<> { co_await core_.openCheckout(args); }, "checkout");
}

void DravonAlbumRegisterController::leave(DravonAlbumRules::LeaveTo target) {
  if (!s_.navigator) return;
  switch (target) {
    case DravonAlbumRules::LeaveTo::order: {
      OrderRouteArgs next;
      next.navigateTo = NavigateTo::order;
      // The next register gets the kind this page was opened with, not one picked since in
      // chosen_.
      next.initialOrderType = argumentKind_;
      s_.navigator->replaceAll(next);
      return;
    }
    case DravonAlbumRules::LeaveTo::orderList:
      s_.navigator->replaceAll(OrderListRouteArgs{});
      return;
    case DravonAlbumRules::LeaveTo::tables:
      s_.navigator->replaceAll(TablesRouteArgs{});
      return;
  }
}

// --- save and pay ---

void DravonAlbumRegisterController::save(DravonAlbumRules::PendingSave pending,
                                         OrderScreenRules::SaveOptions options) {
  const OrderLoaded* state = loaded();
  if (!state) return;
  // The chosen kind is written into a copy; the engine learns of it only through the save event.
  OrderLoaded shown = *state;
  shown.dOrder.order_type = DravonAlbumRules::savedKind(chosen_);
  view_->setModificationYorvItemProduct(ModificationProduct::off);
  options.note = args_.note;
  // True only for the entire bill, so request_ must be set before save() is called. Individual
  // bills leave it false and are split once the answer arrives.
  options.printBill = request_ == DravonAlbumRules::PrintRequest::entire;
  // Set before the event is sent, because the answer to that event is what reads it.
  pending_ = pending;
  toOrder(OrderScreenRules::onTapSave(args_.objectId.value_or(QString()), shown, options,
                                      s_.edition ? s_.edition() : mainEdition()));
}

void DravonAlbumRegisterController::hold() {
  const OrderLoaded* state = loaded();
  // Checked again here although saveEnabled() drives the button, so a call from elsewhere or a
  // late tap cannot save an order that may not be saved.
  if (!state || !DravonAlbumRules::canSave(*state)) return;
  s_.sessionView->setModificationYorvItemProduct(ModificationProduct::off);
  OrderScreenRules::SaveOptions options;
  // A quick order asks for a new quick order and does not set the send flag; any other kind, or
  // none chosen, does the opposite. With table service and one unsent line, isSend is true and
  // savingOrderWithoutSending false.
  options.createNewQuickOrder = chosen_ == DOrderType::quickOrder;
  options.isSend = !options.createNewQuickOrder;
  options.isPay = false;
  // Lines not yet in the kitchen go there; an order with none is stored only.
  options.savingOrderWithoutSending = !DravonAlbumRules::hasUnsentLines(*state);
  save(DravonAlbumRules::PendingSave::hold, options);
}

// Sends and pays in one save. The checkout is not opened here but in followLoaded, when the engine
// answers with checkout as the place to go.
void DravonAlbumRegisterController::pay() {
  const OrderLoaded* state = loaded();
  if (!state || !DravonAlbumRules::canPay(*state)) return;
  OrderScreenRules::SaveOptions options;
  options.isSend = true;
  options.isPay = true;
  save(DravonAlbumRules::PendingSave::pay, options);
}

void DravonAlbumRegisterController::printEntireBill(bool closeSheet) {
  if (!loaded()) return;
  // Goes first, since save() derives the bill flag from it and followLoaded later reads it to
  // choose what to print.
  request_ = DravonAlbumRules::PrintRequest::entire;
  OrderScreenRules::SaveOptions options;
  options.isSend = true;
  save(DravonAlbumRules::PendingSave::print, options);
  if (closeSheet) emit sheetClosed();
}

void DravonAlbumRegisterController::printIndividualBills(bool closeSheet) {
  if (!loaded()) return;
  request_ = DravonAlbumRules::PrintRequest::individual;
  // Saved without paying: the split follows this save's answer on the
  // register, and the checkout does not open over it.
  OrderScreenRules::SaveOptions options;
  options.isSend = true;
  options.isPay = false;
  save(DravonAlbumRules::PendingSave::print, options);
  if (closeSheet) emit sheetClosed();
}

void DravonAlbumRegisterController::chooseOrderType(int kind) {
  // The number must be one of those the constructor put into orderTypes_, as the cast does not
  // check it. The choice stays on the page until the next save.
  chosen_ = static_cast<DOrderType>(kind);
  if (const OrderLoaded* state = loaded()) showLoaded(*state);
  emit frameChanged();
}

void DravonAlbumRegisterController::updateOrderType() {
  if (s_.items) s_.items->add(OrderItemsClearSearchText{});
  // Settles on the quick order only when no kind is chosen; an earlier choice is kept.
  if (!chosen_) {
    chosen_ = DOrderType::quickOrder;
    if (const OrderLoaded* state = loaded()) showLoaded(*state);
    emit frameChanged();
  }
}

// --- the app bar ---

void DravonAlbumRegisterController::setPortrait(bool portrait) {
  // The more menu's entries depend on the orientation, so they are rebuilt on a real change only.
  if (portrait_ == portrait) return;
  portrait_ = portrait;
  refreshMenus();
}

// Runs act at once when there is nothing unsaved or no order is loaded, and otherwise hands it to
// the confirm dialog. As act may run after this call has returned, it must not refer to the
// caller's locals.
void DravonAlbumRegisterController::guardUnsaved(std::function<void()> act) {
  const OrderLoaded* state = loaded();
  if (state && DravonAlbumRules::unsaved(*state)) {
    raise(std::make_shared<DravonConfirmDialog>(std::move(act)));
    return;
  }
  act();
}

void DravonAlbumRegisterController::leading() {
  const OrderLoaded* state = loaded();
  if (!state) return;
  const RegisterDisplayType type = s_.display ? s_.display->type() : RegisterDisplayType::categoryAndItem;
  switch (DravonAlbumRules::leadingAction(*state, view_->state().mode, type)) {
    case DravonAlbumRules::LeadingAction::lock:
      lock();
      return;
    case DravonAlbumRules::LeadingAction::drawer:
      if (s_.drawer) s_.drawer->open();
      return;
    case DravonAlbumRules::LeadingAction::toOff:
      view_->setModificationYorvItemProduct(ModificationProduct::off);
      return;
    case DravonAlbumRules::LeadingAction::toHomeGroup:
      view_->setModificationYorvItemProduct(ModificationProduct::homeGroup);
      return;
  }
}

void DravonAlbumRegisterController::search(const QString& text) {
  if (s_.items) s_.items->add(OrderItemsSearched{text});
}

void DravonAlbumRegisterController::clearSearch() {
  if (s_.items) s_.items->add(OrderItemsClearSearchText{});
}

void DravonAlbumRegisterController::orders() {
  guardUnsaved([navigator = s_.navigator] {
    if (navigator) navigator->push(OrderListRouteArgs{});
  });
}

void DravonAlbumRegisterController::addCustom() {
  const bool quickOn = s_.quickOrder && s_.quickOrder->showQuickOrder();
  // With the option off nobody is asked for the kind, so it is settled before the custom item
  // opens; with it on, the choice stays with the page's own panel.
  if (!quickOn) updateOrderType();
  s_.parts->openCustomItem();
}

void DravonAlbumRegisterController::reload() {
  // A counter rather than a flag: two reloads that overlap take it to 2, and the first to finish
  // brings it to 1, so the page still counts as syncing until the second ends.
  ++syncs_;
  emit barChanged();
  std::weak_ptr<bool> alive = alive_;
  spawn(
      [this, alive]() -> QCoro::Task<> {
        if (s_.syncTables) co_await s_.syncTables();
        // Tested before the counter is touched, because the page may have closed during the sync.
        if (alive.expired()) co_return;
        --syncs_;
        emit barChanged();
      },
      "reload");
}

void DravonAlbumRegisterController::lock() {
  guardUnsaved([this] {
    if (!s_.popToAuthPin) return;
    spawn(s_.popToAuthPin, "lock");
  });
}

void DravonAlbumRegisterController::askToOpenShift() {
  core_.askToOpenShift();
}

// "display" and "back" also bring the menu side back to the catalogue; "custom" and "note" leave
// it where it is, so a product being configured stays open.
void DravonAlbumRegisterController::more(const QString& action) {
  if (action == QLatin1String("display")) {
    s_.parts->openRegisterDisplay();
    view_->setModificationYorvItemProduct(ModificationProduct::off);
  } else if (action == QLatin1String("custom")) {
    s_.parts->openCustomItem();
  } else if (action == QLatin1String("note")) {
    noteAction();
  } else if (action == QLatin1String("back")) {
    if (s_.popToTables) spawn(s_.popToTables, "back");
    view_->setModificationYorvItemProduct(ModificationProduct::off);
  }
}

// --- the totals column ---

void DravonAlbumRegisterController::option(const QString& action) {
  const OrderLoaded* state = loaded();
  if (!state) return;
  if (action == QLatin1String("note")) {
    noteAction();
  } else if (action == QLatin1String("type")) {
    std::weak_ptr<bool> alive = alive_;
    spawn(
        [this, alive]() -> QCoro::Task<> {
          // The operands run from left to right, so the page is tested for being alive after the
          // right has been answered, not before.
          if (!co_await allowed(ApplicationRights::posOrderChangeType) || alive.expired()) co_return;
          // Clearing the kind shows the type panel again when the option is on; the order keeps
          // its stored kind until a new one is chosen and saved.
          chosen_.reset();
          if (const OrderLoaded* shown = loaded()) showLoaded(*shown);
          emit frameChanged();
        },
        "editOrderType");
  } else if (action == QLatin1String("discount")) {
    spawn([this]() { return orderDiscount(false); }, "discount");
  } else if (action == QLatin1String("client")) {
    // The order's client changes behind the same right as in the other layouts.
    std::weak_ptr<bool> alive = alive_;
    spawn(
        [this, alive]() -> QCoro::Task<> {
          if (!co_await allowed(ApplicationRights::posOrderChangeClient) || alive.expired()) co_return;
          // The order is fetched again after the wait, so the client list opens on the client the
          // order has now, and not at all if no order is loaded any more.
          if (const OrderLoaded* shown = loaded()) s_.parts->openClients(shown->dOrder.clientid);
        },
        "changeClient");
  }
}

void DravonAlbumRegisterController::noteAction() {
  const OrderLoaded* state = loaded();
  if (!state) return;
  // Captures a copy of the setter instead of the page, so the callback still works if the note
  // dialog outlasts this object.
  s_.parts->openNote(state->dOrder.note, [setNote = s_.setOrderNote](QString note) {
    if (setNote) setNote(std::move(note));
  });
}

void DravonAlbumRegisterController::addGuest() {
  toOrder(OrderEventTabAdded{});
  view_->setModificationYorvItemProduct(ModificationProduct::off);
  std::weak_ptr<bool> alive = alive_;
  spawn(
      [this, alive]() -> QCoro::Task<> {
        // After the new guest's rows are laid out.
        if (s_.clock) co_await s_.clock->sleep(100);
        if (alive.expired()) co_return;
        const QDateTime now = s_.clock ? s_.clock->now() : QDateTime::currentDateTime();
        // Forced, and without a seat or item name. No step back means the list need not move, and
        // then neither scroll_ nor the signal is touched.
        if (auto step = tracking_.toEndDining(now, true, std::nullopt, std::nullopt, list_)) {
          scroll_ = *step;
          emit scrollChanged();
        }
      },
      "addGuest");
}

void DravonAlbumRegisterController::lineAdded(int seat, const QString& itemName, bool force) {
  const QDateTime now = s_.clock ? s_.clock->now() : QDateTime::currentDateTime();
  // The same scroll rule as for a new guest, but with the seat and item known and with force left
  // to the caller.
  if (auto step = tracking_.toEndDining(now, force, seat, itemName, list_)) {
    scroll_ = *step;
    emit scrollChanged();
  }
}

void DravonAlbumRegisterController::setListGeometry(double offset, double extent, double visible) {
  // The last geometry the page reported; the scroll steps are worked out from it, so it has to be
  // kept current as the list moves or grows.
  list_ = DravonAlbumRules::ListGeometry{offset, extent, visible};
}

void DravonAlbumRegisterController::tapGuest(int seat) {
  const OrderLoaded* state = loaded();
  if (!state) return;
  const auto lines = state->tabOrders.find(seat);
  // A seat without an entry counts as 0 lines, so an empty guest can still be selected and
  // scrolled to.
  const int count = lines == state->tabOrders.end() ? 0 : static_cast<int>(lines->second.size());
  toOrder(OrderEventTabUpdated{seat});
  view_->setModificationYorvItemProduct(ModificationProduct::off);
  if (auto step = tracking_.forGuestSelection(seat, count, list_)) {
    scroll_ = *step;
    emit scrollChanged();
  }
}

void DravonAlbumRegisterController::guestOptions(int seat) {
  const OrderLoaded* state = loaded();
  if (!state) return;
  const auto lines = state->tabOrders.find(seat);
  const int count = lines == state->tabOrders.end() ? 0 : static_cast<int>(lines->second.size());
  // The seat is made current before its options open, so that they apply to the guest that was
  // tapped.
  toOrder(OrderEventTabUpdated{seat});
  s_.parts->openSeatOptions(seat, count);
}

void DravonAlbumRegisterController::tapLine(int row) {
  if (row < 0 || row >= rows_.rowCount()) return;
  const DravonAlbumListRow& r = rows_.records().at(static_cast<size_t>(row));
  // The list also holds rows that are not lines, so a row's number is not a line's position; the
  // row's own seat and position go to openLine.
  if (r.kind != static_cast<int>(DravonAlbumRules::ListRow::Kind::line)) return;
  openLine(r.seat, r.position);
}

void DravonAlbumRegisterController::tapLineRow(int row) {
  if (row < 0 || row >= lineRows_.rowCount()) return;
  const VantorOrderPanelRow& r = lineRows_.records().at(static_cast<size_t>(row));
  if (r.kind != VantorOrderPanelRow::line) return;
  openLine(r.tab, r.position);
}

void DravonAlbumRegisterController::openLine(int seatIndex, int position) {
  const OrderLoaded* state = loaded();
  if (!state || position < 0) return;
  const auto seat = state->tabOrders.find(seatIndex);
  // Looked up again in the current state, since the tapped row may be older than it: with 3 lines,
  // positions 0 to 2 are accepted and 3 is ignored.
  if (seat == state->tabOrders.end() || position >= static_cast<int>(seat->second.size())) return;
  const TOrder line = seat->second.at(static_cast<size_t>(position));
  selectedSeat_ = seatIndex;
  selectedPosition_ = position;
  // The opening of a line is told to three sides: the catalogue gets the position, the engine the
  // seat, and view_ the line with its price and totals. Leave one out and they disagree about
  // which line is open.
  if (s_.items) s_.items->add(OrderItemsTabUpdated{position});
  toOrder(OrderEventTabUpdated{seatIndex});
  const std::vector<SItem> catalogue = s_.items ? s_.items->state().items : std::vector<SItem>{};
  view_->setProductItemValues({}, line, catalogue, QString::number(state->dOrder.subtotal, 'f', 2), line.name,
                              line.price, line.quantity, state->dOrder.totalsum);
}

QObject* DravonAlbumRegisterController::portrait() {
  // Built on the first call and then reused, so its pages and its open search survive as long as
  // this page does.
  if (!uprightFrame_) uprightFrame_ = std::make_unique<DravonPortraitController>(*this, s_.formatPrice);
  return uprightFrame_.get();
}

QString DravonAlbumRegisterController::categoryName() const {
  return s_.items && s_.items->state().selectedMenu ? s_.items->state().selectedMenu->name : QString();
}

RegisterDisplayType DravonAlbumRegisterController::displayType() const {
  // Falls back to the same type as panel() and leading(); keep the three alike, or the frames
  // disagree when no display scope is given.
  return s_.display ? s_.display->type() : RegisterDisplayType::categoryAndItem;
}

// Moves the page's cubit and the session's together, whereas leading() and addGuest() move the
// page's alone.
void DravonAlbumRegisterController::setMode(ModificationProduct mode) {
  view_->setModificationYorvItemProduct(mode);
  s_.sessionView->setModificationYorvItemProduct(mode);
}

void DravonAlbumRegisterController::openDrawer() {
  if (s_.drawer) s_.drawer->open();
}

void DravonAlbumRegisterController::leaveShiftPage() {
  // Acts only while no order is loaded; with one loaded, the page stays where it is.
  if (!loaded() && s_.popToTables) spawn(s_.popToTables, "leaveShiftPage");
}

void DravonAlbumRegisterController::closeLineDetail() {
  // Tested first, so that a late call does not close a group or product the user has opened since.
  if (view_->state().mode == ModificationProduct::detailProduct)
    view_->setModificationYorvItemProduct(ModificationProduct::off);
}

void DravonAlbumRegisterController::refireLine(const TOrder& line) {
  // A line without isDisabled is left alone, so callers need not check it themselves.
  if (line.isDisabled) toOrder(OrderEventTapOnFire{line.id, -1});
}

// --- helpers ---

QCoro::Task<bool> DravonAlbumRegisterController::allowed(const ApplicationRightModel& right) {
  // Without a way to ask for the right the answer is no, so the actions behind it stay closed. The
  // dialog gets a pointer to right, which must therefore live until the answer comes.
  if (!s_.accessPin) co_return false;
  co_return co_await s_.accessPin->showAccessToFeatureDialog({&right});
}

void DravonAlbumRegisterController::toOrder(OrderEvent event) {
  s_.order->add(std::move(event));
}

// The usual way for the page to start a task; `what` is handed on beside the page's name to tell
// the tasks apart, so give each new one its own.
void DravonAlbumRegisterController::spawn(std::function<QCoro::Task<>()> work, const char* what) {
  spawnGuarded(std::move(work), lcDisplayOrder(), QStringLiteral("DravonAlbumRegister"),
               QString::fromLatin1(what));
}
