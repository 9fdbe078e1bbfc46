#pragma once

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

class ServiceRegistry;
class SunmiUtils;

// The card-terminal providers and what the fiscal clients need: the request
// log, the preferences, the back-office client and webKassa's own client.
void registerPaymentServices(ServiceRegistry& r);

// The start-up steps of the device's own vendor SDKs; each reads the device
// facts when it runs, so none calls an SDK before the device is known.
struct VendorSdkStartup {
  std::function<QCoro::Task<>()> initValor;
  std::function<QCoro::Task<>()> initSunmi;
  std::function<QCoro::Task<>()> initSunmiTsys;
};
VendorSdkStartup vendorSdkStartup();

// The Sunmi payment SDK's utility over the vendor SDK channel; it reads the
// device facts when made.
std::shared_ptr<SunmiUtils> sunmiUtils();
