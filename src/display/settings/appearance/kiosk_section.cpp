/*
 * Builds the kiosk settings page from one table of options and opens the fitting editor for each.
 * refresh() turns the table and the stored values into rows, replacing unusable colours, fonts and
 * position lists by their defaults; activate() takes a row's index back to the same table and
 * chooses a dialog by kind. Switches and fonts are changed directly, by setSwitch and chooseFont.
 * Writes go to the shared appearance machine, and reads and writes made through the controller
 * first check that it holds the kiosk row. The item group picker is the one asynchronous path,
 * since its entries must be fetched first.
 */
#include "display/settings/appearance/kiosk_section.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/settings/settings_logging.h"
#include "domain/settings/kiosk_interface_settings.h"

// The ticks are kept in selection_, and the rows are derived from it. showRows() runs here so that
// the model is filled before the dialog is shown.
SettingsColumnsChoiceDialog::SettingsColumnsChoiceDialog(QString title, QStringList headers, QStringList labels,
                                                         std::vector<int> selected,
                                                         std::function<void(QString)> chosen)
    : SettingsPickerDialog(std::move(title), std::move(chosen)),
      headers_(std::move(headers)),
      labels_(std::move(labels)),
      selection_(std::move(selected)) {
  showRows();
}

QUrl SettingsColumnsChoiceDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/SettingsColumnsChoiceOverlay.qml"));
}

void SettingsColumnsChoiceDialog::showRows() {
  std::vector<SettingsColumnsRow> rows;
  for (int r = 0; r < labels_.size(); ++r) {
    rows.push_back({labels_[r], selection_.ticked(position(r, 0)), selection_.ticked(position(r, 1))});
  }
  rows_.updateRecords(std::move(rows));
}

// Column 0 or 1 of an existing row is accepted, anything else is ignored. The rows are derived
// again from selection_ after the change, so what is shown cannot drift from what is held.
void SettingsColumnsChoiceDialog::toggle(int row, int column) {
  if (row < 0 || row >= labels_.size() || column < 0 || column > 1) return;
  const int at = position(row, column);
  selection_.set(at, !selection_.ticked(at));
  showRows();
}

