pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The portrait body: the selection prompt or Close or the split buttons,
// the check, the split-check cards, and the selection's Cancel and Confirm
// or the payment buttons.
Item {
    id: mainTop

    required property QuendaCheckoutController controller

    Column {
        id: upper
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 8

        Text {
            objectName: "quendaPortraitPrompt"
            visible: mainTop.controller.selecting
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 18
            text: mainTop.controller.prompt
        }
        NewQuendaCheckoutButton {
            objectName: "quendaPortraitSelectAll"
            visible: mainTop.controller.selecting
            width: parent.width
            bold: true
            text: L10n.tr.format("quendaCheckoutSelectAll")
            tapAction: () => mainTop.controller.selectAll()
        }
        NewQuendaCheckoutButton {
            objectName: "quendaPortraitClose"
            visible: !mainTop.controller.selecting && mainTop.controller.settled
            width: parent.width
            bold: true
            color: KitTheme.screenColors.active
            text: L10n.tr.format("quendaCheckoutClose")
            tapAction: () => mainTop.controller.closeCheck()
        }
        QuendaBottomRow {
            objectName: "quendaPortraitSplitRow"
            visible: !mainTop.controller.selecting && !mainTop.controller.settled
            width: parent.width
            controller: mainTop.controller
        }
    }

    Rectangle {
        id: frame
        anchors { left: parent.left; right: parent.right; top: upper.bottom; bottom: cards.top; margins: 12 }
        radius: 12
        clip: true
        color: KitTheme.colors.surface
        border.color: KitTheme.screenColors.hairline
        QuendaCheck {
            anchors.fill: parent
            anchors.margins: 2
            controller: mainTop.controller
            showHeader: false
            visible: mainTop.controller.hasOrder
        }
        CustomLoadingIndicator {
            anchors.centerIn: parent
            visible: !mainTop.controller.hasOrder
        }
    }

    ListView {
        id: cards
        objectName: "quendaSplitCards"
        anchors { left: parent.left; right: parent.right; bottom: lower.top; margins: 12 }
        height: count > 0 ? 96 : 0
        orientation: ListView.Horizontal
        spacing: 15
        model: mainTop.controller.splitCards
        delegate: Rectangle {
            id: splitCard
            required property string title
            required property string total
            required property string paid
            required property string remaining
            required property bool active
            required property bool done
            required property int index
            objectName: "quendaSplitCard"
            width: mainTop.width / 3.5
            height: 96
            radius: 8
            color: splitCard.active ? KitTheme.screenColors.active
                                    : Qt.lighter(KitTheme.screenColors.neutral, 1.35)
            opacity: splitCard.done ? 0.5 : 1
            Column {
                anchors.fill: parent
                anchors.margins: 8
                spacing: 4
                Text { textFormat: Text.PlainText; font.bold: true; text: splitCard.title + "  " + splitCard.total }
                Text { textFormat: Text.PlainText; text: L10n.tr.format("quendaCheckoutPaid") + "  " + splitCard.paid }
                Text { textFormat: Text.PlainText; text: L10n.tr.format("checkoutScreensAmountDue") + "  " + splitCard.remaining }
            }
            Text {
                anchors.centerIn: parent
                visible: splitCard.done
                textFormat: Text.PlainText
                font.pixelSize: 48
                text: "\u2713"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: mainTop.controller.selectCheck(splitCard.index)
            }
        }
    }

    Row {
        id: lower
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
        spacing: 8
        height: 76
        readonly property real share: (width - 2 * spacing) / 3
        readonly property real pair: (width - spacing) / 2

        NewQuendaCheckoutButton {
            objectName: "quendaPortraitCancel"
            visible: mainTop.controller.selecting
            width: lower.pair
            text: L10n.tr.format("quendaCheckoutCancel")
            tapAction: () => mainTop.controller.cancelSelection()
        }
        NewQuendaCheckoutButton {
            objectName: "quendaPortraitConfirm"
            visible: mainTop.controller.selecting
            width: lower.pair
            color: KitTheme.screenColors.active
            text: L10n.tr.format("quendaCheckoutConfirm")
            tapAction: () => mainTop.controller.confirmSelection()
        }
        NewQuendaCheckoutButton {
            objectName: "quendaPortraitCash"
            visible: !mainTop.controller.selecting
            width: lower.share
            disabled: mainTop.controller.payDisabled
            text: L10n.tr.format("quendaCheckoutCash")
            tapAction: () => mainTop.controller.portraitPay(0)
        }
        NewQuendaCheckoutButton {
            objectName: "quendaPortraitCard"
            visible: !mainTop.controller.selecting
            width: lower.share
            disabled: mainTop.controller.payDisabled
            text: L10n.tr.format("quendaCheckoutCard")
            tapAction: () => mainTop.controller.portraitPay(1)
        }
        NewQuendaCheckoutButton {
            objectName: "quendaPortraitOther"
            visible: !mainTop.controller.selecting
            width: lower.share
            disabled: mainTop.controller.payDisabled
            text: L10n.tr.format("quendaCheckoutOtherPayment")
            tapAction: () => mainTop.controller.portraitPay(2)
        }
    }
}
