#pragma once

#include <QString>

// Gives the order screen a first load of the order, as it is stored now.
// Kept apart from the checkout's headers: the order engine's payment ports
// and the terminal flow's share a record name.
void reloadOrderScreen(const QString& orderId);
