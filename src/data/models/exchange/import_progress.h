#pragma once

#include <QList>
#include <QString>

#include <utility>

#include "data/models/exchange/import_draft.h"

// How far an import has come: for one list of candidates, for one content
// kind, and for the whole import. Plain values; a resumed import merges its
// values into those of the attempt it continues.

// One list of candidates being written.
template <typename E>
struct ImportingProcessState {
  QList<E> completed;
  QList<E> pending;

  static ImportingProcessState initial(QList<E> candidates) { return {{}, std::move(candidates)}; }
  static ImportingProcessState empty() { return {}; }

  bool isEmpty() const { return completed.isEmpty() && pending.isEmpty(); }
  int totalCount() const { return static_cast<int>(completed.size() + pending.size()); }
  // 1 with nothing pending, else the share completed.
  double progress() const {
    if (pending.isEmpty()) return 1;
    if (completed.isEmpty()) return 0;
    return static_cast<double>(completed.size()) / totalCount();
  }
  // What this value completed, then what `later` completed and still has
  // pending.
  ImportingProcessState mergeWithUpdateState(const ImportingProcessState& later) const {
    return {completed + later.completed, later.pending};
  }
};

// The progress of one content kind: its create and its update candidates.
template <typename T>
struct ImportContentProgress {
  using UpdatePair = std::pair<QString, T>;
  ImportingProcessState<T> create;
  ImportingProcessState<UpdatePair> update;

  static ImportContentProgress initial(QList<T> creates, QList<UpdatePair> updates) {
    return {ImportingProcessState<T>::initial(std::move(creates)),
            ImportingProcessState<UpdatePair>::initial(std::move(updates))};
  }
  static ImportContentProgress initial(const ImportContentDraft<T>& draft) {
    return initial(draft.createCandidates, draft.updateCandidates);
  }
  static ImportContentProgress empty() { return {}; }

  double progress() const {
    if (create.isEmpty() && update.isEmpty()) return 1;
    if (create.isEmpty()) return update.progress();
    if (update.isEmpty()) return create.progress();
    return (create.progress() + update.progress()) / 2;
  }
  bool isEmpty() const { return create.isEmpty() && update.isEmpty(); }
  bool isCompleted() const { return progress() >= 1; }
  int completedCount() const { return static_cast<int>(create.completed.size() + update.completed.size()); }
  int totalCount() const { return create.totalCount() + update.totalCount(); }
  // The candidates still pending, as a draft of their own.
  ImportContentDraft<T> unfinishedDraft() const { return {create.pending, update.pending}; }
  ImportContentProgress mergeWithUpdateState(const ImportContentProgress& later) const {
    return {create.mergeWithUpdateState(later.create), update.mergeWithUpdateState(later.update)};
  }
  // Values of one kind are equal when they have come as far.
  bool operator==(const ImportContentProgress& other) const { return progress() == other.progress(); }
};

using AnyImportContentProgress = std::variant<ImportContentProgress<InventoryExchangeModel::Item>,
                                              ImportContentProgress<InventoryExchangeModel::Category>,
                                              ImportContentProgress<InventoryExchangeModel::Modifier>,
                                              ImportContentProgress<InventoryExchangeModel::TaxRate>>;

// The progress of a whole import, one value per content kind. A kind whose
// rows are all written but whose tables could not be pulled back stays
// `unsynchronised` until a later run pulls them.
struct ImportProgressStage {
  ImportContentProgress<InventoryExchangeModel::Item> items;
  ImportContentProgress<InventoryExchangeModel::Category> categories;
  ImportContentProgress<InventoryExchangeModel::Modifier> modifiers;
  ImportContentProgress<InventoryExchangeModel::TaxRate> taxRates;
  QList<ExchangeContentKind> unsynchronised;

  static ImportProgressStage initial(const ImportDraft& draft) {
    return {ImportContentProgress<InventoryExchangeModel::Item>::initial(draft.items),
            ImportContentProgress<InventoryExchangeModel::Category>::initial(draft.categories),
            ImportContentProgress<InventoryExchangeModel::Modifier>::initial(draft.modifiers),
            ImportContentProgress<InventoryExchangeModel::TaxRate>::initial(draft.taxRates),
            {}};
  }

  // The mean of the non-empty kinds' fractions (not the ratio of the
  // counts); 1 when every kind is empty.
  double progress() const {
    double sum = 0;
    int counted = 0;
    const auto add = [&](const auto& kind) {
      if (kind.isEmpty()) return;
      sum += kind.progress();
      ++counted;
    };
    add(items);
    add(categories);
    add(modifiers);
    add(taxRates);
    return counted == 0 ? 1.0 : sum / counted;
  }
  int completedCount() const {
    return items.completedCount() + categories.completedCount() + modifiers.completedCount() +
           taxRates.completedCount();
  }
  int totalCount() const {
    return items.totalCount() + categories.totalCount() + modifiers.totalCount() + taxRates.totalCount();
  }
  // In the order the screens list them: items, categories, modifiers, tax
  // rates.
  QList<std::pair<ExchangeContentKind, AnyImportContentProgress>> entries() const {
    return {{ExchangeContentKind::items, items},
            {ExchangeContentKind::categories, categories},
            {ExchangeContentKind::modifiers, modifiers},
            {ExchangeContentKind::taxRates, taxRates}};
  }
  // The pending work of every kind, as the draft a resumed import runs.
  ImportDraft unfinishedDraft() const {
    return {items.unfinishedDraft(), categories.unfinishedDraft(), modifiers.unfinishedDraft(),
            taxRates.unfinishedDraft()};
  }
  bool isUnsynchronised(ExchangeContentKind kind) const { return unsynchronised.contains(kind); }
  // This stage's completed candidates, then those of `later`, with its
  // pending ones; what is left unsynchronised is what `later` left.
  ImportProgressStage mergeWithUpdateState(const ImportProgressStage& later) const {
    return {items.mergeWithUpdateState(later.items), categories.mergeWithUpdateState(later.categories),
            modifiers.mergeWithUpdateState(later.modifiers), taxRates.mergeWithUpdateState(later.taxRates),
            later.unsynchronised};
  }
  // Stages are equal when they have come as far overall.
  bool operator==(const ImportProgressStage& other) const { return progress() == other.progress(); }
};
