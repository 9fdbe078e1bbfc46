pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.SupportRequest

// The call-back request before a sign-in: name, phone through the
// account's mask and a comment. While the request runs the page is only the
// loading indicator.
Rectangle {
    id: page

    required property CallMeScreenController controller

    color: KitTheme.colors.surface

    VelmarCircularLoadingIndicator {
        objectName: "callMeLoading"
        anchors.centerIn: parent
        visible: page.controller.loading
    }

    Item {
        anchors.fill: parent
        visible: !page.controller.loading

        VelmarAppBar {
            id: bar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            routeCanPop: true
            onBackRequested: page.controller.back()
        }
        Flickable {
            anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
            contentHeight: form.height + 40
            clip: true

            Column {
                id: form
                x: 20
                y: 20
                width: parent.width - 40
                spacing: 16

                Text {
                    objectName: "callMeTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: L10n.tr.format("callMeTitle")
                    font.pixelSize: 26
                    font.bold: true
                    color: KitTheme.colors.onSurface
                }
                VelmarTextFormField {
                    objectName: "callMeName"
                    width: parent.width
                    decoration: ({labelText: L10n.tr.format("callMeName")})
                    inputMethodHints: Qt.ImhNoPredictiveText
                    errorText: page.controller.nameError
                    changeAction: text => page.controller.setName(text)
                }
                VelmarTextFormField {
                    objectName: "callMePhone"
                    width: parent.width
                    decoration: ({labelText: L10n.tr.format("orderOrderScreenActionsChangeClientClientPhone")})
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    errorText: page.controller.phoneError
                    formatter: (before, start, end, typed) => page.controller.shapePhone(typed)
                    changeAction: text => page.controller.setPhone(text)
                }
                VelmarTextFormField {
                    objectName: "callMeComment"
                    width: parent.width
                    decoration: ({labelText: L10n.tr.format("callMeNote")})
                    changeAction: text => page.controller.setComment(text)
                    submitAction: () => page.controller.submit()
                }
                VelmarFilledButton {
                    objectName: "callMeSubmit"
                    width: parent.width
                    text: L10n.tr.format("callMeBtn")
                    disabled: !page.controller.canSubmit
                    tapAction: () => page.controller.submit()
                }
            }
        }
    }
}
