/*
 * Describes the edition that also serves as the fallback for ids the catalog does not know. The
 * description is built once, on the first call, and is constant afterwards. Both the fallback and
 * the registration start from that single object, so a change here also reaches unregistered ids.
 */
#include "core/layout/edition/velmar/velmar_edition.h"

const Edition& velmarEdition() {
  static const Edition edition = [] {
    Edition e;
    e.id = AppInterface::velmarpos;
    e.name = "velmarpos";
    e.layout = EditionLayout::velmar;
    e.themeFamily = EditionLayout::velmar;
    e.home = EditionHome::lastWorkMode;
    e.menu = EditionMenu::drawer;
    e.statusBar.whiteBrand = false;
    e.pin.page = EditionPinPage::velmar;
    e.pin.signInByClock = true;
    e.pin.reloadsOnReset = true;
    e.clockTime.page = EditionClockTimePage::main;
    e.clockTime.screen = true;
    e.clockTime.paidOrdersInTransactions = false;
    e.order.opensFirstMenu = false;
    e.order.remembersMenu = false;
    e.order.categoryStrip = false;
    e.order.mainMenuEntry = true;
    e.order.registerScreen = false;
    e.order.pickerListsEveryone = false;
    e.order.waiterPicker = EditionWaiterPicker::sheet;
    e.order.customDishClosesOnAdd = false;
    e.tables.page = EditionTablesPage::velmar;
    e.tables.guestsPage = EditionTablesPage::velmar;
    e.orderList.page = EditionOrderListPage::velmar;
    e.orderList.firstLoad = OrderListFirstLoad::byFilter;
    e.orderList.search = OrderListSearch::byList;
    e.orderList.openKeepsPendingTips = false;
    e.orderList.reloadsOnFilter = false;
    e.orderList.inTransactions = false;
    e.transactions.page = EditionTransactionsPage::quenda;
    e.delivery.leadsBack = false;
    e.delivery.dark = false;
    e.delivery.clientsMenu = true;
    e.checkout.page = EditionCheckout::velmar;
    e.checkout.changeNotice = true;
    e.checkout.receipt = EditionReceipt::options;
    e.settings.alwaysDark = false;
    e.settings.backToPin = false;
    e.settings.compactDiagnostics = false;
    e.settings.themeSection = false;
    return e;
  }();
  return edition;
}

// EditionCatalog::of returns this object for an unknown id, but the catalog's own copy for a
// registered velmarpos. The two are equal in content and differ in address, so compare editions by
// id and not by pointer.
const Edition& mainEdition() {
  return velmarEdition();
}

// The fallback does not depend on this call, as it bypasses the map.
void registerVelmarEdition(EditionCatalog& catalog) {
  catalog.add(velmarEdition());
}
