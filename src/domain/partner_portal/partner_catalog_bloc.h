#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/clock.h"
#include "data/models/partner_portal_tree.h"

class PartnerRepository;

// Show the catalogue for `query`; the empty query is the whole tree.
struct PartnerCatalogSearch {
  QString query;
  bool operator==(const PartnerCatalogSearch&) const = default;
  QString toString() const;
};
// Run the shown query again.
struct PartnerCatalogReload {
  bool operator==(const PartnerCatalogReload&) const = default;
  QString toString() const;
};
using PartnerCatalogEvent = std::variant<PartnerCatalogSearch, PartnerCatalogReload>;

// Every state names the query of what it shows or awaits; loading and error
// keep the data shown before, so the page never blanks while it asks again.
struct PartnerCatalogState {
  enum class Kind { initial, loading, idle, error };
  Kind kind = Kind::initial;
  QString searchQuery;
  std::optional<PartnerCatalogData> data;
  std::exception_ptr error;
  QString errorText;  // the failure's text form, by which errors compare

  bool operator==(const PartnerCatalogState& other) const {
    return kind == other.kind && searchQuery == other.searchQuery && data == other.data &&
           errorText == other.errorText;
  }
  QString toString() const;
};

// The partner catalogue: the signed-in partner's sub-partners as a tree or
// the hits of a search by username. Lives as long as the partners section.
//
//   initial ──> loading ──> idle
//                  ^  └───> error
//                  └─ every later event, from idle or error (a newer one
//                     abandons a running load: only the newest sets the state)
//
// Searches equal to the search just before are dropped (a reload between
// them changes nothing) and wait 300 ms on the clock for the next keystroke;
// a reload runs at once with the state's query.
class PartnerCatalogBloc : public Bloc<std::variant<PartnerCatalogSearch>, PartnerCatalogState> {
 public:
  static constexpr qint64 kSearchDebounceMs = 300;
  // Where a failed load is reported (the error hook of the machine); shows nothing.
  using ErrorHook = std::function<void(std::exception_ptr)>;

  PartnerCatalogBloc(std::shared_ptr<PartnerRepository> repository, std::shared_ptr<Clock> clock,
                     ErrorHook onError = {});

  void add(PartnerCatalogEvent event);
  QString name() const override { return QStringLiteral("PartnerCatalogBloc"); }

 private:
  QCoro::Task<> handleSearch(const PartnerCatalogSearch& run, Emit& emitter);
  void run(QString query);

  std::shared_ptr<PartnerRepository> repository_;
  std::shared_ptr<Clock> clock_;
  ErrorHook onError_;
  std::optional<QString> lastSearch_;
  std::unique_ptr<Clock::Alarm> pendingSearch_;
};
