#pragma once

#include <QString>

#include "data/db/connection_type.h"

// The board's report query: per closed order of the sales point, how many of
// its main lines are in each cooking status (the latest cooking row of each
// line, none counting as 0), void lines and the lines they void left out.
//
// The age of an order is compared in seconds with the window in seconds, so
// a 30-minute window admits exactly the orders closed less than 30 minutes
// ago. The sales point id travels as one quoted literal.
namespace OrderReadyQuery {

QString build(const QString& apid, qint64 windowSeconds, ConnectionType dialect);

}  // namespace OrderReadyQuery
