#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "display/partner_portal/partner_portal_hosting.h"

// The partner portal's root page ("/partner-portal"): the drawer, and the
// section and page of the routes open below it, each with the controller
// its row makes (see partner_portal_hosting.h). Made by the route table when
// the portal opens, owned by its page.
class PartnerPortalController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell for the partner portal")
  Q_PROPERTY(Section section READ section NOTIFY sectionChanged)
  Q_PROPERTY(QObject* sectionController READ sectionController NOTIFY sectionChanged)
  Q_PROPERTY(QString panelScreen READ panelScreen NOTIFY sectionChanged)
  Q_PROPERTY(QString pageRoute READ pageRoute NOTIFY pageChanged)
  Q_PROPERTY(QString pageScreen READ pageScreen NOTIFY pageChanged)
  Q_PROPERTY(QObject* pageController READ pageController NOTIFY pageChanged)
  Q_PROPERTY(bool knowledgeOpen READ knowledgeOpen NOTIFY sectionChanged)
  // The knowledge base's address; empty while the setting is not made.
  Q_PROPERTY(QString knowledgeAddress READ knowledgeAddress CONSTANT)
  Q_PROPERTY(bool drawerOpen READ drawerOpen NOTIFY drawerOpenChanged)
  // Whether the root's window is wide; the root page sets it for its pages.
  Q_PROPERTY(bool wide READ wide WRITE setWide NOTIFY wideChanged)
  Q_PROPERTY(QString versionText READ versionText CONSTANT)
  Q_PROPERTY(bool signingOut READ signingOut NOTIFY signingOutChanged)

 public:
  enum class Section { None, Partners, Profile, AccessTypes, Employees, Knowledge };
  Q_ENUM(Section)

  // The side panel beside a section's pages on wide windows.
  static constexpr int kSidePanelWidth = 321;

  struct Services {
    PartnerPortalRouting routing;
    std::vector<PartnerPortalSection> sections;
    std::vector<PartnerPortalPageRow> pages;
    // The account's sign-out; after a partner sign-in it leaves no partner token.
    std::function<QCoro::Task<>()> signOut;
    std::function<void(QString)> setLanguage;
    QString versionText;
    QString knowledgeAddress;
  };

  explicit PartnerPortalController(Services services, QObject* parent = nullptr);
  ~PartnerPortalController() override;

  // The route class a drawer entry opens (empty for "Knowledge", which opens
  // over the page without a route).
  static QString routeOf(Section section);

  Section section() const;
  QObject* sectionController() const { return sectionController_.get(); }
  QString panelScreen() const;
  QString pageRoute() const { return page_ ? page_->route : QString(); }
  QString pageScreen() const { return page_ ? page_->screen : QString(); }
  QObject* pageController() const { return pageController_.get(); }
  bool knowledgeOpen() const { return knowledgeOpen_; }
  QString knowledgeAddress() const { return services_.knowledgeAddress; }
  // The knowledge page follows only addresses on its own site's origin.
  Q_INVOKABLE bool knowledgeNavigable(const QUrl& url) const;
  QString versionText() const { return services_.versionText; }
  bool signingOut() const { return signingOut_; }
  bool drawerOpen() const { return drawerOpen_; }
  bool wide() const { return wide_; }
  void setWide(bool wide);

  // The pages' menu buttons open the drawer; its entries close it.
  Q_INVOKABLE void openDrawer();
  Q_INVOKABLE void closeDrawer();
  // Whether a page is shown for `route`: the ways to a page that has none
  // yet stay hidden.
  Q_INVOKABLE bool hostsPage(const QString& route) const;
  // A drawer entry: the section's route replaces the open one.
  Q_INVOKABLE void show(Section section);
  // A page's back button: the page below it in its section shows again.
  Q_INVOKABLE void back();
  Q_INVOKABLE void closeKnowledge();
  Q_INVOKABLE void logOut();
  Q_INVOKABLE void changeLanguage(const QString& code);

 Q_SIGNALS:
  void sectionChanged();
  void pageChanged();
  void signingOutChanged();
  void drawerOpenChanged();
  void wideChanged();

 private:
  void followRouter();
  void setSection(const PartnerPortalSection* section, const PathParams& params);
  void setPage(const PartnerPortalPageRow* page, const PathParams& params);

  Services services_;
  const PartnerPortalSection* section_ = nullptr;
  std::unique_ptr<QObject> sectionController_;
  const PartnerPortalPageRow* page_ = nullptr;
  PathParams pageParams_;
  std::unique_ptr<QObject> pageController_;
  bool knowledgeOpen_ = false;
  bool signingOut_ = false;
  bool drawerOpen_ = false;
  bool wide_ = false;
};
