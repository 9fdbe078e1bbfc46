pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Settings

// What a search found: a progress indicator while it runs, "No devices
// found" for nothing, else one row per device; a tap picks it.
Item {
    id: list

    required property HardwareDeviceSearch search

    width: parent ? parent.width : 0
    implicitHeight: !list.search.poolShown ? 0
                    : (list.search.searching && rows.count === 0) || list.search.nothingFound ? 96
                    : card.implicitHeight
    visible: list.search.poolShown

    BusyIndicator {
        objectName: "searchProgress"
        anchors.centerIn: parent
        running: visible
        visible: list.search.searching && rows.count === 0
    }
    Text {
        objectName: "searchNothingFound"
        anchors.centerIn: parent
        visible: list.search.nothingFound
        textFormat: Text.PlainText
        text: L10n.tr.format("hardwarePaymentsNoDevicesFound")
        color: KitTheme.colors.onSurface
    }
    Rectangle {
        id: card
        width: parent.width
        visible: rows.count > 0
        implicitHeight: column.implicitHeight
        radius: 12
        color: KitTheme.colors.primaryContainer
        Column {
            id: column
            width: parent.width
            Repeater {
                id: rows
                model: list.search.rows
                delegate: Item {
                    id: row
                    required property int index
                    required property string title
                    required property string subtitle
                    required property string detail
                    objectName: "found" + row.index
                    width: column.width
                    height: Math.max(56, detailText.implicitHeight + 16)
                    Column {
                        x: 16
                        width: parent.width * 2 / 3 - 16
                        anchors.verticalCenter: parent.verticalCenter
                        Text {
                            textFormat: Text.PlainText
                            text: row.title
                            font: KitTheme.text.titleMedium.font
                            color: KitTheme.colors.onSurface
                        }
                        Text {
                            textFormat: Text.PlainText
                            text: row.subtitle
                            color: KitTheme.colors.onSurfaceVariant
                        }
                    }
                    Text {
                        id: detailText
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width / 3 - 16
                        horizontalAlignment: Text.AlignRight
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: row.detail
                        font: KitTheme.text.titleMedium.font
                        color: KitTheme.colors.primary
                    }
                    Rectangle {
                        visible: row.index < rows.count - 1
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: KitTheme.colors.outlineVariant
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: list.search.pick(row.index)
                    }
                }
            }
        }
    }
}
