import QtQuick
import Velmar.UiKit

// Where the signed-in employee's side drawer goes; the sign-in screens
// provide the real one through CustomScaffold.employeeDrawer.
Rectangle {
    color: KitTheme.appTheme.colorScheme.surface
}
