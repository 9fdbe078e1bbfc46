import QtQuick
import Velmar.UiKit

// The entry line of the Quenda calculator: read-only and centred, dots for a
// PIN, the currency before an amount, and a back-space that deletes on a tap
// and empties on a long press.
Rectangle {
    id: form

    property VelmarTextController controller: null
    property string hint
    property bool obscure: false
    property bool smallScreen: false
    property bool fixedDecimals: false
    property var backspaceAction: null
    property var longBackspaceAction: null
    readonly property string text: controller ? controller.text : ""
    readonly property real verticalPadding: smallScreen ? 22 : 16

    implicitHeight: shown.implicitHeight + 2 * verticalPadding
    radius: 8
    color: KitTheme.screenColors.paper
    border.color: KitTheme.screenColors.fieldEdge

    Text {
        id: shown
        objectName: "inputFormText"
        anchors.centerIn: parent
        // Clear of the backspace on both sides; a long hint shrinks to fit.
        width: parent.width - 2 * 52
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 14
        textFormat: Text.PlainText
        text: form.text === "" ? form.hint
            : (form.fixedDecimals ? VelmarCalculators.currencySymbol() + " " : "")
              + (form.obscure ? "\u2022".repeat(form.text.length) : form.text)
        font.pixelSize: 28
        color: form.text === "" ? KitTheme.screenColors.placeholder : KitTheme.screenColors.entryText
    }
    VelmarIcon {
        objectName: "inputFormBackspace"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 0xE90F
        size: 28
        color: KitTheme.screenColors.placeholder
        MouseArea {
            anchors.fill: parent
            anchors.margins: -8
            onClicked: KitFields.call(form.backspaceAction)
            onPressAndHold: KitFields.call(form.longBackspaceAction)
        }
    }
}
