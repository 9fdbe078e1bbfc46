pragma ComponentBehavior: Bound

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
                model: screen.controller.menu
                delegate: Column {
                    id: menuEntry

                    required property int entry
                    required property string name
                    required property string textKey
                    required property string glyph
                    required property bool crossed
                    required property int index

                    width: ListView.view.width

                    Rectangle {
                        width: menuEntry.width
                        height: 1
                        visible: menuEntry.index > 0
                        color: KitTheme.colors.outlineVariant
                    }
                    VelmarListTile {
                        objectName: menuEntry.name
                        width: menuEntry.width
                        title: L10n.tr.format(menuEntry.textKey)
                        titleStyle: KitTheme.text.bodyLarge
                        leading: Item {
                            width: 24
                            height: 24

                            VelmarText {
                                anchors.centerIn: parent
                                text: menuEntry.glyph
                                textStyle: KitTheme.text.titleLarge
                            }
                            Rectangle {
                                anchors.centerIn: parent
                                width: 30
                                height: 2
                                rotation: -45
                                visible: menuEntry.crossed
                                color: KitTheme.colors.onSurface
                            }
                        }
                        tapAction: () => screen.controller.choose(menuEntry.entry)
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

    Connections {
        target: screen.controller
        function onFormOpened(form) {
            stack.push(form === PosLinkTestController.SaleForm ? saleForm : refundForm)
        }
    }

    // The answer of the newest command; OK shows the one before it, if any.
    Rectangle {
        objectName: "posLinkDialog"
        anchors.fill: parent
        visible: screen.controller.dialogOpen
        color: KitTheme.screenColors.scrim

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
