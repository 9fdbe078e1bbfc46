#include "app/gui/cfd_root.h"

#include <QLocale>
#include <QQmlApplicationEngine>
#include <QUrl>

#include <stdexcept>

#include "app/startup/cfd_app.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/localization.h"
#include "ui_kit/qml_import_path.h"

CfdRoot::CfdRoot() : engine_(std::make_unique<QQmlApplicationEngine>()) {}

CfdRoot::~CfdRoot() = default;

void CfdRoot::show(const QString& routeName) {
  // The display keeps no preferences of its own: it speaks the device's
  // language, unless a table is already in force.
  if (AppLocalizations::instance().language().isEmpty())
    AppLocalizations::instance().load(Localization::computeDefaultLocale(QLocale::system()));
  const CfdApp::Page page = CfdApp::generateRoute(routeName);
  addModuleImportPath(*engine_);
  engine_->setInitialProperties({{QStringLiteral("pageText"), page.text}, {QStringLiteral("pageIcon"), page.icon}});
  engine_->load(QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Shell/qml/CfdMain.qml")));
  if (engine_->rootObjects().isEmpty()) throw std::runtime_error("The customer-facing display did not load");
}
