/*
 * Drives the appearance settings page: handlers copy the current state, change the copy and emit
 * it. Loading a section finds its row or creates one from the section's defaults, and shows the
 * stored object with the keys those defaults know. Edits go into a draft of the whole section
 * object, so that quick changes build on each other, and are written through a queue. Section
 * loads and row writes run as bounded work that may outlive the page's wait, so late results have
 * a path of their own. After waiting, handlers check that the emitter is still active before they
 * emit.
 */
#include "domain/settings/appearance_settings_bloc.h"

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "core/clock.h"
#include "core/l10n/app_localizations.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/settings/print_template_form.h"
#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "core/forms/row_write.h"
#include "domain/checkout/checkout_functions.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/decimal_digits_utils.h"
#include "domain/settings/delivery_interface_settings.h"
#include "domain/settings/interface_settings.h"
#include "domain/settings/kds_default_settings.h"
#include "domain/settings/kiosk_interface_settings.h"
#include "domain/settings/order_info.h"
#include "domain/settings/order_ready_screen_utils.h"
#include "domain/settings/setting_holders.h"
#include "domain/settings/tips_utils.h"
#include "domain/settings/tovel_goods_util.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

const QString kAppearanceClass = QStringLiteral("AppearanceSettingsBloc");
// The pause after a pull before the pulled row is shown.
constexpr qint64 kAppearancePullPauseMs = 1000;

Json appearanceObjectOf(std::initializer_list<std::pair<const char*, const char*>> entries) {
  Json object = Json::object();
  // Values go in as JSON strings, flags too, which is the form appearanceFlag reads. A key given
  // twice keeps its last value.
  for (const auto& [key, value] : entries) object[key] = value;
  return object;
}

// The section object a row holds: an empty value is the empty object.
Json appearanceDecoded(const CBaseConfig& row) {
  if (row.keyValue.trimmed().isEmpty()) return Json::object();
  // Throws when the text cannot be decoded; sectionObject() catches that, while the load lets it
  // become the failure of its work. The UTF-8 bytes of the key name live only until this statement
  // ends.
  return InterfaceSettings::decodeSection(row.keyValue, row.keyName.toUtf8().constData());
}

bool appearanceFlag(const Json& object, const char* key) {
  // Only the string "1" is on. A missing key, the number 1, a JSON true and the text "true" are
  // all off. The type is tested before get<std::string>(), which throws on another type.
  return object.contains(key) && object[key].is_string() && object[key].get<std::string>() == "1";
}

QString appearanceText(const Json& object, const char* key, const QString& absent) {
  // The fallback is for a missing key only; a key that is present with an empty value does not get
  // it.
  if (!object.contains(key)) return absent;
  return json::textForm(object[key]);
}

QString appearanceTr(const char16_t* key) { return AppLocalizations::instance().text(key); }

}  // namespace

// The position in this list is the index that loadReport and applyReport work with, from 0 to 13.
// Index 4, for example, is price_ticket_html. Reordering the list changes which template an index
// opens, so whatever sends indexes must follow the same order.
const QStringList& appearanceTemplateKeys() {
  static const QStringList keys = {
      "payment_receipt_html", "kitchen_receipt_html", "delivery_receipt_html", "test_receipt_html",
      "price_ticket_html",    "daily_report_html",    "product_label_html",    "new_receipt_html",
      "new_order_html",       "payment_receipt_text", "kitchen_receipt_text",  "delivery_receipt_text",
      "test_receipt_text",    "daily_report_text"};
  return keys;
}

// A list kept by hand beside the enum. A new section has to be added here and in the three
// switches below: name, row key and defaults.
const std::vector<AppearanceSettings>& appearanceSettingsSections() {
  using S = AppearanceSettings;
  static const std::vector<AppearanceSettings> all = {
      S::general, S::hardware, S::account, S::kiosk, S::delivery, S::orderready, S::kds, S::order,
      S::reports, S::pinScreen, S::ai,     S::checkout, S::customer_screen, S::theme3};
  return all;
}

QString appearanceSettingsNameKey(AppearanceSettings section) {
  // There is no default label, so a compiler that warns about unhandled enum values can point at a
  // section without a case. The return after the switch is reached only by a value outside the
  // enum.
  switch (section) {
    case AppearanceSettings::general: return QStringLiteral("settingsAppearanceGeneral");
    case AppearanceSettings::hardware: return QStringLiteral("settingsBnbHardware");
    case AppearanceSettings::account: return QStringLiteral("settingsBnbAccount");
    case AppearanceSettings::kiosk: return QStringLiteral("settingsAppearanceKiosk");
    case AppearanceSettings::delivery: return QStringLiteral("settingsAppearanceDelivery");
    case AppearanceSettings::orderready: return QStringLiteral("settingsAppearanceOrderready");
    case AppearanceSettings::kds: return QStringLiteral("settingsAppearanceKds");
    case AppearanceSettings::order: return QStringLiteral("settingsAppearanceOrder");
    case AppearanceSettings::reports: return QStringLiteral("settingsAppearanceReports");
    case AppearanceSettings::pinScreen: return QStringLiteral("settingsAppearancePinScreen");
    case AppearanceSettings::ai: return QStringLiteral("settingsAppearanceAi");
    case AppearanceSettings::checkout: return QStringLiteral("settingsAppearanceCheckout");
    case AppearanceSettings::customer_screen: return QStringLiteral("settingsAppearanceCustomerScreen");
    case AppearanceSettings::theme3: return QStringLiteral("settingsYorvTheme");
  }
  return QStringLiteral("settingsAppearanceGeneral");
}

