#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"

class LocalDB;

// The delivery record of a request: {"df_request": its row as text,
// "tf_request": its lines, each with "tf_request_tax"}. Throws when no
// request has the id.
QCoro::Task<Json> getDeliveryData(LocalDB& db, QString id);
