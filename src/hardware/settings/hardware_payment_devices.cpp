// The payment-device and printer-search handlers of the hardware settings.
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "data/db/aes_helper.h"
#include "hardware/settings/hardware_payment_rules.h"
#include "hardware/settings/hardware_settings_bloc.h"
#include "hardware/settings/hardware_settings_json.h"
#include "domain/usecases/devices/device_writes.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"
#include "hardware/terminal/sunmi_utils.h"

#include <stdexcept>

namespace {

using P = AppTerminalTypeProvider;
using S = HardwareSettingsState;
using hardware_settings_json::objectOf;
namespace R = HardwarePaymentRules;

const QString kPaymentSettingsKey = QStringLiteral("payment.settings");

QString l10n(QStringView key) { return AppLocalizations::instance().text(key); }

[[noreturn]] void refuse(QStringView key) { throw std::runtime_error(json::utf8(l10n(key))); }

// The latest test sale, for the cancel; it outlives the page. Its cancel
// holds the turn while it runs, so that a provider that answers the sale as
// it is being cancelled is heard after the cancel's completed.
struct RunningTest {
  std::shared_ptr<TerminalOperation> operation;
  std::shared_ptr<AsyncMutex> turn;
};
RunningTest& runningTest() {
  static RunningTest slot;
  return slot;
}

// The state field a text setting of the sheet is kept in; none for the
// settings that are not text.
std::optional<QString> S::*textFieldOf(ProviderSetting setting) {
  using C = ProviderSetting;
  switch (setting) {
    case C::gmid: return &S::paymentGMID;
    case C::gtid: return &S::paymentGTID;
    case C::gmpw: return &S::paymentGMPW;
    case C::merchantId: return &S::paymentMerchantId;
    case C::identification: return &S::paymentIdentification;
    case C::terminalId: return &S::paymentTerminalId;
    case C::login: return &S::paymentDeviceLogin;
    case C::sysLogin: return &S::paymentDeviceSysLogin;
    case C::sysPassword: return &S::paymentDeviceSysPassword;
    case C::clientId: return &S::paymentDeviceClientId;
    case C::clientSecret: return &S::paymentDeviceClientSecret;
    case C::pointOfSale: return &S::paymentDevicePointOfSale;
    case C::merchantName: return &S::paymentDeviceMerchantName;
    case C::epId: return &S::valorEpid;
    default: return nullptr;
  }
}

// The credentials a provider's devices store; none for an unknown one.
const std::vector<ProviderCredential>& credentialKeys(P provider) {
  static const std::vector<ProviderCredential> none;
  const PaymentProviderDescription* d = paymentProviders().find(provider);
  return d ? d->credentials : none;
}

bool carriesCredentials(P provider) { return !credentialKeys(provider).empty(); }

Json deviceTextOrNull(const std::optional<QString>& value) { return value ? Json(json::utf8(*value)) : Json(); }

// The credentials object of the provider, in its key order. A hidden field
// left empty keeps the value `stored` holds for it.
Json credentialsOf(const S& s, P provider, const Json& stored) {
  Json object = Json::object();
  for (const ProviderCredential& k : credentialKeys(provider)) {
    if (k.setting == ProviderSetting::qrMode) {
      object[k.key] = s.paymentDeviceQrMode ? Json(*s.paymentDeviceQrMode) : Json();
      continue;
    }
    if (k.setting == ProviderSetting::profileType) {
      object[k.key] = json::utf8(s.valorProfileType);
      continue;
    }
    const auto field = textFieldOf(k.setting);
    if (!field) continue;
    const std::optional<QString>& typed = s.*field;
    const QString key = QString::fromLatin1(k.key);
    if (R::secretKeys().contains(key) && (!typed || typed->isEmpty()) && s.paymentStoredSecrets.contains(key)) {
      object[k.key] = stored.contains(k.key) ? stored[k.key] : Json();
      continue;
    }
    object[k.key] = deviceTextOrNull(typed);
  }
  return object;
}

// The decoded credentials of a stored device; an empty object for none or
// for a value encrypted under another account.
Json storedCredentials(const SPaymentDevice& device, const HardwareSettingsBlocRepository& r) {
  const QString extra = device.extra.value_or(QString());
  if (extra.isEmpty()) return Json::object();
  // Older versions stored the object as plain JSON.
  QString plain = extra;
  if (!extra.contains(QLatin1String("{\""))) {
    const QString label = QStringLiteral("payment device \"%1\".").arg(device.name);
    plain = r.decrypt ? r.decrypt(extra, label) : AESHelper::decrypt(extra, label);
  }
  const Json value = json::parseOrNull(plain);
  return value.is_object() ? value : Json::object();
}

bool sharesVenueCredentials(P provider) {
  const PaymentProviderDescription* d = paymentProviders().find(provider);
  return d && d->sharesVenueCredentials;
}

bool keepsApplicationMode(P provider) {
  const PaymentProviderDescription* d = paymentProviders().find(provider);
  return d && d->keepsApplicationMode;
}

// Whether the device's own `extra` holds credentials its provider would
// otherwise share with the venue ("terminal.netevia"); any other falls back
// to the venue's.
bool holdsOwnCredentials(const SPaymentDevice& device) {
  return sharesVenueCredentials(R::providerOf(device.typeProvider)) && device.extra && !device.extra->isEmpty();
}

QString encrypted(const QString& plain, const HardwareSettingsBlocRepository& r) {
  return r.encrypt ? r.encrypt(plain) : AESHelper::encrypt(plain);
}

Json entryJson(const QString& deviceId, const STypesPayment& type, const S& s) {
  Json entry = Json::object();
  entry["payment_device_id"] = json::utf8(deviceId);
  entry["type_of_payment_id"] = json::utf8(type.id);
  entry["print_sales_receipt"] = s.printSalesReceipt ? Json(*s.printSalesReceipt) : Json();
  entry["print_void_refund_receipt"] = s.printVoidAndRefundReceipt ? Json(*s.printVoidAndRefundReceipt) : Json();
  entry["type_of_payment_name"] = json::utf8(type.name);
  return entry;
}

bool entryNames(const Json& entry, const QString& deviceId) {
  return entry.is_object() && entry.contains("payment_device_id") &&
         json::textForm(entry["payment_device_id"]) == deviceId;
}

// The first entry of the device removed; false when there was none.
bool removeFirstEntry(Json& list, const QString& deviceId) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (entryNames(*it, deviceId)) {
      list.erase(it);
      return true;
    }
  }
  return false;
}

