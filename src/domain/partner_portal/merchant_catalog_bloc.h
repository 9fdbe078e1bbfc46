#pragma once

#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/clock.h"
#include "data/models/partner_portal_merchant.h"

class MerchantRepository;

struct MerchantCatalogReload {
  bool operator==(const MerchantCatalogReload&) const = default;
  QString toString() const;
};
struct MerchantCatalogFilterChange {
  MerchantCatalogFilter filter;
  bool operator==(const MerchantCatalogFilterChange&) const = default;
  QString toString() const;
};
// None removes the sort: the tree order again.
struct MerchantCatalogSortChange {
  std::optional<MerchantCatalogSort> sort;
  bool operator==(const MerchantCatalogSortChange&) const = default;
  QString toString() const;
};
struct MerchantCatalogSearch {
  QString query;
  bool operator==(const MerchantCatalogSearch&) const = default;
  QString toString() const;
};
struct MerchantCatalogDelete {
  qint64 id = 0;
  bool operator==(const MerchantCatalogDelete&) const = default;
  QString toString() const;
};
using MerchantCatalogEvent = std::variant<MerchantCatalogReload, MerchantCatalogFilterChange,
                                          MerchantCatalogSortChange, MerchantCatalogSearch, MerchantCatalogDelete>;

// Every state carries the filter and sort in force; loading and error keep
// what was shown before (none before the first list).
struct MerchantCatalogState {
  enum class Kind { initial, loading, idle, error };
  Kind kind = Kind::initial;
  std::optional<std::vector<OwnedMerchant>> content;
  MerchantCatalogFilter filter;
  std::optional<MerchantCatalogSort> sort;
  std::exception_ptr error;
  QString errorText;  // the failure's text form, by which errors compare

  bool hasContent() const { return content.has_value(); }
  bool operator==(const MerchantCatalogState& other) const {
    return kind == other.kind && content == other.content && filter == other.filter && sort == other.sort &&
           errorText == other.errorText;
  }
  QString toString() const;
};

// The load every list event becomes: the filter and sort to read with.
struct MerchantCatalogLoad {
  MerchantCatalogFilter filter;
  std::optional<MerchantCatalogSort> sort;
  bool operator==(const MerchantCatalogLoad&) const = default;
};

// The merchant accounts of one partner's subtree (none: the signed-in
// partner's), with the catalogue's filter, search and sort, and deleting one.
//
//   initial ──> loading ──> idle
//                  ^  └───> error
//                  └─ every later event, from idle or error
//
// Reads are latest-wins: a newer one abandons the running one, whose answer
// is never shown. Searches wait 300 ms on the clock for the next keystroke.
// A delete runs beside the reads and is never abandoned, so its failure is
// always shown; its success reads the list again.
class MerchantCatalogBloc : public Bloc<std::variant<MerchantCatalogLoad, MerchantCatalogDelete>, MerchantCatalogState> {
 public:
  static constexpr qint64 kSearchDebounceMs = 300;

  MerchantCatalogBloc(std::optional<PartnerId> partnerId, std::shared_ptr<MerchantRepository> repository,
                      std::shared_ptr<Clock> clock);

  void add(MerchantCatalogEvent event);
  std::optional<PartnerId> partnerId() const { return partnerId_; }
  QString name() const override { return QStringLiteral("MerchantCatalogBloc"); }

 private:
  QCoro::Task<> handleLoad(const MerchantCatalogLoad& load, Emit& emitter);
  QCoro::Task<> handleDelete(const MerchantCatalogDelete& request, Emit& emitter);
  void load(MerchantCatalogFilter filter, std::optional<MerchantCatalogSort> sort);

  std::optional<PartnerId> partnerId_;
  std::shared_ptr<MerchantRepository> repository_;
  std::shared_ptr<Clock> clock_;
  std::unique_ptr<Clock::Alarm> pendingSearch_;
};

// A column's sort icon: another column or none gives this column descending,
// descending gives ascending, ascending removes the sort.
std::optional<MerchantCatalogSort> nextMerchantSort(MerchantCatalogSort::Kind column,
                                                    const std::optional<MerchantCatalogSort>& current);
