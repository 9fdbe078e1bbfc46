pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// One entry of an operations log: what was done, the order's number, the
// batch or card figures at the start; when, by whom and where at the end;
// the reason typed and the order line under them.
Column {
    id: entry

    required property int index
    required property string label
    required property string number
    required property string figures
    required property string when
    required property string employee
    required property string workplace
    required property string details
    required property string line
    required property string linePrice

    // Whether a divider closes the entry.
    property bool divided: false

    objectName: "logReportEntry" + entry.index
    spacing: 4
    topPadding: 8
    bottomPadding: 8

    Item {
        width: parent.width
        height: Math.max(left.implicitHeight, right.implicitHeight)

        Column {
            id: left
            width: parent.width * 0.6
            Text {
                objectName: "logReportLabel"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: entry.label
                font.pixelSize: 15
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            Text {
                visible: entry.number !== ""
                textFormat: Text.PlainText
                text: entry.number
                font.pixelSize: 14
                color: KitTheme.colors.onSurface
            }
            Text {
                objectName: "logReportFigures"
                visible: entry.figures !== ""
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: entry.figures
                font.pixelSize: 14
                color: KitTheme.colors.onSurface
            }
        }
        Column {
            id: right
            anchors.right: parent.right
            width: parent.width * 0.4
            Text {
                objectName: "logReportWhen"
                width: parent.width
                horizontalAlignment: Text.AlignRight
                textFormat: Text.PlainText
                text: entry.when
                font.pixelSize: 14
                color: KitTheme.colors.onSurface
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: entry.employee
                font.pixelSize: 15
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: entry.workplace
                font.pixelSize: 14
                color: KitTheme.colors.onSurface
            }
        }
    }
    Text {
        objectName: "logReportDetails"
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: entry.details
        font.pixelSize: 16
        color: KitTheme.colors.onSurface
    }
    Item {
        visible: entry.line !== ""
        width: parent.width
        height: visible ? lineText.implicitHeight : 0
        Text {
            id: lineText
            objectName: "logReportLine"
            anchors.left: parent.left
            width: parent.width * 0.7
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: entry.line
            font.pixelSize: 14
            color: KitTheme.colors.onSurface
        }
        Text {
            anchors.right: parent.right
            textFormat: Text.PlainText
            text: entry.linePrice
            font.pixelSize: 14
            color: KitTheme.colors.onSurface
        }
    }
    Rectangle {
        width: parent.width
        height: 1
        visible: entry.divided
        color: KitTheme.colors.outlineVariant
    }
}
