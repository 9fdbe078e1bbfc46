#pragma once

class ServiceRegistry;

// The card-terminal providers and what the fiscal clients need: the request
// log, the preferences, the back-office client and webKassa's own client.
void registerPaymentServices(ServiceRegistry& r);
