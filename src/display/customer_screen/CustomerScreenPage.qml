pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.CustomerScreen

// The customer display: loading, the welcome page, the workplace chooser or
// the guest's order, with a hidden corner that lets staff out after a PIN.
Rectangle {
    id: page

    required property CustomerScreenController controller
    readonly property bool compact: width < 600
    property int chosen: -1

    color: KitTheme.colors.surface

    CustomLoadingIndicator {
        objectName: "customerScreenLoading"
        anchors.centerIn: parent
        visible: page.controller.view === CustomerScreenController.Loading
    }

    Item {
        id: welcome
        objectName: "customerScreenWelcome"
        anchors.fill: parent
        visible: page.controller.view === CustomerScreenController.Welcome
        readonly property bool pictured: picture.status === Image.Ready

        Image {
            id: picture
            anchors.fill: parent
            fillMode: Image.PreserveAspectCrop
            source: page.controller.backgroundImageUrl
            visible: welcome.pictured
        }
        Rectangle {
            anchors.fill: parent
            visible: welcome.pictured
            color: KitTheme.screenColors.darkGround
            opacity: 0.6
        }
        Column {
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 24

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 256
                height: 96

                Image {
                    id: logo
                    anchors.fill: parent
                    fillMode: Image.PreserveAspectFit
                    source: page.controller.logoUrl
                    visible: status === Image.Ready
                }
                VelmarLogoIcon {
                    anchors.centerIn: parent
                    height: 96
                    visible: logo.status !== Image.Ready
                }
            }
            Text {
                objectName: "customerScreenWelcomeTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: page.controller.welcomeTitle
                color: welcome.pictured ? KitTheme.colors.onPrimary : KitTheme.colors.onSurface
                font.pixelSize: page.compact ? 32 : 48
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: L10n.tr.format("customerScreenQuestion")
                color: welcome.pictured ? KitTheme.colors.onPrimary : KitTheme.colors.primary
                font.pixelSize: page.compact ? 18 : 28
                font.bold: page.compact
            }
        }
    }

    Rectangle {
        objectName: "customerScreenChooser"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        height: chooserColumn.implicitHeight + 48
        radius: 12
        color: KitTheme.colors.surfaceContainerHighest
        visible: page.controller.view === CustomerScreenController.ChoosePos

        Column {
            id: chooserColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
            spacing: 20

            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: L10n.tr.format("customerScreenSelectWorkplace")
                color: KitTheme.colors.onSurface
                font.pixelSize: 20
            }
            KitDropdownField {
                objectName: "customerScreenWorkplaces"
                width: parent.width
                height: 56
                items: page.controller.workplaces
                value: page.chosen >= 0 ? page.chosen : undefined
                hint: L10n.tr.format("customerScreenSelectHint")
                changeAction: row => page.chosen = row
            }
            VelmarOutlinedButton {
                objectName: "customerScreenSave"
                anchors.right: parent.right
                text: L10n.tr.format("customerScreenSave")
                tapAction: () => page.controller.save(page.chosen)
            }
        }
    }

    Item {
        objectName: "customerScreenOrder"
        anchors.fill: parent
        visible: page.controller.view === CustomerScreenController.Order

        Text {
            id: orderTitle
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 16 }
            textFormat: Text.PlainText
            text: L10n.tr.format("customerScreenYourOrder")
            color: KitTheme.colors.onSurface
            font.pixelSize: 22
            font.bold: true
        }
        Item {
            id: heads
            anchors { left: parent.left; right: parent.right; top: orderTitle.bottom; margins: 16 }
            height: 32

            Text {
                anchors.left: parent.left
                textFormat: Text.PlainText
                text: L10n.tr.format("customerScreenItems")
                color: KitTheme.colors.onSurface
                font.pixelSize: 18
                font.bold: true
            }
            Text {
                anchors.right: parent.right
                textFormat: Text.PlainText
                text: L10n.tr.format("customerScreenPrice")
                color: KitTheme.colors.onSurface
                font.pixelSize: 18
                font.bold: true
            }
        }
        component AmountRow: Item {
            id: amountRow

            required property string label
            required property string amount
            required property bool modifier

            width: ListView.view ? ListView.view.width : parent.width
            height: 28

            Text {
                anchors { left: parent.left; leftMargin: amountRow.modifier ? 8 : 0; right: price.left }
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: amountRow.label
                color: KitTheme.colors.onSurface
                font.pixelSize: 16
            }
            Text {
                id: price
                anchors.right: parent.right
                textFormat: Text.PlainText
                text: amountRow.amount
                color: KitTheme.colors.onSurface
                font.pixelSize: 16
            }
        }
        ListView {
            id: lines
            objectName: "customerScreenLines"
            anchors { left: parent.left; right: parent.right; top: heads.bottom; bottom: amounts.top; margins: 16 }
            clip: true
            spacing: 8
            model: page.controller.items
            delegate: AmountRow {}
            onCountChanged: positionViewAtEnd()
        }
        Column {
            id: amounts
            anchors { left: parent.left; right: parent.right; bottom: band.top; margins: 16 }
            spacing: 8

            Repeater {
                model: page.controller.prices
                delegate: AmountRow {}
            }
        }
        Rectangle {
            id: band
            objectName: "customerScreenTotals"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: page.compact ? 112 : 80
            color: KitTheme.colors.surfaceContainer

            Grid {
                anchors.centerIn: parent
                columns: page.compact ? 1 : 2
                columnSpacing: 48
                rowSpacing: 8

                Text {
                    objectName: "customerScreenTotalCard"
                    textFormat: Text.PlainText
                    text: L10n.tr.format("customerScreenTotalCard") + ": " + page.controller.totalCard
                    color: KitTheme.colors.primary
                    font.pixelSize: page.compact ? 20 : 28
                    font.bold: true
                }
                Text {
                    objectName: "customerScreenTotalCash"
                    textFormat: Text.PlainText
                    text: L10n.tr.format("customerScreenTotalCash") + ": " + page.controller.totalCash
                    color: KitTheme.colors.primary
                    font.pixelSize: page.compact ? 20 : 28
                    font.bold: true
                }
            }
        }
    }

    // Staff leave the display through this corner and the settings right's PIN.
    MouseArea {
        objectName: "customerScreenCorner"
        width: 250
        height: 250
        onClicked: page.controller.askToLeave()
    }
}
