/*
 * Builds the list of side drawer entries and carries out the one that is tapped. The constructor
 * turns the facts into shown_ and the rows QML displays, activate maps a row back to its entry,
 * and run asks for a right where a branch needs one. Most entries then go through navigate, which
 * weighs the open order against the baseline before it replaces the screen. Once an action waits,
 * it works from its own copy of the services, because the drawer and its controller may be gone by
 * then.
 */
#include "display/drawer/yorv/yorv_drawer.h"

#include <QColor>

#include <cmath>

#include <qcoro/qcorosignal.h>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/drawer/drawer_logging.h"
#include "domain/navigation/drawer_order_bloc.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/side_drawer.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/theme/role_palette.h"

namespace {

QString yorvDrawerText(const char* key) { return AppLocalizations::instance().text(QString::fromLatin1(key)); }

// Rounds halves away from zero. Without it, sums such as 0.1 + 0.2 and 0.3 would count as
// different totals; at two digits both become 0.3.
double yorvRounded(double v, int digits) {
  const double scale = std::pow(10.0, digits);
  return std::round(v * scale) / scale;
}

using Entry = YorvDrawerController::Entry;

// There is no default case, so a compiler that warns about incomplete switches points out an entry
// added without a title.
const char* yorvEntryKey(Entry entry) {
  switch (entry) {
    case Entry::home: return "yorvDrawerHome";
    case Entry::viewFloorPlan: return "yorvDrawerViewFloorPlan";
    case Entry::editFloorPlan: return "yorvDrawerEditFloorPlan";
    case Entry::viewAllOrders: return "yorvDrawerViewAllOrders";
    case Entry::yorvDining: return "yorvDrawerDining";
    case Entry::reg: return "yorvDrawerRegister";
    case Entry::orders: return "yorvDrawerOrders";
    case Entry::transactions: return "yorvDrawerTransactions";
    case Entry::delivery: return "drawerDelivery";
    case Entry::orderReady: return "orderReadyScreenTitle";
    case Entry::customerScreen: return "drawerFooterCustomerScreen";
    case Entry::taxesAndFees: return "taxesAndFees";
    case Entry::tips: return "drawerContentTips";
    case Entry::menuRotation: return "drawerContentMenuRotation";
    case Entry::paymentTypes: return "typesOfPayments";
    case Entry::priceChecker: return "drawerContentPriceChecker";
    case Entry::settings: return "drawerSettings";
    case Entry::help: return "yorvDrawerHelp";
    case Entry::logout: return "yorvDrawerLogout";
    case Entry::accountLogOut: return "settingsAccountLogOut";
  }
  return "";
}

}  // namespace

// engineChanged wins over the totals, since a change can leave the total as it was. For a stored
// order with baseline 12.5, a total of 12.504 rounds to 12.5 and counts as saved, while 12.51 does
// not. A new order is measured against zero and the baseline is ignored.
bool YorvDrawerRules::unsaved(const std::optional<YorvDrawerOrder>& order, double baseline, int digits) {
  if (!order) return false;
  if (order->engineChanged) return true;
  const double current = yorvRounded(order->total, digits);
  if (!order->stored) return current != 0.0;
  return current != yorvRounded(baseline, digits);
}

YorvDrawerRules::Go YorvDrawerRules::go(bool unsaved, const QString& current, const QString& target) {
  if (current == target) return Go::closeOnly;
  return unsaved ? Go::ask : Go::replace;
}

// Matches the exact route name; an unlisted or empty one, as when there is no navigator, gets the
// plain menu title and icon.
YorvDrawerRules::Header YorvDrawerRules::header(const QString& currentRoute) {
  struct Row {
    const char* route;
    const char* key;
    const char* icon;
  };
  static const Row rows[] = {
      {"YorvMainMenuRoute", "yorvDrawerHome", "home"},
      {"TablesRoute", "yorvDrawerDining", "restaurant_menu"},
      {"OrderRoute", "yorvDrawerRegister", "app_registration"},
      {"OrderListRoute", "yorvDrawerOrders", "list"},
      {"TransactionsRoute", "yorvDrawerTransactions", "receipt_long"},
      {"ItemsDashboardRoute", "yorvDrawerInventory", "inventory"},
      {"ClockTimeRoute", "yorvDrawerClockTime", "schedule"},
      {"KitchenRoute", "yorvDrawerKitchen", "checklist"},
  };
  for (const Row& row : rows) {
    if (currentRoute == QLatin1String(row.route))
      return {yorvDrawerText(row.key), QString::fromLatin1(row.icon)};
  }
  return {yorvDrawerText("yorvDrawerMenu"), QStringLiteral("apps")};
}

