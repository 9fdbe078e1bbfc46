pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// The Quenda room panel: the background (the configured picture, else dark
// grey) under the shown room, drawn by its floor plan when it has one and as
// the Quenda grid otherwise. A table with several open orders asks which
// one in the "Orders" sheet.
Item {
    id: panel

    required property TablesScreenController controller
    property bool disabled: false
    // The "Orders" sheet last shown, while it is open.
    property var shownSheet: null

    readonly property bool completed: panel.controller.status === TablesScreenController.Completed

    objectName: "quendaArea"

    Rectangle {
        objectName: "quendaBackground"
        visible: panel.completed
        anchors.fill: parent
        color: KitTheme.screenColors.roomGround

        Image {
            anchors.fill: parent
            visible: panel.controller.backgroundImage !== ""
            source: panel.controller.backgroundImage
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
    }

    TableConstructorArea {
        visible: panel.completed && panel.controller.rooms.length > 0 && panel.controller.roomHasPlan
        anchors.fill: parent
        controller: panel.controller
        disabled: panel.disabled
    }
    QuendaTablesTablesGrid {
        visible: panel.completed && panel.controller.rooms.length > 0 && !panel.controller.roomHasPlan
        anchors.fill: parent
        controller: panel.controller
        disabled: panel.disabled
    }

    QuendaCupertinoDialog {
        id: ordersSheet
    }
    // The "Orders" sheet is raised over the whole window: once a picked
    // order has opened its page in place of the tables, the sheet is left
    // beneath that page, so it goes with the room panel instead of covering
    // the page and catching its taps.
    Component.onDestruction: {
        if (panel.shownSheet && panel.shownSheet.isOpen)
            panel.shownSheet.close(undefined);
    }
    Connections {
        target: panel.controller
        // Each layout places a room panel; the one shown answers.
        enabled: panel.visible
        function onOrdersSheetRequested(index: int, title: string, entries: list<string>) {
            const actions = entries.map((entry, order) => ({
                text: entry,
                onPressed: sheet => {
                    if (panel.controller.tapTableOrder(index, order))
                        sheet.close(undefined);
                }
            }));
            ordersSheet.title = title;
            panel.shownSheet = ordersSheet.showActionSheet(panel, actions, panel.Window.height / 2);
        }
    }
}
