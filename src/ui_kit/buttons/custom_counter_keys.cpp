/*
 * Judges by the numbers alone: at 5 of 5 plus rests, at 5 of 0 it answers.
 */
#include "ui_kit/buttons/custom_counter_keys.h"

namespace CustomCounterKeys {

bool minusActive(double count) { return count != 0; }

bool plusActive(double count, double maximum) { return !(maximum > 0 && count == maximum); }

}  // namespace CustomCounterKeys
