#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/bloc/bloc.h"
#include "data/models/s_location.h"

class GetLocalObjects;
class GetRemoteOrder;
class MergeTables;
class OrderReasonsWriter;
class TableUtils;

enum class MergeTablesBlocStatus { initial, loading, completed, failed };

struct MergeTablesState {
  MergeTablesBlocStatus status = MergeTablesBlocStatus::initial;
  std::optional<QString> error;
  std::vector<SObjectWithOrderId> mergeTables;  // in the order they were tapped
  bool isMerging = false;

  bool operator==(const MergeTablesState& other) const;
};

struct MergeTablesTableTapped {
  SObjectWithOrderId table;
};
struct MergeTablesChangeStatus {
  bool isMerging = false;
};
struct MergeTablesMerge {};
struct MergeTablesUnmerge {
  SObjectWithOrderId table;  // any table of the group
};
struct MergeTablesDispose {};

using MergeTablesEvent =
    std::variant<MergeTablesTableTapped, MergeTablesChangeStatus, MergeTablesMerge, MergeTablesUnmerge,
                 MergeTablesDispose>;

// The tables picked to be merged into one group, and the merge and unmerge.
//
//   tap:      loading -> completed | failed (refused: the selection stays)
//   merge:    loading -> initial (written, tables reloaded) | failed
//   unmerge:  initial (written, tables reloaded) | failed
//
// With two busy tables the order of the later one is joined into the order
// of the earlier one first; it is refused when the later order has payments
// or either order cannot be read, and then nothing is written. A merge writes
// the selection as it stood when it started; taps while it runs are ignored,
// and so is a second merge.
//
// Lives for the application (BlocUtils, employee scope).
class MergeTablesBloc : public Bloc<MergeTablesEvent, MergeTablesState> {
 public:
  struct Services {
    std::shared_ptr<MergeTables> mergeTables;
    std::shared_ptr<GetLocalObjects> objects;
    std::shared_ptr<GetRemoteOrder> remoteOrder;
    std::shared_ptr<TableUtils> tableUtils;
    std::shared_ptr<OrderReasonsWriter> reasons;
    // Reloads the tables without the merge and transfer flags.
    std::function<void()> reloadTables;
  };

  explicit MergeTablesBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("MergeTablesBloc"); }

  bool isBusy(const SObjectWithOrderId& table) const;

 private:
  QCoro::Task<> onTableTapped(const MergeTablesTableTapped& event, Emit& emitter);
  QCoro::Task<> onChangeStatus(const MergeTablesChangeStatus& event, Emit& emitter);
  QCoro::Task<> onMerge(const MergeTablesMerge& event, Emit& emitter);
  QCoro::Task<> onUnmerge(const MergeTablesUnmerge& event, Emit& emitter);
  QCoro::Task<> onDispose(const MergeTablesDispose& event, Emit& emitter);

  // Joins the orders of the busy tables; none when it went through, else the
  // reason it was refused.
  static QCoro::Task<std::optional<QString>> joinOrders(Services s, std::vector<SObjectWithOrderId> chosen);
  static QCoro::Task<> fail(Emit& emitter, std::exception_ptr error, QString method);

  Services services_;
  bool merging_ = false;
};

// The merge bar's decisions.
namespace MergeTablesBarRules {

// The names of the selected tables joined with " + ".
QString selectedNames(const MergeTablesState& state);
// Why the Merge button sends nothing (fewer than two tables): a message key.
std::optional<QString> mergeRefusal(const MergeTablesState& state);

}  // namespace MergeTablesBarRules
