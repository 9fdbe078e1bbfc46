#pragma once

#include <QString>

#include "domain/payment/fiscal_types.h"

// What each cash-register service calls a fiscal operation on the wire.

// reKassa's ticket operation ("" for none).
QString rekassaTicketOperation(TFiscalOperation operation);
// webKassa's OperationType (-1 for none).
int webkassaOperationType(TFiscalOperation operation);
