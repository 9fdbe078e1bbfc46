#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/repositories/partner_repository.h"
#include "display/partner_portal/partner_catalog_controller.h"



// The partner portal's root page ("/partner-portal"): the drawer's sections,
// the partners section's catalogue and the page of the open partner (the
// signed-in partner's own when none is chosen). Made by the route table when
// the portal opens, owned by its page.
class PartnerPortalController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell for the partner portal")
  Q_PROPERTY(Section section READ section NOTIFY sectionChanged)
  Q_PROPERTY(PartnerCatalogController* catalogue READ catalogue CONSTANT)
  Q_PROPERTY(PageStatus pageStatus READ pageStatus NOTIFY pageChanged)
  Q_PROPERTY(QString pageName READ pageName NOTIFY pageChanged)
  Q_PROPERTY(QString pageUsername READ pageUsername NOTIFY pageChanged)
  Q_PROPERTY(int pageMerchants READ pageMerchants NOTIFY pageChanged)
  Q_PROPERTY(int pageSubPartners READ pageSubPartners NOTIFY pageChanged)
  Q_PROPERTY(QString pageError READ pageError NOTIFY pageChanged)
  Q_PROPERTY(bool ownPage READ ownPage NOTIFY pageChanged)
  Q_PROPERTY(QString versionText READ versionText CONSTANT)
  Q_PROPERTY(bool signingOut READ signingOut NOTIFY signingOutChanged)

 public:
  enum class Section { Partners, Profile, AccessTypes, Employees, Knowledge };
  Q_ENUM(Section)
  enum class PageStatus { Loading, Idle, Error };
  Q_ENUM(PageStatus)

  // The catalogue panel beside the open partner on wide windows.
  static constexpr int kCataloguePanelWidth = 321;

  struct Services {
    std::shared_ptr<PartnerRepository> repository;
    std::shared_ptr<PartnerCatalogBloc> catalogue;
    std::function<QCoro::Task<std::optional<PartnerId>>(PartnerOwnership)> reassign;
    // The account's sign-out; after a partner sign-in it leaves no partner token.
    std::function<QCoro::Task<>()> signOut;
    std::function<void(QString)> setLanguage;
    QString versionText;
  };

  explicit PartnerPortalController(Services services, QObject* parent = nullptr);

  Section section() const { return section_; }
  PartnerCatalogController* catalogue() { return &catalogue_; }
  PageStatus pageStatus() const { return pageStatus_; }
  QString pageName() const;
  QString pageUsername() const { return page_ ? page_->username : QString(); }
  int pageMerchants() const { return page_ ? page_->merchantsCount : 0; }
  int pageSubPartners() const { return page_ ? page_->subPartnersCount : 0; }
  QString pageError() const { return pageError_; }
  bool ownPage() const { return !pagePartner_; }
  QString versionText() const { return services_.versionText; }
  bool signingOut() const { return signingOut_; }

  // A drawer entry: the drawer closes and the section shows.
  Q_INVOKABLE void show(Section section);
  Q_INVOKABLE void logOut();
  Q_INVOKABLE void changeLanguage(const QString& code);
  Q_INVOKABLE void reloadPage();

 Q_SIGNALS:
  void sectionChanged();
  void pageChanged();
  void signingOutChanged();

 private:
  void openPage(std::optional<PartnerId> partner);

  Services services_;
  PartnerCatalogController catalogue_;
  Section section_ = Section::Partners;
  std::optional<PartnerId> pagePartner_;
  std::optional<PartnerInfo> page_;
  PageStatus pageStatus_ = PageStatus::Loading;
  QString pageError_;
  int pageRequest_ = 0;
  bool signingOut_ = false;
};
