#pragma once

#include <QString>

// The customer-facing display of a payment device: an application of one
// route, "cdf-valor", the screen that asks the customer to wait while paying.
namespace CfdApp {

inline constexpr char kInitialRoute[] = "cdf-valor";

struct Page {
  bool known = false;  // the waiting screen
  QString text;        // the waiting line in the language in force, or what a plain page shows
  QString icon;        // the icon set's name above the text, "" for none
};

// Never fails: an unknown name gets the page "No route defined for <name>".
Page generateRoute(const QString& name);

}  // namespace CfdApp
