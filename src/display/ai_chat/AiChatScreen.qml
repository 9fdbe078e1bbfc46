pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.AiChat

// The assistant chat: the conversation anchored at the bottom, a waiting
// bubble while an answer is out, the question field with its send button.
Rectangle {
    id: page

    required property AiChatScreenController controller

    color: KitTheme.colors.surface
    Component.onCompleted: page.controller.start()

    function sendTyped() {
        if (page.controller.send(question.text)) {
            question.effectiveController.text = "";
            page.forceActiveFocus();
        }
    }

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("drawerAiChat")
        centerTitle: true
        pageHasDrawer: true
        onDrawerRequested: page.controller.openDrawer()
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom; margins: 16 }

        VelmarCircularLoadingIndicator {
            objectName: "aiChatLoading"
            anchors.centerIn: parent
            visible: page.controller.status === AiChatScreenController.Loading
        }
        Text {
            objectName: "aiChatError"
            anchors.fill: parent
            visible: page.controller.status === AiChatScreenController.Failure
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: page.controller.errorText
            font.pixelSize: KitTheme.text.headlineMedium.pixelSize
            color: KitTheme.colors.onSurface
        }
        Item {
            anchors.fill: parent
            visible: page.controller.status === AiChatScreenController.Chat

            Text {
                objectName: "aiChatEmpty"
                anchors { left: parent.left; right: parent.right; top: parent.top; bottom: inputRow.top }
                visible: conversation.count === 0 && !page.controller.waiting
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: L10n.tr.format("aiChatEmptyHint")
                font.pixelSize: KitTheme.text.headlineMedium.pixelSize
                color: KitTheme.screenColors.hint
            }
            ListView {
                id: conversation
                objectName: "aiChatConversation"
                // Anchored at the bottom: a short conversation sits just above
                // the field, a long one fills the page and scrolls up.
                readonly property real room: inputRow.y - 10
                anchors { left: parent.left; right: parent.right; bottom: inputRow.top; bottomMargin: 10 }
                height: Math.min(conversation.contentHeight + conversation.bottomMargin, conversation.room)
                bottomMargin: page.controller.waiting ? 55 : 0
                clip: true
                spacing: 10
                model: page.controller.messages
                // Every change brings the newest message back into sight.
                onCountChanged: toEnd.restart()
                onBottomMarginChanged: toEnd.restart()
                // Once the list has laid the new rows out.
                Timer {
                    id: toEnd
                    interval: 0
                    onTriggered: conversation.positionViewAtEnd()
                }
                delegate: Item {
                    id: bubbleRow
                    required property int index
                    required property string text
                    required property bool isUser
                    width: ListView.view.width
                    height: bubble.height
                    Rectangle {
                        id: bubble
                        anchors.right: bubbleRow.isUser ? parent.right : undefined
                        anchors.left: bubbleRow.isUser ? undefined : parent.left
                        width: Math.max(45, Math.min(bubbleText.implicitWidth + 24, page.width * 0.6))
                        height: bubbleText.implicitHeight + 24
                        radius: 12
                        color: bubbleRow.isUser ? KitTheme.screenColors.outgoing : KitTheme.screenColors.incoming
                        // The corner on the speaker's side stays square.
                        Rectangle {
                            anchors { bottom: parent.bottom; right: bubbleRow.isUser ? parent.right : undefined; left: bubbleRow.isUser ? undefined : parent.left }
                            width: 12
                            height: 12
                            color: parent.color
                        }
                        Text {
                            id: bubbleText
                            objectName: bubbleRow.isUser ? "aiChatQuestion" : "aiChatAnswer"
                            anchors { fill: parent; margins: 12 }
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: bubbleRow.text
                            font.pixelSize: KitTheme.text.bodyLarge.pixelSize
                            color: KitTheme.screenColors.onAction
                        }
                    }
                }
                // The waiting bubble lies in the list's content after the
                // rows: this Qt makes a list's footer in a context of its own,
                // which a bound component refuses.
                Item {
                    id: waitingRow
                    parent: conversation.contentItem
                    y: conversation.originY + conversation.contentHeight
                    width: conversation.width
                    height: conversation.bottomMargin
                    Rectangle {
                        objectName: "aiChatWaiting"
                        visible: page.controller.waiting
                        y: 10
                        width: 60
                        height: 45
                        radius: 12
                        color: KitTheme.screenColors.incoming
                        Rectangle {
                            anchors { bottom: parent.bottom; left: parent.left }
                            width: 12
                            height: 12
                            color: parent.color
                        }
                        Text {
                            id: dots
                            property int step
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: ".".repeat(dots.step + 1)
                            color: KitTheme.screenColors.onAction
                            font.pixelSize: KitTheme.text.bodyLarge.pixelSize
                            NumberAnimation on step {
                                running: page.controller.waiting
                                from: 0
                                to: 2.99
                                duration: 3000
                                loops: Animation.Infinite
                            }
                        }
                    }
                }
            }
            Row {
                id: inputRow
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                spacing: 8
                VelmarTextFormField {
                    id: question
                    objectName: "aiChatField"
                    width: parent.width - send.width - 8
                    decoration: ({hintText: L10n.tr.format("aiChatMessageHint")})
                    submitAction: () => page.sendTyped()
                }
                VelmarIconButton {
                    id: send
                    objectName: "aiChatSend"
                    width: 56
                    height: 56
                    iconCodePoint: 0xE920
                    // The send icon at 40, in the primary colour.
                    label: VelmarIcon {
                        codePoint: send.iconCodePoint
                        size: 40
                        color: KitTheme.colors.primary
                    }
                    Accessible.name: L10n.tr.format("aiChatSend")
                    tapAction: () => page.sendTyped()
                }
            }
        }
    }
}
