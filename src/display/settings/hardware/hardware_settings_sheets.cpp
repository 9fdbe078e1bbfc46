/*
 * Runs the two edit sheets of the hardware page, one for printers and one for fiscal services.
 * Each keeps the typed texts in its own fields and reports every accepted change to the shared
 * machine as an event, so the final add or update event carries no data: the machine already holds
 * it. The printer editor also rebuilds its fields after state changes, filling in defaults and
 * dropping those out of view, while the fiscal editor fills its fields once. Saving goes through
 * the controller's guardedFlow, and the sheet closes only when the event was sent. Both stop
 * following the machine when closed.
 */
#include "display/settings/hardware/hardware_settings_sheets.h"

#include <QMetaObject>

#include <algorithm>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/settings/hardware/hardware_settings_controller.h"
#include "display/settings/settings_logging.h"

namespace {

QString sheetTr(const char* key) {
  return AppLocalizations::instance().format(QString::fromLatin1(key), {});
}

QUrl sheetQml(const char* file) {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/hardware/") + QLatin1String(file));
}

// Counts any whitespace at any place, tabs and line breaks included: "12 34" and "12 " are true,
// an empty text is false.
bool sheetHasBlank(const QString& text) {
  for (const QChar c : text) {
    if (c.isSpace()) return true;
  }
  return false;
}

}  // namespace

// `controller` must not be null here, although later calls test it. The editor takes its own share
// of the machine, so state() and send() do not depend on the controller.
HardwarePrinterEditor::HardwarePrinterEditor(HardwareSettingsController* controller, bool editing,
                                             QObject* parent)
    : KitOverlayDialog(parent), controller_(controller), bloc_(controller->bloc()), editing_(editing) {
  // Subscribed before the first build(), so the states caused by the defaults which that build
  // sends are followed too.
  following_ = bloc_->onState([this](const HardwareSettingsState& s) {
    // A save that ended in a new printer closes an editor still open.
    if (s.status == HardwareSettingsBlocStatus::printerAdded && isOpen()) close();
    // Harmless after the close above: the queued run checks isOpen() and then builds nothing.
    scheduleBuild();
  });
  // A closed editor fills nothing more: the next one owns the fields.
  connect(this, &KitOverlayDialog::closed, this, [this] { following_.cancel(); });
  build();
}

HardwarePrinterEditor::~HardwarePrinterEditor() {
  *alive_ = false;
  // The callback captures `this` and must not fire while the editor is being torn down.
  following_.cancel();
}

QUrl HardwarePrinterEditor::source() const {
  return sheetQml("HardwarePrinterEditorSheet.qml");
}

const HardwareSettingsState& HardwarePrinterEditor::state() const {
  return bloc_->state();
}

void HardwarePrinterEditor::send(HardwareSettingsEvent event) {
  bloc_->add(std::move(event));
}

void HardwarePrinterEditor::scheduleBuild() {
  // The fill rules send events of their own: never from inside the
  // machine's own notification.
  if (buildPending_) return;
  // Folds a burst into one build: three states arriving before the event loop turns queue a single
  // run, which reads the latest state.
  buildPending_ = true;
  std::weak_ptr<bool> alive = alive_;
  QMetaObject::invokeMethod(
      this,
      [this, alive] {
        if (alive.expired()) return;
        // Cleared before build(), so that a state caused by the events build() sends can queue
        // another run instead of being dropped.
        buildPending_ = false;
        if (isOpen()) build();
      },
      Qt::QueuedConnection);
}

