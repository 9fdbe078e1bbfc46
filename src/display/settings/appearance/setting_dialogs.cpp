/*
 * Builds the appearance settings dialogs and carries their confirmed choice back. The pickers, the
 * delay list and the colour editor hand a text to the caller's callback, while the text field
 * dialog and the image setter write to the appearance bloc themselves. Working choices stay in the
 * dialog, and its row model is rebuilt from them after a change. A confirm first checks that the
 * dialog is open, then collects the text, closes, and passes the text on last. A refused delay or
 * field text leaves its dialog open with a message.
 */
#include "display/settings/appearance/setting_dialogs.h"

#include <algorithm>
#include <utility>

#include "core/l10n/app_localizations.h"
#include "ui_kit/dialogs/color_edit_dialog.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "domain/settings/appearance_settings_bloc.h"

namespace {

QString dialogsTr(const QString& key) { return AppLocalizations::instance().format(key, {}); }

QString dialogsOrderTypeKey(DOrderType type) {
  switch (type) {
    case DOrderType::allTypes: return QStringLiteral("orderOrderScreenOrderTypeAllTypes");
    case DOrderType::tableService: return QStringLiteral("orderOrderScreenOrderTypeDineIn");
    case DOrderType::togo: return QStringLiteral("orderOrderScreenOrderTypeToGo");
    case DOrderType::delivery: return QStringLiteral("orderOrderScreenOrderTypeDelivery");
    case DOrderType::pickUp: return QStringLiteral("orderOrderScreenOrderTypePickUp");
    case DOrderType::quickOrder: return QStringLiteral("orderOrderScreenOrderTypeQuickOrder");
    case DOrderType::kiosk: return QStringLiteral("orderOrderScreenOrderTypeKiosk");
  }
  // Reached for a value outside the enum. The switch has no default, so compilers can warn when a
  // new order type lacks a label.
  return QStringLiteral("orderOrderScreenOrderTypeAllTypes");
}

}  // namespace

// The callback receives the confirmed text and is given up at the first confirm.
SettingsPickerDialog::SettingsPickerDialog(QString title, std::function<void(QString)> chosen)
    : title_(std::move(title)), chosen_(std::move(chosen)) {}

void SettingsPickerDialog::confirm() {
  // A second confirm, such as a double tap, finds the dialog closed and does nothing.
  if (!isOpen()) return;
  // Reads the result and takes the callback out before closing, so neither depends on the dialog's
  // state afterwards. The emptied member also means the callback cannot run twice.
  const QString handed = result();
  const std::function<void(QString)> chosen = std::exchange(chosen_, {});
  close();
  if (chosen) chosen(handed);
}

// The result function decides what the ticks mean as stored text: switchPicker hands back
// positions, orderTypes hands back order type codes.
SettingsChoiceDialog::SettingsChoiceDialog(QString title, QStringList labels, std::vector<int> selected,
                                           std::function<QString(const SettingControls::SwitchSelection&)> result,
                                           std::function<void(QString)> chosen)
    : SettingsPickerDialog(std::move(title), std::move(chosen)),
      labels_(std::move(labels)),
      selection_(std::move(selected)),
      result_(std::move(result)) {
  // Needs the labels and the selection, so it runs after both are initialised.
  showRows();
}

std::shared_ptr<SettingsChoiceDialog> SettingsChoiceDialog::switchPicker(QString title, std::vector<int> selected,
                                                                         QStringList labels,
                                                                         std::function<void(QString)> chosen) {
  return std::shared_ptr<SettingsChoiceDialog>(new SettingsChoiceDialog(
      std::move(title), std::move(labels), std::move(selected),
      [](const SettingControls::SwitchSelection& selection) { return selection.result(); }, std::move(chosen)));
}

