/*
 * Turns checkout engine states into the figures, lists and key pad that the page draws, and turns
 * taps back into engine events, terminal payments or navigation. Each engine change goes through
 * refresh(), which handles one-time effects first, then copies the state into shown_ and
 * recomputes everything derived from it. Tap handlers work from that copy and the two entered
 * texts, so the amounts they use match what was last drawn. Actions that wait for an access check
 * or a save run as coroutines, and after a wait they test a weak pointer to alive_ before touching
 * the controller. Dialogs are tracked weakly in raised_, so the destructor can close those still
 * open.
 */
#include "display/checkout/vantor/vantor_checkout_controller.h"

#include <cmath>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/layout/velmar_ui_constants.h"
#include "core/money/price_format.h"
#include "display/checkout/checkout_logging.h"
#include "display/checkout/order_checkout_interface.h"
#include "display/checkout/vantor/vantor_checkout_dialog.h"
#include "display/tax_exempt_flow.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/checkout/checkout_shown.h"
#include "domain/navigation/checkout_routes.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/order_routes.h"
#include "domain/payment/payment_requests.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"

namespace {

// How long a refused tap or a failed save is shown.
constexpr qint64 kVantorMessageMs = 3000;

using VantorKind = VantorKeyRow::Kind;

VantorKeyRow vantorKey(const QString& label, VantorKind kind) {
  VantorKeyRow row;
  row.label = label;
  row.kind = kind;
  return row;
}

// The paid sum as the tendered field shows it after full payment: its
// shortest form, always with a point (25.5, 25.0).
QString vantorShortest(double value) {
  // Fifteen significant digits hide binary noise: 0.1 + 0.2 reads 0.3. A whole 25 comes out as
  // "25" and gains ".0", while a sum long enough for exponent form is left as it is.
  QString text = QString::number(value, 'g', 15);
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
  return text;
}

}  // namespace

// The base class needs the engine before it is moved into engine_, which holds because bases are
// initialised first. message_ and effects_ read the member services_, not the emptied parameter,
// so services_ must stay declared above both of them in the class.
VantorCheckoutController::VantorCheckoutController(
    std::shared_ptr<Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>> engine, QString orderId,
    Services services, QObject* parent)
    : BlocController(*engine, parent),
      engine_(std::move(engine)),
      orderId_(std::move(orderId)),
      services_(std::move(services)),
      message_(
          services_.clock, kVantorMessageMs, [this] { emit messageChanged(); },
          QStringLiteral("VantorCheckout")),
      effects_({services_.navigator, [] {}, [this](const NewOrderCheckoutState&) { return leaveClosed(); },
                [this](const NewOrderCheckoutState& state) { showFailure(state); }}) {
  // The pad has its keys even while the order is still loading; a state that is already loaded
  // builds them again through startPad().
  rebuildKeys();
  // The progress page of a load started before the page opened; an effect
  // the engine showed before is not shown again.
  effects_.open(engine_->state());
  // Runs while opened_ is still false, so the current state is drawn without its listener being
  // taken as a new effect. Setting the flag earlier would replay an old effect.
  refresh();
  opened_ = true;
}

VantorCheckoutController::~VantorCheckoutController() {
  *alive_ = false;
  // A dialog left over the window would act on a page that is gone.
  for (const std::weak_ptr<KitOverlayDialog>& weak : raised_) {
    // A dialog that is already destroyed gives a null lock and is skipped.
    if (std::shared_ptr<KitOverlayDialog> dialog = weak.lock()) {
      // Disconnected before closing: the closed handler set up in runTaxExempt() would otherwise
      // emit a signal from a controller that is being destroyed.
      QObject::disconnect(dialog.get(), nullptr, this, nullptr);
      dialog->close();
    }
  }
}

// The dialog is recorded only once the host has accepted it, so a null result leaves raised_
// unchanged.
std::shared_ptr<KitOverlayDialog> VantorCheckoutController::raise(const QString& file) {
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  if (!host) return nullptr;
  auto dialog = std::make_shared<VantorCheckoutDialog>(file, this);
  if (!host->raise(dialog)) return nullptr;
  // Dialogs that were closed since the last call are dropped here, which keeps the list from
  // growing with every opening of the menu.
  std::erase_if(raised_, [](const std::weak_ptr<KitOverlayDialog>& weak) {
    const auto open = weak.lock();
    return !open || !open->isOpen();
  });
  raised_.push_back(dialog);
  return dialog;
}

void VantorCheckoutController::openOptions() {
  raise(QStringLiteral("VantorCheckoutMenu.qml"));
}

