/*
 * Builds the rows of a settings page from an option table and stores each edit back as text under
 * its option's key. refresh() pushes one row per option in table order, so a row index is also an
 * option index, and toggle() and open() rely on that. open() chooses an editor by the option's
 * control; most editors return their result through a callback that ends in store(). The free
 * functions convert between the stored texts and the values the pickers work with.
 */
#include "display/settings/appearance/kitchen_section.h"

#include <QColor>
#include <QPointer>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/settings/appearance/setting_controls.h"
#include "display/settings/appearance/setting_dialogs.h"
#include "display/settings/settings_logging.h"
#include "domain/settings/appearance_settings_bloc.h"

namespace KitchenSection {

namespace {

QString kitchenTr(const QString& key) { return AppLocalizations::instance().format(key, {}); }

}  // namespace

// The table is built once and lives until the program ends, so a controller can hold a plain
// pointer to it. Its order fixes the row indexes.
const std::vector<Option>& kitchenOptions() {
  static const std::vector<Option> options = {
      {"first_color", Control::colour, "settingsKdsFirstColor"},
      {"first_interval", Control::interval, "settingsKdsFirstInterval"},
      {"second_color", Control::colour, "settingsKdsSecondColor"},
      {"second_interval", Control::interval, "settingsKdsSecondInterval"},
      {"third_color", Control::colour, "settingsKdsThirdColor"},
      {"third_interval", Control::interval, "settingsKdsThirdInterval"},
      {"fourth_color", Control::colour, "settingsKdsFourthColor"},
      {"fourth_interval", Control::interval, "settingsKdsFourthInterval"},
      {"fifth_color", Control::colour, "settingsKdsFifthColor"},
      {"new_order_sound", Control::sound, "settingsKdsNewOrderSound"},
      {"order_types", Control::orderTypes, "settingsKdsOrderTypes"},
      {"subdivision_types", Control::printers, "settingsKdsSubdivisionTypes"},
      {"is_cooking_switch", Control::toggle, "settingsKdsIsCookingSwitch"},
      {"send_notification", Control::toggle, "settingsKdsSendNotification"},
      {"is_ready_switch", Control::toggle, "settingsKdsIsReadySwitch"},
      {"is_play_sound", Control::toggle, "settingsKdsIsPlaySound"},
      {"is_send_sms", Control::toggle, "settingsKdsIsSendSms"},
      {"sms_text", Control::text, "settingsKdsSmsText"},
  };
  return options;
}

const std::vector<Option>& orderReadyOptions() {
  static const std::vector<Option> options = {
      {"background_in_progress_color", Control::colour, "settingsOrderReadyBackgroundInProgressColor"},
      {"background_in_progress_box_color", Control::colour, "settingsOrderReadyBackgroundInProgressBoxColor"},
      {"background_done_color", Control::colour, "settingsOrderReadyBackgroundDoneColor"},
      {"background_done_box_color", Control::colour, "settingsOrderReadyBackgroundDoneBoxColor"},
      {"text_to_speak", Control::text, "settingsOrderReadyTextToSpeak"},
      {"order_types", Control::orderTypes, "settingsKdsOrderTypes"},
      {"show_in_drawer", Control::toggle, "settingsShowInDrawer"},
  };
  return options;
}

// Colours and intervals are checked for form, and a refused one gives the default with the
// corrected flag set. Other controls pass their stored text through unchecked, so a missing key
// shows as empty there, not as the default.
Shown shownValue(const Option& option, const Json& section, const Json& defaults) {
  const QString stored = json::optText(section, option.key).value_or(QString());
  const QString fallback = json::optText(defaults, option.key).value_or(QString());
  std::optional<QString> refused;
  if (option.control == Control::colour) refused = SettingControls::refusedColour(stored);
  if (option.control == Control::interval) refused = SettingControls::refusedInterval(stored);
  if (refused) return {fallback, true};
  return {stored, false};
}

// Parts are read from the left: "00:01:30" gives 60 + 30 = 90, while a lone "5" means five hours,
// 18000. Negative parts count as 0 and a fourth part is ignored.
qint64 intervalSeconds(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(':'));
  const auto part = [&](int at) -> qint64 {
    if (at >= parts.size()) return 0;
    bool ok = false;
    const qint64 value = parts[at].trimmed().toLongLong(&ok);
    return ok && value >= 0 ? value : 0;
  };
  return part(0) * 3600 + part(1) * 60 + part(2);
}