namespace {

using Kind = KioskSectionController::Kind;

QString kioskTr(const char16_t* key) { return AppLocalizations::instance().text(key); }

// One option of the page, in page order.
struct KioskOption {
  // `name` and `key` both go into the row, but only `key` is used to read and write the setting.
  // `kind` decides how the value is checked and shown and which editor opens.
  const char* name;
  const char* key;
  Kind kind;
  const char16_t* label;
  // Of a choice list: how many positions it offers.
  int positions = 0;
};

// Built once, on first use. The order is a contract: refresh() makes one row per entry and
// activate() uses the row number as an index here. `positions` must match the labels offered: six
// languages, two for each other choice list, and three fields times two columns for
// "required_options".
const std::vector<KioskOption>& kioskOptions() {
  static const std::vector<KioskOption> options = {
      {"SettingsAppearanceKioskBackgroundColor", "background_color", Kind::Colour, u"settingsKioskBackgroundColor"},
      {"SettingsAppearanceKioskBorderColor", "border_color", Kind::Colour, u"settingsKioskBorderColor"},
      {"SettingsAppearanceKioskFontIndex", "font_index", Kind::Font, u"settingsKioskFontIndex"},
      {"SettingsAppearanceKioskFontScale", "font_scale", Kind::TextField, u"settingsKioskFontScale"},
      {"SettingsAppearanceKioskItemsGroup", "items_group", Kind::Group, u"settingsKioskItemsGroup"},
      {"SettingsAppearanceKioskAlwaysShowStoplist", "always_show_stoplist", Kind::Switch,
       u"settingsKioskAlwaysShowStoplist"},
      {"SettingsAppearanceKioskLanguageOptions", "language_options", Kind::Choice, u"settingsKioskLanguageOptions", 6},
      {"SettingsAppearanceKioskMainImageUrl", "main_image_url", Kind::Image, u"settingsKioskMainImageUrl"},
      {"SettingsAppearanceKioskMenuImageUrl", "menu_image_url", Kind::Image, u"settingsKioskMenuImageUrl"},
      {"SettingsAppearanceKioskOrderOptions", "order_options", Kind::Choice, u"settingsKioskOrderOptions", 2},
      {"SettingsAppearanceKioskPayOptions", "pay_options", Kind::Choice, u"settingsKioskPayOptions", 2},
      {"SettingsAppearanceKioskPrintOptions", "print_options", Kind::Choice, u"settingsKioskPrintOptions", 2},
      {"SettingsAppearanceKioskPrimaryTextColor", "primary_text_color", Kind::Colour,
       u"settingsKioskPrimaryTextColor"},
      {"SettingsAppearanceKioskPrimaryColor", "primary_color", Kind::Colour, u"settingsKioskPrimaryColor"},
      {"SettingsAppearanceKioskRequiredOptions", "required_options", Kind::Columns, u"settingsKioskRequiredOptions",
       6},
      {"SettingsAppearanceKioskSessionTimeout", "session_timeout", Kind::TextField, u"settingsKioskSessionTimeout"},
      {"SettingsAppearanceKioskTextColor", "text_color", Kind::Colour, u"settingsKioskTextColor"},
      {"SettingsAppearanceTransparentBackground", "transparent_background", Kind::TextField,
       u"settingsKioskTransparentBackground"},
      {"SettingsAppearanceKioskPin", "pin", Kind::Switch, u"settingsKioskPin"},
      {"SettingsAppearanceKioskDivideOnAdd", "divide_on_add", Kind::Switch, u"settingsKioskDivideOnAdd"},
      {"SettingsAppereanceKioskShowSearch", "show_search", Kind::Switch, u"settingsKioskShowSearch"},
      {"SettingsAppearanceKioskShowInDrawer", "show_in_drawer", Kind::Switch, u"settingsShowInDrawer"},
  };
  return options;
}

QString kioskDefault(const char* key) { return json::text(KioskInterfaceSettings::getKioskInitSettings(), key); }

// The positions of a stored list; none when a part is no whole number or
// no position of the list.
std::optional<std::vector<int>> kioskPositions(const QString& stored, int positions) {
  // With two positions, "0,1" gives {0, 1}, while "0,2" and "0," give nothing, since 2 is past the
  // end and an empty part is no number. An empty string is a valid list with nothing ticked, so it
  // does not bring the default back.
  std::vector<int> list;
  if (stored.isEmpty()) return list;
  for (const QString& part : stored.split(QLatin1Char(','))) {
    bool ok = false;
    const int at = part.toInt(&ok);
    if (!ok || at < 0 || at >= positions) return std::nullopt;
    list.push_back(at);
  }
  return list;
}

// Accepts 0 to 2, the same three fonts that fontNames() lists. An empty string is no number and so
// is refused too.
std::optional<int> kioskFont(const QString& stored) {
  bool ok = false;
  const int index = stored.toInt(&ok);
  if (!ok || index < 0 || index > 2) return std::nullopt;
  return index;
}

// The stored value when it is of the option's form, else the default.
struct KioskShown {
  // `text` is what the page and the editors start from; `valid` tells refresh() whether the stored
  // value had to be replaced and needs a correction note.
  QString text;
  bool valid = true;
};

// Only colours, fonts and position lists are checked. Text fields, groups, images and switches
// count as valid whatever they hold. Nothing is written here: a refused value stays stored until
// the user picks another.
KioskShown kioskShown(const KioskOption& option, const QString& stored) {
  bool valid = true;
  switch (option.kind) {
    case Kind::Colour: valid = !SettingControls::refusedColour(stored).has_value(); break;
    case Kind::Font: valid = kioskFont(stored).has_value(); break;
    case Kind::Choice:
    case Kind::Columns: valid = kioskPositions(stored, option.positions).has_value(); break;
    default: break;
  }
  return valid ? KioskShown{stored, true} : KioskShown{kioskDefault(option.key), false};
}

// The index of a label is the position that gets stored, so the order must stay as it is. The last
// line serves "print_options", and it also catches unknown keys: a new choice list needs its own
// branch or it would offer SMS and e-mail.
QStringList kioskChoiceLabels(const QString& key) {
  if (key == QLatin1String("language_options")) {
    return {QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("kk"),
            QStringLiteral("ru"), QStringLiteral("uz"), QStringLiteral("zh")};
  }
  if (key == QLatin1String("order_options")) return {kioskTr(u"kioskMessagesDinein"), kioskTr(u"kioskMessagesTogo")};
  if (key == QLatin1String("pay_options")) return {kioskTr(u"kioskPayHere"), kioskTr(u"kioskPayAtCounter")};
  return {kioskTr(u"kioskButtonsSms"), kioskTr(u"kioskButtonsEmail")};
}

}  // namespace

