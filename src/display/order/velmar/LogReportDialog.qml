pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The operations log of the order: a progress ring until the log has come,
// then "Log operations" over its entries (what was done, the order's number,
// the batch or card figures, when, by whom, where, the reason and the order
// line) or "There is no logs yet". A tap beside it closes it.
Rectangle {
    id: frame

    required property OrderLogReportDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "logReportDialog"
        anchors.centerIn: parent
        width: frame.width * 0.8
        height: frame.height * 0.7
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        VelmarCircularLoadingIndicator {
            objectName: "logReportLoading"
            visible: frame.dialog.loading
            anchors.centerIn: parent
        }

        Item {
            visible: !frame.dialog.loading
            anchors { fill: parent; leftMargin: 15; rightMargin: 15; topMargin: 12; bottomMargin: 12 }

            Text {
                id: title
                objectName: "logReportTitle"
                width: parent.width
                textFormat: Text.PlainText
                text: L10n.tr.format("reportsContentLogOperations")
                font.pixelSize: 24
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            Text {
                objectName: "logReportEmpty"
                visible: frame.dialog.empty
                anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: parent.bottom }
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: L10n.tr.format("reportsContentNoLogs")
                font.pixelSize: 16
                color: KitTheme.colors.onSurfaceVariant
            }
            ListView {
                id: list
                objectName: "logReportList"
                visible: !frame.dialog.empty
                anchors { left: parent.left; right: parent.right; top: title.bottom; topMargin: 8; bottom: parent.bottom }
                clip: true
                model: frame.dialog.entries
                delegate: Column {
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

                    objectName: "logReportEntry" + entry.index
                    width: list.width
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
                        visible: entry.index < list.count - 1
                        color: KitTheme.colors.outlineVariant
                    }
                }
            }
        }
    }
}
