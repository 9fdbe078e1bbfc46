pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The view of a QuendaModifiersPanel over the whole window: in landscape
// the group tabs, arrows and "Back" in a left column and the item's title
// with its quantity, the current group and the seat and Apply buttons on
// the right; in portrait a column with "Back", the title, a sideways row
// of tabs, the group and the two buttons.
Rectangle {
    id: overlay

    required property QuendaModifiersPanel dialog
    // The portrait order page opens the same panel as the landscape one: an
    // upright window gets the upright layout whoever opened it.
    readonly property bool portrait: overlay.dialog.portrait || overlay.height > overlay.width
    readonly property real scale1: overlay.portrait ? overlay.width / 1080 : Math.min(overlay.width / 1920, overlay.height / 1080)
    property bool keypadOpen: false

    // A page of its own: the window's status bar stays in sight above it.
    // The window's dialog layer (the parent of the loader that shows this)
    // says where its pages begin; a test's bare window has none.
    readonly property KitDialogLayer dialogLayer: overlay.parent ? overlay.parent.parent as KitDialogLayer : null
    anchors { fill: parent; topMargin: overlay.dialogLayer ? overlay.dialogLayer.pageTop : 0 }
    color: KitTheme.screenColors.backdrop
    visible: overlay.dialog.open
    z: 1000

    MouseArea { anchors.fill: parent }

    Item {
        id: leftColumn
        visible: !overlay.portrait
        width: overlay.portrait ? 0 : overlay.width / 5
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 16 * overlay.scale1 }
    }

    // "Back": closes without sending anything to the order.
    Rectangle {
        id: backButton
        objectName: "quendaModifiersBack"
        x: 16 * overlay.scale1
        y: 16 * overlay.scale1
        width: overlay.portrait ? backRow.width + 20 * overlay.scale1 : leftColumn.width - 16 * overlay.scale1
        height: 70 * overlay.scale1
        radius: 6 * overlay.scale1
        color: overlay.portrait ? "transparent" : KitTheme.screenColors.bar
        Row {
            id: backRow
            anchors.centerIn: parent
            spacing: 8 * overlay.scale1
            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "arrow_back"
                size: 36 * overlay.scale1
                color: overlay.portrait ? KitTheme.screenColors.onRestTab : KitTheme.screenColors.onAction
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("quendaOrderBack")
                font.pixelSize: 28 * overlay.scale1
                color: overlay.portrait ? KitTheme.screenColors.onRestTab : KitTheme.screenColors.onAction
            }
        }
        TapHandler { onTapped: overlay.dialog.back() }
    }

    Text {
        id: title
        objectName: "quendaModifiersItemName"
        anchors {
            left: overlay.portrait ? parent.left : leftColumn.right
            right: overlay.portrait ? parent.right : quantities.left
            top: overlay.portrait ? backButton.bottom : parent.top
            margins: 16 * overlay.scale1
        }
        horizontalAlignment: overlay.portrait ? Text.AlignHCenter : Text.AlignLeft
        textFormat: Text.PlainText
        text: overlay.dialog.itemName.toUpperCase()
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: (overlay.dialog.itemName.length < 51 ? 45 : 38) * overlay.scale1
        font.bold: true
        color: KitTheme.screenColors.onRestTab
    }
    QuendaQuantityStrip {
        id: quantities
        visible: !overlay.portrait
        anchors { right: parent.right; top: parent.top; margins: 16 * overlay.scale1 }
        panel: overlay.dialog
        scale1: overlay.scale1
        onKeypadWanted: overlay.keypadOpen = true
    }

    ListView {
        id: tabs
        objectName: "quendaModifiersTabs"
        orientation: overlay.portrait ? ListView.Horizontal : ListView.Vertical
        anchors {
            left: parent.left
            leftMargin: 16 * overlay.scale1
            top: overlay.portrait ? title.bottom : backButton.bottom
            topMargin: 16 * overlay.scale1
        }
        width: overlay.portrait ? overlay.width - 32 * overlay.scale1 : leftColumn.width - 16 * overlay.scale1
        height: overlay.portrait ? 110 * overlay.scale1
                                 : overlay.height - backButton.height - arrows.height - 80 * overlay.scale1
        spacing: 8 * overlay.scale1
        clip: true
        model: overlay.dialog.tabs
        delegate: Rectangle {
            id: tab
            required property int index
            required property string name
            required property string limits
            required property bool current
            objectName: "quendaModifiersTab" + tab.index
            width: overlay.portrait ? tabs.width / 5 : tabs.width
            height: overlay.portrait ? tabs.height : 110 * overlay.scale1
            radius: 6 * overlay.scale1
            color: KitTheme.screenColors.restTab
            gradient: tab.current ? null : shade
            Gradient {
                id: shade
                GradientStop { position: 0; color: KitTheme.screenColors.restTab }
                GradientStop { position: 1; color: KitTheme.screenColors.sharedTab }
            }
            Column {
                anchors { left: parent.left; right: parent.right; margins: 10 * overlay.scale1 }
                y: tab.limits !== "" ? 10 * overlay.scale1 : (tab.height - height) / 2
                Text {
                    width: parent.width
                    textFormat: Text.PlainText
                    text: tab.name
                    elide: Text.ElideRight
                    font.pixelSize: 28 * overlay.scale1
                    font.bold: true
                    color: tab.current ? KitTheme.screenColors.confirm : KitTheme.screenColors.onRestTab
                }
                Text {
                    visible: tab.limits !== ""
                    textFormat: Text.PlainText
                    text: tab.limits
                    font.pixelSize: 20 * overlay.scale1
                    color: tab.current ? KitTheme.screenColors.invalid : KitTheme.screenColors.onRestTab
                }
            }
            TapHandler { onTapped: overlay.dialog.tapTab(tab.index) }
        }
    }
    Row {
        id: arrows
        visible: !overlay.portrait && overlay.dialog.hasGroups
        anchors { left: parent.left; bottom: parent.bottom; margins: 16 * overlay.scale1 }
        spacing: 16 * overlay.scale1
        Repeater {
            model: ["keyboard_arrow_up", "keyboard_arrow_down"]
            delegate: Rectangle {
                id: arrow
                required property int index
                required property string modelData
                readonly property bool can: arrow.index === 0 ? overlay.dialog.canUp : overlay.dialog.canDown
                objectName: arrow.index === 0 ? "quendaModifiersUp" : "quendaModifiersDown"
                width: (leftColumn.width - 32 * overlay.scale1) / 2
                height: 80 * overlay.scale1
                radius: 6 * overlay.scale1
                color: arrow.can ? KitTheme.screenColors.emphasis : KitTheme.screenColors.darkFrame
                KitIcon {
                    anchors.centerIn: parent
                    name: arrow.modelData
                    size: 50 * overlay.scale1
                    color: KitTheme.screenColors.onAction
                }
                TapHandler { onTapped: arrow.index === 0 ? overlay.dialog.up() : overlay.dialog.down() }
            }
        }
    }

    Item {
        id: groupArea
        anchors {
            left: overlay.portrait ? parent.left : leftColumn.right
            right: parent.right
            top: overlay.portrait ? tabs.bottom : title.bottom
            bottom: buttons.top
            margins: 16 * overlay.scale1
        }
        Text {
            objectName: "quendaModifiersNone"
            anchors.centerIn: parent
            visible: !overlay.dialog.hasGroups
            textFormat: Text.PlainText
            text: L10n.tr.format("quendaModifiersNone", { "name": overlay.dialog.itemName })
            font.pixelSize: 32 * overlay.scale1
            color: KitTheme.screenColors.quietAction
        }
        Row {
            id: groupTitle
            visible: overlay.dialog.hasGroups
            width: parent.width
            spacing: 12 * overlay.scale1
            Text {
                objectName: "quendaModifiersCounter"
                anchors.bottom: parent.bottom
                textFormat: Text.PlainText
                text: overlay.dialog.counterText
                font.pixelSize: 28 * overlay.scale1
                color: KitTheme.screenColors.onRestTab
            }
            Text {
                id: groupName
                objectName: "quendaModifiersGroupTitle"
                anchors.bottom: parent.bottom
                textFormat: Text.PlainText
                text: overlay.dialog.groupTitle
                font.pixelSize: 32 * overlay.scale1
                font.weight: Font.DemiBold
                color: KitTheme.screenColors.onRestTab
            }
            Rectangle {
                anchors.verticalCenter: groupName.verticalCenter
                width: Math.max(0, groupTitle.width - groupName.width - limitsText.width - 60 * overlay.scale1 - 100 * overlay.scale1)
                height: 1
                color: KitTheme.screenColors.divider
            }
            Text {
                id: limitsText
                anchors.bottom: parent.bottom
                textFormat: Text.PlainText
                text: (overlay.dialog.groupMin !== "" && overlay.dialog.groupMax !== "") ? overlay.dialog.groupMin + "  " + overlay.dialog.groupMax : overlay.dialog.groupMin + overlay.dialog.groupMax
                font.pixelSize: 24 * overlay.scale1
                color: KitTheme.screenColors.onRestTab
            }
        }
        Flickable {
            anchors { left: parent.left; right: parent.right; top: groupTitle.bottom; bottom: parent.bottom
                      topMargin: 10 * overlay.scale1 }
            visible: overlay.dialog.hasGroups
            contentHeight: flow.height
            clip: true
            Flow {
                id: flow
                width: parent.width
                spacing: 16 * overlay.scale1
                Repeater {
                    model: overlay.dialog.buttons
                    delegate: QuendaModifierButton {
                        width: (flow.width - 80 * overlay.scale1) / 3
                        panel: overlay.dialog
                        scale1: overlay.scale1
                    }
                }
            }
        }
    }

    Row {
        id: buttons
        anchors {
            left: overlay.portrait ? parent.left : leftColumn.right
            right: parent.right
            bottom: parent.bottom
            margins: 16 * overlay.scale1
        }
        height: 90 * overlay.scale1
        spacing: 16 * overlay.scale1
        Rectangle {
            objectName: "quendaModifiersSeat"
            width: (buttons.width - buttons.spacing) / 4
            height: parent.height
            radius: 6 * overlay.scale1
            color: KitTheme.screenColors.bar
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: overlay.dialog.seatName
                font.pixelSize: 28 * overlay.scale1
                color: KitTheme.screenColors.onAction
            }
            TapHandler { onTapped: overlay.dialog.openSelector() }
        }
        Rectangle {
            objectName: "quendaModifiersApply"
            width: (buttons.width - buttons.spacing) * 3 / 4
            height: parent.height
            radius: 6 * overlay.scale1
            color: overlay.dialog.applyEnabled ? KitTheme.screenColors.confirm : KitTheme.screenColors.placeholder
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: L10n.tr.format("quendaOrderListApply")
                font.pixelSize: 32 * overlay.scale1
                color: overlay.dialog.applyEnabled ? KitTheme.screenColors.onAction : KitTheme.screenColors.onPaper
            }
            TapHandler { onTapped: overlay.dialog.apply() }
        }
    }

    QuendaSeatSelector {
        anchors.fill: parent
        visible: overlay.dialog.selectorOpen
        panel: overlay.dialog
        scale1: overlay.scale1
        onKeypadWanted: overlay.keypadOpen = true
    }

    // The quantity keypad: up to 100; a larger value shakes its field.
    Rectangle {
        anchors.fill: parent
        visible: overlay.keypadOpen
        color: KitTheme.screenColors.scrim
        MouseArea {
            anchors.fill: parent
            onClicked: overlay.keypadOpen = false
        }
        MouseArea { anchors.fill: keypad }
        QuendaCheckoutCalculatorWidget {
            id: keypad
            objectName: "quendaQuantityCalculator"
            anchors.centerIn: parent
            okMode: true
            title: L10n.tr.format("receiptContentQuantity")
            hint: "<= 100"
            confirmAction: value => {
                if (overlay.dialog.enterQuantity(value))
                    overlay.keypadOpen = false
                else
                    keypad.fieldShaker.shakeWidget()
            }
        }
    }
}
