#pragma once

class ServiceRegistry;

// Printers, payment devices, fiscal settings, taxes, tips, payment types,
// notes, clients, notifications, dumps and the dashboard, registration and
// assistant sources with their repositories and use cases.
void registerDeviceServices(ServiceRegistry& r);
