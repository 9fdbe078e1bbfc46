#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/async/async_mutex.h"
#include "core/bloc/bloc.h"
#include "core/json/json.h"
#include "core/values/app_printer_type.h"
#include "data/models/c_base_config.h"
#include "data/models/s_payment_device.h"
#include "data/models/s_printer.h"
#include "data/models/s_types_payment.h"
#include "domain/payment/terminal_operation.h"
#include "domain/usecases/devices/get_local_fiscalization.h"
#include "hardware/printer/printer_extra.h"
#include "platform/star/star_prnt.h"

class ScopedSettingWrite;
class GetLocalPaymentDevices;
class GetLocalPrinters;
class GetLocalSettings;
class SunmiUtils;
class SyncTable;
class PaymentDeviceWrites;
class PrinterWrites;
class SettingRowChange;
class TypesOfPaymentsOperations;

// The equipment of this workplace as the hardware page edits it: printers,
// payment devices and fiscal-register services, with the values of the one
// being added or edited. Every change of stored data goes to the back office
// first, the changed table is pulled back, and only then is the state
// reloaded from the local database.
//
//   initial ──load──> loading ──> completed
//   a change ──(loading)──> write, pull, reload ──> completed | failure
//
// The writes run one at a time in the order their events arrived; a field
// change never waits.
enum class HardwareSettingsBlocStatus {
  initial,
  loading,
  completed,
  failure,
  printerAdded,
  printerUpdated,
  searchPrinters,
  searchTerminals,
  testPayment,
};

struct HardwareSettingsState {
  HardwareSettingsBlocStatus status = HardwareSettingsBlocStatus::initial;
  // Present only in the state that reports the failure.
  std::optional<QString> error;

  // Printers.
  std::vector<SPrinter> printers;
  std::optional<CBaseConfig> printersConfig;    // "printers"
  std::optional<CBaseConfig> printersSettings;  // "printers.settings"
  std::optional<CBaseConfig> printQueueConfig;  // "print_queue_config"
  std::optional<QString> printerId;
  std::optional<QString> printerName;
  // Caret and selection (start, end) of the name field, so a rebuilt field
  // keeps its caret.
  std::optional<std::pair<int, int>> selection;
  std::optional<QString> printerSysName;
  QString printerAddress;
  QString printerPort;
  QString printerMac;
  std::optional<QString> printerVendorId;
  std::optional<QString> printerProductId;
  AppPrinterType printerType = AppPrinterType::lan;
  AppPrintType printType = AppPrintType::text;
  AppPrinterPaperSize printerPaperSize = AppPrinterPaperSize::mm80;
  std::optional<AppPrinterType> printerSearchType;
  QString textCodeNumber = QStringLiteral("7");
  QString textFontSize;
  QString textSize;
  QStringList sysNameList;

  // Payment devices.
  std::optional<SPaymentDevices> paymentDevices;
  std::optional<CBaseConfig> paymentConfig;  // "payment.settings"
  std::optional<QString> paymentDeviceName;
  std::optional<QString> paymentDeviceAddress;
  std::optional<QString> paymentDevicePort;
  AppTerminalTypeProvider paymentTypeProvider = AppTerminalTypeProvider::none;
  AppTerminalType paymentTypeDevice = AppTerminalType::none;
  QString paymentTypeOfPaymentId;
  // The three values of "terminal.netevia" as the last load read them; a
  // Netevia device that holds no credentials of its own falls back to them.
  struct NeteviaDefaults {
    QString gmid;
    QString gtid;
    QString gmpw;
  };
  NeteviaDefaults paymentNeteviaDefaults;
  // The Netevia fields; the load fills GMID and GTID from "terminal.netevia".
  std::optional<QString> paymentGMID;
  std::optional<QString> paymentGTID;
  std::optional<QString> paymentGMPW;
  std::optional<QString> paymentMerchantId;
  std::optional<QString> paymentTerminalId;
  std::optional<QString> paymentIdentification;
  std::optional<QString> paymentDeviceLogin;
  std::optional<QString> paymentDeviceSysLogin;
  std::optional<QString> paymentDeviceSysPassword;
  std::optional<QString> paymentDeviceClientId;
  std::optional<QString> paymentDeviceClientSecret;
  std::optional<QString> paymentDevicePointOfSale;
  std::optional<QString> paymentDeviceMerchantName;
  std::optional<int> paymentDeviceQrMode;
  std::optional<QString> valorEpid;
  QString valorProfileType = QStringLiteral("0");
  QString sunmiApplicationMode = QStringLiteral("ECR");
  std::optional<bool> printSalesReceipt;
  std::optional<bool> printVoidAndRefundReceipt;
  // The credential keys ("GMPW", "MerchantId", "Identification",
  // "sysPassword", "clientSecret") whose stored value the edited device
  // keeps: their fields open empty, an empty field keeps the stored value
  // and a typed one replaces it.
  QStringList paymentStoredSecrets;

