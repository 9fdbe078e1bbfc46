pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// The colour editor: its title, the colour's text with a clear button, the
// two palettes and Cancel and Save; a tap beside it cancels.
Rectangle {
    id: frame

    required property ColorEditDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        objectName: "colorEditDialog"
        anchors.centerIn: parent
        width: 350 + 40
        height: Math.min(frame.height - 32, content.implicitHeight + 40)
        radius: 12
        color: KitTheme.lightTheme.kitColors.surface

        MouseArea {
            anchors.fill: parent
            // A tap beside the field takes the keyboard focus from it.
            onClicked: content.forceActiveFocus()
        }

        Flickable {
            anchors { fill: parent; margins: 20 }
            contentHeight: content.implicitHeight
            clip: true

            Column {
                id: content
                width: parent.width
                spacing: 16

                Text {
                    objectName: "colorEditTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: frame.dialog.title
                    font.pixelSize: 25
                    color: KitTheme.lightTheme.kitColors.onSurface
                }
                Item {
                    width: parent.width
                    height: field.height

                    VelmarTextField {
                        id: field
                        objectName: "colorEditText"
                        anchors { left: parent.left; right: clear.left; rightMargin: 8 }
                        changeAction: (text) => frame.dialog.type(text)
                        Component.onCompleted: field.effectiveController.text = frame.dialog.text
                        Connections {
                            target: frame.dialog
                            function onChanged() {
                                if (field.effectiveController.text.toUpperCase() !== frame.dialog.text)
                                    field.effectiveController.text = frame.dialog.text
                            }
                        }
                    }
                    VelmarIconButton {
                        id: clear
                        objectName: "colorEditClear"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        visible: frame.dialog.text !== ""
                        width: 40
                        height: 40
                        iconCodePoint: 0xE912
                        tapAction: () => frame.dialog.clear()
                    }
                }
                Row {
                    spacing: 8
                    VelmarTextButton {
                        objectName: "colorEditPrimary"
                        buttonHeight: 40
                        selected: frame.dialog.palette === ColorEditDialog.Primary
                        text: L10n.tr.format("settingsColorPickerPrimary")
                        tapAction: () => frame.dialog.showPalette(ColorEditDialog.Primary)
                    }
                    VelmarTextButton {
                        objectName: "colorEditBlackAndWhite"
                        buttonHeight: 40
                        selected: frame.dialog.palette === ColorEditDialog.BlackAndWhite
                        text: L10n.tr.format("settingsColorPickerBw")
                        tapAction: () => frame.dialog.showPalette(ColorEditDialog.BlackAndWhite)
                    }
                }
                Flow {
                    objectName: "colorEditSwatches"
                    width: parent.width
                    spacing: 10
                    Repeater {
                        model: frame.dialog.swatches
                        delegate: Rectangle {
                            id: swatch

                            required property int index
                            required property color colour
                            required property bool selected

                            objectName: "colorEditSwatch" + swatch.index
                            width: 48
                            height: 48
                            radius: 24
                            color: swatch.colour
                            border.width: swatch.selected ? 3 : 1
                            border.color: swatch.selected ? KitTheme.lightTheme.kitColors.primary
                                                          : KitTheme.lightTheme.kitColors.outline
                            MouseArea {
                                anchors.fill: parent
                                onClicked: frame.dialog.pick(swatch.index)
                            }
                        }
                    }
                }
                Row {
                    anchors.right: parent.right
                    spacing: 12
                    VelmarTextButton {
                        objectName: "colorEditCancel"
                        text: L10n.tr.format("buttonCancel")
                        tapAction: () => frame.dialog.cancel()
                    }
                    VelmarFilledButton {
                        objectName: "colorEditSave"
                        buttonHeight: 44
                        text: L10n.tr.format("buttonSave")
                        tapAction: () => frame.dialog.save()
                    }
                }
            }
        }
    }
}
