#include "app/gui/shell_side_drawer.h"

#include <utility>

ShellSideDrawer::ShellSideDrawer(QString source, std::function<bool()> employeeSignedIn, QObject* parent)
    : QObject(parent), source_(std::move(source)), employeeSignedIn_(std::move(employeeSignedIn)) {}

ShellSideDrawer::~ShellSideDrawer() = default;

void ShellSideDrawer::open() { openFor(employeeSignedIn_ && employeeSignedIn_()); }

void ShellSideDrawer::openFor(bool employeeMode) {
  if (!maker_) return;
  // Built afresh at each opening: the header's names are fixed then.
  std::unique_ptr<QObject> made = maker_(employeeMode);
  std::unique_ptr<QObject> old = std::exchange(controller_, std::move(made));
  emit openedChanged();
  if (old) old.release()->deleteLater();
}

void ShellSideDrawer::close() {
  if (!controller_) return;
  // QML may still be inside a handler of the closing drawer.
  controller_.release()->deleteLater();
  emit openedChanged();
}
