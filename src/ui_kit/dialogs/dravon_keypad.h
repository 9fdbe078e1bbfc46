#pragma once

#include <QString>

#include <optional>

// The arithmetic of the Yorv checkout's two key pads, kept apart from any
// drawing: the calculator that enters a quantity, an amount or a percentage,
// and the cash-received field whose digits fill the amount from the right.
namespace DravonKeypad {

enum class Kind { qty, price, percent };

// The highest amount or quantity without a limit of the caller's.
constexpr double kCalculatorMax = 9999999.99;

struct Calculator {
  Kind kind = Kind::price;
  std::optional<double> maxValue;
  QString display;
  // The first key replaces the opening value.
  bool firstKey = true;
};
// A calculator as it opens: "$ 12.50" for an amount, "0%", or empty.
Calculator openCalculator(Kind kind, std::optional<double> maxValue, std::optional<double> initialValue);
// "1".."9", "0", "00" or "OK"; true when the key was "OK" (the caller saves).
bool press(Calculator& calculator, const QString& key);
void erase(Calculator& calculator);
// The value Save hands on; none at or below 0.
std::optional<double> saved(const Calculator& calculator);

// The cash-received field: "$ 0.00" at first.
QString cashOpening();
// A key ("0".."9", "00") appended, then the mask.
QString cashPress(const QString& field, const QString& key);
QString cashErase(const QString& field);
// The amount the digits stand for, cents last.
double cashAmount(const QString& field);
bool cashCovers(const QString& field, double due);
// The text handed on to the payment: "$ 1,234.50" gives "1234.50".
QString cashHanded(const QString& field);
// "Due " and the rounded amount in its shortest form with one decimal at
// least: 12.0, 12.5, 12.55.
QString dueLine(double due);

}  // namespace DravonKeypad