void VantorCheckoutController::openReview() {
  raise(QStringLiteral("VantorCheckReviewDialog.qml"));
}

int VantorCheckoutController::digits() const {
  return services_.digits ? services_.digits() : 2;
}

// Without a formatter the amount is written plainly with the edition's digits: 12.5 becomes
// "12.50" at two digits.
QString VantorCheckoutController::money(double amount) const {
  return services_.formatPrice ? services_.formatPrice(amount) : QString::number(amount, 'f', digits());
}

// Filled only on the failure page. A failure over a loaded check leaves the status at Loaded and
// is shown through message_ instead.
QString VantorCheckoutController::errorText() const {
  return status_ == Status::Failed ? effects_.failure() : QString();
}

QString VantorCheckoutController::balanceDue() const {
  return money(figures_.balanceDue);
}

// Adds the tip as it is being typed to the sum already paid, so it changes with each key before
// the tip is saved.
QString VantorCheckoutController::total() const {
  return money(figures_.paid + VantorCheckoutRules::tenderedValue(tip_));
}

// While this is true, key(), card() and payType() ignore taps. Without an order it is false, and
// those methods are then stopped by their own status or order checks.
bool VantorCheckoutController::veiled() const {
  return shown_.aOrderReference && VantorCheckoutRules::veiled(*shown_.aOrderReference, shown_.slipId);
}

QString VantorCheckoutController::checkNumber() const {
  return shown_.aOrderReference ? shown_.aOrderReference->dOrder.idout.value_or(QString()) : QString();
}

int VantorCheckoutController::guests() const {
  return shown_.aOrderReference ? static_cast<int>(shown_.aOrderReference->dOrder.guestcount) : 0;
}

QString VantorCheckoutController::discount() const {
  // Written as the order page and the order list write a discount.
  return section_.discount != 0 ? QStringLiteral("- ") + money(section_.discount) : QString();
}

QString VantorCheckoutController::cashDiscount() const {
  return section_.cashDiscount != 0 ? QStringLiteral("- ") + money(section_.cashDiscount) : QString();
}

// Order matters throughout: effects are taken first because loading() and failed() decide the
// status, and the figures come before the pad and the lists that read them.
void VantorCheckoutController::refresh() {
  const NewOrderCheckoutState& live = engine_->state();
  if (opened_) effects_.take(live.listener.value_or(NewOrderCheckoutListener::none), live);
  Status next = Status::Loading;
  // A present order wins over a failure, so an error after loading keeps the check on the page.
  // With neither an order nor a failure the status stays Loading.
  if (!effects_.loading() && live.aOrderReference) {
    next = Status::Loaded;
  } else if (!effects_.loading() && effects_.failed()) {
    next = Status::Failed;
  }
  // Must be worked out before status_ is overwritten below; afterwards the change to Loaded could
  // no longer be seen.
  const bool restarted = status_ != Status::Loaded && next == Status::Loaded;
  // During loading the previous copy is kept, so getters go on answering from the last settled
  // state.
  if (next == Status::Loaded || next == Status::Failed) shown_ = live;
  if (next != status_) {
    status_ = next;
    emit statusChanged();
  } else if (next == Status::Failed) {
    emit statusChanged();
  }
  // On failure the figures, lists and entered texts keep their earlier values.
  if (next != Status::Loaded) return;
  figures_ = VantorCheckoutRules::figuresOf(shown_, digits());
  section_ = VantorCheckoutRules::sectionOf(shown_, digits());
  // The order's payments, not the active check's: a check paid in full
  // hands the page to the next one, which has been paid nothing either.
  const PaidShown paidNow{shown_.paidSum.value_or(0), shown_.splitChecks.empty() ? -1 : shown_.activeSplitCheck};
  // The first loaded state has nothing to compare with and never counts as a payment.
  const bool paidSince = paidShown_ && *paidShown_ != paidNow;
  paidShown_ = paidNow;
  if (restarted || paidSince) startPad();
  // Follows startPad(), which writes the paid sum into the field after full payment; that text
  // must survive, so only a part payment empties the field.
  if (paidSince && !figures_.fullyPaid) tendered_.clear();
  rebuildSplits();
  rebuildLists();
  // Called on each loaded refresh, but the two quick-cash flags let only one request through per
  // pad. It has to follow startPad(), which resets those flags.
  askQuickCash();
  emit amountsChanged();
  emit sectionChanged();
}

