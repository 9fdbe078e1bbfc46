#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("velmar-tests"));
  QCoreApplication::setApplicationName(QStringLiteral("velmar-tests"));
  ::testing::InitGoogleTest(&argc, argv);
  const int failed = RUN_ALL_TESTS();
  // What waits for deletion (the delegates list views keep for reuse) goes
  // while the font database that their text needs still exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return failed;
}
