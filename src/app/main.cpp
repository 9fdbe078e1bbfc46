#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QTimer>
#include <QUrl>

int main(int argc, char* argv[]) {
  // Without a display the terminal still runs, offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Velmar"));
  QCoreApplication::setApplicationName(QStringLiteral("velmar-pos"));

  QQmlApplicationEngine engine;
  QObject::connect(
      &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
      []() { QCoreApplication::exit(1); }, Qt::QueuedConnection);
  engine.load(QUrl(QStringLiteral("qrc:/app/gui/qml/Main.qml")));
  if (engine.rootObjects().isEmpty()) return 1;

  if (app.arguments().contains(QStringLiteral("--quit-after-start"))) {
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
  }
  return app.exec();
}
