/*
 * Loads the general settings into one state and writes changes back, mostly as settings rows. Each
 * handler runs through serially, so one finishes, its pauses included, before the next starts. A
 * typical change takes a snapshot of the state, writes the row, pulls the settings table, pauses,
 * and then either reloads everything with loadNow or reads back the one row and puts it in the
 * state. The sales point and workplace come from the choice held in the state, or from this
 * terminal's preferences while that choice is empty; the code-push switch is always looked up for
 * the terminal itself.
 */
#include "display/settings/general_settings_bloc.h"

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "data/db/shared_db.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"
#include "platform/code_push/code_push_updater.h"

namespace {

const QString kGeneralSettingsClass = QStringLiteral("GeneralSettingsBloc");
// The wait between pulling the table and reading the result back. The lock stays held meanwhile,
// so a change occupies the bloc for at least this long.
constexpr qint64 kFollowUpPauseMs = 1000;
constexpr qint64 kShortPauseMs = 500;

// A missing preference and an empty one look the same to the callers: both come back as an empty
// string.
QString generalSettingsPref(const char* key) {
  return SharedDB::instance().read(QString::fromLatin1(key)).value_or(QString());
}

}  // namespace

GeneralSettingsBloc::GeneralSettingsBloc(Services services, QObject* parent)
    : Bloc(GeneralSettingsState{}, parent), services_(std::move(services)) {
  on<GeneralSettingsLoadEvent>(&GeneralSettingsBloc::load);
  on<GeneralSettingsChangeWpId>(&GeneralSettingsBloc::changeWpId);
  on<GeneralSettingsUpdateSetting>(&GeneralSettingsBloc::update);
  on<GeneralSettingsThemeSettingsUpdate>(&GeneralSettingsBloc::themeUpdate);
  on<GeneralSettingsChangeAppBrightness>(&GeneralSettingsBloc::changeBrightness);
  on<GeneralSettingsChangeAppLanguage>(&GeneralSettingsBloc::changeLanguage);
  on<GeneralSettingsCurrencySymbolChange>(&GeneralSettingsBloc::changeSymbol);
  on<GeneralSettingsCurrencySymbolSecondChange>(&GeneralSettingsBloc::changeSymbolSecond);
  on<GeneralSettingsCurrencySymbolPosition>(&GeneralSettingsBloc::symbolPosition);
  on<GeneralSettingsTaxesAndFeesStored>(&GeneralSettingsBloc::taxesAndFeesStored);
  on<GeneralSettingsExitToPin>(&GeneralSettingsBloc::exitToPin);
  on<GeneralSettingsImageBackground>(&GeneralSettingsBloc::imageBackground);
  on<GeneralSettingsPhoneFormatChange>(&GeneralSettingsBloc::changePhoneFormat);
  on<GeneralSettingsServerPingChange>(&GeneralSettingsBloc::changeServerPing);
  on<GeneralSettingsInactivityTimer>(&GeneralSettingsBloc::changeInactivityTimer);
  on<GeneralSettingsCodePush>(&GeneralSettingsBloc::updateCodePush);
  on<GeneralSettingsCodePushManualUpdate>(&GeneralSettingsBloc::checkCodePushManualUpdate);
}

// Turns a percentage into a multiplier: "5" gives 1.05, "-10" gives 0.9. Empty or unreadable text
// counts as 0 percent and gives 1.0, which leaves prices unchanged.
double GeneralSettingsBloc::priceFactorOf(const QString& percent) {
  bool ok = false;
  const double value = percent.trimmed().toDouble(&ok);
  return 1.0 + (ok ? value : 0.0) / 100.0;
}

