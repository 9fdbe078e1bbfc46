#include "hardware/settings/hardware_settings_bloc.h"
#include "hardware/settings/hardware_payment_rules.h"
#include "hardware/settings/hardware_settings_json.h"

#include "core/errors/exception_utils.h"
#include "domain/usecases/devices/device_writes.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"
#include "hardware/printer/printer.h"

#include <stdexcept>

namespace hardware_settings_json {

Json objectOf(const CBaseConfig& row) {
  Json value = Json::parse(json::utf8(row.keyValue));
  if (!value.is_object())
    throw std::runtime_error("The value of " + json::utf8(row.keyName) + " is not an object");
  return value;
}

QString memberText(const Json& object, const char* key) {
  return object.is_object() ? json::optText(object, key).value_or(QString()) : QString();
}

}  // namespace hardware_settings_json

namespace {

using hardware_settings_json::memberText;
using hardware_settings_json::objectOf;

const QString kHardwareSettingsClass = QStringLiteral("HardwareSettingsBloc");

QString trimmedOr(const std::optional<QString>& value) { return value ? value->trimmed() : QString(); }

}  // namespace

HardwareSettingsBloc::HardwareSettingsBloc(HardwareSettingsBlocRepository repository, QObject* parent)
    : Bloc(HardwareSettingsState{}, parent), repository_(std::move(repository)) {
  on<HardwareSettingsLoadEvent>(&HardwareSettingsBloc::load);
  on<HardwareSettingsPrinterAdd>(&HardwareSettingsBloc::printerAdd);
  on<HardwareSettingsPrinterRemove>(&HardwareSettingsBloc::printerRemove);
  on<HardwareSettingsPrinterSelect>(&HardwareSettingsBloc::printerSelect);
  on<HardwareSettingsPrinterUpdate>(&HardwareSettingsBloc::printerUpdate);
  on<HardwareSettingsPrinterMakeDefault>(&HardwareSettingsBloc::printerMakeDefault);
  on<HardwareSettingsPrinterTest>(&HardwareSettingsBloc::printerTest);
  on<HardwareSettingsPrinterTestConnect>(&HardwareSettingsBloc::printerTestConnect);
  on<HardwareSettingsPrinterRefreshConnect>(&HardwareSettingsBloc::printerRefreshConnect);
  on<HardwareSettingsPrinterNameChanged>(
      [](const HardwareSettingsPrinterNameChanged& e, Emit& emitter) -> QCoro::Task<> {
        emitChange(emitter, [&](HardwareSettingsState& s) {
          s.printerName = e.text;
          s.selection = e.selection;
        });
        co_return;
      });
  onField<HardwareSettingsPrinterSysNameChanged>(&HardwareSettingsState::printerSysName);
  onField<HardwareSettingsPrinterAddressChanged>(&HardwareSettingsState::printerAddress);
  onField<HardwareSettingsPrinterMacChanged>(&HardwareSettingsState::printerMac);
  on<HardwareSettingsPrinterTypeChanged>(
      [](const HardwareSettingsPrinterTypeChanged& e, Emit& emitter) -> QCoro::Task<> {
        // A new kind takes its own size defaults, which the editor fills again.
        emitChange(emitter, [&](HardwareSettingsState& s) {
          s.printerType = e.type;
          s.printType = AppPrintType::text;
          s.printerPort.clear();
          s.textSize.clear();
          s.textFontSize.clear();
          if (e.type == AppPrinterType::OstrevanPrinter) s.printerPaperSize = AppPrinterPaperSize::mm58;
        });
        co_return;
      });
  onField<HardwareSettingsPrinterPortChanged>(&HardwareSettingsState::printerPort);
  on<HardwareSettingsPrinterPaperSizeChanged>(
      [](const HardwareSettingsPrinterPaperSizeChanged& e, Emit& emitter) -> QCoro::Task<> {
        emitChange(emitter, [&](HardwareSettingsState& s) {
          s.printerPaperSize = e.size;
          s.textSize.clear();
          s.textFontSize.clear();
        });
        co_return;
      });
  on<HardwareSettingsPrintTypeChanged>(
      [](const HardwareSettingsPrintTypeChanged& e, Emit& emitter) -> QCoro::Task<> {
        emitChange(emitter, [&](HardwareSettingsState& s) {
          s.printType = e.type;
          s.textSize.clear();
          s.textFontSize.clear();
        });
        co_return;
      });
  onField<HardwareSettingsPrinterTextCodeNumberChanged>(&HardwareSettingsState::textCodeNumber);
  onField<HardwareSettingsPrinterTextFontSizeChanged>(&HardwareSettingsState::textFontSize);
  onField<HardwareSettingsPrinterTextSizeChanged>(&HardwareSettingsState::textSize);
  onField<HardwareSettingsPrinterVendorIdChanged>(&HardwareSettingsState::printerVendorId);
  onField<HardwareSettingsPrinterProductIdChanged>(&HardwareSettingsState::printerProductId);
  on<HardwareSettingsPrinterServerSwitchChanged>(&HardwareSettingsBloc::printerServerSwitch);
  on<HardwareSettingsFiscalAdd>(&HardwareSettingsBloc::fiscalAdd);
  on<HardwareSettingsFiscalUpdate>(&HardwareSettingsBloc::fiscalUpdate);
  on<HardwareSettingsFiscalSelect>(&HardwareSettingsBloc::fiscalSelect);
  on<HardwareSettingsFiscalRemove>(&HardwareSettingsBloc::fiscalRemove);
  on<HardwareSettingsFiscalMakeDefault>(&HardwareSettingsBloc::fiscalMakeDefault);
  on<HardwareSettingsFiscalLoginChanged>(
      [](const HardwareSettingsFiscalLoginChanged& e, Emit& emitter) -> QCoro::Task<> {
        emitChange(emitter, [&](HardwareSettingsState& s) { s.fiscalLogin = e.text; });
        co_return;
      });
  on<HardwareSettingsFiscalPasswordChanged>(
      [](const HardwareSettingsFiscalPasswordChanged& e, Emit& emitter) -> QCoro::Task<> {
        emitChange(emitter, [&](HardwareSettingsState& s) { s.fiscalPassword = e.text; });
        co_return;
      });
  on<HardwareSettingsFiscalPinChanged>(
      [](const HardwareSettingsFiscalPinChanged& e, Emit& emitter) -> QCoro::Task<> {
        emitChange(emitter, [&](HardwareSettingsState& s) { s.fiscalPin = e.text; });
        co_return;
      });
  on<HardwareSettingsFiscalSerialChanged>(
      [](const HardwareSettingsFiscalSerialChanged& e, Emit& emitter) -> QCoro::Task<> {
        emitChange(emitter, [&](HardwareSettingsState& s) { s.fiscalSerialNumber = e.text; });
        co_return;
      });
  on<HardwareSettingsFiscalTypeChanged>(
      [](const HardwareSettingsFiscalTypeChanged& e, Emit& emitter) -> QCoro::Task<> {
        emitChange(emitter, [&](HardwareSettingsState& s) { s.fiscalType = e.type; });
        co_return;
      });
  on<HardwareSettingsFiscalPaymentSwitchChanged>(&HardwareSettingsBloc::fiscalPaymentSwitch);
  on<HardwareSettingsClearAction>(&HardwareSettingsBloc::clearAction);
  registerPaymentFields();
  registerPrinterSearch();
  on<HardwareSettingsDisposeSearch>(&HardwareSettingsBloc::disposeSearch);
}

