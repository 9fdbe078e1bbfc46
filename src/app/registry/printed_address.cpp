#include "app/registry/printed_address.h"

#include "domain/settings/address_utils.h"

QString printedVenueAddress() { return AddressUtils::instance().formattedAddress(); }
