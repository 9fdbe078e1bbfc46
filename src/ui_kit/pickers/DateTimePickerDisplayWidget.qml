import QtQuick
import Velmar.UiKit

// The range field's read-only face: the two dates, then the two times.
Column {
    id: face

    property string dateLine
    property string timeLine
    property color color: KitTheme.screenColors.fieldLabel

    Repeater {
        model: [{ glyph: "\u{1F4C5}", text: face.dateLine, name: "faceDates" },
                { glyph: "\u23F1", text: face.timeLine, name: "faceTimes" }]
        delegate: Row {
            id: line
            required property var modelData
            readonly property DateTimePickerDisplayWidget face: parent as DateTimePickerDisplayWidget
            leftPadding: 12
            rightPadding: 12
            topPadding: 4
            bottomPadding: 4
            spacing: 12
            Text {
                textFormat: Text.PlainText
                font.pixelSize: 16
                color: line.face ? line.face.color : "transparent"
                text: line.modelData.glyph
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
