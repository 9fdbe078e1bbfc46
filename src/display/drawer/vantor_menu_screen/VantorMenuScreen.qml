pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Drawer

// The Vantor menu: "Switch user" at the top, then the "Mode" tiles and the
// "Setup" tiles, on black. The tiles carry their icon's asset path; the
// terminal ships no icon assets yet, so a tile shows its title.
Rectangle {
    id: screen

    required property VantorMenuController controller

    color: KitTheme.screenColors.darkGround

    onWidthChanged: screen.controller.setWindow(screen.width, screen.height)
    onHeightChanged: screen.controller.setWindow(screen.width, screen.height)
    Component.onCompleted: screen.controller.setWindow(screen.width, screen.height)

    component Tile: Rectangle {
        id: tile
        required property int index
        required property string title
        required property string icon
        signal tapped()
        radius: 12
        color: KitTheme.screenColors.darkPanelOpen
        Column {
            anchors.centerIn: parent
            spacing: 8
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: tile.width - 16
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: tile.title
                font.pixelSize: screen.controller.compact ? 13 : 16
                color: "white"
            }
        }
        TapHandler { onTapped: tile.tapped() }
    }

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        Row {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 12
            Text {
                objectName: "vantorMenuHeaderName"
                textFormat: Text.PlainText
                text: screen.controller.headerName
                font.pixelSize: 16
                color: "white"
            }
            Text {
                objectName: "vantorMenuHeaderSecond"
                textFormat: Text.PlainText
                text: screen.controller.headerSecond
                font.pixelSize: 13
                color: "white"
                opacity: 0.7
            }
        }
        Row {
            objectName: "vantorMenuSwitchUser"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 6
            Text { textFormat: Text.PlainText; text: "\u21C4"; font.pixelSize: 18; color: "white" }
            Text { textFormat: Text.PlainText; text: L10n.tr.format("vantorMenuSwitchUser"); font.pixelSize: 15; color: "white" }
            TapHandler { onTapped: screen.controller.switchUser() }
        }
    }

    Flickable {
        objectName: "drawer_scroll"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom; margins: 16 }
        contentHeight: sections.implicitHeight
        clip: true

        Column {
            id: sections
            width: parent.width
            spacing: 16

            Text {
                textFormat: Text.PlainText
                text: L10n.tr.format("vantorMenuMode")
                font.pixelSize: 20
                font.bold: true
                color: "white"
            }
            Grid {
                id: modeGrid
                objectName: "vantorMenuModeGrid"
                width: parent.width
                columns: screen.controller.modeColumns
                spacing: 12
                Repeater {
                    model: screen.controller.modeTiles
                    delegate: Tile {
                        id: mode
                        objectName: "vantorMenuTile" + mode.index
                        width: (modeGrid.width - (modeGrid.columns - 1) * modeGrid.spacing) / modeGrid.columns
                        height: 110
                        onTapped: screen.controller.activate(mode.index)
                    }
                }
            }
            Text {
                objectName: "vantorMenuSetupTitle"
                // No heading over a section without tiles.
                visible: setupRepeater.count > 0
                textFormat: Text.PlainText
                text: L10n.tr.format("vantorMenuSetup")
                font.pixelSize: 20
                font.bold: true
                color: "white"
            }
            Grid {
                id: setupGrid
                objectName: "vantorMenuSetupGrid"
                width: parent.width
                columns: screen.controller.setupColumns
                spacing: 12
                Repeater {
                    id: setupRepeater
                    model: screen.controller.setupTiles
                    delegate: Tile {
                        id: setup
                        objectName: "vantorMenuSetupTile" + setup.index
                        width: (setupGrid.width - (setupGrid.columns - 1) * setupGrid.spacing) / setupGrid.columns
                        height: 80
                        onTapped: screen.controller.openSetup(setup.index)
                    }
                }
            }
        }
    }
}
