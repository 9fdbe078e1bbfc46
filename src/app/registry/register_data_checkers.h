#pragma once

#include <qcoro/qcorotask.h>

#include "core/json/json.h"

class ServiceRegistry;

// Installs the order-math checker into the application's order-data
// checker, with the decimal digits and the four look-ups it reads.
void installDataCheckers();

// The reference check of the local database and what the batch check of a
// card terminal reads.
void registerDataCheckers(ServiceRegistry& registry);

// Posts report queries to "/getReports" of the chosen server with the
// terminal's token; the reply's body, null when there is none.
QCoro::Task<Json> postReportQueries(Json queries);
// The same for any path of the back office.
QCoro::Task<Json> postToBackOffice(QString path, Json body);
