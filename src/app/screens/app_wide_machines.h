#pragma once

class ScreenPorts;
class ServiceRegistry;

// Registers the machines that several features share, for the screens'
// ports to make at their first read: the terminal payment engine of the
// device and the stop list's writes of the signed-in employee (which the
// order engine takes as its stop list, and the checkout puts voided lines
// back through), and the catalogue export that the items dashboard starts.
void registerAppWideMachines(ServiceRegistry& registry, ScreenPorts& ports);
