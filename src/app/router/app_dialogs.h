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

  // How a snack bar looks: a refusal red on pink, a success or a warning in
  // the white bar with its kind's icon.
  enum class SnackKind { refusal, success, warning };
  // Shows `text` over the current page for `milliseconds` of the clock; a
  // new one takes the place of one still shown. Returns at once.
  virtual void showSnackBar(const QString& text, int milliseconds, SnackKind kind = SnackKind::refusal) = 0;

  static void install(std::shared_ptr<AppDialogs> dialogs);
  // Null when none is installed.
  static AppDialogs* current();
};
