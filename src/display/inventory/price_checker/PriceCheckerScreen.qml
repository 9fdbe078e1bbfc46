pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Inventory

// The price checker station: the waiting view with the barcode field, or
// the cards of the last lookup until they clear; its own drawer with the
// interval and the exit; the not-found message, the interval dialog and
// the exit code dialog. The barcode field keeps the keyboard whenever it is
// shown, so that a wedge scanner's codes land in it.
Rectangle {
    id: screen

    required property PriceCheckerController controller
    readonly property var texts: controller.texts
    readonly property bool wide: width > 600

    color: KitTheme.colors.surface
    // The station is left only with the exit code, never by the system back.
    Keys.onBackPressed: (event) => { event.accepted = true }

    Connections {
        target: screen.controller
        // A wrong code is typed again from an empty field.
        function onExitChanged() {
            if (screen.controller.exitOpen && !screen.controller.exitChecking && screen.controller.exitMessage !== "")
                codeField.text = "";
        }
        // Not while a dialog is up: a result clearing under the exit dialog
        // must not take the keyboard from its code field.
        function onBarcodeFocusWanted() {
            if (barcodeField.visible && !exitDialog.visible && !intervalDialog.visible)
                barcodeField.forceActiveFocus();
        }
    }
    Component.onCompleted: barcodeField.forceActiveFocus()

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        color: KitTheme.colors.surface

        KitIcon {
            objectName: "priceCheckerLeading"
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            size: 28
            name: "menu"
            color: KitTheme.colors.onSurface
            TapHandler {
                onTapped: screen.controller.menuButton ? screen.controller.leaveToMenu() : drawer.open()
            }
        }
        VelmarText {
            objectName: "priceCheckerTitle"
            anchors.centerIn: parent
            text: screen.texts.title
            font.pixelSize: 18
            font.bold: true
            color: KitTheme.colors.onSurface
        }
        Row {
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 20
            KitIcon {
                id: languageButton
                objectName: "priceCheckerLanguage"
                size: 28
                name: "translate"
                color: KitTheme.colors.onSurface
                TapHandler { onTapped: languageMenu.open() }
                KitMenu {
                    id: languageMenu
                    y: 40
                    onClosed: barcodeField.forceActiveFocus()
                    Repeater {
                        model: [{"code": "ru", "label": "Русский"}, {"code": "en", "label": "English"},
                            {"code": "kk", "label": "Қазақша"}]
                        delegate: MenuItem {
                            required property var modelData
                            objectName: "priceCheckerLanguage_" + modelData.code
                            height: 48
                            text: modelData.label
                            onTriggered: screen.controller.setLanguage(modelData.code)
                        }
                    }
                }
            }
            KitIcon {
                objectName: "priceCheckerTimer"
                size: 28
                name: "timer"
                color: KitTheme.colors.onSurface
                TapHandler { onTapped: intervalDialog.openWith() }
            }
            KitIcon {
                size: 28
                name: "qr_code_scanner"
                color: KitTheme.colors.onSurface
            }
        }
    }

    Flickable {
        id: waiting
        objectName: "priceCheckerWaiting"
        visible: !screen.controller.showingCards
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        contentHeight: waitingBody.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: waitingBody
            y: 16
            x: (waiting.width - width) / 2
            width: Math.min(waiting.width - 32, 560)
            spacing: 16
            VelmarText {
                objectName: "priceCheckerHeading"
                anchors.horizontalCenter: parent.horizontalCenter
                text: screen.texts.heading
                font.pixelSize: 28
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            KitIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 140
                name: "inventory_2"
                color: KitTheme.colors.primary
            }
            Rectangle {
                width: parent.width
                height: cardBody.height + 32
                radius: 12
                color: KitTheme.colors.surfaceContainer
                Column {
                    id: cardBody
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 12
                    Item {
                        width: parent.width
                        height: barcodeField.height
                        VelmarTextField {
                            id: barcodeField
                            objectName: "priceCheckerBarcode"
                            width: parent.width
                            title: screen.texts.fieldLabel
                            text: screen.controller.barcode
                            changeAction: (text) => { screen.controller.barcode = text; }
                            submitAction: (text) => screen.controller.submit(text)
                        }
                        // Inside the field's box, over its right end.
                        KitIcon {
                            objectName: "priceCheckerClear"
                            anchors { right: parent.right; rightMargin: 12; bottom: parent.bottom; bottomMargin: 13 }
                            size: 22
                            name: "clear"
                            color: KitTheme.colors.onSurface
                            TapHandler { onTapped: screen.controller.barcode = "" }
                        }
                    }
                    CommonPrimaryButton {
                        objectName: "priceCheckerCheck"
                        width: parent.width
                        label: screen.texts.checkButton
                        pressAction: () => screen.controller.check()
                    }
                }
            }
        }
    }

    ListView {
        objectName: "priceCheckerCards"
        visible: screen.controller.showingCards
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom; margins: 16 }
        clip: true
        spacing: 16
        model: screen.controller.cards
        delegate: Rectangle {
            id: card
            required property string barcode
            required property string name
            required property string picture
            required property string price
            required property string description
            required property string description2
            required property string articul
            width: ListView.view.width
            height: cardColumn.height + 32
            radius: 12
            color: KitTheme.colors.surfaceContainer
            Column {
                id: cardColumn
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 10
                VelmarText {
                    objectName: "priceCheckerCardBarcode"
                    visible: card.barcode !== ""
                    text: card.barcode
                    textFormat: Text.PlainText
                    font.bold: true
                    color: KitTheme.colors.onSurface
                }
                VelmarText {
                    objectName: "priceCheckerCardName"
                    visible: card.name !== ""
                    width: parent.width
                    horizontalAlignment: screen.wide ? Text.AlignHCenter : Text.AlignLeft
                    wrapMode: Text.Wrap
                    text: card.name
                    textFormat: Text.PlainText
                    font.pixelSize: 28
                    font.bold: true
                    color: KitTheme.colors.onSurface
                }
                Rectangle {
                    visible: card.picture !== ""
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, 320)
                    height: width
                    radius: screen.wide ? 0 : 12
                    color: screen.wide ? "transparent" : KitTheme.colors.surface
                    clip: true
                    Image {
                        anchors.fill: parent
                        anchors.margins: screen.wide ? 0 : 8
                        source: card.picture
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                }
                VelmarText {
                    objectName: "priceCheckerCardPrice"
                    visible: card.price !== ""
                    width: parent.width
                    horizontalAlignment: screen.wide ? Text.AlignHCenter : Text.AlignLeft
                    text: card.price
                    textFormat: Text.PlainText
                    font.pixelSize: 32
                    font.bold: true
                    color: KitTheme.colors.onSurface
                }
                Repeater {
                    model: [card.description, card.description2, card.articul]
                    delegate: Rectangle {
                        required property string modelData
                        visible: modelData !== ""
                        width: cardColumn.width
                        height: visible ? detail.height + 16 : 0
                        radius: 8
                        color: KitTheme.colors.surface
                        VelmarText {
                            id: detail
                            x: 8
                            y: 8
                            width: parent.width - 16
                            wrapMode: Text.Wrap
                            text: parent.modelData
                            textFormat: Text.PlainText
                            color: KitTheme.colors.onSurface
                        }
                    }
                }
            }
        }
    }

    // The station's own drawer, from the left edge over the whole height.
    KitModalPopup {
        id: drawer
        objectName: "priceCheckerDrawer"
        x: 0
        y: 0
        width: Math.min(screen.width * 0.8, 320)
        height: screen.height
        padding: 0
        background: Rectangle { color: KitTheme.colors.surface }
        onClosed: if (!intervalDialog.visible && !exitDialog.visible) barcodeField.forceActiveFocus()
        Column {
            anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 96 }
            ItemDelegate {
                objectName: "priceCheckerDrawerInterval"
                width: parent.width
                padding: 16
                contentItem: Column {
                    VelmarText { text: screen.texts.intervalItem; font.pixelSize: 16; color: KitTheme.colors.onSurface }
                    VelmarText {
                        objectName: "priceCheckerDrawerIntervalSeconds"
                        text: screen.controller.interval + " секунд"
                        font.pixelSize: 12
                        color: KitTheme.colors.onSurface
                    }
                }
                onClicked: { drawer.close(); intervalDialog.openWith(); }
            }
            ItemDelegate {
                objectName: "priceCheckerDrawerExit"
                width: parent.width
                padding: 16
                contentItem: VelmarText { text: screen.texts.exitItem; font.pixelSize: 16; color: KitTheme.colors.onSurface }
                onClicked: { drawer.close(); screen.controller.openExit(); }
            }
        }
    }

    // A message drawn over the page rather than a popup, so that the barcode
    // field keeps the keyboard while it shows; a tap anywhere closes it.
    MouseArea {
        anchors.fill: parent
        visible: screen.controller.notFoundShown
        z: 20
        onClicked: screen.controller.closeNotFound()
    }
    Rectangle {
        id: notFound
        objectName: "priceCheckerNotFound"
        visible: screen.controller.notFoundShown
        z: 21
        anchors.centerIn: parent
        width: Math.min(screen.width - 48, 420)
        height: notFoundBody.height + 40
        radius: 16
        color: KitTheme.colors.surface
        border.color: KitTheme.screenColors.divider
        Column {
            id: notFoundBody
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 12
            VelmarText {
                objectName: "priceCheckerNotFoundTitle"
                width: parent.width
                wrapMode: Text.Wrap
                text: screen.texts.notFoundTitle
                font.bold: true
                font.pixelSize: 20
                color: KitTheme.colors.error
            }
            VelmarText {
                width: parent.width
                wrapMode: Text.Wrap
                text: screen.texts.notFoundMessage
                color: KitTheme.colors.onSurface
            }
        }
    }

    KitModalPopup {
        id: intervalDialog
        objectName: "priceCheckerIntervalDialog"
        function openWith() {
            intervalField.text = String(screen.controller.interval);
            open();
        }
        anchors.centerIn: parent
        width: Math.min(screen.width - 48, 380)
        padding: 20
        background: Rectangle { radius: 16; color: KitTheme.colors.surface }
        onClosed: barcodeField.forceActiveFocus()
        Column {
            width: parent.width
            spacing: 12
            VelmarText {
                text: screen.texts.intervalTitle
                font.bold: true
                font.pixelSize: 20
                color: KitTheme.colors.onSurface
            }
            VelmarTextField {
                id: intervalField
                objectName: "priceCheckerIntervalField"
                width: parent.width
                title: screen.texts.intervalField + "(сек)"
                inputMethodHints: Qt.ImhDigitsOnly
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                VelmarTextButton {
                    objectName: "priceCheckerIntervalCancel"
                    text: screen.texts.intervalCancel
                    tapAction: () => intervalDialog.close()
                }
                VelmarTextButton {
                    objectName: "priceCheckerIntervalOk"
                    text: "Ok"
                    tapAction: () => {
                        screen.controller.applyInterval(intervalField.text);
                        intervalDialog.close();
                    }
                }
            }
        }
    }

    KitModalPopup {
        id: exitDialog
        objectName: "priceCheckerExitDialog"
        visible: screen.controller.exitOpen
        closePolicy: Popup.NoAutoClose
        anchors.centerIn: parent
        width: Math.min(screen.width - 48, 380)
        padding: 20
        background: Rectangle { radius: 16; color: KitTheme.colors.surface }
        onOpened: { codeField.text = ""; codeField.forceActiveFocus(); }
        onClosed: barcodeField.forceActiveFocus()
        Column {
            width: parent.width
            spacing: 12
            VelmarText {
                text: L10n.tr.format("priceCheckerChangeUser")
                font.bold: true
                font.pixelSize: 20
                color: KitTheme.colors.onSurface
            }
            VelmarTextField {
                id: codeField
                objectName: "priceCheckerExitCode"
                width: parent.width
                title: L10n.tr.format("priceCheckerEnterCode")
                obscureText: true
                inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                submitAction: (text) => screen.controller.tryExit(text)
            }
            VelmarText {
                objectName: "priceCheckerExitMessage"
                visible: text !== ""
                width: parent.width
                wrapMode: Text.Wrap
                text: screen.controller.exitMessage
                color: KitTheme.colors.error
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                VelmarTextButton {
                    objectName: "priceCheckerExitCancel"
                    text: L10n.tr.format("formsCancel")
                    tapAction: () => screen.controller.cancelExit()
                }
                VelmarTextButton {
                    objectName: "priceCheckerExitConfirm"
                    text: L10n.tr.format("priceCheckerChangeUser")
                    disabled: screen.controller.exitChecking
                    tapAction: () => screen.controller.tryExit(codeField.text)
                }
            }
        }
    }
}
