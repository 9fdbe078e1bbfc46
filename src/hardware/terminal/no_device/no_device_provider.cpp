#include "hardware/terminal/no_device/no_device_provider.h"

#include "hardware/terminal/payment_data.h"
#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/terminal_source.h"

namespace {

class NoDeviceSource : public TerminalSource {
 public:
  explicit NoDeviceSource(TerminalData& data) : data_(data) {}

  QCoro::Task<TerminalResult> send() override {
    TerminalResult result;
    result.result = TransactionResult::success;
    result.provider = AppTerminalTypeProvider::noDevice;
    result.status = QStringLiteral("success");
    result.data = TerminalFunctions::addPaymentData(data_, providerKey(AppTerminalTypeProvider::noDevice),
                                                    Json{{"result", true}});
    co_return result;
  }

 private:
  TerminalData& data_;
};

std::unique_ptr<TerminalSource> makeNoDeviceSource(TerminalData& data) {
  return std::make_unique<NoDeviceSource>(data);
}

}  // namespace

void registerNoDeviceProvider(PaymentProviderCatalogue& catalogue) {
  PaymentProviderDescription d;
  d.id = AppTerminalTypeProvider::noDevice;
  d.printsMerchantReceipt = false;
  d.ownSource = makeNoDeviceSource;
  catalogue.add(std::move(d));
}
