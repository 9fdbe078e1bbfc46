pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Terminal

// The terminal payment screen's page: the page of the payment flow's
// state, its mark, texts and buttons. It only shows the run its screen
// started.
Item {
    id: body

    required property TerminalScreenController controller

    readonly property int page: body.controller.page
    readonly property int mark: body.controller.mark

    Column {
        objectName: "terminalPage"
        property int page: body.page
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        spacing: 20
        visible: body.page !== TerminalScreenController.NoPage

        Text {
            objectName: "terminalTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: KitTheme.colors.onSurface
            font.pixelSize: 24
            font.bold: true
            visible: text !== ""
            text: body.controller.title
        }

        // The page's mark: progress, success, failure or warning.
        Rectangle {
            objectName: "terminalMark"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            radius: 36
            color: body.mark === TerminalScreenController.SuccessMark ? KitTheme.colors.success
                 : body.mark === TerminalScreenController.FailureMark ? KitTheme.colors.error
                 : KitTheme.colors.warning

            Text {
                anchors.centerIn: parent
                color: body.mark === TerminalScreenController.SuccessMark ? KitTheme.colors.onSuccess
                     : body.mark === TerminalScreenController.FailureMark ? KitTheme.colors.onError
                     : KitTheme.colors.onWarning
                font.pixelSize: 36
                font.bold: true
                textFormat: Text.PlainText
                text: body.mark === TerminalScreenController.SuccessMark ? "\u2713"
                    : body.mark === TerminalScreenController.ProgressMark ? "\u2026" : "!"
            }
            RotationAnimation on rotation {
                running: body.mark === TerminalScreenController.ProgressMark
                from: 0; to: 360; duration: 1600; loops: Animation.Infinite
            }
        }

        Text {
            objectName: "terminalErrorMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: KitTheme.colors.onSurface
            font.pixelSize: 18
            font.bold: true
            visible: text !== ""
            text: body.controller.errorMessage
        }

        Text {
            objectName: "terminalText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: KitTheme.colors.onSurface
            font.pixelSize: body.page === TerminalScreenController.LoadingPage ? 30 : 22
            text: body.controller.text
        }

        // Failure page.
        Row {
            width: parent.width
            spacing: 12
            visible: body.page === TerminalScreenController.FailedPage

            VelmarOutlinedButton {
                objectName: "cancelButton"
                width: body.controller.canSkip ? (parent.width - 12) / 2 : parent.width
                text: L10n.tr.format("orderListHintsCancel")
                tapAction: () => body.controller.cancel()
            }
            VelmarFilledButton {
                objectName: "skipButton"
                width: (parent.width - 12) / 2
                visible: body.controller.canSkip
                text: L10n.tr.format("terminalScreenButtonsSkip")
                tapAction: () => body.controller.skip()
            }
        }

        // Wait-customer page.
        Column {
            width: parent.width
            spacing: 12
            visible: body.page === TerminalScreenController.WaitCustomerPage

            VelmarFilledButton {
                objectName: "payHereButton"
                width: parent.width
                text: L10n.tr.format("terminalScreenButtonsPayHere")
                tapAction: () => body.controller.payHere()
            }
            VelmarOutlinedButton {
                objectName: "waitDismissButton"
                width: parent.width
                text: L10n.tr.format("buttonCancel")
                tapAction: () => body.controller.dismiss()
            }
        }

        // Question and warning pages.
        Row {
            width: parent.width
            spacing: 12
            visible: body.page === TerminalScreenController.QuestionPage
                     || body.page === TerminalScreenController.WarningPage

            VelmarFilledButton {
                objectName: "dismissButton"
                width: (parent.width - 12) / 2
                text: L10n.tr.format("buttonCancel")
                tapAction: () => body.controller.dismiss()
            }
            VelmarOutlinedButton {
                objectName: "confirmButton"
                width: (parent.width - 12) / 2
                visible: body.page === TerminalScreenController.QuestionPage
                text: L10n.tr.format("buttonConfirm")
                tapAction: () => body.controller.confirm()
            }
            VelmarOutlinedButton {
                objectName: "warningSkipButton"
                width: (parent.width - 12) / 2
                visible: body.page === TerminalScreenController.WarningPage
                text: L10n.tr.format("terminalScreenButtonsSkip")
                tapAction: () => body.controller.skipWarning()
            }
        }
    }

    Text {
        objectName: "terminalType"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 16 }
        textFormat: Text.PlainText
        color: KitTheme.colors.secondary
        font.pixelSize: 12
        text: body.controller.terminalType
    }
}
