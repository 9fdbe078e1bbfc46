#pragma once

#include <QString>

// The caption line the application's labelled fields put above their input.
namespace FieldCaption {

enum class Form { dropdown, textField, calculator, calculatorColoured };

QString text(Form form, const QString& caption);
double leftPadding(Form form);
double rightPadding(Form form);
bool elides(Form form);

}  // namespace FieldCaption
