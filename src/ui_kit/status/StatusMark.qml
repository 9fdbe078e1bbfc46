import QtQuick
import Velmar.UiKit

// A small round mark: green when on, red when off.
Rectangle {
    property bool on

    implicitWidth: 12
    implicitHeight: 12
    radius: width / 2
    color: on ? KitTheme.screenColors.statusOn : KitTheme.screenColors.statusOff
}
