#pragma once

#include <QString>

#include <variant>

#include "core/bloc/bloc.h"
#include "core/layout/app_brightness.h"
#include "core/layout/app_interface.h"

// The interface edition and brightness every screen follows. One instance
// lives as long as the application; the root view shows its state.
//
//   initial ──UIEventLoaded──> loading ──> completed
//                (quiet: straight to completed)
struct UIEventLoaded {
  // "0" velmarpos, "1" quenda, "2" tovel, "3" yorv; anything else is velmarpos.
  QString edition;
  AppBrightness brightness = AppBrightness::light;
  // A quiet load switches without showing the loading status first.
  bool quiet = false;
};
using UIEvent = std::variant<UIEventLoaded>;

struct UIState {
  enum class Status { initial, loading, completed };

  AppInterface edition = AppInterface::velmarpos;
  AppBrightness brightness = AppBrightness::light;
  Status status = Status::initial;

  bool operator==(const UIState&) const = default;
};

class UIBloc : public Bloc<UIEvent, UIState> {
 public:
  explicit UIBloc(QObject* parent = nullptr);

  static AppInterface editionOf(const QString& code);

 private:
  QCoro::Task<> onLoaded(const UIEventLoaded& event, Emit& emitter);
};