// These codes are what the "app.language" row stores, so changing one would orphan the rows
// already written with it.
QString GeneralSettingsBloc::languageCode(GeneralSettingsAppLanguage language) {
  switch (language) {
    case GeneralSettingsAppLanguage::en: return QStringLiteral("en");
    case GeneralSettingsAppLanguage::ru: return QStringLiteral("ru");
    case GeneralSettingsAppLanguage::es: return QStringLiteral("es");
    case GeneralSettingsAppLanguage::kk: return QStringLiteral("kk");
    case GeneralSettingsAppLanguage::uz: return QStringLiteral("uz");
    case GeneralSettingsAppLanguage::zh: return QStringLiteral("zh");
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new language lacks its case.
  return QStringLiteral("en");
}

// The reverse of languageCode, found by trying each language in the list. A new language has to be
// added to this list as well as to the switch. The match is exact: "kk" is found, while "KK" and
// an empty code give no language.
std::optional<GeneralSettingsAppLanguage> GeneralSettingsBloc::languageOf(const QString& code) {
  for (GeneralSettingsAppLanguage language :
       {GeneralSettingsAppLanguage::en, GeneralSettingsAppLanguage::ru, GeneralSettingsAppLanguage::es,
        GeneralSettingsAppLanguage::kk, GeneralSettingsAppLanguage::uz, GeneralSettingsAppLanguage::zh}) {
    if (languageCode(language) == code) return language;
  }
  return std::nullopt;
}

// Copies the state and replaces only the status, so the rows stay on the screen while a change is
// loading or after it failed. Once the emitter is inactive this does nothing.
void GeneralSettingsBloc::emitStatus(Emit& emitter, GeneralSettingsBlocStatus status) {
  if (!emitter.isActive()) return;
  GeneralSettingsState next = emitter.state();
  next.status = status;
  emitter(std::move(next));
}

// Runs one handler's work under the shared lock and turns an exception into the failure status and
// a log entry. Work that already runs under the lock calls loadNow, not load, which would ask for
// the same lock again.
QCoro::Task<> GeneralSettingsBloc::serially(Emit& emitter, QString method, Handler work) {
  // The lock outlives the bloc while a handler still waits on it.
  const std::shared_ptr<AsyncMutex> serial = serial_;
  auto guard = co_await serial->lock();
  // The wait for the lock may have been long; if the bloc closed meanwhile, the work must not
  // start.
  if (!emitter.isActive()) co_return;
  std::exception_ptr error;
  try {
    // The work passed in is usually a coroutine lambda that reads its captures from the closure,
    // so the closure has to live until this await ends. The handlers capture the event by copy for
    // the same reason.
    co_await work(emitter);
  } catch (...) {
    error = std::current_exception();
  }
  // The log call is awaited, which a catch block does not allow, so the exception is carried out
  // of it first.
  if (!error) co_return;
  emitStatus(emitter, GeneralSettingsBlocStatus::failure);
  co_await ExceptionUtils::logRuntime(error, QString(), kGeneralSettingsClass, method);
}

// An empty apid in the state means that no other sales point was chosen. With "7" chosen the
// result is "7"; with nothing chosen it is the stored "apid" preference.
QString GeneralSettingsBloc::shownSalesPoint(const GeneralSettingsState& state) const {
  return state.apid.isEmpty() ? generalSettingsPref("apid") : state.apid;
}

// The workplace follows the same rule, independently of the sales point: one may be chosen while
// the other falls back to the preference.
QString GeneralSettingsBloc::shownWorkplace(const GeneralSettingsState& state) const {
  return state.wpid.isEmpty() ? generalSettingsPref("wpid") : state.wpid;
}

// For settings shared by a whole sales point: no workplace takes part in the lookup. The result is
// empty when no row is found.
QCoro::Task<std::optional<CBaseConfig>> GeneralSettingsBloc::bySalesPoint(QString key, QString apid) {
  co_return co_await services_.settings->getSettingByNameConfigWithoutWpId(std::move(key), std::move(apid));
}

// For settings that each workplace holds on its own. A key has to be read with the same lookup
// everywhere, or a change would not find the row that the load showed.
QCoro::Task<std::optional<CBaseConfig>> GeneralSettingsBloc::byWorkplace(QString key, QString wpid) {
  co_return co_await services_.settings->getSettingByNameConfig(std::move(key), std::move(wpid));
}

// Brings the local settings table up to date, so that the reads after it see more than this
// terminal's own writes. Without a sync service it does nothing, and the reads use the local copy
// as it is.
QCoro::Task<> GeneralSettingsBloc::pull() {
  if (services_.sync) co_await services_.sync->handle(QString::fromLatin1(CBaseConfig::table));
}

// Passes on the key of a changed setting so that its holder outside this bloc can renew its value.
// Without the callback nothing happens.
QCoro::Task<> GeneralSettingsBloc::refresh(QString key) {
  if (services_.refreshHolder) co_await services_.refreshHolder(std::move(key));
}

// Updates the given row by its id, or creates one when there is none. A new row gets both the
// sales point and the workplace, even for a key that is later looked up by sales point alone. The
// ids come from the state passed in, so callers hand over the snapshot that the row came from.
QCoro::Task<> GeneralSettingsBloc::write(std::optional<CBaseConfig> row, QString key, QString value,
                                         const GeneralSettingsState& state) {
  if (row) {
    co_await services_.update->handle(Json{{"key_name", json::utf8(key)}, {"key_value", json::utf8(value)}},
                                      row->id);
  } else {
    co_await services_.create->handle(key, value, shownSalesPoint(state), shownWorkplace(state));
  }
}

std::shared_ptr<CodePushUpdater> GeneralSettingsBloc::codePushService() {
  // The service is made on first use and then shared by loads and manual updates. A factory that
  // returned nothing is asked again at the next call.
  if (!codePush_ && services_.codePush) codePush_ = services_.codePush();
  return codePush_;
}

QCoro::Task<> GeneralSettingsBloc::load(const GeneralSettingsLoadEvent&, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_load"), [this](Emit& e) { return loadNow(e); });
}

// Expects the caller to hold the lock. It fills a fresh state and emits it in one piece, so the
// screen does not see half a load, and a read that throws leaves the earlier rows in place. A new
// field of the state must be filled here too, or each load sets it back to its default.
QCoro::Task<> GeneralSettingsBloc::loadNow(Emit& emitter) {
  const GeneralSettingsState shown = emitter.state();
  const QString apid = shownSalesPoint(shown);
  const QString wpid = shownWorkplace(shown);
  GeneralSettingsState next;
  // The choice itself is carried over, not the resolved ids: an empty one has to stay empty to
  // keep meaning this terminal's own.
  next.apid = shown.apid;
  next.wpid = shown.wpid;
  next.useDUrvTransactionToFormReports =
      co_await bySalesPoint(QStringLiteral("reports.use_d_urv_transactions"), generalSettingsPref("apid"));
  next.waiterClockTimeStamp = co_await bySalesPoint(QStringLiteral("report.wiater.clock_time_stamp"), apid);
  next.tipUse = co_await bySalesPoint(QStringLiteral("tip_use"), apid);
  next.cashDiscountPercent = co_await bySalesPoint(QStringLiteral("cash_discount_percent"), apid);
  next.increasePricePercent = co_await bySalesPoint(QStringLiteral("increase_price_percent"), apid);
  next.dateFormatConfig = co_await bySalesPoint(QStringLiteral("dateFormat"), apid);
  next.timeFormatConfig = co_await bySalesPoint(QStringLiteral("timeFormat"), apid);
  next.modeInterfaceConfig = co_await byWorkplace(QStringLiteral("app.mode_interface"), wpid);
  next.localeConfig = co_await byWorkplace(QStringLiteral("app.language"), wpid);
  next.currencySymbolConfig = co_await bySalesPoint(QStringLiteral("currency.symbol"), apid);
  next.currencySymbolSecondConfig = co_await bySalesPoint(QStringLiteral("currency.symbol.second"), apid);
  next.phoneFormatConfig = co_await bySalesPoint(QStringLiteral("phone_format"), apid);
  next.currencyPositionConfig = co_await bySalesPoint(QStringLiteral("currency.position"), apid);
  next.exitToPinConfig = co_await byWorkplace(QStringLiteral("app.pop_hide"), wpid);
  next.checkoutTaxesAndFeesConfig = co_await byWorkplace(QStringLiteral("checkout.taxesandfees"), wpid);
  next.serverPingConfig = co_await byWorkplace(QStringLiteral("server_ping"), wpid);
  next.inactivityTimer = co_await byWorkplace(QStringLiteral("app.inactivity_timer"), wpid);
  next.backgroundImage = co_await byWorkplace(QStringLiteral("app.image_background"), wpid);
  // The brightness is a local preference, not a settings row. Only the exact text "dark" gives
  // dark; a missing or different value gives light.
  next.appBrightness = SharedDB::instance().read(QStringLiteral("theme")) == QStringLiteral("dark")
                           ? AppBrightness::dark
                           : AppBrightness::light;
  // Read for this terminal's own workplace whatever is chosen on the screen, to match the way
  // updateCodePush creates the row.
  next.codePush = co_await byWorkplace(QString::fromLatin1(kCodePushKey), generalSettingsPref("wpid"));
  PatchInfo patch;
  // Without a service, or with one that is not available, the patch info keeps its defaults.
  if (const std::shared_ptr<CodePushUpdater> service = codePushService(); service && service->isAvailable()) {
    patch.available = true;
    patch.patch = service->installedPatch();
    // Any stored track other than "beta", a missing one included, is shown as stable.
    patch.track = generalSettingsPref("track") == QLatin1String("beta") ? QStringLiteral("beta")
                                                                        : QStringLiteral("stable");
  }
  next.patchInfo = patch;
  next.status = GeneralSettingsBlocStatus::completed;
  // The reads above suspend many times, and the bloc may have closed during any of them.
  if (emitter.isActive()) emitter(std::move(next));
}

// Only records the choice. The rows on the screen stay those of the earlier choice until a load
// runs, which then reads by the new ids. Empty ids lead back to this terminal's own.
QCoro::Task<> GeneralSettingsBloc::changeWpId(const GeneralSettingsChangeWpId& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_changeWpId"), [event](Emit& e) -> QCoro::Task<> {
    GeneralSettingsState next = e.state();
    next.apid = event.apid;
    next.wpid = event.wpid;
    e(std::move(next));
    co_return;
  });
}

