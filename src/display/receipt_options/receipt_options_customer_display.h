#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "display/receipt_options/receipt_options_screen_logic.h"

class ChangeStreams;
struct MesSocket;

// The receipt step's messages to and from the paired customer display,
// over the push channel.
namespace ReceiptOptionsCustomerDisplay {

// Asks the paired customer display to let the customer choose; a failure
// is logged, never passed on.
QCoro::Task<> askCustomerScreen(ReceiptOptionsScreenArgs args);
// Tells the customer display that the receipt step of `orderId` is over; a
// failure is logged, never passed on.
QCoro::Task<> sendReceiptSelected(QString orderId);
// Whether `message` is the customer display's "receipt chosen": only the
// display paired with this workplace may end the step. While the display is
// connected to this terminal's push server (`pairedToken`, the token its
// connection was admitted with), only what came on that connection counts
// (`sender`, the token of the connection a message came on; empty for the
// terminal's own socket channel): another client cannot speak for the
// display by naming its workplace.
bool isReceiptSelectedByPairedDisplay(const MesSocket& message, const QString& pairedCustomerScreen,
                                      const QString& sender = QString(),
                                      const QString& pairedToken = QString());
// (Re)subscribes the one listener to the customer display's messages on
// `changes`: `onSelected` hears the order id of every "receipt chosen" from
// the display that `pairedCustomerScreen` names at that moment, judged by
// the token its push connection was admitted with (`admittedToken`).
void subscribeToPairedDisplay(ChangeStreams& changes, std::function<QString()> pairedCustomerScreen,
                              std::function<QString(const QString& workplaceId)> admittedToken,
                              std::function<void(QString orderId)> onSelected);
void unsubscribeFromPairedDisplayForTests();

}  // namespace ReceiptOptionsCustomerDisplay