// Works on positions in the offered list and translates at both ends: the given types become
// positions here, and the ticked positions become codes again on confirm.
std::shared_ptr<SettingsChoiceDialog> SettingsChoiceDialog::orderTypes(const std::vector<DOrderType>& selected,
                                                                       std::function<void(QString)> chosen) {
  const std::vector<DOrderType> offered = SettingControls::selectableOrderTypes();
  QStringList labels;
  for (DOrderType type : offered) labels << dialogsTr(dialogsOrderTypeKey(type));
  std::vector<int> positions;
  // Keeps the order of the given types, as it decides the order of the stored codes. A type that
  // is not offered, such as allTypes, matches nothing and is dropped.
  for (DOrderType type : selected) {
    for (std::size_t i = 0; i < offered.size(); ++i) {
      if (offered[i] == type) positions.push_back(static_cast<int>(i));
    }
  }
  return std::shared_ptr<SettingsChoiceDialog>(new SettingsChoiceDialog(
      dialogsTr(QStringLiteral("settingsKdsOrderTypes")), labels, std::move(positions),
      [offered](const SettingControls::SwitchSelection& selection) {
        std::vector<DOrderType> ticked;
        const QString positions = selection.result();
        // Splitting an empty text would give one empty part, which toUInt reads as 0, and so would
        // store the first type when nothing is ticked.
        if (positions.isEmpty()) return QString();
        for (const QString& part : positions.split(QLatin1Char(','))) ticked.push_back(offered[part.toUInt()]);
        return SettingControls::orderTypeCodes(ticked);
      },
      std::move(chosen)));
}

QUrl SettingsChoiceDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/SettingsChoiceOverlay.qml"));
}

// Rebuilds all rows from the selection, which is the single source of the ticks. It must run after
// each change to it, or the list would show old ticks.
void SettingsChoiceDialog::showRows() {
  std::vector<SettingsChoiceRow> rows;
  for (int i = 0; i < labels_.size(); ++i) rows.push_back({labels_[i], selection_.ticked(i)});
  rows_.updateRecords(std::move(rows));
}

void SettingsChoiceDialog::toggle(int index) {
  // The index comes from the view, so one outside the list is ignored.
  if (index < 0 || index >= labels_.size()) return;
  selection_.set(index, !selection_.ticked(index));
  showRows();
}

// Answers false without raising anything when there is no lookup or no host; the callback is then
// never called. Mind the argument order: the callback comes first here but last in switchPicker.
bool showSwitchPicker(const KitDialogHostLookup& host, std::function<void(QString)> chosen, std::vector<int> selected,
                      QString title, QStringList labels) {
  KitDialogHost* shown = host ? host() : nullptr;
  if (!shown) return false;
  return shown->raise(
      SettingsChoiceDialog::switchPicker(std::move(title), std::move(selected), std::move(labels), std::move(chosen)));
}

SettingsOneChoiceDialog::SettingsOneChoiceDialog(QString current, QString title, QStringList labels,
                                                 QStringList values, bool details,
                                                 std::function<void(QString)> chosen)
    : SettingsPickerDialog(std::move(title), std::move(chosen)),
      selection_(std::move(current)),
      labels_(std::move(labels)),
      values_(std::move(values)),
      details_(details) {
  // Labels and values are read by the same index, so both are cut to the shorter length before
  // rows are built: three labels with two values give two rows.
  const qsizetype shared = std::min(labels_.size(), values_.size());
  labels_.resize(shared);
  values_.resize(shared);
  showRows();
}

// Passes true for details, so each row shows its stored value beside the label.
std::shared_ptr<SettingsOneChoiceDialog> SettingsOneChoiceDialog::groupPicker(QString current, QString title,
                                                                              QStringList labels, QStringList values,
                                                                              std::function<void(QString)> chosen) {
  return std::shared_ptr<SettingsOneChoiceDialog>(new SettingsOneChoiceDialog(
      std::move(current), std::move(title), std::move(labels), std::move(values), true, std::move(chosen)));
}

std::shared_ptr<SettingsOneChoiceDialog> SettingsOneChoiceDialog::soundPicker(QString current, QString title,
                                                                              QStringList sounds,
                                                                              std::function<void(QString)> chosen) {
  // A sound's name is both label and value. The copy is made first because the original list is
  // moved into the values; details are off, so the name is not shown twice.
  QStringList names = sounds;
  return std::shared_ptr<SettingsOneChoiceDialog>(new SettingsOneChoiceDialog(
      std::move(current), std::move(title), std::move(names), std::move(sounds), false, std::move(chosen)));
}

