#pragma once

#include <QTest>

#include <functional>

#include "app/registry/service_registry.h"
#include "core/fake_clock.h"
#include "domain/settings/appearance_settings_bloc.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"

// The appearance machine's reads and writes over the registered use cases
// of the terminal, with its preferences read through `preference`.
inline AppearanceSettingsBloc::Services appearanceMachineServices(std::function<QString(QString)> preference) {
  AppearanceSettingsBloc::Services s;
  s.addImage = sl<AddRemoteImage>();
  s.update = sl<SettingRowChange>();
  s.settings = sl<GetLocalSettings>();
  s.create = sl<ScopedSettingWrite>();
  s.sync = sl<SyncTable>();
  s.preference = std::move(preference);
  return s;
}

// True once the machine has done with its events, the clock moved on
// meanwhile (its loads pause on it after each pull).
inline bool settleAppearance(const AppearanceSettingsBloc& bloc, FakeClock& clock) {
  return QTest::qWaitFor(
      [&] {
        clock.advance(250);
        return bloc.isIdle();
      },
      20'000);
}