// An empty key means that the section has no row of its own; load() opens such a section without
// reading or creating anything.
QString appearanceSettingsRowKey(AppearanceSettings section) {
  switch (section) {
    case AppearanceSettings::general:
    case AppearanceSettings::hardware:
    case AppearanceSettings::account: return QString();
    case AppearanceSettings::kiosk: return QStringLiteral("interface.kiosk");
    case AppearanceSettings::delivery: return QStringLiteral("interface.delivery");
    case AppearanceSettings::orderready: return QStringLiteral("interface.orderready");
    case AppearanceSettings::kds: return QStringLiteral("interface.kds");
    case AppearanceSettings::order: return QStringLiteral("interface.order");
    case AppearanceSettings::reports: return QStringLiteral("interface.reports");
    case AppearanceSettings::pinScreen: return QStringLiteral("interface.pinScreen");
    case AppearanceSettings::ai: return QStringLiteral("interface.ai");
    case AppearanceSettings::checkout: return QStringLiteral("interface.checkout");
    case AppearanceSettings::customer_screen: return QStringLiteral("interface.customer_screen");
    case AppearanceSettings::theme3: return QStringLiteral("interface.theme3");
  }
  return QString();
}

// The defaults serve twice: as the content of a newly created row, and as the set of keys that
// reconcileWithDefaults lets through. Adding a key makes it appear in existing rows with its
// default value; removing one drops it from them at the next write. The customer display's row is
// exempt from the second use.
Json appearanceSettingsDefaults(AppearanceSettings section) {
  switch (section) {
    case AppearanceSettings::general:
    case AppearanceSettings::hardware:
    case AppearanceSettings::account: return Json::object();
    case AppearanceSettings::kiosk: return KioskInterfaceSettings::getKioskInitSettings();
    case AppearanceSettings::delivery: return DeliveryInterfaceSettings::getDeliveryInitSettings();
    case AppearanceSettings::orderready: return OrderReadyScreenUtils::getOrderReadyDefaultSettings();
    case AppearanceSettings::kds: return kdsDefaultSettings();
    case AppearanceSettings::order: return InterfaceSettings::defaultOrderSettings();
    case AppearanceSettings::reports: {
      // An empty template is the built-in one.
      Json templates = Json::object();
      for (const QString& key : appearanceTemplateKeys()) templates[json::utf8(key)] = "";
      return templates;
    }
    case AppearanceSettings::pinScreen: return appearanceObjectOf({{"image_url", "no_image"}, {"show_tap_bar", "0"}});
    case AppearanceSettings::ai: return AIInterfaceSettings::getAIInitSettings();
    case AppearanceSettings::checkout: {
      Json object = Json::object();
      // The checkout defaults come as pairs of texts and are converted to UTF-8 JSON strings one
      // by one.
      for (const auto& [key, value] : CheckoutUtils::checkoutDefaultSettings()) object[json::utf8(key)] = json::utf8(value);
      return object;
    }
    case AppearanceSettings::customer_screen: return appearanceObjectOf({{"connections", ""}});
    case AppearanceSettings::theme3:
      return appearanceObjectOf({{"yorv.drag_drop", "0"},
                                 {"yorv.items_quantity", "0"},
                                 {"yorv.showQuickOrder", "0"},
                                 {"yorv.showYorvDining", "0"}});
  }
  return Json::object();
}

// Stored values win, missing keys are filled in, and keys the defaults do not know are dropped.
// Stored {"a":"1","old":"x"} with defaults {"a":"0","b":"0"} gives {"a":"1","b":"0"}. Without
// defaults there is no key set to go by, so the stored value is returned unchanged.
Json reconcileWithDefaults(const Json& stored, const Json& defaults) {
  if (!defaults.is_object() || defaults.empty()) return stored;
  Json shown = Json::object();
  for (auto it = defaults.begin(); it != defaults.end(); ++it) {
    const auto kept = stored.is_object() ? stored.find(it.key()) : stored.end();
    // The object test comes first, so the iterator is followed only when it came from a search in
    // an object. A stored value of another type gives the plain defaults.
    shown[it.key()] = stored.is_object() && kept != stored.end() ? *kept : it.value();
  }
  return shown;
}

