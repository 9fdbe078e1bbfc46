/*
 * Drives the support dialog, its QR and call-request dialogs and the help screen through real
 * controllers, with the repository reading the back-office fixture's account. services() builds
 * the set of callbacks that a controller or dialog receives; they read from and write to the
 * fixture, so a test sets accountInfo first and inspects opened links and drawer openings
 * afterwards. Page supplies a help screen with its own window and dialog host, and lastRaised()
 * fetches the dialog that a controller call has just raised. Contacts arrive asynchronously, so
 * these tests wait for Loaded before they act. The icon test stands apart and needs no fixture.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QSet>
#include <QTest>

#include "core/l10n/app_localizations.h"
#include "data/sources/remote/remote_db.h"

#include "display/screen_window.h"
#include "display/support_screen/support_contacts_controller.h"
#include "display/window_dialog_host.h"
#include "ui_kit/theme/velmar_font_loader.h"
#include "domain/navigation/side_drawer.h"
#include "support/back_office_fixture.h"

namespace {

using ContactsStatus = SupportContactsController::Status;

// Counts openings for the menu button test. Since close() does nothing, isOpen() stays true from
// the first open() on.
class CountingDrawer : public SideDrawer {
 public:
  void open() override { ++opens; }
  void close() override {}
  bool isOpen() const override { return opens > 0; }
  int opens = 0;
};

class SupportScreensTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    // Labels and errors are compared with literal English text, so the language has to be fixed
    // before a dialog or screen is built.
    AppLocalizations::instance().load(QStringLiteral("en"));
    signInDirectly();
    setPref(QStringLiteral("country"), QStringLiteral("us"));
  }
  // The callbacks hold the fixture by pointer, so whatever receives them must be gone before the
  // fixture is. The host comes as a lookup and not as a pointer, which lets Page build its
  // controller before its dialog host exists.
  SupportScreenServices services(KitDialogHostLookup host) {
    SupportScreenServices s;
    s.repository = [] {
      return std::make_shared<SupportChannelRepositoryImpl>(SupportChannelRepositoryImpl::Services{
          [] {
            return SupportAccount{QStringLiteral("demo.bistro"), QStringLiteral("Register 1"), {}};
          },
          [] { return QStringLiteral("+1 ### ### ####"); }, &RemoteDB::shared});
    };
    // Records the link and reports success, so no browser or phone app is started by a test.
    s.opener = std::make_shared<LinkOpener>([this](const QUrl& link) {
      opened.push_back(link);
      return true;
    });
    s.dialogHost = std::move(host);
    s.phoneMask = [] { return QStringLiteral("+1 ### ### ####"); };
    s.login = [] { return QStringLiteral("demo.bistro"); };
    // Left empty on purpose: the dialog test expects the name "Workplace" in its place.
    s.workplace = [] { return QString(); };
    s.accountInfo = [this] { return accountInfo; };
    s.drawer = [this]() -> SideDrawer* { return &drawer; };
    return s;
  }
  // Runs the event loop while it waits, which is what lets server replies arrive. Gives false
  // after ten seconds, so a stalled load fails the calling assertion instead of hanging.
  static bool reaches(const SupportContactsController& contacts, ContactsStatus status) {
    return QTest::qWaitFor([&] { return contacts.status() == status; }, 10'000);
  }
  // Null means either that nothing was raised or that the newest dialog is of another type, so a
  // non-null result also proves which dialog came last. The pointer does not keep the dialog
  // alive.
  template <typename Dialog>
  static Dialog* lastRaised(WindowDialogHost& host) {
    return host.raised.empty() ? nullptr : qobject_cast<Dialog*>(host.raised.back().get());
  }
  // Counts the contact requests made so far; a test compares two readings to see whether a reload
  // took place.
  int contactLoads() const { return server.requestsTo(QStringLiteral("/api/v1.9/supportContact")).size(); }

  // The help screen as the page under the dialogs, its dialogs raised over
  // its own window.
  struct Page {
    explicit Page(SupportScreensTest& test)
        : contacts(test.services([this]() -> KitDialogHost* { return host.get(); })),
          window("qrc:/qt/qml/Velmar/Display/SupportScreen/YorvHelpScreen.qml", &contacts),
          host(std::make_unique<WindowDialogHost>(window)) {}
    // The order of these three members matters: the window is given the controller and the host is
    // given the window, so each must be built after, and destroyed before, the one it uses. The
    // lookup passed to the controller captures this, so a Page must stay where it was built.
    SupportContactsController contacts;
    ScreenWindow window;
    std::unique_ptr<WindowDialogHost> host;
  };

  QString accountInfo;
  std::vector<QUrl> opened;
  CountingDrawer drawer;
};

TEST_F(SupportScreensTest, TheSupportDialogListsTheChannelsWithTheMidAndAChannelWithoutQrShowsOnlyItsAction) {
  accountInfo = QStringLiteral("M-1001");
  // The phone number has 12 characters and is expected to get a QR picture. The 400 filler letters
  // make the chat link far longer, and that channel is the one expected to come without a code.
  account->setSupportContacts(Json::parse(R"({"phone": {"all": "+15550100200"},
      "chat": {"all": "https://chat.example.test/)" + std::string(400, 'a') + R"("}})"));
  Page page(*this);
  ScreenWindow& window = page.window;
  WindowDialogHost& host = *page.host;
  // The dialog gets its own set of services and thus its own controller, separate from the page's.
  // That is why its load is awaited below through dialog->contacts().
  auto dialog = std::make_shared<VelmarSupportDialog>(services([&host] { return &host; }));
  ASSERT_TRUE(host.raise(dialog));
  SupportContactsController& contacts = *dialog->contacts();
  ASSERT_TRUE(reaches(contacts, ContactsStatus::Loaded));
  EXPECT_EQ(contacts.accountName(), "demo.bistro");
  EXPECT_EQ(contacts.workplaceName(), "Workplace");
  QTest::qWait(0);
  // The dialog's own items, not those of the help screen under it.
  QQuickItem* panel = window.raisedItem(QStringLiteral("supportPanel"));
  ASSERT_NE(panel, nullptr);
  // Searches the visual children depth first and returns the first item of that name, or null. The
  // inner search is a std::function because it has to call itself.
  const auto inPanel = [panel](const char* name) {
    std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* parent) -> QQuickItem* {
      for (QQuickItem* child : parent->childItems()) {
        if (child->objectName() == QLatin1String(name)) return child;
        if (QQuickItem* found = find(child)) return found;
      }
      return nullptr;
    };
    return find(panel);
  };
  ASSERT_NE(inPanel("supportMid"), nullptr);
  EXPECT_TRUE(inPanel("supportMid")->isVisible());
  EXPECT_EQ(inPanel("supportMid")->property("text").toString(), "MID: M-1001");
  ASSERT_NE(inPanel("supportChannel1"), nullptr);

  contacts.openChannel(1);
  auto* qr = lastRaised<SupportQrDialog>(host);
  ASSERT_NE(qr, nullptr);
  EXPECT_FALSE(qr->hasQr());
  EXPECT_EQ(qr->actionKey(), "supportActionOnlineChat");
  // Following the link must not close the dialog: two calls record two links and leave it open.
  qr->openLink();
  qr->openLink();
  EXPECT_TRUE(qr->isOpen());
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].host(), "chat.example.test");
  qr->close();

  contacts.openChannel(0);
  qr = lastRaised<SupportQrDialog>(host);
  ASSERT_NE(qr, nullptr);
  EXPECT_TRUE(qr->hasQr());
  EXPECT_TRUE(qr->qrSource().startsWith("data:image/png;base64,"));
  // The code has a way back, shown under its action: Back closes the code
  // alone and the support dialog stays for another channel.
  QTest::qWait(0);
  QQuickItem* qrPanel = window.raisedItem(QStringLiteral("supportQrPanel"));
  ASSERT_NE(qrPanel, nullptr);
  // Gives the panel's container the size of the view, so that Back is laid out with a real height
  // and position before it is measured and tapped.
  qrPanel->parentItem()->setSize(QSizeF(window.view().size()));
  QTest::qWait(0);
  QQuickItem* back = window.raisedItem(QStringLiteral("supportQrBack"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->property("text").toString(), "Back");
  EXPECT_GT(back->height(), 0);
  window.tapItem(back);
  EXPECT_FALSE(qr->isOpen());
  EXPECT_TRUE(dialog->isOpen());
}

TEST_F(SupportScreensTest, TheRequestDialogWantsElevenDigitsAndTheConfirmationsClosingReloads) {
  Page page(*this);
  WindowDialogHost& host = *page.host;
  SupportContactsController& contacts = page.contacts;
  ASSERT_TRUE(reaches(contacts, ContactsStatus::Loaded));
  EXPECT_TRUE(contacts.accountInfo().isEmpty());

  contacts.requestCall();
  auto* asked = lastRaised<RequestCallDialog>(host);
  ASSERT_NE(asked, nullptr);
  asked->skip();
  EXPECT_TRUE(account->supportMessages().empty());

  contacts.requestCall();
  asked = lastRaised<RequestCallDialog>(host);
  ASSERT_NE(asked, nullptr);
  // Only digits count: this text is 14 characters long but holds 10 digits (1 + 3 + 3 + 3), one
  // short of the minimum.
  asked->submit(QStringLiteral("+1 555 123 456"));
  EXPECT_EQ(asked->phoneError(), "Phone number must be at least 11 digits long");
  EXPECT_TRUE(asked->isOpen());
  asked->submit(QString());
  EXPECT_EQ(asked->phoneError(), "Phone number is required");
  // Eleven digits (1 + 3 + 3 + 2 + 2) pass. The message checked below carries the number without
  // the outer blanks but with its dashes.
  asked->submit(QStringLiteral(" 8-555-123-45-67 "));
  EXPECT_FALSE(asked->isOpen());
  ASSERT_TRUE(QTest::qWaitFor([&] { return lastRaised<RequestCallSuccessDialog>(host) != nullptr; }, 10'000));
  ASSERT_EQ(account->supportMessages().size(), 1u);
  EXPECT_TRUE(QString::fromStdString(account->supportMessages()[0]["message"].get<std::string>())
                  .contains("phone (8-555-123-45-67)"));
  // Read before close(), because closing the confirmation is what starts the reload; exactly one
  // more request is expected.
  const int loads = contactLoads();
  lastRaised<RequestCallSuccessDialog>(host)->close();
  ASSERT_TRUE(reaches(contacts, ContactsStatus::Loaded));
  EXPECT_EQ(contactLoads(), loads + 1);
}

TEST_F(SupportScreensTest, TheHelpScreensRowsAreInertAndItShowsTheAccountInfo) {
  accountInfo = QStringLiteral("M-1001");
  Page page(*this);
  ScreenWindow& window = page.window;
  WindowDialogHost* host = page.host.get();
  SupportContactsController* contacts = &page.contacts;
  ASSERT_TRUE(window.loaded());
  ASSERT_TRUE(reaches(*contacts, ContactsStatus::Loaded));
  QTest::qWait(0);
  // The Dravon detail bar of its own: the drawer's menu button, "Help", the badge.
  EXPECT_EQ(window.item(QStringLiteral("appBarTitle")), nullptr);
  EXPECT_EQ(window.text(QStringLiteral("yorvHelpTitle")), "Help");
  EXPECT_TRUE(window.shows(QStringLiteral("yorvHelpBadge")));
  ASSERT_TRUE(window.tap(QStringLiteral("yorvHelpMenu")));
  EXPECT_EQ(drawer.opens, 1);
  EXPECT_TRUE(window.shows(QStringLiteral("supportAccountInfoRow")));
  EXPECT_FALSE(window.shows(QStringLiteral("supportMid")));
  // A tap on a channel raises no dialog here, unlike openChannel() in the dialog test, while the
  // call-request row below still raises its dialog.
  ASSERT_TRUE(window.tap(QStringLiteral("supportChannel0")));
  EXPECT_TRUE(host->raised.empty());
  ASSERT_TRUE(window.tap(QStringLiteral("supportRequestCallRow")));
  EXPECT_NE(lastRaised<RequestCallDialog>(*host), nullptr);
}

TEST(SupportChannelIcons, EachChannelTypeDrawsAPictureOfItsOwnFromTheKitsIconFont) {
  ASSERT_TRUE(VelmarFontLoader::ensureIconFont());
  // The font must be registered by now: Qt quietly substitutes another family for an unknown one,
  // and the glyph checks would then judge the wrong font.
  const QFontMetrics metrics{QFont(VelmarFontLoader::kIconFamily)};
  QSet<int> seen;
  for (SupportChannelType type : {SupportChannelType::phone, SupportChannelType::telegram, SupportChannelType::whatsapp,
                                  SupportChannelType::chat, SupportChannelType::email}) {
    const int glyph = SupportChannels::iconGlyph(type);
    // inFontUcs4() takes a whole code point, so glyphs above 0xFFFF are checked correctly too. A
    // failure prints the code in hex.
    EXPECT_TRUE(metrics.inFontUcs4(static_cast<uint>(glyph))) << std::hex << glyph;
    EXPECT_FALSE(seen.contains(glyph)) << std::hex << glyph;
    seen.insert(glyph);
  }
}

}  // namespace
