#pragma once

class ServiceRegistry;

// Registers the machines beside the order engine for BlocUtils to make: the
// reasons and audit rows (one for the device), and per signed-in employee
// the notes, the line increments, the item pictures, the stop-list writes
// and the modifiers. The order engine's stop list is the stop-list machine.
void registerOrderLineMachines(ServiceRegistry& registry);
