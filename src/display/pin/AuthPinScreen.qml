pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Pin

// The PIN screen "/pin": the loading ring of a full synchronisation, the
// error view of a failed one with "Try again" and "Back", otherwise the
// layout of the interface edition (Velmar, Quenda, Vantor, Dravon). The
// progress band and the refusal's snack bar stand over every layout.
Rectangle {
    id: page

    required property AuthPinScreenController controller

    color: KitTheme.colors.surface

    VelmarCircularLoadingIndicator {
        objectName: "pinFullSync"
        anchors.centerIn: parent
        size: 107
        visible: page.controller.view === AuthPinScreenController.FullSync
    }

    Rectangle {
        objectName: "pinError"
        anchors.fill: parent
        visible: page.controller.view === AuthPinScreenController.Error
        color: KitTheme.screenColors.darkGround

        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            spacing: 12

            Text {
                objectName: "pinErrorText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: page.controller.errorText
                font.pixelSize: 16
                color: KitTheme.screenColors.onDarkGround
            }
            CustomButton {
                objectName: "pinTryAgain"
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.tr.format("buttonTryAgain")
                tapAction: () => page.controller.tryAgain()
            }
            CustomButton {
                objectName: "pinBack"
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.tr.format("authPinBack")
                tapAction: () => page.controller.back()
            }
        }
    }

    Item {
        id: layout
        objectName: "pinLayout"
        anchors.fill: parent
        visible: page.controller.view === AuthPinScreenController.Layout

        Rectangle {
            id: velmarLayout
            anchors.fill: parent
            visible: page.controller.layout === AuthPinScreenController.Velmar
            objectName: "pinVelmar"
            color: KitTheme.colors.surface

            VelmarAppBar {
                id: velmarBar
                anchors { left: parent.left; right: parent.right; top: parent.top }
                title: page.controller.salesPointName
                size: 1
                automaticLeading: false
                VelmarIconButton {
                    objectName: "pinSupport"
                    width: 48
                    height: 48
                    iconCodePoint: 59669
                    Accessible.name: L10n.tr.format("getSupport")
                    tapAction: () => page.controller.openSupport()
                }
            }
            Item {
                anchors { left: parent.left; right: parent.right; top: velmarBar.bottom; bottom: parent.bottom }

                VelmarCircularLoadingIndicator {
                    objectName: "pinVelmarLoading"
                    anchors.centerIn: parent
                    size: 107
                    visible: page.controller.velmarBody === AuthPinScreenController.Loading
                }
                Text {
                    objectName: "pinChooseMenu"
                    anchors.centerIn: parent
                    visible: page.controller.velmarBody === AuthPinScreenController.ChooseMenu
                    textFormat: Text.PlainText
                    text: L10n.tr.format("authPinChooseMenu")
                    font.pixelSize: 18
                    color: KitTheme.colors.onSurface
                }
                Item {
                    anchors.fill: parent
                    visible: page.controller.velmarBody === AuthPinScreenController.PinPad
                             || page.controller.velmarBody === AuthPinScreenController.SignedIn

                    AuthPinBackground {
                        anchors.fill: parent
                        address: page.controller.backgroundUrl
                        shade: 0.4
                    }
                    Flickable {
                        anchors.fill: parent
                        contentHeight: velmarColumn.height + 48
                        clip: true

                        Column {
                            id: velmarColumn
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: page.height < 700 ? Math.max(24, (parent.height - height) / 2) : 24
                            spacing: 24

                            Item {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 120
                                height: 120
                                Image {
                                    id: velmarLogo
                                    objectName: "pinLogo"
                                    anchors.fill: parent
                                    source: page.controller.logoUrl
                                    fillMode: Image.PreserveAspectFit
                                    asynchronous: true
                                    visible: velmarLogo.status === Image.Ready
                                }
                                VelmarLogoBuilder {
                                    anchors.fill: parent
                                    visible: velmarLogo.status !== Image.Ready
                                }
                            }
                            VelmarPinPad {
                                objectName: "pinVelmarPad"
                                anchors.horizontalCenter: parent.horizontalCenter
                                visible: page.controller.velmarBody === AuthPinScreenController.PinPad
                                obscureText: true
                                clearOnResult: true
                                resultAction: text => page.controller.submit(AuthPinScreenController.VelmarPad, text)
                                // A PIN can be typed on a keyboard as soon as the pad shows.
                                Component.onCompleted: if (visible) forceActiveFocus()
                                onVisibleChanged: if (visible) forceActiveFocus()
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            id: quendaLayout
            anchors.fill: parent
            visible: page.controller.layout === AuthPinScreenController.Quenda
            objectName: "pinQuenda"
            color: KitTheme.screenColors.darkGround

            AuthPinBackground {
                anchors.fill: parent
                address: page.controller.backgroundUrl
                shade: 0
            }
            Text {
                id: quendaTitle
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 16 }
                textFormat: Text.PlainText
                text: page.controller.salesPointName
                font.pixelSize: 20
                color: KitTheme.screenColors.onDarkGround
            }
            Rectangle {
                anchors.centerIn: parent
                width: quendaCalculator.width + 32
                height: quendaCalculator.height + 32
                radius: 12
                color: page.controller.backgroundUrl !== "" ? KitTheme.screenColors.translucentPanel : "transparent"

                VelmarTextController { id: quendaText }
                QuendaCalculator {
                    id: quendaCalculator
                    objectName: "pinQuendaCalculator"
                    anchors.centerIn: parent
                    controller: quendaText
                    obscure: true
                    pin: true
                    title: L10n.tr.format("authAuthInitialLablesLogin")
                    hint: L10n.tr.format("clockTimeContentYourPin")
                    doneAction: () => {
                        page.controller.submit(AuthPinScreenController.QuendaSubmit, quendaText.text);
                        quendaText.clear();
                    }
                    // A PIN can be typed on a keyboard as soon as the pad shows.
                    Component.onCompleted: if (quendaLayout.visible) forceActiveFocus()
                    Connections {
                        target: quendaLayout
                        function onVisibleChanged() { if (quendaLayout.visible) quendaCalculator.forceActiveFocus() }
                    }
                }
            }
        }

        Rectangle {
            id: vantorLayout
            anchors.fill: parent
            visible: page.controller.layout === AuthPinScreenController.Vantor
            objectName: "pinVantor"
            color: KitTheme.screenColors.darkGround

            Text {
                id: vantorTitle
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 16 }
                textFormat: Text.PlainText
                text: page.controller.salesPointName
                font.pixelSize: 20
                color: KitTheme.screenColors.onDarkGround
            }
            Flickable {
                anchors { left: parent.left; right: parent.right; top: vantorTitle.bottom; bottom: parent.bottom }
                contentHeight: vantorBox.height + 48
                clip: true

                Rectangle {
                    id: vantorBox
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: Math.max(24, (parent.height - height) / 2)
                    width: vantorContent.width + 32
                    height: vantorContent.height + 32
                    radius: 12
                    color: page.controller.backgroundUrl !== "" ? KitTheme.screenColors.translucentPanel : "transparent"

                    Column {
                        id: vantorContent
                        anchors.centerIn: parent
                        spacing: 16

                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 70
                            height: 70
                            radius: 35
                            color: KitTheme.screenColors.onDarkGround
                            Image {
                                id: vantorLogo
                                anchors.centerIn: parent
                                width: 70
                                height: 70
                                source: page.controller.logoUrl
                                fillMode: Image.PreserveAspectFit
                                asynchronous: true
                                visible: vantorLogo.status === Image.Ready
                            }
                            VelmarLogoBuilder {
                                anchors.centerIn: parent
                                width: 56
                                height: 56
                                visible: vantorLogo.status !== Image.Ready
                            }
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            textFormat: Text.PlainText
                            text: page.controller.workplaceName !== "" ? page.controller.workplaceName
                                                                       : L10n.tr.format("drawerHeaderWorkplace")
                            font.pixelSize: 16
                            color: KitTheme.screenColors.onDarkGround
                        }
                        VantorPinPad {
                            id: vantorPad
                            objectName: "pinVantorPad"
                            anchors.horizontalCenter: parent.horizontalCenter
                            mobile: page.width < 600
                            Component.onCompleted: {
                                page.controller.attachPad(vantorPad.logic);
                                // A PIN can be typed on a keyboard as soon as the pad shows.
                                if (vantorLayout.visible) forceActiveFocus();
                            }
                            Connections {
                                target: vantorLayout
                                function onVisibleChanged() { if (vantorLayout.visible) vantorPad.forceActiveFocus() }
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            id: dravonPage
            anchors.fill: parent
            visible: page.controller.layout === AuthPinScreenController.Dravon
            objectName: "pinDravon"
            readonly property bool portrait: dravonPage.height >= dravonPage.width
            color: KitTheme.screenColors.darkGround
            // Shown, the layout offers the quick access.
            onVisibleChanged: if (dravonPage.visible) page.controller.dravonLayoutShown()
            Component.onCompleted: if (dravonPage.visible) page.controller.dravonLayoutShown()

            AuthPinBackground {
                anchors.fill: parent
                address: page.controller.backgroundUrl
                shade: 0
            }
            Text {
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 16 }
                visible: dravonPage.portrait
                textFormat: Text.PlainText
                text: page.controller.salesPointName
                font.pixelSize: 20
                color: KitTheme.screenColors.onDarkGround
            }
            Grid {
                anchors.centerIn: parent
                columns: dravonPage.portrait ? 1 : 2
                spacing: 32

                Column {
                    spacing: 12
                    Text {
                        objectName: "pinDravonTime"
                        textFormat: Text.PlainText
                        text: dravonClock.time
                        font.pixelSize: dravonPage.portrait ? 28 : 56
                        color: KitTheme.screenColors.onDarkGround
                    }
                    Text {
                        objectName: "pinDravonDate"
                        textFormat: Text.PlainText
                        text: dravonClock.date
                        font.pixelSize: 18
                        color: KitTheme.screenColors.onDarkGround
                    }
                    Text {
                        visible: !dravonPage.portrait
                        textFormat: Text.PlainText
                        text: page.controller.salesPointName
                        font.pixelSize: 18
                        color: KitTheme.screenColors.onDarkGround
                    }
                    Text {
                        textFormat: Text.PlainText
                        text: page.controller.workplaceName !== "" ? page.controller.workplaceName
                                                                   : L10n.tr.format("drawerHeaderWorkplace")
                        font.pixelSize: 20
                        font.weight: Font.Medium
                        color: KitTheme.screenColors.onDarkGround
                    }
                    CustomButton {
                        objectName: "pinQuickAccess"
                        visible: page.controller.quickAccessShown
                        buttonWidth: 350
                        text: L10n.tr.format("authPinQuickAccess")
                        tapAction: () => page.controller.quickAccess()
                    }
                }
                AccessPinForm {
                    id: dravonForm
                    objectName: "pinDravonForm"
                    showClockTime: true
                    title: dravonPage.portrait ? "" : L10n.tr.format("authPinEnterPass")
                    keyColor: KitTheme.screenColors.keyFace
                    // The edition theme's hint reads on the white field in
                    // either brightness.
                    hintColor: KitTheme.appTheme.hintColor
                    showErrors: false
                    onSubmitted: pin => page.controller.submit(AuthPinScreenController.DravonSubmit, pin)
                    Component.onCompleted: page.controller.attachPad(dravonForm.logic)
                }
                // "onImage" reads as a handler name, so it is bound here.
                Binding {
                    target: dravonForm
                    property: "onImage"
                    value: page.controller.backgroundUrl !== ""
                }
            }
            KitLiveClock {
                id: dravonClock
                timePattern: page.controller.clockTimePattern
                datePattern: page.controller.clockDatePattern
            }
        }
    }

    // The band of a sign-in in progress; a tap takes it away.
    Rectangle {
        objectName: "pinStatusSheet"
        anchors.fill: parent
        visible: page.controller.statusSheetOpen
        color: "transparent"

        MouseArea {
            anchors.fill: parent
            onClicked: page.controller.dismissStatusSheet()
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 56
            radius: 12
            color: KitTheme.screenColors.progress
            Text {
                objectName: "pinStatusText"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: page.controller.statusSheetText
                font.pixelSize: 16
                color: KitTheme.screenColors.onDarkGround
            }
        }
    }

    // Every layout offers the side drawer: its sync, settings and the
    // device's switches (kiosk, customer display, order-ready board). The
    // Quenda layout keeps it at the end of its title row.
    Item {
        objectName: "pinDrawerButton"
        visible: layout.visible
        anchors { top: parent.top; topMargin: 4 }
        x: page.controller.layout === AuthPinScreenController.Quenda ? page.width - width - 4 : 4
        width: 48
        height: 48
        Accessible.role: Accessible.Button
        Accessible.name: L10n.tr.format("yorvDrawerMenu")
        KitIcon {
            anchors.centerIn: parent
            size: 28
            name: "menu"
            color: page.controller.layout === AuthPinScreenController.Velmar ? KitTheme.colors.onSurface
                                                                           : KitTheme.screenColors.onDarkGround
        }
        TapHandler { onTapped: page.controller.openDrawer() }
    }

    Rectangle {
        objectName: "pinSnackBar"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 24 }
        visible: page.controller.message !== ""
        width: Math.min(page.width - 32, snackText.implicitWidth + 32)
        height: snackText.implicitHeight + 24
        radius: 8
        color: KitTheme.colors.error
        Text {
            id: snackText
            objectName: "pinSnackText"
            anchors.centerIn: parent
            width: Math.min(page.width - 64, implicitWidth)
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: page.controller.message
            font.pixelSize: 16
            color: KitTheme.colors.onError
        }
    }
}
