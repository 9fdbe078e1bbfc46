#pragma once

#include <QString>

#include <memory>

// The shared dialog over the current screen, as code without a view sees
// it. The root view installs one; while none is installed there is no view
// to show a dialog in.
class AppDialogs {
 public:
  virtual ~AppDialogs() = default;

  // Shows the dialog and returns at once; an empty title shows no title row.
  virtual void showMessage(const QString& title, const QString& text) = 0;

  static void install(std::shared_ptr<AppDialogs> dialogs);
  // Null when none is installed.
  static AppDialogs* current();
};
