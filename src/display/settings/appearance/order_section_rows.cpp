/*
 * Turns the stored order settings into rows for the page and turns the page's input into writes.
 * refresh() rebuilds three row models from the appearance machine's section object, while the
 * scalar getters read the machines' state on each call, so nothing else is cached here. The
 * section's dialogs and writes check ready() first, because the state holds a single section row.
 * The order-number restart and the dual pricing live in config rows of their own and skip that
 * check. Dialogs receive a machine, or callbacks that hold one, instead of a pointer to the page's
 * object.
 */
#include "display/settings/appearance/order_section_rows.h"

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/settings/appearance/order_section_dialogs.h"
#include "display/settings/appearance/section_rules.h"
#include "display/settings/appearance/setting_dialogs.h"
#include "display/settings/settings_logging.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"

namespace {

const QString kOrderSectionClass = QStringLiteral("SettingsAppearanceOrder");

QString orderRowsTr(const char16_t* key) { return AppLocalizations::instance().text(key); }

// Pairs a key of the section object with the text key of its label. The key spellings are stored
// data: editValue() compares some of them again as literals, so a change in a table has to be made
// there too, or the row loses its number entry.
struct OrderRowSpec {
  const char* key;
  const char16_t* label;
};

// Rows of the value dialog, the first four then the barcode and category
// rows after the dual pricing.
constexpr OrderRowSpec kOrderValueRows[] = {
    {"orderout_id", u"settingsOrderOrderoutId"},
    {"menu_columns_number", u"settingsOrderMenuColumnsNumber"},
    {"input_decrimal_digits", u"settingsOrderInputDecimalDigits"},
    {"tips_deduction", u"settingsOrderTipsDeduction"}};
// refresh() leaves the subtitle of these rows empty, so their stored values are not shown in the
// list. editValue() sets no number entry or validator for them.
constexpr OrderRowSpec kOrderPrefixRows[] = {{"prefix_weight_default", u"settingsOrderPrefixWeight"},
                                             {"prefix_piece_default", u"settingsOrderPrefixPiece"},
                                             {"root_items_category", u"settingsOrderRootItemsCategory"}};
// The order here is the order of the rows on the page. A new entry gets its label and its position
// from refresh() and is written through setSwitch(), with no further code.
constexpr OrderRowSpec kOrderPrintSwitches[] = {
    {"print_zero_modifiers", u"settingsOrderPrintZeroModifiers"},
    {"print_notes", u"settingsOrderPrintNotes"},
    {"print_divider", u"settingsOrderPrintDivider"},
    {"print_notes_items", u"settingsOrderPrintNotesItems"},
    {"print_kitchen_reciept_before_pay", u"settingsOrderPrintKitchenReceiptBeforePay"},
    {"group_seats_kitchen", u"settingsOrderGroupSeatsKitchen"},
    {"group_items_kitchen", u"settingsOrderGroupItemsKitchen"},
    {"group_items", u"settingsOrderGroupItems"},
    {"highlight_modifiers_kitchen", u"settingsOrderHighlightModifiersKitchen"},
    {"print_item_count", u"settingsOrderPrintItemCount"},
    {"print_modifier_count", u"settingsOrderPrintModifierCount"}};

// The fallback stands in for a missing key only. A key that is present gives its own text form, so
// a caller's "0" does not replace a value that was stored as something else.
QString orderRowsText(const Json& section, const char* key, const QString& absent = QString()) {
  const auto found = section.find(key);
  return found == section.end() ? absent : json::textForm(*found);
}

// Exactly "1" counts as on. A missing key gives an empty text and so reads as off, as does a text
// such as "true".
bool orderRowsOn(const Json& section, const char* key) { return orderRowsText(section, key) == QLatin1String("1"); }

}  // namespace

// The base class is initialised first, so it reads services.appearance before the services are
// moved into the member. The general machine is optional; its state changes are passed on as
// generalChanged, which cashDiscount notifies with. The closing refresh() fills the models before
// any state change arrives.
OrderSectionRows::OrderSectionRows(OrderSectionServices services, QObject* parent)
    : BlocController(*services.appearance, parent), services_(std::move(services)) {
  if (services_.general) {
    general_ = services_.general->onState([this](const GeneralSettingsState&) { emit generalChanged(); });
  }
  refresh();
}

// The general machine outlives the page and its callback captures this object, so the subscription
// has to end here.
OrderSectionRows::~OrderSectionRows() { general_.cancel(); }

// Asks for the screen, a loaded row and that row's key together. The screen alone would not tell
// whose row is loaded, and a write could then land in another section's row.
bool OrderSectionRows::ready() const {
  const AppearanceSettingsState& s = services_.appearance->state();
  return s.screen == AppearanceSettings::order && s.config &&
         s.config->keyName == appearanceSettingsRowKey(AppearanceSettings::order);
}