void VantorCheckoutController::showFailure(const NewOrderCheckoutState& state) {
  // The close was refused or something else failed; either way "Close Check" can be tapped again.
  closing_ = false;
  // A later failure keeps the loaded check and says what went wrong; a
  // first load that failed has no check to keep and shows the failure page.
  if (state.aOrderReference && !effects_.failure().isEmpty()) message_.show(effects_.failure());
}

bool VantorCheckoutController::leaveClosed() {
  closing_ = false;
  // Outside an order list the closed check stays on the page until "Done".
  if (!services_.insideOrderList || !services_.insideOrderList()) return true;
  // Left after this state is drawn: the page goes with the route.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (services_.reloadOrderList) services_.reloadOrderList();
        if (services_.navigator) services_.navigator->pop();
      },
      Qt::QueuedConnection);
  return true;
}

// Does not touch the tip text, and replaces the tendered text only when the order is fully paid.
// The caller emits amountsChanged afterwards.
void VantorCheckoutController::startPad() {
  // Makes any quick-cash request still in flight stale, since askQuickCash() compares the number
  // it started with.
  ++padGeneration_;
  firstTendered_ = true;
  firstTip_ = true;
  splitShown_ = false;
  quickCashPending_ = true;
  quickCashAsked_ = false;
  quickCash_.clear();
  // With field 0 neither field is marked active, yet write() and key() treat anything other than 1
  // as the tip, so keys then edit the tip.
  activeField_ = figures_.fullyPaid ? 0 : 1;
  if (figures_.fullyPaid) tendered_ = vantorShortest(figures_.paid);
  rebuildKeys();
}

// Builds the keys row by row. The wide pad has four keys a row, 16 in all; the mobile pad adds a
// side key to each row, which makes 20. key() looks up its index in this same list, so positions
// may change freely as long as each row carries the right kind.
void VantorCheckoutController::rebuildKeys() {
  std::vector<VantorKeyRow> keys;
  const auto quick = [this](int i) {
    // Fewer than three suggestions, or none yet, leave an empty label. The key keeps its place in
    // the grid but is marked blank, and key() ignores it.
    VantorKeyRow row = vantorKey(i < quickCash_.size() ? quickCash_.at(i) : QString(), VantorKind::QuickCash);
    row.blank = VantorCheckoutRules::quickCashEntry(row.label).isEmpty();
    return row;
  };
  const QStringList digitRows[] = {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}};
  const AppLocalizations& l10n = AppLocalizations::instance();
  const VantorKeyRow side[] = {vantorKey(l10n.text(u"vantorCheckoutCard"), VantorKind::Card),
                               vantorKey(l10n.text(u"vantorCheckoutCash"), VantorKind::Cash),
                               vantorKey(l10n.text(u"vantorCheckoutWallet"), VantorKind::Wallet),
                               vantorKey(l10n.text(u"vantorCheckoutSplit"), VantorKind::Split)};
  for (int r = 0; r < 3; ++r) {
    for (const QString& digit : digitRows[r]) keys.push_back(vantorKey(digit, VantorKind::Digit));
    keys.push_back(quick(r));
    if (mobile_) keys.push_back(side[r]);
  }
  keys.push_back(vantorKey(QStringLiteral("C"), VantorKind::Clear));
  keys.push_back(vantorKey(QStringLiteral("0"), VantorKind::Digit));
  keys.push_back(vantorKey(QStringLiteral("00"), VantorKind::Digit));
  keys.push_back(vantorKey(QStringLiteral("⌫"), VantorKind::Back));
  if (mobile_) keys.push_back(side[3]);
  keys_.updateRecords(std::move(keys));
}

void VantorCheckoutController::rebuildSplits() {
  // The tiles share the balance the pad shows, and show exactly what their
  // tap enters.
  std::vector<VantorSplitRow> rows;
  // Tile 0 stands for two parts and tile 7 for nine. splitTile() reads the number of parts from
  // the row rather than working it out from the index.
  for (int parts = 2; parts <= 9; ++parts) {
    VantorSplitRow row;
    row.parts = parts;
    row.amount = money(VantorCheckoutRules::splitShare(figures_.balanceDue, parts, digits()));
    rows.push_back(row);
  }
  splits_.updateRecords(std::move(rows));
}

