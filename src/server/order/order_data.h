#pragma once

#include <QString>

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