QString HardwareSettingsBloc::fiscalKeyOf(AppFiscalName type) {
  switch (type) {
    case AppFiscalName::webKassa:
      return QStringLiteral("webKassa");
    case AppFiscalName::reKassa:
      return QStringLiteral("reKassa");
    case AppFiscalName::none:
      break;
  }
  return QStringLiteral("none");
}

AppFiscalName HardwareSettingsBloc::fiscalTypeOf(const QString& key) {
  for (AppFiscalName type : {AppFiscalName::webKassa, AppFiscalName::reKassa}) {
    if (key.compare(fiscalKeyOf(type), Qt::CaseInsensitive) == 0) return type;
  }
  return AppFiscalName::none;
}

void HardwareSettingsBloc::emitStatus(Emit& emitter, HardwareSettingsBlocStatus status) {
  if (!emitter.isActive()) return;
  HardwareSettingsState next = emitter.state();
  next.status = status;
  next.error.reset();
  next.printerSearchType.reset();
  emitter(std::move(next));
}

QCoro::Task<> HardwareSettingsBloc::serially(Emit& emitter, QString method, Handler work) {
  // The lock outlives the bloc while a handler still waits on it.
  const std::shared_ptr<AsyncMutex> serial = serial_;
  auto guard = co_await serial->lock();
  if (!emitter.isActive()) co_return;
  std::exception_ptr error;
  try {
    co_await work(emitter);
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  const QString text = ExceptionUtils::describe(error);
  if (emitter.isActive()) {
    HardwareSettingsState next = emitter.state();
    next.status = HardwareSettingsBlocStatus::failure;
    next.error = text;
    next.printerSearchType.reset();
    emitter(std::move(next));
  }
  co_await ExceptionUtils::logRuntime(error, QString(), kHardwareSettingsClass, method);
}

QCoro::Task<std::optional<CBaseConfig>> HardwareSettingsBloc::localRow(QString key) {
  co_return co_await repository_.getLocalSettings->getSettingByNameConfig(std::move(key));
}

QCoro::Task<> HardwareSettingsBloc::pullSettings() {
  co_await repository_.syncTable->handle(QString::fromLatin1(CBaseConfig::table));
}

QCoro::Task<> HardwareSettingsBloc::writeSetting(QString key, std::optional<CBaseConfig> row, Json value) {
  const QString text = json::dump(value);
  if (row) {
    co_await repository_.updateRemoteSettings->handle(
        Json{{"key_name", json::utf8(key)}, {"key_value", json::utf8(text)}, {"mark_deleted", "0"}}, row->id);
  } else {
    co_await repository_.createRemoteSetting->handle(key, text);
  }
  co_await pullSettings();
}

QCoro::Task<> HardwareSettingsBloc::load(const HardwareSettingsLoadEvent&, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_loadEvent"), [this](Emit& e) { return loadNow(e); });
}

QCoro::Task<> HardwareSettingsBloc::loadNow(Emit& emitter) {
  emitStatus(emitter, HardwareSettingsBlocStatus::loading);
  std::vector<SPrinter> printers = co_await repository_.getLocalPrinters->handle();
  std::optional<CBaseConfig> printersConfig = co_await localRow(QStringLiteral("printers"));
  std::optional<CBaseConfig> printersSettings = co_await localRow(QStringLiteral("printers.settings"));
  std::optional<CBaseConfig> printQueueConfig = co_await localRow(QStringLiteral("print_queue_config"));
  std::optional<CBaseConfig> paymentConfig = co_await localRow(QStringLiteral("payment.settings"));
  SPaymentDevices devices = co_await repository_.getLocalPaymentDevices->handle();
  std::optional<CBaseConfig> netevia = co_await localRow(QStringLiteral("terminal.netevia"));
  std::optional<CBaseConfig> fiscalConfig = co_await localRow(QString::fromLatin1(kFiscalKey));
  if (!emitter.isActive()) co_return;
  const Json neteviaValue = netevia ? objectOf(*netevia) : Json::object();
  std::optional<Json> services;
  if (fiscalConfig) {
    const Json value = objectOf(*fiscalConfig);
    if (value.contains("services") && value["services"].is_object()) services = value["services"];
  }
  // Everything read replaces what was held, absences included, so a row
  // deleted elsewhere disappears at the next load.
  HardwareSettingsState next = emitter.state();
  next.status = HardwareSettingsBlocStatus::completed;
  next.error.reset();
  next.printerSearchType.reset();
  next.printers = std::move(printers);
  next.printersConfig = std::move(printersConfig);
  next.printersSettings = std::move(printersSettings);
  next.printQueueConfig = std::move(printQueueConfig);
  next.paymentConfig = std::move(paymentConfig);
  next.paymentDevices = std::move(devices);
  next.paymentNeteviaDefaults = {memberText(neteviaValue, HardwarePaymentRules::kGmidKey),
                                 memberText(neteviaValue, HardwarePaymentRules::kGtidKey),
                                 memberText(neteviaValue, HardwarePaymentRules::kGmpwKey)};
  next.paymentGMID = next.paymentNeteviaDefaults.gmid;
  next.paymentGTID = next.paymentNeteviaDefaults.gtid;
  next.paymentGMPW = next.paymentNeteviaDefaults.gmpw;
  next.fiscalConfig = std::move(fiscalConfig);
  next.fiscalServices = std::move(services);
  emitter(std::move(next));
}

QCoro::Task<> HardwareSettingsBloc::clearAction(const HardwareSettingsClearAction&, Emit& emitter) {
  // Every edit value goes back to that of a new device, so that nothing of
  // the one edited before, credentials least of all, reaches the next one.
  // The loaded rows stay: the badges and the switches keep showing them.
  emitChange(emitter, [](HardwareSettingsState& s) {
    const HardwareSettingsState fresh;
    s.printerId = QString();
    s.printerName = QString();
    s.printerSysName = QString();
    s.printerAddress.clear();
    s.printerPort.clear();
    s.printerMac.clear();
    s.printerVendorId = QString();
    s.printerProductId = QString();
    s.printerType = fresh.printerType;
    s.printType = fresh.printType;
    s.printerPaperSize = fresh.printerPaperSize;
    s.textCodeNumber = fresh.textCodeNumber;
    s.textFontSize.clear();
    s.textSize.clear();
    s.sysNameList.clear();
    s.paymentDeviceName = QString();
    s.paymentDeviceAddress = QString();
    s.paymentDevicePort = QString();
    s.paymentTypeOfPaymentId.clear();
    s.paymentTypeProvider = AppTerminalTypeProvider::none;
    s.paymentTypeDevice = AppTerminalType::none;
    s.paymentStoredSecrets.clear();
    s.paymentGMID = QString();
    s.paymentGTID = QString();
    s.paymentGMPW = QString();
    s.paymentMerchantId = QString();
    s.paymentTerminalId = QString();
    s.paymentIdentification = QString();
    s.paymentDeviceLogin = QString();
    s.paymentDeviceSysLogin = QString();
    s.paymentDeviceSysPassword = QString();
    s.paymentDeviceClientId = fresh.paymentDeviceClientId;
    s.paymentDeviceClientSecret = fresh.paymentDeviceClientSecret;
    s.paymentDevicePointOfSale = fresh.paymentDevicePointOfSale;
    s.paymentDeviceMerchantName = fresh.paymentDeviceMerchantName;
    s.paymentDeviceQrMode = fresh.paymentDeviceQrMode;
    s.valorEpid = fresh.valorEpid;
    s.valorProfileType = fresh.valorProfileType;
    s.sunmiApplicationMode = fresh.sunmiApplicationMode;
    s.printSalesReceipt = fresh.printSalesReceipt;
    s.printVoidAndRefundReceipt = fresh.printVoidAndRefundReceipt;
    s.fiscalType = AppFiscalName::none;
    s.fiscalLogin = QString();
    s.fiscalPassword = QString();
    s.fiscalPin = QString();
    s.fiscalSerialNumber = QString();
    s.fiscalEditedKey.reset();
    s.fiscalPasswordStored = false;
    s.fiscalPinStored = false;
  });
  co_return;
}

QCoro::Task<> HardwareSettingsBloc::disposeSearch(const HardwareSettingsDisposeSearch&, Emit& emitter) {
  emitStatus(emitter, HardwareSettingsBlocStatus::searchPrinters);
  co_return;
}

QCoro::Task<> HardwareSettingsBloc::fiscalAdd(const HardwareSettingsFiscalAdd&, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_fiscalAdd"), [this](Emit& e) { return fiscalSave(e, true); });
}

QCoro::Task<> HardwareSettingsBloc::fiscalUpdate(const HardwareSettingsFiscalUpdate&, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_fiscalUpdate"),
                    [this](Emit& e) { return fiscalSave(e, false); });
}