// Brings the fields in line with the state in three steps: forget those out of view, fill those
// not yet built, then remember the connection values last seen. A built field is mostly left
// alone, so that states arriving while the user types do not overwrite the text.
void HardwarePrinterEditor::build() {
  // A copy, not a reference, since the sends below may change the machine's state midway.
  // connectionEmpty, for one, tests textSize after the characters step may have sent a default for
  // it; the copy still shows it empty.
  const HardwareSettingsState s = state();
  const Connection shown = connection();
  const bool textRow = showsTextRow();
  const bool codeRow = showsCodePage();
  // Derived from the kind of connection: AddressPort and AddressPortRefresh show address and port,
  // AddressMac shows address and MAC, VendorProduct shows the two ids, and None shows none of
  // these.
  const bool addressShown = shown == Connection::AddressPort || shown == Connection::AddressPortRefresh ||
                            shown == Connection::AddressMac;
  const bool portShown = shown == Connection::AddressPort || shown == Connection::AddressPortRefresh;
  const bool macShown = shown == Connection::AddressMac;
  const bool idsShown = shown == Connection::VendorProduct;
  // A field out of view forgets its text: it is built afresh when it returns.
  const auto keep = [](Field& field, bool inView) {
    if (!inView) field = Field{};
  };
  keep(codePage_, codeRow);
  keep(characters_, textRow);
  keep(fontSize_, textRow);
  keep(address_, addressShown);
  keep(port_, portShown);
  keep(mac_, macShown);
  keep(vendorId_, idsShown);
  keep(productId_, idsShown);
  keep(sysName_, showsSysName());

  // The name has no rule that hides it, so it is filled once and then belongs to the user for as
  // long as the editor lives.
  if (!name_.built) {
    name_ = {s.printerName.value_or(QString()).trimmed(), true};
  }
  if (codeRow && !codePage_.built) codePage_ = {s.textCodeNumber, true};

  if (textRow) {
    // Neither size in the state means starting over: both fields take their defaults again even if
    // already built. With textSize "48" and an empty textFontSize this is false, and a built font
    // field may stay empty.
    const bool bothEmpty = s.textFontSize.isEmpty() && s.textSize.isEmpty();
    if (!characters_.built || bothEmpty) {
      characters_.built = true;
      if (!s.textSize.isEmpty()) {
        characters_.text = s.textSize;
      } else {
        characters_.text = HardwareSettingsRules::defaultCharacters(s.printerType, s.printerPaperSize);
        // A default is sent as well as shown. The save event carries no values, so a default that
        // was only displayed would not reach the machine.
        send(HardwareSettingsPrinterTextSizeChanged{characters_.text});
      }
    }
    if (!fontSize_.built || bothEmpty) {
      fontSize_.built = true;
      if (!s.textFontSize.isEmpty()) {
        fontSize_.text = s.textFontSize.trimmed();
      } else {
        fontSize_.text = HardwareSettingsRules::defaultsOf(s.printerType).fontSize;
        send(HardwareSettingsPrinterTextFontSizeChanged{fontSize_.text});
      }
    }
  }

  // The same starting-over rule for the connection: only when address, port and characters are all
  // empty in the state are built address and port fields filled again.
  const bool connectionEmpty = s.printerAddress.isEmpty() && s.printerPort.isEmpty() && s.textSize.isEmpty();
  if (addressShown && (!address_.built || connectionEmpty)) {
    address_.built = true;
    if (!s.printerAddress.isEmpty()) {
      address_.text = s.printerAddress;
    } else {
      address_.text = HardwareSettingsRules::defaultAddress(s.printerType);
      send(HardwareSettingsPrinterAddressChanged{address_.text});
    }
  }
  if (portShown && (!port_.built || connectionEmpty)) {
    port_.built = true;
    if (!s.printerAddress.isEmpty()) {
      port_.text = s.printerPort;
    } else {
      port_.text = HardwareSettingsRules::defaultsOf(s.printerType).port;
      send(HardwareSettingsPrinterPortChanged{port_.text});
    }
  }
  // A chosen search result brings its address and port.
  if (s.status == HardwareSettingsBlocStatus::searchPrinters) {
    // Overwrites built fields, unlike the steps above. No event is needed, as the values come from
    // the state itself.
    if (addressShown) address_.text = s.printerAddress;
    if (portShown) port_.text = s.printerPort;
  }
  // No default exists for the MAC: an empty one in the state leaves the field empty and sends
  // nothing.
  if (macShown && !mac_.built) mac_ = {s.printerMac, true};
  if (idsShown) {
    // Both ids are taken from the state at each build, built or not, so they show the trimmed
    // values the machine holds.
    vendorId_ = {s.printerVendorId.value_or(QString()).trimmed(), true};
    productId_ = {s.printerProductId.value_or(QString()).trimmed(), true};
  }
  if (showsSysName() && !sysName_.built) sysName_ = {s.printerSysName.value_or(QString()).trimmed(), true};

  // Read again and not taken from `s`, because the defaults sent above may have changed the
  // address or port. saveFlow hands the seen address and MAC to validation beside the typed ones.
  const HardwareSettingsState& now = state();
  addressSeen_ = now.printerAddress;
  macSeen_ = now.printerMac;
  addressSeenForBridge_ = now.printerAddress;
  portSeenForBridge_ = now.printerPort;
  emit fieldsChanged();
}

