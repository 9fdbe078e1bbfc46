#pragma once

class QQmlEngine;

// Lets `engine` find the QML files of the terminal's own modules, which sit
// under ":/qt/qml" in the resources (Qt 6.4 does not search there itself).
// Every engine that loads a screen calls it first.
void addModuleImportPath(QQmlEngine& engine);
