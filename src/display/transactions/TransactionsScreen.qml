pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Transactions

// The transactions page: the layout of the shown edition over the one list
// machine; a change of edition swaps the layout and keeps the rows.
Rectangle {
    id: screen

    required property TransactionsScreenController controller

    color: KitTheme.colors.surface

    Loader {
        id: layout
        objectName: "transactionsLayout"
        anchors.fill: parent

        function pick() {
            if (screen.controller.layout === TransactionsScreenController.Dravon)
                setSource("dravon/DravonTransactionsScreen.qml", {controller: screen.controller});
            else
                setSource("quenda/QuendaTransactionsScreen.qml", {controller: screen.controller});
        }
        Component.onCompleted: pick()
        Connections {
            target: screen.controller
            function onLayoutChanged() { layout.pick(); }
        }
    }

    // The snack bar: the load's failure, a refused search.
    Rectangle {
        objectName: "transactionsNotice"
        visible: screen.controller.notice.length > 0
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 24 }
        width: Math.min(parent.width - 32, noticeText.implicitWidth + 32)
        height: noticeText.implicitHeight + 24
        radius: 8
        color: KitTheme.screenColors.danger

        Text {
            id: noticeText
            objectName: "transactionsNoticeText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, screen.width - 64)
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: KitTheme.colors.onPrimary
            font.pixelSize: 16
            text: screen.controller.notice
        }
    }
}