QCoro::Task<> HardwareSettingsBloc::fiscalSave(Emit& emitter, bool adding) {
  const HardwareSettingsState shown = emitter.state();
  if (shown.fiscalType == AppFiscalName::none) {
    // An entry without a kind would be stored under "none", where no fiscal
    // operation looks for it.
    if (!adding) throw std::runtime_error("Choose a fiscal service");
    emitStatus(emitter, HardwareSettingsBlocStatus::loading);
    co_await pullSettings();
    if (emitter.isActive()) co_await loadNow(emitter);
    co_return;
  }
  emitStatus(emitter, HardwareSettingsBlocStatus::loading);
  const QString key = fiscalKeyOf(shown.fiscalType);
  std::optional<CBaseConfig> row = co_await localRow(QString::fromLatin1(kFiscalKey));
  if (!row && adding) {
    // The back office may hold the row already; it is merged into, not
    // replaced.
    co_await pullSettings();
    row = co_await localRow(QString::fromLatin1(kFiscalKey));
  }
  if (!row && !adding) throw std::runtime_error("There is no fiscal service to update");
  Json value = row ? objectOf(*row) : Json::object();
  if (!value.contains("services") || !value["services"].is_object()) {
    if (!adding) throw std::runtime_error("There is no fiscal service to update");
    value["services"] = Json::object();
  }
  Json& services = value["services"];
  // A service being edited keeps the password and PIN it holds unless new
  // ones were typed.
  Json previous = Json::object();
  if (!adding && shown.fiscalEditedKey && services.contains(json::utf8(*shown.fiscalEditedKey))) {
    previous = services[json::utf8(*shown.fiscalEditedKey)];
  }
  const QString password = trimmedOr(shown.fiscalPassword);
  const QString pin = trimmedOr(shown.fiscalPin);
  Json entry = {{"login", json::utf8(trimmedOr(shown.fiscalLogin))},
                {"password", json::utf8(password.isEmpty() ? memberText(previous, "password") : password)},
                {"serial", json::utf8(trimmedOr(shown.fiscalSerialNumber))},
                {"pin", json::utf8(pin.isEmpty() ? memberText(previous, "pin") : pin)}};
  if (!adding && shown.fiscalEditedKey && *shown.fiscalEditedKey != key) {
    // The kind changed while editing: the entry moves to its new key.
    services.erase(json::utf8(*shown.fiscalEditedKey));
    if (memberText(value, "default") == *shown.fiscalEditedKey) value["default"] = json::utf8(key);
  }
  services[json::utf8(key)] = std::move(entry);
  co_await writeSetting(QString::fromLatin1(kFiscalKey), row, std::move(value));
  if (emitter.isActive()) co_await loadNow(emitter);
}

