#pragma once

#include "data/models/order_header.h"
#include "data/models/transaction_model.h"
#include "domain/order/order_navigation.h"

// Enumerations that route arguments carry (the order kind, `DOrderType`, is
// the order records'; the tips filter, the transactions'). The subsystems that own them read and write them; the
// router only passes them on (and the order guard reads the order kind).

enum class OrderListType { all, open, closed, pendingTips };

const char* enumText(NavigateTo value);
const char* enumText(DOrderType value);
const char* enumText(OrderListType value);
const char* enumText(TipsFilterType value);
const char* enumText(CustomStatusType value);
