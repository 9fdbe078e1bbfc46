#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "display/reciept_options/reciept_options_screen_logic.h"

struct MesSocket;

// The receipt step's messages to and from the paired customer display,
// over the push channel.
namespace RecieptOptionsCustomerDisplay {

// Asks the paired customer display to let the customer choose; a failure
// is logged, never passed on.
QCoro::Task<> askCustomerScreen(RecieptOptionsScreenArgs args);
// Tells the customer display that the receipt step of `orderId` is over; a
// failure is logged, never passed on.
QCoro::Task<> sendReceiptSelected(QString orderId);
// Whether `message` is the customer display's "receipt chosen": only the
// display paired with this workplace may end the step.
bool isReceiptSelectedByPairedDisplay(const MesSocket& message, const QString& pairedCustomerScreen);
// (Re)subscribes the one listener to the customer display's messages:
// `onSelected` hears the order id of every "receipt chosen" from the
// display that `pairedCustomerScreen` names at that moment.
void subscribeToPairedDisplay(std::function<QString()> pairedCustomerScreen,
                              std::function<void(QString orderId)> onSelected);
void unsubscribeFromPairedDisplayForTests();

}  // namespace RecieptOptionsCustomerDisplay
