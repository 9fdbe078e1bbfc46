pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmar.UiKit
import Velmar.Display.Kiosk

// The item card: a product with its quantity, note and the products offered
// with it; with modifier groups it fills the screen with their tiles, marks
// the groups still short of their minimum and scrolls to the first of them
// when the customer adds too early.
Rectangle {
    id: card

    required property KioskItemCard dialog
    readonly property bool landscape: card.width > card.height
    readonly property real w: card.width / (card.landscape ? 1920 : 1080)
    readonly property real h: card.height / (card.landscape ? 1080 : 1920)
    readonly property bool full: card.dialog.hasGroups

    anchors.fill: parent
    color: card.full ? KioskLook.backgroundColor : KitTheme.screenColors.scrim
    visible: card.dialog.open

    MouseArea { anchors.fill: parent; onPressed: (mouse) => { card.dialog.touched(); mouse.accepted = false } }

    component KioskLabel: Text {
        property var face: KioskLook.displayMedium
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: KioskLook.textColor
        font.family: face.family
        font.weight: face.weight
        font.pixelSize: Math.max(1, face.size * card.w)
    }

    component StepButton: Rectangle {
        id: step
        property string icon
        property bool active: true
        property real side: 60 * card.h
        signal stepped()
        width: step.side
        height: step.side
        radius: 4
        color: step.active ? KioskLook.primaryColor : KioskLook.faded(KioskLook.primaryColor, 0.6)
        KitIcon {
            anchors.centerIn: parent
            name: step.icon
            size: step.side * 0.6
            color: step.active ? KioskLook.primaryTextColor : KioskLook.faded(KioskLook.primaryTextColor, 0.6)
        }
        MouseArea { anchors.fill: parent; onClicked: if (step.active) step.stepped() }
    }

    // The product: picture, name and price, description, note and quantity.
    component ProductArea: RowLayout {
        Layout.fillHeight: false
        spacing: 30 * card.w
        Image {
            visible: card.dialog.picture !== ""
            Layout.preferredWidth: 1
            Layout.fillWidth: true
            Layout.preferredHeight: width * 3 / 4
            source: card.dialog.picture
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        ColumnLayout {
            Layout.preferredWidth: 3
            Layout.fillWidth: true
            spacing: 10 * card.h
            RowLayout {
                Layout.fillWidth: true
                KioskLabel {
                    objectName: "kioskCardName"
                    Layout.fillWidth: true
                    face: KioskLook.headlineMedium
                    font.weight: 700
                    text: card.dialog.name
                }
                KioskLabel {
                    objectName: "kioskCardPrice"
                    visible: card.dialog.price !== ""
                    face: KioskLook.headlineMedium
                    text: card.dialog.price
                }
            }
            KioskLabel {
                objectName: "kioskCardDescription"
                Layout.fillWidth: true
                visible: card.dialog.description !== ""
                wrapMode: Text.Wrap
                maximumLineCount: 5
                text: card.dialog.description
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: false
                Layout.preferredHeight: 80 * card.h
                spacing: 10 * card.w
                Rectangle {
                    objectName: "kioskCardNote"
                    Layout.preferredWidth: 2
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    color: "transparent"
                    border.color: KioskLook.borderColor
                    radius: 6
                    KioskLabel {
                        anchors { fill: parent; leftMargin: 5; rightMargin: 5 }
                        verticalAlignment: Text.AlignVCenter
                        text: card.dialog.note !== "" ? card.dialog.note : L10n.tr.format("kioskHintNotes")
                        opacity: card.dialog.note !== "" ? 1 : 0.6
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            notes.before = card.dialog.note
                            noteInput.text = card.dialog.note
                            notes.visible = true
                            noteInput.forceActiveFocus()
                        }
                    }
                }
                Row {
                    Layout.preferredWidth: 1
                    Layout.fillWidth: true
                    spacing: 0
                    layoutDirection: Qt.LeftToRight
                    StepButton {
                        objectName: "remove"
                        icon: "remove"
                        active: card.dialog.canLess
                        onStepped: card.dialog.less()
                    }
                    KioskLabel {
                        objectName: "kioskCardQuantity"
                        width: 70 * card.w
                        height: 60 * card.h
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        face: KioskLook.headlineSmall
                        text: card.dialog.quantity
                    }
                    StepButton {
                        objectName: "kioskCardMore"
                        icon: "add"
                        active: card.dialog.canMore
                        onStepped: card.dialog.more()
                    }
                }
            }
        }
    }

    // "Also good with": the offered products; a tap picks or unpicks one.
    component Offers: ColumnLayout {
        Layout.fillHeight: false
        visible: card.dialog.showOffers
        KioskLabel {
            Layout.margins: 15 * card.w
            face: KioskLook.headlineLarge
            text: L10n.tr.format("kioskAlsoGoodWith").toUpperCase()
        }
        ListView {
            objectName: "kioskCardOffers"
            Layout.fillWidth: true
            Layout.preferredHeight: 236 * card.w
            orientation: ListView.Horizontal
            spacing: 16 * card.w
            clip: true
            model: card.dialog.offers
            delegate: Rectangle {
                id: offer
                required property int index
                required property string name
                required property string price
                required property string picture
                required property bool chosen
                objectName: "kioskOffer" + offer.index
                width: 250 * card.w
                height: 220 * card.w
                radius: 10
                color: "transparent"
                border.width: offer.chosen ? 3 : 1
                border.color: offer.chosen ? KioskLook.primaryColor : KioskLook.borderColor
                Column {
                    anchors { fill: parent; margins: 10 * card.w }
                    spacing: 6 * card.w
                    Image {
                        width: parent.width
                        height: offer.picture !== "" ? parent.height / 2 : 0
                        visible: offer.picture !== ""
                        source: offer.picture
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                    KioskLabel {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        face: KioskLook.displayLarge
                        text: offer.name
                    }
                    KioskLabel {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        face: KioskLook.displayLarge
                        text: offer.price
                    }
                }
                KitIcon {
                    anchors.centerIn: parent
                    visible: offer.chosen
                    name: "check_circle"
                    size: 80 * card.w
                    color: KioskLook.primaryColor
                    opacity: 0.6
                }
                MouseArea { anchors.fill: parent; onClicked: card.dialog.pickOffer(offer.index) }
            }
        }
    }

    component CardButtons: RowLayout {
        Layout.fillHeight: false
        spacing: 15 * card.w
        OrderButton {
            objectName: "kioskCardBack"
            visible: !card.dialog.editing || !card.full
            Layout.preferredHeight: 100 * card.h
            backgroundColor: "transparent"
            bordered: true
            captionColor: KioskLook.textColor
            caption: ("< " + L10n.tr.format("kioskCaptionBack")).toUpperCase()
            onTapped: card.dialog.back()
        }
        OrderButton {
            objectName: "add_to_order"
            Layout.preferredHeight: 100 * card.h
            readonly property bool ready: card.dialog.allMet
            backgroundColor: ready ? KioskLook.primaryColor : KioskLook.faded(KioskLook.primaryColor, 0.6)
            captionColor: ready ? KioskLook.primaryTextColor : KioskLook.faded(KioskLook.primaryTextColor, 0.6)
            caption: card.dialog.editing && card.full ? L10n.tr.format("kioskCaptionDone").toUpperCase()
                     : ready ? L10n.tr.format("kioskButtonsAddToOrder").toUpperCase()
                             : L10n.tr.format("kioskMessagesChooseRequired", {count: card.dialog.requiredTotal}).toUpperCase()
            onTapped: {
                const shortGroup = card.dialog.add()
                if (shortGroup >= 0) groupList.showGroup(shortGroup)
            }
        }
    }

    // The plain card: a box over the menu.
    Rectangle {
        objectName: "kioskDetailPanel"
        visible: !card.full
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 20; rightMargin: 20 }
        height: plain.implicitHeight + 20
        radius: 10
        color: KioskLook.backgroundColor
        MouseArea { anchors.fill: parent }
        ColumnLayout {
            id: plain
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
            spacing: 30 * card.h
            ProductArea { Layout.fillWidth: true }
            Offers { Layout.fillWidth: true }
            CardButtons { Layout.fillWidth: true }
        }
    }

    // The card with groups: the whole screen.
    Item {
        objectName: "kioskModifiersSelector"
        anchors.fill: parent
        visible: card.full
        Image {
            anchors.fill: parent
            visible: source !== ""
            source: KioskLook.menuImageUrl
            opacity: KioskLook.menuImageOpacity
            fillMode: Image.Stretch
        }
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            ProductArea {
                Layout.fillWidth: true
                Layout.margins: 30 * card.w
                Layout.topMargin: 38 * card.h
            }
            Flickable {
                id: groupList
                objectName: "scroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentHeight: groupColumn.height
                ScrollBar.vertical: ScrollBar {
                    policy: ScrollBar.AlwaysOn
                    width: 10
                    contentItem: Rectangle { radius: 4; color: KioskLook.primaryColor }
                }
                Behavior on contentY { NumberAnimation { duration: 1000; easing.type: Easing.InOutQuad } }
                // Brings a group's section into view.
                function showGroup(group) {
                    const section = sections.itemAt(group)
                    if (section)
                        groupList.contentY = Math.max(0, Math.min(section.y, groupList.contentHeight - groupList.height))
                }
                Column {
                    id: groupColumn
                    width: groupList.width
                    Repeater {
                        id: sections
                        model: card.dialog.groups
                delegate: Column {
                    id: section
                    required property int index
                    required property string title
                    required property string required
                    required property bool unmet
                    required property bool hasMinimum
                    objectName: "kioskGroup" + section.index
                    width: groupList.width - 60 * card.w
                    x: 30 * card.w
                    topPadding: 20 * card.h
                    bottomPadding: 20 * card.h
                    spacing: 10
                    Row {
                        id: header
                        objectName: "kioskGroupHeader" + section.index
                        leftPadding: 8
                        spacing: 10
                        SequentialAnimation on scale {
                            running: section.unmet
                            loops: Animation.Infinite
                            NumberAnimation { from: 0.8; to: 1.1; duration: 700; easing.type: Easing.OutElastic }
                            NumberAnimation { from: 1.1; to: 0.8; duration: 700; easing.type: Easing.OutElastic }
                        }
                        KitIcon {
                            visible: section.unmet
                            name: "error"
                            size: 35 * card.w
                            color: KioskLook.primaryColor
                        }
                        KioskLabel {
                            objectName: "kioskGroupTitle"
                            face: KioskLook.headlineMedium
                            text: section.title
                        }
                        KioskLabel {
                            objectName: "kioskGroupRequired"
                            visible: section.unmet || section.hasMinimum
                            face: KioskLook.headlineMedium
                            color: section.unmet ? KioskLook.primaryColor : KioskLook.textColor
                            text: section.required
                        }
                        KitIcon {
                            visible: !section.unmet && section.hasMinimum
                            name: "check"
                            size: 35 * card.w
                            color: KioskLook.textColor
                        }
                    }
                    Flow {
                        id: tileFlow
                        width: parent.width
                        spacing: 20
                        Repeater {
                            model: card.dialog.tiles
                            delegate: Rectangle {
                                id: tile
                                required property int group
                                required property int slot
                                required property string name
                                required property string description
                                required property string picture
                                required property string price
                                required property int count
                                required property bool counted
                                required property bool dimmed
                                objectName: "kioskTile" + tile.group + "_" + tile.slot
                                visible: tile.group === section.index
                                width: Math.min((tileFlow.width - 20) / 2, card.width * 2 / 3)
                                height: Math.max(150 * card.h, tileRow.implicitHeight + 20)
                                radius: 10
                                color: "transparent"
                                border.width: 2
                                border.color: tile.count > 0 ? KioskLook.primaryColor : KioskLook.borderColor
                                opacity: tile.dimmed ? 0.5 : 1
                                MouseArea { anchors.fill: parent; onClicked: card.dialog.tapTile(tile.group, tile.slot) }
                                RowLayout {
                                    id: tileRow
                                    anchors { fill: parent; leftMargin: 20; rightMargin: 20 }
                                    spacing: 20 * card.w
                                    Image {
                                        visible: tile.picture !== ""
                                        Layout.preferredWidth: 100 * card.w
                                        Layout.preferredHeight: 100 * card.w
                                        source: tile.picture
                                        fillMode: Image.PreserveAspectFit
                                        asynchronous: true
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        KioskLabel {
                                            Layout.fillWidth: true
                                            wrapMode: Text.Wrap
                                            maximumLineCount: 2
                                            text: tile.name
                                        }
                                        KioskLabel {
                                            Layout.fillWidth: true
                                            visible: text !== ""
                                            face: KioskLook.displaySmall
                                            wrapMode: Text.Wrap
                                            maximumLineCount: 2
                                            text: tile.description
                                        }
                                    }
                                    ColumnLayout {
                                        KioskLabel {
                                            objectName: "kioskTilePrice"
                                            visible: text !== ""
                                            text: tile.price
                                        }
                                        Row {
                                            visible: tile.counted && tile.count > 0
                                            StepButton {
                                                objectName: "remove_" + tile.name
                                                side: 42 * card.w
                                                icon: "remove"
                                                color: KioskLook.textColor
                                                onStepped: card.dialog.tileLess(tile.group, tile.slot)
                                            }
                                            KioskLabel {
                                                width: 40 * card.w
                                                height: 42 * card.w
                                                horizontalAlignment: Text.AlignHCenter
                                                verticalAlignment: Text.AlignVCenter
                                                text: tile.count
                                            }
                                            StepButton {
                                                objectName: "add_" + tile.name
                                                side: 42 * card.w
                                                icon: "add"
                                                color: KioskLook.textColor
                                                onStepped: card.dialog.tileMore(tile.group, tile.slot)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                    }
                    Offers { width: groupList.width }
                }
            }
            CardButtons {
                objectName: "kioskCardButtonArea"
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: false
                Layout.preferredWidth: card.landscape ? 900 * card.w : card.width - 60 * card.w
                Layout.topMargin: 80 * card.h
                Layout.bottomMargin: 80 * card.h
            }
        }
    }

    // The special notes: Submit keeps what was written, Cancel empties it.
    Rectangle {
        id: notes
        property string before
        objectName: "kioskNotesDialog"
        anchors.fill: parent
        visible: false
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width - 30 * card.w
            height: notesColumn.implicitHeight + 50 * card.w
            radius: 6
            color: KioskLook.backgroundColor
            ColumnLayout {
                id: notesColumn
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 25 * card.w }
                spacing: 30 * card.h
                KioskLabel {
                    face: KioskLook.headlineLarge
                    text: L10n.tr.format("kioskAddSpecialNotes").toUpperCase()
                }
                TextArea {
                    id: noteInput
                    objectName: "kioskNoteInput"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 8 * font.pixelSize * 1.4
                    wrapMode: TextEdit.Wrap
                    placeholderText: L10n.tr.format("kioskHintNotes")
                    font.family: KioskLook.displayMedium.family
                    font.pixelSize: Math.max(1, KioskLook.displayMedium.size * card.w)
                    color: KioskLook.textColor
                    inputMethodHints: Qt.ImhNoAutoUppercase
                    onTextChanged: {
                        const kept = card.dialog.editNote(noteInput.text)
                        if (kept !== noteInput.text) {
                            const at = noteInput.cursorPosition - (noteInput.text.length - kept.length)
                            noteInput.text = kept
                            noteInput.cursorPosition = Math.max(0, Math.min(at, kept.length))
                        }
                    }
                    background: Rectangle { color: "transparent"; border.color: KioskLook.borderColor; radius: 6 }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 15 * card.w
                    OrderButton {
                        objectName: "kioskNotesCancel"
                        backgroundColor: "transparent"
                        bordered: true
                        captionColor: KioskLook.textColor
                        caption: L10n.tr.format("kioskCaptionCancel").toUpperCase()
                        onTapped: {
                            noteInput.text = ""
                            card.dialog.editNote("")
                            notes.visible = false
                        }
                    }
                    OrderButton {
                        objectName: "kioskNotesSubmit"
                        caption: L10n.tr.format("kioskCaptionSubmit").toUpperCase()
                        onTapped: notes.visible = false
                    }
                }
            }
        }
    }
}
