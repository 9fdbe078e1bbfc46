#pragma once

// Installs the order-math checker into the application's order-data
// checker, with the decimal digits and the four look-ups it reads.
void installDataCheckers();