namespace {

QString appearanceOwnId(const AppearanceSettingsBloc::Services& s, const std::optional<QString>& id, const char* key) {
  // An empty id is treated like a missing one: both fall back to the device preference, and to an
  // empty text when no preference reader was given.
  if (id && !id->isEmpty()) return *id;
  return s.preference ? s.preference(QString::fromLatin1(key)) : QString();
}

// Takes the services by value, so the coroutine holds its own copy while suspended and can outlast
// the bloc. Without a sync service it does nothing.
QCoro::Task<> appearancePull(AppearanceSettingsBloc::Services s) {
  if (s.sync) co_await s.sync->handle(QString::fromLatin1(CBaseConfig::table));
}

QCoro::Task<std::optional<CBaseConfig>> appearanceRolloverRow(AppearanceSettingsBloc::Services s) {
  // Both ids are "0", the same as in the calls that create this row. The row therefore does not
  // depend on the workplace chosen on the page.
  co_return co_await s.settings->getSettingByApidAndNameConfig(
      QStringLiteral("0"), QString::fromLatin1(AppearanceSettingsBloc::kRolloverKey), QStringLiteral("0"));
}

// A stored section row as its page shows it: reconciled with the section's
// defaults, but for the customer display's, which keeps its own keys.
CBaseConfig appearanceShownRow(const CBaseConfig& row, AppearanceSettings screen) {
  Json object = appearanceDecoded(row);
  if (screen != AppearanceSettings::customer_screen) {
    object = reconcileWithDefaults(object, appearanceSettingsDefaults(screen));
  }
  return row.copyWith(json::dump(object));
}

// The reads and writes of one section's load, run on their own (a failure
// is the work's): the machine waits for them only so long, and they go on to
// their end when it stops waiting, so that a row created late is created
// once.
QCoro::Task<> appearanceLoadSteps(AppearanceSettingsBloc::Services s, std::shared_ptr<AppearanceLoadWork> work,
                                  AppearanceSettings screen, QString key, std::optional<QString> wpid,
                                  std::optional<QString> apid) {
  std::optional<CBaseConfig> row = co_await s.settings->getSettingByNameConfig(key, wpid);
  std::optional<CBaseConfig> rollover = co_await appearanceRolloverRow(s);
  // A missing rollover row is created with the value "0", pulled and read again. If it is still
  // missing after that, the load goes on without it, and changeOrderNumbersStartDay creates it
  // when a day is picked.
  if (!rollover) {
    co_await s.create->handle(QString::fromLatin1(AppearanceSettingsBloc::kRolloverKey), QStringLiteral("0"),
                              QStringLiteral("0"), QStringLiteral("0"));
    co_await appearancePull(s);
    rollover = co_await appearanceRolloverRow(s);
  }
  std::optional<CBaseConfig> shown;
  // A row holding exactly "{}" is handled like a missing one and goes to the branch that creates
  // the defaults. A row with an empty text stays in this branch: it decodes to the empty object
  // and is filled from the defaults when shown.
  if (row && row->keyValue != QLatin1String("{}")) {
    // The reconciled object reaches the back office with the page's next
    // write, which carries the whole object.
    shown = appearanceShownRow(*row, screen);
    co_await appearancePull(s);
    co_await Clock::instance().sleep(kAppearancePullPauseMs);
  } else if (screen != AppearanceSettings::reports) {
    // The reports section does not come here. Its templates are rows of their own, named
    // "printouts." plus the template key, so a missing section row is left missing and nothing is
    // shown for it.
    co_await s.create->handle(key, json::dump(appearanceSettingsDefaults(screen)), appearanceOwnId(s, apid, "apid"),
                              appearanceOwnId(s, wpid, "wpid"));
    co_await appearancePull(s);
    co_await Clock::instance().sleep(kAppearancePullPauseMs);
    shown = co_await s.settings->getSettingByNameConfig(key, wpid);
    // The back office refused the new row (the refusal is logged where it
    // was sent): the section has nothing to edit, and the manager is told
    // to pick it again rather than shown a page that stores nothing.
    if (!shown) throw std::runtime_error(appearanceTr(u"settingsSectionRowNotCreated").toStdString());
  }
  // The results are handed over as the last step. If anything above throws, both stay unset and
  // the work carries the error, so load() must look at the error before it uses them.
  work->shown = std::move(shown);
  work->rollover = std::move(rollover);
}

}  // namespace

AppearanceSettingsBloc::AppearanceSettingsBloc(Services services, QObject* parent)
    : Bloc(AppearanceSettingsState{}, parent), services_(std::move(services)) {
  // Handlers are tied to event types here, so a new event type needs its own line. Loads, writes,
  // template and gratuity events are registered with sequential(); the others are registered
  // without it.
  on<AppearanceSettingsLoad>(&AppearanceSettingsBloc::load, sequential());
  on<AppearanceSettingsUpdateConfig>(&AppearanceSettingsBloc::updateConfig, sequential());
  on<AppearanceSettingsWriteRefusedLate>(&AppearanceSettingsBloc::refusedLate, sequential());
  on<AppearanceSettingsChoosedWorkplace>(&AppearanceSettingsBloc::choose);
  on<AppearanceAddRemoteImage>(&AppearanceSettingsBloc::addRemoteImage);
  on<AppearanceSettingsChangeOrderNumbersStartDay>(&AppearanceSettingsBloc::changeOrderNumbersStartDay);
  on<AppearanceSettingsDispose>(&AppearanceSettingsBloc::dispose);
  on<AppearanceSettingsLoadReport>(&AppearanceSettingsBloc::loadReport, sequential());
  on<AppearanceSettingsApplyReportChanges>(&AppearanceSettingsBloc::applyReport, sequential());
  on<AppearanceSettingsApplyDefaultReportChanges>(&AppearanceSettingsBloc::applyDefaultReport, sequential());
  on<AppearanceSettingsGetAutoGratuity>(&AppearanceSettingsBloc::getAutoGratuity, sequential());
  on<AppearanceSettingsAddAutoGratuity>(&AppearanceSettingsBloc::addAutoGratuity, sequential());
  on<AppearanceSettingsUpdateAutoGratuity>(&AppearanceSettingsBloc::updateAutoGratuity, sequential());
}

void AppearanceSettingsBloc::saveSetting(const QString& value, const std::optional<CBaseConfig>& row,
                                         AppearanceSettingsWriteFlags flags) {
  // Without a row there is no id to write to, so the change is dropped.
  if (!row) return;
  // The event carries the new row and also the value it replaces. updateConfig needs both to judge
  // whether a customer display's pairing may be rewritten.
  add(AppearanceSettingsUpdateConfig{row->copyWith(value), flags.isOrderSettings, flags.isCustomerScreenSettings,
                                     row->keyValue});
}

Json AppearanceSettingsBloc::sectionObject() const {
  const std::optional<CBaseConfig>& row = state().config;
  if (!row) return Json::object();
  // A draft counts only for the row it was made from, by id and by key name. For any other row the
  // object is decoded from the state.
  if (draft_ && draft_->rowId == row->id && draft_->keyName == row->keyName) return draft_->object;
  try {
    return appearanceDecoded(*row);
  } catch (const std::exception&) {
    // Text that cannot be decoded reads as an empty object, so callers of this method need not
    // handle an exception.
    return Json::object();
  }
}

