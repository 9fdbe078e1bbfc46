pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.AppSettings
import Velmar.Display.Tips

// The tips page: the total with the tip, the percentage presets, the custom
// and no-tips presets and Continue; a pad for a custom amount.
Rectangle {
    id: screen

    required property OrderTipsController controller

    color: KitTheme.colors.surface

    // The direction, gap and button sizes of the window's layout class.
    readonly property var layout: controller.layoutFor(width, height)
    readonly property real gap: layout.gap
    readonly property real presetHeight: layout.largeButtons ? 124 : 72

    // Shows the custom-tip pad over the page.
    function openPad() {
        pad.visible = true;
    }

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("kioskAddTips")
        automaticLeading: false
        VelmarIconButton {
            objectName: "tipsClose"
            iconCodePoint: 0xE912
            tapAction: function() { screen.controller.close() }
        }
    }

    // The page loads once the workplace's order settings are in the payment
    // flow, so whether a signature is asked follows them.
    AppSettingsProvider {
        objectName: "tipsSettings"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        controller: AppSettingsProviderController {}
        source: Qt.resolvedUrl("OrderTipsPage.qml")
        properties: ({screen: screen})
    }

    // The custom-tip pad, over the page.
    Rectangle {
        id: pad
        objectName: "tipsPad"
        anchors.fill: parent
        visible: false
        color: KitTheme.screenColors.scrim

        MouseArea { anchors.fill: parent }
        // Nothing of the page beside the pad takes a tap while it is up, nor
        // the confirming tap that closes it.
        KitTapCover {
            target: pad
            beside: true
            holding: pad.visible
        }

        Rectangle {
            id: padBox
            objectName: "tipsPadBox"
            width: screen.layout.largePad ? 320 : 240
            height: padColumn.height + 32
            anchors.centerIn: parent
            radius: 12
            color: KitTheme.colors.surfaceBright

            property real shift: 0
            transform: Translate { x: padBox.shift }

            SequentialAnimation {
                id: shakeAnimation
                objectName: "tipsPadShake"
                loops: 3
                NumberAnimation { target: padBox; property: "shift"; to: 10; duration: 33 }
                NumberAnimation { target: padBox; property: "shift"; to: -10; duration: 67 }
                NumberAnimation { target: padBox; property: "shift"; to: 0; duration: 33 }
            }
            Connections {
                target: screen.controller
                function onShake() { shakeAnimation.restart() }
            }

            Column {
                id: padColumn
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 8

                Text {
                    objectName: "tipsPadText"
                    width: parent.width
                    horizontalAlignment: Text.AlignRight
                    textFormat: Text.PlainText
                    text: "$" + screen.controller.padText
                    color: KitTheme.colors.onSurface
                    font.pixelSize: 28
                }
                Grid {
                    columns: 3
                    spacing: 8
                    Repeater {
                        model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "0", "X"]
                        delegate: VelmarOutlinedButton {
                            id: padKey
                            required property string modelData
                            // The page this key types into.
                            readonly property OrderTipsScreen screen: {
                                let p = parent;
                                while (p && !(p as OrderTipsScreen))
                                    p = p.parent;
                                return p as OrderTipsScreen;
                            }
                            readonly property bool large: padKey.screen !== null && padKey.screen.layout.largePad
                            objectName: "tipsPadKey" + modelData
                            width: padKey.large ? 90 : 64
                            buttonHeight: padKey.large ? 56 : 44
                            text: modelData
                            tapAction: function() { padKey.screen.controller.pressPadKey(modelData) }
                        }
                    }
                }
                VelmarFilledButton {
                    objectName: "tipsPadConfirm"
                    width: parent.width
                    buttonHeight: 56
                    iconCodePoint: 0xE911
                    tapAction: function() {
                        if (screen.controller.confirmCustom()) pad.visible = false
                    }
                }
            }
        }
    }
}