QCoro::Task<> HardwareSettingsBloc::fiscalSelect(const HardwareSettingsFiscalSelect& event, Emit& emitter) {
  const HardwareSettingsState& shown = emitter.state();
  if (!shown.fiscalServices || !shown.fiscalServices->contains(json::utf8(event.key))) co_return;
  const Json entry = (*shown.fiscalServices)[json::utf8(event.key)];
  emitChange(emitter, [&](HardwareSettingsState& s) {
    s.fiscalType = fiscalTypeOf(event.key);
    s.fiscalEditedKey = event.key;
    s.fiscalLogin = memberText(entry, "login");
    s.fiscalSerialNumber = memberText(entry, "serial");
    // The stored secrets never go back into a field: an empty field keeps them.
    s.fiscalPassword = QString();
    s.fiscalPin = QString();
    s.fiscalPasswordStored = !memberText(entry, "password").isEmpty();
    s.fiscalPinStored = !memberText(entry, "pin").isEmpty();
  });
  co_return;
}

QCoro::Task<> HardwareSettingsBloc::fiscalRemove(const HardwareSettingsFiscalRemove& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_fiscalRemove"), [this, event](Emit& e) -> QCoro::Task<> {
    emitStatus(e, HardwareSettingsBlocStatus::loading);
    const std::optional<CBaseConfig> row = co_await localRow(QString::fromLatin1(kFiscalKey));
    if (row) {
      Json value = objectOf(*row);
      if (!value.contains("services") || !value["services"].is_object())
        throw std::runtime_error("There is no fiscal service to remove");
      value["services"].erase(json::utf8(event.key));
      // Only the default itself stops being the default; the others keep
      // fiscalising.
      if (memberText(value, "default") == event.key) value["default"] = "";
      co_await writeSetting(QString::fromLatin1(kFiscalKey), row, std::move(value));
    } else {
      co_await pullSettings();
    }
    if (e.isActive()) co_await loadNow(e);
  });
}