// The general path for a key held by sales point. Unlike the dedicated handlers it looks the row
// up afresh instead of taking it from the state, first locally and then once more after a pull.
QCoro::Task<> GeneralSettingsBloc::update(const GeneralSettingsUpdateSetting& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_update"), [this, event](Emit& e) -> QCoro::Task<> {
    // The key's live row as stored now: the row the event carries may be
    // another key's or gone since it was read, and none at all must not
    // make a second row beside the one the sales point already holds.
    std::optional<CBaseConfig> row = co_await bySalesPoint(event.key, shownSalesPoint(e.state()));
    if (!row) {
      // The local copy may not have the back office's row yet.
      co_await pull();
      row = co_await bySalesPoint(event.key, shownSalesPoint(e.state()));
    }
    // The event's row is the last resort, and only under its own key. The update writes the key
    // name too, so a "dateFormat" row used for "tip_use" would be turned into a second "tip_use"
    // row and the date format would be lost.
    if (!row && event.row && event.row->keyName == event.key) row = event.row;
    co_await write(row, event.key, event.value, e.state());
    co_await pull();
    co_await Clock::instance().sleep(kFollowUpPauseMs);
    if (!e.isActive()) co_return;
    // The new factor is computed from the value just written, not from a read back: "10" hands on
    // 1.1. The other keys listed below are only announced by name.
    if (event.key == QLatin1String("increase_price_percent")) {
      if (services_.priceFactor) services_.priceFactor(priceFactorOf(event.value));
    } else if (event.key == QLatin1String("timeFormat") || event.key == QLatin1String("dateFormat") ||
               event.key == QLatin1String("tip_use") || event.key == QLatin1String("reports.use_d_urv_transactions")) {
      co_await refresh(event.key);
    }
    // The reload comes last, so the holders are already renewed when the screen shows the change
    // as completed.
    co_await loadNow(e);
  });
}

