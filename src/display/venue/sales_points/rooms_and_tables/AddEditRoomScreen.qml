pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The room page ("/add-edit-room"): the kit's editor page over the room's
// title, titled with the room's name or "Add Room"; once the room is
// stored, a table search, "Add Table +" and its tables, each its name over
// its seats; a tap opens the table's page. The way back asks first when
// something changed.
Rectangle {
    id: screen

    required property RoomEditorController controller

    color: KitTheme.colors.surface

    KitEditorPage {
        id: page
        objectName: "roomEditor"
        anchors.fill: parent
        editor: screen.controller.editor
        title: screen.controller.title

        Column {
            id: tablesBox
            objectName: "roomTables"
            visible: screen.controller.hasRoom
            width: page.sectionWidth
            spacing: 10

            VelmarSearchField {
                objectName: "roomTablesSearch"
                width: tablesBox.width
                leftPadding: 0
                rightPadding: 0
                changeAction: text => screen.controller.searchTables(text)
                closeAction: () => screen.controller.searchTables("")
            }
            Rectangle {
                objectName: "roomTablesAdd"
                width: tablesBox.width
                height: 56
                radius: 8
                color: KitTheme.colors.surfaceContainer
                border.color: KitTheme.colors.outlineVariant
                VelmarText {
                    anchors.centerIn: parent
                    text: L10n.tr.format("venueAddTablePlus")
                    textStyle: KitTheme.text.titleMedium
                    color: KitTheme.colors.primary
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: screen.controller.addTable()
                }
            }
            Item {
                width: tablesBox.width
                height: 48
                visible: screen.controller.tablesLoading
                CustomLoadingIndicator {
                    objectName: "roomTablesLoading"
                    anchors.centerIn: parent
                    color: KitTheme.colors.primary
                }
            }
            Column {
                width: tablesBox.width
                visible: !screen.controller.tablesLoading
                Repeater {
                    model: screen.controller.tables
                    delegate: SalesPointNameRow {
                        id: row
                        required property int index
                        required property string tableId
                        required property string name
                        required property string seats
                        objectName: "roomTableRow" + row.index
                        width: tablesBox.width
                        title: row.name
                        // The label is the system's, the seats are data.
                        subtitle: L10n.tr.format("venueSeatsCount") + row.seats
                        MouseArea {
                            anchors.fill: parent
                            onClicked: screen.controller.openTable(row.tableId)
                        }
                    }
                }
            }
        }
    }
}