QString textOrEmpty(const Json& object, const char* key) {
  return hardware_settings_json::memberText(object, key);
}

}  // namespace

void HardwareSettingsBlocRepository::useSunmi(std::shared_ptr<SunmiUtils> sunmi) {
  if (!sunmi) return;
  isSunmiDevice = sunmi->isSunmiDevice();
  setSunmiApplicationMode = [sunmi](QString mode) { return sunmi->setApplicationMode(std::move(mode)); };
  // Its facts are not used: that the SDK answers is what counts.
  retrieveSunmiDeviceInfo = [sunmi]() -> QCoro::Task<> {
    sunmi->retrieveDeviceInfo();
    co_return;
  };
}

void HardwareSettingsBloc::registerPaymentFields() {
  on<HardwareSettingsPaymentDevicesAdd>(&HardwareSettingsBloc::paymentDevicesAdd);
  on<HardwareSettingsPaymentDevicesUpdate>(&HardwareSettingsBloc::paymentDevicesUpdate);
  on<HardwareSettingsPaymentDevicesRemove>(&HardwareSettingsBloc::paymentDevicesRemove);
  on<HardwareSettingsPaymentDevicesUnlink>(&HardwareSettingsBloc::paymentDevicesUnlink);
  on<HardwareSettingsPaymentDevicesSelect>(&HardwareSettingsBloc::paymentDevicesSelect);
  on<HardwareSettingsPaymentDevicesTest>(&HardwareSettingsBloc::paymentDevicesTest);
  on<HardwareSettingsPaymentDevicesClosingBatch>(
      [](const HardwareSettingsPaymentDevicesClosingBatch&, Emit&) -> QCoro::Task<> { co_return; });
  on<HardwareSettingsPaymentDeviceDisconnection>(&HardwareSettingsBloc::paymentDeviceDisconnection);
  on<HardwareSettingsSearchPaymentDevice>(&HardwareSettingsBloc::searchPaymentDevice);
  on<HardwareSettingsSelectFoundTerminal>(
      [](const HardwareSettingsSelectFoundTerminal& e, Emit& emitter) -> QCoro::Task<> {
        // The device is stored with the port its provider listens on.
        const PaymentProviderDescription* d = paymentProviders().find(e.provider);
        const QString port = d && d->search ? QString::fromLatin1(d->search->devicePort) : QString();
        emitChange(emitter, [&](S& s) {
          s.paymentDeviceAddress = e.address;
          s.paymentDevicePort = port;
          s.paymentDeviceName = QString();
          s.paymentTypeOfPaymentId.clear();
          s.paymentTypeProvider = e.provider;
          // A found device is added, not the one edited before.
          s.paymentStoredSecrets.clear();
        });
        co_return;
      });

  on<HardwareSettingsPaymentDevicesTypeProviderChanged>(
      [](const HardwareSettingsPaymentDevicesTypeProviderChanged& e, Emit& emitter) -> QCoro::Task<> {
        emitChange(emitter, [&](S& s) { s.paymentTypeProvider = e.provider; });
        co_return;
      });
  on<HardwareSettingsPaymentDevicesTypeDeviceChanged>(
      [](const HardwareSettingsPaymentDevicesTypeDeviceChanged& e, Emit& emitter) -> QCoro::Task<> {
        emitChange(emitter, [&](S& s) { s.paymentTypeDevice = e.type; });
        co_return;
      });
  on<HardwareSettingsPaymentDevicesQrModeChanged>(
      [](const HardwareSettingsPaymentDevicesQrModeChanged& e, Emit& emitter) -> QCoro::Task<> {
        emitChange(emitter, [&](S& s) { s.paymentDeviceQrMode = e.mode; });
        co_return;
      });
  on<HardwareSettingsPaymentDevicesReceiptPrintStateChanged>(
      [](const HardwareSettingsPaymentDevicesReceiptPrintStateChanged& e, Emit& emitter) -> QCoro::Task<> {
        emitChange(emitter, [&](S& s) { s.printSalesReceipt = e.on; });
        co_return;
      });
  on<HardwareSettingsPaymentDevicesVoidRefundReceiptPrintStateChanged>(
      [](const HardwareSettingsPaymentDevicesVoidRefundReceiptPrintStateChanged& e, Emit& emitter) -> QCoro::Task<> {
        emitChange(emitter, [&](S& s) { s.printVoidAndRefundReceipt = e.on; });
        co_return;
      });
  onField<HardwareSettingsPaymentDevicesTypeOfPaymentChanged>(&S::paymentTypeOfPaymentId);
  onField<HardwareSettingsPaymentDevicesProfileTypeChanged>(&S::valorProfileType);
  onField<HardwareSettingsPaymentDevicesApplicationModeChanged>(&S::sunmiApplicationMode);
  onField<HardwareSettingsPaymentDevicesNameChanged>(&S::paymentDeviceName);
  onField<HardwareSettingsPaymentDevicesAddressChanged>(&S::paymentDeviceAddress);
  onField<HardwareSettingsPaymentDevicesPortChanged>(&S::paymentDevicePort);
  onField<HardwareSettingsPaymentDevicesLoginChanged>(&S::paymentDeviceLogin);
  onField<HardwareSettingsPaymentDevicesSysLoginChanged>(&S::paymentDeviceSysLogin);
  onField<HardwareSettingsPaymentDevicesPasswordChanged>(&S::paymentDeviceSysPassword);
  onField<HardwareSettingsPaymentDevicesClientIdChanged>(&S::paymentDeviceClientId);
  onField<HardwareSettingsPaymentDevicesClientSecretChanged>(&S::paymentDeviceClientSecret);
  onField<HardwareSettingsPaymentDevicesTerminalIdChanged>(&S::paymentTerminalId);
  onField<HardwareSettingsPaymentDevicesPointOfSaleChanged>(&S::paymentDevicePointOfSale);
  onField<HardwareSettingsPaymentDevicesMerchantNameChanged>(&S::paymentDeviceMerchantName);
  onField<HardwareSettingsPaymentDevicesMerchantIdChanged>(&S::paymentMerchantId);
  onField<HardwareSettingsPaymentDevicesIdentificationChanged>(&S::paymentIdentification);
  onField<HardwareSettingsPaymentDevicesGMIDChanged>(&S::paymentGMID);
  onField<HardwareSettingsPaymentDevicesGTIDChanged>(&S::paymentGTID);
  onField<HardwareSettingsPaymentDevicesGMPWChanged>(&S::paymentGMPW);
  onField<HardwareSettingsPaymentDevicesEpiChanged>(&S::valorEpid);
}

