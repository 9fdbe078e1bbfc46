pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The check of the second edition's checkout: the header band (landscape
// only), the list of lines and totals, and the footer laid over its bottom.
// A tap on a line goes to the controller, which selects it or says why not.
Item {
    id: check

    required property QuendaCheckoutController controller
    property bool showHeader: true
    readonly property color band: Qt.lighter(KitTheme.screenColors.neutral, 1.35)
    // QuendaCheckRow::Kind in declaration order.
    readonly property var kinds: ({heading: 0, band: 1, line: 2, modifier: 3, note: 4, discount: 5, figure: 6,
                                   divider: 7, space: 8})

    Rectangle {
        id: header
        objectName: "quendaCheckHeader"
        visible: check.showHeader
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: visible ? Math.max(headerLeft.implicitHeight, headerRight.implicitHeight) + 16 : 0
        color: check.band
        Text {
            id: headerLeft
            objectName: "quendaCheckHeaderLeft"
            x: 8
            y: 8
            width: (parent.width - 16) * 2 / 5
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.bold: true
            font.pixelSize: 15
            text: check.controller.headerLeft
        }
        Text {
            id: headerRight
            objectName: "quendaCheckHeaderRight"
            anchors { right: parent.right; rightMargin: 8; top: parent.top; topMargin: 8 }
            width: (parent.width - 16) * 3 / 5
            horizontalAlignment: Text.AlignRight
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            text: check.controller.headerRight
        }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        color: KitTheme.colors.surface
    }

    ListView {
        id: list
        objectName: "quendaCheckList"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        clip: true
        model: check.controller.check
        delegate: Rectangle {
            id: row
            required property int kind
            required property string text
            required property string amount
            required property string secondAmount
            required property bool bold
            required property bool struck
            required property bool faded
            required property bool selected
            required property bool indented
            required property string lineId
            objectName: "quendaCheckRow"
            width: ListView.view.width
            height: row.kind === check.kinds.divider ? 1
                  : row.kind === check.kinds.space ? footer.height + 16
                  : Math.max(label.implicitHeight, figure.implicitHeight + (second.visible ? second.implicitHeight : 0)) + 10
            color: row.kind === check.kinds.divider ? KitTheme.screenColors.hairline
                 : row.kind === check.kinds.band ? check.band
                 : row.selected ? check.band : "transparent"

            Text {
                id: label
                objectName: "quendaCheckRowText"
                visible: row.kind !== check.kinds.divider && row.kind !== check.kinds.space
                anchors { left: parent.left; leftMargin: row.indented ? 28 : 10; verticalCenter: parent.verticalCenter }
                width: parent.width * (row.kind === check.kinds.note ? 1 : 0.62) - anchors.leftMargin - 10
                horizontalAlignment: row.kind === check.kinds.note ? Text.AlignRight : Text.AlignLeft
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: row.kind === check.kinds.heading ? 16 : row.kind === check.kinds.modifier ? 13 : 14
                font.bold: row.bold || row.kind === check.kinds.heading
                font.strikeout: row.struck
                opacity: row.faded ? 0.5 : 1
                color: row.kind === check.kinds.note ? KitTheme.screenColors.positive : KitTheme.colors.onSurface
                text: row.kind === check.kinds.note && row.amount !== "" ? row.text + "\n" + row.amount : row.text
            }
            Text {
                id: figure
                objectName: "quendaCheckRowAmount"
                visible: row.kind !== check.kinds.note && row.amount !== ""
                anchors { right: parent.right; rightMargin: 10; top: parent.top; topMargin: 5 }
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.bold: row.kind === check.kinds.line || row.bold
                opacity: row.faded ? 0.5 : 1
                color: row.kind === check.kinds.discount ? KitTheme.screenColors.positive : KitTheme.colors.onSurface
                text: row.amount
            }
            Text {
                id: second
                visible: row.secondAmount !== ""
                anchors { right: parent.right; rightMargin: 10; top: figure.visible ? figure.bottom : parent.top; topMargin: figure.visible ? 0 : 5 }
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: KitTheme.screenColors.positive
                text: row.secondAmount
            }
            MouseArea {
                anchors.fill: parent
                enabled: row.lineId !== ""
                onClicked: check.controller.tapLine(row.lineId)
            }
        }
    }

    Rectangle {
        id: footer
        objectName: "quendaCheckFooter"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: footerColumn.implicitHeight + 16
        color: check.band
        Column {
            id: footerColumn
            x: 10
            y: 8
            width: parent.width - 20
            spacing: 4
            Repeater {
                model: check.controller.footer
                delegate: Item {
                    id: footerRow
                    required property string label
                    required property string amount
                    required property bool faded
                    objectName: "quendaFooterRow"
                    width: footerColumn.width
                    height: footerLabel.implicitHeight
                    opacity: footerRow.faded ? 0.5 : 1
                    Text {
                        id: footerLabel
                        objectName: "quendaFooterLabel"
                        textFormat: Text.PlainText
                        font.bold: true
                        font.pixelSize: 15
                        text: footerRow.label
                    }
                    Text {
                        anchors.right: parent.right
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        text: footerRow.amount
                    }
                }
            }
        }
    }
}
