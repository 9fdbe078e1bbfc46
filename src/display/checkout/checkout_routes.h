#pragma once

// The refund pages of the checkout, which the order list opens too, are
// described beside the other payment pages.
#include "domain/navigation/payment_routes.h"
