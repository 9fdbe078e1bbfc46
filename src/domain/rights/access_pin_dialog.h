#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// The access-PIN dialog as the shell sees it. The screens install one; while
// none is installed there is no view to ask in.
class AccessPinDialog {
 public:
  struct Prompt {
    QString title;     // "Rights: " and the captions of the rights
    QString pinLabel;  // the PIN field's label
    QString error;     // why the previous PIN was refused; empty at first
  };

  virtual ~AccessPinDialog() = default;

  // Shows the prompt (again, with the last refusal) and answers the PIN the
  // user typed, or none when the dialog was dismissed.
  virtual QCoro::Task<std::optional<QString>> askPin(Prompt prompt) = 0;
  // Closes the dialog after a PIN was accepted.
  virtual void close() = 0;
};
