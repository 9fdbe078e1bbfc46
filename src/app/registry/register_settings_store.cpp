/*
 * Registers the device's settings store and the other-settings state machine. The store is built
 * on its first request, wired to the database, the preferences, a pull of one table and the socket
 * messages, then shared by later requests. The state machine is new on each request, and the
 * latest one made here is the one tied to the session reset.
 */
#include "app/registry/register_settings_store.h"

#include "app/registry/service_registry.h"
#include "app/socket/socket_data.h"
#include "app/state/bloc_utils.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/settings_data_source.h"
#include "data/repositories/settings_repository.h"
#include "data/sources/remote/session_reset.h"
#include "domain/settings/other_settings_bloc.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/sales_points.h"
#include "domain/usecases/venue/workplaces.h"

namespace {

using OtherSettingsDisposeReceiver = ForwardingResetReceiver<OtherSettingsDispose, OtherSettingsBloc>;

std::shared_ptr<SettingsRepositoryImpl> makeSettingsStore() {
  auto source = std::make_shared<SettingsDataSourceImpl>(sl<DBRepository>(), LocalDB::instance());
  auto store = std::make_shared<SettingsRepositoryImpl>(source, SharedDB::instance(), []() -> QCoro::Task<> {
    // Looked up when a pull is due, so making the store does not require SyncTable to be
    // registered.
    const std::shared_ptr<SyncTable> pull = sl<SyncTable>();
    co_await pull->handle(QString::fromLatin1(CBaseConfig::table));
  });
  // The dispatcher has pulled the changed tables before it hands a message on.
  SettingsRepositoryImpl* held = store.get();
  // The store is also the connection's context object, so Qt drops the connection when the store
  // is destroyed and the captured plain pointer is not used afterwards. Capturing the shared
  // pointer instead would let the connection keep the store alive.
  QObject::connect(&SocketData::instance(), &SocketData::received, held,
                   [held](const MesSocket& message) { held->onSocketMessage(message); });
  return store;
}

}  // namespace

void registerSettingsStore(ServiceRegistry& r) {
  // The factory's lambda owns this slot. It starts out null, is filled by the first request, and
  // lives as long as the lambda does, which ties the store to the registry and not to the process.
  auto slot = std::make_shared<std::shared_ptr<SettingsRepositoryImpl>>();
  r.registerFactory<SettingsRepository>([slot]() -> std::shared_ptr<SettingsRepository> {
    if (!*slot) *slot = makeSettingsStore();
    return *slot;
  });
  r.registerFactory<OtherSettingsBloc>([]() {
    auto bloc = std::make_shared<OtherSettingsBloc>(sl<GetLocalSettings>(), sl<ScopedSettingWrite>(),
                                                    sl<SyncTable>(), sl<GetLocalSAutomatedPoint>(),
                                                    sl<GetLocalWorkplace>(), SharedDB::instance());
    // Static, so the receiver outlives this factory call. Each new bloc replaces it: after
    // requests for A and then B, the variable holds the receiver of B.
    static std::shared_ptr<OtherSettingsDisposeReceiver> disposals;
    disposals = std::make_shared<OtherSettingsDisposeReceiver>(bloc);
    SessionReset::instance().attach<OtherSettingsDispose>(disposals);
    return bloc;
  });
}
