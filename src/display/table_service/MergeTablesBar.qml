import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// The bar of merge mode, in place of the room tabs: back, the title (in
// landscape), the chosen tables, the room picker and Merge.
Rectangle {
    id: bar

    required property MergeTablesBarController controller
    readonly property bool landscape: bar.width > 700

    implicitHeight: 58
    color: KitTheme.colors.surface

    Row {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 16

        TableServiceBackButton {
            objectName: "mergeBack"
            anchors.verticalCenter: parent.verticalCenter
            onTapped: bar.controller.back()
        }
        Text {
            objectName: "mergeTitle"
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.landscape
            textFormat: Text.PlainText
            color: KitTheme.colors.onSurface
            font.pixelSize: 20
            text: L10n.tr.format("tableServiceQuendaMerge")
        }
        Text {
            objectName: "mergeSelected"
            anchors.verticalCenter: parent.verticalCenter
            width: 220
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
            color: KitTheme.colors.onSurface
            text: bar.controller.selectedNames
        }
        TableServiceRoomMenu {
            anchors.verticalCenter: parent.verticalCenter
            picker: bar.controller.picker
            emptyText: L10n.tr.format("tableServiceNoTablesToMerge")
        }
        Rectangle {
            objectName: "mergeButton"
            anchors.verticalCenter: parent.verticalCenter
            width: mergeLabel.implicitWidth + 32
            height: 40
            radius: 20
            color: bar.controller.mergeOn ? KitTheme.screenColors.confirm : "transparent"

            Text {
                id: mergeLabel
                anchors.centerIn: parent
                textFormat: Text.PlainText
                color: bar.controller.mergeOn ? KitTheme.screenColors.onAction : KitTheme.colors.onSurface
                text: L10n.tr.format("tableServiceQuendaMergeButton")
            }
            MouseArea {
                anchors.fill: parent
                onClicked: bar.controller.merge()
            }
        }
    }

    Text {
        objectName: "mergeMessage"
        anchors.top: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        visible: bar.controller.message !== ""
        textFormat: Text.PlainText
        color: KitTheme.colors.error
        text: bar.controller.message
    }
}