// Stores the edition as its enumerator's number, which makes the order of the enumerators part of
// the stored format: inserting one in the middle would change the meaning of existing rows.
QCoro::Task<> GeneralSettingsBloc::themeUpdate(const GeneralSettingsThemeSettingsUpdate& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_themeUpdate"), [this, event](Emit& e) -> QCoro::Task<> {
    emitStatus(e, GeneralSettingsBlocStatus::loading);
    // Taken once and used for the whole write, so the row and the ids belong together. The lock
    // keeps other handlers from changing the state in between.
    const GeneralSettingsState shown = e.state();
    co_await write(shown.modeInterfaceConfig, QStringLiteral("app.mode_interface"),
                   QString::number(static_cast<int>(event.edition)), shown);
    co_await pull();
    co_await Clock::instance().sleep(kFollowUpPauseMs);
    // loadNow emits the completed status, which ends the loading set above. If a step before it
    // throws, serially sets failure instead.
    if (e.isActive()) co_await loadNow(e);
  });
}

// The one change here kept only in the local preferences: no row is written and nothing is pulled,
// so there is no pause either.
QCoro::Task<> GeneralSettingsBloc::changeBrightness(const GeneralSettingsChangeAppBrightness& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_changeBrightness"), [this, event](Emit& e) -> QCoro::Task<> {
    const bool dark = event.brightness == AppBrightness::dark;
    // Stored before anything is shown: if the write throws, neither the interface nor the state
    // takes the new brightness.
    co_await SharedDB::instance().write(QStringLiteral("theme"), dark ? QStringLiteral("dark") : QStringLiteral("light"));
    if (!e.isActive()) co_return;
    if (services_.interfaceState) services_.interfaceState(UIEventLoaded{std::nullopt, event.brightness, false});
    GeneralSettingsState next = e.state();
    next.appBrightness = event.brightness;
    next.status = GeneralSettingsBlocStatus::completed;
    e(std::move(next));
  });
}

