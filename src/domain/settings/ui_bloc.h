#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/json/json.h"
#include "core/layout/app_brightness.h"
#include "core/layout/app_interface.h"
#include "data/models/c_base_config.h"

// The interface every screen follows: the edition, the brightness, the
// screen-recording option, the address of a newer build and whether the PIN
// screen keeps the system bars. One instance lives as long as the
// application; the root view shows its state. It also writes the money and
// quantity texts of every screen and printout.
//
//   initial ──UIEventLoaded──> loading ──> completed
//                (quiet: straight to completed)
//   any handler's failure ──> failure (with its text); a later event leaves it
enum class UIBlocStatus { initial, loading, completed, failure };

struct UIEventLoaded {
  // "0" velmarpos, "1" quenda, "2" tovel, "3" yorv; anything else is
  // velmarpos. None keeps the edition text held.
  std::optional<QString> edition;
  // None keeps the brightness held.
  std::optional<AppBrightness> brightness;
  // A quiet load switches without showing the loading status first.
  bool quiet = false;
};
// The periodic synchronisation reached the back office: the recorder option
// and the address of a newer build are read again.
struct UIUpdateBuildVersion {};
// The recorder option was written: "1" turns screen recording on.
struct UIRecorderChange {
  QString recordScreen;
};
// The PIN screen options may have changed: their "show_tap_bar" is read again.
struct UITapBarChange {};
using UIEvent = std::variant<UIEventLoaded, UIUpdateBuildVersion, UIRecorderChange, UITapBarChange>;

struct UIState {
  using Status = UIBlocStatus;

  bool recorder = false;
  Status status = Status::initial;
  AppInterface modeInterface = AppInterface::velmarpos;
  AppBrightness appBrightness = AppBrightness::light;
  // Where a newer build of the application is, none while there is none.
  std::optional<QString> buildVersion;
  std::optional<QString> error;
  // Whether the system bars stay visible ("show_tap_bar" "1"); none until
  // the options have been read once, when the window is left as it is.
  std::optional<bool> showTapBar;

  // The recorder flag is not compared: a state that differs only in it is
  // not shown again. Everything the views draw is.
  bool operator==(const UIState& other) const {
    return modeInterface == other.modeInterface && buildVersion == other.buildVersion &&
           error == other.error && status == other.status && appBrightness == other.appBrightness &&
           showTapBar == other.showTapBar;
  }
};

class UIBloc : public Bloc<UIEvent, UIState> {
 public:
  // What the state machine reads. Unset reads answer none.
  struct Services {
    // This workplace's row of a key.
    std::function<QCoro::Task<std::optional<CBaseConfig>>(QString key)> workplaceSetting;
    // The first row of this sales point's key, whatever its workplace.
    std::function<QCoro::Task<std::optional<CBaseConfig>>(QString key)> salesPointSetting;
    // The address of a newer build, none when this one is the newest.
    std::function<QCoro::Task<std::optional<QString>>()> newerBuild;
    // The device preference "theme".
    std::optional<QString> theme;
  };

  explicit UIBloc(Services services, QObject* parent = nullptr);
  // Reads the local settings, and the preference "theme", of this device;
  // asks no one for a newer build.
  explicit UIBloc(QObject* parent = nullptr);
  static Services localServices();

  QString name() const override { return QStringLiteral("UIBloc"); }

  // "show_tap_bar" of the options text: "1" keeps the bars, anything else
  // (or a missing field) hides them. Throws when the text is not a JSON
  // object or the field is not a text.
  static bool showTapBarOf(const std::optional<QString>& options);
  static AppInterface editionOf(const QString& code);
  // "dark" is dark; any other text is light ("light", none, or a value that
  // is neither, which is logged).
  static AppBrightness brightnessOf(const std::optional<QString>& theme);

  const QString& editionText() const { return editionText_; }
  AppInterface edition() const { return edition_; }
  AppBrightness brightness() const { return brightness_; }
  bool recording() const { return recording_; }
  const QString& tapBarText() const { return tapBarText_; }
  const Json& recorderSettings() const { return recorderSettings_; }
  const Json& pinScreenSettings() const { return pinScreenSettings_; }

  // The sales point's "currency.position" row: read by every load, and set
  // by the general settings when the position changes.
  const std::optional<CBaseConfig>& currencyPosition() const { return currencyPosition_; }
  void setCurrencyPosition(std::optional<CBaseConfig> row);

  // Money and quantity texts from what is held in memory: the decimal digits
  // and the symbol of the money settings, the position row above.
  QString formatPrice(const QString& value, bool forPrinter = false) const;
  QString formatPriceText(double x) const;
  double formatPriceNumber(double x) const;
  QString formatQuantityInt(double x) const;
  QString roundDoubleToString(int digits, double x) const;

 private:
  QCoro::Task<> onUIEventLoaded(const UIEventLoaded& event, Emit& emitter);
  QCoro::Task<> updateBuildVersion(const UIUpdateBuildVersion& event, Emit& emitter);
  QCoro::Task<> onUIRecordEvent(const UIRecorderChange& event, Emit& emitter);
  QCoro::Task<> updateTapBarValue(const UITapBarChange& event, Emit& emitter);
  QCoro::Task<std::optional<CBaseConfig>> read(
      const std::function<QCoro::Task<std::optional<CBaseConfig>>(QString)>& reader, QString key);
  QCoro::Task<> failed(std::exception_ptr error, Emit& emitter, QString method);

  Services services_;
  QString editionText_ = QStringLiteral("0");
  AppInterface edition_ = AppInterface::velmarpos;
  AppBrightness brightness_ = AppBrightness::light;
  bool recording_ = false;
  QString tapBarText_ = QStringLiteral("0");
  Json recorderSettings_ = Json::object();
  Json pinScreenSettings_ = Json::object();
  std::optional<CBaseConfig> currencyPosition_;
};