  // Fiscal services.
  std::optional<CBaseConfig> fiscalConfig;  // "fiscal.settings"
  // Its "services" object, keys in the stored order; null without one.
  std::optional<Json> fiscalServices;
  AppFiscalName fiscalType = AppFiscalName::none;
  std::optional<QString> fiscalLogin;
  std::optional<QString> fiscalPassword;  // only what was typed, never the stored one
  std::optional<QString> fiscalPin;       // only what was typed, never the stored one
  std::optional<QString> fiscalSerialNumber;
  // The stored key of the service being edited; null while one is added.
  std::optional<QString> fiscalEditedKey;
  // Whether the edited service holds a password or a PIN that an empty
  // field keeps.
  bool fiscalPasswordStored = false;
  bool fiscalPinStored = false;

  QStringList logs;
};

struct HardwareSettingsLoadEvent {};
struct HardwareSettingsClearAction {};
struct HardwareSettingsDisposeSearch {};

struct HardwareSettingsFiscalAdd {};
struct HardwareSettingsFiscalUpdate {};
// Services are named by their stored key, not by a position in a map that
// may have changed since the list was drawn.
struct HardwareSettingsFiscalSelect {
  QString key;
};
struct HardwareSettingsFiscalRemove {
  QString key;
};
struct HardwareSettingsFiscalMakeDefault {
  QString key;
};
struct HardwareSettingsFiscalLoginChanged {
  QString text;
};
struct HardwareSettingsFiscalPasswordChanged {
  QString text;
};
struct HardwareSettingsFiscalPinChanged {
  QString text;
};
struct HardwareSettingsFiscalSerialChanged {
  QString text;
};
struct HardwareSettingsFiscalTypeChanged {
  AppFiscalName type = AppFiscalName::none;
};
struct HardwareSettingsFiscalPaymentSwitchChanged {
  bool on = false;
};

struct HardwareSettingsPrinterAdd {};
struct HardwareSettingsPrinterUpdate {};
struct HardwareSettingsPrinterRemove {
  SPrinter printer;
};
struct HardwareSettingsPrinterSelect {
  SPrinter printer;
};
// `role`: "bill_printers", "kitchen_printers" or "cash_drawer_printers".
struct HardwareSettingsPrinterMakeDefault {
  SPrinter printer;
  QString role;
};
struct HardwareSettingsPrinterTest {
  SPrinter printer;
};
struct HardwareSettingsPrinterTestConnect {
  QString address;
  QString port;
};
struct HardwareSettingsPrinterRefreshConnect {};
struct HardwareSettingsPrinterServerSwitchChanged {
  bool on = false;
};
struct HardwareSettingsPrinterNameChanged {
  QString text;
  std::optional<std::pair<int, int>> selection;
};
struct HardwareSettingsPrinterTypeChanged {
  AppPrinterType type = AppPrinterType::lan;
};
struct HardwareSettingsPrintTypeChanged {
  AppPrintType type = AppPrintType::text;
};
struct HardwareSettingsPrinterPaperSizeChanged {
  AppPrinterPaperSize size = AppPrinterPaperSize::mm80;
};
struct HardwareSettingsPrinterSysNameChanged {
  QString text;
};
struct HardwareSettingsPrinterAddressChanged {
  QString text;
};
struct HardwareSettingsPrinterMacChanged {
  QString text;
};
struct HardwareSettingsPrinterPortChanged {
  QString text;
};
struct HardwareSettingsPrinterTextCodeNumberChanged {
  QString text;
};
struct HardwareSettingsPrinterTextFontSizeChanged {
  QString text;
};
struct HardwareSettingsPrinterTextSizeChanged {
  QString text;
};
struct HardwareSettingsPrinterVendorIdChanged {
  QString text;
};
struct HardwareSettingsPrinterProductIdChanged {
  QString text;
};