// Refills the payment types, order lines, review and charges from shown_ and section_, so both
// must be up to date before the call.
void VantorCheckoutController::rebuildLists() {
  std::vector<VantorPaymentTypeRow> types;
  for (const VantorCheckoutRules::PaymentTypeButton& button :
       VantorCheckoutRules::paymentTypeButtons(shown_)) {
    types.push_back(VantorPaymentTypeRow{button.name, button.wide});
  }
  paymentTypes_.updateRecords(std::move(types));

  std::vector<VantorLineRow> lines;
  const auto add = [&](const TOrder& line, bool groupEnd) {
    VantorLineRow row;
    row.name = line.name;
    row.quantity = PriceFormat::formatQuantityInt(line.quantity);
    row.amount = money(line.sum);
    row.sent = line.printed != 0;
    // The end mark belongs on the last row drawn for the group. If the last line has two
    // modifiers, the line itself is unmarked and its second modifier carries the mark.
    row.groupEnd = groupEnd && line.modifiers.empty();
    // Copied, not moved, because the modifier rows below still read row.sent.
    lines.push_back(row);
    for (size_t i = 0; i < line.modifiers.size(); ++i) {
      const TOrder& modifier = line.modifiers[i];
      VantorLineRow sub;
      sub.name = modifier.name;
      sub.quantity = PriceFormat::formatQuantityInt(modifier.quantity);
      sub.amount = money(modifier.sum);
      sub.modifier = true;
      // A modifier takes the sent mark of its parent line; its own printed value is not looked at.
      sub.sent = row.sent;
      sub.groupEnd = groupEnd && i + 1 == line.modifiers.size();
      lines.push_back(std::move(sub));
    }
  };
  // A split order shows the active check's lines only, a shared line at
  // the check's part of it.
  const std::vector<TOrder> checkLines =
      shown_.splitChecks.empty() ? shown_.tOrdersToShow : CheckoutShown::checkLines(shown_);
  // The lines sent together first, a group at a time, then the rest.
  for (const auto& group : VantorCheckoutRules::groupByPrintTime(checkLines)) {
    for (size_t i = 0; i < group.second.size(); ++i) add(group.second[i], i + 1 == group.second.size());
  }
  for (const TOrder& line : checkLines) {
    // Unsent lines form no group, so none of them gets an end mark.
    if (line.printed == 0) add(line, false);
  }
  lines_.updateRecords(std::move(lines));

  std::vector<VantorReviewRow> review;
  for (const VantorCheckoutRules::ReviewLine& line : VantorCheckoutRules::reviewLines(checkLines)) {
    review.push_back(VantorReviewRow{line.quantity, line.name, money(line.amount), line.modifiers});
  }
  review_.updateRecords(std::move(review));

  std::vector<VantorChargeRow> charges;
  for (const VantorCheckoutRules::Charge& charge : section_.charges) {
    charges.push_back(VantorChargeRow{charge.label, money(charge.amount)});
  }
  charges_.updateRecords(std::move(charges));
}

QString VantorCheckoutController::reviewTotal() const {
  return money(figures_.balanceDue);
}

QString VantorCheckoutController::waiter() const {
  if (!shown_.aOrderReference) return QString();
  return VantorCheckoutRules::waiterName(shown_.aOrderReference->dOrder, shown_.employees,
                                         services_.signedInName ? services_.signedInName() : QString());
}

void VantorCheckoutController::askQuickCash() {
  // The pending flag falls when an answer arrives, the asked flag rises when a request starts.
  // Both are needed, as refreshes can come in between and would each start another request.
  if (!quickCashPending_ || quickCashAsked_ || !services_.quickCash || !shown_.aOrderReference) return;
  quickCashAsked_ = true;
  // The suggestions start from a different sum in each layout, which is why setWindowSize() asks
  // again after a switch.
  const double base = mobile_ ? figures_.cashTotal : figures_.balanceDue;
  // Kept by value to be compared after the wait, when the pad may have been started over by a
  // payment or a layout change.
  const int generation = padGeneration_;
  std::weak_ptr<bool> alive = alive_;
  auto ask = services_.quickCash;
  spawnGuarded(
      [this, alive, generation, ask, base]() -> QCoro::Task<> {
        const std::vector<double> amounts = co_await ask(base);
        // The pad that asked has gone: its answer is dropped.
        if (alive.expired() || generation != padGeneration_) co_return;
        quickCash_ = VantorCheckoutRules::quickCashLabels(amounts, digits());
        quickCashPending_ = false;
        rebuildKeys();
      },
      lcDisplayCheckout(), QStringLiteral("VantorCheckout"), QStringLiteral("quickCash"));
}

