import QtQuick
import Velmar.UiKit
import Velmar.Display.Tips

// The tips page: the total with the tip, the percentage presets, the custom
// and no-tips presets and Continue; a pad for a custom amount.
Rectangle {
    id: screen

    required property OrderTipsController controller

    color: "#ffffff"
    Component.onCompleted: controller.load()

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.format("kioskAddTips", {}, L10n.revision)
        automaticLeading: false
        VelmarIconButton {
            objectName: "tipsClose"
            iconCodePoint: 0xE912
            tapAction: function() { screen.controller.close() }
        }
    }

    VelmarCircularLoadingIndicator {
        anchors.centerIn: parent
        visible: screen.controller.status === "loading"
    }

    Text {
        objectName: "tipsFailure"
        anchors.centerIn: parent
        visible: screen.controller.status === "failure"
        textFormat: Text.PlainText
        text: screen.controller.message
        font.pixelSize: 18
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: continueButton.top; margins: 16 }
        visible: screen.controller.status === "loaded"
        contentHeight: content.height
        clip: true

        Column {
            id: content
            width: parent.width
            spacing: 16

            Text {
                objectName: "tipsTotal"
                textFormat: Text.PlainText
                text: screen.controller.totalText
                font.pixelSize: 40
                color: "#1e63e9"
            }
            Text {
                objectName: "tipsBreakdown"
                textFormat: Text.PlainText
                text: screen.controller.breakdownText
                font.pixelSize: 16
            }
            ListView {
                width: parent.width
                height: 124
                orientation: ListView.Horizontal
                interactive: false
                spacing: 16
                model: screen.controller.presets
                delegate: VelmarTipsButton {
                        required property var modelData
                        objectName: "tipsPreset" + modelData.id
                        width: (ListView.view.width - 16 * (ListView.view.count - 1)) / Math.max(1, ListView.view.count)
                        buttonHeight: 124
                        title: modelData.name
                        subtitle: modelData.amountText
                        selected: modelData.selected
                        tapAction: function() { screen.controller.selectPreset(modelData.id) }
                }
            }
            Row {
                width: parent.width
                spacing: 16
                VelmarOutlinedButton {
                    objectName: "tipsCustom"
                    visible: screen.controller.hasCustom
                    width: (parent.width - 16) / 2
                    buttonHeight: 64
                    text: L10n.format("kioskButtonsCustomTips", {}, L10n.revision)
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
                    width: (parent.width - 16) / 2
                    buttonHeight: 64
                    text: L10n.format("kioskButtonsNoTips", {}, L10n.revision)
                    selected: screen.controller.noTipsSelected
                    tapAction: function() { screen.controller.chooseNoTips() }
                }
            }
        }
    }

    VelmarFilledButton {
        id: continueButton
        objectName: "tipsContinue"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 16 }
        visible: screen.controller.status === "loaded"
        width: 240
        buttonHeight: 56
        text: L10n.format("checkoutScreensContinue", {}, L10n.revision)
        disabled: !screen.controller.continueEnabled
        tapAction: function() { screen.controller.continueTapped() }
    }

    // The custom-tip pad, over the page.
    Rectangle {
        id: pad
        objectName: "tipsPad"
        anchors.fill: parent
        visible: false
        color: "#80000000"

        MouseArea { anchors.fill: parent }

        Rectangle {
            id: padBox
            objectName: "tipsPadBox"
            width: 320
            height: padColumn.height + 32
            anchors.centerIn: parent
            radius: 12
            color: "#ffffff"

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
                    font.pixelSize: 28
                }
                Grid {
                    columns: 3
                    spacing: 8
                    Repeater {
                        model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "0", "X"]
                        delegate: VelmarOutlinedButton {
                            required property string modelData
                            objectName: "tipsPadKey" + modelData
                            width: 90
                            buttonHeight: 56
                            text: modelData
                            tapAction: function() { screen.controller.pressPadKey(modelData) }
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
