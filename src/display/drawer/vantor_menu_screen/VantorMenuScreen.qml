pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Drawer

// The Vantor menu: "Switch user" at the top, then the header the caller gave
// (the employee or the workplace, the account and the workplace), the
// "KIOSK" button of the work-mode part unless it came in its signed-in form,
// the "Mode" tiles and the "Setup" tiles, on black. A mode tile shows its
// icon in blue above its title.
Rectangle {
    id: screen

    required property VantorMenuController controller

    color: KitTheme.screenColors.darkGround

    // The controller goes before the page does: a last size change finds none.
    function fitWindow() {
        if (screen.controller)
            screen.controller.setWindow(screen.width, screen.height)
    }
    onWidthChanged: screen.fitWindow()
    onHeightChanged: screen.fitWindow()
    Component.onCompleted: screen.fitWindow()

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
            KitIcon {
                objectName: "vantorMenuTileIcon"
                visible: tile.icon !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                size: screen.controller.compact ? 28 : 36
                asset: tile.icon
                color: KitTheme.screenColors.primary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: tile.width - 16
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: tile.title
                font.pixelSize: screen.controller.compact ? 13 : 16
                color: KitTheme.screenColors.onDarkGround
            }
        }
        TapHandler { onTapped: tile.tapped() }
    }

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        Row {
            objectName: "vantorMenuSwitchUser"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 6
            KitIcon { anchors.verticalCenter: parent.verticalCenter; size: 22; name: "swap_horiz"; color: KitTheme.screenColors.onDarkGround }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("vantorMenuSwitchUser")
                font.pixelSize: 15
                color: KitTheme.screenColors.onDarkGround
            }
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

            // The header: the application's mark, the second text above the
            // name, then the account and the workplace.
            Row {
                objectName: "vantorMenuHeader"
                spacing: 12
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 48
                    height: 48
                    radius: 24
                    color: KitTheme.screenColors.primary
                }
                Column {
                    spacing: 4
                    Text {
                        objectName: "vantorMenuHeaderSecond"
                        textFormat: Text.PlainText
                        text: screen.controller.headerSecond
                        font.pixelSize: 13
                        color: KitTheme.screenColors.onDarkGround
                    }
                    Text {
                        objectName: "vantorMenuHeaderName"
                        textFormat: Text.PlainText
                        text: screen.controller.headerName
                        font.pixelSize: 18
                        font.bold: true
                        color: KitTheme.screenColors.onDarkGround
                    }
                    Row {
                        spacing: 8
                        KitIcon {
                            objectName: "vantorMenuServerMark"
                            visible: screen.controller.isServer
                            size: 18
                            name: "cast_connected"
                            color: KitTheme.colors.success
                        }
                        KitIcon {
                            objectName: "vantorMenuClientMark"
                            visible: screen.controller.isClient
                            size: 18
                            name: "connect_without_contact"
                            color: KitTheme.colors.success
                        }
                        Text {
                            textFormat: Text.PlainText
                            text: L10n.tr.format("drawerAccount")
                            font.pixelSize: 13
                            color: KitTheme.screenColors.onDarkGround
                        }
                        Text {
                            objectName: "vantorMenuAccount"
                            textFormat: Text.PlainText
                            text: screen.controller.accountText
                            font.pixelSize: 13
                            color: KitTheme.screenColors.onDarkGround
                            opacity: 0.7
                        }
                    }
                    Row {
                        spacing: 8
                        Text {
                            textFormat: Text.PlainText
                            text: L10n.tr.format("drawerHeaderWorkplace")
                            font.pixelSize: 13
                            color: KitTheme.screenColors.onDarkGround
                        }
                        Text {
                            objectName: "vantorMenuWorkplace"
                            textFormat: Text.PlainText
                            text: screen.controller.workplaceText
                            font.pixelSize: 13
                            color: KitTheme.screenColors.onDarkGround
                            opacity: 0.7
                        }
                    }
                }
            }
            CustomButton {
                objectName: "kiosk_button"
                visible: screen.controller.showKiosk
                width: parent.width
                text: L10n.tr.format("drawerFooterKiosk")
                tapAction: () => screen.controller.startKiosk()
            }

            Text {
                textFormat: Text.PlainText
                text: L10n.tr.format("vantorMenuMode")
                font.pixelSize: 20
                font.bold: true
                color: KitTheme.screenColors.onDarkGround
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
                color: KitTheme.screenColors.onDarkGround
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
