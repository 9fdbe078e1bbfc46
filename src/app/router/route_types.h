#pragma once

#include "domain/order/order_navigation.h"

// Enumerations that route arguments carry. The subsystems that own them read
// and write them; the router only passes them on (and the order guard reads
// the order kind).

// The order kinds in their declaration order (allTypes: no filter). The
// stored `order_type` numbers are another mapping, kept by the order records.
enum class DOrderType { allTypes, tableService, togo, delivery, pickUp, quickOrder, kiosk };

enum class OrderListType { all, open, closed, pendingTips };
enum class TipsFilterType { all, noTips };

const char* enumText(NavigateTo value);
const char* enumText(DOrderType value);
const char* enumText(OrderListType value);
const char* enumText(TipsFilterType value);
const char* enumText(CustomStatusType value);
