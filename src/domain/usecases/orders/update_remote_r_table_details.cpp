/*
 * Sends the given columns of one row to the server, with the table name fixed here.
 */
#include "domain/usecases/orders/update_remote_r_table_details.h"

#include "data/models/order_payment.h"
#include "data/repositories/db_repository.h"

QCoro::Task<> UpdateRemoteRTableDetails::handle(Json values, QString id) {
  co_await repository_->updateRemoteRow(std::move(values), std::move(id),
                                        QString::fromLatin1(RTableDetail::table));
}
