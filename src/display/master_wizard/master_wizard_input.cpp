#include "display/master_wizard/master_wizard_input.h"

MasterWizardInput::MasterWizardInput(Check check, QObject* parent) : QObject(parent), check_(std::move(check)) {
  recheck();
}

void MasterWizardInput::setCheck(Check check) {
  check_ = std::move(check);
  recheck();
  emit changed();
}

void MasterWizardInput::edit(const QString& text) {
  text_ = shape_ ? shape_(text) : text;
  touched_ = true;
  recheck();
  emit changed();
}

void MasterWizardInput::setText(const QString& text) {
  text_ = text;
  recheck();
  emit changed();
}

bool MasterWizardInput::validate() {
  touched_ = true;
  recheck();
  emit changed();
  return error_.isEmpty();
}

int MasterWizardInput::firstFailing(std::initializer_list<MasterWizardInput*> inputs) {
  int first = -1;
  int at = 0;
  for (MasterWizardInput* input : inputs) {
    if (!input->validate() && first < 0) first = at;
    ++at;
  }
  return first;
}

void MasterWizardInput::recheck() {
  error_ = check_ ? check_(text_).value_or(QString()) : QString();
}
