pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The order kind sheet at the window's foot: the kinds, the chosen one in
// the accent colour, over Cancel and Apply. A tap beside it closes it.
Rectangle {
    id: frame

    required property OrderTypeModalSheet dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "orderTypeSheet"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Math.min(parent.height * 0.9, kindList.contentHeight + buttons.height + 56)
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        ListView {
            id: kindList
            objectName: "orderTypeKinds"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: buttons.top; margins: 16; bottomMargin: 8 }
            clip: true
            spacing: 8
            boundsBehavior: Flickable.StopAtBounds
            model: frame.dialog.kinds
            delegate: Rectangle {
                id: kind

                required property int index
                required property string name
                required property bool selected

                objectName: "orderTypeKind" + kind.index
                width: kindList.width
                height: 56
                radius: 8
                color: kind.selected ? KitTheme.screenColors.primary : KitTheme.colors.surface
                border.width: kind.selected ? 0 : 1
                border.color: KitTheme.screenColors.hairline

                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: kind.name
                    font.pixelSize: 16
                    color: kind.selected ? KitTheme.screenColors.onAction : KitTheme.colors.onSurface
                }
                TapHandler {
                    onTapped: {
                        frame.dialog.pick(kind.index);
                        kindList.positionViewAtBeginning();
                    }
                }
            }
        }

        Row {
            id: buttons
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
            height: 48
            spacing: 10

            CustomInkWellButton {
                objectName: "orderTypeCancel"
                width: (buttons.width - buttons.spacing) / 2
                height: buttons.height
                form: CustomInkWellButton.Cancel
                showBorder: true
                tapAction: () => frame.dialog.close()
            }
            CustomInkWellButton {
                objectName: "orderTypeApply"
                width: (buttons.width - buttons.spacing) / 2
                height: buttons.height
                form: CustomInkWellButton.Apply
                disabled: !frame.dialog.applyEnabled
                tapAction: () => frame.dialog.apply()
            }
        }
    }
}
