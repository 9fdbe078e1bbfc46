#pragma once

#include <QString>

#include <map>
#include <optional>

// The seven texts of a split label: what ties a payment row to one check of
// a split.
struct SplitLabel {
  QString splitType;
  QString currentNumber;
  QString maxNumber;
  QString payment;
  QString partially;
  QString remaining;
  QString subtotal;

  // "Check 2 of 3;Card:12.5"; cut at its first ";" it is the name of the
  // check the payment was made for.
  QString textForm() const;

  bool operator==(const SplitLabel&) const = default;
};

// One check's part of an order's figures, as every screen, paper and row
// that shows the check reads them. Its labels are the engine's
// ("VAT (10.0%)", "Included: VAT (10.0%)").
struct CheckFigures {
  double subtotal = 0;
  double discount = 0;
  double service = 0;
  std::map<QString, double> taxes;
  std::map<QString, double> fees;
  // What the order charges beyond its lines and their taxes and fees (the
  // payment fee, less its cash share): the check's part of it.
  double orderCharges = 0;
  double total = 0;

  bool operator==(const CheckFigures&) const = default;
};

// One check of a split order, kept in memory by the checkout; the split code
// changes its amounts in place.
struct SplitCheck {
  QString name;       // "Check 2 of 3"; also its key among the checks
  QString splitType;  // "Seat" or "Split"
  double total = 0;
  double cashTotal = 0;
  double cardTotal = 0;
  double priceDifference = 0;
  double subtotal = 0;
  double paid = 0;
  double remaining = 0;
  // None for a check made before its split worked them out.
  std::optional<CheckFigures> figures;
  // The check (1 to n) of every main line by its id when the operator put
  // the lines on the checks; empty when the checks follow the seats or are
  // equal. The stored lines keep their seats, so a paper of the check reads
  // its lines from here.
  std::map<QString, int> checkOfLine;

  // The label text: compact JSON of seven string members in a fixed order.
  // Other readers find a check's payments by searching the stored labels
  // for currentNumberSearchText(), so the form must not change.
  static QString decodeLabel(const QString& splitType, const QString& currentNumber, const QString& maxNumber,
                             const QString& payment, const QString& partially, const QString& remaining,
                             const QString& subtotal);
  // Reads a label; none for a null or empty one. A missing or null member
  // reads as empty text. Throws std::invalid_argument when the label is not
  // a JSON object or a member is not a text.
  static std::optional<SplitLabel> encodeLabel(const std::optional<QString>& label);

  // The label of a payment on this check.
  QString label() const;

  // The exact text of the check number member in a stored label.
  static QString currentNumberSearchText(const QString& number);

  // Whether the payment row with `label` was made for the check `checkName`.
  // A split by seats of an order with more than one guest compares without
  // the count, so a payment stays on its seat when checks are added.
  // Throws as encodeLabel does.
  static bool isPaymentOf(const std::optional<QString>& label, const QString& checkName, bool ignoreCount);
};

namespace NewOrderCheckoutBlocInterface {

// The count of checks from a check name or a label's text form; 0 when the
// text names no check, 1 (logged) when the count cannot be read.
int extractMaxNumber(const QString& text);
// The check number as decimal text; "0" when the text names no check, "1"
// (logged) when the number cannot be read.
QString extractCurrentNumber(const QString& text);

}  // namespace NewOrderCheckoutBlocInterface
