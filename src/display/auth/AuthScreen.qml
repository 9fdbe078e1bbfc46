import QtQuick
import Velmar.UiKit
import Velmar.Display.Auth

// The terminal's sign-in "/": the login form, the loading view while a step
// runs, and the failure view when the stored sign-in cannot reach the server.
Rectangle {
    id: page

    required property AuthScreenController controller

    color: KitTheme.colors.surface

    Item {
        objectName: "authForm"
        anchors.fill: parent
        visible: page.controller.view === AuthScreenController.Form

        VelmarAppBar {
            id: bar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            automaticLeading: false

            VelmarLanguagePicker {
                objectName: "languagePicker"
                anchors.verticalCenter: parent.verticalCenter
                changeAction: code => page.controller.changeLanguage(code)
            }
            VelmarIconButton {
                objectName: "settingsButton"
                iconCodePoint: 0xE904
                tapAction: () => page.controller.openServerSettings()
            }
        }

        Flickable {
            anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
            contentHeight: form.height + 64
            clip: true

            Column {
                id: form
                width: Math.min(parent.width - 32, 420)
                anchors.horizontalCenter: parent.horizontalCenter
                y: 32
                spacing: 16

                VelmarLogoBuilder {
                    objectName: "logo"
                    width: 120
                    height: 120
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                VelmarTextFormField {
                    id: loginField
                    objectName: "login_field"
                    width: parent.width
                    decoration: ({labelText: L10n.tr.format("authAuthInitialLablesLogin")})
                    initialValue: page.controller.login
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    errorText: page.controller.loginError
                    changeAction: text => page.controller.setLogin(text)
                    submitAction: () => passwordField.input.forceActiveFocus()
                    Component.onCompleted: input.forceActiveFocus()
                }
                VelmarPasswordFormField {
                    id: passwordField
                    objectName: "password_field"
                    width: parent.width
                    autovalidateMode: 0
                    decoration: ({labelText: L10n.tr.format("authAuthInitialLablesPassword")})
                    initialValue: page.controller.password
                    errorText: page.controller.passwordError
                    changeAction: text => page.controller.setPassword(text)
                    submitAction: () => page.controller.signIn()
                }
                Row {
                    objectName: "login_button"
                    width: parent.width
                    VelmarFilledButton {
                        objectName: "signInButton"
                        width: parent.width
                        text: L10n.tr.format("authAuthInitialButtonsSignIn")
                        disabled: !page.controller.canSignIn
                        tapAction: () => page.controller.signIn()
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 4
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: L10n.tr.format("authAuthInitialContentNoAccount")
                        font.pixelSize: 16
                        color: KitTheme.colors.onSurface
                    }
                    VelmarTextButton {
                        objectName: "signUpButton"
                        text: L10n.tr.format("authAuthInitialLablesSignUp")
                        tapAction: () => page.controller.signUp()
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 4
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: L10n.tr.format("authCallMeText")
                        font.pixelSize: 16
                        color: KitTheme.colors.onSurface
                    }
                    VelmarTextButton {
                        objectName: "callMeButton"
                        text: L10n.tr.format("authCallMeTextBtn")
                        tapAction: () => page.controller.callMe()
                    }
                }
            }
        }
    }

    VelmarCircularLoadingIndicator {
        objectName: "authLoading"
        anchors.centerIn: parent
        visible: page.controller.view === AuthScreenController.Loading
        caption: page.controller.view === AuthScreenController.Loading ? page.controller.message : ""
    }

    Item {
        objectName: "authFailure"
        anchors.fill: parent
        visible: page.controller.view === AuthScreenController.Failure

        VelmarTextButton {
            objectName: "logOutButton"
            anchors { right: parent.right; top: parent.top; margins: 16 }
            text: L10n.tr.format("settingsAccountLogOut")
            tapAction: () => page.controller.logOut()
        }
        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 64, 560)
            spacing: 24

            Text {
                objectName: "failureMessage"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: page.controller.view === AuthScreenController.Failure ? page.controller.message : ""
                font.pixelSize: 16
                color: KitTheme.colors.onSurface
            }
            Text {
                objectName: "failureRetryNote"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: L10n.tr.format("linkRetryingByItself")
                font.pixelSize: 14
                color: KitTheme.colors.onSurface
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16
                VelmarFilledButton {
                    objectName: "tryAgainButton"
                    text: L10n.tr.format("buttonTryAgain")
                    tapAction: () => page.controller.tryAgain()
                }
                VelmarOutlinedButton {
                    objectName: "cancelButton"
                    text: L10n.tr.format("buttonCancel")
                    tapAction: () => page.controller.cancel()
                }
            }
        }
    }

    // The last failure, for a second.
    SnackBar {
        objectName: "authError"
        // Above the shell's bottom status bar, which shows beside it.
        anchors.bottomMargin: 72
        text: page.controller.error
        z: 1
    }
}
