pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Reports

// The dashboard: "Analytics" with the range chip, the net sales and revenue
// chips, the grid of the other figures and the reports chip, shown once the
// figures have loaded; before that (and after a failure) the loading
// indicator. The range chip opens the period sheet over the page.
Item {
    id: page

    required property DashboardController controller

    readonly property bool narrow: page.width < 700

    component Chip: Rectangle {
        id: chip
        property string label
        property string value
        property bool primary: false
        width: parent ? parent.width : 0
        height: chipColumn.height + 28
        radius: 16
        color: chip.primary ? KitTheme.colors.primaryContainer : KitTheme.colors.surface
        border.color: KitTheme.colors.outlineVariant
        border.width: 1

        Column {
            id: chipColumn
            x: 16
            y: 14
            width: chip.width - 32
            spacing: 4
            // A primary chip: the label above its value; a secondary one
            // with a value: the value above the label.
            Text {
                visible: chip.primary || chip.value === ""
                width: parent.width
                textFormat: Text.PlainText
                elide: Text.ElideRight
                text: chip.label
                font.pixelSize: 16
                color: KitTheme.colors.onSurface
            }
            Text {
                objectName: chip.objectName + "Value"
                visible: chip.value !== ""
                width: parent.width
                textFormat: Text.PlainText
                elide: Text.ElideRight
                text: chip.value
                font { pixelSize: chip.primary ? 30 : 26; bold: true }
                color: chip.primary ? KitTheme.colors.onPrimaryContainer : KitTheme.colors.onSurface
            }
            Text {
                visible: !chip.primary && chip.value !== ""
                width: parent.width
                textFormat: Text.PlainText
                elide: Text.ElideRight
                text: chip.label
                font.pixelSize: 14
                color: KitTheme.colors.onSurfaceVariant
            }
        }
    }

    CustomScaffold {
        anchors.fill: parent
        type: CustomScaffold.Employee
        hasDrawer: true
        scrollable: false
        title: page.controller.restaurantName
        // The page's own two colours, the same in every edition.
        background: KitTheme.colors.surface
        appBarColor: KitTheme.colors.surface
        titleColor: KitTheme.colors.onSurface

        Item {
            anchors.fill: parent

            VelmarCircularLoadingIndicator {
                objectName: "dashboardLoading"
                anchors.centerIn: parent
                visible: !page.controller.ready
            }

            Flickable {
                objectName: "dashboardContent"
                anchors.fill: parent
                visible: page.controller.ready
                contentHeight: content.height + 24
                clip: true

                Column {
                    id: content
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 12

                    Item {
                        objectName: "dashboardHeader"
                        width: parent.width
                        height: Math.max(title.height, rangeChip.height)

                        Text {
                            id: title
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: L10n.tr.format("dashboardAnalytics")
                            font { pixelSize: 30; bold: true }
                            color: KitTheme.colors.onSurface
                        }
                        Rectangle {
                            id: rangeChip
                            objectName: "dashboardRangeChip"
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            width: rangeRow.width + 24
                            height: rangeRow.height + 16
                            radius: 12
                            color: "transparent"
                            border { color: KitTheme.colors.primary; width: 1 }

                            Row {
                                id: rangeRow
                                anchors.centerIn: parent
                                spacing: 10
                                Text {
                                    objectName: "dashboardRangeText"
                                    anchors.verticalCenter: parent.verticalCenter
                                    textFormat: Text.PlainText
                                    text: page.controller.chipText
                                    font.pixelSize: 16
                                    color: KitTheme.colors.primary
                                }
                                Rectangle {
                                    width: 1
                                    height: 22
                                    anchors.verticalCenter: parent.verticalCenter
                                    color: KitTheme.colors.primary
                                }
                                KitIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "filter_list"
                                    size: 22
                                    color: KitTheme.colors.primary
                                }
                            }
                            TapHandler { onTapped: page.controller.openSheet() }
                        }
                    }
                    Chip {
                        objectName: "dashboardNetSales"
                        primary: true
                        label: L10n.tr.format("dashboardNetSales")
                        value: page.controller.netSales
                    }
                    Chip {
                        objectName: "dashboardRevenue"
                        primary: true
                        label: L10n.tr.format("dashboardTotalRevenue")
                        value: page.controller.revenue
                    }
                    Text {
                        objectName: "dashboardNoData"
                        visible: !page.controller.hasFigures
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: L10n.tr.format("dashboardNoData")
                        font.pixelSize: 18
                        color: KitTheme.colors.onSurfaceVariant
                    }
                    Grid {
                        id: grid
                        objectName: "dashboardFigures"
                        visible: page.controller.hasFigures
                        width: parent.width
                        columns: 2
                        spacing: 12

                        Repeater {
                            objectName: "dashboardFigureRows"
                            model: page.controller.figures
                            delegate: Chip {
                                required property int index
                                required property var model
                                objectName: "dashboardFigure" + index
                                width: (grid.width - grid.spacing) / 2
                                label: model.label
                                value: model.value
                            }
                        }
                    }
                    Chip {
                        objectName: "dashboardReports"
                        label: L10n.tr.format("drawerReports")
                    }
                }
            }
        }
    }

    DashboardPeriodSheet {
        anchors.fill: parent
        controller: page.controller
        maxWidth: page.narrow ? page.width : 640
    }
}
