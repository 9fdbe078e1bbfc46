import QtQuick
import Velmar.Display.Venue

// The deleted employees ("/employee-restore"): the employees list's page in
// its ticking form. A file of its own, so that the shell shows it as a page
// of its own over the list.
EmployeesDashboardScreen {
}