QUrl SettingsOneChoiceDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/SettingsOneChoiceOverlay.qml"));
}

void SettingsOneChoiceDialog::showRows() {
  std::vector<SettingsOneChoiceRow> rows;
  for (qsizetype i = 0; i < labels_.size(); ++i) {
    // Marks by value, not by position: rows sharing a value are marked together, and a current
    // value missing from the list marks none.
    rows.push_back({labels_[i], details_ ? values_[i] : QString(), values_[i] == selection_});
  }
  rows_.updateRecords(std::move(rows));
}

// Moves the mark only; the dialog stays open and nothing is handed over until confirm.
void SettingsOneChoiceDialog::choose(int index) {
  if (index < 0 || index >= values_.size()) return;
  selection_ = values_[index];
  showRows();
}

SettingsDelayDialog::SettingsDelayDialog(QString title, QStringList entries, std::function<void(QString)> chosen,
                                         QObject* parent)
    : KitOverlayDialog(parent), title_(std::move(title)), chosen_(std::move(chosen)) {
  // Entries are taken as given, without trimming; a row is trimmed once it is edited.
  std::vector<SettingsEntryRow> rows;
  for (const QString& entry : entries) rows.push_back({entry});
  entries_.setRecords(std::move(rows));
}

QUrl SettingsDelayDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/SettingsDelayOverlay.qml"));
}

void SettingsDelayDialog::edit(int index, const QString& text) {
  std::vector<SettingsEntryRow> rows = entries_.records();
  if (index < 0 || index >= static_cast<int>(rows.size())) return;
  // Trimming turns a blank entry into an empty one, which confirm then leaves out.
  rows[static_cast<std::size_t>(index)].text = text.trimmed();
  // The fields keep what was typed; only the kept list changes.
  entries_.updateRecords(std::move(rows));
}

// Adds an empty row without checking the others, since rows left empty are dropped on confirm.
void SettingsDelayDialog::add() {
  std::vector<SettingsEntryRow> rows = entries_.records();
  rows.push_back({});
  entries_.updateRecords(std::move(rows));
}

void SettingsDelayDialog::confirm() {
  if (!isOpen()) return;
  QStringList texts;
  for (const SettingsEntryRow& row : entries_.records()) texts << row.text;
  // Empty rows go before the check, because refusedDelays refuses an empty part: "5", "", "10" is
  // checked and handed over as "5,10". If all rows are empty, the text is "" and is accepted.
  const QString joined = SettingControls::joinedEntries(texts);
  if (const std::optional<QString> refused = SettingControls::refusedDelays(joined)) {
    refusal_ = dialogsTr(*refused);
    emit refusalChanged();
    // Returns before the callback is taken, so the user can correct the entry and confirm again.
    return;
  }
  const std::function<void(QString)> chosen = std::exchange(chosen_, {});
  close();
  if (chosen) chosen(joined);
}

bool showColorEditDialog(const KitDialogHostLookup& host, std::optional<QColor> colour, QString title,
                         std::function<void(QString)> chosen) {
  KitDialogHost* shown = host ? host() : nullptr;
  if (!shown) return false;
  auto dialog = std::make_shared<ColorEditDialog>(
      title, colour, [host, title, chosen = std::move(chosen)](QString text) {
        if (const std::optional<QString> refused = SettingControls::refusedColour(text)) {
          if (KitDialogHost* alerts = host ? host() : nullptr) {
            alerts->raise(std::make_shared<KitAlertDialog>(title, dialogsTr(*refused),
                                                           dialogsTr(QStringLiteral("settingsControlsOk")), true));
          }
          // A refused text never reaches the callback.
          return;
        }
        // Hands the text on as it came, not in the upper-case six-digit form of colourText.
        if (chosen) chosen(text);
      });
  return shown->raise(dialog);
}

SettingsTextFieldDialog::SettingsTextFieldDialog(std::shared_ptr<AppearanceSettingsBloc> bloc, Options options,
                                                 QObject* parent)
    : KitOverlayDialog(parent), bloc_(std::move(bloc)), options_(std::move(options)) {
  // Without a bloc the field opens empty, and save later refuses to write.
  if (bloc_) text_ = SettingControls::openingText(bloc_->sectionObject(), options_.key, options_.entry);
}

