#pragma once

class ScreenMachineMakers;
class ScreenPorts;

// The Dravon register's machines that outlive one opening of it: the view
// state of the employee's session, the quick-order setting, and the
// device's display type.
void offerDravonRegisterMachines(ScreenMachineMakers& makers, ScreenPorts& ports);
