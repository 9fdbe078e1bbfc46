/*
 * Adds one resource directory to the given engine's QML import paths.
 */
#include "ui_kit/qml_import_path.h"

#include <QQmlEngine>

void addModuleImportPath(QQmlEngine& engine) { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }
