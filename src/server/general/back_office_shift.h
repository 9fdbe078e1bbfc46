#pragma once

#include <qcoro/qcorotask.h>

#include "core/json/json.h"

struct LocalServerServices;

// A venue server that starts serving in the middle of a day holds none of
// it: the sales point's shift and its orders are at the back office. Before
// the server opens a shift of its own it takes the one the back office holds
// open, with that shift's orders, so that its clients go on with the day
// instead of opening a second shift beside it.
namespace BackOfficeShift {

// When the local database holds no open shift for the sales point (and the
// workplace, where the point keeps shifts per workplace) of `opening`, the
// back office's open one of them is stored locally with its orders, as rows
// the back office has already. Rows the server holds already stay as they
// are. Answers whether a shift was taken; a back office that does not answer
// takes none and throws.
QCoro::Task<bool> takeOpenOne(const LocalServerServices& services, Row opening);

}  // namespace BackOfficeShift
