#include "display/partner_portal/partner_portal_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "data/repositories/partner_repository.h"
#include "display/partner_portal/partner_portal_logging.h"

namespace {

PartnerCatalogController::Services catalogueServicesOf(const PartnerPortalController::Services& services,
                                                       std::function<void(std::optional<PartnerId>)> open) {
  PartnerCatalogController::Services catalogue;
  catalogue.bloc = services.catalogue;
  catalogue.reassign = services.reassign;
  catalogue.openPartner = open;
  catalogue.openPartnerEditor = [open](PartnerId id) { open(id); };
  return catalogue;
}

}  // namespace

PartnerPortalController::PartnerPortalController(Services services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      catalogue_(catalogueServicesOf(services_, [this](std::optional<PartnerId> id) { openPage(id); }), this) {
  connect(&catalogue_, &PartnerCatalogController::treeChanged, this, &PartnerPortalController::reloadPage);
  catalogue_.reload();
  openPage(std::nullopt);
}

QString PartnerPortalController::pageName() const {
  if (!page_) return QString();
  return page_->dba.isEmpty() ? page_->username : page_->dba;
}

void PartnerPortalController::show(Section section) {
  if (section == Section::Partners) {
    // "Partners" opens the signed-in partner's own page.
    catalogue_.chooseMe();
  }
  if (section_ == section) return;
  section_ = section;
  Q_EMIT sectionChanged();
}

void PartnerPortalController::openPage(std::optional<PartnerId> partner) {
  pagePartner_ = partner;
  pageStatus_ = PageStatus::Loading;
  pageError_.clear();
  const int request = ++pageRequest_;
  Q_EMIT pageChanged();
  QPointer<PartnerPortalController> self(this);
  std::shared_ptr<PartnerRepository> repository = services_.repository;
  spawnGuarded(
      [self, repository, partner, request]() -> QCoro::Task<> {
        std::optional<PartnerInfo> info;
        QString failure;
        try {
          info = co_await repository->fetchPartnerInfo(partner);
        } catch (...) {
          failure = ExceptionUtils::describe(std::current_exception());
        }
        // Only the page asked last shows.
        if (!self || self->pageRequest_ != request) co_return;
        self->page_ = info;
        self->pageError_ = failure;
        self->pageStatus_ = info ? PageStatus::Idle : PageStatus::Error;
        Q_EMIT self->pageChanged();
      },
      lcDisplayPortal(), QStringLiteral("PartnerPortalController"), QStringLiteral("openPage"));
}

void PartnerPortalController::reloadPage() { openPage(pagePartner_); }

void PartnerPortalController::changeLanguage(const QString& code) {
  if (services_.setLanguage) services_.setLanguage(code);
}

void PartnerPortalController::logOut() {
  if (signingOut_ || !services_.signOut) return;
  signingOut_ = true;
  Q_EMIT signingOutChanged();
  QPointer<PartnerPortalController> self(this);
  auto signOut = services_.signOut;
  spawnGuarded(
      [self, signOut]() -> QCoro::Task<> {
        co_await signOut();
        if (!self) co_return;
        self->signingOut_ = false;
        Q_EMIT self->signingOutChanged();
      },
      lcDisplayPortal(), QStringLiteral("PartnerPortalController"), QStringLiteral("logOut"));
}
