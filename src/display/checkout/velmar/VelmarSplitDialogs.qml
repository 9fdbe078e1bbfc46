pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The split dialog ("Bill", by guests, by count, by items, by category) and
// the count entry that opens over it.
Item {
    id: dialogs

    required property VelmarCheckoutController controller
    required property real windowWidth
    required property real windowHeight

    visible: dialogs.controller.splitOpen

    // Nothing of the checkout beside the dialog takes a tap while it is up.
    KitTapCover {
        target: dialogs
        beside: true
        holding: dialogs.visible
    }

    Rectangle {
        anchors.fill: parent
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent }
    }

    Rectangle {
        objectName: "velmarSplitDialog"
        anchors.centerIn: parent
        width: Math.min(420, dialogs.width - 32)
        height: splitColumn.implicitHeight + 32
        radius: 12
        color: KitTheme.colors.surfaceBright
        visible: !dialogs.controller.countOpen

        Column {
            id: splitColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 12
            Text {
                textFormat: Text.PlainText
                text: L10n.tr.format("orderOrderScreenActionsSplitTitle")
                font.pixelSize: VelmarCheckoutStyle.title
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            Repeater {
                model: dialogs.controller.splitChoices
                delegate: Rectangle {
                    id: choice
                    required property string label
                    required property bool available
                    required property bool selected
                    required property int index
                    objectName: "velmarSplitChoice" + choice.index
                    width: splitColumn.width
                    height: choiceText.implicitHeight + 16
                    radius: 10
                    border.width: 1
                    border.color: VelmarCheckoutStyle.muted
                    color: choice.selected ? VelmarCheckoutStyle.card : KitTheme.colors.surface
                    Text {
                        id: choiceText
                        anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: choice.label
                        font.pixelSize: 16
                        font.bold: true
                        color: !choice.available ? VelmarCheckoutStyle.muted
                             : choice.selected ? VelmarCheckoutStyle.onAction : KitTheme.colors.onSurface
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: choice.available
                        onClicked: dialogs.controller.chooseSplit(choice.index)
                    }
                }
            }
            Row {
                width: splitColumn.width
                spacing: 10
                VelmarCheckoutTextButton {
                    objectName: "velmarSplitCancel"
                    width: (parent.width - 10) / 2
                    label: L10n.tr.format("orderOrderCheckoutScreenButtonsCancel")
                    tapAction: () => dialogs.controller.cancelSplit()
                }
                VelmarCheckoutTextButton {
                    objectName: "velmarSplitNext"
                    width: (parent.width - 10) / 2
                    label: L10n.tr.format("orderOrderCheckoutScreenButtonsNext")
                    borderColor: VelmarCheckoutStyle.card
                    backgroundColor: dialogs.controller.splitChosen ? VelmarCheckoutStyle.card : VelmarCheckoutStyle.onAction
                    foregroundColor: dialogs.controller.splitChosen ? VelmarCheckoutStyle.onAction : VelmarCheckoutStyle.card
                    tapAction: () => dialogs.controller.splitNext()
                }
            }
        }
    }

    // The count of equal checks, at most 20.
    Rectangle {
        objectName: "velmarSplitCount"
        anchors.centerIn: parent
        width: Math.min(350, dialogs.windowWidth / 1.2)
        height: dialogs.windowHeight / 1.7
        radius: 12
        color: KitTheme.colors.surfaceBright
        visible: dialogs.controller.countOpen

        Rectangle {
            id: countField
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
            height: 44
            radius: 16
            border.width: 1
            border.color: VelmarCheckoutStyle.edge
            color: "transparent"
            Text {
                objectName: "velmarSplitCountText"
                anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: dialogs.controller.countText.length > 0 ? dialogs.controller.countText
                                                              : L10n.tr.format("velmarCheckoutEnterGuests")
                font.pixelSize: 18
                color: dialogs.controller.countText.length > 0 ? KitTheme.colors.onSurface : VelmarCheckoutStyle.muted
            }
            VelmarIconButton {
                anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                width: 40
                height: 40
                iconCodePoint: 0xE90F
                tapAction: () => dialogs.controller.countKey(0)
            }
        }
        Grid {
            id: countKeys
            anchors { left: parent.left; right: parent.right; top: countField.bottom; bottom: countButtons.top
                      margins: 10 }
            columns: 3
            spacing: 4
            Repeater {
                model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "0"]
                delegate: Rectangle {
                    id: countKey
                    required property string modelData
                    objectName: "velmarCountKey" + countKey.modelData
                    width: (countKeys.width - 8) / 3
                    height: (countKeys.height - 12) / 4
                    radius: 8
                    border.width: 2
                    border.color: VelmarCheckoutStyle.edge
                    color: "transparent"
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: countKey.modelData
                        font.pixelSize: 20
                        color: KitTheme.colors.onSurface
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: countKey.modelData === "C" ? dialogs.controller.countKey(1)
                                                              : dialogs.controller.countKey(2, Number(countKey.modelData))
                    }
                }
            }
        }
        Row {
            id: countButtons
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 10 }
            spacing: 6
            VelmarCheckoutTextButton {
                objectName: "velmarCountCancel"
                width: (parent.width - 6) / 2
                label: L10n.tr.format("orderOrderCheckoutScreenButtonsCancel")
                tapAction: () => dialogs.controller.cancelCount()
            }
            VelmarCheckoutTextButton {
                objectName: "velmarCountOk"
                width: (parent.width - 6) / 2
                label: L10n.tr.format("velmarCheckoutOk")
                borderColor: VelmarCheckoutStyle.card
                foregroundColor: VelmarCheckoutStyle.card
                tapAction: () => dialogs.controller.confirmCount()
            }
        }
    }
}
