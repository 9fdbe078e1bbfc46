#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <memory>
#include <optional>

#include "data/repositories/partner_repository.h"
#include "domain/navigation/route_params.h"

// A partner's page in the portal: the signed-in partner's own ("me") or a
// chosen one's, by the route's "partnerId". Made by the portal's root page
// while the page is open.
class PartnerPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the partner portal's page")
  Q_PROPERTY(PageStatus status READ status NOTIFY changed)
  Q_PROPERTY(QString name READ name NOTIFY changed)
  Q_PROPERTY(QString username READ username NOTIFY changed)
  Q_PROPERTY(int merchants READ merchants NOTIFY changed)
  Q_PROPERTY(int subPartners READ subPartners NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(bool ownPage READ ownPage CONSTANT)

 public:
  enum class PageStatus { Loading, Idle, Error };
  Q_ENUM(PageStatus)

  PartnerPageController(std::shared_ptr<PartnerRepository> repository, std::optional<PartnerId> partner,
                        QObject* parent = nullptr);

  // The partner of the route's "partnerId": none for "me", for a missing one
  // or for one that is not a number.
  static std::optional<PartnerId> partnerOf(const PathParams& params);

  PageStatus status() const { return status_; }
  QString name() const;
  QString username() const { return info_ ? info_->username : QString(); }
  int merchants() const { return info_ ? info_->merchantsCount : 0; }
  int subPartners() const { return info_ ? info_->subPartnersCount : 0; }
  QString errorText() const { return errorText_; }
  bool ownPage() const { return !partner_; }
  std::optional<PartnerId> partner() const { return partner_; }

  Q_INVOKABLE void reload();

 Q_SIGNALS:
  void changed();

 private:
  std::shared_ptr<PartnerRepository> repository_;
  std::optional<PartnerId> partner_;
  std::optional<PartnerInfo> info_;
  PageStatus status_ = PageStatus::Loading;
  QString errorText_;
  int request_ = 0;
};
