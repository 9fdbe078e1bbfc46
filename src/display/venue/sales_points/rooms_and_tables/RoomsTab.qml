pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The "Rooms and tables" tab of the sales point editor: a name search,
// "Add Room +" and the sales point's rooms, each its name over its table
// count; a tap opens the room's page. Without a controller (a page made
// without the tab) it shows nothing.
Item {
    id: tab

    required property RoomsTabController controller
    readonly property bool live: tab.controller !== null

    Flickable {
        id: scroller
        objectName: "roomsTabScroll"
        anchors { fill: parent; margins: 14 }
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: scroller.width
            spacing: 0

            VelmarSearchField {
                objectName: "roomsSearch"
                width: column.width
                leftPadding: 0
                rightPadding: 0
                changeAction: text => { if (tab.live) tab.controller.search(text); }
                closeAction: () => { if (tab.live) tab.controller.search(""); }
            }
            Item { width: 1; height: 10 }
            Rectangle {
                objectName: "roomsAdd"
                width: column.width
                height: 56
                radius: 8
                color: KitTheme.colors.surfaceContainer
                border.color: KitTheme.colors.outlineVariant
                VelmarText {
                    anchors.centerIn: parent
                    text: L10n.tr.format("venueAddRoomPlus")
                    textStyle: KitTheme.text.titleMedium
                    color: KitTheme.colors.primary
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (tab.live) tab.controller.add()
                }
            }
            Item { width: 1; height: 20 }
            Repeater {
                model: tab.live ? tab.controller.rows : null
                delegate: Item {
                    id: row
                    required property int index
                    required property string roomId
                    required property string name
                    required property string count
                    objectName: "roomRow" + row.index
                    width: column.width
                    height: 68
                    Column {
                        anchors { left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16
                                  verticalCenter: parent.verticalCenter }
                        spacing: 2
                        VelmarText {
                            width: parent.width
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: row.name
                            textStyle: KitTheme.text.titleLarge
                            color: KitTheme.colors.onSurface
                        }
                        VelmarText {
                            width: parent.width
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            // The label is the system's, the count is data.
                            text: L10n.tr.format("venueTablesCount") + row.count
                            textStyle: KitTheme.text.bodyMedium
                            color: KitTheme.colors.onSurfaceVariant
                        }
                    }
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: 1
                        color: KitTheme.colors.outlineVariant
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: if (tab.live) tab.controller.open(row.roomId)
                    }
                }
            }
        }
    }
}
