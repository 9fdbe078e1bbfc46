import QtQuick
import Velmar.UiKit

// An iOS-style switch: a pill track and a white knob. A tap asks the owner
// through `toggleAction` with the new value; the owner keeps the value.
Rectangle {
    id: track

    property bool checked: false
    property color activeColor: KitBasics.labelledSwitchTrack()
    property var toggleAction: null

    implicitWidth: 51
    implicitHeight: 31
    radius: height / 2
    color: checked ? activeColor : KitTheme.screenColors.trackOff

    Rectangle {
        objectName: "switchKnob"
        width: track.height - 4
        height: width
        radius: width / 2
        y: 2
        x: track.checked ? track.width - width - 2 : 2
        color: KitTheme.screenColors.paper
        border.width: 1
        border.color: KitTheme.screenColors.thumbEdge
    }
    MouseArea {
        anchors.fill: parent
        onClicked: KitFields.call(track.toggleAction, !track.checked)
    }
}
