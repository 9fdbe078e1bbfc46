pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// The Vantor tables page's bars, on black: the app bar (the menu button, the
// "Table Service" title, and on a small screen the panel toggle and the
// options menu), then the rooms as chips on a dark rounded strip, the shown
// one filled light blue; on a large screen the toggle ends the strip.
Column {
    id: bars

    required property TablesScreenController controller
    // The page's order panel is open.
    property bool panelOpen: false
    property bool small: false

    signal togglePanel()
    signal openOptions()

    spacing: 8

    // Shown in the app bar on a small screen and at the strip's end otherwise.
    component PanelToggle: Rectangle {
        width: 48
        height: 40
        radius: 8
        color: bars.panelOpen ? KitTheme.screenColors.switchActive : KitTheme.screenColors.darkPanel
        KitIcon {
            anchors.centerIn: parent
            size: 24
            name: "menu"
            color: KitTheme.screenColors.onDarkGround
        }
        TapHandler { onTapped: bars.togglePanel() }
    }

    Item {
        id: appBar
        objectName: "vantorAppBar"
        width: bars.width
        height: 56

        Item {
            id: menuButton
            objectName: "vantorMenuButton"
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
            width: 48
            height: 48
            KitIcon {
                anchors.centerIn: parent
                size: 28
                name: "menu"
                color: KitTheme.screenColors.onDarkGround
            }
            TapHandler { onTapped: bars.controller.openMenu() }
        }
        Text {
            objectName: "vantorTitle"
            anchors.verticalCenter: parent.verticalCenter
            x: bars.small ? menuButton.x + menuButton.width + 8 : (parent.width - width) / 2
            textFormat: Text.PlainText
            text: L10n.tr.format("tableServiceTitle")
            font.pixelSize: 16
            color: KitTheme.screenColors.onDarkGround
        }
        Row {
            visible: bars.small
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 8
            PanelToggle {
                objectName: bars.small ? "vantorPanelToggle" : ""
            }
            Item {
                objectName: "vantorOptionsButton"
                width: 40
                height: 40
                KitIcon {
                    anchors.centerIn: parent
                    size: 26
                    name: "more_vert"
                    color: KitTheme.screenColors.onDarkGround
                }
                TapHandler { onTapped: bars.openOptions() }
            }
        }
    }

    Rectangle {
        objectName: "vantorRoomStrip"
        x: 8
        width: bars.width - 16
        height: 56
        radius: 12
        color: KitTheme.screenColors.darkPanel

        ListView {
            id: chips
            anchors { left: parent.left; right: stripEnd.left; top: parent.top; bottom: parent.bottom; margins: 8 }
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            model: bars.controller.rooms
            delegate: Rectangle {
                id: chip

                required property int index
                required property string modelData
                readonly property bool selected: chip.index === bars.controller.tabIndex

                objectName: "vantorRoomChip" + chip.index
                width: Math.max(80, chipLabel.implicitWidth + 32)
                height: chips.height
                radius: height / 2
                color: chip.selected ? KitTheme.screenColors.switchActive : "transparent"
                border.width: chip.selected ? 1 : 0
                border.color: KitTheme.screenColors.onDarkGround

                Text {
                    id: chipLabel
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: chip.modelData
                    font.pixelSize: 15
                    color: KitTheme.screenColors.onDarkGround
                }
                TapHandler { onTapped: bars.controller.chooseRoom(chip.index) }
            }
        }
        Item {
            id: stripEnd
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            width: bars.small ? 0 : 48
            height: 40
            PanelToggle {
                objectName: bars.small ? "" : "vantorPanelToggle"
                visible: !bars.small
            }
        }
    }
}