QString YorvDrawerRules::workplaceLine(const std::optional<QString>& workplace) {
  const QString name = workplace && !workplace->isEmpty() ? *workplace : yorvDrawerText("drawerHeaderWorkplace");
  return AppLocalizations::instance().format(u"workplaceLabel", {{QStringLiteral("name"), name}});
}

// Used both to filter entries and to compare with the open route, so the names must match the
// navigator's exactly. Two pairs share a route: the floor plan view with dining, and all orders
// with orders. The sign-outs have none and give an empty string, which keeps them through the
// constructor's filter.
QString YorvDrawerController::routeName(Entry entry) {
  switch (entry) {
    case Entry::home: return QStringLiteral("YorvMainMenuRoute");
    case Entry::viewFloorPlan:
    case Entry::yorvDining: return QStringLiteral("TablesRoute");
    case Entry::editFloorPlan: return QStringLiteral("IAreaConstructorRoute");
    case Entry::reg: return QStringLiteral("OrderRoute");
    case Entry::viewAllOrders:
    case Entry::orders: return QStringLiteral("OrderListRoute");
    case Entry::transactions: return QStringLiteral("TransactionsRoute");
    case Entry::delivery: return QStringLiteral("DeliveryRoute");
    case Entry::orderReady: return QStringLiteral("OrderReadyRoute");
    case Entry::customerScreen: return QStringLiteral("CustomerRoute");
    case Entry::taxesAndFees: return QStringLiteral("TaxesAndFeesWrapperRoute");
    case Entry::tips: return QStringLiteral("TipsDashboardRoute");
    case Entry::menuRotation: return QStringLiteral("MenuRotationDashboardRoute");
    case Entry::paymentTypes: return QStringLiteral("TypesOfPaymentsWrapperRoute");
    case Entry::priceChecker: return QStringLiteral("PriceCheckerRoute");
    case Entry::settings: return QStringLiteral("SettingsRoute");
    case Entry::help: return QStringLiteral("YorvHelpRoute");
    case Entry::logout:
    case Entry::accountLogOut: break;
  }
  return {};
}

// shown_ and rows_ must keep the same order and length, since activate uses a row number as an
// index into shown_. Both are filled once here, so facts that change later do not reach an open
// drawer.
YorvDrawerController::YorvDrawerController(Facts facts, Services services, QObject* parent)
    : QObject(parent), facts_(std::move(facts)), services_(std::move(services)) {
  // On the dining screens neither the view flags nor the partner token alter these four entries,
  // though the filter below may still remove some.
  if (facts_.dining) {
    shown_ = {Entry::home, Entry::viewFloorPlan, Entry::editFloorPlan, Entry::viewAllOrders};
  } else {
    shown_ = {Entry::home};
    if (!facts_.partnerToken) {
      shown_.insert(shown_.end(), {Entry::yorvDining, Entry::reg, Entry::orders, Entry::transactions});
    }
    // As in the main drawer, the boards and the taxes follow the view flags
    // of their rights.
    if (!facts_.partnerToken && facts_.deliveryVisible) shown_.push_back(Entry::delivery);
    if (!facts_.partnerToken && facts_.orderReadyVisible) shown_.push_back(Entry::orderReady);
    // The display's own option offers it, as in the main drawer.
    if (!facts_.partnerToken && facts_.customerScreenOffered) shown_.push_back(Entry::customerScreen);
    // The partner token hides the selling screens but not taxes, tips, menus and payment types,
    // which still follow their view flags.
    if (facts_.taxesVisible) shown_.push_back(Entry::taxesAndFees);
    // The back-office pages the launcher has no tile for.
    if (facts_.tipsVisible) shown_.push_back(Entry::tips);
    if (facts_.menusVisible) shown_.push_back(Entry::menuRotation);
    if (facts_.paymentTypesVisible) shown_.push_back(Entry::paymentTypes);
    if (!facts_.partnerToken && facts_.priceCheckerVisible) shown_.push_back(Entry::priceChecker);
  }
  shown_.insert(shown_.end(), {Entry::settings, Entry::help, facts_.partnerToken ? Entry::accountLogOut : Entry::logout});
  // No way to a page without a screen.
  if (facts_.opensScreen) {
    std::erase_if(shown_, [this](Entry entry) {
      const QString route = routeName(entry);
      return !route.isEmpty() && !facts_.opensScreen(route);
    });
  }
  std::vector<YorvDrawerEntryRow> rows;
  for (Entry entry : shown_) {
    YorvDrawerEntryRow row;
    row.title = yorvDrawerText(yorvEntryKey(entry));
    // The drawer's entries keep their colours in either brightness.
    if (entry == Entry::settings || entry == Entry::help)
      row.colour = RolePalette::steady(ColorRole::subdued, ThemeFamily::yorv);
    if (entry == Entry::logout) row.colour = RolePalette::steady(ColorRole::failure, ThemeFamily::yorv);
    rows.push_back(std::move(row));
  }
  rows_.setRecords(std::move(rows));
}

