import QtQuick
import Velmar.UiKit

// The large button of the second edition's checkout panels.
//   text       the label (16 points, centred, dark ink while enabled: the
//              button's grounds are light)
//   color      the background; when disabled it is drawn at alpha 180/255
//              with a dark slate label and a tap does nothing
//   tapAction  run on a tap; may be null
//   bold       label weight 700 instead of 400
//   disabled   see `color`
// 76 high unless set otherwise. Pressing or hovering an enabled button lays
// the confirm green over it; the colour change takes 200 ms.
Item {
    id: button

    property string text
    property color color: KitTheme.screenColors.neutral
    property var tapAction: null
    property bool bold: false
    property bool disabled: false

    implicitWidth: label.implicitWidth + 24
    implicitHeight: 76

    Rectangle {
        objectName: "quendaCheckoutButtonFace"
        anchors.fill: parent
        radius: 6
        color: button.disabled
               ? Qt.rgba(button.color.r, button.color.g, button.color.b, 180 / 255)
               : (area.pressed || area.containsMouse) ? KitTheme.screenColors.active : button.color
        Behavior on color { ColorAnimation { duration: 200 } }
    }
    VelmarText {
        id: label
        objectName: "quendaCheckoutButtonLabel"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, button.width - 12)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: 16
        font.weight: button.bold ? Font.Bold : Font.Normal
        color: button.disabled ? KitTheme.screenColors.dimPanel : KitTheme.screenColors.ink
        text: button.text
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: !button.disabled
        onClicked: KitFields.call(button.tapAction)
    }
}
