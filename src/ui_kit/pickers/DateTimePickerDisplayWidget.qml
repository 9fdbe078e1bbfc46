import QtQuick
import Velmar.UiKit

// The range field's read-only face: the two dates, then the two times.
Column {
    id: face

    property string dateLine
    property string timeLine
    property color color: KitTheme.screenColors.fieldLabel

    Repeater {
        model: [{ icon: "calendar_today", text: face.dateLine, name: "faceDates" },
                { icon: "schedule", text: face.timeLine, name: "faceTimes" }]
        delegate: Row {
            id: line
            required property var modelData
            readonly property DateTimePickerDisplayWidget face: parent as DateTimePickerDisplayWidget
            leftPadding: 12
            rightPadding: 12
            topPadding: 4
            bottomPadding: 4
            spacing: 12
            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                color: line.face ? line.face.color : "transparent"
                name: line.modelData.icon
            }
            Text {
                objectName: line.modelData.name
                textFormat: Text.PlainText
                font.pixelSize: KitTheme.appTheme.textTheme.labelMedium.pixelSize * 0.8
                font.family: KitTheme.appTheme.textTheme.labelMedium.font.family
                color: line.face ? line.face.color : "transparent"
                text: line.modelData.text
            }
        }
    }
}