// Reads the flags as they stand now, so it has to run before the facts are handed to a controller,
// which keeps its own copy. The remaining facts are left alone. Delivery and the price checker
// follow the same right.
void YorvDrawerController::readRights(Facts& f) {
  f.taxesVisible = ApplicationRights::sNdsType.view;
  f.tipsVisible = ApplicationRights::sTips.view;
  f.menusVisible = ApplicationRights::sMenu.view;
  f.paymentTypesVisible = ApplicationRights::sTypesOfPayment.view;
  f.priceCheckerVisible = ApplicationRights::posInterfaceDelivery.view;
  f.deliveryVisible = ApplicationRights::posInterfaceDelivery.view;
  f.orderReadyVisible = ApplicationRights::posInterfaceOrderReadyScreen.view;
}

QString YorvDrawerController::headerTitle() const { return YorvDrawerRules::header(currentRoute()).title; }
QString YorvDrawerController::headerIcon() const { return YorvDrawerRules::header(currentRoute()).icon; }

QString YorvDrawerController::accountLine() const {
  if (!facts_.login || facts_.login->isEmpty()) return yorvDrawerText("drawerAccount");
  return AppLocalizations::instance().format(u"yorvDrawerAccountLine", {{QStringLiteral("login"), *facts_.login}});
}

QString YorvDrawerController::currentRoute() const {
  return services_.navigator ? services_.navigator->currentName() : QString();
}

void YorvDrawerController::closeDrawer() {
  if (services_.drawer) services_.drawer->close();
}

void YorvDrawerController::activate(int row) {
  if (row < 0 || row >= static_cast<int>(shown_.size())) return;
  const Entry entry = shown_[row];
  spawnGuarded([this, entry] { return run(entry); }, lcDisplayDrawer(), QStringLiteral("YorvDrawerController"),
               QStringLiteral("activate"));
}

void YorvDrawerController::copyVersion() {
  if (services_.copyToClipboard) services_.copyToClipboard(facts_.versionLine);
  if (services_.showMessage) services_.showMessage(yorvDrawerText("copiedToClipboard"));
}

// Answers false, meaning stay, when there is no dialog host or it does not raise the question, so
// an order is not dropped unasked.
QCoro::Task<bool> YorvDrawerController::confirmLoss(Services s) {
  auto question = std::make_shared<KitConfirmDialog>(QString(), yorvDrawerText("yorvDrawerUnsavedOrder"),
                                                     yorvDrawerText("orderListButtonsYes"),
                                                     yorvDrawerText("kioskButtonsNo"));
  KitDialogHost* host = s.dialogHost ? s.dialogHost() : nullptr;
  if (!host || !host->raise(question)) co_return false;
  // A question that has already closed would not emit closed again, and waiting for the signal
  // could then hang forever.
  if (question->isOpen()) co_await qCoro(question.get(), &KitOverlayDialog::closed);
  co_return question->confirmed();
}

