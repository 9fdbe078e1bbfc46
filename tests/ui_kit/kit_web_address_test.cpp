#include <QUrl>

#include <gtest/gtest.h>

#include "ui_kit/web/kit_web_address.h"

namespace {

// A view kept to one site follows only that site's scheme, host and port;
// anything that is not a web address is refused whatever the site.
TEST(KitWebAddress, AViewKeptToASiteFollowsOnlyItsOrigin) {
  const QUrl site(QStringLiteral("https://help.example.test/tutorials"));
  struct Case {
    const char* url;
    bool follows;
  };
  const Case cases[] = {
      {"https://help.example.test/tutorials", true},
      {"https://help.example.test/other/page?x=1#top", true},
      {"https://HELP.example.test/", true},
      {"https://help.example.test:443/", true},
      {"http://help.example.test/tutorials", false},
      {"https://help.example.test:8443/", false},
      {"https://evil.example.test/tutorials", false},
      {"https://help.example.test.evil.test/", false},
      {"https://user@evil.test/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"data:text/html,x", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KitWebAddress::onOrigin(QUrl(QString::fromLatin1(c.url)), site), c.follows) << c.url;
  }
  // No site, or a site that is no web address, allows nothing.
  for (const char* badSite : {"", "file:///srv/help", "help.example.test", "javascript:alert(1)"}) {
    EXPECT_FALSE(KitWebAddress::onOrigin(site, QUrl(QString::fromLatin1(badSite)))) << badSite;
  }
}

}  // namespace