struct HardwareSettingsPaymentDevicesAdd {};
struct HardwareSettingsPaymentDevicesUpdate {
  SPaymentDevice device;
};
struct HardwareSettingsPaymentDevicesRemove {
  SPaymentDevice device;
};
struct HardwareSettingsPaymentDevicesUnlink {
  SPaymentDevice device;
};
struct HardwareSettingsPaymentDevicesSelect {
  SPaymentDevice device;
};
struct HardwareSettingsPaymentDevicesTest {
  SPaymentDevice device;
};
// Closing a batch goes from the list straight to the terminal payment flow.
struct HardwareSettingsPaymentDevicesClosingBatch {};
struct HardwareSettingsPaymentDeviceDisconnection {};
struct HardwareSettingsSearchPaymentDevice {
  AppTerminalTypeProvider provider = AppTerminalTypeProvider::none;
};
// A payment terminal the network search found, of the provider searched for.
struct HardwareSettingsSelectFoundTerminal {
  AppTerminalTypeProvider provider = AppTerminalTypeProvider::none;
  QString address;
};
struct HardwareSettingsPaymentDevicesTypeProviderChanged {
  AppTerminalTypeProvider provider = AppTerminalTypeProvider::none;
};
struct HardwareSettingsPaymentDevicesTypeDeviceChanged {
  AppTerminalType type = AppTerminalType::none;
};
struct HardwareSettingsPaymentDevicesQrModeChanged {
  int mode = 0;
};
struct HardwareSettingsPaymentDevicesReceiptPrintStateChanged {
  bool on = false;
};
struct HardwareSettingsPaymentDevicesVoidRefundReceiptPrintStateChanged {
  bool on = false;
};
// The text changes of the device sheet, each carrying the text trimmed.
#define VELMAR_HARDWARE_TEXT_EVENT(Name) \
  struct Name {                         \
    QString text;                       \
  };
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesTypeOfPaymentChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesProfileTypeChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesApplicationModeChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesNameChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesAddressChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesPortChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesLoginChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesSysLoginChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesPasswordChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesClientIdChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesClientSecretChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesTerminalIdChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesPointOfSaleChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesMerchantNameChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesMerchantIdChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesIdentificationChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesGMIDChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesGTIDChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesGMPWChanged)
VELMAR_HARDWARE_TEXT_EVENT(HardwareSettingsPaymentDevicesEpiChanged)
#undef VELMAR_HARDWARE_TEXT_EVENT

// The printer search: which kind is shown, and the pick of a found printer.
struct HardwareSettingsPrinterSearch {
  AppPrinterType kind = AppPrinterType::lan;
};
struct HardwareSettingsSelectLanPrinter {
  QString address;
};
struct HardwareSettingsSelectStarLanPrinter {
  PortInfo port;
};
struct HardwareSettingsSelectStarUsbPrinter {
  PortInfo port;
};
struct HardwareSettingsSelectUsbBLEPrinter {
  PrinterExtra printer;
};

