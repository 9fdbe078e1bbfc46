import QtQuick
import Velmar.UiKit

// The body of the filled, outlined, text and tips buttons: one fixed height,
// colours by state from KitTheme, no splash. Without a tap action, or with
// the disabled flag, the button ignores presses and looks disabled.
Item {
    id: button

    // 0 filled, 1 outlined, 2 text, 3 tips
    property int variant: 0
    // 0 xxSmall, 1 small, 2 medium, 3 custom
    property int preset: 3
    property real buttonHeight: 56
    property real paddingHorizontal: -1
    property real paddingVertical: -1
    property string text
    property int iconCodePoint: 0
    property bool iconAtEnd: false
    property bool disabled: false
    property bool selected: false
    property var tapAction: null
    // Tips buttons: a name above an amount; 0 large, 1 medium.
    property string title
    property string subtitle
    property int tipsSize: 0

    readonly property bool effectiveDisabled: disabled || typeof tapAction !== "function"
    readonly property real effectiveHeight: preset === 3 ? buttonHeight : KitTheme.buttonPresetHeight(preset)
    readonly property velmarButtonStyle style: KitTheme.buttonStyle(variant, effectiveHeight,
        preset === 3 ? paddingHorizontal : KitTheme.buttonPresetPaddingHorizontal(preset),
        preset === 3 ? paddingVertical : KitTheme.buttonPresetPaddingVertical(preset),
        tipsSize, effectiveDisabled, selected, area.pressed, area.containsMouse, KitTheme.revision)
    readonly property color tipsColor: KitTheme.tipsContentColor(effectiveDisabled, selected, area.pressed,
                                                                 area.containsMouse, KitTheme.revision)

    implicitHeight: effectiveHeight
    implicitWidth: (variant === 3 ? tipsFace.implicitWidth
                                  : label.implicitWidth + (iconCodePoint > 0 ? style.iconSize + style.iconGap : 0))
        + 2 * style.paddingHorizontal
    height: effectiveHeight

    Rectangle {
        objectName: "buttonBackground"
        anchors.fill: parent
        radius: button.style.radius
        color: button.style.background
        border.color: button.style.borderColor
        border.width: button.style.borderWidth
    }
    Rectangle {
        objectName: "buttonOverlay"
        anchors.fill: parent
        radius: button.style.radius
        color: button.style.overlay
    }
    Row {
        id: face
        anchors.centerIn: parent
        spacing: button.style.iconGap
        layoutDirection: button.iconAtEnd ? Qt.RightToLeft : Qt.LeftToRight
        visible: button.variant !== 3

        VelmarIcon {
            objectName: "buttonIcon"
            anchors.verticalCenter: parent.verticalCenter
            visible: button.iconCodePoint > 0
            codePoint: button.iconCodePoint
            size: button.style.iconSize
            color: button.style.foreground
        }
        VelmarText {
            id: label
            objectName: "buttonLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textStyle: button.style.textStyle
            color: button.style.foreground
            width: Math.min(implicitWidth, Math.max(0, button.width - 2 * button.style.paddingHorizontal
                - (button.iconCodePoint > 0 ? button.style.iconSize + button.style.iconGap : 0)))
            // A label longer than its button is made smaller to be read
            // whole; only one still too long at the smallest size is cut.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.round(font.pixelSize * 0.6)
            elide: Text.ElideRight
        }
    }
    Column {
        id: tipsFace
        anchors.centerIn: parent
        visible: button.variant === 3

        VelmarText {
            objectName: "tipsTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.title
            textStyle: button.tipsSize === 0 ? KitTheme.text.labelXXLarge : KitTheme.text.labelXLarge
            color: button.tipsColor
        }
        VelmarText {
            objectName: "tipsSubtitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.subtitle
            textStyle: button.tipsSize === 0 ? KitTheme.text.labelSmall : KitTheme.text.labelXSmall
            color: button.tipsColor
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: !button.effectiveDisabled
        hoverEnabled: true
        onClicked: {
            const action = button.tapAction;
            if (typeof action === "function")
                action();
        }
    }
}
