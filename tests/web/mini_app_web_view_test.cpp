/*
 * Loads real web engine views against a loopback server and checks which addresses they follow.
 * Pages carry distinct titles, and the tests wait for a title to learn that a navigation has
 * finished. One test sends a public-looking address to the loopback server through a request
 * interceptor; the other uses loopback addresses directly and keeps the view to one origin.
 * Refusals are proved indirectly: after a refused address a permitted one must still load, and the
 * request counts and final address must fit. A custom main prepares the web engine before the
 * application object exists.
 */
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWebEngineUrlRequestInterceptor>
#include <QtWebEngineQuick/QQuickWebEngineProfile>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <gtest/gtest.h>

#include "display/mini_app/mini_app_controller.h"
#include "support/simulated_back_office.h"
#include "ui_kit/qml_import_path.h"
#include "ui_kit/web/kit_web_address.h"

namespace {

// Serves the mini app's address from the loopback back office, so that the
// page never reaches the internet.
class LoopbackInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  explicit LoopbackInterceptor(QString base) : base_(std::move(base)) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QUrl asked = info.requestUrl();
    if (asked.host() == QLatin1String("app.example.test")) info.redirect(QUrl(base_ + asked.path()));
  }

 private:
  QString base_;
};

// Builds a minimal HTML reply. The title is the part that matters, since it is what the tests wait
// for on the view.
ScriptedReply page(const char* title) {
  ScriptedReply reply;
  reply.contentType = "text/html";
  reply.body = QByteArray("<html><head><title>") + title + "</title></head><body>mini app</body></html>";
  return reply;
}

TEST(MiniAppWebViewTest, TheValidAddressShowsInAnOffTheRecordViewThatRefusesOtherSchemes) {
  SimulatedBackOffice server;
  ASSERT_TRUE(server.start());
  server.on(QStringLiteral("/"), [](const RecordedRequest&) { return page("Reservations"); });
  // Declared ahead of the engine and the view so that it outlives the profile that is given its
  // address.
  LoopbackInterceptor interceptor(server.baseUrl());

  MiniAppRouteArgs args;
  args.title = QStringLiteral("Reservations");
  args.url = QStringLiteral("https://app.example.test/");
  MiniAppScreenController controller(args, MiniAppScreenServices{});
  // The controller reaches its loaded state asynchronously, and its address is not read until
  // then.
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.status() == MiniAppScreenController::Status::Loaded; }));

  QQmlEngine engine;
  // The import path must be known before the component is compiled, or the modules it imports may
  // not be found.
  addModuleImportPath(engine);
  QQuickWindow window;
  window.resize(800, 600);
  QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/MiniApp/MiniAppWebView.qml")));
  ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
  // Creation is split in two so that the interceptor, parent, size and controller are in place
  // before completeCreate() finishes the object. The address is set later still, so even the first
  // page request passes through the interceptor.
  QObject* created = component.beginCreate(engine.rootContext());
  ASSERT_NE(created, nullptr);
  auto* view = qobject_cast<QQuickItem*>(created);
  auto* profile = created->findChild<QQuickWebEngineProfile*>(QStringLiteral("webViewProfile"));
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(profile->isOffTheRecord());
  profile->setUrlRequestInterceptor(&interceptor);
  view->setParentItem(window.contentItem());
  view->setSize(QSizeF(800, 600));
  created->setProperty("controller", QVariant::fromValue(&controller));
  component.completeCreate();
  window.show();

  created->setProperty("url", QUrl(controller.address()));
  // The long limit leaves time for the web engine to start its processes; the wait ends as soon as
  // the title matches.
  ASSERT_TRUE(QTest::qWaitFor([&] { return created->property("title").toString() == "Reservations"; }, 30'000));
  EXPECT_EQ(server.requestsTo(QStringLiteral("/")).size(), 1);

  // A local file is refused: the page stays where it is.
  created->setProperty("url", QUrl(QStringLiteral("file:///etc/hostname")));
  // The reply is registered before the view is sent there. Seeing "Next" shows that the refused
  // file address did not stop later navigation.
  server.on(QStringLiteral("/next"), [](const RecordedRequest&) { return page("Next"); });
  created->setProperty("url", QUrl(QStringLiteral("https://app.example.test/next")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return created->property("title").toString() == "Next"; }, 30'000));
  EXPECT_NE(created->property("url").toUrl().scheme(), "file");
  // The caller owns an object obtained from beginCreate(). Deleting it here ends the view before
  // the window, engine, controller and interceptor leave scope.
  delete created;
}

// The kit's view kept to one site, as the portal's knowledge page keeps it:
// an address on another origin is refused, one on the site is followed.
TEST(MiniAppWebViewTest, AViewKeptToOneSiteRefusesAnotherOrigin) {
  SimulatedBackOffice server;
  ASSERT_TRUE(server.start());
  server.on(QStringLiteral("/tutorials"), [](const RecordedRequest&) { return page("Tutorials"); });
  server.on(QStringLiteral("/next"), [](const RecordedRequest&) { return page("Next"); });
  const QUrl base(server.baseUrl());
  const QString site = QStringLiteral("http://127.0.0.1:%1/tutorials").arg(base.port());
  // The same server under another host name is another origin.
  const QString elsewhere = QStringLiteral("http://localhost:%1/next").arg(base.port());

  QQmlEngine engine;
  addModuleImportPath(engine);
  QQuickWindow window;
  window.resize(800, 600);
  QQmlComponent component(&engine);
  // Inline QML lets the test supply its own navigable rule. The rule reads site when it is called,
  // so site is set before the first address.
  component.setData(QStringLiteral("import QtQuick\nimport Velmar.UiKit\n"
                                   "VelmarWebView { property string site\n"
                                   "  navigable: url => KitWebAddress.isOnOrigin(url, site) }")
                        .toUtf8(),
                    QUrl());
  ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
  std::unique_ptr<QObject> created(component.create());
  ASSERT_NE(created, nullptr);
  auto* view = qobject_cast<QQuickItem*>(created.get());
  view->setParentItem(window.contentItem());
  view->setSize(QSizeF(800, 600));
  created->setProperty("site", site);
  window.show();

  created->setProperty("url", QUrl(site));
  ASSERT_TRUE(QTest::qWaitFor([&] { return created->property("title").toString() == "Tutorials"; }, 30'000));
  created->setProperty("url", QUrl(elsewhere));
  created->setProperty("url", QUrl(QStringLiteral("file:///etc/hostname")));
  created->setProperty("url", QUrl(QStringLiteral("http://127.0.0.1:%1/next").arg(base.port())));
  ASSERT_TRUE(QTest::qWaitFor([&] { return created->property("title").toString() == "Next"; }, 30'000));
  EXPECT_EQ(server.requestsTo(QStringLiteral("/next")).size(), 1);
  EXPECT_EQ(created->property("url").toUrl().host(), QStringLiteral("127.0.0.1"));
}

}  // namespace

int main(int argc, char** argv) {
  // Keeps a platform chosen by the caller and falls back to offscreen, so the tests can run
  // without a display. Qt reads this when the application object is built, so it must be set
  // earlier.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
  // The engine's sandbox needs kernel features a container or root run lacks.
  if (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").isEmpty()) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
  // Qt requires this call before the QGuiApplication is constructed, since it sets up the graphics
  // sharing that web views need.
  QtWebEngineQuick::initialize();
  KitWebAddress::setEngineStarted(true);
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
