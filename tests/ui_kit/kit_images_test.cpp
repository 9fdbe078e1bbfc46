/*
 * Checks which image addresses may load, and how the kit's picture, grid paper, icon and bar
 * components behave on screen. The address rule is first tested as plain functions, then through
 * QML with real files and sockets. Network cases stay on loopback: PictureServer delivers a
 * picture, and refusingPort gives an address where the connection fails. Since the server runs on
 * the test's own thread, it answers only while the event loop turns, so those results are polled
 * for.
 */
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "kit_qml_fixture.h"
#include "ui_kit/images/image_address.h"

namespace {

QByteArray pngOf(QColor color) {
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // QImage::save needs a device open for writing; the buffer then fills bytes directly.
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Answers every request on loopback with one PNG.
class PictureServer : public QTcpServer {
 public:
  // The handler is connected before listen(), so it is in place for the first client. Sockets
  // belong to the server and are deleted with it at the latest.
  explicit PictureServer(QByteArray png) : png_(std::move(png)) {
    connect(this, &QTcpServer::newConnection, this, [this] {
      // One signal may stand for several waiting connections, so the queue is drained until it
      // returns null.
      while (QTcpSocket* socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          // The request is read and thrown away: path and headers make no difference to the
          // answer.
          socket->readAll();
          socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
                        QByteArray::number(png_.size()) + "\r\n\r\n" + png_);
          // Closes after the queued bytes have been written, so the picture isn't cut short.
          socket->disconnectFromHost();
        });
      }
    });
    // No port is given, so the system picks a free one; address() is meaningful only after this
    // call.
    listen(QHostAddress::LocalHost);
  }
  QString address() const { return QStringLiteral("http://127.0.0.1:%1/picture.png").arg(serverPort()); }

 private:
  QByteArray png_;
};

// A loopback port that refuses: bound once, then let go.
quint16 refusingPort() {
  QTcpServer server;
  server.listen(QHostAddress::LocalHost);
  // Must be read before close(), because serverPort() is 0 once the server has stopped listening.
  const quint16 port = server.serverPort();
  server.close();
  return port;
}

}  // namespace

TEST(ImageAddressTest, OnlyWebAddressesLoad) {
  const struct {
    const char* address;
    bool loads;
  } cases[] = {
      {"https://cdn.example.com/items/12.png", true},
      {"HTTP://cdn.example.com/a.jpg", true},
      {" https://cdn.example.com/a.jpg ", true},
      {"file:///etc/passwd", false},
      {"/home/pos/.config/velmar/prefs.json", false},
      {"data:image/png;base64,iVBORw0KGgo=", false},
      {"qrc:/assets/images/placeholder.png", false},
      {"ftp://cdn.example.com/a.png", false},
      {"http:///nohost.png", false},
      {"items/12.png", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ImageAddress::loadable(QString::fromUtf8(c.address)), c.loads) << c.address;
  }
}

// Both conditions must hold for the address to come back unchanged. Otherwise the result is an
// empty string, whether the editor is off, the setting is absent (nullopt) or the address isn't a
// web one.
TEST(ImageAddressTest, GridBackgroundOnlyInTheEditorWithALoadableRow) {
  const QString web = QStringLiteral("https://cdn.example.com/floor.png");
  EXPECT_EQ(ImageAddress::gridBackground(true, web), web);
  EXPECT_EQ(ImageAddress::gridBackground(false, web), QString());
  EXPECT_EQ(ImageAddress::gridBackground(true, std::nullopt), QString());
  EXPECT_EQ(ImageAddress::gridBackground(true, QStringLiteral("file:///var/lib/velmar/floor.png")), QString());
}

using KitImages = KitQmlFixture;

TEST_F(KitImages, RefusedAddressShowsThePlaceholderAtTheComponentsSize) {
  const QString address = QStringLiteral("http://127.0.0.1:%1/item.png").arg(refusingPort());
  ASSERT_TRUE(load(QStringLiteral("CustomNetworkImage { width: 120; height: 80; url: \"%1\" }")
                       .arg(address)
                       .toUtf8()));
  QQuickItem* picture = find("networkPicture");
  // The refusal arrives asynchronously, so the status is polled before visibility is checked.
  QTRY_COMPARE(picture->property("status").toInt(), 3);  // Image.Error
  QQuickItem* placeholder = find("networkPlaceholder");
  EXPECT_TRUE(shown(placeholder));
  EXPECT_FALSE(shown(picture));
  // The placeholder must fill the component's 120 by 80 and not fall back to its own picture size.
  EXPECT_EQ(placeholder->width(), 120);
  EXPECT_EQ(placeholder->height(), 80);
  EXPECT_EQ(placeholder->property("status").toInt(), 1);  // Image.Ready
}

TEST_F(KitImages, ServedPictureReplacesThePlaceholder) {
  PictureServer server(pngOf(Qt::red));
  ASSERT_TRUE(server.isListening());
  ASSERT_TRUE(load(QStringLiteral("CustomNetworkImage { width: 60; height: 60; url: \"%1\" }")
                       .arg(server.address())
                       .toUtf8()));
  QTRY_VERIFY(root->property("loaded").toBool());
  EXPECT_TRUE(shown(find("networkPicture")));
  EXPECT_FALSE(shown(find("networkPlaceholder")));
}

