pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The kiosk section: its 22 options in one scrolling list, a divider
// between each two. A stored value not of its option's form shows the
// default and a line saying so in the error colour.
Item {
    id: page

    required property KioskSectionController controller

    ListView {
        id: list
        objectName: "SettingsAppearanceKiosk"
        anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
        topMargin: 8
        bottomMargin: 8
        clip: true
        model: page.controller.options
        onContentYChanged: fonts.visible = false
        delegate: Item {
            id: option
            required property int index
            required property string name
            required property int kind
            required property string title
            required property string subtitle
            required property string swatch
            required property bool on
            required property string correction

            objectName: option.name
            width: ListView.view.width
            height: body.height + (note.visible ? note.height + 4 : 0) + 1

            Item {
                id: body
                width: parent.width
                height: option.kind === KioskSectionController.Switch ? 48
                        : option.subtitle !== "" ? 60 : 48

                SettingsCuppertinoSwitchTile {
                    anchors.fill: parent
                    visible: option.kind === KioskSectionController.Switch
                    objectName: option.name + "Switch"
                    title: option.title
                    titleColor: KitTheme.colors.onSurface
                    value: option.on
                    onToggledTo: (on) => page.controller.setSwitch(option.index, on)
                }
                SettingsActionTile {
                    anchors.fill: parent
                    visible: option.kind !== KioskSectionController.Switch
                             && option.kind !== KioskSectionController.Colour
                             && option.kind !== KioskSectionController.Font
                    objectName: option.name + "Tile"
                    title: option.title
                    subtitle: option.subtitle
                    iconCodePoint: option.kind === KioskSectionController.Image ? 0xE907
                                   : option.kind === KioskSectionController.TextField ? 0xE907 : 0xE923
                    onActivated: page.controller.activate(option.index)
                }
                // A colour: its text under the title and a swatch that opens the editor.
                Item {
                    anchors.fill: parent
                    visible: option.kind === KioskSectionController.Colour
                    Column {
                        anchors { left: parent.left; right: swatch.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        Text {
                            width: parent.width
                            textFormat: Text.PlainText
                            text: option.title
                            elide: Text.ElideRight
                            font: KitTheme.text.titleSmall.font
                            color: KitTheme.colors.onSurface
                        }
                        Text {
                            width: parent.width
                            textFormat: Text.PlainText
                            text: option.subtitle
                            elide: Text.ElideRight
                            font: KitTheme.text.bodySmall.font
                            color: KitTheme.colors.onSurfaceVariant
                        }
                    }
                    Rectangle {
                        id: swatch
                        objectName: option.name + "Swatch"
                        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        width: 30
                        height: 30
                        radius: 6
                        color: option.swatch !== "" ? option.swatch : "transparent"
                        border.width: 1
                        border.color: KitTheme.colors.outlineVariant
                        TapHandler { onTapped: page.controller.activate(option.index) }
                    }
                }
                // The font: a drop-down of the three names, each in its own sample.
                Item {
                    anchors.fill: parent
                    visible: option.kind === KioskSectionController.Font
                    Text {
                        anchors { left: parent.left; right: current.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: option.title
                        elide: Text.ElideRight
                        font: KitTheme.text.titleSmall.font
                        color: KitTheme.colors.onSurface
                    }
                    Text {
                        id: current
                        objectName: option.name + "Current"
                        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: page.controller.fontNames[page.controller.fontIndex]
                        font.family: page.controller.fontFamilies[page.controller.fontIndex]
                        font.pixelSize: page.controller.sampleSize
                        color: KitTheme.colors.onSurface
                        TapHandler {
                            onTapped: {
                                fonts.y = Math.min(current.mapToItem(page, 0, current.height).y + 4,
                                                   page.height - fonts.height)
                                fonts.visible = !fonts.visible
                            }
                        }
                    }
                }
            }
            Text {
                id: note
                objectName: option.name + "Correction"
                anchors { top: body.bottom; left: parent.left; right: parent.right }
                visible: option.correction !== ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                text: option.correction
                font: KitTheme.text.bodySmall.font
                color: KitTheme.colors.error
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                visible: option.index < list.count - 1
                color: KitTheme.screenColors.divider
            }
        }
    }

    // A tap beside the open font menu closes it.
    MouseArea {
        anchors.fill: parent
        visible: fonts.visible
        onClicked: fonts.visible = false
    }
    // The font drop-down's menu, under its row, right-aligned.
    Rectangle {
        id: fonts
        objectName: "SettingsAppearanceKioskFontMenu"
        visible: false
        x: parent.width - width - 24
        width: 200
        height: names.height + 16
        radius: 6
        color: KitTheme.colors.surface
        border.width: 1
        border.color: KitTheme.colors.outlineVariant
        Column {
            id: names
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
            Repeater {
                model: page.controller.fontNames
                delegate: Text {
                    id: entry
                    required property int index
                    required property string modelData
                    width: names.width
                    height: 40
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignRight
                    textFormat: Text.PlainText
                    text: entry.modelData
                    font.family: page.controller.fontFamilies[entry.index]
                    font.pixelSize: page.controller.sampleSize
                    font.bold: entry.index === page.controller.fontIndex
                    color: KitTheme.colors.onSurface
                    TapHandler {
                        onTapped: {
                            fonts.visible = false
                            page.controller.chooseFont(entry.index)
                        }
                    }
                }
            }
        }
    }
}
