pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Reports

// The dashboard's period sheet, raised from the bottom over a barrier that
// takes every tap: the range (read only), the grouping period and Apply; a
// tap on the period field shows the periods to choose from, the chosen one
// marked.
Item {
    id: sheetRoot

    required property DashboardController controller
    property real maxWidth: 640

    visible: sheetRoot.controller.sheetOpen

    component Field: Rectangle {
        id: field
        property string prefix
        property string value
        property bool enabled: false
        property bool dropDown: false
        signal tapped()
        width: parent ? parent.width : 0
        height: 52
        radius: 10
        color: KitTheme.colors.surface
        border { color: KitTheme.colors.outlineVariant; width: 1 }
        opacity: field.enabled ? 1 : 0.7
        Text {
            anchors { left: parent.left; leftMargin: 14; right: arrow.left; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: field.prefix + field.value
            font.pixelSize: 16
            color: KitTheme.colors.onSurface
        }
        KitIcon {
            id: arrow
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            visible: field.dropDown
            name: "arrow_drop_down"
            color: KitTheme.colors.onSurface
        }
        TapHandler {
            enabled: field.enabled
            onTapped: field.tapped()
        }
    }

    component Title: Text {
        width: parent ? parent.width : 0
        textFormat: Text.PlainText
        font { pixelSize: 20; bold: true }
        color: KitTheme.colors.onSurface
    }

    Rectangle {
        objectName: "dashboardSheetBarrier"
        anchors.fill: parent
        color: KitTheme.screenColors.barrier
        opacity: 0.54
        // Nothing under the sheet takes a tap while it is up.
        MouseArea { anchors.fill: parent; onClicked: {} }
    }

    Rectangle {
        id: sheet
        objectName: "dashboardSheet"
        width: Math.min(sheetRoot.width, sheetRoot.maxWidth)
        height: sheetColumn.height + 40
        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        radius: 20
        color: KitTheme.colors.surfaceContainerLow
        MouseArea { anchors.fill: parent }

        Rectangle {
            width: 40
            height: 4
            radius: 2
            y: 10
            anchors.horizontalCenter: parent.horizontalCenter
            color: KitTheme.colors.outlineVariant
        }
        KitIcon {
            objectName: "dashboardSheetClose"
            anchors { right: parent.right; top: parent.top; margins: 12 }
            name: "cancel"
            size: 28
            color: KitTheme.colors.onSurface
            TapHandler { onTapped: sheetRoot.controller.closeSheet() }
        }

        Column {
            id: sheetColumn
            x: 20
            y: 36
            width: sheet.width - 40
            spacing: 12

            Title {
                visible: !sheetRoot.controller.choicesShown
                text: L10n.tr.format("dashboardPeriod")
            }
            Field {
                objectName: "dashboardFromField"
                visible: !sheetRoot.controller.choicesShown
                prefix: L10n.tr.format("dashboardFrom") + ": "
                value: sheetRoot.controller.fromText
            }
            Field {
                objectName: "dashboardToField"
                visible: !sheetRoot.controller.choicesShown
                prefix: L10n.tr.format("dashboardTo") + ": "
                value: sheetRoot.controller.toText
            }
            Title { text: L10n.tr.format("dashboardGroupBy") }
            Field {
                objectName: "dashboardPeriodField"
                visible: !sheetRoot.controller.choicesShown
                enabled: true
                dropDown: true
                value: sheetRoot.controller.periodText
                onTapped: sheetRoot.controller.showChoices()
            }
            Rectangle {
                objectName: "dashboardPeriodChoices"
                visible: sheetRoot.controller.choicesShown
                width: parent.width
                height: choices.height + 8
                radius: 12
                color: KitTheme.colors.surfaceContainerHigh

                Column {
                    id: choices
                    y: 4
                    width: parent.width
                    Repeater {
                        model: sheetRoot.controller.periodLabels
                        delegate: Item {
                            id: choice
                            required property string modelData
                            required property int index
                            readonly property bool chosen: choice.index === sheetRoot.controller.chosenPeriod
                            objectName: "dashboardPeriod" + index
                            width: choices.width
                            height: 48
                            Text {
                                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                                textFormat: Text.PlainText
                                text: choice.modelData
                                font.pixelSize: 16
                                color: choice.chosen ? KitTheme.colors.primary : KitTheme.colors.onSurface
                            }
                            Rectangle {
                                objectName: "dashboardPeriodMark" + choice.index
                                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                                width: 22
                                height: 22
                                radius: 11
                                color: "transparent"
                                border { width: 2; color: choice.chosen ? KitTheme.colors.primary : KitTheme.colors.outline }
                                Rectangle {
                                    anchors.centerIn: parent
                                    width: 12
                                    height: 12
                                    radius: 6
                                    visible: choice.chosen
                                    color: KitTheme.colors.primary
                                }
                            }
                            TapHandler { onTapped: sheetRoot.controller.choosePeriod(choice.index) }
                        }
                    }
                }
            }
            Row {
                width: parent.width
                spacing: 12
                Rectangle {
                    // The calendar button has no action: the range is today's.
                    width: 56
                    height: 56
                    radius: 16
                    color: KitTheme.colors.secondaryContainer
                    KitIcon {
                        anchors.centerIn: parent
                        name: "calendar_today"
                        color: KitTheme.colors.onSecondaryContainer
                    }
                }
                Rectangle {
                    objectName: "dashboardApply"
                    width: parent.width - 68
                    height: 56
                    radius: 16
                    color: KitTheme.colors.primary
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: L10n.tr.format("dashboardApply")
                        font { pixelSize: 18; bold: true }
                        color: KitTheme.colors.onPrimary
                    }
                    TapHandler { onTapped: sheetRoot.controller.apply() }
                }
            }
        }
    }
}