bool HardwarePrinterEditor::loading() const {
  return state().status == HardwareSettingsBlocStatus::loading;
}

// The labels follow offeredKinds() for this device. kindIndex and chooseKind call it with the same
// facts, which keeps a position meaning the same kind in all three.
QStringList HardwarePrinterEditor::kinds() const {
  QStringList labels;
  const HardwareSettingsRules::DeviceFacts device =
      controller_ ? controller_->services().device : HardwareSettingsRules::DeviceFacts{};
  for (AppPrinterType kind : HardwareSettingsRules::offeredKinds(device))
    labels << HardwareSettingsRules::kindLabel(kind);
  return labels;
}

int HardwarePrinterEditor::kindIndex() const {
  const HardwareSettingsRules::DeviceFacts device =
      controller_ ? controller_->services().device : HardwareSettingsRules::DeviceFacts{};
  const std::vector<AppPrinterType> offered = HardwareSettingsRules::offeredKinds(device);
  const auto found = std::find(offered.begin(), offered.end(), state().printerType);
  // -1, no selection, when the state's kind is not among those this device offers.
  return found == offered.end() ? -1 : static_cast<int>(found - offered.begin());
}

QStringList HardwarePrinterEditor::printTypes() const {
  QStringList labels;
  for (AppPrintType type : HardwareSettingsRules::offeredPrintTypes(state().printerType))
    labels << HardwareSettingsRules::capitalized(HardwareSettingsRules::printTypeName(type));
  return labels;
}

// The offered types depend on the printer kind, so the same type can sit at another position, or
// at none (-1), after the kind changes.
int HardwarePrinterEditor::printTypeIndex() const {
  const std::vector<AppPrintType> offered = HardwareSettingsRules::offeredPrintTypes(state().printerType);
  const auto found = std::find(offered.begin(), offered.end(), state().printType);
  return found == offered.end() ? -1 : static_cast<int>(found - offered.begin());
}

QStringList HardwarePrinterEditor::paperSizes() const {
  QStringList labels;
  for (AppPrinterPaperSize size : HardwareSettingsRules::offeredPaperSizes())
    labels << HardwareSettingsRules::capitalized(HardwareSettingsRules::paperSizeName(size));
  return labels;
}

// Positions are fixed here and in choosePaper: 1 is mm58, anything else is 0 and mm80. The labels
// of paperSizes() have to come in that order, so a new size means changing all three.
int HardwarePrinterEditor::paperIndex() const {
  return state().printerPaperSize == AppPrinterPaperSize::mm58 ? 1 : 0;
}

bool HardwarePrinterEditor::showsTextRow() const {
  return HardwareSettingsRules::showsTextRow(state().printType);
}

bool HardwarePrinterEditor::showsCodePage() const {
  return HardwareSettingsRules::showsCodePage(state().printerType, state().printType);
}

// Translates the rules' enum into the one the sheet uses. Without a default branch, a compiler can
// warn when a new connection kind is not handled.
HardwarePrinterEditor::Connection HardwarePrinterEditor::connection() const {
  switch (HardwareSettingsRules::connectionOf(state().printerType)) {
    case HardwareSettingsRules::Connection::addressPort:
      return Connection::AddressPort;
    case HardwareSettingsRules::Connection::vendorProduct:
      return Connection::VendorProduct;
    case HardwareSettingsRules::Connection::addressPortRefresh:
      return Connection::AddressPortRefresh;
    case HardwareSettingsRules::Connection::addressMac:
      return Connection::AddressMac;
    case HardwareSettingsRules::Connection::none:
      break;
  }
  return Connection::None;
}

// The list is offered only while the state has no name yet; once a name is chosen or typed and
// reaches the state, this turns false.
bool HardwarePrinterEditor::sysNameChoice() const {
  return state().printerSysName.value_or(QString()).isEmpty() && !state().sysNameList.isEmpty();
}

QString HardwarePrinterEditor::fontSizeTitle() const {
  return sheetTr("settingsHardwareSettingsLabelsFontSize") + QLatin1Char(' ') +
         HardwareSettingsRules::defaultsOf(state().printerType).fontRange;
}

QString HardwarePrinterEditor::addressLabel() const {
  return state().printerType == AppPrinterType::uSB ? sheetTr("settingsHardwareSettingsLabelsAddress")
                                                    : sheetTr("settingsHardwareSettingsLabelsAddressIp");
}

