#pragma once

#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "server/local_server_request.h"

// The claims on print jobs that keep two print servers of the venue from
// printing one job twice. A drain claims a job before it prints it with an
// update of the job that names only its own device id under
// `PrintQueue::claimedByColumn`; the server stores the claim under the
// holder of the caller's token and that device id, so no terminal claims in
// another's name. The claim is a conditional update that takes an unprinted
// job that no other terminal holds, or whose holder has let its claim go
// stale, so exactly one of two drains gets it.
namespace PrintQueueClaim {

// A claim older than this belongs to a terminal that stopped while printing.
constexpr qint64 kTimeoutSeconds = 120;

// Whether an update's rows are a claim: one row of `print_queue` with the
// claimant's column.
bool isClaim(const QString& table, const Rows& rows);

// The claimant that a claim of `device` under `token` is stored as; empty
// for a token that no employee or workplace holds.
QCoro::Task<QString> claimantOf(LocalDB& db, QString token, QString device);

// "success" with the claimed row under "data", or with an empty list when
// another terminal holds the job or it is printed. Stamps the claim with the
// process clock; tells no client, since nothing they show has changed.
QCoro::Task<LocalServerReply> handle(LocalDB& db, Row row, QSet<QString> columns, QString token);

// Throws for a write of print jobs, other than a claim, that sets a claim's
// columns (the claim alone takes them, on the server's clock), changes what
// a job prints, or writes a print result (printed, attempts, the result)
// of a job that the caller has not claimed (a new job may come printed
// already).
QCoro::Task<> checkJobWrite(LocalDB& db, QString table, Rows rows, bool creating, QString token);

}  // namespace PrintQueueClaim
