#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "data/repositories/partner_repository.h"
#include "display/partner_portal/partners/partner_form.h"

class LocationRepository;
class LocationScope;

// The page that registers a new partner under the partner of the route (the
// signed-in partner for "me"). Its address starts in the United States.
// One registration runs at a time: a Save while one runs is dropped. A
// failure stays on the page with everything typed and is shown in a snack
// bar; success leaves the page.
class CreatePartnerController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the partner portal's page")
  Q_PROPERTY(PartnerForm* form READ form CONSTANT)
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

 public:
  struct Services {
    std::shared_ptr<PartnerRepository> partners;
    std::shared_ptr<LocationRepository> locations;
    // The failure's text in the root view's snack bar.
    std::function<void(const QString&)> snack;
    // Leaves the page (after success, or the close button).
    std::function<void()> close;
  };

  CreatePartnerController(Services services, std::optional<PartnerId> parentId, QObject* parent = nullptr);
  ~CreatePartnerController() override;

  PartnerForm* form() { return form_.get(); }
  bool loading() const { return loading_; }
  // The form data as Save sends it.
  CreatePartnerInfoFormData formData() const;

  Q_INVOKABLE void save();
  Q_INVOKABLE void close();
  // The same Save, for whoever waits for its end (tests): true when sent.
  QCoro::Task<bool> saveNow();

 signals:
  void loadingChanged();

 private:
  Services services_;
  std::optional<PartnerId> parentId_;
  std::unique_ptr<LocationScope> location_;
  std::unique_ptr<PartnerForm> form_;
  bool loading_ = false;
};
