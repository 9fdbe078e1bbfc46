import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// A table's info panel over a scrim: the name with Merge or Unmerge, the
// open order's actions and summary, and the note; a tap beside it closes it.
Rectangle {
    id: frame

    required property TablesTableInfo dialog
    readonly property bool details: frame.dialog.orderPart === TablesTableInfo.Details

    // The host's layer sizes it; a bare parent is filled.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    component InfoRow: Item {
        id: infoRow
        required property string label
        required property string value
        width: parent ? parent.width : 0
        height: 28
        Text {
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            color: KitTheme.colors.onSurfaceVariant
            text: infoRow.label
        }
        Text {
            objectName: infoRow.objectName + "Value"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            font.weight: Font.DemiBold
            color: KitTheme.colors.onSurface
            text: infoRow.value
        }
    }
    component Divider: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: KitTheme.colors.outlineVariant
    }

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "tablesTableInfo"
        // A menu beside its table, kept inside the window; else centred.
        anchors.centerIn: frame.dialog.anchored ? undefined : parent
        x: Math.max(16, Math.min(frame.dialog.anchor.x, frame.width - width - 16))
        y: Math.max(16, Math.min(frame.dialog.anchor.y, frame.height - height - 16))
        width: Math.min(500, frame.width - 32)
        height: Math.min(frame.height - 32, content.implicitHeight + 24)
        radius: frame.dialog.anchored ? 5 : 8
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Flickable {
            anchors { fill: parent; margins: 12 }
            contentHeight: content.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: content
                width: parent.width
                spacing: 8

                Item {
                    width: content.width
                    height: 48
                    Text {
                        objectName: "tableInfoName"
                        anchors { left: parent.left; right: mergeButton.left; verticalCenter: parent.verticalCenter }
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        font.pixelSize: 20
                        font.weight: Font.DemiBold
                        color: KitTheme.colors.onSurface
                        text: frame.dialog.tableName
                    }
                    VelmarTextButton {
                        id: mergeButton
                        objectName: "tableInfoMerge"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        text: frame.dialog.grouped ? L10n.tr.format("tableServiceQuendaUnmerge")
                                                   : L10n.tr.format("tableServiceQuendaMerge")
                        tapAction: () => frame.dialog.mergeOrUnmerge()
                    }
                }

                VelmarCircularLoadingIndicator {
                    objectName: "tableInfoLoading"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: frame.dialog.orderPart === TablesTableInfo.Loading
                }
                Text {
                    objectName: "tableInfoError"
                    width: content.width
                    horizontalAlignment: Text.AlignHCenter
                    visible: frame.dialog.orderPart === TablesTableInfo.Error
                    textFormat: Text.PlainText
                    color: KitTheme.colors.error
                    text: frame.dialog.errorText
                }

                Column {
                    objectName: "tableInfoDetails"
                    visible: frame.details
                    width: content.width
                    spacing: 4

                    Divider {}
                    VelmarTextButton {
                        objectName: "tableInfoChangeTable"
                        visible: frame.dialog.showChangeTable
                        text: L10n.tr.format("orderOrderScreenActionsTableInfoChangeTable")
                        tapAction: () => frame.dialog.changeTable()
                    }
                    VelmarTextButton {
                        objectName: "tableInfoPrintCheck"
                        text: L10n.tr.format("orderOrderScreenActionsTableInfoPrintCheck")
                        tapAction: () => frame.dialog.printCheck()
                    }
                    VelmarTextButton {
                        objectName: "tableInfoReassign"
                        visible: frame.dialog.showReassign
                        text: L10n.tr.format("orderOrderScreenActionsTableInfoReasign")
                        tapAction: () => frame.dialog.reassign()
                    }
                    VelmarTextButton {
                        objectName: "tableInfoPayments"
                        text: L10n.tr.format("orderOrderScreenActionsTableInfoPayments")
                        tapAction: () => frame.dialog.payments()
                    }
                    Divider {}
                    InfoRow {
                        objectName: "tableInfoAssigned"
                        label: L10n.tr.format("orderOrderScreenTableInfoAssigned")
                        value: frame.dialog.assignedTo
                    }
                    InfoRow {
                        objectName: "tableInfoOrder"
                        label: L10n.tr.format("orderOrderScreenTableInfoOrder")
                        value: frame.dialog.orderNumber
                    }
                    InfoRow {
                        objectName: "tableInfoTotal"
                        label: L10n.tr.format("orderOrderScreenTableInfoOrderTotal")
                        value: frame.dialog.orderTotal
                    }
                    InfoRow {
                        objectName: "tableInfoUpdate"
                        label: L10n.tr.format("orderOrderScreenTableInfoOrderUpdate")
                        value: frame.dialog.updateTime
                    }
                }

                Column {
                    objectName: "tableInfoNotePart"
                    visible: frame.dialog.showNote
                    width: content.width
                    spacing: 10

                    Divider {}
                    Text {
                        textFormat: Text.PlainText
                        font.weight: Font.DemiBold
                        color: KitTheme.colors.onSurface
                        text: L10n.tr.format("orderOrderScreenActionsNoteTitle")
                    }
                    Row {
                        width: content.width
                        spacing: 8
                        CustomTextField {
                            id: noteField
                            objectName: "tableInfoNoteField"
                            width: parent.width - saveButton.width - 8
                            showSuffix: false
                            text: frame.dialog.note
                        }
                        VelmarTextButton {
                            id: saveButton
                            objectName: "tableInfoNoteSave"
                            text: L10n.tr.format("orderOrderScreenActionsSave")
                            tapAction: () => frame.dialog.saveNote(noteField.text)
                        }
                    }
                }
            }
        }
    }
}
