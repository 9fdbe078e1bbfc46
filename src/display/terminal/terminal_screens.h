#pragma once

#include <functional>
#include <memory>

#include "display/screen_ports.h"
#include "display/terminal/navigator_terminal_screen_shell.h"
#include "display/terminal/terminal_screen_shell.h"
#include "domain/navigation/screen_routes.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class CheckoutTerminal;
class GetPaymentDevices;
class InstantFundingDialog;
class Navigator;
class QrPaymentDialog;
struct SettingsOrder;
class TerminalBloc;
class TerminalScreenFlow;

// What the terminal payment screen and the way into it are built from; the
// shell fills it once per route table.
struct TerminalScreenServices {
  Navigator* navigator = nullptr;
  // The dialog host of the moment (the root view's): the device choice and
  // the print-copy choice are raised on it.
  KitDialogHostLookup dialogs;
  // The payment engine of this device (it outlives the screens).
  std::function<std::shared_ptr<TerminalBloc>()> bloc;
  // Asked when a payment comes: start-up registers the use case after the
  // root view has registered its screens.
  std::function<std::shared_ptr<GetPaymentDevices>()> paymentDevices;
  // What the screen reads of the settings and the interface when it opens.
  std::function<TerminalScreenSettings()> settings;
  // The workplace's order settings, read as a payment starts; none: the
  // copies follow what the payment flow holds.
  std::function<QCoro::Task<std::shared_ptr<SettingsOrder>>()> orderSettings;
  // What the screen's ways out need beyond the navigator (the print-copy
  // dialog is the feature's own).
  NavigatorTerminalScreenShell::Hooks exits;
};

// The terminal payment flow of one route table. `entry` is the way in that
// the checkout, tips and refund screens take: it picks the device, asks for
// one on the dialog host when there are several, and opens the terminal
// screen with the request as its route's arguments. Made before those
// screens are registered; registerTerminalScreens then adds the screen.
struct TerminalPayments {
  std::shared_ptr<CheckoutTerminal> entry;
  std::shared_ptr<TerminalScreenFlow> flow;
};
TerminalPayments makeTerminalPayments(const TerminalScreenServices& services);

// Adds the terminal payment screen's row, opened through `payments`.
void registerTerminalScreens(ScreenRoutes& routes, TerminalScreenServices services,
                             TerminalPayments payments);

// The card terminals' own dialogs over the window that `host` finds: the
// QR code of a QR payment and the instant deposit offer. The shell hands
// them to the terminals' providers, which take them when they are made.
struct TerminalProviderDialogs {
  std::shared_ptr<QrPaymentDialog> qrPayment;
  std::shared_ptr<InstantFundingDialog> instantFunding;
};
TerminalProviderDialogs terminalProviderDialogs(KitDialogHostLookup host);

// The terminal screen in the terminal, filled from the shell's `ports`: the
// payment engine is the device's TerminalBloc; `noReceipt` is the receipt
// step's finish without its page, which the "no receipt" exit takes.
using TerminalNoReceipt = std::function<void(NavigateTo navigateTo, AOrder order)>;
TerminalScreenServices terminalScreenServices(ScreenPorts& ports, TerminalNoReceipt noReceipt);
TerminalPayments makeTerminalPayments(ScreenPorts& ports, TerminalNoReceipt noReceipt);
void registerTerminalScreens(ScreenRoutes& routes, ScreenPorts& ports, TerminalNoReceipt noReceipt,
                             TerminalPayments payments);

// What the terminal screen reads of the settings and the interface state
// when it opens.
TerminalScreenSettings terminalScreenSettings(ScreenPorts& ports);
