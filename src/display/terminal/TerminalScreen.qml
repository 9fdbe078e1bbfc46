import QtQuick
import Velmar.UiKit
import Velmar.Display.Terminal

// The terminal payment screen: one page per state of the payment flow. No
// back arrow: the flow itself decides when the screen closes.
Rectangle {
    id: screen

    required property TerminalScreenController controller

    color: "#ffffff"
    focus: true
    Keys.onBackPressed: (event) => { event.accepted = true }
    Keys.onEscapePressed: (event) => { event.accepted = true }
    Component.onCompleted: screen.controller.start()

    AppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("terminalScreenContentTitle")
        backVisible: false
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        readonly property string page: screen.controller.page

        Column {
            objectName: "terminalPage"
            property string page: body.page
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 520)
            spacing: 20
            visible: body.page !== ""

            Text {
                objectName: "terminalTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 24
                font.bold: true
                visible: body.page === "loading" || body.page === "success" || body.page === "failed"
                text: body.page === "success" ? screen.controller.title.toUpperCase() : screen.controller.title
            }

            // The page's mark: progress, success, failure or warning.
            Rectangle {
                objectName: "terminalMark"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72
                height: 72
                radius: 36
                color: body.page === "success" ? "#2e9e4f"
                     : (body.page === "failed" || body.page === "question") ? "#d83a3a" : "#f08c1a"

                Text {
                    anchors.centerIn: parent
                    color: "#ffffff"
                    font.pixelSize: 36
                    font.bold: true
                    textFormat: Text.PlainText
                    text: body.page === "success" ? "\u2713"
                        : (body.page === "failed" || body.page === "question" || body.page === "warning") ? "!"
                        : "\u2026"
                }
                RotationAnimation on rotation {
                    running: body.page === "loading" || body.page === "waitCustomer"
                    from: 0; to: 360; duration: 1600; loops: Animation.Infinite
                }
            }

            Text {
                objectName: "terminalErrorMessage"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 18
                font.bold: true
                visible: body.page === "failed" && text !== ""
                text: screen.controller.errorMessage
            }

            Text {
                objectName: "terminalText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: body.page === "loading" ? 30 : 22
                text: screen.controller.text
            }

            // Failure page.
            Row {
                width: parent.width
                spacing: 12
                visible: body.page === "failed"

                VelmarOutlinedButton {
                    objectName: "cancelButton"
                    width: screen.controller.canSkip ? (parent.width - 12) / 2 : parent.width
                    text: L10n.tr.format("orderListHintsCancel")
                    tapAction: () => screen.controller.cancel()
                }
                VelmarFilledButton {
                    objectName: "skipButton"
                    width: (parent.width - 12) / 2
                    visible: screen.controller.canSkip
                    text: L10n.tr.format("terminalScreenButtonsSkip")
                    tapAction: () => screen.controller.skip()
                }
            }

            // Wait-customer page.
            Column {
                width: parent.width
                spacing: 12
                visible: body.page === "waitCustomer"

                VelmarFilledButton {
                    objectName: "payHereButton"
                    width: parent.width
                    text: L10n.tr.format("terminalScreenButtonsPayHere")
                    tapAction: () => screen.controller.payHere()
                }
                VelmarOutlinedButton {
                    objectName: "waitDismissButton"
                    width: parent.width
                    text: L10n.tr.format("buttonCancel")
                    tapAction: () => screen.controller.dismiss()
                }
            }

            // Question and warning pages.
            Row {
                width: parent.width
                spacing: 12
                visible: body.page === "question" || body.page === "warning"

                VelmarFilledButton {
                    objectName: "dismissButton"
                    width: (parent.width - 12) / 2
                    text: L10n.tr.format("buttonCancel")
                    tapAction: () => screen.controller.dismiss()
                }
                VelmarOutlinedButton {
                    objectName: "confirmButton"
                    width: (parent.width - 12) / 2
                    visible: body.page === "question"
                    text: L10n.tr.format("buttonConfirm")
                    tapAction: () => screen.controller.confirm()
                }
                VelmarOutlinedButton {
                    objectName: "warningSkipButton"
                    width: (parent.width - 12) / 2
                    visible: body.page === "warning"
                    text: L10n.tr.format("terminalScreenButtonsSkip")
                    tapAction: () => screen.controller.skipWarning()
                }
            }
        }

        Text {
            objectName: "terminalType"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 16 }
            textFormat: Text.PlainText
            color: "#8a8a8a"
            font.pixelSize: 12
            text: screen.controller.terminalType
        }
    }
}
