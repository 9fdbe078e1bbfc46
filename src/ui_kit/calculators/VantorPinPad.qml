import QtQuick
import Velmar.UiKit

// The Vantor PIN pads: the phone pad (mobile) always shows its fifteen
// cells; the desk pad shows "Timeclock", clear, back-space and "Go" only
// while the entry holds something. The pad hands the PIN to its state's sink.
Column {
    id: pad

    property alias mobile: rules.mobile
    property string caption: L10n.tr.format("authPinEnterPass")
    property string hint: L10n.tr.format("authPinPin")
    readonly property alias logic: rules
    property string message

    spacing: 16
    // A keyboard or a wedge reader types on the pad as its keys do.
    Keys.onPressed: event => { event.accepted = rules.typed(event.key, event.text) }

    VantorPinPadState {
        id: rules
        objectName: "vantorPinPadState"
        onRefused: text => {
            pad.message = text;
            messageTimer.restart();
        }
    }
    Timer {
        id: messageTimer
        interval: 4000
        onTriggered: pad.message = ""
    }
    VantorPinEntryField {
        objectName: "vantorEntry"
        anchors.horizontalCenter: parent.horizontalCenter
        width: pad.mobile ? 350 : 270
        caption: pad.caption
        hint: pad.hint
        controller: rules.controller
    }
    Grid {
        id: grid
        objectName: "vantorGrid"
        anchors.horizontalCenter: parent.horizontalCenter
        columns: pad.mobile ? 3 : 4
        spacing: 8
        Repeater {
            model: rules.hasText, rules.cells()
            Item {
                id: cell
                required property var modelData
                // The cells sit in the grid, the grid in the pad.
                readonly property VantorPinPad pad: parent ? (parent.parent as VantorPinPad) : null
                objectName: "vantorCell_" + modelData.kind + (modelData.kind === "digit" ? modelData.digit : "")
                width: modelData.width
                height: 56
                VantorPinButton {
                    objectName: cell.modelData.kind === "go" ? VelmarCalculators.testKey("keys.pin_pad.button")
                                                             : "vantorKey"
                    visible: cell.modelData.kind !== "empty"
                    width: cell.width
                    color: cell.modelData.kind === "go" ? KitTheme.screenColors.entryAccent : KitTheme.screenColors.darkKey
                    digit: cell.modelData.kind === "digit" ? String(cell.modelData.digit) : ""
                    iconSize: cell.pad && cell.pad.mobile ? 20 : 30
                    captionPixelSize: cell.pad && cell.pad.mobile ? 12 : 22
                    iconCodePoint: ({clear: 0xE903, backspace: 0xE90F, go: 0xE910})[cell.modelData.kind] || 0
                    caption: cell.modelData.kind === "timeclock" ? L10n.tr.format("authPinTimeClock")
                           : cell.modelData.kind === "go" ? L10n.tr.format("authPinGo") : ""
                    tapAction: () => {
                        switch (cell.modelData.kind) {
                        case "digit":
                            rules.pressDigit(cell.modelData.digit);
                            break;
                        case "clear":
                            rules.pressClear();
                            break;
                        case "backspace":
                            rules.pressBackspace();
                            break;
                        case "timeclock":
                            rules.pressTimeclock();
                            break;
                        case "go":
                            rules.pressGo();
                            break;
                        }
                    }
                }
            }
        }
    }
    // The message has its room kept, so that the pad never grows or moves
    // under the finger when a refusal comes and goes.
    Item {
        width: grid.width
        height: 64
        SnackBar {
            objectName: VelmarCalculators.testKey("keys.pin_pad.alert")
            anchors.left: undefined
            anchors.right: undefined
            anchors.bottom: undefined
            anchors.margins: 0
            width: parent.width
            text: pad.message
        }
    }
}