// Hours do not wrap at 24 and the width of two is a minimum, so 360000 seconds gives "100:00:00".
// A negative duration is written as "00:00:00".
QString intervalText(qint64 seconds) {
  if (seconds < 0) seconds = 0;
  return QStringLiteral("%1:%2:%3")
      .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
      .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QStringList soundNames() {
  QStringList names;
  for (int i = 1; i <= 9; ++i) names << QStringLiteral("notification%1").arg(i);
  return names;
}

std::vector<DOrderType> orderTypesOf(const QString& codes) {
  std::vector<DOrderType> chosen;
  if (codes.isEmpty()) return chosen;
  QList<qint64> numbers;
  for (const QString& part : codes.split(QLatin1Char(','))) {
    bool ok = false;
    const qint64 code = part.trimmed().toLongLong(&ok);
    if (ok) numbers << code;
  }
  // Walking the selectable types, not the stored codes, sets the order and keeps a code stored
  // twice from being chosen twice.
  for (DOrderType type : SettingControls::selectableOrderTypes()) {
    if (numbers.contains(DOrderTypes::code(type))) chosen.push_back(type);
  }
  return chosen;
}

// Positions come out ascending, whatever the stored order. Ids are matched as whole text: with
// printers a, b, c the stored "c,a" gives 0 and 2.
std::vector<int> printerPositions(const QString& ids, const std::vector<SPrinter>& printers) {
  std::vector<int> positions;
  if (ids.isEmpty()) return positions;
  const QStringList parts = ids.split(QLatin1Char(','));
  for (std::size_t i = 0; i < printers.size(); ++i) {
    if (parts.contains(printers[i].id)) positions.push_back(static_cast<int>(i));
  }
  return positions;
}

// Must get the same list the positions were counted in. With printers a, b, c the positions "2,0"
// give "c,a"; a part that is no number or lies outside the list is skipped.
QString printerIds(const QString& positions, const std::vector<SPrinter>& printers) {
  QStringList ids;
  if (positions.isEmpty()) return {};
  for (const QString& part : positions.split(QLatin1Char(','))) {
    bool ok = false;
    const int at = part.toInt(&ok);
    if (ok && at >= 0 && static_cast<std::size_t>(at) < printers.size()) ids << printers[static_cast<std::size_t>(at)].id;
  }
  return ids.join(QLatin1Char(','));
}

}  // namespace KitchenSection

