#pragma once

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"

class GetLocalSettings;

// The order-ready board's options row "interface.orderready" and whether the
// side drawer offers the board. The colour keys and "text_to_speak" stay in
// the row for the appearance settings; the board draws fixed colours.
//
// Lives for the process: the composition root keeps one and runs `init`
// after the synchronisation that follows a PIN sign-in.
class OrderReadyScreenUtils {
 public:
  // A new default object: seven keys, all texts.
  static Json getOrderReadyDefaultSettings();
  // The stored object decoded, the defaults when there is no row. Throws
  // std::runtime_error for a value that is no JSON object.
  static Json decode(const std::optional<QString>& stored);
  // "show_in_drawer" of the object, or of the defaults when it lacks the key, is "1".
  static bool showsInDrawer(const Json& options);
  // Seconds of the board's window from the order settings' "timeout_interval"
  // ("HH:mm:ss", "03:00:00" when missing), carried over as a time of day:
  // 90 minutes are 1:30:00, 25 hours are 1:00:00 and 24 hours are none.
  // Throws std::runtime_error when the text does not split into three numbers.
  static qint64 windowSeconds(const Json& orderSettings);

  QCoro::Task<> init(std::shared_ptr<GetLocalSettings> settings);
  bool showInDrawer() const { return showInDrawer_; }

 private:
  bool showInDrawer_ = false;
};