using HardwareSettingsEvent =
    std::variant<HardwareSettingsLoadEvent, HardwareSettingsClearAction, HardwareSettingsDisposeSearch,
                 HardwareSettingsPrinterAdd, HardwareSettingsPrinterUpdate, HardwareSettingsPrinterRemove,
                 HardwareSettingsPrinterSelect, HardwareSettingsPrinterMakeDefault,
                 HardwareSettingsPrinterTest, HardwareSettingsPrinterTestConnect,
                 HardwareSettingsPrinterRefreshConnect, HardwareSettingsPrinterServerSwitchChanged,
                 HardwareSettingsPrinterNameChanged, HardwareSettingsPrinterTypeChanged,
                 HardwareSettingsPrintTypeChanged, HardwareSettingsPrinterPaperSizeChanged,
                 HardwareSettingsPrinterSysNameChanged, HardwareSettingsPrinterAddressChanged,
                 HardwareSettingsPrinterMacChanged, HardwareSettingsPrinterPortChanged,
                 HardwareSettingsPrinterTextCodeNumberChanged, HardwareSettingsPrinterTextFontSizeChanged,
                 HardwareSettingsPrinterTextSizeChanged, HardwareSettingsPrinterVendorIdChanged,
                 HardwareSettingsPrinterProductIdChanged, HardwareSettingsFiscalAdd,
                 HardwareSettingsFiscalUpdate, HardwareSettingsFiscalSelect, HardwareSettingsFiscalRemove,
                 HardwareSettingsFiscalMakeDefault, HardwareSettingsFiscalLoginChanged,
                 HardwareSettingsFiscalPasswordChanged, HardwareSettingsFiscalPinChanged,
                 HardwareSettingsFiscalSerialChanged, HardwareSettingsFiscalTypeChanged,
                 HardwareSettingsFiscalPaymentSwitchChanged, HardwareSettingsPaymentDevicesAdd,
                 HardwareSettingsPaymentDevicesUpdate, HardwareSettingsPaymentDevicesRemove,
                 HardwareSettingsPaymentDevicesUnlink, HardwareSettingsPaymentDevicesSelect,
                 HardwareSettingsPaymentDevicesTest, HardwareSettingsPaymentDevicesClosingBatch,
                 HardwareSettingsPaymentDeviceDisconnection, HardwareSettingsSearchPaymentDevice,
                 HardwareSettingsSelectFoundTerminal,
                 HardwareSettingsPaymentDevicesTypeProviderChanged, HardwareSettingsPaymentDevicesTypeDeviceChanged,
                 HardwareSettingsPaymentDevicesQrModeChanged, HardwareSettingsPaymentDevicesReceiptPrintStateChanged,
                 HardwareSettingsPaymentDevicesVoidRefundReceiptPrintStateChanged,
                 HardwareSettingsPaymentDevicesTypeOfPaymentChanged, HardwareSettingsPaymentDevicesProfileTypeChanged,
                 HardwareSettingsPaymentDevicesApplicationModeChanged, HardwareSettingsPaymentDevicesNameChanged,
                 HardwareSettingsPaymentDevicesAddressChanged, HardwareSettingsPaymentDevicesPortChanged,
                 HardwareSettingsPaymentDevicesLoginChanged, HardwareSettingsPaymentDevicesSysLoginChanged,
                 HardwareSettingsPaymentDevicesPasswordChanged, HardwareSettingsPaymentDevicesClientIdChanged,
                 HardwareSettingsPaymentDevicesClientSecretChanged, HardwareSettingsPaymentDevicesTerminalIdChanged,
                 HardwareSettingsPaymentDevicesPointOfSaleChanged, HardwareSettingsPaymentDevicesMerchantNameChanged,
                 HardwareSettingsPaymentDevicesMerchantIdChanged, HardwareSettingsPaymentDevicesIdentificationChanged,
                 HardwareSettingsPaymentDevicesGMIDChanged, HardwareSettingsPaymentDevicesGTIDChanged,
                 HardwareSettingsPaymentDevicesGMPWChanged, HardwareSettingsPaymentDevicesEpiChanged,
                 HardwareSettingsPrinterSearch, HardwareSettingsSelectLanPrinter, HardwareSettingsSelectStarLanPrinter,
                 HardwareSettingsSelectStarUsbPrinter, HardwareSettingsSelectUsbBLEPrinter>;

// What the kind check of a printer found: a printer of another kind than the
// one chosen refuses the save; one that does not answer only warns.
struct HardwareSettingsPrinterProblem {
  QString message;
  bool refusesSave = false;
};

// The use cases the hardware settings read and write through.
struct HardwareSettingsBlocRepository {
  std::shared_ptr<ScopedSettingWrite> createRemoteSetting;
  std::shared_ptr<PaymentDeviceWrites> paymentDevices;
  std::shared_ptr<PrinterWrites> printers;
  std::shared_ptr<SettingRowChange> updateRemoteSettings;
  std::shared_ptr<GetLocalSettings> getLocalSettings;
  std::shared_ptr<GetLocalPrinters> getLocalPrinters;
  std::shared_ptr<GetLocalPaymentDevices> getLocalPaymentDevices;
  std::shared_ptr<SyncTable> syncTable;

