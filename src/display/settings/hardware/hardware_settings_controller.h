#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "display/settings/hardware/hardware_payments_controller.h"
#include "hardware/settings/hardware_settings_bloc.h"
#include "hardware/settings/hardware_settings_rules.h"
#include "display/settings/settings_sections.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"
#include "ui_kit/timed_message.h"

class AccessPinPort;
class Clock;
class HardwareSettingsController;

// One printer of the printers tab.
struct HardwarePrinterRow {
  Q_GADGET
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString ip MEMBER ip)
  Q_PROPERTY(QString mac MEMBER mac)
  Q_PROPERTY(bool online MEMBER online)
  Q_PROPERTY(bool seen MEMBER seen)
  Q_PROPERTY(QString lastOnline MEMBER lastOnline)
  Q_PROPERTY(bool bill MEMBER bill)
  Q_PROPERTY(bool kitchen MEMBER kitchen)
  Q_PROPERTY(bool drawer MEMBER drawer)

 public:
  QString title;
  QString ip;
  QString mac;
  bool online = false;
  // Ever seen online; otherwise the last-online line says "not connected".
  bool seen = false;
  QString lastOnline;
  bool bill = false;
  bool kitchen = false;
  bool drawer = false;
  bool operator==(const HardwarePrinterRow&) const = default;
};

// One service of the fiscal tab, by its stored key.
struct HardwareFiscalRow {
  Q_GADGET
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString serial MEMBER serial)
  Q_PROPERTY(bool isDefault MEMBER isDefault)

 public:
  QString key;
  QString serial;
  bool isDefault = false;
  bool operator==(const HardwareFiscalRow&) const = default;
};

// A sheet of the hardware page raised through the dialog host: its QML file
// takes it as `dialog` and reaches the page through `dialog.controller`.
class HardwareSettingsSheet : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the hardware settings page")
  Q_PROPERTY(HardwareSettingsController* controller READ controller CONSTANT)
  Q_PROPERTY(bool editing READ editing CONSTANT)

 public:
  HardwareSettingsSheet(HardwareSettingsController* controller, QUrl source, bool editing = false,
                        QObject* parent = nullptr);
  QUrl source() const override { return source_; }
  void dismiss() override { close(); }

  HardwareSettingsController* controller() const { return controller_; }
  bool editing() const { return editing_; }

 private:
  HardwareSettingsController* controller_;
  QUrl source_;
  bool editing_;
};

struct HardwareSettingsScreenServices {
  // Made anew for each visit of the page; the page closes it when it goes.
  std::shared_ptr<HardwareSettingsBloc> bloc;
  // Application-wide: the page reopens on the tab last chosen.
  std::shared_ptr<HardwareTabsBloc> tabs;
  std::shared_ptr<AccessPinPort> accessPin;
  // Opened from the sign-in screens: every write asks the PIN then.
  bool fromLogin = false;
  KitDialogHostLookup dialogHost;
  std::shared_ptr<Clock> clock;
  // The venue's date and time forms; the US forms without it.
  std::function<VenueDateTimeFormat()> dateTimeFormat;
  // The preference "country", read once.
  QString country;
  HardwareSettingsRules::DeviceFacts device;
  // The connection fields are required (false on terminals with a built-in
  // printer).
  bool printerNeedsPort = true;
  // The print-queue screen.
  std::function<void()> openPrintQueue;
  // The payments tab and the printer search; without a machine there is none.
  HardwarePaymentsServices payments;
};