// Sends the whole section object for one changed key. Starting from {"a":"0","b":"0"}, setting a
// and then b to "1" sends {"a":"1","b":"0"} and {"a":"1","b":"1"}. Without the draft, the second
// change could be built on a state the first had not reached yet, and would put a back to "0".
void AppearanceSettingsBloc::changeSetting(const QString& key, const QString& value,
                                           AppearanceSettingsWriteFlags flags) {
  const std::optional<CBaseConfig> row = state().config;
  if (!row) return;
  Json object = sectionObject();
  object[json::utf8(key)] = json::utf8(value);
  // The draft is replaced before the event is added, so the next change sees this one even while
  // its write is waiting.
  draft_ = Draft{row->id, row->keyName, object};
  saveSetting(json::dump(object), row, flags);
}

QString AppearanceSettingsBloc::own(const std::optional<QString>& id, const char* key) const {
  return appearanceOwnId(services_, id, key);
}

QCoro::Task<> AppearanceSettingsBloc::pull() { return appearancePull(services_); }

QCoro::Task<std::optional<CBaseConfig>> AppearanceSettingsBloc::rolloverRow() {
  return appearanceRolloverRow(services_);
}

// Takes over the current state, so the open row and the chosen workplace survive a failure.
void AppearanceSettingsBloc::fail(Emit& emitter, const std::exception_ptr& error) {
  AppearanceSettingsState next = emitter.state();
  next.status = AppearanceSettingsStatus::failure;
  next.error = failureText(error);
  // The counter makes a second failure with the same text a different state, so it can be told
  // from the first.
  ++next.failures;
  emitter(std::move(next));
}

void AppearanceSettingsBloc::reloadIfOpen(AppearanceSettings section) {
  // Does nothing for a section that is not open or has no row on the page, so callers need not
  // check first.
  if (state().screen != section || !state().config) return;
  add(AppearanceSettingsLoad{section});
}

// Raises the flag that the latest load handed to its waits. Only the waiting ends; the reads and
// writes already started run on.
void AppearanceSettingsBloc::stopLoading() { *loadStop_ = true; }

// Shows the loading state, waits for an earlier load's work, runs its own work and then turns the
// outcome into one of four ends: the section, an error from the work, a timeout, or a silent stop.
QCoro::Task<> AppearanceSettingsBloc::load(const AppearanceSettingsLoad& event, Emit& emitter) {
  {
    AppearanceSettingsState next = emitter.state();
    next.status = AppearanceSettingsStatus::loading;
    next.screen = event.screen;
    next.error.reset();
    emitter(std::move(next));
  }
  const QString key = appearanceSettingsRowKey(event.screen);
  // With no row key or no settings reader there is nothing to wait for, so the section counts as
  // opened at once.
  if (key.isEmpty() || !services_.settings) {
    AppearanceSettingsState next = emitter.state();
    next.status = AppearanceSettingsStatus::completed;
    next.screen = event.screen;
    next.opened = event.screen;
    emitter(std::move(next));
    co_return;
  }
  // Drops unsent edits of the row shown before, so they are not taken as the base for this
  // section.
  draft_.reset();
  // One deadline serves both waits below: time spent waiting for the earlier load is taken from
  // this load's own share.
  const auto deadline = std::chrono::steady_clock::now() + FormWrites::answerWait;
  const std::shared_ptr<bool> stop = std::make_shared<bool>(false);
  loadStop_ = stop;
  // An earlier load the machine stopped waiting for may still be creating a
  // row this one would create again: it is waited for first, within the
  // same bound.
  bool answered = !loadWork_ || co_await BoundedWork::awaitUntil(loadWork_, deadline, stop);
  std::shared_ptr<AppearanceLoadWork> work;
  // New work starts only when the earlier one has ended; otherwise both could find the row missing
  // and create it. If it is not started, work stays null, which the timeout branch allows for.
  if (answered && emitter.isActive()) {
    work = std::make_shared<AppearanceLoadWork>();
    // Kept as a member so that the next load can wait for this work, even after this handler has
    // given up on it.
    loadWork_ = work;
    BoundedWork::start(
        work,
        [s = services_, work, screen = event.screen, key, wpid = emitter.state().wpid, apid = emitter.state().apid]() {
          return appearanceLoadSteps(s, work, screen, key, wpid, apid);
        },
        kAppearanceClass, QStringLiteral("_load"));
    answered = co_await BoundedWork::awaitUntil(work, deadline, stop);
  }
  if (!emitter.isActive()) co_return;
  if (!answered) {
    // Stopped for another section, which loads next, or past the bound: the
    // picker is free again either way.
    if (work) work->abandoned = true;
    AppearanceSettingsState next = emitter.state();
    next.status = AppearanceSettingsStatus::failure;
    // No section counts as open after an unanswered load, although the state still names the one
    // that was asked for.
    next.opened.reset();
    // A deliberate stop ends in the failure status but without a text and without counting a
    // failure. Only a timeout carries a message.
    if (*stop) {
      next.error.reset();
    } else {
      next.error = rowWriteTimedOutText();
      ++next.failures;
    }
    emitter(std::move(next));
    co_return;
  }
  // Here work is set: the wait was answered and the emitter is active, which means that the block
  // above has run.
  if (work->error) {
    {
      AppearanceSettingsState next = emitter.state();
      next.opened.reset();
      emitter(std::move(next));
    }
    // The opened section was cleared in a state of its own just before, because fail() builds on
    // the emitter's current state and changes only the status, the text and the counter.
    fail(emitter, work->error);
    co_await ExceptionUtils::logRuntime(work->error, QString(), kAppearanceClass, QStringLiteral("_load"));
    co_return;
  }
  AppearanceSettingsState next = emitter.state();
  next.status = AppearanceSettingsStatus::completed;
  next.screen = event.screen;
  next.opened = event.screen;
  next.config = work->shown;
  next.orderNumbersStartDayConfig = work->rollover;
  next.error.reset();
  // A change made during the waits may have left a new draft based on the old row, so the draft is
  // dropped again before the loaded row is shown.
  draft_.reset();
  emitter(std::move(next));
}