  // What the printer drivers answer; an absent port is skipped.
  // The problem a printer of that kind at that address would have, if any.
  std::function<QCoro::Task<std::optional<HardwareSettingsPrinterProblem>>(AppPrinterType kind,
                                                                           QString address)>
      checkCorrectSettings;
  // Probes every printer and stamps those that answer as online.
  std::function<QCoro::Task<>()> testConnectDevices;
  // Prints the test receipt on the printer.
  std::function<QCoro::Task<>(SPrinter)> receiptTest;
  // The printer names of the print bridge at that address and port.
  std::function<QCoro::Task<QStringList>(QString address, QString port)> printerList;

  // Payment devices.
  std::shared_ptr<TypesOfPaymentsOperations> typesOfPayments;
  // Makes the card-terminal operation of a test sale.
  TerminalOperations terminalOperations;
  // Whether this machine is a Sunmi terminal, whose payment SDK holds the
  // application mode of a Forte device; elsewhere the SDK is never called.
  bool isSunmiDevice = false;
  std::function<QCoro::Task<>(QString mode)> setSunmiApplicationMode;
  std::function<QCoro::Task<>()> retrieveSunmiDeviceInfo;
  // The three above from the payment SDK's utility.
  void useSunmi(std::shared_ptr<SunmiUtils> sunmi);
  // The display name of a workplace; its id when unknown.
  std::function<QCoro::Task<QString>(QString workplaceId)> workplaceName;
  // Encrypts and decrypts the credentials of a device under this account's
  // key (AESHelper when unset).
  std::function<QString(const QString& plain)> encrypt;
  std::function<QString(const QString& encrypted, const QString& label)> decrypt;
};

struct HardwareSettingsBlocRepositoryFactory {
  // Each use case from the service registry.
  static HardwareSettingsBlocRepository create();
};

class HardwareSettingsBloc : public Bloc<HardwareSettingsEvent, HardwareSettingsState> {
 public:
  static constexpr const char* kFiscalKey = "fiscal.settings";
  static constexpr const char* kPrintersSettingsKey = "printers.settings";
  static constexpr const char* kPrintQueueKey = "print_queue_config";
  // The three printer roles of "printers.settings".
  static const QStringList& printerRoles();

  explicit HardwareSettingsBloc(HardwareSettingsBlocRepository repository, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("HardwareSettingsBloc"); }
  // Whether a write or a load runs or waits for its turn.
  bool busy() const { return serial_->isLocked(); }

  // "webKassa", "reKassa"; "none" for none.
  static QString fiscalKeyOf(AppFiscalName type);
  // The kind of a stored key, ignoring case; none for an unknown key.
  static AppFiscalName fiscalTypeOf(const QString& key);

 private:
  using Handler = std::function<QCoro::Task<>(Emit&)>;
  QCoro::Task<> serially(Emit& emitter, QString method, Handler work);

  QCoro::Task<> load(const HardwareSettingsLoadEvent& event, Emit& emitter);
  QCoro::Task<> loadNow(Emit& emitter);
  QCoro::Task<> clearAction(const HardwareSettingsClearAction& event, Emit& emitter);
  QCoro::Task<> disposeSearch(const HardwareSettingsDisposeSearch& event, Emit& emitter);

  QCoro::Task<> fiscalAdd(const HardwareSettingsFiscalAdd& event, Emit& emitter);
  QCoro::Task<> fiscalUpdate(const HardwareSettingsFiscalUpdate& event, Emit& emitter);
  QCoro::Task<> fiscalSave(Emit& emitter, bool adding);
  QCoro::Task<> fiscalSelect(const HardwareSettingsFiscalSelect& event, Emit& emitter);
  QCoro::Task<> fiscalRemove(const HardwareSettingsFiscalRemove& event, Emit& emitter);
  QCoro::Task<> fiscalMakeDefault(const HardwareSettingsFiscalMakeDefault& event, Emit& emitter);
  QCoro::Task<> fiscalPaymentSwitch(const HardwareSettingsFiscalPaymentSwitchChanged& event, Emit& emitter);

