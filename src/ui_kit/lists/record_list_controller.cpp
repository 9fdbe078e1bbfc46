/*
 * Stores a list's whole shown state in one step.
 */
#include "ui_kit/lists/record_list_controller.h"

void RecordListController::show(Status status, QString message, bool refreshing, bool more,
                                ListQueryView query, int selected) {
  status_ = status;
  message_ = std::move(message);
  refreshing_ = refreshing;
  more_ = more;
  query_ = std::move(query);
  selected_ = selected;
  // Emitted last, so bindings read all new values together.
  emit stateChanged();
}
