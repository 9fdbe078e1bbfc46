#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "display/master_wizard/master_wizard_state.h"

// The wizard's five steps, in the order they follow one another.
enum class MasterWizardStep { preregistration, credentials, createBusiness, createBusinessDetails, createEmployee };

// The wizard's own stack of steps, the owner step at its bottom. Every step
// in the stack stays alive and follows the wizard's statuses: a step's
// completed status opens the next step on top, and a Pop status takes the
// top step off once, however many of the live steps answer it.
class MasterWizardStepStack {
 public:
  // Called when the first-employee step leaves the wizard.
  explicit MasterWizardStepStack(std::function<void()> leave = {}) : leave_(std::move(leave)) {}

  const std::vector<MasterWizardStep>& steps() const { return steps_; }
  MasterWizardStep top() const { return steps_.back(); }
  // "preregistration", "credentials", "create-buisness", ...
  static QString path(MasterWizardStep step);

  // What the live steps do on one emitted state.
  void follow(const MasterWizardState& state);

 private:
  // The step a live step opens on `kind`, or none.
  static std::optional<MasterWizardStep> opens(MasterWizardStep step, MasterWizardStatus::Kind kind);
  static bool answersPop(MasterWizardStep step);
  void open(MasterWizardStep step);
  // Pops only when the top is still the one the request was made for.
  void requestPop(MasterWizardStep topWhenAsked);

  std::vector<MasterWizardStep> steps_{MasterWizardStep::preregistration};
  std::function<void()> leave_;
};
