import QtQuick
import Velmar.UiKit

// A kit form field whose text starts hidden, with an eye button that shows
// and hides it; it validates while the user types.
VelmarTextFormField {
    id: password

    property bool obscure: true

    function setObscure(value) {
        if (obscure !== value)
            obscure = value;
    }

    obscureText: obscure
    autovalidateMode: 2
    suffixIcon: Component {
        VelmarIconButton {
            id: toggle
            // The field whose text this button hides and shows.
            readonly property VelmarPasswordFormField field: {
                let p = parent;
                while (p && !(p as VelmarPasswordFormField))
                    p = p.parent;
                return p as VelmarPasswordFormField;
            }
            objectName: "obscureToggle"
            // Crossed eye while hidden, open eye while shown.
            iconCodePoint: !toggle.field || toggle.field.obscure ? 0xE905 : 0xE906
            tapAction: () => toggle.field.setObscure(!toggle.field.obscure)
        }
    }
}
