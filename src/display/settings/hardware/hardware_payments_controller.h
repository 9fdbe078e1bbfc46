#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "display/settings/hardware/hardware_device_search.h"
#include "hardware/settings/hardware_payment_rules.h"
#include "hardware/settings/hardware_settings_bloc.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;

// What the payments tab, its device panel and its searches are built from.
struct HardwarePaymentsServices {
  std::shared_ptr<HardwareSettingsBloc> bloc;
  // The access PIN of "pos.interface.settings" before every write and test.
  std::shared_ptr<AccessPinPort> accessPin;
  // Opened before any employee signed in: the PIN is asked every time.
  bool fromLogin = false;
  KitDialogHostLookup dialogHost;
  // The rows of `s_types_of_payment`, deleted ones included.
  std::function<QCoro::Task<std::vector<STypesPayment>>()> paymentTypes;
  // The preference "country".
  std::function<QString()> country;
  HardwarePaymentRules::DeviceFacts facts;
  // Hands a close-batch report request for the device to the terminal
  // payment flow.
  std::function<QCoro::Task<>(SPaymentDevice)> closeBatch;
  // This machine's facts, as "key: value" lines.
  std::function<QCoro::Task<QStringList>()> deviceInfo;
  HardwareDeviceSearch::Services search;
};

struct HardwarePaymentsServicesFactory {
  // The services of the moment from the service registry, for the page's
  // machine, its access PIN and dialog host.
  static HardwarePaymentsServices create(std::shared_ptr<HardwareSettingsBloc> bloc,
                                         std::shared_ptr<AccessPinPort> accessPin, KitDialogHostLookup dialogHost,
                                         bool fromLogin);
};

// One option of a drop-down of the panel.
struct HardwarePaymentChoiceRow {
  Q_GADGET
  Q_PROPERTY(QString value MEMBER value)
  Q_PROPERTY(QString label MEMBER label)

 public:
  QString value;
  QString label;
  bool operator==(const HardwarePaymentChoiceRow&) const = default;
};

// One device of the payments tab.
struct HardwarePaymentDeviceRow {
  Q_GADGET
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(bool hasSubtitle MEMBER hasSubtitle)
  Q_PROPERTY(QString address MEMBER address)
  Q_PROPERTY(QString paymentType MEMBER paymentType)
  Q_PROPERTY(bool linked MEMBER linked)

 public:
  QString title;
  bool hasSubtitle = false;
  QString address;
  QString paymentType;
  bool linked = false;
  bool operator==(const HardwarePaymentDeviceRow&) const = default;
};