// Reads back just the language row instead of reloading everything.
QCoro::Task<> GeneralSettingsBloc::changeLanguage(const GeneralSettingsChangeAppLanguage& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_changeLanguage"), [this, event](Emit& e) -> QCoro::Task<> {
    emitStatus(e, GeneralSettingsBlocStatus::loading);
    const GeneralSettingsState shown = e.state();
    const QString code = languageCode(event.language);
    co_await write(shown.localeConfig, QStringLiteral("app.language"), code, shown);
    co_await pull();
    co_await Clock::instance().sleep(kFollowUpPauseMs);
    if (!e.isActive()) co_return;
    // Looked up with the snapshot's workplace, the one the write was meant for.
    std::optional<CBaseConfig> row = co_await byWorkplace(QStringLiteral("app.language"), shownWorkplace(shown));
    // Hands on the code that was chosen, not the one read back, so the language changes even when
    // the row is not found.
    if (services_.workplaceLanguage) services_.workplaceLanguage(code);
    if (!e.isActive()) co_return;
    GeneralSettingsState next = e.state();
    // A row that was not found clears the field, and the next language change would then create
    // one.
    next.localeConfig = std::move(row);
    next.status = GeneralSettingsBlocStatus::completed;
    e(std::move(next));
  });
}

QCoro::Task<> GeneralSettingsBloc::changeSymbol(const GeneralSettingsCurrencySymbolChange& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_changeSymbol"), [this, event](Emit& e) -> QCoro::Task<> {
    emitStatus(e, GeneralSettingsBlocStatus::loading);
    const GeneralSettingsState shown = e.state();
    co_await write(shown.currencySymbolConfig, QStringLiteral("currency.symbol"), event.symbol, shown);
    co_await pull();
    co_await Clock::instance().sleep(kFollowUpPauseMs);
    if (!e.isActive()) co_return;
    co_await loadNow(e);
    // The holder is renewed after the reload, so the screen already shows the new symbol. If this
    // throws, the failure status replaces the completed one while the new rows stay.
    co_await refresh(QStringLiteral("currency.symbol"));
  });
}

