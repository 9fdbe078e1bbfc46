#pragma once

#include <QString>

// The sales point's address as documents print it. Apart from the registry's
// other files because the address holder and the client use cases each
// declare an address-parts record of their own.
QString printedVenueAddress();