void VantorCheckoutController::setWindowSize(double width, double height) {
  const bool mobile = VelmarUIConstants::useMobileLayout(QSizeF(width, height));
  // Resizing within one layout stops here; otherwise each step of a window drag would reset the
  // pad and ask for quick cash again.
  if (mobile == mobile_) return;
  mobile_ = mobile;
  emit layoutChanged();
  // The other layout's pad is built anew; the entered texts stay.
  if (status_ == Status::Loaded) {
    startPad();
    askQuickCash();
    emit amountsChanged();
  } else {
    // Before an order is loaded there are no figures to start a pad from, so only the set of keys
    // is changed.
    rebuildKeys();
  }
}

// Replaces the whole text of the active field; field 0 and field 2 both lead to the tip.
void VantorCheckoutController::write(const QString& text) {
  if (activeField_ == 1) {
    tendered_ = text;
  } else {
    tip_ = text;
  }
  emit amountsChanged();
}

void VantorCheckoutController::key(int index) {
  if (status_ != Status::Loaded || veiled()) return;
  if (index < 0 || index >= static_cast<int>(keys_.records().size())) return;
  // Taken as a copy, because the handlers below emit signals and may lead to the key list being
  // rebuilt while the row is still in use.
  const VantorKeyRow row = keys_.records()[static_cast<size_t>(index)];
  const QString& text = activeField_ == 1 ? tendered_ : tip_;
  // Text and first-key flag are chosen by the same test, so typing in the tip does not use up the
  // tendered field's first key.
  bool& first = activeField_ == 1 ? firstTendered_ : firstTip_;
  switch (row.kind) {
    case VantorKind::Digit:
    case VantorKind::Clear:
    case VantorKind::Back:
      write(VantorCheckoutRules::enterKey(text, row.label, digits(), first));
      return;
    case VantorKind::QuickCash:
      // The suggestion replaces what was typed, without going through enterKey(). It lands in the
      // tip when that is the field being edited.
      if (!row.blank) write(VantorCheckoutRules::quickCashEntry(row.label));
      return;
    case VantorKind::Card:
      phoneCard();
      return;
    case VantorKind::Cash:
      phoneCash();
      return;
    case VantorKind::Split:
      // This key only opens the tiles. They are hidden again by toggleSplit(), by choosing a tile
      // or by a new pad.
      splitShown_ = true;
      emit amountsChanged();
      return;
    case VantorKind::Wallet:
      return;
  }
}

void VantorCheckoutController::tapTendered() {
  // After full payment the field shows the paid sum and can no longer be made active.
  if (figures_.fullyPaid || activeField_ == 1) return;
  activeField_ = 1;
  emit amountsChanged();
}

void VantorCheckoutController::tapTip() {
  // The tip can be chosen only once the order is fully paid and tips are in use.
  if (!tipShown() || activeField_ == 2) return;
  activeField_ = 2;
  emit amountsChanged();
}

void VantorCheckoutController::toggleSplit() {
  splitShown_ = !splitShown_;
  emit amountsChanged();
}

void VantorCheckoutController::splitTile(int index) {
  if (index < 0 || index >= static_cast<int>(splits_.records().size())) return;
  const int parts = splits_.records()[static_cast<size_t>(index)].parts;
  // Worked out again from the balance instead of reading the tile's text, which is formatted for
  // display. A balance of 30 shared by three enters "10.00" at two digits.
  const double share = VantorCheckoutRules::splitShare(figures_.balanceDue, parts, digits());
  // Goes to the tendered field whichever field is active, since a share is always an amount to
  // pay.
  tendered_ = QString::number(share, 'f', digits());
  splitShown_ = false;
  emit amountsChanged();
}

void VantorCheckoutController::phoneCard() {
  const double t = VantorCheckoutRules::tenderedValue(tendered_);
  // The phone card key takes no part amounts. With 40 due, an entry of 0 or 40 goes on, while 20
  // only shows the message.
  if (t != 0 && t != shown_.totalDueSum) {
    message_.show(AppLocalizations::instance().text(u"vantorCheckoutCardFullAmount"));
    return;
  }
  if (!services_.terminal || !shown_.aOrderReference) return;
  OrderCheckoutInterface::CardTap tap;
  tap.navigateTo = VantorCheckoutRules::paidTargetOf(shown_.aOrderReference->dOrder.order_type);
  double amount = shown_.totalDueSum;
  if (!shown_.splitChecks.empty() && shown_.activeSplitCheck < shown_.splitChecks.size()) {
    tap.splitCheck = shown_.splitChecks.at(shown_.activeSplitCheck);
    // For a split order the charge is what remains on the active check, not the due sum of the
    // whole order.
    amount = tap.splitCheck->remaining;
  }
  const double rest = shown_.totalCashDisplaySum.value_or(shown_.totalDueSum);
  OrderCheckoutInterface::Context context;
  context.terminal = services_.terminal;
  context.navigator = services_.navigator;
  context.formatPrice = services_.formatPrice;
  OrderCheckoutInterface::ofEngine(engine_, shown_, std::move(context))
      .onCardTap(*shown_.aOrderReference, amount, rest, tap);
}