QCoro::Task<> HardwareSettingsBloc::fiscalMakeDefault(const HardwareSettingsFiscalMakeDefault& event,
                                                      Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_fiscalMakeDefault"), [this, event](Emit& e) -> QCoro::Task<> {
    emitStatus(e, HardwareSettingsBlocStatus::loading);
    const std::optional<CBaseConfig> row = co_await localRow(QString::fromLatin1(kFiscalKey));
    if (row) {
      Json value = objectOf(*row);
      value["default"] = memberText(value, "default") == event.key ? std::string() : json::utf8(event.key);
      co_await writeSetting(QString::fromLatin1(kFiscalKey), row, std::move(value));
    } else {
      co_await pullSettings();
    }
    if (e.isActive()) co_await loadNow(e);
  });
}

QCoro::Task<> HardwareSettingsBloc::fiscalPaymentSwitch(
    const HardwareSettingsFiscalPaymentSwitchChanged& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_fiscalPaymentSwitch"), [this, event](Emit& e) -> QCoro::Task<> {
    const std::optional<CBaseConfig> row = e.state().fiscalConfig;
    Json value = row ? objectOf(*row) : Json::object();
    value["afterPayment"] = event.on ? "1" : "0";
    co_await writeSetting(QString::fromLatin1(kFiscalKey), row, std::move(value));
    std::optional<CBaseConfig> stored = co_await localRow(QString::fromLatin1(kFiscalKey));
    emitChange(e, [&](HardwareSettingsState& s) { s.fiscalConfig = std::move(stored); });
  });
}