QCoro::Task<STypesPayment> HardwareSettingsBloc::paymentTypeOf(QString id) {
  if (!id.isEmpty() && repository_.typesOfPayments) {
    if (std::optional<STypesPayment> type = co_await repository_.typesOfPayments->getTypesById(id)) co_return *type;
  }
  co_return STypesPayment{};
}

QCoro::Task<> HardwareSettingsBloc::writePaymentEntries(std::optional<CBaseConfig> row,
                                                        std::function<void(Json& list)> change,
                                                        std::optional<Json> createWith) {
  if (!row) {
    if (!createWith) co_return;
    co_await repository_.createRemoteSetting->handle(kPaymentSettingsKey,
                                                     json::dump(Json{{"paymentSettings", Json::array({*createWith})}}));
    co_return;
  }
  Json value = objectOf(*row);
  if (!value.contains("paymentSettings") || !value["paymentSettings"].is_array())
    throw std::runtime_error("The payment settings hold no list of devices");
  change(value["paymentSettings"]);
  co_await repository_.updateRemoteSettings->handle(
      Json{{"key_name", json::utf8(kPaymentSettingsKey)}, {"key_value", json::utf8(json::dump(value))},
           {"mark_deleted", "0"}},
      row->id);
}

QCoro::Task<QStringList> HardwareSettingsBloc::otherWorkplacesLinking(QString deviceId,
                                                                      std::optional<CBaseConfig> own) {
  QStringList names;
  const CBaseConfigs rows = co_await repository_.getLocalSettings->handle();
  for (const CBaseConfig& row : rows.list) {
    if (row.markDeleted || row.keyName != kPaymentSettingsKey) continue;
    if (own && (row.id == own->id || row.wpId == own->wpId)) continue;
    const Json value = json::parseOrNull(row.keyValue);
    if (!HardwarePaymentRules::entryOf(value.is_object() ? std::optional<Json>(value) : std::nullopt, deviceId))
      continue;
    const QString name = repository_.workplaceName ? co_await repository_.workplaceName(row.wpId) : row.wpId;
    if (!names.contains(name)) names << name;
  }
  co_return names;
}