// Keeps symbol and ratio together as JSON text in one row. Each part is dumped as a JSON string,
// so a quote inside it is escaped: symbol "$" and ratio "1.5" give {"symbol":"$","ratio":"1.5"}.
QCoro::Task<> GeneralSettingsBloc::changeSymbolSecond(const GeneralSettingsCurrencySymbolSecondChange& event,
                                                      Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_changeSymbolSecond"), [this, event](Emit& e) -> QCoro::Task<> {
    emitStatus(e, GeneralSettingsBlocStatus::loading);
    const GeneralSettingsState shown = e.state();
    // Written member by member: readers and peers know it symbol first.
    const QString text = QStringLiteral("{\"symbol\":%1,\"ratio\":%2}")
                             .arg(json::dump(Json(json::utf8(event.symbol))), json::dump(Json(json::utf8(event.ratio))));
    co_await write(shown.currencySymbolSecondConfig, QStringLiteral("currency.symbol.second"), text, shown);
    co_await pull();
    co_await Clock::instance().sleep(kFollowUpPauseMs);
    if (e.isActive()) co_await loadNow(e);
  });
}

// Sets no loading status and does not pause: after the pull it reads the one row and completes at
// once.
QCoro::Task<> GeneralSettingsBloc::symbolPosition(const GeneralSettingsCurrencySymbolPosition& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_symbolPosition"), [this, event](Emit& e) -> QCoro::Task<> {
    const GeneralSettingsState shown = e.state();
    co_await write(shown.currencyPositionConfig, QStringLiteral("currency.position"), event.value, shown);
    co_await pull();
    if (!e.isActive()) co_return;
    // Read back where the loads find it: by the sales point shown.
    std::optional<CBaseConfig> row =
        co_await bySalesPoint(QStringLiteral("currency.position"), shownSalesPoint(shown));
    if (!e.isActive()) co_return;
    // The prices of this terminal follow only a row of its own sales point.
    if (services_.currencyPosition && shownSalesPoint(shown) == generalSettingsPref("apid")) {
      // If the screen shows sales point 7 on a terminal of sales point 4, the row of 7 is written
      // and shown, but this callback is not made. The row may also be empty here, when the read
      // back found none.
      services_.currencyPosition(row);
    }
    GeneralSettingsState next = e.state();
    next.currencyPositionConfig = std::move(row);
    next.status = GeneralSettingsBlocStatus::completed;
    e(std::move(next));
  });
}

// Writes nothing: it only places the row that the event carries into the state, and leaves the
// status alone. Because it waits for the lock, the workplace may have changed since the event was
// added: a row of workplace 3 is ignored once 5 is shown.
QCoro::Task<> GeneralSettingsBloc::taxesAndFeesStored(const GeneralSettingsTaxesAndFeesStored& event,
                                                      Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_taxesAndFeesStored"), [this, event](Emit& e) -> QCoro::Task<> {
    // Another workplace was chosen meanwhile: its own row stays shown.
    if (event.row.wpId != shownWorkplace(e.state())) co_return;
    GeneralSettingsState next = e.state();
    next.checkoutTaxesAndFeesConfig = event.row;
    e(std::move(next));
    co_return;
  });
}

