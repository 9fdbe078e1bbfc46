import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.PosLinkTest

// The POSLink test menu. The sale and refund forms open on top of it; the
// host's answer shows in a dialog over whichever of them is on top.
Rectangle {
    id: screen

    required property PosLinkTestController controller

    color: KitTheme.colors.surface

    StackView {
        id: stack
        objectName: "posLinkStack"
        anchors.fill: parent
        initialItem: menuPage
    }

    Component {
        id: menuPage

        Item {
            AppBar {
                id: bar
                anchors { left: parent.left; right: parent.right; top: parent.top }
                title: L10n.tr.format("poslinkTestTransaction")
                backVisible: false
            }
            ListView {
                objectName: "posLinkMenu"
                anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
                clip: true
                model: [
                    { name: "posLinkSale", key: "poslinkTestSale", glyph: "$", crossed: false },
                    { name: "posLinkRefund", key: "poslinkTestRefund", glyph: "$", crossed: true },
                    { name: "posLinkSettlement", key: "poslinkTestSettlement", glyph: "\u21E5", crossed: false }
                ]
                delegate: Column {
                    id: entry

                    required property var modelData
                    required property int index

                    width: ListView.view.width

                    Rectangle {
                        width: entry.width
                        height: 1
                        visible: entry.index > 0
                        color: KitTheme.colors.outlineVariant
                    }
                    VelmarListTile {
                        objectName: entry.modelData.name
                        width: entry.width
                        title: L10n.tr.format(entry.modelData.key)
                        titleStyle: KitTheme.text.bodyLarge
                        leading: Item {
                            width: 24
                            height: 24

                            VelmarText {
                                anchors.centerIn: parent
                                text: entry.modelData.glyph
                                textStyle: KitTheme.text.titleLarge
                            }
                            Rectangle {
                                anchors.centerIn: parent
                                width: 30
                                height: 2
                                rotation: -45
                                visible: entry.modelData.crossed
                                color: KitTheme.colors.onSurface
                            }
                        }
                        tapAction: () => screen.open(entry.modelData.name)
                    }
                }
            }
        }
    }

    Component {
        id: saleForm

        PosLinkCreditForm {
            objectName: "posLinkSaleForm"
            title: L10n.tr.format("poslinkTestSale")
            secondLabel: L10n.tr.format("poslinkTestTips")
            onAmountEdited: text => screen.controller.setSaleAmount(text)
            onSecondEdited: text => screen.controller.setSaleTips(text)
            onNextTapped: () => screen.controller.saleNext()
            onBackTapped: () => stack.pop()
        }
    }

    Component {
        id: refundForm

        PosLinkCreditForm {
            objectName: "posLinkRefundForm"
            title: L10n.tr.format("poslinkTestRefund")
            secondLabel: L10n.tr.format("poslinkTestReference")
            onAmountEdited: text => screen.controller.setRefundAmount(text)
            onSecondEdited: text => screen.controller.setRefundReference(text)
            onNextTapped: () => screen.controller.refundNext()
            onBackTapped: () => stack.pop()
        }
    }

    function open(entry) {
        if (entry === "posLinkSale") {
            controller.openSale();
            stack.push(saleForm);
        } else if (entry === "posLinkRefund") {
            controller.openRefund();
            stack.push(refundForm);
        } else {
            controller.settlement();
        }
    }

    // The answer of the newest command; OK shows the one before it, if any.
    Rectangle {
        objectName: "posLinkDialog"
        anchors.fill: parent
        visible: screen.controller.dialogOpen
        color: "#66000000"

        MouseArea {
            anchors.fill: parent
        }
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            height: dialogBody.implicitHeight + 48
            radius: 12
            color: KitTheme.colors.surface

            Column {
                id: dialogBody
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
                spacing: 16

                VelmarText {
                    objectName: "posLinkDialogTitle"
                    width: parent.width
                    text: L10n.tr.format("poslinkTestResponseTitle")
                    textStyle: KitTheme.text.titleLarge
                    wrapMode: Text.Wrap
                }
                VelmarText {
                    objectName: "posLinkDialogContent"
                    width: parent.width
                    text: screen.controller.dialogContent
                    textStyle: KitTheme.text.bodyLarge
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }
                VelmarTextButton {
                    objectName: "posLinkDialogOk"
                    anchors.right: parent.right
                    text: L10n.tr.format("poslinkTestOk")
                    tapAction: () => screen.controller.closeDialog()
                }
            }
        }
    }
}