QCoro::Task<> HardwareSettingsBloc::pullPaymentDevicesAndReload(Emit& emitter, bool devices) {
  co_await pullSettings();
  if (devices) co_await repository_.syncTable->handle(QString::fromLatin1(SPaymentDevice::table));
  if (emitter.isActive()) co_await loadNow(emitter);
}

QCoro::Task<> HardwareSettingsBloc::paymentDevicesAdd(const HardwareSettingsPaymentDevicesAdd&, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_paymentDevicesAdd"),
                    [this](Emit& e) { return paymentDeviceSave(e, std::nullopt); });
}

QCoro::Task<> HardwareSettingsBloc::paymentDevicesUpdate(const HardwareSettingsPaymentDevicesUpdate& event,
                                                         Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_paymentDevicesUpdate"),
                    [this, device = event.device](Emit& e) { return paymentDeviceSave(e, device); });
}

QCoro::Task<> HardwareSettingsBloc::paymentDeviceSave(Emit& emitter, std::optional<SPaymentDevice> edited) {
  emitStatus(emitter, HardwareSettingsBlocStatus::loading);
  const S s = emitter.state();
  const P provider = s.paymentTypeProvider;
  // The stored credentials of the edited device, which the hidden fields
  // left empty keep: taken from the loaded row, not from what the view sent.
  Json stored = Json::object();
  if (edited) {
    SPaymentDevice source = *edited;
    if (s.paymentDevices) {
      for (const SPaymentDevice& d : s.paymentDevices->list) {
        if (d.id == edited->id) source = d;
      }
    }
    stored = storedCredentials(source, repository_);
    if (sharesVenueCredentials(provider) && !holdsOwnCredentials(source))
      stored = Json{{R::kGmpwKey, json::utf8(s.paymentNeteviaDefaults.gmpw)}};
  }
  SPaymentDevice row;
  row.id = edited ? edited->id : QString();
  row.name = s.paymentDeviceName.value_or(QString());
  row.ip = s.paymentDeviceAddress.value_or(QString());
  row.port = s.paymentDevicePort.value_or(QString());
  row.typeProvider = providerKey(provider);
  row.typeOfPaymentDevice = terminalTypeName(s.paymentTypeDevice);
  row.extra = carriesCredentials(provider) ? encrypted(json::dump(credentialsOf(s, provider, stored)), repository_)
                                           : QString();
  row.markDeleted = QStringLiteral("0");
  // The SDK holds the mode only on a Sunmi terminal; elsewhere the device is
  // still stored for the terminals that are.
  if (keepsApplicationMode(provider) && repository_.isSunmiDevice && repository_.setSunmiApplicationMode)
    co_await repository_.setSunmiApplicationMode(s.sunmiApplicationMode);
  Json sent = row.toJson();
  QString id = row.id;
  if (!edited) {
    sent.erase("id");
    const std::optional<SPaymentDevice> created = co_await repository_.paymentDevices->create(sent);
    if (!created) refuse(u"hardwarePaymentsNotSaved");
    id = created->id;
  } else {
    const bool updated = co_await repository_.paymentDevices->update(sent, id);
    if (!updated) refuse(u"hardwarePaymentsNotSaved");
  }
  // The row is stored; a failed link is reported after the reload, so that
  // the list shows what is stored.
  std::exception_ptr linkError;
  try {
    if (edited || !s.paymentTypeOfPaymentId.isEmpty()) {
      const Json entry = entryJson(id, co_await paymentTypeOf(s.paymentTypeOfPaymentId), s);
      const std::optional<CBaseConfig> settings = co_await localRow(kPaymentSettingsKey);
      const bool adding = !edited;
      co_await writePaymentEntries(
          settings,
          [&](Json& list) {
            if (!adding) {
              for (Json& existing : list) {
                if (entryNames(existing, id)) {
                  existing = entry;
                  return;
                }
              }
            }
            list.push_back(entry);
          },
          entry);
    }
  } catch (...) {
    linkError = std::current_exception();
  }
  co_await pullPaymentDevicesAndReload(emitter, true);
  if (linkError) std::rethrow_exception(linkError);
}