// Passes a stored change on to the objects that use it. It works on copies of the services and the
// event and touches no member of the bloc, so it can finish after the page and the bloc are gone.
QCoro::Task<> AppearanceSettingsBloc::afterWrite(Services s, AppearanceSettingsUpdateConfig event) {
  const std::optional<SettingHolders> holders = s.holders ? s.holders() : std::nullopt;
  if (event.isOrderSettings && holders) {
    // The order flags are taken from the object just written, not from another read. A key missing
    // in it switches its flag off.
    const Json order = appearanceDecoded(event.config);
    co_await holders->tips.init();
    OrderInfo& info = holders->orderInfo;
    // When the key is missing, the fields 0, 1 and 2 are required; a stored empty text does not
    // bring this fallback back.
    info.requiredFields = appearanceText(order, "requiredFields", QStringLiteral("0,1,2"));
    info.showQuickOrderOptions = appearanceFlag(order, "show_quick_order_options");
    info.groupItems = appearanceFlag(order, "group_items");
    info.printZeroModifiers = appearanceFlag(order, "print_zero_modifiers");
    info.printNotes = appearanceFlag(order, "print_notes");
    info.printNotesItems = appearanceFlag(order, "print_notes_items");
    info.printDivider = appearanceFlag(order, "print_divider");
    info.groupSeatsKitchen = appearanceFlag(order, "group_seats_kitchen");
    info.groupItemsKitchen = appearanceFlag(order, "group_items_kitchen");
    info.printKitchenReceiptBeforePay_ = appearanceFlag(order, "print_kitchen_reciept_before_pay");
    info.highlightModifiersKitchen = appearanceFlag(order, "highlight_modifiers_kitchen");
    info.printItemCount = appearanceFlag(order, "print_item_count");
    info.printModifierCount = appearanceFlag(order, "print_modifier_count");
    info.orderoutId = appearanceText(order, "orderout_id", QString());
    // Two columns when the key is missing. Otherwise the JSON value is passed on as it is stored,
    // whatever its type.
    holders->orderInterface.setMenuColumnsNumber(order.contains("menu_columns_number") ? order["menu_columns_number"]
                                                                                       : Json(2));
    co_await holders->decimalDigits.init();
    co_await holders->tovelGoods.init();
    co_await holders->interface.init();
  }
  if (event.isCustomerScreenSettings) {
    if (holders) co_await holders->customerScreen.init();
    // The message goes out after the local holder was reloaded, and also when there are no holders
    // at all.
    if (s.socketSend) {
      co_await s.socketSend(QStringList{QStringLiteral("customer_screen_settings_updated")},
                                    QStringLiteral("customer_screen_update"), Json::object());
    }
  }
  // These three refreshes depend on the row's key alone, not on the flags of the event, so a write
  // to one of these rows triggers them whatever page it came from.
  const QString& key = event.config.keyName;
  if (key == QLatin1String("interface.pinScreen") && s.pinScreenOptions) co_await s.pinScreenOptions();
  if (key == QLatin1String("interface.kiosk") && s.kioskOptions) co_await s.kioskOptions();
  if (key == QLatin1String("interface.orderready") && s.orderReadyOptions) co_await s.orderReadyOptions();
}

// Stores one changed row. The write is started as separate work and awaited for a limited time,
// which gives three outcomes: stored, refused in time, or unanswered, in which case the page keeps
// showing the change and a later refusal comes back as an event.
QCoro::Task<> AppearanceSettingsBloc::updateConfig(const AppearanceSettingsUpdateConfig& event, Emit& emitter) {
  std::exception_ptr error;
  try {
    // The queue and the services are copied into locals so that the work below holds them itself
    // and needs nothing from the bloc.
    const std::shared_ptr<SettingsUpdateQueue> queue = queue_;
    const std::shared_ptr<SettingRowChange> update = services_.update;
    const std::shared_ptr<SyncTable> sync = services_.sync;
    const CBaseConfig row = event.config;
    // Checked before anything is queued, so a pairing that may not be rewritten never reaches the
    // back office. The exception takes the same path as a refused write.
    if (event.isCustomerScreenSettings &&
        !CustomerScreenUtils::mayRewritePairing(own(std::nullopt, "wpid"), row.wpId, event.storedValue, row.keyValue)) {
      throw std::runtime_error(
          AppLocalizations::instance().text(u"customerScreenForeignPairing").toStdString());
    }
    // The write and what follows it run on their own, behind the writes
    // before them: a write the back office holds past the wait goes on, and
    // only a stored change reaches the holders.
    auto work = std::make_shared<BoundedWork>();
    BoundedWork::start(
        work,
        [queue, update, sync, row, s = services_, event, self = QPointer<AppearanceSettingsBloc>(this),
         waited = std::weak_ptr<BoundedWork>(work)]() -> QCoro::Task<> {
          // The bloc is captured through a QPointer and the work through a weak_ptr. Either may be
          // gone by the time the write ends, and then there is no page left to tell.
          std::exception_ptr refusal;
          try {
            // The update and the pull after it form one queued step, so an exception from either
            // ends up as the refusal.
            co_await queue->enqueue([update, sync, row]() -> QCoro::Task<> {
              co_await update->handle(
                  Json{{"key_name", json::utf8(row.keyName)}, {"key_value", json::utf8(row.keyValue)}}, row.id);
              if (sync) co_await sync->handle(QString::fromLatin1(CBaseConfig::table));
            });
          } catch (...) {
            refusal = std::current_exception();
          }
          if (refusal) {
            // Refused after the page stopped waiting: the page still shows
            // the change as on its way, and is put back to what is stored.
            const std::shared_ptr<BoundedWork> w = waited.lock();
            // Only an abandoned write reports through this event. While the page is still waiting,
            // it gets the same exception from work->error, so a refusal is told once.
            if (w && w->abandoned && self) self->add(AppearanceSettingsWriteRefusedLate{row, failureText(refusal)});
            std::rethrow_exception(refusal);
          }
          // Reached only after the queued step succeeded, so the holders do not take over a value
          // that was refused.
          co_await afterWrite(s, event);
        },
        kAppearanceClass, QStringLiteral("_updateConfig"));
    const bool answered =
        co_await BoundedWork::awaitUntil(work, std::chrono::steady_clock::now() + FormWrites::answerWait);
    if (!answered) {
      // Set before the emitter check, because it is what makes the running work report a later
      // refusal itself.
      work->abandoned = true;
      if (!emitter.isActive()) co_return;
      // The change may still be stored: the page shows it as it is on its
      // way, and the next change carries it again.
      AppearanceSettingsState next = emitter.state();
      if (!next.config || next.config->id == event.config.id) next.config = event.config;
      emitter(std::move(next));
      // Comes after the emit above because failWith copies the emitter's state: the message then
      // goes out together with the changed row.
      failWith(emitter, rowWriteTimedOutText());
      co_return;
    }
    // Throws the work's error again so that it reaches the handling shared with the pairing check.
    if (work->error) std::rethrow_exception(work->error);
    if (!emitter.isActive()) co_return;
    AppearanceSettingsState next = emitter.state();
    next.status = AppearanceSettingsStatus::completed;
    // A write of another workplace's row (a display unlinked from its
    // till) leaves the open section's row in place.
    if (!next.config || next.config->id == event.config.id) next.config = event.config;
    next.error.reset();
    emitter(std::move(next));
  } catch (...) {
    // The exception is carried out of the catch block because C++ allows no co_await inside one,
    // and the logging below is awaited.
    error = std::current_exception();
  }
  if (!error) co_return;
  if (emitter.isActive()) {
    // The page shows the row as it is stored again.
    draft_.reset();
    // The state's config was not replaced on this path, so with the draft gone sectionObject()
    // decodes that row again.
    fail(emitter, error);
  }
  co_await ExceptionUtils::logRuntime(error, QString(), kAppearanceClass, QStringLiteral("_updateConfig"));
}

