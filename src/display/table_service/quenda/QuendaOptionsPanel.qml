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

    Flow {
        id: columns
        anchors { left: parent.left; top: parent.top; margins: 12 }
        flow: Flow.TopToBottom
        height: 260
        spacing: 0

        Repeater {
            model: panel.menus.optionsPanel
            delegate: Item {
                id: row

                required property int index
                required property string label
                required property bool entryEnabled
                required property bool heading
                required property bool busy

                objectName: row.heading ? "quendaPanelTitle" + row.index : "quendaPanelEntry" + row.index
                width: 200
                height: row.heading ? 40 : 44

                Text {
                    id: caption
                    anchors { left: parent.left; leftMargin: row.heading ? 12 : 16; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: row.label
                    color: row.heading ? KitTheme.screenColors.quendaBar : (row.entryEnabled ? "black" : "grey")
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
