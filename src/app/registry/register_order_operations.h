#pragma once

class ServiceRegistry;

// The discount, compliment and tax-exemption operations with the audit-row
// writer and the rights gate they are built with.
void registerOrderOperations(ServiceRegistry& registry);