const QStringList& HardwareSettingsBloc::printerRoles() {
  static const QStringList roles{QStringLiteral("bill_printers"), QStringLiteral("kitchen_printers"),
                                 QStringLiteral("cash_drawer_printers")};
  return roles;
}

void HardwareSettingsBloc::resetPrinterEditor(HardwareSettingsState& s) {
  s.printerId = QString();
  s.printerName = QString();
  s.printerSysName = QString();
  s.printerPort.clear();
  s.printerAddress.clear();
  s.printerMac.clear();
  s.printerVendorId = QString();
  s.printerProductId = QString();
  s.textCodeNumber.clear();
  s.textFontSize.clear();
  s.textSize.clear();
  s.printerPaperSize = AppPrinterPaperSize::mm80;
  s.printerType = AppPrinterType::lan;
  s.printType = AppPrintType::text;
}

namespace {

QString printTypeName(AppPrintType type) {
  return type == AppPrintType::image ? QStringLiteral("image") : QStringLiteral("text");
}

QString paperSizeName(AppPrinterPaperSize size) {
  return size == AppPrinterPaperSize::mm58 ? QStringLiteral("mm58") : QStringLiteral("mm80");
}

// "technical_name", "vendor_id" and "product_id" of a USB or Bluetooth
// printer, each only when not empty; nothing for the other kinds.
QString printerExtraOf(const HardwareSettingsState& s) {
  if (s.printerType != AppPrinterType::uSB && s.printerType != AppPrinterType::bluetooth) return QString();
  Json extra = Json::object();
  const auto put = [&](const char* key, const std::optional<QString>& value) {
    if (value && !value->isEmpty()) extra[key] = json::utf8(*value);
  };
  put("technical_name", s.printerName);
  put("vendor_id", s.printerVendorId);
  put("product_id", s.printerProductId);
  return extra.empty() ? QString() : json::dump(extra);
}

SPrinter printerRowOf(const HardwareSettingsState& s, const QString& id) {
  SPrinter p;
  p.id = id;
  p.name = s.printerName.value_or(QString());
  p.sysname = s.printerSysName.value_or(QString());
  p.type = printerTypeName(s.printerType);
  p.ip = s.printerAddress;
  p.mac = s.printerMac;
  p.port = s.printerPort;
  p.typePrint = printTypeName(s.printType);
  p.paperSize = paperSizeName(s.printerPaperSize);
  p.codePage = s.textCodeNumber;
  p.fontSize = s.textFontSize;
  p.textSize = s.textSize;
  p.extra = printerExtraOf(s);
  return p;
}

// A settings value as an object; an empty value is an empty object.
Json objectOrEmpty(const std::optional<CBaseConfig>& row) {
  if (!row || row->keyValue.trimmed().isEmpty()) return Json::object();
  return objectOf(*row);
}

}  // namespace

QCoro::Task<> HardwareSettingsBloc::printerAdd(const HardwareSettingsPrinterAdd&, Emit& emitter) {
  co_await printerSave(emitter, true);
}

QCoro::Task<> HardwareSettingsBloc::printerUpdate(const HardwareSettingsPrinterUpdate&, Emit& emitter) {
  co_await printerSave(emitter, false);
}

