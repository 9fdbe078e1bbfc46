#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include "core/json/json.h"
#include "core/utils/terminal_provider.h"

class TerminalSource;
struct TerminalData;
struct TerminalContexts;
struct TerminalDeviceFacts;

// What the payment-device sheet can show: the three rows every provider has,
// then the provider's own. The text fields also name where the sheet keeps
// what was typed.
enum class ProviderSetting {
  name,
  typeOfPayment,
  provider,
  typeDevice,
  gmid,
  gtid,
  gmpw,
  merchantId,
  identification,
  terminalId,
  address,
  port,
  epId,
  profileType,
  login,
  sysLogin,
  sysPassword,
  qrMode,
  clientId,
  clientSecret,
  pointOfSale,
  merchantName,
  ecrSwitch,
  receiptSwitch,
  voidRefundSwitch,
};

// The kind of machine a provider's own payment application runs on.
enum class ProviderMachine { any, sunmi, pax, valor };

// One member of the credentials object a device stores (encrypted) in its
// "extra", filled from one setting of the sheet.
struct ProviderCredential {
  const char* key;
  ProviderSetting setting;
};

// A provider whose terminals the settings can look for on the venue's
// network: the port searched and the port a found device is stored with.
struct ProviderSearch {
  quint16 port = 0;
  const char* devicePort = "";
  // Its place among the searches the settings offer.
  int place = 0;
};

// How the terminal refuses a provider on another kind of machine: the text
// is a message key when `hintKey` is set, else `text` as it stands.
struct ProviderMachineRefusal {
  ProviderMachine machine = ProviderMachine::any;
  const char* hintKey = nullptr;
  const char* text = nullptr;
};

// How a card-batch report prints: a batch-information request or a close,
// and the terminal's date and time patterns (ICU syntax).
struct ProviderBatchFormat {
  bool isBatchInfo = false;
  QString dateFormat;
  QString timeFormat;
};

// Everything the rest of the terminal asks of one payment provider. A
// provider fills one of these in its own folder and is listed once in
// payment_providers.cpp; callers ask the catalogue, never the enum.
struct PaymentProviderDescription {
  // The stored identity: its stored name is providerKey(id).
  AppTerminalTypeProvider id = AppTerminalTypeProvider::none;

  // The settings sheet.
  // The provider's own rows, in order, after name, payment type and provider.
  std::vector<ProviderSetting> settings;
  // The device's stored credentials, in their key order; none: no "extra".
  std::vector<ProviderCredential> credentials;
  // Offered only on its own kind of machine.
  ProviderMachine listedOn = ProviderMachine::any;
  // The countries (stored codes) where the provider is not offered.
  QStringList hiddenInCountries;
  std::optional<ProviderSearch> search;
  // The amount of the sheet's test sale.
  double testSaleAmount = 0.01;
  // A device without credentials of its own takes the venue's shared ones.
  bool sharesVenueCredentials = false;
  // The device's payment application keeps the mode the sheet chose.
  bool keepsApplicationMode = false;

  // The terminal's own answer is copied onto a merchant receipt.
  bool printsMerchantReceipt = true;
  // The receipt: the rows printed from the stored answer of one operation
  // (the void or refund answer when `isVoidOrRefund`); none prints no rows.
  Json (*receiptRows)(const Json& record, bool isVoidOrRefund) = nullptr;
  // The rows are the terminal's own printed receipt, which stands alone.
  bool receiptIsWhole = false;

  // The card-batch report: the summary rows of a non-empty batch answer, and
  // its per-transaction rows; none prints none.
  Json (*batchSummary)(const Json& batch, const ProviderBatchFormat& format) = nullptr;
  Json (*batchTransactions)(const Json& batch, bool isBatchInfo) = nullptr;

  // The request log: the name its requests are logged under.
  QString logName;

  // The terminal.
  ProviderMachineRefusal refusal;
  // A request that needs nothing of the terminal's contexts; wins over
  // `makeSource`.
  std::unique_ptr<TerminalSource> (*ownSource)(TerminalData& data) = nullptr;
  // The request of one operation, made on the terminal's contexts.
  std::unique_ptr<TerminalSource> (*makeSource)(TerminalData& data, const TerminalContexts& contexts) = nullptr;
  // The operator types the card on the payment screen.
  bool cardTypedOnScreen = false;
  // A tip change goes through the terminal even when it leaves no tip.
  bool takesEveryTipChange = false;
  // A tip change or a void is refused once the shift or the batch closed.
  bool refusedAfterClose = false;
  // The audit of its batch close leaves out the transaction list, which the
  // request log keeps.
  bool auditOmitsTransactions = false;
  // Its request holds a connection or a long call open and decides itself
  // whether it can be stopped.
  bool stopsItself = false;

  QString key() const { return providerKey(id); }
  QString name() const { return ParseToString::toName(id); }
  // Whether a machine with these facts is of the kind.
  static bool runsOn(ProviderMachine machine, bool sunmi, bool pax, bool valor);
};

// The described providers, in their stored order.
class PaymentProviderCatalogue {
 public:
  void add(PaymentProviderDescription description);

  const std::vector<PaymentProviderDescription>& all() const { return descriptions_; }
  const PaymentProviderDescription* find(AppTerminalTypeProvider id) const;
  // By stored name; none for a name no provider has.
  const PaymentProviderDescription* find(const QString& key) const;

 private:
  std::vector<PaymentProviderDescription> descriptions_;
};

// Every provider this terminal knows.
const PaymentProviderCatalogue& paymentProviders();