QCoro::Task<> HardwareSettingsBloc::paymentDevicesRemove(const HardwareSettingsPaymentDevicesRemove& event,
                                                         Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_paymentDevicesRemove"), [this, event](Emit& e) -> QCoro::Task<> {
    emitStatus(e, HardwareSettingsBlocStatus::loading);
    const QString id = event.device.id;
    const std::optional<CBaseConfig> settings = co_await localRow(kPaymentSettingsKey);
    // Another workplace still pays through the device: deleting it would
    // leave that workplace's link pointing at nothing.
    const QStringList others = co_await otherWorkplacesLinking(id, settings);
    if (!others.isEmpty()) {
      throw std::runtime_error(json::utf8(AppLocalizations::instance().format(
          u"hardwarePaymentsLinkedElsewhere", {{QStringLiteral("workplaces"), others.join(QStringLiteral(", "))}})));
    }
    // The link goes first, so that a failed delete leaves no link to a
    // deleted device behind.
    if (settings && HardwarePaymentRules::entryOf(json::parseOrNull(settings->keyValue), id)) {
      co_await writePaymentEntries(settings, [&](Json& list) { removeFirstEntry(list, id); }, std::nullopt);
    }
    co_await repository_.paymentDevices->remove(id);
    co_await pullPaymentDevicesAndReload(e, true);
  });
}

