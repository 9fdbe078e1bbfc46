import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// "Shift is Closed": the hint and the "Open Shift" key, which asks first.
Rectangle {
    id: page

    required property OrderScreenController controller

    color: KitTheme.colors.surface

    Text {
        id: title
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 20 }
        textFormat: Text.PlainText
        text: L10n.tr.format("orderOrderScreenStopListShiftClosed")
        font.pixelSize: 20
        font.weight: Font.DemiBold
        color: KitTheme.colors.onSurface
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