HardwarePrinterTexts HardwarePrinterEditor::texts() const {
  // Filled by position: the order has to follow the members of HardwarePrinterTexts, and two
  // swapped texts would still compile.
  return {name_.text, codePage_.text, characters_.text, fontSize_.text, address_.text, port_.text, mac_.text,
          vendorId_.text, productId_.text, sysName_.text, addressError_, portError_, macError_};
}

void HardwarePrinterEditor::setName(const QString& text, int selectionStart, int selectionEnd) {
  // Stops the echo: when the sheet writes back the text it was just given, nothing is sent. The
  // other setters start the same way.
  if (text == name_.text) return;
  name_.text = text;
  std::optional<std::pair<int, int>> selection;
  // A negative start means no selection, a negative end means a bare caret: (3, -1) becomes {3, 3}
  // and (1, 4) stays {1, 4}.
  if (selectionStart >= 0)
    selection = std::pair{selectionStart, selectionEnd < 0 ? selectionStart : selectionEnd};
  send(HardwareSettingsPrinterNameChanged{text, selection});
}

void HardwarePrinterEditor::setCodePage(const QString& text) {
  if (text == codePage_.text) return;
  codePage_.text = text;
  send(HardwareSettingsPrinterTextCodeNumberChanged{text});
}

void HardwarePrinterEditor::setCharacters(const QString& text) {
  if (text == characters_.text) return;
  characters_.text = text;
  send(HardwareSettingsPrinterTextSizeChanged{text});
}

void HardwarePrinterEditor::setFontSize(const QString& text) {
  if (text == fontSize_.text) return;
  fontSize_.text = text;
  // The field keeps what was typed while the machine gets it trimmed: "12 " stays in view, "12" is
  // sent. Trimming the field too would pull blanks away under the cursor.
  send(HardwareSettingsPrinterTextFontSizeChanged{text.trimmed()});
}

void HardwarePrinterEditor::setAddress(const QString& text) {
  if (text == address_.text) return;
  // A refused text changes neither field nor state. The signal makes the sheet read the old text
  // again, otherwise the input would go on showing the refused one.
  if (!HardwareSettingsRules::acceptsAddressText(text)) {
    emit fieldsChanged();
    return;
  }
  address_.text = text;
  send(HardwareSettingsPrinterAddressChanged{text});
}

void HardwarePrinterEditor::setPort(const QString& text) {
  if (text == port_.text) return;
  port_.text = text;
  send(HardwareSettingsPrinterPortChanged{text});
}

void HardwarePrinterEditor::setMac(const QString& text) {
  if (text == mac_.text) return;
  if (!HardwareSettingsRules::acceptsAddressText(text)) {
    emit fieldsChanged();
    return;
  }
  mac_.text = text;
  send(HardwareSettingsPrinterMacChanged{text});
}

void HardwarePrinterEditor::setVendorId(const QString& text) {
  if (text == vendorId_.text) return;
  vendorId_.text = text;
  send(HardwareSettingsPrinterVendorIdChanged{text.trimmed()});
}

void HardwarePrinterEditor::setProductId(const QString& text) {
  if (text == productId_.text) return;
  productId_.text = text;
  send(HardwareSettingsPrinterProductIdChanged{text.trimmed()});
}

void HardwarePrinterEditor::setSysName(const QString& text) {
  if (text == sysName_.text) return;
  sysName_.text = text;
  send(HardwareSettingsPrinterSysNameChanged{text.trimmed()});
}

void HardwarePrinterEditor::chooseKind(int position) {
  const HardwareSettingsRules::DeviceFacts device =
      controller_ ? controller_->services().device : HardwareSettingsRules::DeviceFacts{};
  const std::vector<AppPrinterType> offered = HardwareSettingsRules::offeredKinds(device);
  // A position outside the list, such as -1 from an empty selection, falls back to lan and still
  // sends the event.
  const AppPrinterType kind = position >= 0 && position < static_cast<int>(offered.size())
                                  ? offered[static_cast<std::size_t>(position)]
                                  : AppPrinterType::lan;
  send(HardwareSettingsPrinterTypeChanged{kind});
}

void HardwarePrinterEditor::choosePrintType(int position) {
  const std::vector<AppPrintType> offered = HardwareSettingsRules::offeredPrintTypes(state().printerType);
  // An unknown position falls back to text, as chooseKind falls back to lan.
  const AppPrintType type = position >= 0 && position < static_cast<int>(offered.size())
                                ? offered[static_cast<std::size_t>(position)]
                                : AppPrintType::text;
  send(HardwareSettingsPrintTypeChanged{type});
}