// Shows the result first and renews the holder afterwards, the reverse of the order in
// changePhoneFormat.
QCoro::Task<> GeneralSettingsBloc::exitToPin(const GeneralSettingsExitToPin& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_exitToPin"), [this, event](Emit& e) -> QCoro::Task<> {
    const GeneralSettingsState shown = e.state();
    co_await write(shown.exitToPinConfig, QStringLiteral("app.pop_hide"), event.value, shown);
    co_await pull();
    co_await Clock::instance().sleep(kFollowUpPauseMs);
    if (!e.isActive()) co_return;
    std::optional<CBaseConfig> row = co_await byWorkplace(QStringLiteral("app.pop_hide"), shownWorkplace(shown));
    if (!e.isActive()) co_return;
    GeneralSettingsState next = e.state();
    next.exitToPinConfig = std::move(row);
    next.status = GeneralSettingsBlocStatus::completed;
    e(std::move(next));
    // This pause runs with the lock still held, so the next change starts only after the holder
    // has been renewed.
    co_await Clock::instance().sleep(kShortPauseMs);
    co_await refresh(QStringLiteral("app.pop_hide"));
  });
}

// Stores the text of the event's url as it comes, an empty one included, then reloads everything.
// No loading status is set, so the screen keeps its present status until the reload.
QCoro::Task<> GeneralSettingsBloc::imageBackground(const GeneralSettingsImageBackground& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_imageBackground"), [this, event](Emit& e) -> QCoro::Task<> {
    const GeneralSettingsState shown = e.state();
    co_await write(shown.backgroundImage, QStringLiteral("app.image_background"), event.url, shown);
    co_await pull();
    co_await Clock::instance().sleep(kFollowUpPauseMs);
    if (e.isActive()) co_await loadNow(e);
  });
}

// The row belongs to the sales point, so the mask applies to all of its workplaces.
QCoro::Task<> GeneralSettingsBloc::changePhoneFormat(const GeneralSettingsPhoneFormatChange& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_changePhoneFormat"), [this, event](Emit& e) -> QCoro::Task<> {
    emitStatus(e, GeneralSettingsBlocStatus::loading);
    const GeneralSettingsState shown = e.state();
    co_await write(shown.phoneFormatConfig, QStringLiteral("phone_format"), event.mask, shown);
    co_await pull();
    co_await Clock::instance().sleep(kFollowUpPauseMs);
    if (!e.isActive()) co_return;
    // Renewed before the state is completed: if this throws, the screen shows failure and keeps
    // the earlier row, although the new mask is already written.
    co_await refresh(QStringLiteral("phone_format"));
    std::optional<CBaseConfig> row = co_await bySalesPoint(QStringLiteral("phone_format"), shownSalesPoint(shown));
    if (!e.isActive()) co_return;
    GeneralSettingsState next = e.state();
    next.phoneFormatConfig = std::move(row);
    next.status = GeneralSettingsBlocStatus::completed;
    e(std::move(next));
  });
}

// The limit is stored as decimal text, so 1500 becomes "1500".
QCoro::Task<> GeneralSettingsBloc::changeServerPing(const GeneralSettingsServerPingChange& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_changeServerPing"), [this, event](Emit& e) -> QCoro::Task<> {
    emitStatus(e, GeneralSettingsBlocStatus::loading);
    const GeneralSettingsState shown = e.state();
    co_await write(shown.serverPingConfig, QStringLiteral("server_ping"), QString::number(event.ms), shown);
    // The new limit applies right after the write, without waiting for the pull and the pause. If
    // the write throws, the old limit stays in force.
    if (services_.pingThreshold) services_.pingThreshold(event.ms);
    co_await pull();
    co_await Clock::instance().sleep(kFollowUpPauseMs);
    if (e.isActive()) co_await loadNow(e);
  });
}

