/*
 * Turns number panel keys into edits of one text holder. A digit or delete key copies the holder's
 * text, lets the calculator action functions rewrite the copy and puts it back, so no second copy
 * of the entry is kept here. start() fixes the holder and the first percent setting; after that
 * the holder's change signal leads to textChanged(), which caps a percent and updates hasText_.
 * With the actions always shown that signal is not connected and hasText_ stays true. confirm()
 * caps once more and emits the trimmed text with the percent flag.
 */
#include "ui_kit/calculators/velmar_calculator_state.h"

#include "core/formats/calculator_action_functions.h"
#include "ui_kit/calculators/calculator_amount.h"
#include "ui_kit/inputs/velmar_text_controller.h"

using namespace CalculatorActionFunctions;

VelmarCalculatorState::VelmarCalculatorState(QObject* parent)
    : QObject(parent), own_(new VelmarTextController(this)) {}

// given_ is a QPointer, so it turns null when the caller's holder is destroyed and the panel's own
// holder answers from then on.
VelmarTextController* VelmarCalculatorState::controller() const { return given_ ? given_.data() : own_; }

void VelmarCalculatorState::setController(VelmarTextController* controller) {
  // After start() the change listener hangs on the holder chosen then, so a swap is refused rather
  // than leaving the panel listening to the old one.
  if (started_ || controller == given_) return;
  given_ = controller;
  emit controllerChanged();
}

void VelmarCalculatorState::start() {
  if (started_) return;
  started_ = true;
  // Must come before capPercent(), which returns at once while percent_ is off.
  percent_ = startWithPercent_;
  // A preset above 100 handed in with percent on is refused like a typed one.
  capPercent();
  if (alwaysShowActions_) {
    hasText_ = true;
  } else {
    // Connected after the cap above, so a preset corrected there does not reach textChanged();
    // hasText_ is read from the corrected text directly.
    connect(controller(), &VelmarTextController::textChanged, this, &VelmarCalculatorState::textChanged);
    // A preset handed in with the caller's controller (the guest count's
    // "1") can be accepted, corrected or cleared as it stands.
    hasText_ = !controller()->text().isEmpty();
  }
  emit shownChanged();
}

void VelmarCalculatorState::capPercent() {
  if (!percent_) return;
  // Text that gives no amount, such as an empty entry, is left as it is. With percent on, "150"
  // becomes "100", which passes this check should the new text bring the listener back here.
  const std::optional<double> value = calculatorAmount(controller()->text());
  if (value && *value > kPercentCeiling) controller()->setText(QStringLiteral("100"));
}

void VelmarCalculatorState::textChanged() {
  // Capping first means hasText_ is judged on the text that stays. Going from "1" to "12" emits
  // nothing, because the signal marks just the change between empty and filled.
  capPercent();
  const bool has = !controller()->text().isEmpty();
  if (has == hasText_) return;
  hasText_ = has;
  emit shownChanged();
}

// Row by row, four cells each. The list does not depend on hasText_, so hiding an action key is
// left to the view and the cells keep their places.
QVariantList VelmarCalculatorState::cells() const {
  const auto digit = [](int d) { return QVariantMap{{"kind", "digit"}, {"digit", d}, {"action", false}}; };
  const auto action = [](const char* kind) { return QVariantMap{{"kind", kind}, {"action", true}}; };
  const QVariantMap empty{{"kind", "empty"}, {"action", false}};
  return {digit(1), digit(2), digit(3), action("backspace"),
          digit(4), digit(5), digit(6), empty,
          digit(7), digit(8), digit(9), empty,
          action("clear"), digit(0), empty, action("confirm")};
}

void VelmarCalculatorState::onNumberClicked(int digit) {
  QString text = controller()->text();
  if (fixedDecimals_) {
    onCalculatorButtonTappedDecimalFormatting(CalculatorButtonAction::number, text, {}, false,
                                              {.isWeight = isWeight_, .value = double(digit)});
  } else {
    NoFormattingOptions options{.allowZeroInStart = allowZeroInStart_, .value = double(digit)};
    // A limit of 0 is not passed on, which leaves the options' own default standing instead of
    // asking for a length of zero.
    if (lengthLimitDigits_ > 0) options.lengthLimitDigits = lengthLimitDigits_;
    onCalculatorButtonTappedNoFormatting(CalculatorButtonAction::number, text, options);
  }
  controller()->setText(text);
}

void VelmarCalculatorState::onDeleteClicked(bool isAllDelete) {
  const CalculatorButtonAction action = isAllDelete ? CalculatorButtonAction::deleteAll : CalculatorButtonAction::delete_;
  QString text = controller()->text();
  if (fixedDecimals_) {
    onCalculatorButtonTappedDecimalFormatting(action, text, {}, false, {.isWeight = isWeight_});
  } else {
    onCalculatorButtonTappedNoFormatting(action, text, {.allowZeroInStart = allowZeroInStart_});
  }
  controller()->setText(text);
}

void VelmarCalculatorState::confirm() {
  // Without the watching listener (always-show actions) nothing else caps the text.
  capPercent();
  emit confirmed(controller()->text().trimmed(), percent_);
}

// percent_ has to be set before the cap reads it: switching to percent with "250" entered leaves
// "100". Switching back to an amount does not bring the 250 back.
void VelmarCalculatorState::setPercent(bool percent) {
  if (percent != percent_) {
    percent_ = percent;
    emit shownChanged();
  }
  capPercent();
}
