#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/bloc/record_list.h"
#include "core/forms/row_write.h"
#include "data/models/s_automated_point.h"
#include "data/models/s_types_payment.h"

class Clock;
class SyncTable;
class TypesOfPaymentsOperations;

// --- the list ---
using TypesOfPaymentsListLoad = RecordListLoad;
using TypesOfPaymentsListState = RecordListState<STypesPayment>;

// The live payment types in the order of their ids, read again at every
// load while the last read stays shown.
//
// Lives as long as the section.
class TypesOfPaymentsListBloc : public RecordList<STypesPayment> {
 public:
  explicit TypesOfPaymentsListBloc(std::shared_ptr<TypesOfPaymentsOperations> operations,
                                   QObject* parent = nullptr);
  QString name() const override { return QStringLiteral("TypesOfPaymentsListBloc"); }
};

// --- one write ---
struct TypesOfPaymentsChangeSave {
  STypesPayment paymentType;
  bool isNew = false;
};
struct TypesOfPaymentsChangeDelete {
  STypesPayment paymentType;
};
using TypesOfPaymentsChangeEvent = std::variant<TypesOfPaymentsChangeSave, TypesOfPaymentsChangeDelete>;

enum class TypesOfPaymentsChangeStatus { initial, loading, error };

struct TypesOfPaymentsChangeState {
  TypesOfPaymentsChangeStatus status = TypesOfPaymentsChangeStatus::initial;
  QString error;
  // Counts the writes that ended well, so that two in a row still notify.
  int written = 0;
};

// Creates, renames or deletes one payment type on the back office, then
// pulls the table.
//
//   initial --save | delete--> loading --(1 s)--> initial | error
//
// A rename or a delete the back office refuses ends in error, as does a
// delete of a type a live sales point names as its cash or card payment
// (nothing is written then). Lives as long as the section.
class TypesOfPaymentsChangeBloc : public Bloc<TypesOfPaymentsChangeEvent, TypesOfPaymentsChangeState> {
 public:
  struct Services {
    std::shared_ptr<TypesOfPaymentsOperations> operations;
    std::shared_ptr<SyncTable> syncTable;
    // The live sales points.
    std::function<QCoro::Task<SAutomatedPoints>()> salesPoints;
    std::shared_ptr<Clock> clock;
  };
  static constexpr qint64 kSettleMs = 1000;

  explicit TypesOfPaymentsChangeBloc(Services services, QObject* parent = nullptr);
  QString name() const override { return QStringLiteral("TypesOfPaymentsChangeBloc"); }

 private:
  QCoro::Task<> saveChanges(const TypesOfPaymentsChangeSave& event, Emit& emitter);
  QCoro::Task<> deleteType(const TypesOfPaymentsChangeDelete& event, Emit& emitter);
  // These run after a request, when the section may have gone with its
  // bloc: they reach only what they are handed.
  static QCoro::Task<> settle(Services s, Emit& emitter);
  static QCoro::Task<> fail(std::exception_ptr error, QString method, Emit& emitter);
  static void refuse(QString text, Emit& emitter);
  static QString refusalText(const RowWriteOutcome& outcome);

  Services s_;
};
