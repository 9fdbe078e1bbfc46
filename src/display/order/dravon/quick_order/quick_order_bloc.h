#pragma once

#include <memory>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"

class GetLocalSettings;

// Reads the workplace's "yorv.showQuickOrder" each time the album register
// opens, so that a changed setting applies from the next opening.
//
//   initial --load--> loading --> loaded (the flag set) | loaded (a failed read: false)
//
// Readers rebuild on loaded and read the flag from the machine. One machine
// serves every register of the employee's session.
struct QuickOrderLoadSettings {};
using QuickOrderEvent = std::variant<QuickOrderLoadSettings>;

enum class QuickOrderStatus { initial, loading, loaded };
struct QuickOrderState {
  QuickOrderStatus status = QuickOrderStatus::initial;
  // Bumped by every load, so that two loads in a row are two states.
  int loads = 0;
  bool operator==(const QuickOrderState&) const = default;
};

class QuickOrderBloc : public Bloc<QuickOrderEvent, QuickOrderState> {
 public:
  static constexpr const char* kSetting = "yorv.showQuickOrder";

  explicit QuickOrderBloc(std::shared_ptr<GetLocalSettings> settings, QObject* parent = nullptr);
  QString name() const override { return QStringLiteral("QuickOrderBloc"); }

  // True only when the workplace's row holds "1"; false until read, and
  // between loads the last value read.
  bool showQuickOrder() const { return showQuickOrder_; }

 private:
  QCoro::Task<> onLoad(const QuickOrderLoadSettings& event, Emit& emitter);

  std::shared_ptr<GetLocalSettings> settings_;
  bool showQuickOrder_ = false;
};
