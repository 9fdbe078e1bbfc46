#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class LocalDB;

// The pairings of a till with a customer display as the server holds them:
// a live "interface.customer_screen" setting of the display's own workplace
// whose "connections" are {"pos_wpid": till, "customer_screen_wpid": the
// display}. The messages between the two ends travel only between them.
namespace CustomerDisplayPairing {

// The statuses of the messages between a till and its display. The notice
// that a pairing changed ("customer_screen_update") is not among them: it
// carries nothing but "read the pairing again", and the till that was
// unpaired must hear it too.
bool isDisplayMessage(const QString& status);

// The other end of the pairing of `workplace`, in either role; empty when
// it is paired with nobody, or on a failed read.
QCoro::Task<QString> otherEnd(LocalDB& db, QString workplace);

}  // namespace CustomerDisplayPairing
