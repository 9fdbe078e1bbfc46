/*
 * Combines Dravon pages with two choices of its own, the tables page and the receipt, and with the
 * main clock-time page. The object is built on the first call and never changes afterwards.
 * Registration stores a copy under the yorv id, while the layout and theme values stay those of
 * Dravon, so the id and the layout are not interchangeable.
 */
#include "core/layout/edition/yorv/yorv_edition.h"

const Edition& yorvEdition() {
  static const Edition edition = [] {
    Edition e;
    e.id = AppInterface::yorv;
    e.name = "yorv";
    e.layout = EditionLayout::dravon;
    e.themeFamily = EditionLayout::dravon;
    e.home = EditionHome::dravonLauncher;
    e.menu = EditionMenu::dravonDrawer;
    e.statusBar.whiteBrand = true;
    e.pin.page = EditionPinPage::dravon;
    e.pin.signInByClock = true;
    e.pin.reloadsOnReset = false;
    e.clockTime.page = EditionClockTimePage::main;
    e.clockTime.screen = true;
    e.clockTime.paidOrdersInTransactions = true;
    // The page above is the main one, which the Velmar and Quenda editions also select, so this
    // flag is what sets the clock-time choice apart here. The other three builders leave it
    // unassigned.
    e.clockTime.dravonTheme = true;
    e.order.opensFirstMenu = true;
    e.order.remembersMenu = false;
    e.order.categoryStrip = false;
    e.order.mainMenuEntry = false;
    e.order.registerScreen = true;
    e.order.pickerListsEveryone = false;
    e.order.waiterPicker = EditionWaiterPicker::dravonDialog;
    e.order.customDishClosesOnAdd = false;
    // The tables pages have their own value, unlike the PIN, order list and checkout, which take
    // Dravon's.
    e.tables.page = EditionTablesPage::yorv;
    e.tables.guestsPage = EditionTablesPage::yorv;
    e.orderList.page = EditionOrderListPage::dravon;
    e.orderList.firstLoad = OrderListFirstLoad::aroundNow;
    e.orderList.search = OrderListSearch::openOrClosedBetween;
    e.orderList.openKeepsPendingTips = false;
    e.orderList.reloadsOnFilter = false;
    e.orderList.inTransactions = true;
    e.transactions.page = EditionTransactionsPage::dravon;
    e.delivery.leadsBack = false;
    e.delivery.dark = false;
    e.delivery.clientsMenu = true;
    e.checkout.page = EditionCheckout::dravon;
    // A payment ends on the edition's own receipt page, which shows the
    // change itself.
    e.checkout.changeNotice = false;
    e.checkout.receipt = EditionReceipt::yorvReceipt;
    e.settings.alwaysDark = false;
    e.settings.backToPin = false;
    e.settings.compactDiagnostics = true;
    e.settings.themeSection = true;
    return e;
  }();
  return edition;
}

void registerYorvEdition(EditionCatalog& catalog) {
  catalog.add(yorvEdition());
}