void VantorCheckoutController::phoneCash() {
  openPartial(
      VantorCheckoutRules::cashStep(VantorCheckoutRules::tenderedValue(tendered_), figures_.balanceDue));
}

// Nothing is charged here: the sums, the order as JSON and the active check, if any, are handed to
// the next page. Both the phone cash key and the cash button in the options column end up here.
void VantorCheckoutController::openPartial(const VantorCheckoutRules::CashStep& step) {
  if (!services_.navigator || !shown_.aOrderReference) return;
  VantorOrderCheckoutPartialRouteArgs args;
  args.total = step.total;
  args.tendered = step.tendered;
  args.remaining = step.remaining;
  args.aorder = CheckoutOrderJson::write(*shown_.aOrderReference);
  if (!shown_.splitChecks.empty() && shown_.activeSplitCheck >= 0 &&
      shown_.activeSplitCheck < shown_.splitChecks.size()) {
    args.splitCheck = VantorCheckoutRules::checkForm(shown_.splitChecks.at(shown_.activeSplitCheck));
  }
  services_.navigator->push(std::move(args));
}

void VantorCheckoutController::card() {
  if (status_ != Status::Loaded || veiled() || figures_.fullyPaid) return;
  if (!services_.terminal || !shown_.aOrderReference) return;
  // The card takes what is still owed at the card's price (the cash
  // discount is for cash), never more: the entered amount up to it, or all.
  const double due = figures_.totalDue;
  const double t = VantorCheckoutRules::tenderedValue(tendered_);
  // With 40 due, an entry of 15 charges 15, while 50 or 0 charges 40.
  const double amount = t > 0 && t < due ? t : due;
  OrderCheckoutInterface::Context context;
  context.terminal = services_.terminal;
  context.navigator = services_.navigator;
  context.formatPrice = services_.formatPrice;
  OrderCheckoutInterface::CardTap tap;
  tap.navigateTo = VantorCheckoutRules::paidTargetOf(shown_.aOrderReference->dOrder.order_type);
  // A check's payment names its check, as cash and the other types do:
  // unnamed, it would be spread over every check of the order.
  if (!shown_.splitChecks.empty() && shown_.activeSplitCheck >= 0 &&
      shown_.activeSplitCheck < shown_.splitChecks.size()) {
    tap.splitCheck = shown_.splitChecks.at(shown_.activeSplitCheck);
  }
  OrderCheckoutInterface::ofEngine(engine_, shown_, std::move(context))
      .onCardTap(*shown_.aOrderReference, amount, due, tap);
}

void VantorCheckoutController::payType(int index) {
  if (status_ != Status::Loaded || veiled() || figures_.fullyPaid || !shown_.aOrderReference) return;
  // Built from the same shown_ as the list in rebuildLists(), so the tapped index means the same
  // button in both.
  const std::vector<VantorCheckoutRules::PaymentTypeButton> buttons =
      VantorCheckoutRules::paymentTypeButtons(shown_);
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  const VantorCheckoutRules::PaymentTypeButton& button = buttons[static_cast<size_t>(index)];
  const double t = VantorCheckoutRules::tenderedValue(tendered_);
  const double balance = figures_.balanceDue;
  // Only cash is paid at the cash price.
  if (PaymentTypeChoice{shown_.cashId, PaymentTypeChoice::CashBy::name}.isCash(button.id, button.name)) {
    if (t == 0 && button.left) {
      // Left silently in the field, as the next build shows it.
      tendered_ = vantorShortest(balance);
    }
    // t was read before the field was filled in, so an untouched field still passes 0 to
    // cashStep().
    openPartial(VantorCheckoutRules::cashStep(t, balance));
    return;
  }
  // Needed only from here on: cash goes through the navigator and works without a terminal.
  if (!services_.terminal) return;
  std::optional<SplitCheck> split;
  if (!shown_.splitChecks.empty() && shown_.activeSplitCheck < shown_.splitChecks.size()) {
    split = shown_.splitChecks.at(shown_.activeSplitCheck);
  }
  OrderCheckoutInterface::Context context;
  // An entry of 0 pays the full card-price total, not the lower cash balance.
  context.terminal = services_.terminal;
  context.navigator = services_.navigator;
  context.formatPrice = services_.formatPrice;
  OrderCheckoutInterface::ofEngine(engine_, shown_, std::move(context))
      .onOtherPaymentTap(*shown_.aOrderReference, button.id, t == 0 ? figures_.totalDue : t,
                         figures_.totalDue, split,
                         VantorCheckoutRules::paidTargetOf(shown_.aOrderReference->dOrder.order_type));
}

