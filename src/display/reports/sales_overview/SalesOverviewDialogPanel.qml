import QtQuick
import Velmar.UiKit
import Velmar.Display.Reports

// The sales overview as a dialog: a third of the window and 200 more wide
// in landscape, the whole width in portrait; its close mark or a tap beside
// it closes it.
Rectangle {
    id: frame

    required property SalesOverviewDialog dialog

    readonly property bool portrait: frame.height > frame.width

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "salesOverviewDialog"
        anchors.centerIn: parent
        width: frame.portrait ? frame.width - 10 : Math.min(frame.width - 10, frame.width / 3 + 200)
        height: frame.height - 10
        radius: 12
        color: KitTheme.screenColors.paper
        clip: true

        // Nothing under the report takes a tap.
        MouseArea { anchors.fill: parent }

        SalesOverviewTab {
            anchors { fill: parent; margins: 24 }
            controller: frame.dialog.report
        }

        // In portrait no room beside the card is left to tap.
        VelmarIconButton {
            objectName: "salesOverviewDialogClose"
            anchors { top: parent.top; right: parent.right; margins: 8 }
            width: 48
            height: 48
            iconCodePoint: 0xE912
            type: 0
            tapAction: function() { frame.dialog.close() }
        }
    }
}
