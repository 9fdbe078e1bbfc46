/*
 * Closes the picker's page through the navigator; apply first hands the ticked records over, so
 * the caller has them before the page goes.
 */
#include "display/inventory/widgets/catalogue_picker.h"

#include "domain/navigation/navigator.h"

CataloguePicker::CataloguePicker(Navigator* navigator, QString title, OnApply onApply, QObject* parent)
    : QObject(parent), navigator_(navigator), title_(std::move(title)), onApply_(std::move(onApply)) {}

void CataloguePicker::apply() {
  if (onApply_) onApply_(chosenJson());
  if (navigator_) navigator_->pop();
}

void CataloguePicker::back() {
  if (navigator_) navigator_->pop();
}