QCoro::Task<> HardwareSettingsBloc::paymentDevicesUnlink(const HardwareSettingsPaymentDevicesUnlink& event,
                                                         Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_paymentDevicesUnlink"), [this, event](Emit& e) -> QCoro::Task<> {
    emitStatus(e, HardwareSettingsBlocStatus::loading);
    const QString id = event.device.id;
    const std::optional<CBaseConfig> settings = co_await localRow(kPaymentSettingsKey);
    if (settings && HardwarePaymentRules::entryOf(json::parseOrNull(settings->keyValue), id)) {
      co_await writePaymentEntries(settings, [&](Json& list) { removeFirstEntry(list, id); }, std::nullopt);
    }
    co_await pullPaymentDevicesAndReload(e, false);
  });
}

QCoro::Task<> HardwareSettingsBloc::paymentDevicesSelect(const HardwareSettingsPaymentDevicesSelect& event,
                                                         Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_paymentDevicesSelect"), [this, event](Emit& e) -> QCoro::Task<> {
    const SPaymentDevice& device = event.device;
    const P provider = HardwarePaymentRules::providerOf(device.typeProvider);
    const AppTerminalType kind = terminalTypeByName(device.typeOfPaymentDevice).value_or(AppTerminalType::none);
    const S& shown = e.state();
    std::optional<Json> config;
    if (shown.paymentConfig) {
      const Json value = json::parseOrNull(shown.paymentConfig->keyValue);
      if (value.is_object()) config = value;
    }
    const std::optional<Json> entry = HardwarePaymentRules::entryOf(config, device.id);
    QString mode = shown.sunmiApplicationMode;
    // Only a Sunmi terminal holds the SDK; elsewhere the stored mode stays,
    // so that the device can still be edited.
    if (keepsApplicationMode(provider) && repository_.isSunmiDevice) {
      if (repository_.retrieveSunmiDeviceInfo) co_await repository_.retrieveSunmiDeviceInfo();
      mode = QStringLiteral("ECR");
    }
    const Json credentials = storedCredentials(device, repository_);
    const bool withCredentials = carriesCredentials(provider) && device.extra && !device.extra->isEmpty();
    const bool neteviaFallback = !holdsOwnCredentials(device);
    const auto flag = [&](const char* key) {
      return entry && entry->contains(key) && (*entry)[key].is_boolean() ? (*entry)[key].get<bool>() : false;
    };
    emitChange(e, [&](S& s) {
      // Stored secrets never go back into a field.
      s.paymentGMPW = QString();
      s.paymentMerchantId = QString();
      s.paymentIdentification = QString();
      s.paymentDeviceSysPassword = QString();
      s.paymentDeviceClientSecret = QString();
      s.paymentStoredSecrets.clear();
      // A device without Netevia credentials of its own takes those of
      // "terminal.netevia", the password kept behind its empty field.
      if (neteviaFallback) {
        const S::NeteviaDefaults& defaults = s.paymentNeteviaDefaults;
        s.paymentGMID = defaults.gmid;
        s.paymentGTID = defaults.gtid;
        if (!defaults.gmpw.isEmpty()) s.paymentStoredSecrets << QString::fromLatin1(R::kGmpwKey);
      }
      if (withCredentials) {
        for (const ProviderCredential& k : credentialKeys(provider)) {
          if (k.setting == ProviderSetting::qrMode) {
            s.paymentDeviceQrMode =
                credentials.contains(k.key) && credentials[k.key].is_number_integer() ? credentials[k.key].get<int>()
                                                                                      : 0;
            continue;
          }
          if (k.setting == ProviderSetting::profileType) {
            const QString profile = textOrEmpty(credentials, k.key);
            s.valorProfileType = profile.isEmpty() ? QStringLiteral("0") : profile;
            continue;
          }
          const auto field = textFieldOf(k.setting);
          if (!field) continue;
          const QString key = QString::fromLatin1(k.key);
          if (R::secretKeys().contains(key)) {
            if (!textOrEmpty(credentials, k.key).isEmpty()) s.paymentStoredSecrets << key;
            continue;
          }
          s.*field = textOrEmpty(credentials, k.key);
        }
      }
      s.paymentDeviceName = device.name;
      s.paymentDeviceAddress = device.ip;
      s.paymentDevicePort = device.port;
      s.paymentTypeProvider = provider;
      s.paymentTypeDevice = kind;
      s.paymentTypeOfPaymentId = entry ? textOrEmpty(*entry, "type_of_payment_id") : QString();
      s.printSalesReceipt = flag("print_sales_receipt");
      s.printVoidAndRefundReceipt = flag("print_void_refund_receipt");
      s.sunmiApplicationMode = mode;
    });
  });
}