QCoro::Task<> HardwareSettingsBloc::printerSave(Emit& emitter, bool adding) {
  // A second tap on Save while the first one runs would store the printer twice.
  if (*savingPrinter_) co_return;
  *savingPrinter_ = true;
  const QString method = adding ? QStringLiteral("_printerAdd") : QStringLiteral("_printerUpdate");
  const std::shared_ptr<bool> saving = savingPrinter_;
  co_await serially(emitter, method, [this, adding, saving](Emit& e) -> QCoro::Task<> {
    struct Done {
      std::shared_ptr<bool> saving;
      ~Done() { *saving = false; }
    } done{saving};
    if (e.state().printerName.value_or(QString()).isEmpty())
      throw std::runtime_error("Printer name cannot be empty");
    const QString id = e.state().printerId.value_or(QString());
    if (!adding && id.isEmpty()) throw std::runtime_error("Config is missing.");
    emitStatus(e, HardwareSettingsBlocStatus::loading);
    std::optional<QString> warning;
    if (repository_.checkCorrectSettings) {
      const std::optional<HardwareSettingsPrinterProblem> problem =
          co_await repository_.checkCorrectSettings(e.state().printerType, e.state().printerAddress);
      if (!e.isActive()) co_return;
      if (problem && problem->refusesSave) throw std::runtime_error(json::utf8(problem->message));
      if (problem) warning = problem->message;
    }
    const Json row = printerRowOf(e.state(), adding ? QString() : id).toJson();
    Json sent = row;
    if (adding) sent.erase("id");
    if (adding) {
      const std::optional<SPrinter> created = co_await repository_.printers->create(sent);
      if (!created) throw std::runtime_error("The printer was not saved");
    } else {
      const bool updated = co_await repository_.printers->update(sent, id);
      if (!updated) throw std::runtime_error("The printer was not saved");
    }
    co_await repository_.syncTable->handle(QString::fromLatin1(SPrinter::table));
    if (!e.isActive()) co_return;
    HardwareSettingsState next = e.state();
    if (!adding) resetPrinterEditor(next);
    next.status =
        adding ? HardwareSettingsBlocStatus::printerAdded : HardwareSettingsBlocStatus::printerUpdated;
    next.error = warning;
    next.printerSearchType.reset();
    e(std::move(next));
    co_await loadNow(e);
  });
}

QCoro::Task<> HardwareSettingsBloc::printerRemove(const HardwareSettingsPrinterRemove& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_printerRemove"), [this, event](Emit& e) -> QCoro::Task<> {
    emitStatus(e, HardwareSettingsBlocStatus::loading);
    const QString id = event.printer.id;
    // The roles go first: a printer deleted while a role still names it
    // would leave that role pointing at nothing when the rewrite fails.
    const std::optional<CBaseConfig> row = co_await localRow(QString::fromLatin1(kPrintersSettingsKey));
    if (row) {
      Json value = objectOrEmpty(row);
      for (const QString& role : printerRoles()) {
        const std::string key = json::utf8(role);
        Json kept = Json::array();
        if (value.contains(key) && value[key].is_array()) {
          for (const Json& entry : value[key]) {
            if (json::text(entry, "id") != id) kept.push_back(entry);
          }
        }
        value[key] = std::move(kept);
      }
      co_await writeSetting(QString::fromLatin1(kPrintersSettingsKey), row, std::move(value));
    }
    co_await repository_.printers->remove(id);
    co_await repository_.syncTable->handle(QString::fromLatin1(SPrinter::table));
    if (!e.isActive()) co_return;
    emitChange(e, [](HardwareSettingsState& s) { resetPrinterEditor(s); });
    co_await loadNow(e);
  });
}

