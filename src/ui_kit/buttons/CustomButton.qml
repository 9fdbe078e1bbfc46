import QtQuick
import Velmar.UiKit

// The application's button in the look of its kind: an elevated button or a
// pad key. While `enabled` is off it takes neither tap nor long press.
Item {
    id: button

    enum Type {
        ElevatedPrimary, ElevatedSecondary, ElevatedDanger, FabPrimaryBig, FabPrimarySmall,
        FabSecondaryBig, BlueRegisterButton
    }

    property string text
    // A kit icon-font code point; 0 shows the label.
    property int iconCodePoint: 0
    property var tapAction: null
    property var longPressAction: null
    property int type: CustomButton.ElevatedPrimary
    property bool showBorder: true
    property var buttonWidth
    property var buttonHeight
    property var background
    property var textColor

    readonly property customButtonLook look: KitBasics.customButtonLook(type, enabled, background, textColor,
        buttonWidth, buttonHeight, text, KitTheme.revision)

    function run(action) {
        if (look.acceptsTaps)
            KitFields.call(action)
    }

    implicitWidth: look.key ? look.width
        : look.fillsScreenWidth && Window.window ? Window.window.width
        : look.maxWidth > 0 ? (parent ? Math.min(parent.width, look.maxWidth) : look.maxWidth)
        : elevatedLabel.implicitWidth + 48
    implicitHeight: look.height

    Rectangle {
        objectName: "elevatedBox"
        visible: !button.look.key
        anchors.fill: parent
        radius: button.look.radius
        color: button.look.background

        VelmarText {
            id: elevatedLabel
            objectName: "elevatedLabel"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 16)
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: button.look.label
            textStyle: KitTheme.appTheme.textTheme.titleSmall
            font.weight: Font.DemiBold
            color: button.look.foreground
            elide: Text.ElideRight
        }
        MouseArea {
            anchors.fill: parent
            enabled: !button.look.key
            onClicked: button.run(button.tapAction)
            onPressAndHold: button.run(button.longPressAction)
        }
    }
    CustomInkWellButton {
        objectName: "keyBox"
        visible: button.look.key
        enabled: button.look.key
        anchors.fill: parent
        buttonWidth: button.look.width
        buttonHeight: button.look.height
        showBorder: button.showBorder
        background: button.look.background
        tapAction: () => button.run(button.tapAction)
        longPressAction: () => button.run(button.longPressAction)

        // As large as the label's box, so that the face (sized to its
        // largest child) centres the glyph rather than the hidden label.
        VelmarIcon {
            objectName: "keyIcon"
            visible: button.iconCodePoint > 0
            width: button.look.width - 8
            height: button.look.height - 8
            codePoint: button.iconCodePoint
            size: button.look.iconSize
            color: button.look.foreground
        }
        VelmarText {
            objectName: "keyLabel"
            visible: button.iconCodePoint <= 0
            width: button.look.width - 8
            height: button.look.height - 8
            text: button.text
            textStyle: button.look.smallLabel ? KitTheme.appTheme.textTheme.titleSmall
                                              : KitTheme.appTheme.textTheme.titleLarge
            color: button.look.foreground
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: button.look.maxLines
            elide: Text.ElideRight
            fontSizeMode: Text.Fit
            minimumPixelSize: 10
        }
    }
}