QCoro::Task<> HardwareSettingsBloc::paymentDevicesTest(const HardwareSettingsPaymentDevicesTest& event,
                                                       Emit& emitter) {
  // Not behind the write lock: the cancel must reach the running sale.
  emitStatus(emitter, HardwareSettingsBlocStatus::testPayment);
  const auto turn = std::make_shared<AsyncMutex>();
  std::exception_ptr error;
  std::optional<TerminalResult> result;
  try {
    SPaymentDevice device = event.device;
    if (!device.provider) device.resolveProvider();
    const double amount = HardwarePaymentRules::testSaleAmount(device.provider.value_or(P::none));
    TerminalData data(device, TransactionType::sale);
    data.cardType = CardType::credit;
    data.subTotal = amount;
    data.mainAmt = amount;
    if (!repository_.terminalOperations) throw std::runtime_error("No card terminals in this build");
    std::shared_ptr<TerminalOperation> operation = repository_.terminalOperations(std::move(data));
    if (!operation) throw std::runtime_error("No card terminals in this build");
    runningTest() = {operation, turn};
    result = co_await operation->send();
  } catch (...) {
    error = std::current_exception();
  }
  // A cancel that is running ends first.
  const AsyncMutex::Guard afterCancel = co_await turn->lock();
  if (emitter.isActive()) {
    if (result && result->succeeded()) {
      emitStatus(emitter, HardwareSettingsBlocStatus::completed);
    } else {
      // Without a text the sale still failed: the status never stays on the
      // spinner.
      QString text = result ? result->error : QString();
      if (text.isEmpty()) text = l10n(result ? u"hardwarePaymentsTestFailed" : u"hardwarePaymentsTestNoAnswer");
      S next = emitter.state();
      next.status = HardwareSettingsBlocStatus::failure;
      next.error = text;
      next.printerSearchType.reset();
      emitter(std::move(next));
    }
  }
  if (error) co_await ExceptionUtils::logRuntime(error, QString(), name(), QStringLiteral("_paymentDevicesTest"));
}

