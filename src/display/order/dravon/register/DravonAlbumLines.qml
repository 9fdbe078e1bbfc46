pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The Dravon register's guests and lines on the page's own light ground,
// over the rows of its controller (VantorOrderPanelRow): at a table a head
// per guest (the current guest's in black, the others in grey, each with its
// menu glyph), then that guest's lines, each with its blue bar, name,
// quantity and sum, its modifiers in grey, its discount in red and its note.
ListView {
    id: list

    property bool headMenus: false

    signal headTapped(int tab)
    signal headMenuTapped(int tab)
    signal lineTapped(int row)

    clip: true
    spacing: 0
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds

    delegate: Item {
        id: row

        required property int index
        required property int kind
        required property int tab
        required property bool framed
        required property string title
        required property int shade
        required property string badge
        required property bool struck
        required property bool voided
        required property string total
        required property var modifierTexts
        required property var modifierAmounts
        required property string discount
        required property string note
        required property string sent
        required property bool kept

        readonly property bool isLine: row.kind === DravonAlbumRegisterController.Line

        width: ListView.view.width
        height: row.kind === DravonAlbumRegisterController.Head ? 44
              : row.isLine ? line.height
              : row.kind === DravonAlbumRegisterController.Empty ? 36 : 0
        visible: row.kind !== DravonAlbumRegisterController.AddSeat

        // A guest's head.
        Rectangle {
            objectName: row.kind === DravonAlbumRegisterController.Head ? "dravonGuestHead" + row.tab : ""
            visible: row.kind === DravonAlbumRegisterController.Head
            anchors.fill: parent
            color: row.framed ? KitTheme.screenColors.darkGround : KitTheme.colors.surfaceContainerHigh
            TapHandler { onTapped: list.headTapped(row.tab) }
            KitIcon {
                id: guestIcon
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                name: row.title === L10n.tr.format("dravonAlbumWholeTable") ? "table_restaurant" : "person"
                size: 20
                color: row.framed ? KitTheme.screenColors.onDarkGround : KitTheme.screenColors.onPaper
            }
            Text {
                anchors { left: guestIcon.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: row.title
                font { pixelSize: 16; bold: true }
                color: row.framed ? KitTheme.screenColors.onDarkGround : KitTheme.screenColors.onPaper
            }
            Text {
                objectName: row.kind === DravonAlbumRegisterController.Head ? "dravonGuestMenu" + row.tab : ""
                visible: list.headMenus
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: "\u22ee"
                font { pixelSize: 18; bold: true }
                color: row.framed ? KitTheme.screenColors.onDarkGround : KitTheme.screenColors.onPaper
                MouseArea {
                    anchors { fill: parent; margins: -10 }
                    enabled: parent.visible
                    onClicked: list.headMenuTapped(row.tab)
                }
            }
        }

        // A guest without lines yet.
        Text {
            visible: row.kind === DravonAlbumRegisterController.Empty
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: row.title
            font.pixelSize: 14
            color: KitTheme.screenColors.muted
        }

        // A line.
        Rectangle {
            id: line
            objectName: row.isLine ? "dravonLine" + row.index : ""
            visible: row.isLine
            width: parent.width
            height: row.isLine ? lineColumn.implicitHeight + 12 : 0
            color: row.shade === 0 ? KitTheme.screenColors.selected : "transparent"
            TapHandler { onTapped: list.lineTapped(row.index) }
            Rectangle {
                width: 4
                height: parent.height
                color: DravonMenuTones.accent
            }
            Column {
                id: lineColumn
                anchors { left: parent.left; leftMargin: 12; right: parent.right; rightMargin: 8; top: parent.top
                          topMargin: 6 }
                spacing: 2
                Item {
                    width: parent.width
                    height: 28
                    Text {
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        width: parent.width * 0.45
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: row.title
                        font { pixelSize: 16; bold: true; strikeout: row.struck }
                        color: row.struck ? KitTheme.screenColors.danger : KitTheme.screenColors.onPaper
                    }
                    Text {
                        objectName: "dravonLineBadge"
                        visible: row.badge !== ""
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: "x" + row.badge
                        font { pixelSize: 16; bold: true }
                        color: DravonMenuTones.accent
                    }
                    Text {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: row.voided ? L10n.tr.format("vantorDataVoided") : row.total
                        font { pixelSize: 16; strikeout: row.voided }
                        color: KitTheme.screenColors.onPaper
                    }
                }
                Repeater {
                    model: row.modifierTexts.length
                    delegate: Item {
                        id: modifier
                        required property int index
                        width: lineColumn.width
                        height: 22
                        Text {
                            anchors.left: parent.left
                            textFormat: Text.PlainText
                            text: row.modifierTexts[modifier.index] ?? ""
                            font.pixelSize: 14
                            color: KitTheme.screenColors.onPaper
                        }
                        Text {
                            anchors.right: parent.right
                            textFormat: Text.PlainText
                            text: row.modifierAmounts[modifier.index] ?? ""
                            font.pixelSize: 14
                            color: DravonMenuTones.modifierPrice
                        }
                    }
                }
                Item {
                    visible: row.discount !== ""
                    width: parent.width
                    height: 22
                    Text {
                        anchors.left: parent.left
                        textFormat: Text.PlainText
                        text: L10n.tr.format("orderOrderScreenActionsDiscountTitle")
                        font { pixelSize: 14; bold: true }
                        color: KitTheme.screenColors.danger
                    }
                    Text {
                        anchors.right: parent.right
                        textFormat: Text.PlainText
                        text: row.discount
                        font { pixelSize: 14; bold: true }
                        color: KitTheme.screenColors.danger
                    }
                }
                Text {
                    visible: row.note !== ""
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: row.note
                    font { pixelSize: 14; bold: true }
                    color: KitTheme.screenColors.onPaper
                }
                Text {
                    visible: row.sent !== ""
                    width: parent.width
                    horizontalAlignment: Text.AlignRight
                    textFormat: Text.PlainText
                    text: row.sent
                    font.pixelSize: 12
                    color: KitTheme.screenColors.muted
                }
                // A line held on the terminal since its Send failed.
                Text {
                    objectName: row.isLine ? "dravonLineNotSent" : ""
                    visible: row.kept
                    width: parent.width
                    horizontalAlignment: Text.AlignRight
                    textFormat: Text.PlainText
                    text: row.kept ? L10n.tr.format("orderScreenLineNotSent") : ""
                    font { pixelSize: 12; bold: true }
                    color: KitTheme.screenColors.warning
                }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: KitTheme.screenColors.hairline
            }
        }
    }
}
