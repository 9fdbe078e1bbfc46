#pragma once

#include <QString>
#include <QTime>

#include <vector>

#include "core/json/json.h"

// The delivery board's options from this workplace's "interface.delivery"
// row, a JSON object of texts, kept for the whole process. The board applies
// the row on every fetch and the client forms when they open; a key missing
// from the row keeps the value of the last load that had it.
class DeliveryInterfaceSettings {
 public:
  // The defaults of a new row, its six keys in their order.
  static Json getDeliveryInitSettings();

  // Applies a decoded row key by key in the row's order. The first bad value
  // (not a text, a list piece or a time part that is no whole number, an
  // interval shorter than "H:mm:ss") stops the load: the keys before it keep
  // their new values, the rest their old ones. Answers the failure's text,
  // empty when every key applied.
  static QString updateSettings(const Json& options);

  // The reminder period in seconds, never below one so that an interval of
  // "00:00:00" cannot spin a zero-period timer.
  static int reminderPeriodSeconds();

  // 0 name, 1 phone, 2 e-mail must be filled in the client forms.
  static std::vector<int> requiredFields;
  // Cooking delays in minutes; empty offers no choice.
  static std::vector<int> delayOfCooking;
  static QString newDeliverySound;
  static bool printNewDelivery;
  static QTime intervalNotification;

  // The start values again (tests only).
  static void resetForTests();
};

// The AI assistant's row "interface.ai": only its default is kept here.
class AIInterfaceSettings {
 public:
  static Json getAIInitSettings();
};
