pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.TableService

// The room picker of the merge and transfer bars: the current room's name
// behind the house icon; a tap opens the list of rooms, or closes it.
Item {
    id: roomMenu

    required property TableServiceRoomPicker picker
    required property string emptyText
    // The bars' own text colour and size: dark on the light merge and
    // transfer bars, light on the Quenda top bar.
    property color textColour: KitTheme.colors.onSurface
    // 0: the text's own size.
    property real textSize: 0

    implicitWidth: roomMenu.picker.rooms.length > 0 ? anchorRow.implicitWidth : emptyLabel.implicitWidth
    implicitHeight: 40

    Text {
        id: emptyLabel
        objectName: "roomMenuEmpty"
        anchors.verticalCenter: parent.verticalCenter
        visible: roomMenu.picker.rooms.length === 0
        textFormat: Text.PlainText
        color: roomMenu.textColour
        text: roomMenu.emptyText
    }

    Row {
        id: anchorRow
        objectName: "roomMenuAnchor"
        anchors.verticalCenter: parent.verticalCenter
        visible: roomMenu.picker.rooms.length > 0
        spacing: 6

        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            color: roomMenu.textColour
            font.pixelSize: roomMenu.textSize > 0 ? roomMenu.textSize + 8 : 22
            text: "\u2302"
        }
        Text {
            id: roomName
            objectName: "roomMenuName"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            color: roomMenu.textColour
            text: roomMenu.picker.roomName
        }
    }

    Binding {
        target: roomName
        property: "font.pixelSize"
        value: roomMenu.textSize
        when: roomMenu.textSize > 0
    }
    Binding {
        target: emptyLabel
        property: "font.pixelSize"
        value: roomMenu.textSize
        when: roomMenu.textSize > 0
    }

    MouseArea {
        anchors.fill: anchorRow
        enabled: anchorRow.visible
        onClicked: rooms.visible ? rooms.close() : rooms.open()
    }

    KitMenu {
        id: rooms
        objectName: "roomMenuList"
        y: roomMenu.height

        Repeater {
            model: roomMenu.picker.rooms
            delegate: MenuItem {
                id: roomItem
                required property int index
                required property string modelData
                text: roomItem.modelData
                onTriggered: roomMenu.picker.chooseRoom(roomItem.index)
            }
        }
    }
}