// Reads a row of its own, so the answer does not depend on ready(). A missing row means off.
bool OrderSectionRows::rollover() const {
  const std::optional<CBaseConfig>& row = services_.appearance->state().orderNumbersStartDayConfig;
  return row && row->keyValue == QLatin1String("1");
}

QString OrderSectionRows::timeout() const {
  return ready() ? orderRowsText(services_.appearance->sectionObject(), "timeout_interval") : QString();
}

bool OrderSectionRows::autoPrintCheck() const {
  return ready() && orderRowsOn(services_.appearance->sectionObject(), "auto_print_check");
}

// Shows "0" both without a general machine and without a stored row. The row is copied out of the
// state, so the text does not depend on a reference into it.
QString OrderSectionRows::cashDiscount() const {
  const std::optional<CBaseConfig> row =
      services_.general ? services_.general->state().cashDiscountPercent : std::nullopt;
  return row ? row->keyValue : QStringLiteral("0");
}

// While the order row is not loaded, an empty object stands in for it: the rows keep their labels,
// the switches read off and the subtitles are empty, except for the tips deduction, which falls
// back to "0".
void OrderSectionRows::refresh() {
  const Json section = ready() ? services_.appearance->sectionObject() : Json::object();
  std::vector<OrderOptionRow> values;
  for (const OrderRowSpec& spec : kOrderValueRows) {
    const QString key = QString::fromLatin1(spec.key);
    // The restaurant id is a secret of the order-out channel: never shown.
    const QString subtitle = key == QLatin1String("orderout_id") ? QString()
                             : key == QLatin1String("tips_deduction")
                                 ? orderRowsText(section, spec.key, QStringLiteral("0"))
                                 : orderRowsText(section, spec.key);
    values.push_back({key, orderRowsTr(spec.label), subtitle, false});
  }
  valueRows_.updateRecords(std::move(values));
  std::vector<OrderOptionRow> prefixes;
  for (const OrderRowSpec& spec : kOrderPrefixRows)
    prefixes.push_back({QString::fromLatin1(spec.key), orderRowsTr(spec.label), QString(), false});
  prefixRows_.updateRecords(std::move(prefixes));
  std::vector<OrderOptionRow> switches;
  for (const OrderRowSpec& spec : kOrderPrintSwitches)
    switches.push_back({QString::fromLatin1(spec.key), orderRowsTr(spec.label), QString(), orderRowsOn(section, spec.key)});
  printSwitches_.updateRecords(std::move(switches));
}

// The host is looked up at each call, not kept. Without one the dialog is dropped, a warning is
// logged and the answer is false; the callers in this class ignore that answer.
bool OrderSectionRows::raise(std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  if (!host) {
    qCWarning(lcDisplaySettings) << "no window to show the order section's dialog in";
    return false;
  }
  return host->raise(std::move(dialog));
}

// Takes any key, not just those of the switch table, so a setting shown outside the list, such as
// auto_print_check, can be written the same way. Values are stored as the texts "1" and "0", which
// is what orderRowsOn() compares with.
void OrderSectionRows::setSwitch(const QString& key, bool on) {
  if (!ready()) return;
  services_.appearance->changeSetting(key, on ? QStringLiteral("1") : QStringLiteral("0"), {.isOrderSettings = true});
}

void OrderSectionRows::editValue(const QString& key) {
  if (!ready()) return;
  SettingsTextFieldDialog::Options options;
  options.key = key;
  options.isOrderSettings = true;
  for (const OrderRowSpec& spec : kOrderValueRows)
    if (key == QLatin1String(spec.key)) options.title = orderRowsTr(spec.label);
  for (const OrderRowSpec& spec : kOrderPrefixRows)
    if (key == QLatin1String(spec.key)) options.title = orderRowsTr(spec.label);
  // The title doubles as the check of the key: it stays empty for a key found in neither table,
  // and then no dialog opens that could write an unknown setting.
  if (options.title.isEmpty()) return;
  if (key == QLatin1String("menu_columns_number") || key == QLatin1String("input_decrimal_digits")) {
    options.entry.wholeNumber = true;
  } else if (key == QLatin1String("tips_deduction")) {
    options.entry.decimal = true;
    // Runs on the typed text. 100 passes and 101 is refused; the refusal is a text key, not a
    // translated text.
    options.validator = [](const QString& text) -> std::optional<QString> {
      if (SectionRules::readNumber(text) > 100) return QStringLiteral("settingsOrderTipsDeductionTooHigh");
      return std::nullopt;
    };
  }
  raise(std::make_shared<SettingsTextFieldDialog>(services_.appearance, std::move(options)));
}

