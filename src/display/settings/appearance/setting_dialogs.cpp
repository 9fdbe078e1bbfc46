#include "display/settings/appearance/setting_dialogs.h"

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
  return QStringLiteral("orderOrderScreenOrderTypeAllTypes");
}

}  // namespace

SettingsChoiceDialog::SettingsChoiceDialog(QString title, QStringList labels, std::vector<int> selected,
                                           std::function<QString(const SettingControls::SwitchSelection&)> result,
                                           std::function<void(QString)> chosen)
    : title_(std::move(title)),
      labels_(std::move(labels)),
      selection_(std::move(selected)),
      result_(std::move(result)),
      chosen_(std::move(chosen)) {
  showRows();
}

std::shared_ptr<SettingsChoiceDialog> SettingsChoiceDialog::switchPicker(QString title, std::vector<int> selected,
                                                                         QStringList labels,
                                                                         std::function<void(QString)> chosen) {
  return std::shared_ptr<SettingsChoiceDialog>(new SettingsChoiceDialog(
      std::move(title), std::move(labels), std::move(selected),
      [](const SettingControls::SwitchSelection& selection) { return selection.result(); }, std::move(chosen)));
}

std::shared_ptr<SettingsChoiceDialog> SettingsChoiceDialog::orderTypes(const std::vector<DOrderType>& selected,
                                                                       std::function<void(QString)> chosen) {
  const std::vector<DOrderType> offered = SettingControls::selectableOrderTypes();
  QStringList labels;
  for (DOrderType type : offered) labels << dialogsTr(dialogsOrderTypeKey(type));
  std::vector<int> positions;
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
        if (positions.isEmpty()) return QString();
        for (const QString& part : positions.split(QLatin1Char(','))) ticked.push_back(offered[part.toUInt()]);
        return SettingControls::orderTypeCodes(ticked);
      },
      std::move(chosen)));
}

QUrl SettingsChoiceDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/SettingsChoiceOverlay.qml"));
}

void SettingsChoiceDialog::showRows() {
  std::vector<SettingsChoiceRow> rows;
  for (int i = 0; i < labels_.size(); ++i) rows.push_back({labels_[i], selection_.ticked(i)});
  rows_.updateRecords(std::move(rows));
}

void SettingsChoiceDialog::toggle(int index) {
  if (index < 0 || index >= labels_.size()) return;
  selection_.set(index, !selection_.ticked(index));
  showRows();
}

void SettingsChoiceDialog::confirm() {
  if (!isOpen()) return;
  const QString result = result_(selection_);
  const std::function<void(QString)> chosen = std::exchange(chosen_, {});
  close();
  if (chosen) chosen(result);
}

SettingsDelayDialog::SettingsDelayDialog(QString title, QStringList entries, std::function<void(QString)> chosen,
                                         QObject* parent)
    : KitOverlayDialog(parent), title_(std::move(title)), chosen_(std::move(chosen)) {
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
  rows[static_cast<std::size_t>(index)].text = text.trimmed();
  // The fields keep what was typed; only the kept list changes.
  entries_.updateRecords(std::move(rows));
}

void SettingsDelayDialog::add() {
  std::vector<SettingsEntryRow> rows = entries_.records();
  rows.push_back({});
  entries_.updateRecords(std::move(rows));
}

void SettingsDelayDialog::confirm() {
  if (!isOpen()) return;
  QStringList texts;
  for (const SettingsEntryRow& row : entries_.records()) texts << row.text;
  const QString joined = SettingControls::joinedEntries(texts);
  if (const std::optional<QString> refused = SettingControls::refusedDelays(joined)) {
    refusal_ = dialogsTr(*refused);
    emit refusalChanged();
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
          return;
        }
        if (chosen) chosen(text);
      });
  return shown->raise(dialog);
}

SettingsTextFieldDialog::SettingsTextFieldDialog(std::shared_ptr<AppearanceSettingsBloc> bloc, Options options,
                                                 QObject* parent)
    : KitOverlayDialog(parent), bloc_(std::move(bloc)), options_(std::move(options)) {
  if (bloc_) text_ = SettingControls::openingText(bloc_->sectionObject(), options_.key, options_.entry);
}

QUrl SettingsTextFieldDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/SettingsTextFieldOverlay.qml"));
}

QString SettingsTextFieldDialog::hint() const {
  if (options_.entry.decimal) return QStringLiteral("5.50");
  if (options_.entry.wholeNumber) return QStringLiteral("5");
  return QString();
}

void SettingsTextFieldDialog::refuse(const QString& key) {
  refusal_ = dialogsTr(key);
  emit refusalChanged();
}

bool SettingsTextFieldDialog::save(const QString& typed) {
  if (!isOpen()) return false;
  const QString trimmed = typed.trimmed();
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
    stored = *result.value;
  } else {
    stored = SettingControls::storedText(options_.key, trimmed);
  }
  // Without an open row nothing is written and the dialog stays.
  if (!bloc_ || !bloc_->state().config) return false;
  close();
  bloc_->changeSetting(options_.key, stored, {.isOrderSettings = options_.isOrderSettings});
  return true;
}

SettingsImageSetter::SettingsImageSetter(std::shared_ptr<AppearanceSettingsBloc> bloc, QString key,
                                         std::function<void()> restartViews)
    : bloc_(std::move(bloc)), key_(std::move(key)), restartViews_(std::move(restartViews)) {}

void SettingsImageSetter::typed(const QString& address) {
  if (!bloc_) return;
  bloc_->changeSetting(key_, address.trimmed());
  if (restartViews_) restartViews_();
}

void SettingsImageSetter::chosen(const QByteArray& bytes) {
  if (bloc_) bloc_->add(AppearanceAddRemoteImage{bytes, key_});
}
