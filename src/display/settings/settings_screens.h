#pragma once

#include <functional>
#include <vector>

#include <QVariant>

#include "display/screen_machine_makers.h"
#include "display/screen_ports.h"
#include "display/settings/account/account_sign_out.h"
#include "display/settings/diagnostics/diagnostics_controller.h"
#include "display/settings/diagnostics/diagnostics_routes.h"
#include "display/settings/hardware/hardware_payments_controller.h"
#include "hardware/settings/hardware_settings_bloc.h"
#include "hardware/settings/hardware_settings_rules.h"
#include "display/settings/settings_screen_controller.h"
#include "domain/navigation/screen_routes.h"
#include "domain/navigation/work_routes.h"
#include "domain/settings/app_settings_in_view.h"

// What the settings frame is built from; the shell fills it once and asks
// for the services of the moment each time the page opens.
struct SettingsFeatureServices {
  std::function<SettingsScreenServices(const SettingsRouteArgs&)> frame;
  std::function<DiagnosticsScreenServices()> diagnostics;
  // The hardware logs page's controller.
  std::function<std::unique_ptr<QObject>()> hardwareLogs;
  // The Tovel display options' controller.
  std::function<std::unique_ptr<QObject>()> tovelOptions;
};

// The settings frame ("/settings", typed SettingsRouteArgs), behind the right
// "pos.interface.settings"; the diagnostics screen ("/diagnostics-screen");
// the hardware logs ("/settings/hardware-logs").
void registerSettingsScreens(ScreenRoutes& routes, SettingsFeatureServices services);

class ChangeStreams;
class DeviceUtils;
class LocalDB;
class SessionReset;

// What the settings reach of the shell beyond their ports: the root view's
// restart and inactivity guard, the status bar's offer of the restart, the
// server pinger, the workplace language,
// the sign-out's reset channel, the back office's address, the socket's
// reconnection and health check, the sign-in's check, the ways back to the
// PIN and to a page by its path, the account's sign-out steps, the local
// database, the logs and print queue pages (other features'), the settings
// in a view (the settings provider's) and the hardware page's registry seams.
struct SettingsShellLinks {
  std::function<void()> restartViews;
  std::function<void()> restartInactivity;
  std::function<void()> restartRequired;
  std::function<void(int ms)> pingThreshold;
  std::function<void(QObject* context, std::function<void(int ms)> reading)> pingReadings;
  std::function<void(QString code)> workplaceLanguage;
  SessionReset* sessionReset = nullptr;
  std::function<QString()> apiUrl;
  std::function<QCoro::Task<>()> reconnectSocket;
  std::function<QCoro::Task<bool>()> checkNetworkHealth;
  std::function<void()> verifySignIn;
  std::function<QCoro::Task<>()> popToPin;
  std::function<QCoro::Task<>(QString path)> pushPath;
  std::function<AccountSignOut::Steps()> signOutSteps;
  LocalDB* localDb = nullptr;
  // Hears of the tables a settings editor wrote.
  ChangeStreams* changes = nullptr;
  std::function<void()> openLogs;
  std::function<void()> openSocketLogs;
  std::function<void()> openPrintQueue;
  AppSettingsInViewLookup settingsOf;
  // The hardware page's repository and payment services over the registry
  // (HardwareSettingsBlocRepositoryFactory, HardwarePaymentsServicesFactory).
  std::function<HardwareSettingsBlocRepository()> hardwareRepository;
  std::function<HardwarePaymentsServices(std::shared_ptr<HardwareSettingsBloc> bloc,
                                         std::shared_ptr<AccessPinPort> accessPin,
                                         KitDialogHostLookup dialogHost, bool fromLogin)>
      hardwarePayments;
  // What a write of the appearance sections reaches beyond the back office:
  // the message to the other terminals (data, status, details) and the
  // options of the PIN screen, the kiosk and the order-ready board.
  std::function<QCoro::Task<>(QStringList data, QString status, Json details)> socketSend;
  std::function<QCoro::Task<>()> pinScreenOptions;
  std::function<QCoro::Task<>()> kioskOptions;
  std::function<QCoro::Task<>()> orderReadyOptions;
  // The dialog the sections' images come from: a file's bytes or a typed
  // address (the order screen's picture source).
  std::function<void(std::function<void(QVariant picked)> take)> pickPicture;
  // Prints a print template's text without data on the bill printers.
  std::function<QCoro::Task<>(QString text)> printTemplate;
  // The section pages other features offer (the customer display's
  // connection), after the frame's own.
  std::vector<SettingsPage> sectionPages;
};

// Offers the makers of the settings' machines of the device (general,
// appearance, diagnostics socket, account, hardware tabs) over
// `machinePorts`, which live as long as the machines.
void registerSettingsMachines(ScreenMachineMakers& makers, ScreenPorts& machinePorts,
                              const SettingsShellLinks& links);

// The settings frame and its pages in the terminal, filled from `ports`.
SettingsFeatureServices settingsFeatureServices(ScreenPorts& ports, SettingsShellLinks links);
void registerSettingsScreens(ScreenRoutes& routes, ScreenPorts& ports, SettingsShellLinks links);

// Stores `address` as the tables' background picture through the device's
// general settings, read first when nothing read them yet (a stored row is
// updated rather than written twice). Nothing where the terminal has no
// general settings.
void storeTablesBackground(ScreenPorts& ports, const QString& address);

// What the printer kinds and the payment providers of the hardware page read
// of the device.
HardwareSettingsRules::DeviceFacts hardwareDeviceFacts(const DeviceUtils& device);