// Takes back a change that was refused after the page had stopped waiting for it. If its row is
// still open, the stored row is read and shown; the message is given even when another section is
// open, but not during a load.
QCoro::Task<> AppearanceSettingsBloc::refusedLate(const AppearanceSettingsWriteRefusedLate& event, Emit& emitter) {
  const CBaseConfig& refused = event.config;
  // A copy, because the state may change during the read below. The comparison is made again
  // afterwards against the new state.
  const std::optional<CBaseConfig> open = emitter.state().config;
  const bool isOpen = open && open->id == refused.id && open->keyName == refused.keyName;
  std::optional<CBaseConfig> stored;
  if (isOpen && services_.settings) {
    stored = co_await services_.settings->getSettingByNameConfig(refused.keyName, refused.wpId);
    if (!emitter.isActive()) co_return;
  }
  AppearanceSettingsState next = emitter.state();
  // The row on the page may have changed meanwhile (a load of another
  // section): only the refused row's page is put back.
  if (isOpen && next.config && next.config->id == refused.id && next.status != AppearanceSettingsStatus::loading) {
    // Shown through the same reconciliation as in a load. If the row cannot be read any more, the
    // page keeps what it has.
    if (stored && stored->id == refused.id) next.config = appearanceShownRow(*stored, next.screen);
    // The next change builds on what is stored, not on the refused one.
    if (draft_ && draft_->rowId == refused.id) draft_.reset();
  }
  // A load in progress will bring its own row and status, so nothing is emitted over it.
  if (next.status == AppearanceSettingsStatus::loading) co_return;
  next.status = AppearanceSettingsStatus::failure;
  // The refusal's own text is set into the message in place of "reason".
  next.error = AppLocalizations::instance().format(u"settingsChangeRefusedLate", {{QStringLiteral("reason"), event.refusal}});
  ++next.failures;
  emitter(std::move(next));
}

QCoro::Task<> AppearanceSettingsBloc::choose(const AppearanceSettingsChoosedWorkplace& event, Emit& emitter) {
  AppearanceSettingsState next = emitter.state();
  next.status = AppearanceSettingsStatus::completed;
  next.wpid = event.wpid;
  next.apid = event.apid;
  next.error.reset();
  // Copied out because next is moved into the emitter before the load event is built.
  const AppearanceSettings screen = next.screen;
  emitter(std::move(next));
  // Added after the new ids were emitted, since load() takes the workplace from the state and not
  // from its event.
  add(AppearanceSettingsLoad{screen});
  if (services_.workplaceChosen) services_.workplaceChosen(event.apid, event.wpid);
  co_return;
}

QCoro::Task<> AppearanceSettingsBloc::addRemoteImage(const AppearanceAddRemoteImage& event, Emit& emitter) {
  // The upload's result is stored by changeSetting like a typed value, so it joins the section's
  // draft and goes through the same write queue.
  const ImageUploadResult uploaded = co_await services_.addImage->handle(event.bytes);
  if (!emitter.isActive()) co_return;
  // A failed upload leaves the key empty.
  changeSetting(event.key, uploaded.ok ? uploaded.value : QString());
}

