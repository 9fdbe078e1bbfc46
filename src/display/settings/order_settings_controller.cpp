/*
 * Feeds the order section's page from two sources: the tip-use switch, read from and written to
 * the general settings bloc, and five tiles bound to the order entries found through the page's
 * view. start() asks the bloc to load, and attach() binds the tiles, again whenever another
 * workplace's settings come into scope. Tile writes arrive through the gate and the switch's
 * writes through setTipUse(); both end in guarded(), which runs a write only after the access
 * check has granted it.
 */
#include "display/settings/order_settings_controller.h"

#include <QQuickItem>

#include <stdexcept>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/settings/settings_access.h"
#include "display/settings/settings_logging.h"
#include "domain/settings/receipt_print_option.h"

namespace {

const QString kOrderSettingsClass = QStringLiteral("SettingsAppearanceOrder");

int orderFlagShown(const bool& on) { return on ? 1 : 0; }

// Turns a control's number back into a flag: 1 gives true, 0 gives false, and 2 gives nothing, so
// the tile's choose() drops it instead of writing true.
std::optional<bool> orderFlagChosen(int number) {
  if (number != 0 && number != 1) return std::nullopt;
  return number == 1;
}

int orderOptionShown(const ReceiptPrintOption& option) { return receiptPrintOptionValue(option); }

// An unknown number makes the conversion throw, but the tile tests a number by whether a value
// comes back. The exception is therefore turned into an empty result here.
std::optional<ReceiptPrintOption> orderOptionChosen(int number) {
  try {
    return receiptPrintOptionFromValue(number);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

}  // namespace

// The base class is initialised before the members, so services.general is dereferenced while it
// is still in place and moved into services_ only afterwards. It must not be null.
OrderSettingsController::OrderSettingsController(OrderSettingsScreenServices services, QObject* parent)
    : BlocController(*services.general, parent),
      services_(std::move(services)),
      tipAsk_(gate(), this),
      tipAskSignature_(gate(), this),
      printTipsSuggestion_(gate(), this),
      merchantCopy_(gate(), this),
      customerCopy_(gate(), this) {
  if (services_.section && services_.section->appearance)
    section_ = std::make_unique<OrderSectionRows>(*services_.section);
  // Filled once by hand, because the signal reports only later language changes.
  nameReceiptOptions();
  connect(&AppLocalizations::instance(), &AppLocalizations::tableChanged, this,
          &OrderSettingsController::nameReceiptOptions);
}

// Named in the interface language of the moment; rows keep their place, so
// that a drop-down keeps its choice when the language changes.
void OrderSettingsController::nameReceiptOptions() {
  std::vector<SettingsOptionRow> options;
  for (ReceiptPrintOption option :
       {ReceiptPrintOption::doNotPrint, ReceiptPrintOption::alwaysPrint, ReceiptPrintOption::alwaysAsk}) {
    const char16_t* key = option == ReceiptPrintOption::doNotPrint    ? u"doNotPrint"
                          : option == ReceiptPrintOption::alwaysPrint ? u"alwaysPrint"
                                                                      : u"alwaysAsk";
    options.push_back({QString::number(receiptPrintOptionValue(option)), AppLocalizations::instance().text(key)});
  }
  receiptOptions_.updateRecords(std::move(options));
}

bool OrderSettingsController::tipUse() const { return GeneralSettingsRules::switchOn(state().tipUse, false); }

void OrderSettingsController::start() { services_.general->add(GeneralSettingsLoadEvent{}); }

void OrderSettingsController::attach(QQuickItem* view) {
  const std::optional<AppSettingsInView> scope = services_.settingsOf ? services_.settingsOf(view) : std::nullopt;
  if (!scope) {
    qCWarning(lcDisplaySettings) << "a view asked for the settings outside any AppSettingsProvider";
    return;
  }
  // The tiles refer to the entries by plain reference. Each one gets this pointer as owner, which
  // keeps the entries alive while it is bound and while one of its writes waits for the PIN.
  const std::shared_ptr<AppSettingsEntries> held = scope->settings;
  SettingsOrder& order = held->order;
  const QString ap = scope->salesPointId;
  const QString wp = scope->workplaceId;
  tipAsk_.bind<bool>(held, *order.tipAsk, orderFlagShown, orderFlagChosen, ap, wp);
  tipAskSignature_.bind<bool>(held, *order.tipAskSignature, orderFlagShown, orderFlagChosen, ap, wp);
  printTipsSuggestion_.bind<bool>(held, *order.printTipsSuggestion, orderFlagShown, orderFlagChosen, ap, wp);
  merchantCopy_.bind<ReceiptPrintOption>(held, *order.merchantCopy, orderOptionShown, orderOptionChosen, ap, wp);
  customerCopy_.bind<ReceiptPrintOption>(held, *order.customerCopy, orderOptionShown, orderOptionChosen, ap, wp);
}

void OrderSettingsController::setTipUse(bool on) {
  if (on == tipUse()) return;
  // The row and the machine are taken now: the PIN may be answered after
  // the page has gone.
  std::shared_ptr<GeneralSettingsBloc> general = services_.general;
  GeneralSettingsUpdateSetting event{state().tipUse, QStringLiteral("tip_use"), on ? QStringLiteral("1")
                                                                                     : QStringLiteral("0")};
  guarded([general, event] { general->add(event); });
}

void OrderSettingsController::guarded(std::function<void()> write) {
  // Copied out of the controller so that the coroutine does not reach through it after the wait,
  // when the page may already be gone.
  std::shared_ptr<AccessPinPort> pin = services_.accessPin;
  const bool fromLogin = services_.fromLogin;
  spawnGuarded(
      [pin, fromLogin, write = std::move(write)]() -> QCoro::Task<> {
        // A refused check simply ends here: nothing reaches the entry or the bloc, so the shown
        // value stays as it was.
        if (co_await settingsWriteGranted(pin, fromLogin)) write();
      },
      lcDisplaySettings(), kOrderSettingsClass, QStringLiteral("write"));
}