// The file is a valid, readable PNG, so a missing picture can't be blamed on a bad path or bad
// data; what remains is the address rule.
TEST_F(KitImages, LocalAddressesNeverLoadEvenWhenTheFileExists) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("secret.png"));
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(pngOf(Qt::green));
  // Closing flushes the bytes to disk before any component could try to read them.
  out.close();
  // The same kind of picture in three disguises: a file URL, a bare path and an inline data URL.
  const QString addresses[] = {QUrl::fromLocalFile(file).toString(), file,
                               QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngOf(Qt::green).toBase64())};
  for (const QString& address : addresses) {
    // A single arg() call replaces both %1 marks, so the image and the grid paper get the same
    // address.
    ASSERT_TRUE(load(QStringLiteral("Item { width: 200; height: 200\n"
                                    "  CustomNetworkImage { width: 40; height: 40; url: \"%1\" }\n"
                                    "  ICustomGridPaper { width: 200; height: 100; editing: true; backgroundSetting: \"%1\" } }")
                         .arg(address)
                         .toUtf8()));
    settle();
    // An empty source means that no load was even started, which is stronger than seeing one fail.
    // The message is cut to 40 characters to keep the long data URL out of the log.
    EXPECT_TRUE(find("networkPicture")->property("source").toUrl().isEmpty()) << address.left(40).toStdString();
    EXPECT_TRUE(shown(find("networkPlaceholder"))) << address.left(40).toStdString();
    EXPECT_FALSE(shown(find("gridBackground"))) << address.left(40).toStdString();
  }
}

TEST_F(KitImages, GridPaperShowsTheBackgroundOnlyInTheEditorWithTheSetting) {
  const QString web = QStringLiteral("http://127.0.0.1:%1/floor.png").arg(refusingPort());
  ASSERT_TRUE(load(QStringLiteral(R"(
    Column {
      ICustomGridPaper { objectName: "editor"; width: 200; height: 100; editing: true; backgroundSetting: "%1"
                         gridColor: "#ACBEDB"; borderColor: "#C8D5E9"
                         Rectangle { objectName: "table"; x: 190; width: 30; height: 30 } }
      ICustomGridPaper { objectName: "view"; width: 200; height: 100; backgroundSetting: "%1" }
      ICustomGridPaper { objectName: "noRow"; width: 200; height: 100; editing: true }
    })")
                       .arg(web)
                       .toUtf8()));
  QQuickItem* editorBackground = findIn(find("editor"), "gridBackground");
  // Nothing listens at this address, so the picture never arrives; the background counts as shown
  // because of the editing flag and the setting, not because of a finished load.
  EXPECT_TRUE(shown(editorBackground));
  EXPECT_DOUBLE_EQ(editorBackground->opacity(), 0.2);
  EXPECT_EQ(findIn(find("editor"), "gridBorder")->property("border").value<QObject*>()->property("width").toInt(), 5);
  EXPECT_FALSE(shown(findIn(find("view"), "gridBackground")));
  // Without a setting the background stays hidden even in the editor, yet the paper itself is
  // still drawn.
  EXPECT_FALSE(shown(findIn(find("noRow"), "gridBackground")));
  EXPECT_TRUE(shown(findIn(find("noRow"), "gridPaper")));
  // Placed items may reach past the canvas.
  EXPECT_FALSE(findIn(find("editor"), "gridItems")->clip());
}

// The drawing is 10 by 10 and red, so a size of 20 must come from the component, and blue can only
// come from the tint.
TEST_F(KitImages, SvgIconIsTwentySquareUnlessSizedAndTakesItsTint) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bell.svg"));
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="red"/></svg>)");
  out.close();
  ASSERT_TRUE(load(QStringLiteral(R"(
    Row {
      CustomSvgIcon { objectName: "plain"; asset: "%1" }
      CustomSvgIcon { objectName: "tinted"; asset: "%1"; iconWidth: 40; iconHeight: 30; color: "#0000FF" }
    })")
                       .arg(file)
                       .toUtf8()));
  QQuickItem* plain = find("plain");
  QQuickItem* tinted = find("tinted");
  EXPECT_EQ(plain->width(), 20);
  EXPECT_EQ(plain->height(), 20);
  EXPECT_EQ(tinted->width(), 40);
  EXPECT_EQ(tinted->height(), 30);
  // Grabbing renders a frame, so the pixels read below are what was really drawn.
  const QImage frame = window->grabWindow();
  EXPECT_TRUE(plain->property("loaded").toBool());
  // (20, 15) is the middle of the 40 by 30 icon. Scene points index the grabbed image directly,
  // which fits a device pixel ratio of 1.
  const QPointF centre = tinted->mapToScene(QPointF(20, 15));
  EXPECT_EQ(frame.pixelColor(centre.toPoint()), QColor(Qt::blue));
  EXPECT_EQ(frame.pixelColor(plain->mapToScene(QPointF(10, 10)).toPoint()), QColor(Qt::red));
}

TEST_F(KitImages, BarIndicatorRunsItsActionOnATapAnywhere) {
  ASSERT_TRUE(load(R"(
    Item {
      width: 400; height: 40
      property int taps: 0
      CustomBarIndicator { objectName: "bar"; width: 400; tapAction: () => parent.taps++ }
    })"));
  QQuickItem* bar = find("bar");
  EXPECT_EQ(bar->height(), 20);
  EXPECT_EQ(find("barHandle")->width(), 50);
  // The taps are 385 apart and the handle is 50 wide, so they can't both hit it; the whole bar has
  // to react.
  tap(bar, QPointF(5, 5));
  tap(bar, QPointF(390, 15));
  EXPECT_EQ(root->property("taps").toInt(), 2);
}