// The base is initialised before services_, so it reads services.appearance ahead of the move;
// that pointer must not be null. The first refresh() fills the rows at once if the kiosk row is
// already loaded.
KioskSectionController::KioskSectionController(KioskSectionServices services, QObject* parent)
    : BlocController(*services.appearance, parent), services_(std::move(services)) {
  refresh();
}

// The machine serves several sections and may hold another one's row, or none yet. Reads then give
// empty strings and writes are dropped.
bool KioskSectionController::ready() const {
  const std::optional<CBaseConfig>& row = services_.appearance->state().config;
  return row && row->keyName == appearanceSettingsRowKey(AppearanceSettings::kiosk);
}

// Gives the raw stored text, without the validity check or default of kioskShown(). A missing key
// and an unloaded section both read as empty.
QString KioskSectionController::stored(const QString& key) const {
  if (!ready()) return QString();
  const Json object = services_.appearance->sectionObject();
  const std::string name = key.toStdString();
  return object.contains(name) ? json::textForm(object[name]) : QString();
}

void KioskSectionController::store(const QString& key, const QString& value) {
  if (ready()) services_.appearance->changeSetting(key, value);
}

// False means that there was no window or that the host did not take the dialog; only the first
// case is logged here.
bool KioskSectionController::raise(std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  if (!host) {
    qCWarning(lcDisplaySettings) << "no window to show the kiosk section's dialog in";
    return false;
  }
  return host->raise(std::move(dialog));
}

// While the kiosk row is not loaded the list is emptied, so no row of an earlier state stays on
// the page.
void KioskSectionController::refresh() {
  std::vector<KioskOptionRow> rows;
  if (ready()) {
    for (const KioskOption& option : kioskOptions()) {
      const QString key = QString::fromLatin1(option.key);
      const QString value = stored(key);
      const KioskShown shown = kioskShown(option, value);
      KioskOptionRow row;
      row.name = QString::fromLatin1(option.name);
      row.key = key;
      row.kind = option.kind;
      row.title = kioskTr(option.label);
      switch (option.kind) {
        case Kind::Colour:
          row.subtitle = shown.text;
          // The swatch is made from the checked text, so a refused stored colour shows the default
          // and not a failed parse.
          row.swatch = HexColor(shown.text).name();
          break;
        case Kind::TextField:
          // "40" is shown as "40 %"; the sign is for display only and is not part of the stored
          // value.
          row.subtitle = key == QLatin1String("transparent_background") ? value + QStringLiteral(" %") : value;
          break;
        case Kind::Group:
        case Kind::Image: row.subtitle = value; break;
        case Kind::Choice:
          // Of the choice lists only "pay_options" shows its positions under the title; the others
          // leave the subtitle empty.
          if (key == QLatin1String("pay_options")) row.subtitle = shown.text;
          break;
        case Kind::Switch: row.on = value == QLatin1String("1"); break;
        default: break;
      }
      if (!shown.valid) {
        // The note quotes the raw stored value while the row shows the default. With "0,5" in
        // "pay_options", 5 is no position of two, so the subtitle is the default and the note
        // names "0,5".
        row.correction = AppLocalizations::instance().format(QStringLiteral("settingsKioskValueNotValid"),
                                                             {{"value", value}});
      }
      rows.push_back(std::move(row));
    }
  }
  rows_.updateRecords(std::move(rows));
}