QUrl SettingsTextFieldDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/SettingsTextFieldOverlay.qml"));
}

QString SettingsTextFieldDialog::hint() const {
  // Decimal is tested first, as in calculatorResult, so an entry with both flags gets the hint
  // that fits how it is stored.
  if (options_.entry.decimal) return QStringLiteral("5.50");
  if (options_.entry.wholeNumber) return QStringLiteral("5");
  return QString();
}

// Sets the text before the signal, so whoever reads it on the signal gets the new message.
void SettingsTextFieldDialog::refuse(const QString& key) {
  refusal_ = dialogsTr(key);
  emit refusalChanged();
}

// Answers true once the value has been handed to the bloc. On false nothing was written, and a
// refusal message is set if the text itself was the cause.
bool SettingsTextFieldDialog::save(const QString& typed) {
  if (!isOpen()) return false;
  const QString trimmed = typed.trimmed();
  // The validator sees the trimmed text as typed, before a number is clamped or an "orderout_id"
  // encrypted, so its rules must be written for the typed form.
  if (options_.validator) {
    if (const std::optional<QString> refused = options_.validator(trimmed)) {
      refuse(*refused);
      return false;
    }
  }
  QString stored;
  if (number()) {
    const SettingControls::Stored result = SettingControls::calculatorResult(options_.key, trimmed, options_.entry);
    if (result.refusal) {
      refuse(*result.refusal);
      return false;
    }
    // calculatorResult fills either the refusal or the value, so the value is present here.
    stored = *result.value;
  } else {
    stored = SettingControls::storedText(options_.key, trimmed);
  }
  // Without an open row nothing is written and the dialog stays.
  if (!bloc_ || !bloc_->state().config) return false;
  // The dialog closes before the setting changes, so whatever reacts to the change finds it
  // closed.
  close();
  bloc_->changeSetting(options_.key, stored, {.isOrderSettings = options_.isOrderSettings});
  return true;
}

SettingsImageSetter::SettingsImageSetter(std::shared_ptr<AppearanceSettingsBloc> bloc, QString key,
                                         std::function<void()> restartViews)
    : bloc_(std::move(bloc)), key_(std::move(key)), restartViews_(std::move(restartViews)) {}

// An address is itself the setting's value and is written at once; the views are restarted after
// that, so they can pick up the new address.
void SettingsImageSetter::typed(const QString& address) {
  if (!bloc_) return;
  bloc_->changeSetting(key_, address.trimmed());
  if (restartViews_) restartViews_();
}

// Picture bytes cannot be written as a setting text, so they go to the bloc as an event together
// with the key. The restart callback is not run on this path.
void SettingsImageSetter::chosen(const QByteArray& bytes) {
  if (bloc_) bloc_->add(AppearanceAddRemoteImage{bytes, key_});
}

// True means the pick was started, not that a picture was chosen; false means there is no pick
// function or no bloc.
bool showSettingsImagePicker(const SettingsPicturePick& pick, std::shared_ptr<AppearanceSettingsBloc> bloc,
                             QString key, std::function<void()> restartViews) {
  if (!pick || !bloc) return false;
  auto setter = std::make_shared<SettingsImageSetter>(std::move(bloc), std::move(key), std::move(restartViews));
  // The callback shares ownership of the setter, which keeps it alive if the pick answers after
  // this function has returned.
  pick([setter](QVariant picked) {
    // Tests the exact type because toByteArray would also convert a string, and an address would
    // then be handled as picture data. An empty pick or one of another type does nothing, so the
    // stored image stays.
    if (picked.typeId() == QMetaType::QByteArray) {
      const QByteArray bytes = picked.toByteArray();
      if (!bytes.isEmpty()) setter->chosen(bytes);
    } else if (picked.typeId() == QMetaType::QString) {
      const QString address = picked.toString().trimmed();
      if (!address.isEmpty()) setter->typed(address);
    }
  });
  return true;
}