void VantorCheckoutController::update() {
  // The tip can be stored only after full payment, when there is a payment row to attach it to.
  if (status_ != Status::Loaded || !figures_.fullyPaid) return;
  spawnGuarded([this]() { return runUpdate(); }, lcDisplayCheckout(), QStringLiteral("VantorCheckout"),
               QStringLiteral("update"));
}

QCoro::Task<> VantorCheckoutController::runUpdate() {
  std::weak_ptr<bool> alive = alive_;
  // A copy held by the coroutine, so a refresh during the access check cannot change the order
  // being saved.
  const AOrder current = order();
  // The tip is saved with the order's payment, so an order without a first payment row, or whose
  // row has no sum, is left alone.
  if (current.tOrderPriceTypes.empty() || !current.tOrderPriceTypes.front().sum) co_return;
  bool ok = false;
  const double amount = tip_.trimmed().toDouble(&ok);
  if (!ok || std::isnan(amount)) co_return;
  const bool allowed = co_await granted(ApplicationRights::posOrderAdjustTips);
  // alive is tested first, so services_ is not read on a destroyed controller.
  if (alive.expired() || !allowed || !services_.saveTip) co_return;
  const std::optional<QString> failure =
      co_await services_.saveTip(current, amount, current.dOrder.paymentid);
  if (alive.expired()) co_return;
  message_.show(failure ? *failure : AppLocalizations::instance().text(u"vantorCheckoutTipSaved"));
}

void VantorCheckoutController::retry() {
  // Works from the failure page only; after a failed action on a loaded check the status is still
  // Loaded and this does nothing.
  if (status_ != Status::Failed) return;
  engine_->add(LoadEvent{orderId_, true, false, false});
}

void VantorCheckoutController::back() {
  if (services_.back) {
    services_.back();
  } else if (services_.navigator) {
    services_.navigator->pop();
  }
}

// Without an access port each guarded action is refused. The right is passed on by address and
// used across the wait, so callers must hand in one that outlives the dialog.
QCoro::Task<bool> VantorCheckoutController::granted(const ApplicationRightModel& right) {
  if (!services_.accessPin) co_return false;
  co_return co_await services_.accessPin->showAccessToFeatureDialog(RightRefs{&right});
}

void VantorCheckoutController::refund() {
  if (!footerFull()) return;
  spawnGuarded([this]() { return runRefund(); }, lcDisplayCheckout(), QStringLiteral("VantorCheckout"),
               QStringLiteral("refund"));
}

QCoro::Task<> VantorCheckoutController::runRefund() {
  std::weak_ptr<bool> alive = alive_;
  const AOrder current = order();
  const bool allowed = co_await granted(ApplicationRights::posOrderRefundPayment);
  if (alive.expired() || !allowed) co_return;
  // Passing the access dialog is not enough here: the refund right is tested once more, and a
  // refusal is explained to the user rather than dropped silently.
  if (!ApplicationRights::allEdit(RightRefs{&ApplicationRights::posOrderRefundPayment})) {
    message_.show(AppLocalizations::instance().text(u"orderListMessagesAccess"));
    co_return;
  }
  if (current.tOrderPriceTypes.empty() || !services_.navigator) co_return;
  const TOrderPriceType& row = current.tOrderPriceTypes.front();
  // A missing, zero or negative sum leaves nothing to refund. Only the first payment row is
  // considered.
  if (!row.sum || *row.sum <= 0) co_return;
  const QString slip = shown_.slipId.isEmpty() ? QStringLiteral("1") : shown_.slipId;
  OrderRefundRouteArgs args;
  args.sum = *row.sum;
  args.tOrderPriceType = row.toJson();
  // The row counts as a card payment when its type id equals the slip id; with no slip id set, a
  // row of type "1" does.
  args.isCard = row.pricetypeid == slip;
  args.order = CheckoutOrderJson::write(current);
  args.navigateTo = NavigateTo::orderList;
  services_.navigator->push(std::move(args));
}

void VantorCheckoutController::adjust() {
  if (!footerFull()) return;
  spawnGuarded([this]() { return runAdjust(); }, lcDisplayCheckout(), QStringLiteral("VantorCheckout"),
               QStringLiteral("adjust"));
}

