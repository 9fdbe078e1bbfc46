#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

#include "display/reports/reports_tabs.h"

// What one tab shows: its QML file, which takes the controller as its
// `controller`, and the controller's maker, run when the tab is first shown.
struct ReportsTabView {
  QString qml;
  std::function<std::unique_ptr<QObject>()> make;
};

// The views of the tabs that have one; a tab missing here shows the
// placeholder.
using ReportsTabViews = std::map<ReportsTab, ReportsTabView>;
