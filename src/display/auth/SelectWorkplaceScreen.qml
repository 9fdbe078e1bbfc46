pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Auth

// The workplace choice "/select-workplace": a tile per workplace, its name
// over its sales point's, and "Log in" once a tile is chosen.
Rectangle {
    id: page

    required property SelectWorkplaceController controller

    color: KitTheme.colors.surface

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        automaticLeading: false
        title: L10n.tr.format("selectWorkplaceTitle")
    }

    VelmarCircularLoadingIndicator {
        objectName: "workplacesLoading"
        anchors.centerIn: parent
        visible: page.controller.status !== SelectWorkplaceController.Completed
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: logIn.top; margins: 16 }
        contentHeight: tiles.height
        clip: true
        visible: page.controller.status === SelectWorkplaceController.Completed

        Flow {
            id: tiles
            width: parent.width
            spacing: 16

            Repeater {
                model: page.controller.tiles
                delegate: Rectangle {
                    id: tile
                    required property string workplace
                    required property string salesPoint
                    required property bool chosen
                    required property int index
                    objectName: "workplaceTile" + index
                    width: 240
                    height: 88
                    radius: 8
                    color: KitTheme.colors.surface
                    border.width: 2
                    border.color: chosen ? KitTheme.screenColors.primary : KitTheme.screenColors.unselected

                    Column {
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
                        spacing: 4
                        Text {
                            objectName: "workplaceTitle" + tile.index
                            width: parent.width
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: tile.workplace
                            font.pixelSize: 18
                            font.bold: true
                            color: KitTheme.colors.onSurface
                        }
                        Text {
                            objectName: "workplaceSubtitle" + tile.index
                            width: parent.width
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: tile.salesPoint
                            font.pixelSize: 14
                            color: KitTheme.colors.onSurfaceVariant
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: page.controller.choose(tile.index)
                    }
                }
            }
        }
    }

    Rectangle {
        id: logIn
        objectName: "select_workplace_button"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: visible ? 64 : 0
        visible: page.controller.status === SelectWorkplaceController.Completed
        color: KitTheme.screenColors.primary
        opacity: page.controller.canLogIn ? 1 : 0.6

        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: L10n.tr.format("selectWorkplaceLogin")
            font.pixelSize: 18
            color: "white"
        }
        MouseArea {
            anchors.fill: parent
            enabled: page.controller.canLogIn
            onClicked: page.controller.logIn()
        }
    }

    SnackBar {
        objectName: "workplaceError"
        // Above the shell's bottom status bar, which shows beside it.
        anchors.bottomMargin: 72
        text: page.controller.error
        z: 1
    }
}
