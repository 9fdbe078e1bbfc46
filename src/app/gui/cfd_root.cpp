#include "app/gui/cfd_root.h"

#include <QQmlApplicationEngine>
#include <QUrl>

#include <stdexcept>

#include "app/startup/cfd_app.h"
#include "ui_kit/qml_import_path.h"

CfdRoot::CfdRoot() : engine_(std::make_unique<QQmlApplicationEngine>()) {}

CfdRoot::~CfdRoot() = default;

void CfdRoot::show(const QString& routeName) {
  const CfdApp::Page page = CfdApp::generateRoute(routeName);
  addModuleImportPath(*engine_);
  engine_->setInitialProperties({{QStringLiteral("pageText"), page.text}});
  engine_->load(QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Shell/qml/CfdMain.qml")));
  if (engine_->rootObjects().isEmpty()) throw std::runtime_error("The customer-facing display did not load");
}
