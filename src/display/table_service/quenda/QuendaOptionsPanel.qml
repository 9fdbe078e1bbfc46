pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// The album's options panel: a white box of columns, each under its capital
// title and apart from the next by a thin line.
Rectangle {
    id: panel

    required property QuendaTablesMenus menus

    objectName: "quendaOptionsPanel"
    color: "white"
    width: columns.implicitWidth + 24
    height: columns.implicitHeight + 24

    // Keeps taps inside the panel from reaching the scrim.
    MouseArea {
        anchors.fill: parent
    }

    Row {
        id: columns
        anchors { left: parent.left; top: parent.top; margins: 12 }

        Repeater {
            model: panel.menus.optionsPanelColumns
            delegate: Row {
                id: panelColumn

                required property int index

                Rectangle {
                    objectName: "quendaPanelDivider" + panelColumn.index
                    visible: panelColumn.index > 0
                    width: 1
                    height: 220
                    color: KitTheme.screenColors.dimPanel
                }
                Column {
                    objectName: "quendaPanelColumn" + panelColumn.index
                    width: 200

                    // Every row of the panel; only this column's are shown.
                    Repeater {
                        model: panel.menus.optionsPanel
                        delegate: Item {
                            id: row

                            required property int index
                            required property string label
                            required property bool entryEnabled
                            required property bool heading
                            required property bool busy
                            required property int column

                            visible: row.column === panelColumn.index
                            objectName: row.column !== panelColumn.index ? "" : row.heading ? "quendaPanelTitle" + row.index
                                                                        : "quendaPanelEntry" + row.index
                            width: 200
                            height: row.heading ? 40 : 44

                            Text {
                                id: caption
                                anchors { left: parent.left; leftMargin: row.heading ? 12 : 16; verticalCenter: parent.verticalCenter }
                                width: Math.min(implicitWidth, parent.width - (row.heading ? 12 : 16) - (row.busy ? 28 : 4))
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                text: row.label
                                color: row.heading ? KitTheme.screenColors.bar : (row.entryEnabled ? "black" : "grey")
                                font.letterSpacing: row.heading ? 3 : 0
                                font.pixelSize: row.heading ? 14 : 16
                            }
                            // Close batch while the shift figures load.
                            VelmarCircularLoadingIndicator {
                                objectName: "quendaPanelBusy"
                                visible: row.busy
                                size: 16
                                anchors { left: caption.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
                            }
                            TapHandler {
                                enabled: !row.heading
                                onTapped: panel.menus.tapPanel(row.index)
                            }
                        }
                    }
                }
            }
        }
    }
}