KitchenIntervalDialog::KitchenIntervalDialog(QString title, qint64 seconds, std::function<void(QString)> chosen,
                                             QObject* parent)
    : KitOverlayDialog(parent), title_(std::move(title)), chosen_(std::move(chosen)) {
  // The duration is split before turn() clamps it, so an oversized one loses hours alone: 90061
  // seconds, 25:01:01, opens as 23:01:01.
  turn(static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

QUrl KitchenIntervalDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/KitchenIntervalOverlay.qml"));
}

// Each part is limited on its own, without carry: 1, 75, 0 becomes 01:59:00 and held_ is 7140.
// held_ therefore stays between 0 and 86399.
void KitchenIntervalDialog::turn(int hours, int minutes, int seconds) {
  hours = std::clamp(hours, 0, 23);
  minutes = std::clamp(minutes, 0, 59);
  seconds = std::clamp(seconds, 0, 59);
  held_ = qint64(hours) * 3600 + minutes * 60 + seconds;
  emit turned();
}

void KitchenIntervalDialog::confirm() {
  // A moved-from std::function is in an unspecified state, so the member is cleared explicitly and
  // a second confirm finds nothing to call. The text is also formed before close(), so no member
  // is read after it.
  const std::function<void(QString)> chosen = std::move(chosen_);
  chosen_ = nullptr;
  const QString text = KitchenSection::intervalText(held_);
  close();
  if (chosen) chosen(text);
}

// The base is initialised first and dereferences the machine, so services.bloc must not be null
// and is read before services_ takes the struct over.
KitchenSectionController::KitchenSectionController(KitchenSectionServices services, QObject* parent)
    : BlocController(*services.bloc, parent), services_(std::move(services)) {
  refresh();
}

void KitchenSectionController::refresh() {
  using namespace KitchenSection;
  std::vector<KitchenSectionRow> rows;
  // Without options or a loaded config the list becomes empty, and the index checks in toggle()
  // and open() then turn away any index.
  if (services_.options && services_.bloc->state().config) {
    const Json section = services_.bloc->sectionObject();
    for (const Option& option : *services_.options) {
      const Shown shown = shownValue(option, section, services_.defaults);
      KitchenSectionRow row;
      row.key = QString::fromLatin1(option.key);
      row.control = static_cast<int>(option.control);
      row.title = kitchenTr(QString::fromLatin1(option.label));
      row.corrected = shown.corrected;
      if (option.control == Control::toggle) {
        row.on = shown.text == QLatin1String("1");
      } else if (option.control != Control::sound && option.control != Control::orderTypes &&
                 option.control != Control::printers) {
        row.subtitle = shown.text;
      }
      rows.push_back(std::move(row));
    }
  }
  rows_.updateRecords(std::move(rows));
}

void KitchenSectionController::store(const QString& key, const QString& value) {
  services_.bloc->changeSetting(key, value);
}

void KitchenSectionController::toggle(int index, bool on) {
  if (index < 0 || static_cast<std::size_t>(index) >= rowList().size()) return;
  KitchenSectionRow row = rowList()[static_cast<std::size_t>(index)];
  // Keeps a wrong index from writing "0" or "1" over a colour, a text or a list.
  if (row.control != static_cast<int>(KitchenSection::Control::toggle)) return;
  // The switch moves at once; the machine's state follows the write.
  row.on = on;
  rows_.updateRecord(index, row);
  store(row.key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void KitchenSectionController::open(int index) {
  using namespace KitchenSection;
  // The bound comes from the rows but also covers the options table, as refresh() makes one row
  // per option.
  if (!services_.options || index < 0 || static_cast<std::size_t>(index) >= rowList().size()) return;
  const Option& option = (*services_.options)[static_cast<std::size_t>(index)];
  const QString key = QString::fromLatin1(option.key);
  const QString title = kitchenTr(QString::fromLatin1(option.label));
  const Json section = services_.bloc->sectionObject();
  const QString shown = shownValue(option, section, services_.defaults).text;
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  const auto storeKey = [this, key](QString value) { store(key, value); };
  switch (option.control) {
    case Control::colour:
      showColorEditDialog(services_.dialogHost, QColor(shown), title, storeKey);
      return;
    case Control::interval:
      if (host) host->raise(std::make_shared<KitchenIntervalDialog>(title, intervalSeconds(shown), storeKey));
      return;
    case Control::sound:
      if (host) host->raise(SettingsOneChoiceDialog::soundPicker(shown, title, soundNames(), storeKey));
      return;
    case Control::orderTypes:
      // A row without the key opens with nothing chosen; only a confirm writes.
      if (host) host->raise(SettingsChoiceDialog::orderTypes(orderTypesOf(shown), storeKey));
      return;
    case Control::printers:
      // The printer list has to be awaited, so this case runs as a coroutine. It takes its
      // arguments by value because the locals here are gone when it resumes.
      spawnGuarded([this, key, title, shown] { return pickPrinters(key, title, shown); }, lcDisplaySettings(), QStringLiteral("KitchenSectionController"),
                   QStringLiteral("pickPrinters"));
      return;
    case Control::text: {
      SettingsTextFieldDialog::Options options;
      options.key = key;
      options.title = title;
      if (host) host->raise(std::make_shared<SettingsTextFieldDialog>(services_.bloc, std::move(options)));
      return;
    }
    case Control::toggle:
      return;
  }
}

QCoro::Task<> KitchenSectionController::pickPrinters(QString key, QString title, QString stored) {
  // The controller may be destroyed while the printers load. The QPointer is made before the await
  // and turns null in that case.
  QPointer<KitchenSectionController> self(this);
  const std::vector<SPrinter> printers =
      services_.printers ? co_await services_.printers() : std::vector<SPrinter>();
  if (!self) co_return;
  QStringList names;
  for (const SPrinter& printer : printers) names << printer.name;
  showSwitchPicker(
      services_.dialogHost,
      [self, key, printers](QString positions) {
        // The callback keeps its own copy of the printers the picker was filled from, so positions
        // still match if the live list changes. The controller is checked again, since it may be
        // gone before the user confirms.
        if (self) self->store(key, KitchenSection::printerIds(positions, printers));
      },
      KitchenSection::printerPositions(stored, printers), title, names);
}
