#pragma once

#include <functional>

#include "core/layout/app_interface.h"

// The layout family a screen draws in. Velmar and Quenda have their own;
// Tovel borrows Vantor's and Yorv Dravon's.
enum class EditionLayout { velmar, quenda, vantor, dravon };

// Where the terminal goes once the PIN is taken and the interface has
// loaded.
enum class EditionHome {
  lastWorkMode,    // the work mode the device was last in
  tables,          // the tables, as opened from the PIN
  vantorMenu,      // the employee menu of the Vantor layout
  dravonLauncher,  // the home launcher of the Dravon layout, over a fresh stack
};

// What the menu button of a screen opens.
enum class EditionMenu {
  drawer,        // the side drawer
  vantorMenu,    // the employee menu of the Vantor layout
  dravonDrawer,  // the side drawer with the Dravon layout's employee part
};

// Which checkout page the checkout shell shows.
enum class EditionCheckout { velmar, quenda, plain, dravon, vantor };

// Where a payment goes once it is taken or declined a receipt.
enum class EditionReceipt {
  options,      // the receipt options, then back to the checkout
  quenda,       // the second edition's own options and exits
  yorvReceipt,  // the Yorv receipt page
};

// How the order screen changes an order's waiter.
enum class EditionWaiterPicker {
  sheet,         // the picker sheet from the bottom of the window
  dravonDialog,  // the Dravon layout's transfer dialog with the employees as buttons
};

// The order list's first load when its page opens.
enum class OrderListFirstLoad {
  byFilter,   // the route's filter
  onShow,     // none here: the layout loads its tab each time it shows
  aroundNow,  // every order opened or closed a day either side of now
};

// How the order list asks the server for a list.
enum class OrderListSearch {
  byList,               // the list's kind; closed ones by closing time and pending tips apart
  closedByDate,         // open ones, or every closed one in the span
  openOrClosedBetween,  // open and closed together, either time in the span
};

// Which PIN page the sign-in shows.
enum class EditionPinPage { velmar, quenda, vantor, dravon };

// Which clock-in page the clock screen shows.
enum class EditionClockTimePage { main, vantor };

// Which tables page (and guest count page) the tables show.
enum class EditionTablesPage { velmar, quenda, vantor, yorv };

// Which order list page the list shows.
enum class EditionOrderListPage { velmar, quenda, vantor, dravon };

// Which transactions page the transactions show.
enum class EditionTransactionsPage { quenda, dravon };

// One interface edition, described once: which layout its screens take,
// where the PIN leads, its menu and the decisions its screens make
// differently. Screens ask the description and never compare the edition.
// A value: it is copied into the screens that keep it.
struct Edition {
  AppInterface id = AppInterface::velmarpos;
  // The edition's name as the screens print it ("velmarpos", "quenda", …).
  const char* name = "velmarpos";
  EditionLayout layout = EditionLayout::velmar;
  // The kit's colour family for the edition.
  EditionLayout themeFamily = EditionLayout::velmar;
  EditionHome home = EditionHome::lastWorkMode;
  EditionMenu menu = EditionMenu::drawer;

  struct StatusBar {
    // The brand shows white, as on an edition drawn in colours of its own.
    bool whiteBrand = false;
  } statusBar;

  // Sign-in and the clock.
  struct Pin {
    EditionPinPage page = EditionPinPage::velmar;
    // Taking the PIN waits for the clock state and may ask to clock in.
    bool signInByClock = true;
    // A reset of the sign-in machine loads the PIN page again while it shows.
    bool reloadsOnReset = true;
  } pin;
  struct ClockTime {
    EditionClockTimePage page = EditionClockTimePage::main;
    // The edition clocks in and out on a screen of its own (the drawer's entry).
    bool screen = true;
    // "Open orders" of a refusal for paid orders leads to the transactions.
    bool paidOrdersInTransactions = false;
    // The page wears the Dravon layout's white theme.
    bool dravonTheme = false;
  } clockTime;

  // The order screen and its satellites.
  struct Order {
    // The menu grid opens on the first root category or menu.
    bool opensFirstMenu = false;
    // The chosen menu and category are kept over pages and restored.
    bool remembersMenu = false;
    // The categories stand in a strip of their own and the grid shows
    // items only.
    bool categoryStrip = false;
    // The top row offers "Main menu" by the root setting.
    bool mainMenuEntry = true;
    // The order screen is a register: saving for payment goes to the
    // checkout, and closing it leaves the menu side as it is.
    bool registerScreen = false;
    // The waiter picker lists every employee, not only those admitted.
    bool pickerListsEveryone = false;
    EditionWaiterPicker waiterPicker = EditionWaiterPicker::sheet;
    // The custom dish form closes once its dish is added.
    bool customDishClosesOnAdd = false;
  } order;

  struct Tables {
    EditionTablesPage page = EditionTablesPage::velmar;
    // The guest count page of a table.
    EditionTablesPage guestsPage = EditionTablesPage::velmar;
  } tables;

  struct OrderList {
    EditionOrderListPage page = EditionOrderListPage::velmar;
    OrderListFirstLoad firstLoad = OrderListFirstLoad::byFilter;
    OrderListSearch search = OrderListSearch::byList;
    // The open list also holds closed orders still waiting for tips.
    bool openKeepsPendingTips = false;
    // A change of the employee, table or order-type filter loads again.
    bool reloadsOnFilter = false;
    // The list lives under the transactions page.
    bool inTransactions = false;
  } orderList;

  struct Transactions {
    EditionTransactionsPage page = EditionTransactionsPage::quenda;
  } transactions;

  struct Delivery {
    // The board's app bar leads with a back arrow, not the menu button.
    bool leadsBack = false;
    // The board draws dark.
    bool dark = false;
    // The app bar offers the clients menu.
    bool clientsMenu = true;
  } delivery;

  struct Checkout {
    EditionCheckout page = EditionCheckout::velmar;
    // Cash over the amount due shows the change before the payment goes on.
    bool changeNotice = true;
    EditionReceipt receipt = EditionReceipt::options;
  } checkout;

  struct Reports {
    // The reports draw dark whatever the brightness, as the edition's own
    // pages around them do.
    bool alwaysDark = false;
  } reports;

  struct Settings {
    // The settings draw dark whatever the brightness.
    bool alwaysDark = false;
    // Leaving the settings goes back to the PIN.
    bool backToPin = false;
    // The diagnostics show their short list.
    bool compactDiagnostics = false;
    // The section menu offers the theme flags of this edition.
    bool themeSection = false;
  } settings;
};

// The edition a screen takes when none is handed to it: the main one.
const Edition& mainEdition();

// The shown edition's description, as the shell hands it to the screens;
// it follows a switch of the edition.
using EditionLookup = std::function<const Edition&()>;
