/*
 * Puts the PIN question in an AccessPinPrompt and suspends the caller until that prompt settles.
 * The prompt stays in prompt_ between calls, so a refused PIN is asked for again in the same one.
 * A dismissal or close() clears it, and the next question raises another.
 */
#include "display/access_pin/overlay_access_pin_dialog.h"

#include <qcoro/qcorosignal.h>

#include "display/access_pin/access_pin_logging.h"
#include "display/access_pin/access_pin_prompt.h"

OverlayAccessPinDialog::OverlayAccessPinDialog(KitDialogHostLookup host, std::shared_ptr<Clock> clock)
    : host_(std::move(host)), clock_(std::move(clock)) {}

std::shared_ptr<AccessPinPrompt> OverlayAccessPinDialog::shown() const {
  return prompt_ && prompt_->isOpen() ? prompt_ : nullptr;
}

QCoro::Task<std::optional<QString>> OverlayAccessPinDialog::askPin(Prompt prompt) {
  // Dismissed while the previous PIN was being checked: the action ends.
  if (prompt_ && !prompt_->isOpen()) {
    prompt_.reset();
    co_return std::nullopt;
  }
  // This copy keeps the prompt alive across the wait, even if close() clears prompt_ meanwhile.
  std::shared_ptr<AccessPinPrompt> asking = prompt_;
  if (!asking) {
    KitDialogHost* host = host_ ? host_() : nullptr;
    asking = std::make_shared<AccessPinPrompt>(clock_);
    const bool raised = host && host->raise(asking);
    if (!raised) {
      qCWarning(lcDisplayAccessPin) << "no window to ask the access PIN in";
      co_return std::nullopt;
    }
    prompt_ = asking;
  }
  asking->ask(prompt.title, prompt.pinLabel, prompt.error);
  if (asking->isOpen()) {
    auto settled = qCoro(asking.get(), &AccessPinPrompt::settled);
    co_await settled;
  }
  std::optional<QString> pin = asking->takePin();
  // During the wait prompt_ may have been replaced by a newer prompt, which must stay.
  if (!pin && prompt_ == asking) prompt_.reset();
  co_return pin;
}

void OverlayAccessPinDialog::close() {
  if (std::shared_ptr<AccessPinPrompt> open = shown()) open->close();
  prompt_.reset();
}
