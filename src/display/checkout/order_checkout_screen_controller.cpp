/*
 * Joins the checkout engine to whichever edition's page is shown. The constructor fills the seat
 * strip and asks for the order, the setters hand in the page controllers, and the engine's later
 * states reach the strip through refresh. The destructor takes the pages down before it tells the
 * engine to dispose.
 */
#include "display/checkout/order_checkout_screen_controller.h"

#include "display/checkout/checkout_page_controller.h"
#include "display/checkout/dravon/dravon_pay_controller.h"
#include "display/checkout/quenda/quenda_checkout_controller.h"
#include "display/checkout/vantor/vantor_checkout_controller.h"
#include "display/checkout/velmar/velmar_checkout_controller.h"

// The base class reads `*engine` before the member initialiser moves the pointer away, since bases
// are initialised first.
OrderCheckoutScreenController::OrderCheckoutScreenController(std::shared_ptr<CheckoutEngine> engine, Page page,
                                                             Hooks hooks, QObject* parent)
    : BlocController(*engine, parent),
      engine_(std::move(engine)),
      page_(std::move(page)),
      hooks_(std::move(hooks)),
      seatChecks_([this](int index) { engine_->add(UpdateCurrentCheckEvent{index}); }) {
  // Shows what the engine holds already, without waiting for its next state.
  refresh();
  // The page's first load, unless the engine holds this order already.
  const std::optional<DOrder>& held = engine_->state().dOrder;
  // A page for order 15 loads when the engine holds nothing or order 12, and keeps what is there
  // when it holds 15. An empty id loads nothing.
  if (!page_.orderId.isEmpty() && (!held || held->id != page_.orderId)) {
    engine_->add(LoadEvent{page_.orderId, true, false, false});
  }
}

OrderCheckoutScreenController::~OrderCheckoutScreenController() {
  // The page controllers go first, so none of them is left when the engine handles the dispose.
  velmar_.reset();
  quenda_.reset();
  dravon_.reset();
  vantor_.reset();
  actions_.reset();
  engine_->add(DisposeEvent{});
}

// The QML property is constant and sends no change signal, so a controller set after QML has read
// it would go unnoticed. The same holds for the four edition screens below.
void OrderCheckoutScreenController::setPage(std::unique_ptr<CheckoutPageController> page) { actions_ = std::move(page); }

void OrderCheckoutScreenController::setVelmar(std::unique_ptr<VelmarCheckoutController> screen) {
  velmar_ = std::move(screen);
}

void OrderCheckoutScreenController::setQuenda(std::unique_ptr<QuendaCheckoutController> screen) {
  quenda_ = std::move(screen);
}

void OrderCheckoutScreenController::setDravon(std::unique_ptr<DravonPayController> screen) {
  dravon_ = std::move(screen);
}

void OrderCheckoutScreenController::setVantor(std::unique_ptr<VantorCheckoutController> screen) {
  vantor_ = std::move(screen);
}

QString OrderCheckoutScreenController::edition() const {
  return QString::fromLatin1((hooks_.edition ? hooks_.edition() : mainEdition()).name);
}

// The edition is looked up on each call, so editionChanged has only to emit the signal. Without a
// lookup hook the main edition counts.
OrderCheckoutScreenController::Layout OrderCheckoutScreenController::layout() const {
  switch ((hooks_.edition ? hooks_.edition() : mainEdition()).checkout.page) {
    case EditionCheckout::velmar:
      return Layout::Velmar;
    case EditionCheckout::quenda:
      return Layout::Quenda;
    case EditionCheckout::dravon:
      return Layout::Dravon;
    case EditionCheckout::vantor:
      return Layout::Vantor;
    case EditionCheckout::plain:
      break;
  }
  return Layout::Plain;
}

void OrderCheckoutScreenController::refresh() { seatChecks_.show(engine_->state()); }

void OrderCheckoutScreenController::back() {
  // The flag is never cleared: a second back while the page is closing would otherwise pop the
  // screen below too.
  if (leaving_) return;
  leaving_ = true;
  // The order screen below must show the order as stored now.
  if (hooks_.reloadOrder) hooks_.reloadOrder(page_.orderId);
  if (hooks_.pop) hooks_.pop();
}
