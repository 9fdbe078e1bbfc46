#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "domain/payment/terminal_bloc.h"

struct MesSocket;

// The paired customer display's answers to a card payment handed to it
// ("customer_screen_pay_completed", "payment_failed") as events of the
// terminal payment flow. Each event carries the push-server token of the
// connection the answer came on, by which the flow takes it only from the
// paired display's own connection.
namespace PairedDisplayAnswers {

// The event of an answer that names the paired workplace; none for any
// other message.
std::optional<TerminalEvent> eventOf(const MesSocket& message, const QString& pairedWorkplace,
                                     const QString& sender);

// (Re)subscribes the one listener to the customer display's messages: `add`
// receives the event of every answer of the display that `pairedWorkplace`
// names at that moment.
void subscribe(std::function<QString()> pairedWorkplace, std::function<void(TerminalEvent)> add);
void unsubscribeForTests();

}  // namespace PairedDisplayAnswers
