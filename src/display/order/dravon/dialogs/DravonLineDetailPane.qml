pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The detail of a tapped order line: its modifiers with the edit action,
// the note, price, quantity with minus and plus, subtotal, discount, total,
// the refire row of a saved line, and Delete and Done. Upright it is the
// body of its own page: the note goes as it is submitted, the order's
// discount entry stands in for the line's, and Delete sits in the page's bar.
Item {
    id: pane

    required property DravonLineDetail detail
    property bool upright: false
    property string orderDiscountText
    signal modifiersTapped()
    signal orderDiscountTapped()

    implicitHeight: column.implicitHeight

    component DetailRow: Item {
        id: row
        property string label
        property string value
        property color ink: KitTheme.screenColors.onPaper
        width: parent ? parent.width : 0
        height: 40
        Text {
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            font.pixelSize: 18
            color: KitTheme.screenColors.onPaper
            text: row.label
        }
        Text {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.bold: true
            color: row.ink
            text: row.value
        }
    }
    component RoundKey: Rectangle {
        id: round
        property string icon
        signal tapped()
        width: 44
        height: 44
        radius: 22
        color: KitTheme.screenColors.keyFace
        KitIcon {
            anchors.centerIn: parent
            name: round.icon
            size: 26
            color: KitTheme.screenColors.onPaper
        }
        MouseArea { anchors.fill: parent; onClicked: round.tapped() }
    }

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top }
        spacing: 8

        Row {
            objectName: "dravonDetailEdit"
            spacing: 8
            opacity: pane.detail.canEditModifiers ? 1 : 0.5
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.bold: true
                color: KitTheme.screenColors.onPaper
                text: L10n.tr.format(pane.upright ? "dravonPortraitModifiers" : "dravonDetailModifier")
            }
            KitIcon {
                name: "edit"
                size: 24
                color: KitTheme.screenColors.primary
                MouseArea {
                    anchors { fill: parent; margins: -12 }
                    enabled: pane.detail.canEditModifiers
                    onClicked: pane.upright ? pane.modifiersTapped() : pane.detail.editModifiers()
                }
            }
        }
        Text {
            objectName: "dravonDetailModifiers"
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: KitTheme.screenColors.muted
            text: pane.detail.modifiers
        }
        CustomTextField {
            id: noteField
            objectName: "dravonDetailNote"
            visible: pane.detail.noteShown
            width: parent.width
            hintText: L10n.tr.format("dravonDetailAddNote")
            showSuffix: false
            text: pane.detail.note
            changeAction: (text) => {
                if (pane.upright)
                    pane.detail.typeNote(text);
            }
            submitAction: (text) => {
                if (pane.upright)
                    pane.detail.submitNote(text);
            }
        }
        Rectangle {
            visible: pane.detail.noteShown
            width: parent.width
            height: 1
            color: KitTheme.screenColors.divider
        }
        DetailRow {
            label: L10n.tr.format("dravonDetailPrice")
            value: pane.detail.price
        }
        Item {
            width: parent.width
            height: 48
            Text {
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                font.pixelSize: 18
                color: KitTheme.screenColors.onPaper
                text: L10n.tr.format("dravonDetailQuantity")
            }
            Row {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 12
                RoundKey {
                    objectName: "dravonDetailMinus"
                    icon: "remove"
                    onTapped: pane.detail.minus()
                }
                Text {
                    objectName: "dravonDetailQuantityText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    font.pixelSize: 20
                    font.bold: true
                    color: KitTheme.screenColors.onPaper
                    text: pane.detail.quantity
                }
                RoundKey {
                    objectName: "dravonDetailPlus"
                    icon: "add"
                    onTapped: pane.detail.plus()
                }
            }
        }
        DetailRow {
            label: L10n.tr.format("dravonDetailSubtotal")
            value: pane.detail.subtotal
        }
        DetailRow {
            objectName: "dravonDetailDiscount"
            visible: pane.detail.discounted
            label: L10n.tr.format("dravonDetailDiscount")
            value: pane.detail.discount
            ink: KitTheme.screenColors.attention
        }
        Text {
            objectName: "dravonDetailDiscountAction"
            visible: !pane.upright
            height: 40
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.bold: true
            color: KitTheme.screenColors.primary
            text: L10n.tr.format(pane.detail.removeDiscountShown ? "dravonDetailRemoveDiscount" : "dravonDetailAddDiscount")
            MouseArea { anchors.fill: parent; onClicked: pane.detail.discountAction() }
        }
        Text {
            objectName: "dravonDetailOrderDiscount"
            visible: pane.upright
            height: 56
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            font { pixelSize: 20; weight: Font.DemiBold }
            color: DravonMenuTones.discountEntry
            text: pane.orderDiscountText
            MouseArea { anchors.fill: parent; onClicked: pane.orderDiscountTapped() }
        }
        DetailRow {
            visible: pane.detail.hasLine
            label: L10n.tr.format("dravonDetailTotal")
            value: pane.detail.total
        }
        DravonDialogButton {
            objectName: "dravonDetailRefire"
            visible: pane.detail.refireShown
            width: parent.width
            active: pane.detail.canRefire
            face: KitTheme.screenColors.attention
            text: L10n.tr.format("dravonDetailRefire")
            onTapped: pane.detail.refire()
        }
        Row {
            width: parent.width
            spacing: 12
            DravonDialogButton {
                objectName: "dravonDetailDelete"
                visible: !pane.upright
                width: (parent.width - 12) / 2
                face: KitTheme.screenColors.darkGround
                ink: KitTheme.screenColors.onDarkGround
                text: L10n.tr.format("dravonDetailDelete")
                onTapped: pane.detail.remove()
            }
            DravonDialogButton {
                objectName: "dravonDetailDone"
                width: pane.upright ? parent.width : (parent.width - 12) / 2
                face: KitTheme.screenColors.positive
                text: L10n.tr.format("dravonDetailDone")
                onTapped: pane.upright ? pane.detail.leave() : pane.detail.done(noteField.text)
            }
        }
    }
}
