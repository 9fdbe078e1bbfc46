#pragma once

#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

#include "data/models/order_aggregate.h"
#include "ui_kit/theme/color_role.h"

// The decisions of the delivery board that need no screen: stages, tabs,
// stage buttons, ordering and the texts of a card.
enum class DeliveryStage { newDelivery, accepted, cooking, ready, onWay, cancel, pickedUp, delivered };
enum class DeliveryTab { inProgress, done, canceled };

// What a stage button does when pressed.
enum class DeliveryButtonAction {
  send,               // sends `code` at once
  chooseCookingTime,  // asks the minutes, then sends "3"
  confirmNew,         // asks "Are you sure?", then sends "0"
  cancelWithNote,     // asks the reason, then sends "6"
};

struct DeliveryStageButton {
  const char16_t* labelKey;
  ColorRole colour;
  DeliveryButtonAction action;
  QString code;

  bool operator==(const DeliveryStageButton&) const = default;
};

namespace DeliveryBoardRules {

// The record's status code; a missing record, an empty code or "null" is "0".
QString codeOf(const AOrder& order);
DeliveryStage stageOf(const QString& code);
// Every order with a record falls in one tab; a code that is no number is new.
DeliveryTab tabOf(const QString& code);
bool isPickup(const AOrder& order);
std::vector<DeliveryStageButton> stageButtons(const QString& code, bool pickup);
// The card of a stage: its fill and the rules above and below it.
struct StageColours {
  ColorRole ground;
  ColorRole border;
  bool operator==(const StageColours&) const = default;
};
StageColours coloursOf(DeliveryStage stage);
// The colour of the stage text.
ColorRole stageTextColour(DeliveryStage stage);
// The stage text's key.
const char16_t* stageTextKey(DeliveryStage stage, bool pickup);

// Orders the board in place: the newest `dtedit` first, then by code, the
// smallest first, keeping that order among equal codes.
void sortBoard(std::vector<AOrder>& orders);
// `sorted` (as sortBoard left it) with the orders that `shown` holds in the
// places they had there, the others first in their own order: the read that
// follows a stage change moves no card under the finger that tapped it.
void keepPlaces(const std::vector<AOrder>& shown, std::vector<AOrder>& sorted);
// Paid in full: marked so by the payment, or closed.
bool isPaid(const AOrder& order);
// Whether `code` hands the order over (given to the guest, or delivered):
// an order that is not paid is not handed over before its payment.
bool handsOver(const QString& code);
// Ids of `read` that `before` did not hold, in the order read.
QStringList arrivals(const QSet<QString>& before, const std::vector<AOrder>& read);
bool awaitsAnswer(const std::vector<AOrder>& orders);

// Card texts.
QString lineText(const TOrder& line);
// The sum of the order's taxes that are not deleted.
double taxOf(const AOrder& order);
// The card's time ("5:08 PM 12/14/2026" with "MM/dd/yyyy"); empty when `dt`
// does not read as a date and time.
QString timeText(const QString& dt, const QString& dateFormat, const QLocale& locale);
// A moment as the board shows it: the locale's hours and minutes, a blank
// and the date in `dateFormat`; empty for an invalid moment.
QString momentText(const QDateTime& moment, const QString& dateFormat, const QLocale& locale);
QString noteText(const AOrder& order);

}  // namespace DeliveryBoardRules
