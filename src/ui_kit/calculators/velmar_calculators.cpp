/*
 * Answers QML's questions about currency symbol, test keys and pad sizes by passing each to the
 * class that knows it, keeping no state here.
 */
#include "ui_kit/calculators/velmar_calculators.h"

#include <QQmlEngine>

#include "core/layout/ui_test_keys.h"
#include "core/money/money_settings.h"
#include "ui_kit/calculators/velmar_pin_pad_state.h"

VelmarCalculators* VelmarCalculators::create(QQmlEngine*, QJSEngine*) { return new VelmarCalculators; }

QString VelmarCalculators::currencySymbol() {
  return MoneySettings::currentSymbol();
}

QString VelmarCalculators::testKey(const QString& path) { return UiTestKeys::getKey(path); }

QVariantMap VelmarCalculators::pinPadSize(int size) { return VelmarPinPadState::sizePreset(size); }
