pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// The Quenda tables screen in portrait: the top bar (merge bar, transfer
// bar, or the exit and clock, the rooms and "Actions"), the room view, and
// outside pick mode the bottom panel with the to-go entry, "Quick Order"
// and the info row. "Actions" opens its sheet, whose "Options" opens the
// second one.
Rectangle {
    id: portrait

    required property TablesScreenController controller
    readonly property QuendaTablesMenus menus: portrait.controller.quenda

    objectName: "quendaPortrait"
    color: KitTheme.screenColors.bar

    Rectangle {
        id: topBar
        objectName: "quendaPortraitTopBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: portrait.menus.portraitBackground

        MergeTablesBar {
            visible: portrait.menus.topBar === 0
            anchors.fill: parent
            controller: portrait.controller.mergeBar
        }
        QuendaTablesTransferOrder {
            visible: portrait.menus.topBar === 1
            anchors.fill: parent
            controller: portrait.controller.transferBar
        }
        Row {
            id: controls
            visible: portrait.menus.topBar === 2
            anchors.fill: parent
            readonly property real share: width / 8

            QuendaTopMenuItem {
                objectName: "quendaPortraitExit"
                visible: portrait.menus.portraitControls
                width: controls.share * 1.5
                height: parent.height
                label: "\u21E6"
                onTapped: portrait.menus.exit()
            }
            QuendaTopMenuItem {
                objectName: "quendaPortraitClock"
                visible: portrait.menus.portraitControls
                width: controls.share * 1.5
                height: parent.height
                label: L10n.tr.format(portrait.menus.clockOut ? "tableServiceQuendaClockOut"
                                                              : "tableServiceQuendaClockIn")
                onTapped: portrait.menus.tapClock()
            }
            Item {
                width: portrait.menus.portraitControls ? controls.share * 3 : controls.width
                height: parent.height
                TableServiceRoomMenu {
                    objectName: "quendaPortraitRooms"
                    textColour: "white"
                    textSize: 18
                    anchors.centerIn: parent
                    picker: portrait.controller.mergeBar.picker
                    emptyText: L10n.tr.format("masterWizardCreateBusinessDetailsTables")
                }
            }
            QuendaTopMenuItem {
                objectName: "quendaPortraitActions"
                visible: portrait.menus.portraitControls && portrait.menus.actionsShown
                width: controls.share * 2
                height: parent.height
                opacity: portrait.menus.actionsOpacity
                label: L10n.tr.format("tableServiceQuendaActions")
                onTapped: actionsSheet.createObject(portrait, {
                    title: L10n.tr.format("tableServiceQuendaActions"),
                    actions: portrait.sheetActions(portrait.menus.actionsSheetLabels(), true)
                })
            }
        }
    }

    function sheetActions(labels: list<string>, actions: bool): var {
        const rows = labels.map((label, index) => ({
            text: label,
            onPressed: sheet => {
                const closes = actions ? portrait.menus.tapActionsSheet(index)
                                       : portrait.menus.tapOptionsSheet(index);
                if (closes)
                    sheet.close(undefined);
                if (actions && index === portrait.optionsIndex(labels))
                    optionsSheetComponent.createObject(portrait, {
                        title: L10n.tr.format("tableServiceQuendaOptions"),
                        actions: portrait.sheetActions(portrait.menus.optionsSheetLabels(), false)
                    });
            }
        }));
        rows.push({ text: L10n.tr.format("buttonCancel"), onPressed: sheet => sheet.close(undefined) });
        return rows;
    }
    function optionsIndex(labels: list<string>): int {
        return labels.indexOf(L10n.tr.format("tableServiceQuendaOptions"));
    }

    Component {
        id: actionsSheet
        CupertinoActionSheet {
            objectName: "quendaActionsSheet"
            destroyOnClose: true
        }
    }
    Component {
        id: optionsSheetComponent
        CupertinoActionSheet {
            objectName: "quendaOptionsSheet"
            destroyOnClose: true
        }
    }

    TableServiceQuendaArea {
        objectName: "quendaPortraitRoomView"
        visible: portrait.menus.roomShown
        anchors { left: parent.left; right: parent.right; top: topBar.bottom; bottom: bottomPanel.top }
        opacity: portrait.menus.roomOpacity
        disabled: !portrait.menus.roomEnabled
        controller: portrait.controller
    }

    Rectangle {
        id: bottomPanel
        objectName: "quendaBottomPanel"
        visible: portrait.menus.bottomPanel
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: visible ? bottomColumn.implicitHeight + 40 : 0
        radius: 20
        color: KitTheme.screenColors.bar

        Column {
            id: bottomColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 20 }
            spacing: 8

            Row {
                objectName: "quendaBottomButtons"
                visible: portrait.menus.bottomToGo || portrait.menus.bottomQuickOrder
                x: 16
                width: parent.width - 32
                spacing: 8
                readonly property int count: (portrait.menus.bottomToGo ? 1 : 0) + (portrait.menus.bottomQuickOrder ? 1 : 0)

                QuendaPanelButton {
                    objectName: "quendaBottomToGo"
                    visible: portrait.menus.bottomToGo
                    width: (parent.width - 8 * (parent.count - 1)) / Math.max(1, parent.count)
                    label: L10n.tr.format("tableServiceQuendaTogo")
                    onTapped: portrait.controller.toGo()
                }
                QuendaPanelButton {
                    objectName: "quendaBottomQuickOrder"
                    visible: portrait.menus.bottomQuickOrder
                    // Held back off duty, as the room is.
                    enabled: portrait.menus.roomEnabled
                    opacity: portrait.menus.roomOpacity
                    width: (parent.width - 8 * (parent.count - 1)) / Math.max(1, parent.count)
                    label: L10n.tr.format("drawerContentQuickOrder")
                    onTapped: portrait.controller.quickOrder()
                }
            }
            Row {
                objectName: "quendaInfoRow"
                x: 16
                width: parent.width - 32
                spacing: 8
                Text {
                    textFormat: Text.PlainText
                    text: "\u263A " + portrait.menus.employeeName
                    color: "white"
                    font.pixelSize: 12
                }
                Item { width: parent.width - 200; height: 1 }
                Text {
                    textFormat: Text.PlainText
                    text: portrait.menus.workplaceName
                    color: "white"
                    font.pixelSize: 12
                }
            }
        }
    }
}