QCoro::Task<> HardwareSettingsBloc::paymentDeviceDisconnection(const HardwareSettingsPaymentDeviceDisconnection&,
                                                               Emit& emitter) {
  const RunningTest test = runningTest();
  std::optional<AsyncMutex::Guard> turn;
  if (test.turn) turn.emplace(co_await test.turn->lock());
  std::exception_ptr error;
  try {
    if (test.operation) co_await test.operation->disconnection();
  } catch (...) {
    error = std::current_exception();
  }
  emitStatus(emitter, HardwareSettingsBlocStatus::completed);
  turn.reset();
  if (error)
    co_await ExceptionUtils::logRuntime(error, QString(), name(), QStringLiteral("_paymentDeviceDisconnection"));
}

QCoro::Task<> HardwareSettingsBloc::searchPaymentDevice(const HardwareSettingsSearchPaymentDevice& event,
                                                        Emit& emitter) {
  emitStatus(emitter, HardwareSettingsBlocStatus::loading);
  emitChange(emitter, [&](S& s) {
    s.status = HardwareSettingsBlocStatus::searchTerminals;
    s.paymentTypeProvider = event.provider;
  });
  co_return;
}

void HardwareSettingsBloc::registerPrinterSearch() {
  on<HardwareSettingsPrinterSearch>([](const HardwareSettingsPrinterSearch& e, Emit& emitter) -> QCoro::Task<> {
    emitStatus(emitter, HardwareSettingsBlocStatus::loading);
    emitChange(emitter, [&](S& s) {
      s.status = HardwareSettingsBlocStatus::searchPrinters;
      s.printerSearchType = e.kind;
    });
    co_return;
  });
  // Every pick takes the defaults of a fresh text printer on 80 mm paper.
  const auto pick = [](Emit& emitter, std::function<void(S&)> fill) {
    emitChange(emitter, [&](S& s) {
      s.status = HardwareSettingsBlocStatus::searchPrinters;
      s.printerVendorId = QString();
      s.printerProductId = QString();
      s.printerPaperSize = AppPrinterPaperSize::mm80;
      s.printType = AppPrintType::text;
      s.textCodeNumber = QStringLiteral("7");
      s.textSize.clear();
      s.textFontSize.clear();
      fill(s);
    });
  };
  on<HardwareSettingsSelectLanPrinter>([pick](const HardwareSettingsSelectLanPrinter& e, Emit& emitter) -> QCoro::Task<> {
    pick(emitter, [&](S& s) {
      s.printerType = AppPrinterType::lan;
      s.printerAddress = e.address;
      s.printerPort = QStringLiteral("9100");
    });
    co_return;
  });
  const auto star = [pick](Emit& emitter, const PortInfo& port, AppPrinterType kind, const QString& prefix,
                           const QString& portNumber) {
    pick(emitter, [&](S& s) {
      s.printerType = kind;
      if (port.portName) {
        QString address = *port.portName;
        if (address.startsWith(prefix)) address.remove(0, prefix.size());
        s.printerAddress = address;
      }
      s.printerPort = portNumber;
      if (port.macAddress) s.printerMac = *port.macAddress;
    });
  };
  on<HardwareSettingsSelectStarLanPrinter>(
      [star](const HardwareSettingsSelectStarLanPrinter& e, Emit& emitter) -> QCoro::Task<> {
        star(emitter, e.port, AppPrinterType::star, QStringLiteral("TCP:"), QStringLiteral("9100"));
        co_return;
      });
  on<HardwareSettingsSelectStarUsbPrinter>(
      [star](const HardwareSettingsSelectStarUsbPrinter& e, Emit& emitter) -> QCoro::Task<> {
        star(emitter, e.port, AppPrinterType::starUsb, QStringLiteral("USB:"), QString());
        co_return;
      });
  on<HardwareSettingsSelectUsbBLEPrinter>(
      [pick](const HardwareSettingsSelectUsbBLEPrinter& e, Emit& emitter) -> QCoro::Task<> {
        pick(emitter, [&](S& s) {
          s.printerType = e.printer.kind;
          s.printerAddress = e.printer.address;
          s.printerPort.clear();
          s.printerName = e.printer.technicalName;
          s.printerVendorId = e.printer.vendorId;
          s.printerProductId = e.printer.productId;
        });
        co_return;
      });
}
