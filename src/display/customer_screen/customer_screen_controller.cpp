/*
 * Turns the state of the customer display's bloc into what its page shows, and the page's actions
 * into work. refresh() rebuilds the three row models from the state and then emits the signals,
 * while the plain getters read the bloc's state at each call. save() adds an event to the bloc;
 * askToLeave() goes past the bloc and runs the PIN check and the leave callback itself. The bloc
 * is held by shared pointer, yet it is this controller's destructor that closes it.
 */
#include "display/customer_screen/customer_screen_controller.h"

#include <utility>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/customer_screen/customer_screen_bloc.h"
#include "display/customer_screen/customer_screen_logging.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/receipt_options_routes.h"
#include "domain/rights/access_pin_port.h"

namespace {

QString customerScreenText(const char* key, const QVariantMap& args = {}) {
  return AppLocalizations::instance().format(QString::fromLatin1(key), args);
}

}  // namespace

// The base is built from services.bloc before services is moved into the member, so the pointer,
// which must not be null, is still set there. refresh() fills the models from the initial state
// before the first event is added.
CustomerScreenController::CustomerScreenController(Services services, QObject* parent)
    : BlocController(*services.bloc, parent), services_(std::move(services)) {
  refresh();
  services_.bloc->add(CustomerScreenEventCheckInit{});
}

CustomerScreenController::~CustomerScreenController() {
  services_.bloc->close();
}

const CustomerScreenState& CustomerScreenController::state() const {
  return services_.bloc->state();
}

QString CustomerScreenController::money(double amount) const {
  // Without a formatter the amount gets two decimals and no currency mark: 12.5 becomes "12.50".
  return services_.money ? services_.money(amount) : QString::number(amount, 'f', 2);
}

CustomerScreenController::View CustomerScreenController::view() const {
  switch (state().listener) {
    case CustomerScreenListener::loading:
      return View::Loading;
    case CustomerScreenListener::itemsReceived:
      return View::Order;
    case CustomerScreenListener::showWelcomeScreen:
      return View::Welcome;
    case CustomerScreenListener::choosePosToConnect:
      return View::ChoosePos;
  }
  // The switch names its cases without a default; this return covers a value outside them.
  return View::Loading;
}

QString CustomerScreenController::titleFor(const CustomerScreenState& state) {
  if (!state.sAutomatedPoint) return customerScreenText("customerScreenWelcome");
  return customerScreenText("customerScreenWelcomeTo") + QLatin1Char('\n') + state.sAutomatedPoint->name +
         QLatin1Char('!');
}

QString CustomerScreenController::welcomeTitle() const {
  return titleFor(state());
}

QString CustomerScreenController::backgroundImageUrl() const {
  return state().backgroundImageUrl;
}

QString CustomerScreenController::logoUrl() const {
  return state().sAutomatedPoint ? state().sAutomatedPoint->logo_image_url : QString();
}

QString CustomerScreenController::totalCard() const {
  return money(state().totalCard);
}

QString CustomerScreenController::totalCash() const {
  return money(state().totalCash);
}

// Zero amounts are left out, and the subtotal is left out when it equals the card total. With
// subtotal 20, discount 2, tax 1.5, no fee, nothing paid and a card total of 19.5, the lines are
// 20, -2 and 1.5. The discount is stored positive and negated here for show.
std::vector<std::pair<QString, double>> CustomerScreenController::priceLines(const CustomerScreenState& s) {
  std::vector<std::pair<QString, double>> lines;
  if (s.subtotal != s.totalCard) lines.emplace_back(customerScreenText("customerScreenSubtotal"), s.subtotal);
  if (s.discountAmount > 0)
    lines.emplace_back(customerScreenText("customerScreenDiscount"), -s.discountAmount);
  if (s.taxAmount > 0) lines.emplace_back(customerScreenText("customerScreenTaxes"), s.taxAmount);
  if (s.feeAmount > 0) lines.emplace_back(customerScreenText("customerScreenFees"), s.feeAmount);
  if (s.alreadyPaid > 0)
    lines.emplace_back(customerScreenText("customerScreenPaid") + QLatin1Char(':'), s.alreadyPaid);
  return lines;
}

void CustomerScreenController::openReceiptChoice(Navigator& navigator, const AOrder& order,
                                                 const CustomerScreenMessages::ReceiptChoice& choice) {
  // A repeated message from the till would otherwise stack a second receipt step on the first.
  if (navigator.isActive(QLatin1String(ReceiptOptionsRouteArgs::kRoute))) return;
  ReceiptOptionsRouteArgs args;
  args.orderNew = CheckoutOrderJson::write(order);
  args.last = choice.last;
  args.navigateTo = NavigateTo::customerScreen;
  args.isCash = choice.isCash;
  args.label = choice.label;
  navigator.push(args);
}

void CustomerScreenController::save(int row) {
  const auto& rows = workplaces_.records();
  // Row 0 passes this test and sends "-1", which asks the bloc to remove the pairing.
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  services_.bloc->add(
      CustomerScreenEventWpidToConnectSelected{rows[static_cast<std::size_t>(row)].workplaceId});
}

void CustomerScreenController::askToLeave() {
  AccessPinPort* pin = services_.accessPin;
  if (!pin) return;
  // The coroutine waits on the PIN dialog and may resume after this controller is gone, so it
  // captures a copy of the callback and the port's pointer instead of this. The port itself must
  // outlive the dialog.
  const std::function<void()> leave = services_.leave;
  spawnGuarded(
      [pin, leave]() -> QCoro::Task<> {
        AccessPinOptions options;
        options.askPassowrd = true;
        const bool granted =
            co_await pin->showAccessToFeatureDialog({&ApplicationRights::posInterfaceSettings}, options);
        if (granted && leave) leave();
      },
      lcDisplayCustomerScreen(), QStringLiteral("CustomerScreen"), QStringLiteral("exit"));
}

void CustomerScreenController::refresh() {
  const CustomerScreenState& s = state();
  std::vector<CustomerScreenAmountRow> items;
  for (const TOrder& line : s.listOfItems) {
    items.push_back({CustomerScreenMessages::lineLabel(line), money(line.price),
                     CustomerScreenMessages::isModifier(line)});
  }
  items_.updateRecords(std::move(items));
  std::vector<CustomerScreenAmountRow> prices;
  for (const auto& [label, amount] : priceLines(s)) prices.push_back({label, money(amount), false});
  prices_.updateRecords(std::move(prices));
  std::vector<CustomerScreenWorkplaceRow> workplaces{
      {QStringLiteral("-1"), customerScreenText("customerScreenRemoveConnection")}};
  for (const CustomerScreenWorkplaceModel& w : s.listOfWorkplaces)
    workplaces.push_back({w.workplaceId, w.workplaceName});
  workplaces_.updateRecords(std::move(workplaces));
  const View now = view();
  // std::exchange stores the new view and returns the old one, so viewChanged goes out on a real
  // change, after the models are filled. The other two signals go out on each refresh without a
  // comparison.
  if (std::exchange(shownView_, now) != now) emit viewChanged();
  emit welcomeChanged();
  emit orderChanged();
}
