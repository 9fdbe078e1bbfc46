import QtQuick
import Velmar.UiKit

// The Move sheet: the order's lines to tick, with Cancel and Apply. The
// choice lives in each line's own `selected` flag, so the caller reads it
// from the list it gave; Apply stays off while nothing is ticked.
Item {
    id: moveSheet

    // Lines {name, label, salesum, modifiers: [{name, salesum}], selected}.
    property var lines: []
    property var applyAction: null
    // Closes the sheet that holds this content.
    property var closeAction: null
    property int _revision: 0
    readonly property bool anySelected: _revision >= 0 && KitComponents.anyLineSelected(lines)

    function toggle(index) {
        lines[index].selected = !lines[index].selected;
        _revision++;
    }
    function _close() {
        if (typeof closeAction === "function")
            KitFields.call(closeAction);
    }

    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8

        Text {
            objectName: "moveSheetHeading"
            textFormat: Text.PlainText
            font.family: KitTheme.appTheme.textTheme.bodyMedium.font.family
            font.pixelSize: 24
            font.bold: true
            lineHeight: 1
            color: KitTheme.appTheme.colorScheme.onSurface
            text: L10n.tr.format("buttonSelect")
        }
        Flickable {
            width: parent.width
            height: Math.min(contentHeight, 400)
            contentHeight: rows.implicitHeight
            clip: true
            interactive: contentHeight > height
            Column {
                id: rows
                width: parent.width
                Repeater {
                    model: moveSheet.lines.length
                    delegate: Item {
                        id: row
                        required property int index
                        // The sheet around the list, however deep the list sits.
                        readonly property VelmarBottomSheet sheet: {
                            let p = parent;
                            while (p && !(p as VelmarBottomSheet))
                                p = p.parent;
                            return p as VelmarBottomSheet;
                        }
                        readonly property var line: row.sheet ? row.sheet.lines[index] : ({})
                        readonly property bool ticked: row.sheet !== null && row.sheet._revision >= 0 && !!line.selected
                        objectName: "moveLine"
                        width: parent ? parent.width : 0
                        height: Math.max(56, lineColumn.implicitHeight + 16)

                        Rectangle {
                            objectName: "checkBox"
                            property bool checked: row.ticked
                            x: 0
                            anchors.verticalCenter: parent.verticalCenter
                            width: 24
                            height: 24
                            radius: 4
                            border.width: 2
                            border.color: checked ? KitTheme.colors.primary : KitTheme.colors.outline
                            color: checked ? KitTheme.colors.primary : "transparent"
                            Text {
                                anchors.centerIn: parent
                                visible: parent.checked
                                textFormat: Text.PlainText
                                color: KitTheme.screenColors.onAction
                                text: "✓"
                            }
                        }
                        Column {
                            id: lineColumn
                            x: 40
                            width: parent.width - x
                            anchors.verticalCenter: parent.verticalCenter
                            Item {
                                width: parent.width
                                height: title.implicitHeight
                                Text {
                                    id: title
                                    objectName: "moveLineTitle"
                                    width: parent.width - sum.implicitWidth - 8
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.pixelSize: 16
                                    color: KitTheme.appTheme.colorScheme.onSurface
                                    text: KitComponents.seatLabel(row.line.label || "") + " " + row.line.name
                                }
                                Text {
                                    id: sum
                                    objectName: "moveLineSum"
                                    anchors.right: parent.right
                                    textFormat: Text.PlainText
                                    font.pixelSize: 16
                                    color: KitTheme.appTheme.colorScheme.onSurface
                                    text: KitComponents.moneyText(row.line.salesum || 0)
                                }
                            }
                            Repeater {
                                model: row.line.modifiers ? row.line.modifiers : []
                                delegate: Item {
                                    id: modifier
                                    required property var modelData
                                    width: parent ? parent.width : 0
                                    height: modifierName.implicitHeight
                                    Text {
                                        id: modifierName
                                        objectName: "moveModifierName"
                                        textFormat: Text.PlainText
                                        font.pixelSize: 14
                                        color: KitTheme.colors.onSurfaceVariant
                                        text: modifier.modelData.name
                                    }
                                    Text {
                                        anchors.right: parent.right
                                        textFormat: Text.PlainText
                                        font.pixelSize: 14
                                        color: KitTheme.colors.onSurfaceVariant
                                        text: KitComponents.moneyText(modifier.modelData.salesum || 0)
                                    }
                                }
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: row.sheet.toggle(row.index)
                        }
                    }
                }
            }
        }
        Row {
            width: parent.width
            spacing: 12
            VelmarOutlinedButton {
                objectName: "moveCancel"
                width: (parent.width - 12) / 2
                buttonHeight: 48
                text: L10n.tr.format("orderListHintsCancel")
                tapAction: () => moveSheet._close()
            }
            VelmarFilledButton {
                objectName: "moveApply"
                width: (parent.width - 12) / 2
                buttonHeight: 48
                disabled: !moveSheet.anySelected
                text: L10n.tr.format("orderListHintsApply")
                tapAction: () => {
                    moveSheet._close();
                    if (typeof moveSheet.applyAction === "function")
                        moveSheet.applyAction();
                }
            }
        }
    }
}
