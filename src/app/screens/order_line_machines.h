#pragma once

#include <QString>

class ServiceRegistry;

// Registers the machines beside the order engine for BlocUtils to make: the
// reasons and audit rows (one for the device), and per signed-in employee
// the notes, the line increments, the item pictures, the modifiers, the
// clients and the custom dishes.
void registerOrderLineMachines(ServiceRegistry& registry);

// The client fields a new client needs ("requiredFields" of the order
// settings, "0,1,2" when unset).
QString orderClientRequiredFields();
