import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The access type to give: a read-only field with the chosen type's name
// that opens, below it, a menu of the partner's access types (at most 300
// high), the chosen one shown selected.
VelmarPopupMenu {
    id: field

    property PartnerEmployeeAccessTypeChoice choice: null
    // What the back office refused of the type given; before the choice's own.
    property string refusal: ""

    objectName: "employeeAccessTypeField"
    maxHeight: 300
    enforceLeaderWidth: true
    followerAnchor: 0
    // The menu's entries, the chosen one selected.
    function entriesOf(choice: PartnerEmployeeAccessTypeChoice): var {
        const entries = [];
        if (!choice)
            return entries;
        const names = choice.names;
        for (let i = 0; i < names.length; ++i) {
            const index = i;
            entries.push({ text: names[i], selected: index === choice.chosenIndex,
                           tapAction: () => choice.choose(index) });
        }
        return entries;
    }

    entries: field.entriesOf(field.choice)

    anchor: Component {
        VelmarTextFormField {
            id: box
            // The menu this field opens.
            readonly property EmployeeAccessTypeField menu: {
                let p = parent;
                while (p && !(p as EmployeeAccessTypeField))
                    p = p.parent;
                return p as EmployeeAccessTypeField;
            }
            objectName: "employeeAccessTypeBox"
            readOnly: true
            decoration: ({ labelText: L10n.tr.format("partnerPortalEmployeeAccessTypeLabel"), helperText: "" })
            controller: VelmarTextController {
                text: box.menu && box.menu.choice ? box.menu.choice.chosenName : ""
            }
            errorText: !box.menu ? ""
                     : box.menu.refusal !== "" ? box.menu.refusal
                     : box.menu.choice ? box.menu.choice.error : ""
            tapAction: () => box.menu.open()
            suffixIcon: Component {
                VelmarIcon {
                    codePoint: 0xE90B
                    size: 24
                    color: KitTheme.colors.onSurfaceVariant
                }
            }
        }
    }
}
