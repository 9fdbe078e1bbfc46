/*
 * Builds one constant set of screen and behaviour choices on the first call and returns the same
 * object from then on. Registration hands it to the catalog, which stores its own copy under the
 * id set here. Code that reads the edition through the catalog therefore sees that copy and not
 * the object built here.
 */
#include "core/layout/edition/quenda/quenda_edition.h"

const Edition& quendaEdition() {
  // The lambda fills a mutable local so that the finished object can be const. Fields it does not
  // assign, such as clockTime.dravonTheme, keep the value Edition gives them.
  static const Edition edition = [] {
    Edition e;
    e.id = AppInterface::quenda;
    e.name = "quenda";
    e.layout = EditionLayout::quenda;
    e.themeFamily = EditionLayout::quenda;
    e.home = EditionHome::tables;
    e.menu = EditionMenu::drawer;
    e.statusBar.whiteBrand = true;
    e.pin.page = EditionPinPage::quenda;
    e.pin.signInByClock = false;
    e.pin.reloadsOnReset = true;
    e.clockTime.page = EditionClockTimePage::main;
    e.clockTime.screen = false;
    e.clockTime.paidOrdersInTransactions = true;
    e.order.opensFirstMenu = true;
    e.order.remembersMenu = true;
    e.order.categoryStrip = true;
    e.order.mainMenuEntry = false;
    e.order.registerScreen = false;
    e.order.pickerListsEveryone = false;
    e.order.waiterPicker = EditionWaiterPicker::sheet;
    e.order.customDishClosesOnAdd = true;
    e.tables.page = EditionTablesPage::quenda;
    e.tables.guestsPage = EditionTablesPage::quenda;
    e.orderList.page = EditionOrderListPage::quenda;
    e.orderList.firstLoad = OrderListFirstLoad::byFilter;
    e.orderList.search = OrderListSearch::closedByDate;
    e.orderList.openKeepsPendingTips = true;
    e.orderList.reloadsOnFilter = true;
    e.orderList.inTransactions = false;
    e.transactions.page = EditionTransactionsPage::quenda;
    e.delivery.leadsBack = true;
    e.delivery.dark = true;
    e.delivery.clientsMenu = false;
    e.checkout.page = EditionCheckout::quenda;
    e.checkout.changeNotice = true;
    e.checkout.receipt = EditionReceipt::quenda;
    e.settings.alwaysDark = true;
    e.reports.alwaysDark = true;
    e.settings.backToPin = true;
    e.settings.compactDiagnostics = false;
    e.settings.themeSection = false;
    return e;
  }();
  return edition;
}

// Repeating the call replaces the entry with an equal copy, so the catalog still holds one per id.
void registerQuendaEdition(EditionCatalog& catalog) {
  catalog.add(quendaEdition());
}