void HardwarePrinterEditor::choosePaper(int position) {
  send(HardwareSettingsPrinterPaperSizeChanged{position == 1 ? AppPrinterPaperSize::mm58
                                                             : AppPrinterPaperSize::mm80});
}

void HardwarePrinterEditor::chooseSysName(int position) {
  const QStringList names = state().sysNameList;
  if (position < 0 || position >= names.size()) return;
  // Marked as built, so the next build() keeps the chosen name instead of filling the field from
  // the state.
  sysName_ = {names[position], true};
  send(HardwareSettingsPrinterSysNameChanged{names[position]});
}

void HardwarePrinterEditor::refreshSysNames() {
  // Uses the address and port remembered by the last build(), which come from the state and not
  // straight from the fields.
  send(HardwareSettingsPrinterTestConnect{addressSeenForBridge_, portSeenForBridge_});
}

void HardwarePrinterEditor::search() {
  // The search sheet ends the search itself when it closes.
  if (controller_ && controller_->payments()) controller_->payments()->openPrinterSearch();
}

// Validates, asks the PIN, sends and closes, in that order, and returns true only if the event was
// sent. A validation error or a refused PIN leaves the sheet open with its texts.
QCoro::Task<bool> HardwarePrinterEditor::saveFlow() {
  // saving_ spans the whole PIN wait, so a second tap on save does not start a second request.
  if (saving_ || !controller_) co_return false;
  addressError_.clear();
  portError_.clear();
  macError_.clear();
  const bool needsPort = controller_->services().printerNeedsPort;
  for (const HardwareSettingsRules::FieldError& error :
       HardwareSettingsRules::validate(HardwareSettingsRules::connectionOf(state().printerType), needsPort,
                                       address_.text, port_.text, mac_.text, addressSeen_, macSeen_)) {
    // The temporary byte array lives until the end of this statement, long enough for sheetTr.
    // Keeping its pointer in a variable for later use would leave it dangling.
    const QString text = sheetTr(error.key.toLatin1().constData());
    switch (error.field) {
      case HardwareSettingsRules::FieldError::Field::address:
        addressError_ = text;
        break;
      case HardwareSettingsRules::FieldError::Field::port:
        portError_ = text;
        break;
      case HardwareSettingsRules::FieldError::Field::mac:
        macError_ = text;
        break;
    }
  }
  // Emitted before the check, so errors left from an earlier try vanish even when this one passes.
  emit fieldsChanged();
  if (!addressError_.isEmpty() || !portError_.isEmpty() || !macError_.isEmpty()) co_return false;
  saving_ = true;
  std::weak_ptr<bool> alive = alive_;
  QPointer<HardwarePrinterEditor> self(this);
  const bool sent =
      co_await controller_->guardedFlow(editing_ ? HardwareSettingsEvent{HardwareSettingsPrinterUpdate{}}
                                                 : HardwareSettingsEvent{HardwareSettingsPrinterAdd{}});
  // The editor may have been destroyed during the wait. Up to this test only locals may be
  // touched.
  if (alive.expired() || !self) co_return sent;
  // Reset after a refusal too, otherwise the sheet could not be saved again.
  saving_ = false;
  // Closes once the event is on its way, without waiting for the write to end. A later failure
  // shows in the page's message.
  if (sent) close();
  co_return sent;
}

void HardwarePrinterEditor::save() {
  spawnGuarded([this]() -> QCoro::Task<> { co_await saveFlow(); }, lcDisplaySettings(),
               QStringLiteral("HardwarePrinterEditor"), QStringLiteral("save"));
}

// Fields are read from the state here and at no later point, so values arriving while the sheet is
// open do not replace typed text. `controller` must not be null.
HardwareFiscalEditor::HardwareFiscalEditor(HardwareSettingsController* controller, bool editing,
                                           QObject* parent)
    : KitOverlayDialog(parent), controller_(controller), bloc_(controller->bloc()), editing_(editing) {
  const HardwareSettingsState& s = state();
  serial_ = s.fiscalSerialNumber.value_or(QString()).trimmed();
  login_ = s.fiscalLogin.value_or(QString()).trimmed();
  // The state holds only what was typed, never a stored secret.
  password_ = s.fiscalPassword.value_or(QString()).trimmed();
  pin_ = s.fiscalPin.value_or(QString()).trimmed();
  // Later states only make the sheet read its properties again, such as kindIndex, which comes
  // from the live state.
  following_ = bloc_->onState([this](const HardwareSettingsState&) { emit fieldsChanged(); });
  connect(this, &KitOverlayDialog::closed, this, [this] { following_.cancel(); });
}

