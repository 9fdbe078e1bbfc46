#pragma once

#include <QString>

#include <optional>
#include <vector>

// The checkout taxes-and-fees sheet without its view: the entries of
// "checkout.taxesandfees" (a payment type id and a tax id each), the chosen
// payment type and tax, and the add, update and delete rules. Nothing is
// stored before Save hands the whole list on as JSON text.
class TaxesAndFeesSheet {
 public:
  struct Entry {
    QString paymentId;
    QString taxId;
    bool operator==(const Entry&) const = default;
  };
  struct Choice {
    QString id;
    QString name;
  };

  // `stored`: the setting's text; anything but a JSON array of such objects
  // opens an empty list. `taxes`: the live tax rows, in their order.
  TaxesAndFeesSheet(const QString& stored, std::vector<Choice> taxes);

  // Cash, Card, Pembrix.
  static const std::vector<Choice>& paymentTypes();
  static std::vector<Entry> decode(const QString& stored);

  const std::vector<Entry>& entries() const { return entries_; }
  const std::vector<Choice>& taxes() const { return taxes_; }
  int selected() const { return selected_; }
  int chosenPayment() const { return payment_; }
  int chosenTax() const { return tax_; }

  // Selects an entry and shows its payment type and tax (-1 for a tax that
  // is gone).
  void select(int position);
  void choosePayment(int position);
  void chooseTax(int position);
  // With both chosen: replaces the selected entry, else the entry of that
  // payment type, else appends; then clears both choices.
  void addOrUpdate();
  // Removes the selected entry; nothing without one.
  void remove();
  QString json() const;

 private:
  std::vector<Entry> entries_;
  std::vector<Choice> taxes_;
  int selected_ = -1;
  int payment_ = -1;
  int tax_ = -1;
};
