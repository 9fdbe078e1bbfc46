/*
 * Assembles an edition from parts of others: Vantor pages for the PIN, clock time, tables, order
 * list and checkout, the Velmar theme family and the Quenda transactions page. The set is built
 * once, on the first call, and stays constant. Registration copies it into the catalog under its
 * own id, so sharing pages with other editions causes no clash there.
 */
#include "core/layout/edition/tovel/tovel_edition.h"

const Edition& tovelEdition() {
  static const Edition edition = [] {
    Edition e;
    e.id = AppInterface::tovel;
    e.name = "tovel";
    // Layout and theme family differ in this edition, so neither can be derived from the other.
    e.layout = EditionLayout::vantor;
    // The kit draws Tovel in the main edition's colours.
    e.themeFamily = EditionLayout::velmar;
    e.home = EditionHome::vantorMenu;
    e.menu = EditionMenu::vantorMenu;
    e.statusBar.whiteBrand = true;
    e.pin.page = EditionPinPage::vantor;
    e.pin.signInByClock = true;
    e.pin.reloadsOnReset = true;
    e.clockTime.page = EditionClockTimePage::vantor;
    e.clockTime.screen = true;
    e.clockTime.paidOrdersInTransactions = false;
    e.order.opensFirstMenu = false;
    e.order.remembersMenu = false;
    e.order.categoryStrip = false;
    e.order.mainMenuEntry = false;
    e.order.registerScreen = false;
    e.order.pickerListsEveryone = true;
    e.order.waiterPicker = EditionWaiterPicker::sheet;
    e.order.customDishClosesOnAdd = false;
    e.tables.page = EditionTablesPage::vantor;
    e.tables.guestsPage = EditionTablesPage::vantor;
    e.orderList.page = EditionOrderListPage::vantor;
    e.orderList.firstLoad = OrderListFirstLoad::onShow;
    e.orderList.search = OrderListSearch::closedByDate;
    e.orderList.openKeepsPendingTips = false;
    e.orderList.reloadsOnFilter = false;
    e.orderList.inTransactions = false;
    // This choice does not follow the layout: the main edition uses the same page value with its
    // own layout.
    e.transactions.page = EditionTransactionsPage::quenda;
    e.delivery.leadsBack = false;
    e.delivery.dark = false;
    e.delivery.clientsMenu = true;
    e.checkout.page = EditionCheckout::vantor;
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

void registerTovelEdition(EditionCatalog& catalog) {
  catalog.add(tovelEdition());
}
