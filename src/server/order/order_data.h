#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"

struct LocalServerServices;

// The whole order with the id as the order routes answer it: "message"
// "success", the header, its delivery rows, its lines (each with its taxes and
// cooking rows), payments, order-level taxes, discounts, audit rows and the
// stop-list rows of its lines' items, every value as text. A line condition
// (SQL over `t_order`, from a client terminal) narrows the lines and so the
// stop list. Throws when the server holds no header with the id.
QCoro::Task<Json> getOrderData(const LocalServerServices& services, QString id, QString conditionTOrder = QString());

// The orders with the ids, in their order, each as `getOrderData` answers it.
// Each table is read with one statement for many orders at a time, so a
// search costs the same few statements however many orders it finds. Throws
// when the server holds no header with one of the ids.
QCoro::Task<std::vector<Json>> getOrdersData(const LocalServerServices& services, QStringList ids,
                                             QString conditionTOrder = QString());

// The same orders as JSON text, each as `getOrdersData` gives it without its
// "message", joined by commas (the inside of a list): written row by row as
// SQLite steps to it, byte for byte as the dump of those values, without
// building them first. The text is appended to `into` (an answer's head,
// say), with a little room left for the caller's closing bytes, so that an
// answer of megabytes is not copied once more to be framed. The orders are
// read on a connection of the client reader, among the pending reads of
// `caller` (the client's token), so that several searches run at once.
QCoro::Task<QByteArray> getOrdersText(const LocalServerServices& services, QStringList ids,
                                      QString conditionTOrder = QString(), QByteArray into = QByteArray(),
                                      QString caller = QString());

// The orders that `choosing` (a client's statement that reads an "id"
// column) finds, each once at its first place, as getOrdersText writes
// them. The choice is read under the client's rules and limits, in the same
// pass on the client reader's worker as the orders, so that the search does
// not wait for the event loop between them. No database: nothing is found.
QCoro::Task<QByteArray> getChosenOrdersText(const LocalServerServices& services, QString choosing,
                                            QString conditionTOrder = QString(), QByteArray into = QByteArray(),
                                            QString caller = QString());
