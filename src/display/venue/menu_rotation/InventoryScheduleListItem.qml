pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// One schedule: its name, the week's short day names with the active days
// in the primary colour, the first day over the start time, the last day
// over the end time, and a "more" menu of Edit and Delete.
Item {
    id: item

    property string name
    property var shortDays: []
    property var activeDays: []
    property string startDate
    property string startTime
    property string endDate
    property string endTime
    property var editAction: null
    property var deleteAction: null

    readonly property real menuWidth: 48
    readonly property real unit: (item.width - item.menuWidth) / 13

    implicitHeight: Math.max(56, nameText.implicitHeight + 16, startText.implicitHeight + 16)

    Row {
        anchors.fill: parent
        VelmarText {
            id: nameText
            objectName: "scheduleRowName"
            width: item.unit * 2
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: item.name
            textStyle: KitTheme.text.bodyMedium
            color: KitTheme.colors.onSurface
        }
        Flow {
            objectName: "scheduleRowDays"
            width: item.unit * 5
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 8
            Repeater {
                model: item.shortDays
                delegate: VelmarText {
                    required property int index
                    required property string modelData
                    textFormat: Text.PlainText
                    text: modelData + " "
                    textStyle: KitTheme.text.bodyMedium
                    color: item.activeDays[index] ? KitTheme.colors.primary : KitTheme.colors.onSurface
                }
            }
        }
        VelmarText {
            id: startText
            objectName: "scheduleRowStart"
            width: item.unit * 3
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: item.startDate + "\n" + item.startTime
            textStyle: KitTheme.text.bodySmall
            color: KitTheme.colors.onSurface
        }
        VelmarText {
            objectName: "scheduleRowEnd"
            width: item.unit * 3
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: item.endDate + "\n" + item.endTime
            textStyle: KitTheme.text.bodySmall
            color: KitTheme.colors.onSurface
        }
        VelmarPopupMenu {
            objectName: "scheduleRowMenu"
            width: item.menuWidth
            anchors.verticalCenter: parent.verticalCenter
            entries: [
                {text: L10n.tr.format("orderOrderScreenCustomItemEdit"), tapAction: () => KitFields.call(item.editAction)},
                {text: L10n.tr.format("reportsContentDelete"), tapAction: () => KitFields.call(item.deleteAction)}
            ]
        }
    }
}
