import QtQuick
import Velmar.UiKit

// The grab strip at the top of a sheet; a tap anywhere on it runs the action.
Rectangle {
    id: strip

    property var tapAction: null
    property color backgroundColor: "transparent"

    implicitWidth: parent ? parent.width : 450
    implicitHeight: 20
    color: backgroundColor

    Rectangle {
        objectName: "barHandle"
        anchors.centerIn: parent
        width: 50
        height: 8
        radius: 8
        color: KitTheme.screenColors.grabHandle
    }
    MouseArea {
        anchors.fill: parent
        onClicked: KitFields.call(strip.tapAction)
    }
}
