/*
 * Holds the hardware page's tab state and builds the phrase table behind the settings search. The
 * constructor fills one ordered list, first with literal phrases, then with names and labels
 * translated at that moment, each tied to a section. A search takes two steps: matching narrows
 * the distinct phrases by the typed text, and destinationOf turns the picked phrase into where it
 * leads. The first entry of a phrase decides its destination, so the order of the additions
 * matters.
 */
#include "display/settings/settings_sections.h"

#include <QSet>

#include "core/l10n/app_localizations.h"

// Starts on tab 0 and passes each event's index on unchanged, so the sender has to keep it within
// 0 to 2.
HardwareTabsBloc::HardwareTabsBloc(QObject* parent) : Bloc(0, parent) {
  on<HardwareTabsEvent>([](const HardwareTabsEvent& event, Emit& emitter) -> QCoro::Task<> {
    emitter(event.index);
    co_return;
  });
}

namespace {

QString searchTr(const char* key) {
  return AppLocalizations::instance().format(QString::fromLatin1(key), {});
}

}  // namespace

SettingsSearchTable::SettingsSearchTable() {
  using S = AppearanceSettings;
  // No tab is different from tab 0: "add devices" leads to the hardware section and names no tab,
  // while "printers" asks for tab 0.
  const auto add = [this](QString phrase, S section, std::optional<int> tab = std::nullopt) {
    entries_.push_back({std::move(phrase), {section, tab}});
  };
  // These phrases and the hardware ones below are literal text, found by the same words in any
  // interface language, unlike the translated entries after them.
  for (const char* phrase : {"date format", "timer format", "theme", "application Brightness", "language",
                             "phone format", "currency symbol", "currency symbol at the end", "checkout tax and fees",
                             "server ping", "pop to pin screen when app is hide", "pop to pin screen if inactive for",
                             "printouts", "logs", "diagnostincs"}) {
    add(QString::fromLatin1(phrase), S::general);
  }
  add(QStringLiteral("printers"), S::hardware, 0);
  add(QStringLiteral("payments"), S::hardware, 1);
  add(QStringLiteral("fiscalization"), S::hardware, 2);
  add(QStringLiteral("print sever"), S::hardware, 0);
  add(QStringLiteral("print preview"), S::hardware, 0);
  add(QStringLiteral("add devices"), S::hardware);
  add(QStringLiteral("search for new pinpads"), S::hardware, 1);
  add(QStringLiteral("fiscalize receipts after payment"), S::hardware, 2);
  add(QStringLiteral("make default"), S::hardware, 0);

  const auto name = [](S section) { return AppLocalizations::instance().format(appearanceSettingsNameKey(section), {}); };
  for (S section : {S::ai, S::checkout, S::customer_screen, S::delivery, S::kds, S::kiosk, S::order, S::orderready,
                    S::pinScreen, S::reports}) {
    add(name(section), section);
  }
  add(name(S::kiosk) + QLatin1Char(' ') + name(S::kiosk), S::kiosk);
  for (S section : {S::ai, S::checkout, S::customer_screen}) add(name(section), section);
  const auto labels = [&](S section, std::initializer_list<const char*> keys) {
    for (const char* key : keys) add(searchTr(key), section);
  };
  labels(S::delivery, {"settingsDeliveryDelayOfCooking", "settingsDeliveryIntervalNotification",
                       "settingsDeliveryNewDeliverySound", "settingsDeliveryNotificationSound",
                       "settingsDeliveryPrintNewDeliverySwitch", "settingsDeliveryRequiredFields"});
  labels(S::kds, {"settingsKdsIsCookingSwitch", "settingsKdsFifthColor", "settingsKdsFirstInterval",
                  "settingsKdsFourthColor", "settingsKdsFourthInterval", "settingsKdsOrderTypes",
                  "settingsKdsIsReadySwitch", "settingsKdsSecondColor", "settingsKdsSecondInterval",
                  "settingsKdsIsSendSms", "settingsKdsSmsText", "settingsKdsSubdivisionTypes", "settingsKdsThirdColor",
                  "settingsKdsThirdInterval", "settingsKdsFirstColor"});
  labels(S::order, {"settingsOrderAutoPrintCheck", "settingsOrderBarcodeParsePlu", "settingsOrderCashDiscountPercent",
                    "settingsOrderInputDecimalDigits", "settingsOrderMerchant", "settingsOrderPrefixWeight",
                    "settingsOrderPrintKitchenReceiptBeforePay", "settingsOrderPrintItemCount",
                    "settingsOrderPrintNotes", "settingsOrderPrintNotesItems", "settingsOrderGroupSeatsKitchen",
                    "settingsOrderGroupItemsKitchen", "settingsOrderOrderoutId", "settingsOrderRootItemsCategory",
                    "settingsOrderTipAsk", "settingsOrderTipAskSignature", "settingsOrderTipUse",
                    "settingsOrderTimeoutInterval", "settingsOrderPrefixPiece", "settingsOrderTipsSuggestion"});
  labels(S::orderready, {"settingsOrderReadyBackgroundDoneBoxColor", "settingsOrderReadyBackgroundDoneColor",
                         "settingsOrderReadyBackgroundInProgressBoxColor",
                         "settingsOrderReadyBackgroundInProgressColor", "settingsOrderReadyTextToSpeak"});
  labels(S::pinScreen, {"settingsPinScreenImageUrl"});
}

QStringList SettingsSearchTable::phrases() const {
  QStringList list;
  QSet<QString> seen;
  for (const Entry& entry : entries_) {
    // Entries may share a phrase, as with a section name added twice or two labels translated
    // alike; only the first is listed.
    if (seen.contains(entry.phrase)) continue;
    seen.insert(entry.phrase);
    list << entry.phrase;
  }
  return list;
}

QStringList SettingsSearchTable::matching(const QString& query, bool allWhenEmpty) const {
  // Has to come before the loop: every phrase contains the empty string, so an empty query would
  // otherwise list the whole table even with allWhenEmpty false.
  if (query.isEmpty()) return allWhenEmpty ? phrases() : QStringList{};
  const QString lower = query.toLower();
  QStringList list;
  for (const QString& phrase : phrases()) {
    // Lower case serves the comparison only; "BRIGHT" finds "application Brightness", which goes
    // out as stored so that destinationOf can look it up.
    if (phrase.toLower().contains(lower)) list << phrase;
  }
  return list;
}

std::optional<SettingsSearchDestination> SettingsSearchTable::destinationOf(const QString& phrase) const {
  for (const Entry& entry : entries_) {
    // Compares exactly, case included, so it needs a phrase as phrases or matching returned it,
    // not the text as typed.
    if (entry.phrase == phrase) return entry.destination;
  }
  return std::nullopt;
}
