#pragma once

#include <QString>

#include <functional>
#include <optional>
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
// The PIN screen options may have changed: their "show_tap_bar" is read again.
struct UITapBarChange {};
using UIEvent = std::variant<UIEventLoaded, UITapBarChange>;

struct UIState {
  enum class Status { initial, loading, completed };

  AppInterface edition = AppInterface::velmarpos;
  AppBrightness brightness = AppBrightness::light;
  Status status = Status::initial;
  // Whether the system bars stay visible ("show_tap_bar" "1"); none until
  // the options have been read once, when the window is left as it is.
  std::optional<bool> showTapBar;

  bool operator==(const UIState&) const = default;
};

class UIBloc : public Bloc<UIEvent, UIState> {
 public:
  // The text of this workplace's "interface.pinScreen" setting, none when
  // it has none.
  using OptionsReader = std::function<QCoro::Task<std::optional<QString>>()>;

  // Without a reader the options are read from the local settings.
  explicit UIBloc(QObject* parent = nullptr);
  void setOptionsReader(OptionsReader reader) { readOptions_ = std::move(reader); }

  // "show_tap_bar" of the options text: "1" keeps the bars, anything else
  // (or a missing field) hides them. Throws when the text is not a JSON
  // object or the field is not a text.
  static bool showTapBarOf(const std::optional<QString>& options);

  static AppInterface editionOf(const QString& code);

 private:
  QCoro::Task<> onLoaded(const UIEventLoaded& event, Emit& emitter);
  QCoro::Task<> onTapBarChange(const UITapBarChange& event, Emit& emitter);

  OptionsReader readOptions_;
};
