#pragma once

#include <QString>

#include <optional>

// The arithmetic of the kiosk's custom-tip calculator. The entry is an
// amount typed as cents ("1", "2", "5" give 0.01, 0.12, 1.25) or a whole
// percent of the tip base, at most 100; the hint shows what a percent comes
// to. The field always shows the mode's symbol, two blanks and the entry.
class KioskTipCalculator {
 public:
  static constexpr const char* kPercent = "%";

  // Opens on `mode` (the currency symbol or "%") with an empty entry.
  KioskTipCalculator(QString currencySymbol, QString mode, double base);

  // What Next gives: the value and whether it is an amount; none while the
  // entry is empty.
  struct Tip {
    double value = 0;
    bool isAmount = true;
  };

  void digit(int d);  // 1 to 9
  void zero();
  void hundred();  // ".00", amount mode only
  void clear();
  void chooseMode(const QString& symbol);
  void backspace();
  std::optional<Tip> next() const;

  bool percentMode() const { return mode_ == QLatin1String(kPercent); }
  QString mode() const { return mode_; }
  QString currency() const { return currency_; }
  QString entry() const { return entry_; }
  QString fieldText() const { return mode_ + QStringLiteral("  ") + entry_; }
  QString hint() const { return hint_; }

 private:
  std::optional<double> parsed() const;
  void scale(double by);
  // After a key other than the mode keys and the backspace: a percent is
  // whole and at most 100, a dollar amount has two decimals.
  void normalise();
  void resetHint();
  void hintPercent(double percent);

  QString currency_;
  QString mode_;
  double base_ = 0;
  QString entry_;
  QString hint_;
  bool fresh_ = true;
};