// Here the short pause stands between the pull and the renewal, so the new time takes effect
// sooner than with the longer one.
QCoro::Task<> GeneralSettingsBloc::changeInactivityTimer(const GeneralSettingsInactivityTimer& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_changeInactivityTimer"), [this, event](Emit& e) -> QCoro::Task<> {
    const GeneralSettingsState shown = e.state();
    co_await write(shown.inactivityTimer, QStringLiteral("app.inactivity_timer"), event.seconds, shown);
    co_await pull();
    co_await Clock::instance().sleep(kShortPauseMs);
    if (!e.isActive()) co_return;
    co_await refresh(QStringLiteral("app.inactivity_timer"));
    // The restart comes after the holder's renewal; the other way round, the timer could start
    // again with the old time.
    if (services_.restartInactivity) services_.restartInactivity();
    if (e.isActive()) co_await loadNow(e);
  });
}

// Does not use write, whose new rows go to the sales point and workplace shown. With workplace 5
// on the screen of terminal 3, a missing switch is still created for 3, where loadNow looks for
// it.
QCoro::Task<> GeneralSettingsBloc::updateCodePush(const GeneralSettingsCodePush& event, Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_updateCodePush"), [this, event](Emit& e) -> QCoro::Task<> {
    emitStatus(e, GeneralSettingsBlocStatus::loading);
    const GeneralSettingsState shown = e.state();
    const QString key = QString::fromLatin1(kCodePushKey);
    // The switch is this terminal's own: a missing row is created for this
    // terminal, and awaited, so the reload below already reads it.
    if (shown.codePush) {
      co_await services_.update->handle(
          Json{{"key_name", json::utf8(key)}, {"key_value", json::utf8(event.value)}}, shown.codePush->id);
    } else {
      co_await services_.create->handle(key, event.value, generalSettingsPref("apid"), generalSettingsPref("wpid"));
    }
    co_await pull();
    co_await Clock::instance().sleep(kFollowUpPauseMs);
    if (e.isActive()) co_await loadNow(e);
  });
}

// Checks the chosen track and installs its update if there is one. It ends in one of three ways: a
// newer patch is installed, the track has nothing newer, or an exception makes serially set the
// failure status and keeps the stored track.
QCoro::Task<> GeneralSettingsBloc::checkCodePushManualUpdate(const GeneralSettingsCodePushManualUpdate& event,
                                                             Emit& emitter) {
  co_await serially(emitter, QStringLiteral("_checkCodePushManualUpdate"), [this, event](Emit& e) -> QCoro::Task<> {
    emitStatus(e, GeneralSettingsBlocStatus::loading);
    const std::shared_ptr<CodePushUpdater> service = codePushService();
    if (!service) throw std::runtime_error("the code-push service is not available");
    // Anything but "beta" counts as stable, the same rule by which loadNow reads the stored track.
    const QString track = event.track == QLatin1String("beta") ? QStringLiteral("beta") : QStringLiteral("stable");
    const bool outdated = co_await service->isOutdated(track);
    bool installed = false;
    // Stays false when nothing newer exists, and this is what later separates the two notices.
    if (outdated) {
      // A patch whose signature does not check is never installed: the
      // service answers false, and the track stays as it was.
      installed = co_await service->downloadUpdate(track);
      if (!installed) throw std::runtime_error("the update of the track was not installed");
    }
    // The track moves only once the check, and any download, went through.
    co_await SharedDB::instance().write(QStringLiteral("track"), track);
    // If the bloc closed during the write, the new track is stored, but no restart is asked for
    // and no notice is shown.
    if (!e.isActive()) co_return;
    if (installed) {
      // Only an installed patch asks for a restart. A switch from stable to beta with nothing
      // newer on beta stores the track and reports the latest version.
      if (services_.restartRequired) services_.restartRequired();
      e.effect(GeneralSettingsNotice::updateInstalled);
    } else {
      e.effect(GeneralSettingsNotice::latestVersion);
    }
    // The patch info in the state is not read again here, so the track and patch on the screen
    // change only with the next load.
    emitStatus(e, GeneralSettingsBlocStatus::completed);
  });
}
