import QtQuick
import QtQuick.Layouts
import Velmar.Display.Kiosk

// The kiosk's wide captioned button: one share of its row's width, a box of
// the given colour (bordered in the kiosk's border colour when asked), the
// caption centred in the medium headline face.
Rectangle {
    id: button

    property color backgroundColor: KioskLook.primaryColor
    property string caption
    property color captionColor: KioskLook.primaryTextColor
    property bool bordered: false
    // Above and below the caption; a negative value takes 16 design units.
    property real spacing: -1
    signal tapped()

    readonly property bool portrait: Window.width <= Window.height
    readonly property real hUnit: Window.height / (button.portrait ? 1920 : 1080)
    readonly property real gap: button.spacing >= 0 ? button.spacing : 16 * button.hUnit

    // Equal shares whatever the captions' lengths.
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitWidth: label.implicitWidth + 2 * button.gap
    implicitHeight: label.implicitHeight + 2 * button.gap
    radius: 10
    color: button.backgroundColor
    border.width: button.bordered ? 1 : 0
    border.color: KioskLook.borderColor

    Text {
        id: label
        objectName: "orderButtonCaption"
        anchors { fill: parent; margins: button.gap }
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        elide: Text.ElideRight
        // A long caption shrinks to its box rather than lose its end.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        text: button.caption
        color: button.captionColor
        font.family: KioskLook.headlineMedium.family
        font.pixelSize: Math.max(1, KioskLook.headlineMedium.size * Window.width / (button.portrait ? 1080 : 1920))
        font.weight: 600
    }

    MouseArea {
        anchors.fill: parent
        onClicked: button.tapped()
    }
}