// The hardware section of the settings screen: the tabs (printers,
// payments, fiscalization where "country" is "kz"), the add button that
// opens the current tab's sheet, and the page's progress and snack bar.
// Every save, removal, make-default, switch and test print asks the access
// PIN of "pos.interface.settings" first.
//
//   loading ──> tabs (completed, failure, a feature status)
//   testPayment: progress and Cancel only
//
// Lives per page: the settings frame makes one each time the hardware page
// is shown, with a new hardware machine; the tab machine outlives it.
class HardwareSettingsController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the settings frame with a new hardware settings machine")
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  Q_PROPERTY(int tabCount READ tabCount CONSTANT)
  Q_PROPERTY(int tabIndex READ tabIndex NOTIFY tabChanged)
  Q_PROPERTY(QString message READ message NOTIFY messageChanged)
  Q_PROPERTY(QAbstractItemModel* printers READ printers CONSTANT)
  Q_PROPERTY(bool printServer READ printServer NOTIFY stateChanged)
  Q_PROPERTY(QStringList roleEntries READ roleEntries CONSTANT)
  Q_PROPERTY(QAbstractItemModel* fiscalServices READ fiscalServices CONSTANT)
  Q_PROPERTY(bool fiscalListed READ fiscalListed NOTIFY stateChanged)
  Q_PROPERTY(bool fiscalAfterPayment READ fiscalAfterPayment NOTIFY stateChanged)
  Q_PROPERTY(HardwarePaymentsController* payments READ payments CONSTANT)

 public:
  enum class Status { Loading, Tabs, TestPayment };
  Q_ENUM(Status)
  static constexpr qint64 kMessageMs = 4000;

  explicit HardwareSettingsController(HardwareSettingsScreenServices services, QObject* parent = nullptr);
  ~HardwareSettingsController() override;

  Status status() const;
  int tabCount() const { return HardwareSettingsRules::tabCount(services_.country); }
  int tabIndex() const;
  QString message() const { return message_.text(); }
  QAbstractItemModel* printers() { return &printers_; }
  const std::vector<HardwarePrinterRow>& printerRows() const { return printers_.records(); }
  bool printServer() const { return HardwareSettingsRules::printServerOn(state().printQueueConfig); }
  QStringList roleEntries() const;
  QAbstractItemModel* fiscalServices() { return &fiscal_; }
  const std::vector<HardwareFiscalRow>& fiscalRows() const { return fiscal_.records(); }
  bool fiscalListed() const { return state().fiscalServices.has_value(); }
  bool fiscalAfterPayment() const;

  HardwarePaymentsController* payments() const { return payments_.get(); }
  const HardwareSettingsState& state() const { return services_.bloc->state(); }
  const std::shared_ptr<HardwareSettingsBloc>& bloc() const { return services_.bloc; }
  const HardwareSettingsScreenServices& services() const { return services_; }

  // The page.
  Q_INVOKABLE void selectTab(int index);
  // Clears the edit values, then opens the sheet of the tab shown.
  Q_INVOKABLE void add();
  Q_INVOKABLE void cancelTestPayment();

  // The printers tab.
  Q_INVOKABLE void setPrintServer(bool on);
  Q_INVOKABLE void refreshPrinters();
  Q_INVOKABLE void editPrinter(int position);
  // `role`: the position in roleEntries.
  Q_INVOKABLE void makeDefaultPrinter(int position, int role);
  Q_INVOKABLE void testPrinter(int position);
  Q_INVOKABLE void askRemovePrinter(int position);
  Q_INVOKABLE void openPrintQueue();

  // The fiscal tab.
  Q_INVOKABLE void setFiscalAfterPayment(bool on);
  Q_INVOKABLE void editFiscal(int position);
  Q_INVOKABLE void makeDefaultFiscal(int position);
  Q_INVOKABLE void askRemoveFiscal(int position);

  // Sends `event` once the access PIN of the settings granted it; awaitable
  // for tests: true when the event was sent.
  QCoro::Task<bool> guardedFlow(HardwareSettingsEvent event, std::function<void()> after = {});
  void guarded(HardwareSettingsEvent event, std::function<void()> after = {});
  // Raises `sheet` through the dialog host; false without a window.
  bool raise(std::shared_ptr<KitOverlayDialog> dialog);
  // The sheet of a tab in add or edit mode.
  void openSheet(int tab, bool editing);

 signals:
  void tabChanged();
  void messageChanged();

 protected:
  void refresh() override;

 private:
  std::optional<SPrinter> printerAt(int position) const;
  std::optional<QString> fiscalKeyAt(int position) const;
  void told(const HardwareSettingsState& s);

  HardwareSettingsScreenServices services_;
  RecordListModel<HardwarePrinterRow> printers_;
  RecordListModel<HardwareFiscalRow> fiscal_;
  TimedMessage message_;
  // A printer whose editor opens once its selection reached the state.
  std::optional<QString> pendingEdit_;
  Subscription tabs_;
  Subscription failures_;
  std::unique_ptr<HardwarePaymentsController> payments_;
};
