import QtQuick
import Velmar.UiKit

// A switch with a text that tells its state: the on text while on, the off
// text while off. A toggle redraws first, then tells the change action.
Row {
    id: labelled

    property bool value: false
    property var changeAction: null
    property string onText
    property string offText
    property color textColor: KitTheme.appTheme.colorScheme.onSurface
    property bool shown: value

    spacing: 12
    onValueChanged: shown = value

    VelmarText {
        objectName: "switchText"
        anchors.verticalCenter: parent.verticalCenter
        text: KitBasics.labelledSwitchText(labelled.shown, labelled.onText, labelled.offText)
        textStyle: KitTheme.appTheme.textTheme.bodyLarge
        color: labelled.textColor
    }
    CupertinoSwitch {
        objectName: "switchTrack"
        checked: labelled.shown
        toggleAction: next => {
            labelled.shown = next;
            KitFields.call(labelled.changeAction, next);
        }
    }
}
