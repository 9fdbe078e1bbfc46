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
        // The provider makes the content in its own context, so it cannot be a
        // bound component: the content reaches the page by its id.
        // qmllint disable unqualified
        content: Component {
            Item {
                Component.onCompleted: screen.controller.load()

                VelmarCircularLoadingIndicator {
                    objectName: "tipsLoading"
                    anchors.centerIn: parent
                    visible: screen.controller.status === OrderTipsController.Loading
                }

                Text {
                    objectName: "tipsFailure"
                    anchors.centerIn: parent
                    visible: screen.controller.status === OrderTipsController.Failure
                    textFormat: Text.PlainText
                    text: screen.controller.message
                    color: KitTheme.colors.onSurface
                    font.pixelSize: 18
                }

                Flickable {
                    anchors { left: parent.left; right: parent.right; top: parent.top; bottom: continueButton.top; margins: 16 }
                    anchors.bottomMargin: 8
                    visible: screen.controller.status === OrderTipsController.Loaded
                    contentHeight: content.height
                    clip: true

                    Column {
                        id: content
                        width: parent.width
                        spacing: screen.gap

                        Text {
                            objectName: "tipsTotal"
                            textFormat: Text.PlainText
                            text: screen.controller.totalText
                            font.pixelSize: 40
                            color: KitTheme.screenColors.emphasis
                        }
                        Text {
                            objectName: "tipsBreakdown"
                            textFormat: Text.PlainText
                            text: screen.controller.breakdownText
                            color: KitTheme.colors.onSurface
                            font.pixelSize: 16
                        }
                        Grid {
                            id: presets
                            objectName: "tipsPresets"
                            width: parent.width
                            spacing: screen.gap
                            columns: screen.layout.twoColumnGrid ? 2 : (screen.layout.vertical ? 1 : Math.max(1, presetRepeater.count))
                            Repeater {
                                id: presetRepeater
                                model: screen.controller.presets
                                delegate: VelmarTipsButton {
                                    id: preset
                                    required property string tipId
                                    required property string tipName
                                    required property string amountText
                                    required property bool chosen
                                    readonly property Grid grid: parent as Grid
                                    // The page that offers this preset.
                                    readonly property OrderTipsScreen screen: {
                                        let p = parent;
                                        while (p && !(p as OrderTipsScreen))
                                            p = p.parent;
                                        return p as OrderTipsScreen;
                                    }
                                    objectName: "tipsPreset" + tipId
                                    width: preset.grid ? (preset.grid.width - preset.grid.spacing * (preset.grid.columns - 1))
                                                         / preset.grid.columns : 0
                                    buttonHeight: preset.screen ? preset.screen.presetHeight : 0
                                    tipsSize: preset.screen && preset.screen.layout.largeButtons ? 0 : 1
                                    title: tipName
                                    subtitle: amountText
                                    selected: chosen
                                    tapAction: function() { preset.screen.controller.selectPreset(tipId) }
                                }
                            }
                        }
                        Grid {
                            id: helpers
                            width: parent.width
                            spacing: screen.gap
                            columns: screen.layout.vertical ? 1 : 2
                            readonly property real cell: (width - spacing * (columns - 1)) / columns
                            VelmarOutlinedButton {
                                objectName: "tipsCustom"
                                visible: screen.controller.hasCustom
                                width: helpers.cell
                                buttonHeight: 64
                                text: L10n.tr.format("kioskButtonsCustomTips")
                                      + (screen.controller.customText.length > 0 ? "  " + screen.controller.customText : "")
                                selected: screen.controller.customSelected
                                tapAction: function() {
                                    screen.controller.openCustom()
                                    pad.visible = true
                                }
                            }
                            VelmarOutlinedButton {
                                objectName: "tipsNoTips"
                                visible: screen.controller.hasNoTips
                                width: helpers.cell
                                buttonHeight: 64
                                text: L10n.tr.format("kioskButtonsNoTips")
                                selected: screen.controller.noTipsSelected
                                tapAction: function() { screen.controller.chooseNoTips() }
                            }
                        }
                        VelmarSignatureField {
                            id: signature
                            objectName: "tipsSignature"
                            visible: screen.controller.signatureShown
                            width: parent.width
                            height: Math.max(80, implicitHeight)
                            disabled: !screen.controller.signatureEnabled
                            placeholder: L10n.tr.format("signaturePleaseSignHere")
                            Connections {
                                target: signature.pad
                                function onStrokesChanged() { screen.controller.setSignatureEmpty(signature.pad.isEmpty) }
                            }
                        }
                    }
                }

                VelmarFilledButton {
                    id: continueButton
                    objectName: "tipsContinue"
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 16 }
                    visible: screen.controller.status === OrderTipsController.Loaded
                    width: 240
                    buttonHeight: 56
                    text: L10n.tr.format("checkoutScreensContinue")
                    disabled: !screen.controller.continueEnabled
                    tapAction: function() { screen.controller.continueTapped(signature.pad.toPng()) }
                }
            }
        }
        // qmllint enable unqualified
    }

    // The custom-tip pad, over the page.
    Rectangle {
        id: pad
        objectName: "tipsPad"
        anchors.fill: parent
        visible: false
        color: KitTheme.screenColors.scrim

        MouseArea { anchors.fill: parent }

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