// The bottom-sheet panel in which a payment device is added or edited: the
// controls of its provider, each field filled once from the state, every
// change sent to the machine trimmed, and Add or Save only when every shown
// field passes. Raised per opening through the dialog host.
class HardwarePaymentPanel : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the payments tab")
  Q_PROPERTY(bool editing READ editing CONSTANT)
  Q_PROPERTY(QStringList controls READ controls NOTIFY changed)
  Q_PROPERTY(RecordListModelBase* providers READ providers CONSTANT)
  Q_PROPERTY(int providerIndex READ providerIndex NOTIFY changed)
  Q_PROPERTY(RecordListModelBase* paymentTypes READ paymentTypes CONSTANT)
  Q_PROPERTY(int paymentTypeIndex READ paymentTypeIndex NOTIFY changed)
  Q_PROPERTY(RecordListModelBase* deviceTypes READ deviceTypes CONSTANT)
  Q_PROPERTY(int deviceTypeIndex READ deviceTypeIndex NOTIFY changed)
  Q_PROPERTY(RecordListModelBase* qrModes READ qrModes CONSTANT)
  Q_PROPERTY(int qrModeIndex READ qrModeIndex NOTIFY changed)
  Q_PROPERTY(RecordListModelBase* profileTypes READ profileTypes CONSTANT)
  Q_PROPERTY(int profileTypeIndex READ profileTypeIndex NOTIFY changed)
  Q_PROPERTY(bool ecrMode READ ecrMode NOTIFY changed)
  Q_PROPERTY(bool salesReceipt READ salesReceipt NOTIFY changed)
  Q_PROPERTY(bool voidRefundReceipt READ voidRefundReceipt NOTIFY changed)
  Q_PROPERTY(QVariantMap errors READ errors NOTIFY errorsChanged)
  // Bumped when a field must take its text from the state again (a port preset).
  Q_PROPERTY(int refills READ refills NOTIFY changed)

 public:
  HardwarePaymentPanel(HardwarePaymentsServices services, std::optional<SPaymentDevice> edited,
                       std::function<void(HardwareSettingsEvent)> write, QObject* parent = nullptr);
  ~HardwarePaymentPanel() override;

  QUrl source() const override;
  void dismiss() override { close(); }

  bool editing() const { return edited_.has_value(); }
  QStringList controls() const;
  RecordListModelBase* providers() { return &providers_; }
  int providerIndex() const;
  RecordListModelBase* paymentTypes() { return &paymentTypes_; }
  int paymentTypeIndex() const;
  RecordListModelBase* deviceTypes() { return &deviceTypes_; }
  int deviceTypeIndex() const;
  RecordListModelBase* qrModes() { return &qrModes_; }
  int qrModeIndex() const;
  RecordListModelBase* profileTypes() { return &profileTypes_; }
  int profileTypeIndex() const;
  bool ecrMode() const { return state().sunmiApplicationMode == QLatin1String("ECR"); }
  bool salesReceipt() const { return state().printSalesReceipt.value_or(false); }
  bool voidRefundReceipt() const { return state().printVoidAndRefundReceipt.value_or(false); }
  QVariantMap errors() const { return errors_; }
  int refills() const { return refills_; }

  // The text field `name` ("name", "address", "gmpw" ...): its title, hint,
  // whether it hides its text, drops blanks, and keeps a stored value.
  Q_INVOKABLE QVariantMap field(const QString& name) const;
  // What the field shows when it is first built: the state's value trimmed;
  // empty for a stored secret.
  Q_INVOKABLE QString initialText(const QString& name) const;
  // What the field was last given: a preset picked, else what was typed,
  // else its first text.
  Q_INVOKABLE QString typedText(const QString& name) const;
  // A keystroke: the machine takes the text trimmed, the field keeps it.
  Q_INVOKABLE void typed(const QString& name, const QString& text);
  Q_INVOKABLE QString withoutBlanks(const QString& text) const { return HardwarePaymentRules::withoutBlanks(text); }
  Q_INVOKABLE QStringList portPresets() const { return HardwarePaymentRules::portPresets(); }
  Q_INVOKABLE void pickPort(const QString& preset);
  Q_INVOKABLE void chooseProvider(int index);
  Q_INVOKABLE void choosePaymentType(int index);
  Q_INVOKABLE void chooseDeviceType(int index);
  Q_INVOKABLE void chooseQrMode(int index);
  Q_INVOKABLE void chooseProfileType(int index);
  Q_INVOKABLE void setEcrMode(bool on);
  Q_INVOKABLE void setSalesReceipt(bool on);
  Q_INVOKABLE void setVoidRefundReceipt(bool on);
  // Add or Save Changes: validates the shown fields as typed; only when all
  // pass is the device written (after the access PIN) and the panel closed.
  Q_INVOKABLE bool save();

 signals:
  void changed();
  void errorsChanged();

 private:
  const HardwareSettingsState& state() const { return services_.bloc->state(); }
  QCoro::Task<> loadPaymentTypes();
  void refresh();

  HardwarePaymentsServices services_;
  std::optional<SPaymentDevice> edited_;
  std::function<void(HardwareSettingsEvent)> write_;
  Subscription following_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<AppTerminalTypeProvider> offered_;
  std::vector<STypesPayment> types_;
  std::map<QString, QString> typedTexts_;
  QVariantMap errors_;
  int refills_ = 0;
  RecordListModel<HardwarePaymentChoiceRow> providers_;
  RecordListModel<HardwarePaymentChoiceRow> paymentTypes_;
  RecordListModel<HardwarePaymentChoiceRow> deviceTypes_;
  RecordListModel<HardwarePaymentChoiceRow> qrModes_;
  RecordListModel<HardwarePaymentChoiceRow> profileTypes_;
};

// The payments tab: the devices of the account with their menus, the
// search for payment terminals on the network and the device panel. Per
// hardware page; it shares the page's machine. Every write and the test
// sale ask the access PIN of "pos.interface.settings".
class HardwarePaymentsController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the hardware page")
  Q_PROPERTY(RecordListModelBase* devices READ devices CONSTANT)
  Q_PROPERTY(bool hasDevices READ hasDevices NOTIFY stateChanged)

 public:
  explicit HardwarePaymentsController(HardwarePaymentsServices services, QObject* parent = nullptr);
  ~HardwarePaymentsController() override;

  RecordListModelBase* devices() { return &devices_; }
  bool hasDevices() const { return !devices_.records().empty(); }

  // The page's add button on this tab.
  Q_INVOKABLE void openAdd();
  // The add panel, the edit values already cleared.
  void openAddPanel() { openPanel(std::nullopt); }
  // Opening a row's menu loads the device into the edit values.
  Q_INVOKABLE void openMenu(int row);
  Q_INVOKABLE void edit(int row);
  Q_INVOKABLE void unlink(int row);
  Q_INVOKABLE void closeBatch(int row);
  Q_INVOKABLE void test(int row);
  Q_INVOKABLE void showDeviceInfo();
  Q_INVOKABLE void remove(int row);
  Q_INVOKABLE void openSearch();
  // The printer editor's "Search".
  Q_INVOKABLE void openPrinterSearch();
  // The cancel of a running test sale.
  Q_INVOKABLE void cancelTest();

  // The device of a row with its provider resolved; none past the list.
  std::optional<SPaymentDevice> deviceAt(int row) const;
  // After the access PIN: sends the write.
  QCoro::Task<bool> guarded(HardwareSettingsEvent event);

 protected:
  void refresh() override;

 private:
  void raise(std::shared_ptr<KitOverlayDialog> dialog);
  void openPanel(std::optional<SPaymentDevice> edited);
  void spawn(std::function<QCoro::Task<>()> work, const char* method);

  HardwarePaymentsServices services_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  RecordListModel<HardwarePaymentDeviceRow> devices_;
};