HardwareFiscalEditor::~HardwareFiscalEditor() {
  following_.cancel();
}

QUrl HardwareFiscalEditor::source() const {
  return sheetQml("HardwareFiscalSheet.qml");
}

const HardwareSettingsState& HardwareFiscalEditor::state() const {
  return bloc_->state();
}

void HardwareFiscalEditor::send(HardwareSettingsEvent event) {
  bloc_->add(std::move(event));
}

// The order is a contract with kindIndex and chooseKind, which use 0 for webKassa and 1 for
// reKassa as plain numbers.
QStringList HardwareFiscalEditor::kinds() const {
  return {HardwareSettingsRules::capitalized(HardwareSettingsBloc::fiscalKeyOf(AppFiscalName::webKassa)),
          HardwareSettingsRules::capitalized(HardwareSettingsBloc::fiscalKeyOf(AppFiscalName::reKassa))};
}

int HardwareFiscalEditor::kindIndex() const {
  switch (state().fiscalType) {
    case AppFiscalName::webKassa:
      return 0;
    case AppFiscalName::reKassa:
      return 1;
    case AppFiscalName::none:
      break;
  }
  return -1;
}

// Common gate of the text setters: true means the field took the text and the caller must send its
// event. Unchanged text returns false silently. With refusesBlanks, "ab c" after "ab" is turned
// down, the field stays "ab", and the signal makes the sheet show that again.
bool HardwareFiscalEditor::typed(QString& field, const QString& text, bool refusesBlanks) {
  if (text == field) return false;
  if (refusesBlanks && sheetHasBlank(text)) {
    emit fieldsChanged();
    return false;
  }
  field = text;
  emit fieldsChanged();
  return true;
}

void HardwareFiscalEditor::setSerial(const QString& text) {
  if (typed(serial_, text, true)) send(HardwareSettingsFiscalSerialChanged{text.trimmed()});
}

void HardwareFiscalEditor::setLogin(const QString& text) {
  if (typed(login_, text, true)) send(HardwareSettingsFiscalLoginChanged{text.trimmed()});
}

void HardwareFiscalEditor::setPassword(const QString& text) {
  if (typed(password_, text, true)) send(HardwareSettingsFiscalPasswordChanged{text.trimmed()});
}

void HardwareFiscalEditor::setPin(const QString& text) {
  // The only field that accepts blanks, so trimming matters here: " 12 " stays in the field and
  // "12" is sent. A blank inside is sent as typed.
  if (typed(pin_, text, false)) send(HardwareSettingsFiscalPinChanged{text.trimmed()});
}

// Any position but 0 and 1 selects none, which kindIndex reports back as -1.
void HardwareFiscalEditor::chooseKind(int position) {
  const AppFiscalName kind = position == 0   ? AppFiscalName::webKassa
                             : position == 1 ? AppFiscalName::reKassa
                                             : AppFiscalName::none;
  send(HardwareSettingsFiscalTypeChanged{kind});
}

// Affects the display only: the machine is not told, and a new sheet starts from the member's
// initial value.
void HardwareFiscalEditor::togglePassword() {
  passwordShown_ = !passwordShown_;
  emit fieldsChanged();
}

void HardwareFiscalEditor::togglePin() {
  pinShown_ = !pinShown_;
  emit fieldsChanged();
}

// Checks no fields itself, unlike the printer editor's saveFlow; it only asks the PIN and sends
// the update or add event.
QCoro::Task<bool> HardwareFiscalEditor::confirmFlow() {
  if (!controller_) co_return false;
  QPointer<HardwareFiscalEditor> self(this);
  const bool sent =
      co_await controller_->guardedFlow(editing_ ? HardwareSettingsEvent{HardwareSettingsFiscalUpdate{}}
                                                 : HardwareSettingsEvent{HardwareSettingsFiscalAdd{}});
  // `self` is tested first, since the sheet may be gone after the wait. A refused PIN keeps it
  // open with the typed values.
  if (self && sent) close();
  co_return sent;
}

void HardwareFiscalEditor::confirm() {
  spawnGuarded([this]() -> QCoro::Task<> { co_await confirmFlow(); }, lcDisplaySettings(),
               QStringLiteral("HardwareFiscalEditor"), QStringLiteral("confirm"));
}
