/*
 * Asks the menu's questions through overlay dialogs and turns their answers into the results the
 * menu waits for. The dining, contacts and cancel steps build a dialog, raise it through one
 * shared coroutine, and read its answer only after it has closed. The checkout and item card steps
 * await the functions handed in, and finish at once when none was given.
 */
#include "display/kiosk/screens/kiosk_menu_steps.h"

#include <qcoro/qcorosignal.h>

#include "display/kiosk/screens/kiosk_dialogs.h"
#include "display/kiosk/screens/kiosk_routes.h"
#include "domain/navigation/navigator.h"
#include "domain/settings/kiosk_interface_settings.h"

QCoro::Task<bool> raiseKioskDialog(const KitDialogHostLookup& host,
                                   std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* shown = host ? host() : nullptr;
  if (!shown || !shown->raise(dialog)) co_return false;
  // A dialog already closed by now would give no further signal, and waiting for one would never
  // end.
  if (dialog->isOpen()) co_await qCoro(dialog.get(), &KitOverlayDialog::closed);
  co_return true;
}

QCoro::Task<std::optional<kiosk::OrderType>> KioskDialogSteps::chooseDining() {
  auto dialog = std::make_shared<KioskDiningDialog>(KioskInterfaceSettings::orderOptions);
  if (!co_await raiseKioskDialog(s_.dialogHost, dialog)) co_return std::nullopt;
  co_return dialog->choice();
}

QCoro::Task<bool> KioskDialogSteps::askContacts() {
  // The local copy keeps the bloc alive across the wait and is what the callback holds, rather
  // than this object.
  std::shared_ptr<KioskMenuSelectedBloc> bloc = s_.bloc;
  auto dialog = std::make_shared<KioskContactsDialog>(KioskInterfaceSettings::requiredFields,
                                                      s_.phoneMask ? s_.phoneMask() : QString(), [bloc] {
                                                        if (bloc) bloc->startSessionTimer();
                                                      });
  if (!co_await raiseKioskDialog(s_.dialogHost, dialog) || !dialog->saved() || !bloc) co_return false;
  const KioskPanelRules::KioskContacts& saved = *dialog->saved();
  bloc->customerName = saved.name;
  bloc->phone = saved.phone;
  bloc->email = saved.email;
  // A name alone stays on the bloc; the client event needs a phone or an email.
  if (!saved.phone.isEmpty() || !saved.email.isEmpty())
    bloc->add(KioskClientChoosed{saved.name, saved.phone, saved.email});
  bloc->dOrderType = DOrderType::kiosk;
  co_return true;
}

QCoro::Task<bool> KioskDialogSteps::confirmCancelOrder() {
  std::shared_ptr<KioskMenuSelectedBloc> bloc = s_.bloc;
  Navigator* navigator = s_.navigator;
  // Cancelling and returning to the root page happen in this callback; the step's result only
  // reports whether the dialog was submitted.
  auto dialog = std::make_shared<KioskCancelOrderDialog>([bloc, navigator] {
    if (bloc) bloc->add(KioskOrderCancelEvent{});
    if (navigator) navigator->popUntilRoot();
  });
  if (!co_await raiseKioskDialog(s_.dialogHost, dialog)) co_return false;
  co_return dialog->submitted();
}

QCoro::Task<> KioskDialogSteps::openCheckout() {
  if (s_.openCheckout) co_await s_.openCheckout();
}

QCoro::Task<> KioskDialogSteps::openItemCard(const KioskItemModifiersSelectRequiredState& card) {
  if (s_.openItemCard) co_await s_.openItemCard(card);
}
