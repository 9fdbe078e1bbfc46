#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "hardware/settings/hardware_settings_bloc.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class Clock;

// One found device as the search sheets list it.
struct HardwareFoundRow {
  Q_GADGET
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString subtitle MEMBER subtitle)
  Q_PROPERTY(QString detail MEMBER detail)

 public:
  QString title;
  QString subtitle;
  QString detail;
  bool operator==(const HardwareFoundRow&) const = default;
};

// The sheet that searches for printers (LAN, Bluetooth, Star LAN, Star USB)
// or for the payment terminals of a provider and lists what it finds; a pick copies the device
// into the edited values of the hardware settings and closes the sheet.
// Raised per search through the dialog host; it shares the page's machine.
//
// Which pool shows follows the machine's state. A pool scans once while it
// is shown: rebuilds of the sheet reuse its result. The Bluetooth pool keeps
// adding devices until its 29 s end on the clock or a pick.
class HardwareDeviceSearch : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the hardware settings")
  Q_PROPERTY(Pool pool READ pool NOTIFY changed)
  // Whether any pool shows (QML cannot name the lower-case `Pool::none`).
  Q_PROPERTY(bool poolShown READ poolShown NOTIFY changed)
  Q_PROPERTY(bool searching READ searching NOTIFY changed)
  Q_PROPERTY(bool nothingFound READ nothingFound NOTIFY changed)
  // The kind button drawn as primary: 0 LAN, 1 Bluetooth, 2 Star LAN,
  // 3 Star USB, -1 none.
  Q_PROPERTY(int chosenKind READ chosenKind NOTIFY changed)
  Q_PROPERTY(RecordListModelBase* rows READ rows CONSTANT)
  // The labels of the printer kind buttons, in their order.
  Q_PROPERTY(QStringList kindLabels READ kindLabels CONSTANT)
  // The labels of the payment terminals the search offers, in their order.
  Q_PROPERTY(QStringList terminalLabels READ terminalLabels CONSTANT)

 public:
  enum class Pool { none, lan, bluetooth, starLan, starUsb, terminal };
  Q_ENUM(Pool)
  enum class Purpose { printers, paymentDevices };

  static constexpr qint64 kBluetoothEndMs = 29'000;
  static constexpr qint64 kBluetoothPauseMs = 7'000;
  static constexpr quint16 kPrinterPort = 9100;

  struct Services {
    // The hosts of the searched network with `port` open; none when the
    // search failed.
    std::function<QCoro::Task<std::optional<QStringList>>(quint16 port)> lanScan;
    std::function<QCoro::Task<std::vector<PortInfo>>(StarPortType type)> starDiscovery;
    // One round of the Bluetooth LE scan: the devices seen so far.
    std::function<QCoro::Task<std::optional<std::vector<PrinterExtra>>>()> bluetoothScan;
    std::shared_ptr<Clock> clock;
    // The providers whose terminals the search offers, in their order.
    std::vector<AppTerminalTypeProvider> terminals;
  };

  HardwareDeviceSearch(std::shared_ptr<HardwareSettingsBloc> bloc, Services services, Purpose purpose,
                       QObject* parent = nullptr);
  ~HardwareDeviceSearch() override;

  QUrl source() const override;
  void dismiss() override;

  Pool pool() const { return pool_; }
  bool poolShown() const { return pool_ != Pool::none; }
  // The provider of the terminal pool; none for the other pools.
  AppTerminalTypeProvider searchedProvider() const { return searched_; }
  bool searching() const { return searching_; }
  bool nothingFound() const { return !searching_ && pool_ != Pool::none && found() == 0; }
  int chosenKind() const;
  RecordListModelBase* rows() { return &rows_; }
  static QStringList kindLabels();
  QStringList terminalLabels() const;

  // A kind button: 0 LAN, 1 Bluetooth, 2 Star LAN, 3 Star USB.
  Q_INVOKABLE void searchKind(int kind);
  // A terminal button of the payment-device search, by its place in
  // `terminalLabels`.
  Q_INVOKABLE void searchTerminal(int index);
  // Copies the found device of `row` into the edited values and closes.
  Q_INVOKABLE void pick(int row);

 signals:
  void changed();
  // A found payment device was picked: the add panel opens with it.
  void paymentDevicePicked();

 private:
  void follow(const HardwareSettingsState& state);
  Pool poolOf(const HardwareSettingsState& state) const;
  void start(Pool pool, AppTerminalTypeProvider searched);
  void stopScan();
  QCoro::Task<> runLan(quint64 generation, quint16 port);
  QCoro::Task<> runStar(quint64 generation, StarPortType type);
  QCoro::Task<> runBluetooth(quint64 generation);
  QCoro::Task<> endBluetooth(quint64 generation);
  void show();
  int found() const;
  void ended();

  std::shared_ptr<HardwareSettingsBloc> bloc_;
  Services services_;
  Purpose purpose_;
  Subscription following_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  quint64 generation_ = 0;
  Pool pool_ = Pool::none;
  AppTerminalTypeProvider searched_ = AppTerminalTypeProvider::none;
  bool searching_ = false;
  std::optional<AppPrinterType> searchType_;
  QStringList addresses_;
  std::vector<PortInfo> ports_;
  std::vector<PrinterExtra> printers_;
  RecordListModel<HardwareFoundRow> rows_;
};