  QCoro::Task<> printerSave(Emit& emitter, bool adding);
  QCoro::Task<> printerAdd(const HardwareSettingsPrinterAdd& event, Emit& emitter);
  QCoro::Task<> printerUpdate(const HardwareSettingsPrinterUpdate& event, Emit& emitter);
  QCoro::Task<> printerRemove(const HardwareSettingsPrinterRemove& event, Emit& emitter);
  QCoro::Task<> printerSelect(const HardwareSettingsPrinterSelect& event, Emit& emitter);
  QCoro::Task<> printerMakeDefault(const HardwareSettingsPrinterMakeDefault& event, Emit& emitter);
  QCoro::Task<> printerTest(const HardwareSettingsPrinterTest& event, Emit& emitter);
  QCoro::Task<> printerTestConnect(const HardwareSettingsPrinterTestConnect& event, Emit& emitter);
  QCoro::Task<> printerRefreshConnect(const HardwareSettingsPrinterRefreshConnect& event, Emit& emitter);
  QCoro::Task<> printerServerSwitch(const HardwareSettingsPrinterServerSwitchChanged& event, Emit& emitter);
  template <typename E, typename Field>
  void onField(Field HardwareSettingsState::*field) {
    on<E>([field](const E& e, Emit& emitter) -> QCoro::Task<> {
      emitChange(emitter, [&](HardwareSettingsState& s) { s.*field = e.text; });
      co_return;
    });
  }
  QCoro::Task<> paymentDevicesAdd(const HardwareSettingsPaymentDevicesAdd& event, Emit& emitter);
  QCoro::Task<> paymentDevicesUpdate(const HardwareSettingsPaymentDevicesUpdate& event, Emit& emitter);
  QCoro::Task<> paymentDeviceSave(Emit& emitter, std::optional<SPaymentDevice> edited);
  QCoro::Task<> paymentDevicesRemove(const HardwareSettingsPaymentDevicesRemove& event, Emit& emitter);
  QCoro::Task<> paymentDevicesUnlink(const HardwareSettingsPaymentDevicesUnlink& event, Emit& emitter);
  QCoro::Task<> paymentDevicesSelect(const HardwareSettingsPaymentDevicesSelect& event, Emit& emitter);
  QCoro::Task<> paymentDevicesTest(const HardwareSettingsPaymentDevicesTest& event, Emit& emitter);
  QCoro::Task<> paymentDeviceDisconnection(const HardwareSettingsPaymentDeviceDisconnection& event, Emit& emitter);
  QCoro::Task<> searchPaymentDevice(const HardwareSettingsSearchPaymentDevice& event, Emit& emitter);
  void registerPaymentFields();
  void registerPrinterSearch();
  // The payment type of `id`: empty id and name when there is none.
  QCoro::Task<STypesPayment> paymentTypeOf(QString id);
  // Writes "payment.settings" after `change` edited its list. Without a row
  // of this workplace it creates one holding `createWith`, or writes nothing.
  QCoro::Task<> writePaymentEntries(std::optional<CBaseConfig> row, std::function<void(Json& list)> change,
                                    std::optional<Json> createWith);
  // The workplaces other than this one whose "payment.settings" names the device.
  QCoro::Task<QStringList> otherWorkplacesLinking(QString deviceId, std::optional<CBaseConfig> own);
  // After a payment device change: the pulls and the reload.
  QCoro::Task<> pullPaymentDevicesAndReload(Emit& emitter, bool devices);

  // After an update, a removal and a make-default nothing of the printer
  // edited stays in the editor.
  static void resetPrinterEditor(HardwareSettingsState& s);

  // The row of `key` of this workplace in the local database.
  QCoro::Task<std::optional<CBaseConfig>> localRow(QString key);
  // The back office first (an update of `row`, else a create of the key for
  // this workplace), then the pull of `c_base_config`.
  QCoro::Task<> writeSetting(QString key, std::optional<CBaseConfig> row, Json value);
  QCoro::Task<> pullSettings();

  // A copy with `status` and no error.
  static void emitStatus(Emit& emitter, HardwareSettingsBlocStatus status);
  template <typename Change>
  static void emitChange(Emit& emitter, Change change) {
    if (!emitter.isActive()) return;
    HardwareSettingsState next = emitter.state();
    next.status = HardwareSettingsBlocStatus::completed;
    next.error.reset();
    next.printerSearchType.reset();
    change(next);
    emitter(std::move(next));
  }

  HardwareSettingsBlocRepository repository_;
  std::shared_ptr<AsyncMutex> serial_ = std::make_shared<AsyncMutex>();
  std::shared_ptr<bool> savingPrinter_ = std::make_shared<bool>(false);
};
