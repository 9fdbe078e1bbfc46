pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Tips

// The tips page once the workplace's settings are in: the total, the
// presets, the custom and no-tips buttons, the signature and Continue.
Item {
    id: page

    // The screen this page fills: its controller, layout and custom-tip pad.
    required property OrderTipsScreen screen

    Component.onCompleted: page.screen.controller.load()

    VelmarCircularLoadingIndicator {
        objectName: "tipsLoading"
        anchors.centerIn: parent
        visible: page.screen.controller.status === OrderTipsController.Loading
    }

    Text {
        objectName: "tipsFailure"
        anchors.centerIn: parent
        visible: page.screen.controller.status === OrderTipsController.Failure
        textFormat: Text.PlainText
        text: page.screen.controller.message
        color: KitTheme.colors.onSurface
        font.pixelSize: 18
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: continueButton.top; margins: 16 }
        anchors.bottomMargin: 8
        visible: page.screen.controller.status === OrderTipsController.Loaded
        contentHeight: content.height
        clip: true

        Column {
            id: content
            width: parent.width
            spacing: page.screen.gap

            Text {
                objectName: "tipsTotal"
                textFormat: Text.PlainText
                text: page.screen.controller.totalText
                font.pixelSize: 40
                color: KitTheme.screenColors.emphasis
            }
            Text {
                objectName: "tipsBreakdown"
                textFormat: Text.PlainText
                text: page.screen.controller.breakdownText
                color: KitTheme.colors.onSurface
                font.pixelSize: 16
            }
            Grid {
                id: presets
                objectName: "tipsPresets"
                width: parent.width
                spacing: page.screen.gap
                columns: page.screen.layout.twoColumnGrid ? 2 : (page.screen.layout.vertical ? 1 : Math.max(1, presetRepeater.count))
                Repeater {
                    id: presetRepeater
                    model: page.screen.controller.presets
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
                spacing: page.screen.gap
                columns: page.screen.layout.vertical ? 1 : 2
                readonly property real cell: (width - spacing * (columns - 1)) / columns
                VelmarOutlinedButton {
                    objectName: "tipsCustom"
                    visible: page.screen.controller.hasCustom
                    width: helpers.cell
                    buttonHeight: 64
                    text: L10n.tr.format("kioskButtonsCustomTips")
                          + (page.screen.controller.customText.length > 0 ? "  " + page.screen.controller.customText : "")
                    selected: page.screen.controller.customSelected
                    tapAction: function() {
                        page.screen.controller.openCustom()
                        page.screen.openPad()
                    }
                }
                VelmarOutlinedButton {
                    objectName: "tipsNoTips"
                    visible: page.screen.controller.hasNoTips
                    width: helpers.cell
                    buttonHeight: 64
                    text: L10n.tr.format("kioskButtonsNoTips")
                    selected: page.screen.controller.noTipsSelected
                    tapAction: function() { page.screen.controller.chooseNoTips() }
                }
            }
            VelmarSignatureField {
                id: signature
                objectName: "tipsSignature"
                visible: page.screen.controller.signatureShown
                width: parent.width
                height: Math.max(80, implicitHeight)
                disabled: !page.screen.controller.signatureEnabled
                placeholder: L10n.tr.format("signaturePleaseSignHere")
                Connections {
                    target: signature.pad
                    function onStrokesChanged() { page.screen.controller.setSignatureEmpty(signature.pad.isEmpty) }
                }
            }
        }
    }

    VelmarFilledButton {
        id: continueButton
        objectName: "tipsContinue"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 16 }
        visible: page.screen.controller.status === OrderTipsController.Loaded
        width: 240
        buttonHeight: 56
        text: L10n.tr.format("checkoutScreensContinue")
        disabled: !page.screen.controller.continueEnabled
        tapAction: function() { page.screen.controller.continueTapped(signature.pad.toPng()) }
    }
}