// Each return ahead of the replace leaves the baseline alone. Without a baseline object 0 is
// assumed, so a stored order of 20.00 counts as unsaved and leaving its screen brings up the
// question.
QCoro::Task<> YorvDrawerController::navigate(Services s, Entry entry) {
  const QString target = routeName(entry);
  const double baseline = s.baseline ? s.baseline->state().total : 0.0;
  const bool unsaved = YorvDrawerRules::unsaved(s.order ? s.order() : std::nullopt, baseline);
  const QString current = s.navigator ? s.navigator->currentName() : QString();
  const YorvDrawerRules::Go go = YorvDrawerRules::go(unsaved, current, target);
  if (go == YorvDrawerRules::Go::closeOnly) {
    if (s.drawer) s.drawer->close();
    co_return;
  }
  if (go == YorvDrawerRules::Go::ask && !(co_await confirmLoss(s))) co_return;  // "No": the register stays
  const std::optional<PageRouteInfo> route = s.routeOf ? s.routeOf(entry) : std::nullopt;
  if (!route || !s.navigator) co_return;
  if (s.drawer) s.drawer->close();
  co_await s.navigator->replace(*route);
  // Added only after the replace has finished; sent earlier, it would reach the baseline while the
  // old screen could still be open.
  if (s.baseline) s.baseline->add(DrawerOrderReset{});
}

// The copy of the services and the static helpers let an action go on after the controller is
// destroyed. Members such as services_ and currentRoute may therefore be used only ahead of the
// first co_await in a branch.
QCoro::Task<> YorvDrawerController::run(Entry entry) {
  Services s = services_;
  switch (entry) {
    case Entry::viewFloorPlan:
      // The editor's leave step is skipped when the tables are already open. navigate reads the
      // open route again afterwards, so if that step has gone to the tables itself, only the
      // drawer closes.
      if (currentRoute() != routeName(entry) && s.leaveFloorPlan) co_await s.leaveFloorPlan();
      co_await navigate(s, entry);
      co_return;
    case Entry::viewAllOrders:
    case Entry::editFloorPlan: {
      // The editor and the order list go on top of the dining screen, so
      // that their back arrow returns to it.
      if (currentRoute() == routeName(entry)) {
        closeDrawer();
        co_return;
      }
      // Nothing is asked about the order and the baseline is not reset, since open does not
      // replace the dining screen. The plain orders entry shares a route name with all orders but
      // goes through navigate and replaces.
      const std::optional<PageRouteInfo> route = s.routeOf ? s.routeOf(entry) : std::nullopt;
      if (s.drawer) s.drawer->close();
      if (route && s.navigator) co_await s.navigator->open(*route);
      co_return;
    }
    case Entry::logout: {
      const std::optional<YorvDrawerOrder> order = s.order ? s.order() : std::nullopt;
      // Sign-out does not use unsaved: it asks about any order with a non-zero total, even a
      // stored one that has not changed.
      if (order && order->total != 0.0 && !(co_await confirmLoss(s))) co_return;
      if (s.popToAuthPin) s.popToAuthPin();
      co_return;
    }
    case Entry::accountLogOut:
      if (s.accountLogOut) s.accountLogOut();
      co_return;
    case Entry::delivery:
    case Entry::orderReady: {
      const ApplicationRightModel* right = entry == Entry::delivery ? &ApplicationRights::posInterfaceDelivery
                                                                    : &ApplicationRights::posInterfaceOrderReadyScreen;
      // The right is asked before the question about the order, and a refusal leaves both the
      // drawer and the screen as they were.
      if (!s.accessPin || !co_await s.accessPin->showAccessToFeatureDialog(RightRefs{right})) co_return;
      co_await navigate(s, entry);
      co_return;
    }
    case Entry::customerScreen: {
      // The till goes over to the guests past the settings right, as from
      // the main drawer; the mode is kept once the display has opened.
      if (!s.accessPin ||
          !co_await s.accessPin->showAccessToFeatureDialog(RightRefs{&ApplicationRights::posInterfaceSettings})) {
        co_return;
      }
      co_await navigate(s, entry);
      // navigate does not report whether it got through, so the open route is checked: after a
      // "No" to the question, or without a route, the work mode must stay as it was.
      if (s.navigator && s.navigator->currentName() == routeName(entry) && s.switchMode)
        s.switchMode(QStringLiteral("CUSOTOMER_SCREEN"));
      co_return;
    }
    default:
      co_await navigate(s, entry);
      co_return;
  }
}
