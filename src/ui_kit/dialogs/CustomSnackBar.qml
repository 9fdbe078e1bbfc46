import QtQuick
import Velmar.UiKit

// The compact red refusal of the PIN, order, table and checkout screens:
// shown by show(), gone after `durationValue` ms of the kit clock (1 s when
// not given).
Rectangle {
    id: bar

    property string message
    property int durationValue: -1
    readonly property int effectiveDuration: durationValue > 0 ? durationValue : 1000
    property alias timer: timer

    function show() {
        visible = true;
        timer.interval = effectiveDuration;
        timer.start();
    }
    function hide() {
        timer.stop();
        visible = false;
    }

    objectName: KitComponents.testKey("keys.pin_pad.alert")
    visible: false
    width: 450
    implicitHeight: label.implicitHeight + 28
    radius: 8
    clip: true
    color: KitTheme.screenColors.invalidFace

    KitTimer {
        id: timer
        onTriggered: bar.visible = false
    }
    Text {
        id: label
        objectName: "snackBarText"
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: KitTheme.screenColors.invalid
        font.family: KitTheme.appTheme.textTheme.bodyMedium.font.family
        font.pixelSize: 14
        text: bar.message
    }
}