// The setting is a comma-separated list of positions in the picker's options: 0 for the name, 1
// for the phone, 2 for the email. The order of the labels below therefore belongs to the stored
// format, and reordering them would change what saved values mean.
void OrderSectionRows::openRequiredFields() {
  if (!ready()) return;
  const QString stored = orderRowsText(services_.appearance->sectionObject(), "requiredFields");
  std::vector<int> ticked;
  if (!stored.isEmpty()) {
    for (const QString& part : stored.split(QLatin1Char(','))) {
      bool ok = false;
      const int position = part.trimmed().toInt(&ok);
      // Drops what is not a number or has no option. A stored "0, 2,7,x" ticks 0 and 2: the blank
      // is trimmed, 7 is out of range and x does not parse.
      if (ok && position >= 0 && position <= 2) ticked.push_back(position);
    }
  }
  std::shared_ptr<AppearanceSettingsBloc> bloc = services_.appearance;
  showSwitchPicker(
      services_.dialogHost,
      [bloc](QString chosen) { bloc->changeSetting(QStringLiteral("requiredFields"), chosen, {.isOrderSettings = true}); },
      std::move(ticked), orderRowsTr(u"settingsOrderRequiredFields"),
      {orderRowsTr(u"tableServiceToGoName"), orderRowsTr(u"tableServiceToGoPhone"),
       orderRowsTr(u"tableServiceToGoEmail")});
}

void OrderSectionRows::openTimeout() {
  if (!ready()) return;
  std::shared_ptr<AppearanceSettingsBloc> bloc = services_.appearance;
  // The displays read the timeout themselves: no order flags follow it.
  raise(std::make_shared<OrderTimeoutDialog>(orderRowsTr(u"settingsOrderTimeoutInterval"), timeout(),
                                             [bloc](QString chosen) {
                                               bloc->changeSetting(QStringLiteral("timeout_interval"), chosen);
                                             }));
}

// Since a missing row reads as off, switching off without a row writes nothing; switching on sends
// the event that stores "1".
void OrderSectionRows::setRollover(bool on) {
  if (on == rollover()) return;
  services_.appearance->add(AppearanceSettingsChangeOrderNumbersStartDay{on ? QStringLiteral("1") : QStringLiteral("0")});
}

// Both fields start from the stored rows, with "0" for a missing one. Discount comes before
// increase in the constructor and in the callback alike; both are plain texts, so the compiler
// would not notice a swap.
void OrderSectionRows::openCashDiscount() {
  if (!services_.general) return;
  const GeneralSettingsState& s = services_.general->state();
  const QString discount = s.cashDiscountPercent ? s.cashDiscountPercent->keyValue : QStringLiteral("0");
  const QString increase = s.increasePricePercent ? s.increasePricePercent->keyValue : QStringLiteral("0");
  std::shared_ptr<GeneralSettingsBloc> general = services_.general;
  raise(std::make_shared<CashDiscountDialog>(discount, increase, [general](QString discount, QString increase) {
    // The rows are read from the state again when Save runs, because they may have changed while
    // the dialog was open.
    general->add(GeneralSettingsUpdateSetting{general->state().cashDiscountPercent,
                                              QStringLiteral("cash_discount_percent"), discount});
    general->add(GeneralSettingsUpdateSetting{general->state().increasePricePercent,
                                              QStringLiteral("increase_price_percent"), increase});
  }));
}

// The flag and the access port are both required. The flag only decides whether the row is
// offered; the right itself is asked for through the port before the editor is raised.
void OrderSectionRows::openAutoGratuity() {
  if (!services_.showsAutoGratuity || !services_.accessPin) return;
  std::shared_ptr<AccessPinPort> pin = services_.accessPin;
  std::shared_ptr<AppearanceSettingsBloc> bloc = services_.appearance;
  KitDialogHostLookup host = services_.dialogHost;
  // The task waits for the access dialog and may finish after the page is gone, so it holds copies
  // of what it needs and not this object. The host is looked up after the wait, for the window
  // that exists then; without one nothing opens.
  spawnGuarded(
      [pin, bloc, host]() -> QCoro::Task<> {
        if (!co_await pin->showAccessToFeatureDialog({&ApplicationRights::posOrderAutoGratuity})) co_return;
        if (KitDialogHost* shown = host ? host() : nullptr) shown->raise(std::make_shared<AutoGratuityDialog>(bloc));
      },
      lcDisplaySettings(), kOrderSectionClass, QStringLiteral("SettingsAppearanceAutoGratuity"));
}
