pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Drawer

// The Yorv home: the launcher grid beside the information column in
// landscape; in portrait two pages, the column first, opening on the grid.
Rectangle {
    id: screen

    required property DravonHomeController controller

    color: KitTheme.screenColors.darkGround

    function fitWindow() {
        if (screen.controller)
            screen.controller.setWindow(screen.width, screen.height)
    }
    onWidthChanged: screen.fitWindow()
    onHeightChanged: screen.fitWindow()
    Component.onCompleted: screen.fitWindow()

    // The copy of a tile under the finger while it is dragged.
    Rectangle {
        id: ghost
        property string tileKey
        property alias label: ghostLabel.text
        property alias icon: ghostIcon.name
        property alias iconColour: ghostIcon.color
        z: 10
        visible: ghost.Drag.active
        opacity: 0.5
        width: 160
        height: 160
        radius: 12
        color: KitTheme.screenColors.darkPanel
        Drag.keys: ["dravonTile"]
        Drag.hotSpot.x: ghost.width / 2
        Drag.hotSpot.y: ghost.height / 2
        Column {
            anchors.centerIn: parent
            KitIcon { id: ghostIcon; anchors.horizontalCenter: parent.horizontalCenter; size: 64 }
            Text {
                id: ghostLabel
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                color: KitTheme.screenColors.onDarkGround
                font.pixelSize: 18
            }
        }
    }

    component TileGrid: Flickable {
        id: flick
        objectName: "dravonHomeGrid"
        clip: true
        contentWidth: flick.width
        contentHeight: Math.max(flick.height, grid.height)
        BusyIndicator {
            objectName: "dravonHomeSpinner"
            anchors.centerIn: parent
            width: 120
            height: 120
            running: !screen.controller.tilesLoaded
            visible: !screen.controller.tilesLoaded
        }
        Grid {
            id: grid
            objectName: "dravonHomeTileGrid"
            readonly property real cell: (flick.width - 16) / grid.columns
            y: Math.max(0, (flick.height - grid.height) / 2)
            x: 8
            columns: screen.controller.columns
            Repeater {
                model: screen.controller.tiles
                delegate: Item {
                    id: cellItem
                    required property int index
                    required property string key
                    required property string label
                    required property string icon
                    required property color iconColour
                    required property bool empty
                    required property bool miniApp
                    required property bool draggable
                    objectName: "dravonHomeTile" + cellItem.index
                    width: grid.cell
                    height: Math.max(grid.cell * 0.8, 140)
                    Rectangle {
                        id: face
                        anchors { fill: parent; margins: 8 }
                        radius: 12
                        visible: !cellItem.empty
                        color: drop.containsDrag ? KitTheme.screenColors.darkPanelOpen : KitTheme.screenColors.darkPanel
                        opacity: drag.active ? 0.5 : 1
                        Column {
                            anchors.centerIn: parent
                            width: parent.width - 16
                            spacing: 8
                            KitIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                size: Math.min(120, face.height * 0.5)
                                name: cellItem.icon
                                color: cellItem.iconColour
                            }
                            Text {
                                objectName: "dravonHomeTileLabel"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                textFormat: Text.PlainText
                                text: cellItem.label
                                color: KitTheme.screenColors.onDarkGround
                                font.pixelSize: Math.min(37, Math.max(16, face.height * 0.12))
                                font.weight: Font.Medium
                            }
                        }
                        TapHandler { onTapped: screen.controller.activate(cellItem.index) }
                        DragHandler {
                            id: drag
                            enabled: cellItem.draggable
                            target: null
                            onActiveChanged: {
                                if (drag.active) {
                                    ghost.tileKey = cellItem.key
                                    ghost.label = cellItem.label
                                    ghost.icon = cellItem.icon
                                    ghost.iconColour = cellItem.iconColour
                                    ghost.Drag.active = true
                                } else {
                                    ghost.Drag.drop()
                                    ghost.Drag.active = false
                                }
                            }
                            onCentroidChanged: {
                                const p = face.mapToItem(screen, drag.centroid.position.x, drag.centroid.position.y)
                                ghost.x = p.x - ghost.width / 2
                                ghost.y = p.y - ghost.height / 2
                            }
                        }
                    }
                    DropArea {
                        id: drop
                        anchors.fill: parent
                        keys: ["dravonTile"]
                        enabled: !cellItem.empty && (cellItem.draggable || cellItem.miniApp)
                        onDropped: screen.controller.drop(cellItem.index, ghost.tileKey)
                    }
                }
            }
        }
    }

    Row {
        objectName: "dravonHomeLandscape"
        anchors.fill: parent
        visible: !screen.controller.portrait
        TileGrid {
            width: parent.width - landscapeColumn.width
            height: parent.height
            interactive: !ghost.Drag.active
        }
        DravonHomeColumn {
            id: landscapeColumn
            width: parent.width * 0.35
            height: parent.height
            controller: screen.controller
        }
    }

    SwipeView {
        id: pages
        objectName: "dravonHomePortrait"
        anchors.fill: parent
        visible: screen.controller.portrait
        interactive: !ghost.Drag.active
        currentIndex: 1
        DravonHomeColumn { controller: screen.controller }
        TileGrid { interactive: !ghost.Drag.active }
    }
}