QCoro::Task<> VantorCheckoutController::runAdjust() {
  // Only an order list that encloses the checkout can reopen the order.
  if (!services_.insideOrderList || !services_.insideOrderList() || !services_.reopen) co_return;
  std::weak_ptr<bool> alive = alive_;
  const AOrder current = order();
  const bool allowed = co_await granted(ApplicationRights::posOrderReopen);
  if (alive.expired() || !allowed) co_return;
  // The order page opens on the order once it is stored open, never on the
  // closed one.
  const std::optional<QString> failure = co_await services_.reopen(current);
  if (alive.expired()) co_return;
  if (failure) {
    message_.show(*failure);
    co_return;
  }
  if (!services_.navigator) co_return;
  OrderRouteArgs args;
  args.navigateTo = NavigateTo::tables;
  DOrder header = current.dOrder;
  args.dOrder = header.toJson();
  args.dOrderType = header.order_type;
  Json lines = Json::array();
  for (const TOrder& line : current.tOrders) lines.push_back(line.toJsonWithID());
  args.localTOrders = lines;
  // Replaces the checkout instead of covering it, so going back from the order page does not
  // return to a check that is open again.
  co_await services_.navigator->replace(routeTo(std::move(args)));
}

void VantorCheckoutController::closeCheck() {
  if (!footerFull() || closing_) return;
  // The list is reloaded and the checkout left only once the close is
  // stored (the engine's closing effect): a refused close stays here with
  // its text.
  closing_ = true;
  engine_->add(CloseEvent{});
}

void VantorCheckoutController::taxExempt() {
  spawnGuarded([this]() { return runTaxExempt(); }, lcDisplayCheckout(), QStringLiteral("VantorCheckout"),
               QStringLiteral("taxExempt"));
}

QCoro::Task<> VantorCheckoutController::runTaxExempt() {
  std::weak_ptr<bool> alive = alive_;
  // Tested before the access dialog: an order whose payments rule out the exemption gets its
  // message at once.
  if (TaxExemptPolicy::refusedForPayments(shown_.pricetypes)) {
    message_.show(AppLocalizations::instance().text(u"orderOrderScreenActionsVoidAllForTaxExempt"));
    co_return;
  }
  const bool allowed = co_await granted(TaxExemptPolicy::right());
  // The open flag is read after the wait because two taps may both have been waiting for access;
  // the second must not raise another sheet.
  if (alive.expired() || !allowed || taxExemptOpen_) co_return;
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  if (!host) co_return;
  // The sheet asks the name and the ID card number: both go into the reason.
  TaxExemptFlow flow;
  flow.asks = TaxExemptPolicy::Asks::idAndName;
  flow.look = TaxExemptSheet::Look::foot;
  flow.apply = [this, alive](QString reason) {
    // The sheet holds this callback and may outlast the page, hence the check before engine_ is
    // used.
    if (!alive.expired()) engine_->add(TaxExemptEvent{std::move(reason)});
  };
  std::shared_ptr<TaxExemptSheet> sheet = taxExemptSheet(std::move(flow), false);
  if (!host->raise(sheet)) co_return;
  // Recorded so that the destructor closes the sheet with the page.
  raised_.push_back(sheet);
  taxExemptSheet_ = sheet;
  // Closed by its own buttons or dismissed over the window (a "Deny").
  connect(sheet.get(), &KitOverlayDialog::closed, this, [this] {
    // Lets the flag fall, and the signal go out, only once per opened sheet.
    if (!taxExemptOpen_) return;
    taxExemptOpen_ = false;
    emit taxExemptChanged();
  });
  taxExemptOpen_ = true;
  emit taxExemptChanged();
}

// Returns true only if the sheet closed after taking the entries; one that stays open has not
// accepted them. The cast holds because runTaxExempt() is the only place that sets
// taxExemptSheet_.
bool VantorCheckoutController::acceptTaxExempt(const QString& name, const QString& id) {
  const auto sheet = std::static_pointer_cast<TaxExemptSheet>(taxExemptSheet_.lock());
  if (!taxExemptOpen_ || !sheet) return false;
  sheet->accept(name, id);
  return !sheet->isOpen();
}

void VantorCheckoutController::denyTaxExempt() {
  // The open flag is not touched here: closing the sheet fires its closed signal, and the handler
  // from runTaxExempt() resets it.
  if (const std::shared_ptr<KitOverlayDialog> sheet = taxExemptSheet_.lock()) sheet->close();
}
