#include "app/gui/cfd_root.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QUrl>

#include <stdexcept>

#include "app/startup/cfd_app.h"

CfdRoot::CfdRoot() : engine_(std::make_unique<QQmlApplicationEngine>()) {}

CfdRoot::~CfdRoot() = default;

void CfdRoot::show(const QString& routeName) {
  const CfdApp::Page page = CfdApp::generateRoute(routeName);
  engine_->rootContext()->setContextProperty(QStringLiteral("cfdPageText"), page.text);
  engine_->load(QUrl(QStringLiteral("qrc:/app/gui/qml/CfdMain.qml")));
  if (engine_->rootObjects().isEmpty()) throw std::runtime_error("The customer-facing display did not load");
}
