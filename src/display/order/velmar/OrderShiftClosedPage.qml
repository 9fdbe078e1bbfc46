import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// "Shift is Closed": the bar with the back key (to the page the order came
// from) and the drawer key, the hint and the "Open Shift" key, which asks
// first.
Rectangle {
    id: page

    required property OrderScreenController controller

    color: KitTheme.colors.surface

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56

        Row {
            id: lead
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 4

            VelmarIconButton {
                objectName: "orderShiftClosedBack"
                visible: page.controller.showBackArrow
                width: 48
                height: 48
                label: VelmarText {
                    text: "\u2190"
                    color: KitTheme.colors.onSurface
                    textStyle: KitTheme.text.titleLarge
                }
                tapAction: () => page.controller.back()
            }
            VelmarIconButton {
                objectName: "orderShiftClosedDrawer"
                width: 48
                height: 48
                label: VelmarText {
                    text: "\u2630"
                    color: KitTheme.colors.onSurface
                    textStyle: KitTheme.text.titleLarge
                }
                tapAction: () => page.controller.openDrawer()
            }
        }
        Text {
            id: title
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: L10n.tr.format("orderOrderScreenStopListShiftClosed")
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: KitTheme.colors.onSurface
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 50

        Text {
            objectName: "orderOpenShiftHint"
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.width / 2
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
            textFormat: Text.PlainText
            text: L10n.tr.format("orderOrderScreenHintsOpenShift")
            font.pixelSize: 16
            color: KitTheme.colors.onSurface
        }
        VelmarFilledButton {
            objectName: "orderOpenShift"
            anchors.horizontalCenter: parent.horizontalCenter
            text: L10n.tr.format("orderOrderScreenButtonsOpenShift")
            tapAction: () => page.controller.askToOpenShift()
        }
    }
}
