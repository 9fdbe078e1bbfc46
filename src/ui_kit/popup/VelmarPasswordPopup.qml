import QtQuick
import QtQuick.Templates as T
import Velmar.UiKit

// Asks for the access code before a destructive server operation. "Done"
// with the right code answers confirmed, "Cancel" answers not confirmed, a
// wrong or empty code keeps the dialog open. What is typed stays in the
// dialog: it is never stored or logged.
T.Popup {
    id: popup

    property string title: L10n.tr.format("kitPasswordPopupTitle")
    // Called once with {confirmed}, or with null when dismissed without a button.
    property var resultAction: null
    property bool _answered: false
    property string _entered

    function show(givenTitle) {
        if (givenTitle)
            title = givenTitle;
        _answered = false;
        _entered = "";
        open();
    }
    function _answer(model) {
        _answered = true;
        close();
        if (typeof resultAction === "function")
            KitFields.call(resultAction, model);
    }

    parent: T.Overlay.overlay
    modal: true
    focus: true
    anchors.centerIn: parent
    width: 400
    padding: 24
    closePolicy: T.Popup.CloseOnEscape
    onClosed: {
        if (!_answered && typeof resultAction === "function")
            KitFields.call(resultAction, null);
        _answered = true;
        passwordField.effectiveController.text = "";
    }
    background: Rectangle {
        radius: 12
        color: KitTheme.screenColors.paper
    }
    contentItem: layout
    // Made here rather than in the deferred content item, so that its parts
    // can be named.
    readonly property Column _layout: Column {
        id: layout
        spacing: 8
        Text {
            objectName: "passwordPopupTitle"
            textFormat: Text.PlainText
            text: popup.title
            font.pixelSize: 20
            color: KitTheme.screenColors.onPaper
        }
        Item { width: 1; height: 8 }
        CustomTextField {
            id: passwordField
            objectName: "passwordPopupField"
            width: parent.width
            isPassword: true
            hintText: L10n.tr.format("authAuthInitialHintsPassword")
            changeAction: text => popup._entered = text
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            VelmarTextButton {
                objectName: "passwordPopupCancel"
                text: L10n.tr.format("kitCancel")
                tapAction: () => popup._answer({confirmed: false})
            }
            VelmarTextButton {
                objectName: "passwordPopupDone"
                text: L10n.tr.format("kitDone")
                tapAction: () => {
                    if (KitFields.passwordPopupAccepts(popup._entered))
                        popup._answer({confirmed: true});
                }
            }
        }
    }
}