// Gives -1 for an unknown key, and for every key while the section is not loaded, because the list
// is then empty.
int KioskSectionController::rowOf(const QString& key) const {
  const std::vector<KioskOptionRow>& rows = rows_.records();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].key == key) return static_cast<int>(i);
  }
  return -1;
}

// The bound of 3 goes with the 0 to 2 range in kioskFont() and chooseFont(); the three must change
// together.
QStringList KioskSectionController::fontNames() const {
  QStringList names;
  for (int i = 0; i < 3; ++i) names << KioskTextFamily::at(i).caption();
  return names;
}

QStringList KioskSectionController::fontFamilies() const {
  QStringList families;
  for (const KioskTextStyle& sample : KioskInterfaceSettings::settingsSample()) families << sample.family;
  return families;
}

// The first sample's size stands for all of them; 15 is used when there are no samples.
double KioskSectionController::sampleSize() const {
  const std::vector<KioskTextStyle> samples = KioskInterfaceSettings::settingsSample();
  return samples.empty() ? 15.0 : samples.front().size;
}

// A missing or unusable index reads as 0, so the caller always gets one of the three fonts.
int KioskSectionController::fontIndex() const { return kioskFont(stored(QStringLiteral("font_index"))).value_or(0); }

// Compares with the raw stored text and not with fontIndex(): if "7" is stored, fontIndex() says
// 0, yet choosing 0 still writes "0" and so repairs the setting.
void KioskSectionController::chooseFont(int index) {
  if (index < 0 || index > 2) return;
  const QString value = QString::number(index);
  if (stored(QStringLiteral("font_index")) != value) store(QStringLiteral("font_index"), value);
}

