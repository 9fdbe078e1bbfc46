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
//
// Only the terminal meant to print a job claims it: a job its maker prints
// at once (`is_print_server` "1") by its maker, the sign-in it was stored
// under (for a job stored before the server kept makers, a workplace's
// token of the job's workplace); any other job by a print server, a
// workplace's token whose workplace prints the queue
// (`this_wp_print_queue` of its "print_queue_config", "1" without one). An
// employee's token is a person's sign-in, not a till: it claims only the
// jobs it made. A claim is renewed only by its holder's print result, at
// most kMaxRenewals times, and a job is marked printed only by its holder's
// result, at the server's time.
namespace PrintQueueClaim {

// A claim older than this belongs to a terminal that stopped while printing.
constexpr qint64 kTimeoutSeconds = 120;
// The print results of one claim that renew it: the queue tries a job five
// times.
constexpr int kMaxRenewals = 4;

// Whether an update's rows are a claim: one row of `print_queue` with the
// claimant's column.
bool isClaim(const QString& table, const Rows& rows);

// The claimant that a claim of `device` under `token` is stored as; empty
// for a token that no employee or workplace holds.
QCoro::Task<QString> claimantOf(LocalDB& db, QString token, QString device);

// "success" with the claimed row under "data", or with an empty list when
// another terminal holds the job or it is printed; a refusal when the caller
// is not meant to print it. Stamps the claim with the process clock; tells
// no client, since nothing they show has changed.
QCoro::Task<LocalServerReply> handle(LocalDB& db, Row row, QSet<QString> columns, QString token);

// The rows of a write of print jobs, other than a claim, as they are to be
// written: a new job is stored under its maker; its holder's print result
// renews its claim and dates a job printed on the server's clock. Throws
// for a write that sets the server's own columns (the claim alone takes
// them), changes what a job prints, writes a print result of a job that the
// caller has not claimed, or stores a new job printed under an employee's
// token.
QCoro::Task<Rows> checkJobWrite(LocalDB& db, QString table, Rows rows, bool creating, QString token);

}  // namespace PrintQueueClaim
