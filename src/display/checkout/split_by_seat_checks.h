#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

#include "display/checkout/checkout_list_rows.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "ui_kit/record_list_model.h"

struct SplitCheck;

// The figure a check's card shows: the check's own total as its split
// worked it out, which a payment on the check leaves as it was; a check
// made before its split worked out its figures has its running total.
double checkCardTotal(const SplitCheck& check);

// The split-by-seat strip beside a checkout: one card per split check of
// the engine's state, the active one marked, a paid one marked done; a tap
// on a card makes that check the active one. Empty while the check is not
// split.
//
// Owned by the checkout screen's controller that shows it; that controller
// hands it each state it shows and says what a tap on a card does.
class SplitBySeatChecks : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Owned by a checkout screen's controller")
  // Rows of SeatCheckRow.
  Q_PROPERTY(QAbstractItemModel* cards READ cardsModel CONSTANT)
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  explicit SplitBySeatChecks(std::function<void(int index)> select, QObject* parent = nullptr);

  // The cards of `state`, in the order of its split checks.
  static std::vector<SeatCheckRow> cardsOf(const NewOrderCheckoutState& state);

  void show(const NewOrderCheckoutState& state);
  QAbstractItemModel* cardsModel() { return &cards_; }
  const std::vector<SeatCheckRow>& cards() const { return cards_.records(); }
  int count() const { return static_cast<int>(cards_.records().size()); }

  Q_INVOKABLE void select(int index);

 signals:
  void countChanged();

 private:
  std::function<void(int)> select_;
  RecordListModel<SeatCheckRow> cards_;
};
