pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Order

// The modifier selector: a tab per group with its status, a section per
// group with its header badge and buttons (3 a row in landscape, 2 in
// portrait), the note field, the refire row of an edited line, Cancel and Done.
Rectangle {
    id: view

    required property DravonModifierSelector selector

    objectName: "dravonModifierSelector"
    color: KitTheme.screenColors.paper

    ListView {
        id: tabs
        objectName: "dravonModifierTabs"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 52
        orientation: ListView.Horizontal
        clip: true
        model: view.selector.groups
        delegate: Item {
            id: tab
            required property int index
            required property string name
            required property bool complete
            required property bool selected
            width: tabLabel.implicitWidth + 48
            height: tabs.height
            Row {
                anchors.centerIn: parent
                spacing: 6
                Text {
                    objectName: "dravonModifierTabIcon"
                    textFormat: Text.PlainText
                    font { pixelSize: 18; bold: true }
                    color: tab.complete ? DravonMenuTones.met : DravonMenuTones.wanting
                    text: tab.complete ? "\u2714" : "\u26A0"
                }
                Text {
                    id: tabLabel
                    textFormat: Text.PlainText
                    font { pixelSize: 18; bold: true }
                    color: tab.selected ? DravonMenuTones.met : KitTheme.screenColors.onPaper
                    text: tab.name !== "" ? tab.name : L10n.tr.format("orderOrderScreenOrderModifyNoGroup")
                }
            }
            Rectangle {
                visible: tab.selected
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 3
                color: DravonMenuTones.met
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    view.selector.selectGroup(tab.index);
                    sections.positionViewAtIndex(tab.index, ListView.Beginning);
                }
            }
        }
    }

    Text {
        objectName: "dravonModifierNone"
        anchors.centerIn: sections
        visible: sections.count === 0
        textFormat: Text.PlainText
        font.pixelSize: 20
        text: L10n.tr.format("dravonModifiersNone", { name: view.selector.productName })
    }

    ListView {
        id: sections
        objectName: "dravonModifierSections"
        anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: footer.top; margins: 8 }
        clip: true
        spacing: 12
        model: view.selector.groups
        Connections {
            target: view.selector
            function onGroupsChanged() {
                if (view.selector.selectedGroup >= 0 && view.selector.selectedGroup < sections.count)
                    sections.positionViewAtIndex(view.selector.selectedGroup, ListView.Contain);
            }
        }
        delegate: Column {
            id: section
            required property int index
            required property string name
            required property int badge
            required property int maximum
            required property bool badgeMet
            width: ListView.view.width
            spacing: 8
            Row {
                spacing: 12
                Text {
                    textFormat: Text.PlainText
                    font { pixelSize: 20; bold: true }
                    text: section.name !== "" ? section.name : L10n.tr.format("orderOrderScreenOrderModifyNoGroup")
                }
                Rectangle {
                    objectName: "dravonModifierBadge"
                    visible: section.badge !== 0
                    radius: 4
                    height: 26
                    width: badgeText.implicitWidth + 16
                    color: section.badgeMet ? DravonMenuTones.met : DravonMenuTones.wanting
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        font { pixelSize: 14; bold: true }
                        color: KitTheme.screenColors.onAction
                        text: {
                            const mark = section.badgeMet ? "\u2714" : "\u26A0";
                            if (section.badge === 1) return mark;
                            if (section.badge === 2) return mark + " " + L10n.tr.format("dravonModifiersMax", { max: section.maximum });
                            return mark + " " + (section.maximum === 1 ? L10n.tr.format("dravonModifiersPick")
                                                                      : L10n.tr.format("dravonModifiersPickRange", { max: section.maximum }));
                        }
                    }
                }
            }
            Flow {
                width: section.width
                spacing: 8
                Repeater {
                    model: view.selector.buttons
                    delegate: Rectangle {
                        id: button
                        required property int group
                        required property int index
                        required property string name
                        required property string priceText
                        required property bool selected
                        required property int count
                        required property bool minusEnabled
                        required property bool plusEnabled
                        objectName: "dravonModifierButton"
                        visible: button.group === section.index
                        width: (section.width - 8 * (view.selector.buttonsPerRow - 1)) / view.selector.buttonsPerRow
                        height: 72
                        border { width: 1; color: KitTheme.screenColors.onPaper }
                        color: button.selected ? KitTheme.screenColors.darkGround : KitTheme.screenColors.paper
                        MouseArea {
                            anchors.fill: parent
                            onClicked: view.selector.tap(button.group, button.index)
                        }
                        Text {
                            visible: button.selected
                            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            font { pixelSize: 24; bold: true }
                            color: KitTheme.screenColors.onDarkGround
                            text: "\u2212"
                            MouseArea {
                                anchors { fill: parent; margins: -10 }
                                onClicked: view.selector.minus(button.group, button.index)
                            }
                        }
                        Column {
                            anchors.centerIn: parent
                            width: parent.width - 96
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                maximumLineCount: 2
                                wrapMode: Text.Wrap
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                font { pixelSize: 17; weight: Font.DemiBold }
                                color: button.selected ? KitTheme.screenColors.onDarkGround : KitTheme.screenColors.onPaper
                                text: button.name
                            }
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                textFormat: Text.PlainText
                                font.pixelSize: 14
                                color: button.selected ? KitTheme.screenColors.onDarkGround : KitTheme.screenColors.onPaper
                                text: button.priceText
                            }
                        }
                        Text {
                            objectName: "dravonModifierPlus"
                            visible: button.selected
                            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            font { pixelSize: 22; bold: true }
                            color: KitTheme.screenColors.onDarkGround
                            text: button.count >= 1 ? button.count : "+"
                            MouseArea {
                                anchors { fill: parent; margins: -10 }
                                onClicked: view.selector.plus(button.group, button.index)
                            }
                        }
                    }
                }
            }
        }
    }

    Row {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
        height: 56
        spacing: 8
        CustomTextField {
            objectName: "dravonModifierNote"
            width: parent.width - cancel.width - done.width - (view.selector.editing ? refire.width + 24 : 16)
            boxHeight: parent.height
            hintText: L10n.tr.format("dravonModifiersAddNote")
            showSuffix: false
            text: view.selector.note
            changeAction: (text) => view.selector.note = text
        }
        Button {
            id: refire
            objectName: "dravonModifierRefire"
            visible: view.selector.editing
            height: parent.height
            enabled: view.selector.refireEnabled
            text: L10n.tr.format("dravonModifiersRefire")
            onClicked: view.selector.refire()
        }
        Rectangle {
            id: cancel
            objectName: "dravonModifierCancel"
            width: 140
            height: parent.height
            color: KitTheme.screenColors.onPaper
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                font { pixelSize: 18; bold: true }
                color: KitTheme.screenColors.paper
                text: L10n.tr.format("dravonModifiersCancel")
            }
            MouseArea { anchors.fill: parent; onClicked: view.selector.cancel() }
        }
        Rectangle {
            id: done
            objectName: "dravonModifierDone"
            width: 140
            height: parent.height
            color: view.selector.doneColor
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                font { pixelSize: 18; bold: true }
                color: KitTheme.screenColors.onAction
                text: L10n.tr.format("dravonModifiersDone")
            }
            MouseArea { anchors.fill: parent; enabled: view.selector.doneReady; onClicked: view.selector.done() }
        }
    }
}
