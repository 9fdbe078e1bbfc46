#include "app/registry/printed_address.h"

#include "app/registry/app_settings.h"
#include "domain/settings/address_utils.h"

QString printedVenueAddress() {
  return AppSettings::address().formattedAddress();
}
