pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The modifier selector: a bottom sheet of nine tenths of the window from a
// menu tile, a dialog for a line. Group headers over their tiles, two to a
// row, the note field, and Cancel and Apply floating over the bottom while
// the note field is not being typed in. Return, a tap beside the field or a
// tap on the scrim ends the note and brings the actions back; the scrim
// drops the choice only when no note is being typed.
Rectangle {
    id: frame

    required property OrderModifyDialog dialog
    readonly property bool noteActive: noteScope.activeFocus

    // Ends the typing of the note; what was typed stays.
    function endNote() {
        panel.forceActiveFocus();
    }

    anchors.fill: parent

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        objectName: "orderModifyScrim"
        anchors.fill: parent
        onClicked: frame.noteActive ? frame.endNote() : frame.dialog.close()
    }

    Rectangle {
        id: panel
        objectName: "orderModifyPanel"
        width: frame.dialog.sheet ? parent.width : Math.min(parent.width - 32, 640)
        height: frame.dialog.sheet ? parent.height * 0.9 : Math.min(parent.height - 64, 640)
        anchors.horizontalCenter: parent.horizontalCenter
        y: frame.dialog.sheet ? parent.height - height : (parent.height - height) / 2
        radius: 16
        color: KitTheme.colors.surface

        MouseArea {
            anchors.fill: parent
            onClicked: frame.endNote()
        }

        Flickable {
            id: list
            objectName: "orderModifyList"
            anchors { fill: parent; margins: 16; rightMargin: 26 }
            clip: true
            contentHeight: body.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: body
                width: list.width
                spacing: 16

                Text {
                    objectName: "orderModifyTitle"
                    width: parent.width
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: frame.dialog.title
                    font.pixelSize: 20
                    font.bold: true
                    color: KitTheme.colors.onSurface
                }

                Flow {
                    id: groups
                    width: parent.width
                    spacing: 8

                    Repeater {
                        id: rowRepeater
                        model: frame.dialog.rows

                        delegate: Item {
                            id: cell

                            required property int index
                            required property bool header
                            required property string name
                            required property string suffix
                            required property bool required
                            required property string price
                            required property bool selected
                            required property real count
                            required property real maximum
                            required property bool countShown

                            objectName: (cell.header ? "orderModifyHeader" : "orderModifyTile") + cell.index
                            width: cell.header ? groups.width : (groups.width - groups.spacing) / 2
                            height: cell.header ? headerText.implicitHeight + 8 : tileBox.implicitHeight

                            Text {
                                id: headerText
                                objectName: "orderModifyHeaderText"
                                visible: cell.header
                                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                                textFormat: Text.PlainText
                                text: cell.name + cell.suffix
                                font.pixelSize: 16
                                font.bold: true
                                color: KitTheme.colors.onSurface
                                elide: Text.ElideRight
                                rightPadding: star.visible ? star.implicitWidth : 0

                                Text {
                                    id: star
                                    objectName: "orderModifyRequired"
                                    visible: cell.required
                                    x: Math.min(headerText.contentWidth, headerText.width - star.implicitWidth)
                                    textFormat: Text.PlainText
                                    text: " *"
                                    font: headerText.font
                                    color: KitTheme.screenColors.danger
                                }
                            }

                            Rectangle {
                                id: tileBox
                                visible: !cell.header
                                anchors { left: parent.left; right: parent.right }
                                implicitHeight: tileColumn.implicitHeight + 16
                                radius: 8
                                color: KitTheme.colors.surface
                                border.width: cell.selected ? 2 : 1
                                border.color: cell.selected ? KitTheme.screenColors.primary : KitTheme.screenColors.hairline

                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: frame.dialog.tap(cell.index)
                                }

                                Column {
                                    id: tileColumn
                                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
                                    spacing: 6

                                    Item {
                                        width: parent.width
                                        height: Math.max(tileName.implicitHeight, tilePrice.implicitHeight)

                                        Text {
                                            id: tileName
                                            objectName: "orderModifyTileName"
                                            anchors { left: parent.left; right: tilePrice.left; rightMargin: 6 }
                                            maximumLineCount: 2
                                            wrapMode: Text.Wrap
                                            elide: Text.ElideRight
                                            textFormat: Text.PlainText
                                            text: cell.name + cell.suffix
                                            font.pixelSize: 14
                                            color: KitTheme.colors.onSurface
                                        }
                                        Text {
                                            id: tilePrice
                                            anchors.right: parent.right
                                            textFormat: Text.PlainText
                                            text: cell.price
                                            font.pixelSize: 13
                                            color: KitTheme.colors.onSurfaceVariant
                                        }
                                    }
                                    // Laid out on every tile, so that all tiles are as high;
                                    // shown where the group counts its modifiers.
                                    CustomCounter {
                                        objectName: "orderModifyCounter"
                                        opacity: cell.countShown ? 1 : 0
                                        count: cell.count
                                        maximum: cell.maximum
                                        minusAction: () => cell.countShown ? frame.dialog.decrement(cell.index) : frame.dialog.tap(cell.index)
                                        plusAction: () => cell.countShown ? frame.dialog.increment(cell.index) : frame.dialog.tap(cell.index)
                                    }
                                }
                            }
                        }
                    }
                }

                Text {
                    width: parent.width
                    textFormat: Text.PlainText
                    text: L10n.tr.format("orderOrderScreenOrderModifyWriteNote")
                    font.pixelSize: 16
                    font.bold: true
                    color: KitTheme.colors.onSurface
                }
                // The scope tells while the note is being typed in.
                FocusScope {
                    id: noteScope
                    width: parent.width
                    height: noteField.implicitHeight

                    VelmarTextField {
                        id: noteField
                        objectName: "orderModifyNote"
                        width: parent.width
                        hint: L10n.tr.format("orderOrderScreenOrderModifyCustom")
                        formatter: (oldText, start, end, newText) => frame.dialog.formatNote(oldText, start, end, newText)
                        submitAction: () => frame.endNote()
                        Component.onCompleted: noteField.effectiveController.text = frame.dialog.note
                    }
                }
                // Room under the note for the floating actions.
                Item { width: 1; height: 70 }
            }
        }

        Rectangle {
            anchors { right: parent.right; top: list.top; bottom: list.bottom; rightMargin: 8 }
            width: 10
            radius: 5
            color: KitTheme.screenColors.hairline
            visible: list.contentHeight > list.height

            Rectangle {
                width: parent.width
                radius: 5
                height: Math.max(24, parent.height * list.height / Math.max(list.contentHeight, 1))
                y: (parent.height - height) * (list.contentY / Math.max(list.contentHeight - list.height, 1))
                color: KitTheme.colors.onSurfaceVariant
            }
        }

        Row {
            id: actions
            objectName: "orderModifyActions"
            visible: !frame.noteActive
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 12; rightMargin: 12; bottomMargin: 30 }
            spacing: 12

            VelmarOutlinedButton {
                objectName: "orderModifyCancel"
                width: (actions.width - actions.spacing) / 2
                buttonHeight: 48
                text: L10n.tr.format("orderListHintsCancel")
                tapAction: () => frame.dialog.close()
            }
            VelmarFilledButton {
                objectName: "orderModifyApply"
                width: (actions.width - actions.spacing) / 2
                buttonHeight: 48
                disabled: !frame.dialog.applyEnabled
                text: L10n.tr.format("orderListHintsApply")
                tapAction: () => frame.dialog.apply()
            }
        }
    }

    Connections {
        target: frame.dialog
        function onRevealRow(row: int) {
            const shown = rowRepeater.itemAt(row);
            if (!shown)
                return;
            const top = shown.mapToItem(body, 0, 0).y;
            list.contentY = Math.max(0, Math.min(top, list.contentHeight - list.height));
        }
    }
}