QCoro::Task<> HardwareSettingsBloc::printerSelect(const HardwareSettingsPrinterSelect& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_printerSelect"), [event](Emit& e) -> QCoro::Task<> {
    const SPrinter& p = event.printer;
    std::optional<QString> vendor;
    std::optional<QString> product;
    if (!p.extra.trimmed().isEmpty()) {
      const Json extra = Json::parse(json::utf8(p.extra));
      vendor = memberText(extra, "vendor_id");
      product = memberText(extra, "product_id");
    }
    emitChange(e, [&](HardwareSettingsState& s) {
      s.printerId = p.id;
      s.printerName = p.name;
      s.printerSysName = p.sysname;
      s.printerPort = p.port;
      s.printerAddress = p.ip;
      s.printerMac = p.mac;
      s.textCodeNumber = p.codePage;
      s.textFontSize = p.fontSize;
      s.textSize = p.textSize;
      s.printerVendorId = vendor;
      s.printerProductId = product;
      s.printerType = printerTypeByName(p.type).value_or(AppPrinterType::lan);
      // Every printer is created as a text printer: only an explicit
      // "image" opens as one, so saving never switches a printer to images.
      s.printType = p.typePrint == QLatin1String("image") ? AppPrintType::image : AppPrintType::text;
      s.printerPaperSize =
          p.paperSize == QLatin1String("mm58") ? AppPrinterPaperSize::mm58 : AppPrinterPaperSize::mm80;
    });
    co_return;
  });
}

QCoro::Task<> HardwareSettingsBloc::printerMakeDefault(const HardwareSettingsPrinterMakeDefault& event,
                                                       Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_printerMakeDefault"), [this, event](Emit& e) -> QCoro::Task<> {
    if (!printerRoles().contains(event.role)) throw std::runtime_error("Unknown printer role");
    emitStatus(e, HardwareSettingsBlocStatus::loading);
    const std::optional<CBaseConfig> row = co_await localRow(QString::fromLatin1(kPrintersSettingsKey));
    Json value = objectOrEmpty(row);
    const std::string key = json::utf8(event.role);
    Json list = value.contains(key) && value[key].is_array() ? value[key] : Json::array();
    Json kept = Json::array();
    bool present = false;
    for (const Json& entry : list) {
      if (json::text(entry, "id") == event.printer.id) {
        present = true;
      } else {
        kept.push_back(entry);
      }
    }
    if (!present) kept.push_back(Json{{"id", json::utf8(event.printer.id)}});
    value[key] = std::move(kept);
    co_await writeSetting(QString::fromLatin1(kPrintersSettingsKey), row, std::move(value));
    if (!e.isActive()) co_return;
    emitChange(e, [](HardwareSettingsState& s) { resetPrinterEditor(s); });
    co_await loadNow(e);
  });
}

QCoro::Task<> HardwareSettingsBloc::printerServerSwitch(
    const HardwareSettingsPrinterServerSwitchChanged& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_printerServerSwitch"), [this, event](Emit& e) -> QCoro::Task<> {
    std::optional<CBaseConfig> row = e.state().printQueueConfig;
    if (!row) row = co_await localRow(QString::fromLatin1(kPrintQueueKey));
    Json value = row ? objectOf(*row) : Json::object();
    value["this_wp_print_queue"] = event.on ? "1" : "0";
    co_await writeSetting(QString::fromLatin1(kPrintQueueKey), row, std::move(value));
    std::optional<CBaseConfig> stored = co_await localRow(QString::fromLatin1(kPrintQueueKey));
    emitChange(e, [&](HardwareSettingsState& s) { s.printQueueConfig = std::move(stored); });
  });
}

QCoro::Task<> HardwareSettingsBloc::printerTest(const HardwareSettingsPrinterTest& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_printerTest"), [this, event](Emit& e) -> QCoro::Task<> {
    if (repository_.receiptTest) co_await repository_.receiptTest(event.printer);
    if (e.isActive()) co_await loadNow(e);
  });
}

QCoro::Task<> HardwareSettingsBloc::printerTestConnect(const HardwareSettingsPrinterTestConnect& event,
                                                       Emit& emitter) {
  if (!repository_.printerList) co_return;
  const auto list = repository_.printerList;
  const QStringList names = co_await list(event.address, event.port);
  if (names.isEmpty()) co_return;
  emitChange(emitter, [&](HardwareSettingsState& s) { s.sysNameList = names; });
}

QCoro::Task<> HardwareSettingsBloc::printerRefreshConnect(const HardwareSettingsPrinterRefreshConnect&,
                                                          Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_printerRefreshConnect"), [this](Emit& e) -> QCoro::Task<> {
    emitStatus(e, HardwareSettingsBlocStatus::loading);
    if (repository_.testConnectDevices) co_await repository_.testConnectDevices();
    if (e.isActive()) co_await loadNow(e);
  });
}
