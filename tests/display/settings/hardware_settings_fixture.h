#pragma once

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../screen_window.h"
#include "../window_dialog_host.h"
#include "core/bloc/bloc_base.h"
#include "core/l10n/app_localizations.h"
#include "display/settings/hardware/hardware_settings_controller.h"
#include "domain/rights/access_pin_port.h"
#include "support/order_settings_store.h"
#include "support/registered_terminal.h"

constexpr const char* kHardwareQml =
    "qrc:/qt/qml/Velmar/Display/Settings/hardware/HardwareSettingsScreen.qml";

// The access PIN as the hardware page asks it: the rights and the answer.
class HardwarePin : public AccessPinPort {
 public:
  QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights, AccessPinOptions options) override {
    for (const ApplicationRightModel* right : rights) asked << right->rightname;
    demanded.push_back(options.askPassowrd);
    co_return grant;
  }
  bool grant = true;
  QStringList asked;
  std::vector<bool> demanded;
};

// The hardware page over a new hardware machine on the simulated back office
// and the demo terminal's local database (sales point 1, workplace 1).
class HardwarePageFixture : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
  }
  void TearDown() override {
    window.reset();
    host.reset();
    controller.reset();
    RegisteredTerminal::TearDown();
  }

  HardwareSettingsScreenServices services(const QString& country = QString()) {
    HardwareSettingsScreenServices s;
    s.bloc = std::make_shared<HardwareSettingsBloc>(HardwareSettingsBlocRepositoryFactory::create());
    s.tabs = tabs;
    s.accessPin = pin;
    s.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    s.clock = clock;
    s.country = country;
    s.openPrintQueue = [this] { ++printQueues; };
    return s;
  }

  // A page made as the settings frame makes it, shown when `shown`.
  void open(const QString& country = QString(), bool shown = true) {
    window.reset();
    host.reset();
    controller.reset();
    controller = std::make_unique<HardwareSettingsController>(services(country));
    if (shown) {
      window = std::make_unique<ScreenWindow>(kHardwareQml, controller.get(), QSize(900, 1200));
      ASSERT_TRUE(window->loaded());
      host = std::make_unique<WindowDialogHost>(*window);
    }
    settle();
  }

  // Waits until the machine has done with what it was sent.
  void settle() {
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->bloc()->busy(); }, 20'000));
    QCoreApplication::processEvents();
  }
  // Waits for the PIN asked by a guarded action, then for the machine.
  void settleGuarded(std::size_t asked) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return pin->demanded.size() >= asked; }, 5000));
    settle();
  }

  void seed(const char* id, const char* key, const char* value) {
    seedSettingRow(*account, id, key, value, "1", "1");
  }
  // The back office's live value of a key of workplace 1, parsed; null
  // without a row.
  Json stored(const char* key) {
    const Json rows = account->rows(
        QStringLiteral("c_base_config"),
        QStringLiteral("key_name = '%1' AND mark_deleted = '0' AND wp_id = '1'").arg(QLatin1String(key)));
    if (rows.empty()) return Json();
    return Json::parse(json::utf8(json::text(rows[0], "key_value")));
  }
  // The sheets raised so far whose source ends with `file`.
  template <typename Sheet = KitOverlayDialog>
  Sheet* raisedSheet(const char* file) const {
    if (!host) return nullptr;
    for (auto it = host->raised.rbegin(); it != host->raised.rend(); ++it) {
      if ((*it)->source().toString().endsWith(QLatin1String(file))) return qobject_cast<Sheet*>(it->get());
    }
    return nullptr;
  }

  std::shared_ptr<HardwareTabsBloc> tabs = std::make_shared<HardwareTabsBloc>();
  std::shared_ptr<HardwarePin> pin = std::make_shared<HardwarePin>();
  std::unique_ptr<HardwareSettingsController> controller;
  std::unique_ptr<ScreenWindow> window;
  std::unique_ptr<WindowDialogHost> host;
  int printQueues = 0;
};