// Creates or updates the rollover row, pulls, pauses and reads it back. The picked value is not
// put into the state directly: the page shows what the read returns.
QCoro::Task<> AppearanceSettingsBloc::changeOrderNumbersStartDay(
    const AppearanceSettingsChangeOrderNumbersStartDay& event, Emit& emitter) {
  {
    AppearanceSettingsState next = emitter.state();
    next.status = AppearanceSettingsStatus::loading;
    next.error.reset();
    emitter(std::move(next));
  }
  std::exception_ptr error;
  try {
    const std::optional<CBaseConfig> row = emitter.state().orderNumbersStartDayConfig;
    if (!row) {
      // Both ids must be "0", because rolloverRow() looks the row up with them.
      co_await services_.create->handle(QString::fromLatin1(kRolloverKey), event.keyValue, QStringLiteral("0"),
                                        QStringLiteral("0"));
    } else {
      co_await services_.update->handle(
          Json{{"key_name", json::utf8(row->keyName)}, {"key_value", json::utf8(event.keyValue)}}, row->id);
    }
    co_await pull();
    // Checked after each wait, so a closed page ends the rest of the sequence early. The write has
    // been sent by then and stands.
    if (!emitter.isActive()) co_return;
    co_await Clock::instance().sleep(kAppearancePullPauseMs);
    if (!emitter.isActive()) co_return;
    const std::optional<CBaseConfig> stored = co_await rolloverRow();
    if (!emitter.isActive()) co_return;
    AppearanceSettingsState next = emitter.state();
    next.status = AppearanceSettingsStatus::completed;
    next.orderNumbersStartDayConfig = stored;
    next.error.reset();
    emitter(std::move(next));
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  if (emitter.isActive()) fail(emitter, error);
  co_await ExceptionUtils::logRuntime(error, QString(), kAppearanceClass, QStringLiteral("_changeOrderNumbersStartDay"));
}

QCoro::Task<> AppearanceSettingsBloc::dispose(const AppearanceSettingsDispose&, Emit& emitter) {
  draft_.reset();
  // A fresh state also forgets the chosen workplace, the loaded template and the failure count.
  // Work that is already running is not stopped by this.
  emitter(AppearanceSettingsState{});
  co_return;
}

// Clears the last error as well, so an old message does not stay on the page while the next action
// runs.
void AppearanceSettingsBloc::loadingNow(Emit& emitter) {
  AppearanceSettingsState next = emitter.state();
  next.status = AppearanceSettingsStatus::loading;
  next.error.reset();
  emitter(std::move(next));
}

// The counterpart of fail() for a text that is ready to show. It logs nothing, which suits refused
// input and timeouts.
void AppearanceSettingsBloc::failWith(Emit& emitter, QString text) {
  AppearanceSettingsState next = emitter.state();
  next.status = AppearanceSettingsStatus::failure;
  next.error = std::move(text);
  ++next.failures;
  emitter(std::move(next));
}

QCoro::Task<> AppearanceSettingsBloc::loadReport(const AppearanceSettingsLoadReport& event, Emit& emitter) {
  std::exception_ptr error;
  try {
    const QStringList& keys = appearanceTemplateKeys();
    // An index outside the list is ignored without a change of state, so no dialog opens.
    if (event.index < 0 || event.index >= keys.size()) co_return;
    const QString key = keys[event.index];
    std::optional<CBaseConfig> row =
        services_.settings ? co_await services_.settings->getSettingByNameConfig(QStringLiteral("printouts.") + key)
                           : std::nullopt;
    if (!emitter.isActive()) co_return;
    AppearanceSettingsState next = emitter.state();
    next.status = AppearanceSettingsStatus::reportDialog;
    // A row with an empty value counts as no template of its own, and the built-in one is shown.
    // applyDefaultReport relies on this. Without a source of built-in templates the text is empty.
    next.report = row && !row->keyValue.isEmpty()
                      ? PrintTemplateForm::fromStored(row->keyValue)
                      : (services_.builtInTemplate ? services_.builtInTemplate(key) : QString());
    // The row and the index stay in the state for applyReport, which decides by them between
    // updating and creating. A template must therefore be loaded before it is applied.
    next.htmlConfig = row;
    next.reprortHtmlIndex = event.index;
    next.error.reset();
    emitter(std::move(next));
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  if (emitter.isActive()) fail(emitter, error);
  co_await ExceptionUtils::logRuntime(error, QString(), kAppearanceClass, QStringLiteral("_loadReport"));
}

QCoro::Task<> AppearanceSettingsBloc::applyReport(const AppearanceSettingsApplyReportChanges& event,
                                                  Emit& emitter) {
  // A text that would read back otherwise is never stored.
  if (!PrintTemplateForm::storable(event.text)) {
    failWith(emitter, appearanceTr(u"settingsTemplateNotStorable"));
    co_return;
  }
  loadingNow(emitter);
  std::exception_ptr error;
  try {
    // The text is converted to its stored form for the write only; the state later gets the text
    // as it was typed.
    const QString stored = PrintTemplateForm::toStored(event.text);
    const std::optional<CBaseConfig> row = emitter.state().htmlConfig;
    const std::optional<int> index = emitter.state().reprortHtmlIndex;
    // With a row from loadReport the template is updated by its id. Without one it is created
    // under the key at the remembered index, for this device's own sales point and workplace.
    if (row) {
      co_await services_.update->handle(Json{{"key_name", json::utf8(row->keyName)}, {"key_value", json::utf8(stored)}},
                                        row->id);
    } else {
      const QStringList& keys = appearanceTemplateKeys();
      // Guards the lookup on the next line, and fails when no template was loaded before.
      if (!index || *index < 0 || *index >= keys.size()) throw std::runtime_error("no template is loaded");
      co_await services_.create->handle(QStringLiteral("printouts.") + keys[*index], stored, own({}, "apid"),
                                        own({}, "wpid"));
    }
    co_await pull();
    if (!emitter.isActive()) co_return;
    co_await Clock::instance().sleep(kAppearancePullPauseMs);
    if (!emitter.isActive()) co_return;
    AppearanceSettingsState next = emitter.state();
    next.status = AppearanceSettingsStatus::completed;
    next.report = event.text;
    emitter(std::move(next));
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  if (emitter.isActive()) fail(emitter, error);
  co_await ExceptionUtils::logRuntime(error, QString(), kAppearanceClass, QStringLiteral("_applyReportChanges"));
}

// Goes back to the built-in template by emptying the stored value instead of deleting the row. The
// next loadReport reads the empty value as "none stored".
QCoro::Task<> AppearanceSettingsBloc::applyDefaultReport(const AppearanceSettingsApplyDefaultReportChanges&,
                                                         Emit& emitter) {
  loadingNow(emitter);
  std::exception_ptr error;
  try {
    // A template never stored has nothing to reset.
    if (const std::optional<CBaseConfig> row = emitter.state().htmlConfig) {
      co_await services_.update->handle(Json{{"key_name", json::utf8(row->keyName)}, {"key_value", ""}}, row->id);
      co_await pull();
      // The state is taken after the pull, so changes made during the wait are kept.
      if (!emitter.isActive()) co_return;
    }
    AppearanceSettingsState next = emitter.state();
    next.status = AppearanceSettingsStatus::completed;
    emitter(std::move(next));
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  if (emitter.isActive()) fail(emitter, error);
  co_await ExceptionUtils::logRuntime(error, QString(), kAppearanceClass,
                                      QStringLiteral("_applyDefaultReportChanges"));
}

std::optional<QString> AppearanceSettingsBloc::gratuityRefusal(const QString& name, const QString& percent) {
  // The name is tested first, so when both fields are blank the message is about the name. The
  // percent is checked for blanks only, not for being a number.
  if (name.trimmed().isEmpty()) return appearanceTr(u"appearanceSettingsAutoGratuityMissingName");
  if (percent.trimmed().isEmpty()) return appearanceTr(u"appearanceSettingsAutoGratuityMissingPercent");
  return std::nullopt;
}

QCoro::Task<> AppearanceSettingsBloc::getAutoGratuity(const AppearanceSettingsGetAutoGratuity&, Emit& emitter) {
  if (!services_.autoGratuity) co_return;
  const std::optional<SNDSType> found = co_await services_.autoGratuity->getAutoGratuity();
  if (!emitter.isActive()) co_return;
  // A record created here stays until the local table has it: the next
  // save edits it instead of creating a second one.
  const std::optional<SNDSType> held = emitter.state().autoGratuity;
  // A record that was found replaces the held one, but finding none does not clear it.
  if (!found && held) co_return;
  AppearanceSettingsState next = emitter.state();
  next.autoGratuity = found;
  emitter(std::move(next));
}

QCoro::Task<> AppearanceSettingsBloc::addAutoGratuity(const AppearanceSettingsAddAutoGratuity& event,
                                                      Emit& emitter) {
  loadingNow(emitter);
  // Blank input is refused before the service is called, so nothing is created for it.
  if (const std::optional<QString> refusal = gratuityRefusal(event.name, event.percent)) {
    failWith(emitter, *refusal);
    co_return;
  }
  std::optional<SNDSType> created;
  try {
    if (services_.autoGratuity) {
      created = co_await services_.autoGratuity->createAutoGratuity(event.extra, event.enabled, event.name.trimmed(),
                                                                     event.percent.trimmed());
    }
  } catch (...) {
    // Logged by the operation.
    created.reset();
  }
  if (!emitter.isActive()) co_return;
  // A missing service, an exception and a record without an id all end here as a failed creation.
  // The id is needed because later updates name the record by it.
  if (!created || created->id.isEmpty()) {
    failWith(emitter, appearanceTr(u"appearanceSettingsAutoGratuityCreateFailed"));
    co_return;
  }
  AppearanceSettingsState next = emitter.state();
  next.status = AppearanceSettingsStatus::completed;
  next.autoGratuity = created;
  emitter(std::move(next));
}

QCoro::Task<> AppearanceSettingsBloc::updateAutoGratuity(const AppearanceSettingsUpdateAutoGratuity& event,
                                                         Emit& emitter) {
  loadingNow(emitter);
  if (const std::optional<QString> refusal = gratuityRefusal(event.name, event.percent)) {
    failWith(emitter, *refusal);
    co_return;
  }
  // Without a gratuity service the result is false and no call is made, so the update is reported
  // as failed further down.
  const bool stored = services_.autoGratuity &&
                      co_await services_.autoGratuity->updateAutoGratuity(event.extra, event.id, event.enabled,
                                                                          event.name.trimmed(), event.percent.trimmed());
  if (!emitter.isActive()) co_return;
  std::exception_ptr error;
  try {
    // The pull runs even after a refused update, so the read below can bring the stored record
    // back to the page. Its exception is kept until the state has been emitted.
    if (services_.sync) co_await services_.sync->handle(QString::fromLatin1(SNDSType::table));
  } catch (...) {
    error = std::current_exception();
  }
  if (!emitter.isActive()) co_return;
  const std::optional<SNDSType> found =
      services_.autoGratuity ? co_await services_.autoGratuity->getAutoGratuity() : std::nullopt;
  if (!emitter.isActive()) co_return;
  AppearanceSettingsState next = emitter.state();
  // If the read finds nothing, the record already in the state stays.
  if (found) next.autoGratuity = found;
  // A refused update is told, not passed off as stored.
  if (!stored || error) {
    next.status = AppearanceSettingsStatus::failure;
    next.error = appearanceTr(u"appearanceSettingsAutoGratuityUpdateFailed");
    // A refused update and a failed pull share one message and count as one failure.
    ++next.failures;
  } else {
    next.status = AppearanceSettingsStatus::completed;
  }
  emitter(std::move(next));
  // Logs the failed pull only; a refused update leaves no exception here to log.
  if (error) co_await ExceptionUtils::logRuntime(error, QString(), kAppearanceClass, QStringLiteral("_updateAutoGratuity"));
}