void KioskSectionController::setSwitch(int row, bool on) {
  if (row < 0 || row >= static_cast<int>(rows_.records().size())) return;
  const KioskOptionRow& option = rows_.records()[row];
  // A call that repeats the shown state stops here, so it causes no write.
  if (option.kind != Kind::Switch || option.on == on) return;
  KioskOptionRow moved = option;
  moved.on = on;
  // `option` refers to the record that updateRecord() is about to replace, so the key is copied
  // first for the write that follows.
  const QString key = option.key;
  // The switch moves before the write completes.
  rows_.updateRecord(row, std::move(moved));
  store(key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

// The row number is used as an index into the option table, which works because refresh() keeps
// the table's order.
void KioskSectionController::activate(int row) {
  if (!ready() || row < 0 || row >= static_cast<int>(kioskOptions().size())) return;
  const KioskOption& option = kioskOptions()[row];
  const QString key = QString::fromLatin1(option.key);
  const QString title = kioskTr(option.label);
  const KioskShown shown = kioskShown(option, stored(key));
  std::shared_ptr<AppearanceSettingsBloc> bloc = services_.appearance;
  // Captures the machine and the key by value, because the dialog calls it long after this method
  // has returned and its locals are gone.
  auto keep = [bloc, key](QString chosen) { bloc->changeSetting(key, chosen); };
  switch (option.kind) {
    case Kind::Colour: {
      const QColor colour = QColor::fromRgba(HexColor(shown.text).argb);
      if (!showColorEditDialog(services_.dialogHost, colour, title, keep)) {
        qCWarning(lcDisplaySettings) << "no window to show the kiosk section's colour editor in";
      }
      return;
    }
    case Kind::TextField: {
      SettingsTextFieldDialog::Options options;
      options.key = key;
      options.title = title;
      // Of the text fields only the font scale accepts a decimal entry. This dialog gets the
      // machine itself instead of the `keep` callback.
      options.entry.decimal = key == QLatin1String("font_scale");
      raise(std::make_shared<SettingsTextFieldDialog>(bloc, std::move(options)));
      return;
    }
    case Kind::Choice: {
      // shown.text is either a valid stored list or the default. Should the default not parse
      // either, the picker opens with nothing ticked.
      std::vector<int> ticked = kioskPositions(shown.text, option.positions).value_or(std::vector<int>{});
      if (!showSwitchPicker(services_.dialogHost, keep, std::move(ticked), title, kioskChoiceLabels(key))) {
        qCWarning(lcDisplaySettings) << "no window to show the kiosk section's choice in";
      }
      return;
    }
    case Kind::Columns: {
      std::vector<int> ticked = kioskPositions(shown.text, option.positions).value_or(std::vector<int>{});
      raise(std::make_shared<SettingsColumnsChoiceDialog>(
          title, QStringList{QStringLiteral("Required"), QStringLiteral("Show")},
          QStringList{kioskTr(u"kioskMessagesName"), kioskTr(u"orderOrderScreenActionsChangeClientClientPhone"),
                      kioskTr(u"orderOrderScreenActionsChangeClientClientEmail")},
          std::move(ticked), keep));
      return;
    }
    case Kind::Image:
      if (!showSettingsImagePicker(services_.pickPicture, bloc, key, services_.restartViews)) {
        qCWarning(lcDisplaySettings) << "no picture dialog for the kiosk's" << key;
      }
      return;
    case Kind::Group: {
      // The controller lives per page and may be destroyed while the entries are being fetched;
      // QPointer then turns null, where a captured `this` would dangle.
      QPointer<KioskSectionController> self(this);
      spawnGuarded(
          [self]() -> QCoro::Task<> {
            if (self) co_await self->openGroups();
          },
          lcDisplaySettings(), QStringLiteral("KioskSectionController"), QStringLiteral("openGroups"));
      return;
    }
    // Switches and fonts open no dialog; they are changed through setSwitch() and chooseFont().
    default: return;
  }
}

// Offers the menus, then the catalogue's top groups, then "all products", and stores the value of
// the chosen entry. Labels and values are parallel lists, so every label added needs its value
// added in the same place.
QCoro::Task<> KioskSectionController::openGroups() {
  if (!services_.menus) co_return;
  // The machine and the host lookup are copied before the first co_await, because members may be
  // touched after it only once `self` has been checked.
  QPointer<KioskSectionController> self(this);
  std::shared_ptr<AppearanceSettingsBloc> bloc = services_.appearance;
  KitDialogHostLookup host = services_.dialogHost;
  // A failed menu read ends here (and is logged by the caller's guard).
  const SMenus menus = co_await services_.menus();
  QStringList labels;
  QStringList values;
  for (const SMenu& menu : menus.list) {
    labels << menu.name;
    // The prefix tells the two sources apart where their ids coincide: menu 7 is stored as "m7",
    // catalogue group 7 as "c7".
    values << QStringLiteral("m") + menu.id;
  }
  std::vector<SItem> roots;
  if (self && self->services_.catalogueRoots) {
    try {
      roots = co_await self->services_.catalogueRoots();
    } catch (...) {
      // The read logs its own failure; the menus are still offered.
      roots.clear();
    }
  }
  for (const SItem& entry : roots) {
    if (entry.isgroup != QLatin1String("1")) continue;
    // An empty flag counts as allowed; a group is left out only when the flag is set to something
    // other than "1".
    if (!entry.i_useInMenu.isEmpty() && entry.i_useInMenu != QLatin1String("1")) continue;
    labels << entry.name;
    values << QStringLiteral("c") + entry.id;
  }
  labels << kioskTr(u"settingsKioskShowAllProducts");
  // "All products" is stored as an empty string, and since it is added unconditionally the picker
  // has at least one entry.
  values << QString();
  // During the reads the page may have closed or the machine may have moved to another section, so
  // both are checked again before the stored value is read and the picker raised.
  if (!self || !self->ready()) co_return;
  const QString current = self->stored(QStringLiteral("items_group"));
  KitDialogHost* shown = host ? host() : nullptr;
  if (!shown) co_return;
  shown->raise(SettingsOneChoiceDialog::groupPicker(
      current, kioskTr(u"settingsKioskItemsGroup"), labels, values,
      [bloc](QString chosen) { bloc->changeSetting(QStringLiteral("items_group"), chosen); }));
}
