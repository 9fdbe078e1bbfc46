#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "support/fake_pin_pad.h"

class BackOfficeAccount;

// The demo venue's day as scripts/run starts it: a fresh day's own rows
// (orders, kitchen tickets, payments, shifts, the card terminal, the kiosk's
// and the reports' rows) over the account's fixtures, the interface edition
// of its workplaces when one is asked for, and its settings kept at one live
// row per key and scope whatever older starts of a kept day left.
//   edition: "0" (Velmar) to "3" (Yorv); none keeps the day's editions.
//   seededAt: the moment a fresh day's shifts, clock events and payments are
//   laid out from; the back office's clock without one.
// Returns false, changing nothing of the editions, for any other code.
bool startDemoDay(BackOfficeAccount& account, quint16 pinPadPort, const std::optional<QString>& edition,
                  const std::optional<QDateTime>& seededAt = std::nullopt);

// The demo's card terminal: it approves every sale as a Netevia pin pad
// does, naming the card it read (a Visa) beside its masked number, the
// amount and tips it was asked for and a reference of its own.
FakePinPad::Reply demoPinPadApproves(const Json& message);
