#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/json/json.h"
#include "data/models/exchange/inventory_exchange_model.h"

// The candidates of one content kind: models that match no live row, and
// models paired with the id of the live row they overwrite.
template <typename T>
struct ImportContentDraft {
  QList<T> createCandidates;
  QList<std::pair<QString, T>> updateCandidates;

  bool isEmpty() const { return createCandidates.isEmpty() && updateCandidates.isEmpty(); }
  QString toString() const {
    QStringList created;
    for (const T& model : createCandidates) created.append(model.toString());
    QStringList updated;
    for (const auto& [id, model] : updateCandidates) updated.append(QLatin1Char('(') + id + QStringLiteral(", ") + model.toString() + QLatin1Char(')'));
    return QStringLiteral("ImportContentDraft(createCandidates: [") + created.join(QStringLiteral(", ")) +
           QStringLiteral("], updateCandidates: [") + updated.join(QStringLiteral(", ")) + QStringLiteral("])");
  }
  bool operator==(const ImportContentDraft&) const = default;
};

using AnyImportContentDraft = std::variant<ImportContentDraft<InventoryExchangeModel::Item>,
                                           ImportContentDraft<InventoryExchangeModel::Category>,
                                           ImportContentDraft<InventoryExchangeModel::Modifier>,
                                           ImportContentDraft<InventoryExchangeModel::TaxRate>>;

// What parsing one workbook gives: one content draft per kind.
struct ImportDraft {
  ImportContentDraft<InventoryExchangeModel::Item> items;
  ImportContentDraft<InventoryExchangeModel::Category> categories;
  // Groups and modifiers in one list, in sheet order.
  ImportContentDraft<InventoryExchangeModel::Modifier> modifiers;
  ImportContentDraft<InventoryExchangeModel::TaxRate> taxRates;

  bool isEmpty() const {
    return items.isEmpty() && categories.isEmpty() && modifiers.isEmpty() && taxRates.isEmpty();
  }
  // In the order the preview lists them: items, categories, modifiers, tax
  // rates.
  QList<std::pair<ExchangeContentKind, AnyImportContentDraft>> entries() const {
    return {{ExchangeContentKind::items, items},
            {ExchangeContentKind::categories, categories},
            {ExchangeContentKind::modifiers, modifiers},
            {ExchangeContentKind::taxRates, taxRates}};
  }
  QString toString() const {
    return QStringLiteral("ImportDraft(items: ") + items.toString() + QStringLiteral(", categories: ") +
           categories.toString() + QStringLiteral(", modifiers: ") + modifiers.toString() +
           QStringLiteral(", taxRates: ") + taxRates.toString() + QLatin1Char(')');
  }
  bool operator==(const ImportDraft&) const = default;
};

// The name a value type has in the text form of a FutureState.
template <typename T>
struct FutureStateTypeName;
template <>
struct FutureStateTypeName<void> {
  static QString name() { return QStringLiteral("void"); }
};
template <>
struct FutureStateTypeName<ImportDraft> {
  static QString name() { return QStringLiteral("ImportDraft"); }
};

// One value of a long operation: its progress so far, or its result.
// P = void: the progress values carry no intermediate result.
template <typename T, typename P = void>
class FutureState {
 public:
  using Intermediate = std::conditional_t<std::is_void_v<P>, std::monostate, P>;
  struct Progress {
    double progress = 0;  // 0.0 to 1.0
    std::optional<Intermediate> intermediateResult;
    bool operator==(const Progress&) const = default;
  };
  struct Completed {
    T result;
    bool operator==(const Completed&) const = default;
  };

  FutureState(Progress progress) : value_(std::move(progress)) {}     // NOLINT: a progress value is a state
  FutureState(Completed completed) : value_(std::move(completed)) {}  // NOLINT
  static FutureState progress(double fraction, std::optional<Intermediate> intermediate = std::nullopt) {
    return Progress{fraction, std::move(intermediate)};
  }
  static FutureState completed(T result) { return Completed{std::move(result)}; }

  const Progress* asProgress() const { return std::get_if<Progress>(&value_); }
  const Completed* asCompleted() const { return std::get_if<Completed>(&value_); }

  QString toString() const {
    const QString prefix = QStringLiteral("FutureState<") + FutureStateTypeName<T>::name() + QStringLiteral(", ") +
                           FutureStateTypeName<P>::name() + QStringLiteral(">.");
    if (const Progress* p = asProgress()) {
      QString intermediate = QStringLiteral("null");
      if constexpr (!std::is_void_v<P>) {
        if (p->intermediateResult) intermediate = p->intermediateResult->toString();
      }
      return prefix + QStringLiteral("progress(progress: ") + json::doubleText(p->progress) +
             QStringLiteral(", intermediateResult: ") + intermediate + QLatin1Char(')');
    }
    return prefix + QStringLiteral("completed(result: ") + asCompleted()->result.toString() + QLatin1Char(')');
  }
  bool operator==(const FutureState&) const = default;

 private:
  std::variant<Progress, Completed> value_;
};

using ImportParseState = FutureState<ImportDraft>;
