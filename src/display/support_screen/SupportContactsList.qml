pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.SupportScreen

// The support contacts as a column: the title and account lines (the
// Velmar dialog), the channels by state and the call-back row.
Column {
    id: list

    required property SupportContactsController contacts
    property bool withIcons: false
    // The Velmar dialog's rows open their QR dialog; the help screen's are inert.
    property bool tappable: false
    property bool withHeader: true
    // The text colours: the kit's, or those of the theme the page wears.
    property color textColor: KitTheme.colors.onSurface
    property color mutedColor: KitTheme.colors.onSurfaceVariant

    spacing: 8

    Text {
        objectName: "supportTitle"
        visible: list.withHeader
        width: parent.width
        textFormat: Text.PlainText
        text: L10n.tr.format("getSupport")
        font.pixelSize: KitTheme.text.headlineSmall.pixelSize
        color: list.textColor
    }
    Text {
        objectName: "supportAccountLines"
        visible: list.withHeader
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: L10n.tr.format("accountLabel", {account: list.contacts.accountName}) + "\n"
              + L10n.tr.format("workplaceLabel", {name: list.contacts.workplaceName})
        font.pixelSize: KitTheme.text.bodyMedium.pixelSize
        font.weight: Font.Medium
        color: list.mutedColor
    }
    Text {
        objectName: "supportMid"
        visible: list.withHeader && list.contacts.accountInfo !== ""
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: L10n.tr.format("supportMid", {mid: list.contacts.accountInfo})
        font.pixelSize: KitTheme.text.bodyMedium.pixelSize
        font.weight: Font.Medium
        color: list.mutedColor
    }
    Item {
        width: parent.width
        height: 200
        visible: list.contacts.status === SupportContactsController.Loading
                 || (!list.withHeader && list.contacts.status === SupportContactsController.Confirming)
        VelmarCircularLoadingIndicator {
            objectName: "supportLoading"
            anchors.centerIn: parent
        }
    }
    Text {
        objectName: "supportError"
        visible: list.contacts.status === SupportContactsController.Error
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: L10n.tr.format("errorOccured")
        color: KitTheme.colors.error
    }
    Column {
        objectName: "supportChannels"
        width: parent.width
        visible: list.contacts.status === SupportContactsController.Loaded

        Repeater {
            model: list.contacts.channels
            delegate: Item {
                id: channelRow
                required property int index
                required property string titleKey
                required property string displayText
                required property int glyph
                objectName: "supportChannel" + channelRow.index
                width: parent ? parent.width : 0
                height: 64
                Text {
                    id: channelIcon
                    visible: list.withIcons
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    width: list.withIcons ? 32 : 0
                    textFormat: Text.PlainText
                    text: String.fromCodePoint(channelRow.glyph)
                    font.family: KitTheme.iconFamily
                    font.pixelSize: 22
                    color: KitTheme.colors.primary
                }
                Column {
                    anchors { left: channelIcon.right; leftMargin: 8; right: arrow.left; verticalCenter: parent.verticalCenter }
                    Text {
                        width: parent.width
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: L10n.tr.format(channelRow.titleKey)
                        font.pixelSize: KitTheme.text.titleMedium.pixelSize
                        color: list.textColor
                    }
                    Text {
                        objectName: "supportChannelText"
                        width: parent.width
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: channelRow.displayText
                        font.pixelSize: KitTheme.text.bodyMedium.pixelSize
                        color: list.mutedColor
                    }
                }
                Text {
                    id: arrow
                    visible: list.tappable
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    width: list.tappable ? 24 : 0
                    textFormat: Text.PlainText
                    text: String.fromCodePoint(59656)
                    font.family: KitTheme.iconFamily
                    font.pixelSize: 24
                    color: list.textColor
                }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 16; rightMargin: 16 }
                    height: 1
                    color: KitTheme.screenColors.hairline
                }
                TapHandler {
                    enabled: list.tappable
                    onTapped: list.contacts.openChannel(channelRow.index)
                }
            }
        }
        Item {
            objectName: "supportAccountInfoRow"
            visible: !list.withHeader && list.contacts.accountInfo !== ""
            width: parent.width
            height: visible ? 56 : 0
            Text {
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                maximumLineCount: 2
                elide: Text.ElideRight
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: L10n.tr.format("masterWizardCreateBusinessAccountInfo") + ": " + list.contacts.accountInfo
                font.pixelSize: KitTheme.text.titleMedium.pixelSize
                color: list.textColor
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 16; rightMargin: 16 }
                height: 1
                color: KitTheme.screenColors.hairline
            }
        }
        Item {
            objectName: "supportRequestCallRow"
            width: parent.width
            height: 56
            Text {
                id: helpIcon
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                width: 32
                textFormat: Text.PlainText
                text: String.fromCodePoint(59669)
                font.family: KitTheme.iconFamily
                font.pixelSize: 22
                color: KitTheme.colors.primary
            }
            Text {
                objectName: "supportRequestCallText"
                anchors { left: helpIcon.right; leftMargin: 8; right: callArrow.left; verticalCenter: parent.verticalCenter }
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: L10n.tr.format("supportRequestCall")
                font.pixelSize: KitTheme.text.titleMedium.pixelSize
                color: list.textColor
            }
            Text {
                id: callArrow
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 24
                textFormat: Text.PlainText
                text: String.fromCodePoint(59656)
                font.family: KitTheme.iconFamily
                font.pixelSize: 24
                color: list.textColor
            }
            TapHandler { onTapped: list.contacts.requestCall() }
        }
    }
}
