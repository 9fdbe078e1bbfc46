pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit

// The PIN pad wherever a PIN is typed: a read-only masked field with its
// eye button above a four-by-four pad whose keys all stand from the start,
// the extra ones disabled until something is typed. The owner receives the
// typed text through `submitted` (the form then empties itself) and, with
// `cancellable`, the Cancel key through `cancelled`. It checks nothing itself.
Column {
    id: form

    property bool showClockTime: false
    // Over a background image the typed text is black and the eye white.
    property bool onImage: false
    property string title
    // Absent: the theme's text colour for the digits.
    property var keyColor: undefined
    // The hint over the empty white field.
    property color hintColor: KitTheme.theme.hintColor
    property bool showErrors: false
    property bool cancellable: false
    // The owner's current failure, shown only with showErrors.
    property string failure
    readonly property alias logic: pinRules
    readonly property color labelColor: keyColor !== undefined ? keyColor : KitTheme.colors.onSurface

    signal submitted(string pin)
    signal cancelled()

    width: 300
    spacing: 16
    // A keyboard or a wedge reader types on the pad as its keys do.
    Keys.onPressed: event => { event.accepted = pinRules.typed(event.key, event.text) }

    AccessPinFormState {
        id: pinRules
        objectName: "accessPinFormState"
        showClockTime: form.showClockTime
        showErrors: form.showErrors
        cancellable: form.cancellable
        failure: form.failure
        onSubmitted: pin => form.submitted(pin)
        onCancelled: form.cancelled()
    }
    Rectangle {
        objectName: "accessPinField"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 270
        height: 52
        radius: 4
        color: KitTheme.screenColors.paper
        border.width: 1
        border.color: KitTheme.theme.inputBorderColor
        Text {
            objectName: "accessPinText"
            anchors { left: parent.left; right: eye.left; verticalCenter: parent.verticalCenter; leftMargin: 12 }
            textFormat: Text.PlainText
            text: pinRules.displayText
            elide: Text.ElideLeft
            font.pointSize: 18
            color: form.onImage ? KitTheme.screenColors.onPaper : KitTheme.screenColors.ink
        }
        Text {
            objectName: "accessPinHint"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 12 }
            visible: pinRules.text === ""
            textFormat: Text.PlainText
            text: form.title
            font.pointSize: 16
            color: form.hintColor
        }
        Item {
            id: eye
            objectName: VelmarCalculators.testKey("keys.pin_pad.eye")
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: 48
            height: 48
            // Open eye while masked, crossed-out eye while shown.
            readonly property int codePoint: pinRules.masked ? 0xE906 : 0xE905
            VelmarIcon {
                anchors.centerIn: parent
                codePoint: eye.codePoint
                size: 24
                color: form.onImage ? KitTheme.screenColors.onDarkGround : KitTheme.screenColors.inkMuted
            }
            MouseArea {
                anchors.fill: parent
                onClicked: pinRules.toggleMasked()
            }
        }
    }
    Grid {
        objectName: "accessPinGrid"
        anchors.horizontalCenter: parent.horizontalCenter
        columns: 4
        spacing: 6
        // Sixteen fixed cells whose keys follow the state: a key stays the
        // same item while it is held, whatever the press changes.
        Repeater {
            model: 16
            Item {
                id: cell
                required property int index
                readonly property string kind: pinRules.cells[cell.index]
                objectName: "accessPinCell_" + (kind === "" ? "empty" + index : kind)
                width: 70
                height: 60
                AccessPinKey {
                    objectName: cell.kind === "submit" ? VelmarCalculators.testKey("keys.pin_pad.button")
                                                       : "accessPinKey"
                    anchors.fill: parent
                    rules: pinRules
                    kind: cell.kind
                    labelColor: form.labelColor
                    caption: cell.kind === "clear" ? "C"
                           : cell.kind === "clockTime" ? L10n.tr.format("authPinClockTime")
                           : cell.kind === "cancel" ? L10n.tr.format("buttonCancel")
                           : cell.kind.length === 1 ? cell.kind : ""
                    iconCodePoint: ({backspace: 0xE90F, submit: 0xE910})[cell.kind] || 0
                }
            }
        }
    }
    // The message has its room kept, so that the keys stay where the
    // finger is when a refusal comes and goes.
    Item {
        width: form.width
        height: 64
        SnackBar {
            objectName: VelmarCalculators.testKey("keys.pin_pad.alert")
            anchors.left: undefined
            anchors.right: undefined
            anchors.bottom: undefined
            anchors.margins: 0
            width: parent.width
            text: pinRules.message
        }
    }
}
